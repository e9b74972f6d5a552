#pragma once

#include <memory>

class PaneWndIface;

// The window of the legend (7), profile (4) or histogram (6) pane; null for another pane id.
std::unique_ptr<PaneWndIface> MakeInfoPane(int paneId);
