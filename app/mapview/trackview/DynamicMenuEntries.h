#pragma once

#include <string>
#include <vector>

class QAction;
class QMenu;

// One checkable entry that a popup lists after its placeholder.
struct DynamicMenuEntry
{
    int commandId;
    std::wstring caption;
    bool checked;
};

// Replaces the entries that follow the placeholder (those named "cmd-<id>" with an id in
// [firstId, lastId]) by the given ones with an id in that range, and hides the placeholder.
void RefillAfterPlaceholder(QMenu& menu, QAction& placeholder, int firstId, int lastId,
                            const std::vector<DynamicMenuEntry>& entries);
