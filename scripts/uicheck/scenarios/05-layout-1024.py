"""The first window on a 1280x800 screen without a window manager: four fifths of it, 1024x640,
the size a user there first gets (layout-1024, panes-1024). As at 1280x800 and 1920x1080: no
text cut in the panes (they scroll), the map at least half the width, its attribution and scale
bar apart, the empty profile no higher than a quarter of the window."""
from uicheck.firstwindow import first_window

SCREEN = "1280x800"


def run(s):
    s.step("first window at 1024x640")
    first_window(s, "1024", None)
