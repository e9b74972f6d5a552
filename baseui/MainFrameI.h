#pragma once

#include <boost/function.hpp>

class CmdUI;
class QAction;
class QToolBar;
class QWidget;

// A request to make the control of one command id while a menu or toolbar is built from its
// resource. A handler that makes a control of its own stores it in control and returns 1: it
// then stands where the command's shared action would have stood. The control must be owned
// by parent (or by the handler) and carries no routing of its own; a widget is placed through
// a QWidgetAction.
struct CreateControlRequest
{
    unsigned id = 0;
    bool onToolbar = false;      // false: a menu is being built
    QWidget* parent = nullptr;   // the QMenu or QToolBar being built
    QAction* control = nullptr;  // out
};

// The main frame's command switchboard as command modules see it: they register handlers for
// ranges of command ids and never learn of the frame's window. Handlers run on the GUI thread.
class MainFrameI
{
public:
    typedef boost::function<void(unsigned)> CommandHandler;  // gets the command id
    typedef boost::function<void(CmdUI*)> CommandUIHandler;  // sets the command's state
    typedef boost::function<int(CreateControlRequest*)> CreateControlHandler;  // 1: made one
    typedef boost::function<void(QToolBar*)> CustomizeToolbarHandler;

    virtual ~MainFrameI() = default;

    // Routes the commands first..last (both included; none when last < first) to the handler.
    // A later subscription takes over the ids it covers.
    virtual void SubscribeCommand(unsigned first, unsigned last, CommandHandler handler) = 0;
    // The same for the updates of the commands' state (enabled, checked, text).
    virtual void SubscribeCommandUI(unsigned first, unsigned last, CommandUIHandler handler) = 0;
    // Lets the handler make the control of one command id.
    virtual void SubscribeCreateControl(unsigned id, CreateControlHandler handler) = 0;
    // Hands the toolbar of that bar id to the handler once it is built.
    virtual void SubscribeCustomizeToolbar(unsigned barId, CustomizeToolbarHandler handler) = 0;
};
