/*
 * Keeps three toolbar switches in the per-user registry and puts them into effect on the toolbars
 * of a main window. Apply can run again after each change, because it rebuilds every tooltip from
 * a plain copy stored on the action and sets the tooltip filter anew. It also leaves a property on
 * each button, which ShowsTip reads later without needing the options.
 */
#include "app/shell/frame/ToolbarOptions.h"

#include <QAction>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>
#include <QVariant>

#include "app/shell/shared/AppConstants.h"
#include "baseui/CommandBars.h"
#include "baseui/WidgetIds.h"
#include "core/RegistryKey.h"

namespace {

// The version text is part of the path, so each version keeps its own options.
std::wstring Section()
{
    return L"Layout\\" + AppConstants::kVersionText + L"\\CommandBars";
}

const char* const kPlainTip = "brvPlainTip";

// The tooltip without the options' additions, kept on first use.
QString PlainTip(QAction* action)
{
    // The copy has to be taken before Apply first changes the tooltip; otherwise "Open (Ctrl+O)"
    // would gain a second "(Ctrl+O)" the next time. A tooltip set elsewhere afterwards is replaced
    // by this copy.
    QVariant plain = action->property(kPlainTip);
    if (!plain.isValid()) {
        plain = action->toolTip();
        action->setProperty(kPlainTip, plain);
    }
    return plain.toString();
}

const char* const kTipBlocker = "toolbar-tip-blocker";
const char* const kTipsBlocked = "brvTipsBlocked";

// Keeps a toolbar button's tooltip from showing. An empty tooltip is not enough: Qt then
// shows the action's menu text, keys included.
class TipBlocker : public QObject
{
public:
    explicit TipBlocker(QObject* parent) : QObject(parent)
    {
        setObjectName(QLatin1String(kTipBlocker));
    }

protected:
    // Returning true stops the tooltip event before the button sees it; other events pass.
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

TipBlocker& BlockerOf(QMainWindow* frame)
{
    // TipBlocker has no Q_OBJECT, so the search sees a plain QObject and the object name is what
    // identifies it. One filter serves all buttons, and the frame owns it.
    auto* blocker =
        frame->findChild<TipBlocker*>(QLatin1String(kTipBlocker), Qt::FindDirectChildrenOnly);
    return blocker ? *blocker : *new TipBlocker(frame);
}

}  // namespace

ToolbarOptions ToolbarOptions::Load()
{
    const RegistryKey key(Section(), RegistryKey::CurrentUserApp, false);
    ToolbarOptions options;
    // The member's default is passed as the fallback for a value that was never saved.
    options.largeIcons = key.ReadBool(L"LargeIcons", options.largeIcons);
    options.screenTips = key.ReadBool(L"ScreenTips", options.screenTips);
    options.shortcutsInTips = key.ReadBool(L"ShortcutsInTips", options.shortcutsInTips);
    return options;
}

bool ToolbarOptions::Save() const
{
    RegistryKey key(Section(), RegistryKey::CurrentUserApp, true);
    // Stops at the first write that fails, so the values before it may already be stored.
    return key.WriteBool(L"LargeIcons", largeIcons) && key.WriteBool(L"ScreenTips", screenTips) &&
           key.WriteBool(L"ShortcutsInTips", shortcutsInTips);
}

void ToolbarOptions::Apply(QMainWindow* frame) const
{
    const int size = largeIcons ? 24 : 16;
    const CommandBars* bars = CommandBars::Of(frame);
    TipBlocker& blocker = BlockerOf(frame);
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        bar->setIconSize(QSize(size, size));
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            QString tip = PlainTip(action);
            // The frame's shortcuts run the commands: the actions themselves have no keys.
            const unsigned id = WidgetIds::GetCommandId(action);
            // Without command bars or a command id there are no keys, and the tooltip stays plain.
            const QString keys =
                bars && id != 0 ? bars->GetKeys(id).toString(QKeySequence::NativeText) : QString();
            if (shortcutsInTips && !keys.isEmpty())
                tip += QStringLiteral(" (%1)").arg(keys);
            action->setToolTip(tip);
            if (QWidget* button = bar->widgetForAction(action)) {
                // Taken off in either case, so that turning the tips back on lets them show again.
                button->removeEventFilter(&blocker);
                if (!screenTips)
                    button->installEventFilter(&blocker);
                button->setProperty(kTipsBlocked, !screenTips);
            }
        }
    }
}

bool ToolbarOptions::ShowsTip(const QWidget& button)
{
    // A button Apply never reached has no such property; the invalid value reads as false, so its
    // tip shows.
    return !button.property(kTipsBlocked).toBool();
}

bool ToolbarOptions::operator==(const ToolbarOptions& other) const
{
    return largeIcons == other.largeIcons && screenTips == other.screenTips &&
           shortcutsInTips == other.shortcutsInTips;
}
