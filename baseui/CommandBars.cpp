/*
 * Turns menu, toolbar and accelerator resources into Qt objects and sends what the user triggers
 * to the router. Menus and toolbars get their actions from MakeControl, which falls back on the
 * shared action of GetAction; clicks, shortcuts and translated keys then meet in Execute. Execute
 * asks the command-UI handler again before it runs a command, so the state last painted on an
 * action does not decide. The shared actions belong to the frame and outlive the menus and
 * toolbars that show them.
 */
#include "baseui/CommandBars.h"

#include <QAction>
#include <QIcon>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

#include "baseui/ActionText.h"
#include "baseui/CmdUI.h"
#include "baseui/HandlerGuard.h"
#include "baseui/MainFrameImpl.h"
#include "baseui/MenuBuilder.h"
#include "baseui/ResourceTable.h"
#include "baseui/WidgetIds.h"
#include "core/Dir.h"

namespace {

const char* const kObjectName = "command-bars";

// A command's string is "status text\ntooltip"; either part may be missing. An action that
// no menu has named yet (a toolbar's own command) takes the tooltip as its text.
void ApplyTips(QAction* action, unsigned id)
{
    const QString text = QString::fromStdWString(ResourceTable::LoadString(id));
    const int newline = text.indexOf(QLatin1Char('\n'));
    // Without a newline the index is -1, and left(-1) returns the whole string, so a string of one
    // part is all status text.
    action->setStatusTip(text.left(newline));
    const QString tip = newline < 0 ? QString() : text.mid(newline + 1);
    if (action->text().isEmpty())
        ActionText::Apply(action, tip.toStdWString());
    action->setToolTip(tip.isEmpty() ? action->iconText() : tip);
}

// The command's icon, when it has one: the theme's, else the program's own.
void ApplyIcon(QAction* action, unsigned id)
{
    CommandIcon icon;
    // An icon already present stays, so one that a handler gave its own control is not replaced.
    if (!action->icon().isNull() || !ResourceTable::LoadCommandIcon(id, icon))
        return;
    const QIcon own(QString::fromStdWString(Dir::GetDataFilesDir() + icon.file));
    action->setIcon(icon.themeName.empty()
                        ? own
                        : QIcon::fromTheme(QString::fromStdWString(icon.themeName), own));
}

QKeySequence KeysOf(const std::wstring& text)
{
    // The portable format reads key names the same way in every user language.
    return QKeySequence::fromString(QString::fromStdWString(text), QKeySequence::PortableText);
}

}  // namespace

CommandBars::CommandBars(QMainWindow* frame, MainFrameImpl* router)
    : QObject(frame), m_frame(frame), m_router(router)
{
    setObjectName(QLatin1String(kObjectName));
}

CommandBars::~CommandBars() = default;

CommandBars* CommandBars::Of(const QWidget* frame)
{
    if (!frame)
        return nullptr;
    // The lookup goes by the object name set in the constructor and does not descend into nested
    // widgets.
    return frame->findChild<CommandBars*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
}

bool CommandBars::LoadMenuBar(unsigned menuId)
{
    MenuItems menu;
    if (!ResourceTable::LoadMenu(menuId, menu))
        return false;
    // The old entries go once control returns to the event loop: a command of one of those
    // menus may be what rebuilds the bar.
    QMenuBar* menuBar = m_frame->menuBar();
    // The list is taken before clear(), which empties the bar and would leave nothing to go
    // through.
    const QList<QAction*> oldEntries = menuBar->actions();
    menuBar->clear();
    for (QAction* entry : oldEntries) {
        // Only entries owned by the bar are deleted. Shared command actions are children of the
        // frame and may be used again by the new menu.
        if (entry->parent() == menuBar)
            entry->deleteLater();
    }
    for (const QPointer<QMenu>& old : m_menuBarMenus) {
        if (old)
            old->deleteLater();
    }
    m_menuBarMenus.clear();
    MenuBuilder::Fill(
        menuBar, menu,
        [this, menuBar](const MenuItem& command, QMenu* parent) {
            // A command placed directly on the bar has no parent menu, so the bar itself is
            // offered to the handler as the parent.
            return MakeControl(command.id, false, parent ? parent : static_cast<QWidget*>(menuBar),
                               command.text);
        },
        [this](QMenu* submenu) {
            WatchMenu(submenu);
            m_menuBarMenus.emplace_back(submenu);
        });
    return true;
}

QToolBar* CommandBars::AddToolBar(unsigned barId, const std::wstring& title)
{
    ToolBarButtons buttons;
    if (!ResourceTable::LoadToolBar(barId, buttons))
        return nullptr;
    auto* toolBar = new QToolBar(QString::fromStdWString(title), m_frame);
    toolBar->setObjectName(WidgetIds::ToolBarName(barId));
    WidgetIds::SetBarId(toolBar, barId);
    for (unsigned id : buttons) {
        if (id == 0)
            toolBar->addSeparator();
        else if (QAction* control = MakeControl(id, true, toolBar, std::wstring()))
            toolBar->addAction(control);
    }
    m_frame->addToolBar(toolBar);
    m_toolBars.emplace_back(toolBar);
    // The handler runs last, when the toolbar has its buttons and is already part of the frame.
    HandlerGuard::Run([&] { m_router->OnCustomizeToolbar(toolBar); });
    return toolBar;
}

bool CommandBars::LoadAccelerators(unsigned tableId)
{
    AcceleratorTable table;
    if (!ResourceTable::LoadAccelerators(tableId, table))
        return false;
    // The old shortcuts must go before the new ones are made: Qt treats two enabled shortcuts with
    // the same keys in one window as ambiguous and activates neither.
    for (const Shortcut& old : m_shortcuts)
        delete old.shortcut;
    m_shortcuts.clear();
    for (const Accelerator& accelerator : table) {
        const QKeySequence keys = KeysOf(accelerator.keys);
        if (keys.isEmpty())
            continue;
        auto* shortcut = new QShortcut(keys, m_frame);
        shortcut->setContext(Qt::WindowShortcut);
        // Copied by value because the lambda outlives the local table.
        const unsigned command = accelerator.command;
        connect(shortcut, &QShortcut::activated, this, [this, command] { Execute(command); });
        m_shortcuts.push_back({keys, command, shortcut});
    }
    return true;
}

QAction* CommandBars::GetAction(unsigned id)
{
    // The reference points at the map's slot, which is created null on first use, so the
    // assignment below also stores the action for later calls.
    QAction*& action = m_actions[id];
    if (!action) {
        action = new QAction(m_frame);
        action->setObjectName(WidgetIds::CommandName(id));
        WidgetIds::SetCommandId(action, id);
        connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
        ApplyTips(action, id);
        ApplyIcon(action, id);
    }
    return action;
}

// Offers the command to the router first and uses the shared action when it declines. A handler's
// own control keeps the text it came with, and gets an icon only on a toolbar.
QAction* CommandBars::MakeControl(unsigned id, bool onToolbar, QWidget* parent,
                                  const std::wstring& text)
{
    CreateControlRequest request;
    request.id = id;
    request.onToolbar = onToolbar;
    request.parent = parent;
    int made = 0;
    HandlerGuard::Run([&] { made = m_router->OnCreateControl(&request); });
    // If the handler throws, made is still 0 and the command gets its shared action.
    if (made == 1 && request.control) {
        connect(request.control, &QAction::triggered, this, [this, id] { Execute(id); });
        if (onToolbar)
            ApplyIcon(request.control, id);
        return request.control;
    }
    QAction* action = GetAction(id);
    // Menus pass their text and toolbars pass none, so a menu's wording replaces a name taken from
    // the tooltip. The tips are applied again because the tooltip may fall back on the icon text,
    // which can change with the text.
    if (!text.empty()) {
        ActionText::Apply(action, text);
        ApplyTips(action, id);
    }
    return action;
}

void CommandBars::WatchMenu(QMenu* menu)
{
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateCommandUI(menu); });
}

void CommandBars::Execute(unsigned id)
{
    HandlerGuard::Run([&] {
        // This state has no action and starts enabled, so a command that no handler disables runs.
        // Both calls share one guard: an exception while asking also keeps the command from
        // running.
        CmdUI state(id);
        m_router->OnCommandUI(&state);
        if (state.IsEnabled())
            m_router->OnCommand(id);
    });
}

void CommandBars::UpdateCommandUI(QMenu* menu)
{
    if (menu)
        UpdateActions(menu->actions());
}

void CommandBars::UpdateCommandUI(QToolBar* toolBar)
{
    if (toolBar)
        UpdateActions(toolBar->actions());
}

void CommandBars::UpdateToolBars()
{
    for (const QPointer<QToolBar>& toolBar : m_toolBars) {
        // The pointer is null once a toolbar has been deleted elsewhere; hidden toolbars are
        // skipped to save their handlers' work.
        if (toolBar && toolBar->isVisible())
            UpdateCommandUI(toolBar.data());
    }
}

void CommandBars::UpdateActions(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        const unsigned id = WidgetIds::GetCommandId(action);
        // An id of 0 means no command, as with separators.
        if (id == 0)
            continue;
        // Each action has a guard of its own, so one failing handler does not stop the update of
        // those after it.
        HandlerGuard::Run([&] {
            CmdUI state(id, action);
            m_router->OnCommandUI(&state);
        });
    }
}

bool CommandBars::TranslateAccelerator(const QKeyEvent* event)
{
    if (!event)
        return false;
    // Qt marks keypad keys with an extra modifier. Without removing it, Ctrl and the keypad's plus
    // would not equal a shortcut stored as Ctrl and plus.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(event->key())));
    for (const Shortcut& shortcut : m_shortcuts) {
        // The pressed sequence holds one key combination, so a shortcut of several in a row does
        // not match. Of duplicates the first in table order wins.
        if (shortcut.keys == pressed) {
            Execute(shortcut.command);
            // The key counts as handled even when Execute finds the command disabled.
            return true;
        }
    }
    return false;
}

QKeySequence CommandBars::GetKeys(unsigned id) const
{
    for (const Shortcut& shortcut : m_shortcuts) {
        if (shortcut.command == id)
            return shortcut.keys;
    }
    return QKeySequence();
}
