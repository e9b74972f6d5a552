"""The window a user first sees at 1280x800, on a fresh profile and a screen that holds it,
with four samples and point 5 of the first current (layout-1280): no header, property caption
or cell of the rows in view cut (in width or height), the lists docked and shown, the map at
least half the window's width with its attribution and scale bar apart, every toolbar button
an icon alone at 24 pixels with its words in the tooltip, the attribution naming the local
tiles' source. Then the profile, histogram and legend from the View menu (panes-1280): the
profile gets its height but no more than a quarter of the window's, the legend and histogram
float side by side, the legend saying that each segment keeps its own colour."""
from uicheck.firstwindow import first_window

SCREEN = "1290x810"


def run(s):
    s.step("first window at 1280x800")
    first_window(s, "1280", "-s1280x800")
