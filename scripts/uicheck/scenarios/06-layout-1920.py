"""The first window at 1920x1080 as at 1280x800 (layout-1920, panes-1920), with the tile server
out of reach: the attribution says that tiles cannot be fetched."""
from uicheck.firstwindow import first_window

SCREEN = "1930x1090"
TILES = False


def run(s):
    s.step("first window at 1920x1080")
    first_window(s, "1920", "-s1920x1080")
