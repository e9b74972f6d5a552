/*
 * Turns the Help commands into site links, a local page window or modal dialogs. SitePath sorts
 * the site commands from the rest for both OnCommand and OnCommandUI, so a new site page needs its
 * entry there. Links and pages go through the replaceable functions m_openUrl and m_openPage,
 * whose defaults are the desktop's browser and ShowPage. The router's subscriptions hold this
 * object's address, so it must outlive their use.
 */
#include "app/shell/help/HelpUI.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QUrl>

#include "app/shell/help/AboutDlg.h"
#include "app/shell/help/LicenseDlg.h"
#include "app/shell/shared/ShellIds.h"
#include "app/shell/shared/SiteSettings.h"
#include "app/shell/update/UpdaterUI.h"
#include "baseui/AppMessageBox.h"
#include "baseui/CExplorer.h"
#include "baseui/CmdUI.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/ResourceTable.h"
#include "core/AppExit.h"
#include "core/Dir.h"

namespace {

// Appended to m_folder as it stands, so the folder must end with a slash: "Data/" gives
// "Data/Doc/Brenvolt_Shortcuts.html".
const wchar_t* const kShortcutPage = L"Doc/Brenvolt_Shortcuts.html";

// Gives the part of the link after the site's address. Null also serves as the answer that a
// command is not a site page.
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

// The default page opener captures this object, so a copied member would still call ShowPage on
// the original.
HelpUI::HelpUI(std::function<QWidget*()> owner)
    : m_owner(std::move(owner)),
      m_openUrl([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      m_openPage([this](const std::wstring& path) { return ShowPage(path); }),
      m_folder(Dir::GetDataFilesDir())
{}

HelpUI::~HelpUI()
{
    // The window deletes itself when closed, which sets the QPointer to null; deleting null then
    // does nothing.
    delete m_page;
}

void HelpUI::RegisterCommands(MainFrameImpl& router)
{
    router.SubscribeCommand(FIRST, LAST, [this](unsigned id) { OnCommand(id); });
    router.SubscribeCommandUI(FIRST, LAST, [this](CmdUI* state) { OnCommandUI(state); });
    // Assigning to the scoped connection drops the one it held, so registering again does not run
    // this exit stage twice.
    m_exit = AppExit::GetSignal().connect(&UpdaterUI::OnAppExit);
}

std::wstring HelpUI::GetSiteLink(unsigned id)
{
    const wchar_t* path = SitePath(id);
    const std::wstring address = SiteSettings::GetAddress();
    // The parts are joined without a separator, so the slash between them has to come with the
    // address.
    return path && !address.empty() ? address + path : std::wstring();
}

void HelpUI::OnCommandUI(CmdUI* state) const
{
    const unsigned id = state->GetId();
    if (id == CMD_HELP) {
        // F1's command: it always has a page to open, but the menu lists the site's guide only.
        state->Enable(true);
        state->Show(!SiteSettings::GetAddress().empty());
    } else if (SitePath(id) || id == CMD_UPDATES) {
        // Without a site these can never work: left out rather than grey for ever.
        const bool site = !SiteSettings::GetAddress().empty();
        state->Enable(site);
        state->Show(site);
    } else
        state->Enable(id == CMD_SHORTCUTS || id == CMD_LICENSE || id == CMD_ABOUT);
}

void HelpUI::OnCommand(unsigned id)
{
    // Must come before the SitePath test: CMD_HELP is a site command too, and without an address
    // it would end there with an empty link and open nothing.
    if (id == CMD_HELP && SiteSettings::GetAddress().empty()) {
        ShowShortcuts();
        return;
    }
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
        case CMD_UPDATES:
            // Without an update service the command does nothing.
            if (UpdaterUI* updates = UpdaterUI::Get())
                updates->CheckNow();
            break;
        default:
            break;
    }
}

void HelpUI::ShowShortcuts()
{
    // An empty opener and a page that cannot be read lead to the same warning.
    if (!m_openPage || !m_openPage(m_folder + kShortcutPage))
        AppMessageBox::Show(ResourceTable::LoadString(ShellId::UNABLE_TO_OPEN_HELP),
                            AppMessageBox::Ok | AppMessageBox::IconWarning);
}

bool HelpUI::ShowPage(const std::wstring& path)
{
    // Read access is tested before any window is touched, so a failure neither leaves an empty
    // window nor disturbs a page already open.
    QFile file(QString::fromStdWString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Null on the first call and again after the user has closed the window, so it is then built
    // anew. An open window is reused and only gets the new text.
    if (!m_page) {
        m_page = new CExplorer;
        m_page->setAttribute(Qt::WA_DeleteOnClose);
        // Without an owner, so it stands beside the main window, yet it must not keep the
        // program (and its single-instance lock) alive after the main window has closed.
        m_page->setAttribute(Qt::WA_QuitOnClose, false);
        m_page->setObjectName(QStringLiteral("shortcut-page"));
        m_page->setWindowTitle(QStringLiteral("Keyboard shortcuts"));
        auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), m_page);
        QObject::connect(close, &QShortcut::activated, m_page, &QWidget::close);
        // The whole screen also where no window manager maximises it.
        QWidget* owner = m_owner ? m_owner() : nullptr;
        // Prefers the owner's screen, so that the page opens on the monitor that shows the main
        // window. Without any screen the geometry is left alone.
        if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
            m_page->setGeometry(screen->availableGeometry());
    }
    // Set before the text, because relative names in the page, such as its images, are looked up
    // in the page's own folder.
    m_page->setSearchPaths({QFileInfo(file).absolutePath()});
    m_page->setHtml(QString::fromUtf8(file.readAll()));
    m_page->showMaximized();
    m_page->raise();
    m_page->activateWindow();
    return true;
}

void HelpUI::ShowLicense()
{
    LicenseDlg dialog(m_owner ? m_owner() : nullptr, m_folder);
    dialog.DoModal();
}

void HelpUI::ShowAbout()
{
    // The licence link runs ShowLicense while this dialog is still open, so the licence's modal
    // loop nests inside this one.
    AboutDlg dialog(
        m_owner ? m_owner() : nullptr, [this] { ShowLicense(); }, SiteSettings::GetAddress());
    dialog.DoModal();
}
