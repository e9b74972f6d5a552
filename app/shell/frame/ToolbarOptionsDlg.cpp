/*
 * Edits a private copy of the toolbar options through three check boxes. The constructor fills the
 * boxes from the options it is given, and accept() reads them back into m_options before the
 * dialog closes. Storing the result or applying it to toolbars is left to whoever reads Options()
 * afterwards.
 */
#include "app/shell/frame/ToolbarOptionsDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QVBoxLayout>

#include "app/shell/shared/ShellIds.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"

ToolbarOptionsDlg::ToolbarOptionsDlg(const ToolbarOptions& options, QWidget* parent)
    : QDialog(parent),
      m_options(options),
      m_largeIcons(new QCheckBox(tr("&Large icons"), this)),
      m_screenTips(new QCheckBox(tr("Show &screen tips on toolbars"), this)),
      m_shortcuts(new QCheckBox(tr("Show shortcut &keys in screen tips"), this))
{
    setObjectName(WidgetIds::DialogName(ShellId::CMD_CUSTOMIZE));
    setWindowTitle(QString::fromStdWString(ResourceTable::LoadString(ShellId::CUSTOMIZE_TITLE)));
    m_largeIcons->setObjectName(QStringLiteral("large-icons"));
    m_screenTips->setObjectName(QStringLiteral("screen-tips"));
    m_shortcuts->setObjectName(QStringLiteral("shortcuts-in-tips"));
    m_largeIcons->setChecked(options.largeIcons);
    m_screenTips->setChecked(options.screenTips);
    m_shortcuts->setChecked(options.shortcutsInTips);
    // The connection on the next line reports changes only, so the first state has to be set by
    // hand.
    m_shortcuts->setEnabled(options.screenTips);
    connect(m_screenTips, &QCheckBox::toggled, m_shortcuts, &QCheckBox::setEnabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept() is virtual, so this pointer to the base's slot still runs the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_largeIcons);
    layout->addWidget(m_screenTips);
    layout->addWidget(m_shortcuts);
    layout->addWidget(buttons);
}

void ToolbarOptionsDlg::accept()
{
    m_options.largeIcons = m_largeIcons->isChecked();
    m_options.screenTips = m_screenTips->isChecked();
    // A greyed box keeps its check mark, so this can be true while screenTips is false.
    m_options.shortcutsInTips = m_shortcuts->isChecked();
    QDialog::accept();
}
