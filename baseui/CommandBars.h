#pragma once

#include <map>
#include <string>
#include <vector>

#include <QKeySequence>
#include <QObject>
#include <QPointer>

class MainFrameImpl;
class QAction;
class QKeyEvent;
class QMainWindow;
class QMenu;
class QShortcut;
class QToolBar;

// The main frame's menu bar, toolbars and keyboard shortcuts, built from the resource table
// and routed through the frame's MainFrameImpl.
//
// Every command id has one QAction (objectName "cmd-<id>", a child of the frame) shared by
// the menu and the toolbars that show it; triggering it runs Execute. While a menu or toolbar
// is built, each command id is first offered to MainFrameImpl::OnCreateControl: a handler that
// answers 1 with a control puts that control in the command's place (its triggered signal runs
// the command too). Command states (CmdUI) are updated for a menu just before it shows, and
// for toolbars when the frame asks (UpdateCommandUI, UpdateToolBars from the frame tick).
//
// Keyboard shortcuts come from accelerator tables and run through Execute as well; modeless
// dialogs pass keys to TranslateAccelerator so that the frame's shortcuts work there too.
// Every call into a handler goes through HandlerGuard: an exception shows an error box.
// GUI thread only. The object is a child of the frame and ends with it.
class CommandBars : public QObject
{
    Q_OBJECT

public:
    CommandBars(QMainWindow* frame, MainFrameImpl* router);
    ~CommandBars() override;

    // The command bars of a frame; null when it has none.
    static CommandBars* Of(const QWidget* frame);

    // Builds the frame's menu bar from the menu resource, in place of the earlier entries.
    // False, leaving the menu bar as it was, when the id is unknown.
    bool LoadMenuBar(unsigned menuId);
    // Builds toolbar "toolbar-<barId>" from the toolbar resource of that id (0 a separator),
    // titles it, adds it to the frame, then hands it to MainFrameImpl::OnCustomizeToolbar.
    // Null when the id is unknown.
    QToolBar* AddToolBar(unsigned barId, const std::wstring& title);
    // Makes the keys of the accelerator table the frame's shortcuts, in place of those of an
    // earlier table. False, keeping the earlier keys, when the id is unknown.
    bool LoadAccelerators(unsigned tableId);

    // The command's action, made on first use. Its status tip and tooltip come from the
    // command's string ("status text\ntooltip"), the tooltip else from its toolbar text; its
    // icon from the resource table (a toolbar control a handler makes gets it too), so that a
    // toolbar shows icons and leaves the words to the tooltips.
    QAction* GetAction(unsigned id);

    // Runs the command unless its command-UI handler disables it.
    void Execute(unsigned id);
    // Runs the command-UI handlers of the commands shown in the menu or toolbar.
    void UpdateCommandUI(QMenu* menu);
    void UpdateCommandUI(QToolBar* toolBar);
    // The same for every visible toolbar built here.
    void UpdateToolBars();
    // Runs the command of a key of the frame's shortcuts; true when the key is one.
    bool TranslateAccelerator(const QKeyEvent* event);
    // The first key of the frame's shortcuts that runs the command; empty when none does.
    QKeySequence GetKeys(unsigned id) const;

private:
    QAction* MakeControl(unsigned id, bool onToolbar, QWidget* parent, const std::wstring& text);
    void WatchMenu(QMenu* menu);
    void UpdateActions(const QList<QAction*>& actions);

    QMainWindow* m_frame;
    MainFrameImpl* m_router;
    std::map<unsigned, QAction*> m_actions;
    std::vector<QPointer<QMenu>> m_menuBarMenus;
    std::vector<QPointer<QToolBar>> m_toolBars;
    struct Shortcut
    {
        QKeySequence keys;
        unsigned command;
        QShortcut* shortcut;
    };
    std::vector<Shortcut> m_shortcuts;
};
