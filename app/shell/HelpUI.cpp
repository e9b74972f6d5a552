/*
 * Carries out the help menu's commands and decides which are enabled. Commands with a site path
 * open a link built from the address in the registry; the rest show a local page or a modal
 * dialog. SitePath draws that line for both the state and the action, so a new web command needs
 * its path there and a local one needs a case in OnCommand and a place in OnCommandUI's test.
 */
#include "app/shell/HelpUI.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "app/shell/AboutDlg.h"
#include "app/shell/LicenseDlg.h"
#include "app/shell/ShellResources.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CExplorer.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/ResourceTable.h"
#include "core/Dir.h"
#include "core/RegistryKey.h"

namespace {

const wchar_t* const kShortcutPage = L"Doc/Brenvolt_Shortcuts.html";

// Null means the command is not a web link; callers branch on that.
const wchar_t* SitePath(unsigned id)
{
    switch (id) {
        case HelpUI::CMD_HELP:
            return L"links/help";
        case HelpUI::CMD_SUPPORT:
            return L"support";
        case HelpUI::CMD_BASICS:
            return L"links/basics";
        case HelpUI::CMD_TOUR:
            return L"links/tour";
        default:
            return nullptr;
    }
}

}  // namespace

HelpUI::HelpUI(std::function<QWidget*()> owner)
    : m_owner(std::move(owner)),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_openPage(&HelpUI::ShowPage),
      m_folder(Dir::GetAppDir())
{}

void HelpUI::RegisterCommands(MainFrameImpl& router)
{
    router.SubscribeCommand(FIRST, LAST, [this](unsigned id) { OnCommand(id); });
    router.SubscribeCommandUI(FIRST, LAST, [this](CmdUI* state) { OnCommandUI(state); });
}

// Read anew at each call, so a changed setting takes effect without a restart. An empty address
// stays empty, which callers take as no site; otherwise it ends in one slash or more, ready for a
// path such as "support".
std::wstring HelpUI::GetSiteAddress()
{
    const RegistryKey site(L"Settings\\Site", RegistryKey::CurrentUserApp, false);
    std::wstring address = site.ReadString(L"Address", L"");
    if (!address.empty() && address.back() != L'/')
        address += L'/';
    return address;
}

std::wstring HelpUI::GetSiteLink(unsigned id)
{
    const wchar_t* path = SitePath(id);
    const std::wstring address = GetSiteAddress();
    return path && !address.empty() ? address + path : std::wstring();
}

void HelpUI::OnCommandUI(CmdUI* state) const
{
    const unsigned id = state->GetId();
    if (SitePath(id))
        state->Enable(!GetSiteAddress().empty());
    else
        state->Enable(id == CMD_SHORTCUTS || id == CMD_LICENSE || id == CMD_ABOUT);
}

void HelpUI::OnCommand(unsigned id)
{
    if (SitePath(id)) {
        const std::wstring link = GetSiteLink(id);
        if (!link.empty() && m_openUrl)
            m_openUrl(QUrl(QString::fromStdWString(link)));
        return;
    }
    switch (id) {
        case CMD_SHORTCUTS:
            ShowShortcuts();
            break;
        case CMD_LICENSE:
            ShowLicense();
            break;
        case CMD_ABOUT:
            ShowAbout();
            break;
        default:
            break;
    }
}

void HelpUI::ShowShortcuts()
{
    // A missing opener and one that returns false lead to the same warning. The folder is joined
    // as it is, so it has to end in a separator.
    if (!m_openPage || !m_openPage(m_folder + kShortcutPage))
        AppMessageBox::Show(ResourceTable::LoadString(ShellId::UNABLE_TO_OPEN_HELP),
                            AppMessageBox::Ok | AppMessageBox::IconWarning);
}

bool HelpUI::ShowPage(const std::wstring& path)
{
    QFile file(QString::fromStdWString(path));
    // Tried before the window is made, so a failure leaves nothing behind.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    auto* browser = new CExplorer;
    // The browser has no parent or other owner, so it deletes itself when closed.
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setObjectName(QStringLiteral("shortcut-page"));
    browser->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
    // Set before the HTML, so that relative names in the page are looked up in its own folder.
    browser->setSearchPaths({QFileInfo(file).absolutePath()});
    browser->setHtml(QString::fromUtf8(file.readAll()));
    browser->showMaximized();
    return true;
}

void HelpUI::ShowLicense()
{
    LicenseDlg dialog(m_owner ? m_owner() : nullptr, m_folder);
    dialog.DoModal();
}

void HelpUI::ShowAbout()
{
    // The callback captures this, which holds because the dialog is modal and ends within this
    // call.
    AboutDlg dialog(
        m_owner ? m_owner() : nullptr, [this] { ShowLicense(); }, GetSiteAddress());
    dialog.DoModal();
}
