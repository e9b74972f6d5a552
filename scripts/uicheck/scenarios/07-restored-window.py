"""A start without a size (no window manager maximises it) shows the window it would return to
when restored: four fifths of the screen (restored)."""
from uicheck.checks import layout

SCREEN = "1280x800"


def run(s):
    s.step("restored window")
    program = s.launch(s.folder("hook"), home="restored", size=None,
                       lines=("report restored", "close"))
    program.ended(120)
    program.keep("*.json", "*.png")
    s.check(layout.restored(s.world.load("restored")))
