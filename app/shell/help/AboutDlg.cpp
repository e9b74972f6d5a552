/*
 * Puts together the about box in code. The constructor only stores the licence callback and the
 * site; BuildControls reads both when it creates the widgets, so the site must be known when the
 * dialog is made. VersionText is static and works without a dialog.
 */
#include "app/shell/help/AboutDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/shared/ProgramIconRow.h"
#include "app/shell/shared/ShellIds.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "core/Dir.h"
#include "core/Version.h"
#include "core/VersionRecord.h"

namespace {

// Appends a line of text. The label starts without a parent and gets one from the layout it joins;
// an id of 0 means that it needs no control id.
QLabel* AddText(QVBoxLayout& layout, const QString& text, int id = 0)
{
    auto* label = new QLabel(text);
    if (id != 0)
        WidgetIds::SetControlId(label, id);
    layout.addWidget(label);
    return label;
}

}  // namespace

AboutDlg::AboutDlg(QWidget* parent, std::function<void()> showLicense, const std::wstring& site)
    : TnvDlgBase(IDD, parent), m_showLicense(std::move(showLicense)), m_site(site)
{}

std::wstring AboutDlg::VersionText()
{
    Version version;
    if (LoadFileVersion(Dir::GetAppFilePath(), version))
        return L"Version " + version.ToString();
    return L"Version " + ResourceTable::LoadString(ShellId::VERSION_TEXT);
}

bool AboutDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("About Brenvolt"));
    auto* outer = new QVBoxLayout(this);
    QVBoxLayout* texts = AddProgramIconRow(*this, *outer);
    AddText(*texts, QStringLiteral("<b>Brenvolt</b>"));
    AddText(*texts, QString::fromStdWString(VersionText()), ID_VERSION);
    AddText(*texts, QStringLiteral("GPS track editor"));
    AddText(*texts, QStringLiteral("Qt ") + QString::fromLatin1(qVersion()));
    QLabel* license = AddText(*texts, QStringLiteral("<a href=\"license\">License agreement</a>"),
                              ID_LICENSE_LINK);
    // The target "license" is only a marker: the label does not open links itself, so the click
    // arrives here as a signal. With an empty callback it does nothing.
    connect(license, &QLabel::linkActivated, this, [this] {
        if (m_showLicense)
            m_showLicense();
    });
    if (!m_site.empty()) {
        // The address goes into rich text twice, as target and as visible text, so characters such
        // as & and quotes must not be read as markup.
        const QString site = QString::fromStdWString(m_site).toHtmlEscaped();
        QLabel* link = AddText(*texts, "<a href=\"" + site + "\">" + site + "</a>", ID_SITE_LINK);
        // Unlike the licence link, this one is opened by Qt outside the program, without a
        // linkActivated signal.
        link->setOpenExternalLinks(true);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // The object name is the same number as the result given to EndDialog below.
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { EndDialog(1); });
    outer->addWidget(buttons);
    return true;
}
