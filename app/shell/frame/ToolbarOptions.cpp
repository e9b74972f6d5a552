#include "app/shell/frame/ToolbarOptions.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QVariant>

#include "app/shell/startup/AppConstants.h"
#include "core/RegistryKey.h"

namespace {

std::wstring Section()
{
    return L"Layout\\" + AppConstants::kVersionText + L"\\CommandBars";
}

const char* const kPlainTip = "brvPlainTip";

// The tooltip without the options' additions, kept on first use.
QString PlainTip(QAction* action)
{
    QVariant plain = action->property(kPlainTip);
    if (!plain.isValid()) {
        plain = action->toolTip();
        action->setProperty(kPlainTip, plain);
    }
    return plain.toString();
}

}  // namespace

ToolbarOptions ToolbarOptions::Load()
{
    const RegistryKey key(Section(), RegistryKey::CurrentUserApp, false);
    ToolbarOptions options;
    options.largeIcons = key.ReadBool(L"LargeIcons", options.largeIcons);
    options.screenTips = key.ReadBool(L"ScreenTips", options.screenTips);
    options.shortcutsInTips = key.ReadBool(L"ShortcutsInTips", options.shortcutsInTips);
    return options;
}

bool ToolbarOptions::Save() const
{
    RegistryKey key(Section(), RegistryKey::CurrentUserApp, true);
    return key.WriteBool(L"LargeIcons", largeIcons) && key.WriteBool(L"ScreenTips", screenTips) &&
           key.WriteBool(L"ShortcutsInTips", shortcutsInTips);
}

void ToolbarOptions::Apply(QMainWindow* frame) const
{
    const int size = largeIcons ? 24 : 16;
    for (QToolBar* bar : frame->findChildren<QToolBar*>()) {
        bar->setIconSize(QSize(size, size));
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            QString tip = PlainTip(action);
            const QString keys = action->shortcut().toString(QKeySequence::NativeText);
            if (screenTips && shortcutsInTips && !keys.isEmpty())
                tip += QStringLiteral(" (%1)").arg(keys);
            action->setToolTip(screenTips ? tip : QString());
        }
    }
}

bool ToolbarOptions::operator==(const ToolbarOptions& other) const
{
    return largeIcons == other.largeIcons && screenTips == other.screenTips &&
           shortcutsInTips == other.shortcutsInTips;
}
