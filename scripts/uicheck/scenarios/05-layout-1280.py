"""The window a user first sees at 1280x800, on a fresh profile and a screen that holds it,
with four samples and point 5 of the first current (layout-1280): no header, property caption
or cell of the rows in view cut, the lists docked and shown, every toolbar button an icon alone
at 24 pixels with its words in the tooltip, the attribution naming the local tiles' source.
Then the profile, histogram and legend from the View menu (panes-1280): the profile gets its
height, the legend and histogram float side by side."""
from uicheck.firstwindow import first_window

SCREEN = "1290x810"


def run(s):
    s.step("first window at 1280x800")
    first_window(s, "1280", "-s1280x800")
