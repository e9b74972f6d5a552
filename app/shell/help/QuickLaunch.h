#pragma once

class QuickLaunchDlg;
class TracksFileUI;

// The one quick-launch panel of the process. It is shown at start when the option "Show" is
// set, and on demand by its command; the bus's GEvent::TREE_CHANGED (tracks added) closes it.
// GUI thread only.
namespace QuickLaunch {

// Makes the panel over the main window and shows it. At start (onDemand false) with "Show"
// cleared it makes nothing and returns false. A panel already shown is replaced.
bool Show(bool onDemand, const TracksFileUI& files);
// True from Show until the panel's showing ends.
bool IsShown();
// The panel; null when there is none.
QuickLaunchDlg* GetDialog();

}  // namespace QuickLaunch
