#pragma once

#include <memory>

#include "app/shell/shared/PaneIds.h"

class PaneWndIface;

// The window of the legend, profile or histogram pane; null for another pane.
std::unique_ptr<PaneWndIface> MakeInfoPane(ShellPane::Id paneId);
