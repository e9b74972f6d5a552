/*
 * Asks the user about an available update and returns the choice as the dialog's result.
 * BuildControls makes the controls with a placeholder name, OnInitDialog then fills in the
 * description and hides the link if its address is not a web page. The link's click goes through
 * OpenLink, which tests the address again before handing it to the opener.
 */
#include "app/shell/update/UpdateNotifyDlg.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/shell/shared/ProgramIconRow.h"
#include "baseui/CXColorStatic.h"
#include "baseui/WidgetIds.h"

namespace {

// Puts the button at the right end of the row, so the order of the calls is the order on screen.
// The dialog owns the button as its parent.
QPushButton* AddButton(QDialog& dialog, QHBoxLayout& row, const QString& text, int id)
{
    auto* button = new QPushButton(text, &dialog);
    WidgetIds::SetControlId(button, id);
    row.addWidget(button);
    return button;
}

}  // namespace

UpdateNotifyDlg::UpdateNotifyDlg(QWidget* parent, const UpdateDesc& desc)
    : TnvDlgBase(IDD, parent),
      m_desc(desc),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{}

bool UpdateNotifyDlg::IsWebAddress(const std::wstring& address)
{
    // Strict parsing makes a malformed address invalid instead of repairing it. A bare name
    // without a scheme and a "file" address both fail the scheme test below, and an http address
    // without a host fails the host test.
    const QUrl url(QString::fromStdWString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool UpdateNotifyDlg::BuildControls()
{
    setWindowTitle(QStringLiteral("Update Notification"));
    auto* outer = new QVBoxLayout(this);
    QVBoxLayout* texts = AddProgramIconRow(*this, *outer);
    texts->addWidget(new QLabel(QStringLiteral("An update for Brenvolt is available:"), this));
    auto* name = new CXColorStatic(this);
    WidgetIds::SetControlId(name, ID_NAME);
    name->setText(QStringLiteral("[UPDATE_NAME]"));
    name->SetTextColor(ColorRefs::Make(0, 0x33, 0x99), false);
    texts->addWidget(name);
    auto* advice = new QLabel(QStringLiteral("It is strongly recommended that you apply it as "
                                             "soon as possible.\nAll your data will be preserved."),
                              this);
    texts->addWidget(advice);
    auto* link = new QLabel(this);
    WidgetIds::SetControlId(link, ID_LINK);
    // The href is only a trigger: the label emits linkActivated instead of opening anything, and
    // the real address is taken from the description in OpenLink.
    link->setText(QStringLiteral("<a href=\"more\">View more information about this update</a>"));
    connect(link, &QLabel::linkActivated, this, [this] { OpenLink(); });
    texts->addWidget(link);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton* install =
        AddButton(*this, *buttons, QStringLiteral("&Download && install now \u00bb"), ID_INSTALL);
    // Enter in the dialog therefore chooses the installation.
    install->setDefault(true);
    connect(install, &QPushButton::clicked, this, [this] { EndDialog(ID_INSTALL); });
    QPushButton* later = AddButton(*this, *buttons, QStringLiteral("&Remind later"), ID_LATER);
    connect(later, &QPushButton::clicked, this, [this] { EndDialog(ID_LATER); });
    outer->addLayout(buttons);
    return true;
}

bool UpdateNotifyDlg::OnInitDialog()
{
    if (!TnvDlgBase::OnInitDialog())
        return false;
    if (auto* name = static_cast<CXColorStatic*>(GetDlgItem(ID_NAME))) {
        name->setText(QString::fromStdWString(m_desc.name));
        // The label sizes itself by the widget's font, the painting uses the own one: both.
        QFont font = name->font();
        font.setPointSize(11);
        font.setBold(true);
        name->setFont(font);
        name->SetBold(true, false);
    }
    // Looked up by control id, as the label is not kept in a member. An empty address has no host
    // and so hides the link too.
    if (QWidget* link = GetDlgItem(ID_LINK))
        link->setVisible(IsWebAddress(m_desc.info));
    return true;
}

void UpdateNotifyDlg::OpenLink()
{
    if (!IsWebAddress(m_desc.info))
        return;
    // A dialog kept on top would hide the browser that the link brings up.
    if (windowFlags() & Qt::WindowStaysOnTopHint) {
        // Qt hides a window when its flags change, so it has to be shown again. The flag is not
        // set back afterwards.
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    // SetUrlOpener can store an empty function, and calling that would throw; the click then does
    // nothing.
    if (m_openUrl)
        m_openUrl(QUrl(QString::fromStdWString(m_desc.info), QUrl::StrictMode));
}
