#pragma once

#include <functional>
#include <string>

#include <boost/signals2/connection.hpp>

#include <QPointer>

#include "baseui/CExplorer.h"

class CmdUI;
class MainFrameImpl;
class QUrl;
class QWidget;

// The Help commands 33100-33149: the product site's pages (33101 "links/help", 33104 "support",
// 33107 "links/basics", 33108 "links/tour"), the keyboard-shortcut page (33102), the licence
// (33103), the update check (33105, UpdaterUI) and the about box (33106). The site's address is
// the string "Address" under "Settings\Site"; while it is empty the site's commands and the
// update check are disabled and hidden, but for 33101, the command of the key F1: hidden from
// the menu, it opens the keyboard-shortcut page instead. Esc closes that page's window. The rest of
// the range is disabled. Registering also hands the update service its exit stage (AppExit), for as
// long as this object lives. GUI thread only.
class HelpUI
{
public:
    static constexpr unsigned FIRST = 33100;
    static constexpr unsigned LAST = 33149;
    static constexpr unsigned CMD_HELP = 33101;
    static constexpr unsigned CMD_SHORTCUTS = 33102;
    static constexpr unsigned CMD_LICENSE = 33103;
    static constexpr unsigned CMD_SUPPORT = 33104;
    static constexpr unsigned CMD_UPDATES = 33105;
    static constexpr unsigned CMD_ABOUT = 33106;
    static constexpr unsigned CMD_BASICS = 33107;
    static constexpr unsigned CMD_TOUR = 33108;

    // Opens a web address; true when it was handed on.
    typedef std::function<bool(const QUrl&)> UrlOpener;
    // Shows a local page in a window of its own; false when it cannot be read.
    typedef std::function<bool(const std::wstring& path)> PageOpener;

    // owner: the window the dialogs belong to.
    explicit HelpUI(std::function<QWidget*()> owner);
    // Closes the shortcut page's window.
    ~HelpUI();
    HelpUI(const HelpUI&) = delete;
    HelpUI& operator=(const HelpUI&) = delete;

    void RegisterCommands(MainFrameImpl& router);
    void SetUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    void SetPageOpener(PageOpener opener) { m_openPage = std::move(opener); }
    // Where the program's data lies (ends with "/"): "Doc/" and "License.rtf" below it.
    void SetDataFolder(const std::wstring& folder) { m_folder = folder; }

    void OnCommand(unsigned id);
    void OnCommandUI(CmdUI* state) const;

    // The site's address with the path of a site command; empty for another command or
    // without an address.
    static std::wstring GetSiteLink(unsigned id);
    // The shortcut page in a "Keyboard shortcuts" window of its own, maximised, and raised
    // when it is open already; false when unreadable. The window does not keep the program
    // running once the main window has closed, and goes with this object.
    bool ShowPage(const std::wstring& path);
    CExplorer* GetPageWindow() const { return m_page; }

private:
    void ShowShortcuts();
    void ShowLicense();
    void ShowAbout();

    std::function<QWidget*()> m_owner;
    UrlOpener m_openUrl;
    PageOpener m_openPage;
    std::wstring m_folder;
    QPointer<CExplorer> m_page;
    boost::signals2::scoped_connection m_exit;
};
