"""A start without files over an empty settings store shows the quick-launch panel (report
quick-launch: the panel, the View toggles and the "Color mode" box, the window's title, icon
and desktop entry name) and opens the
keyboard-shortcut page from the Help menu (report shortcuts, its window drawn into
shortcuts-shortcut-page.png), which must not keep the program running once the main window
has closed."""
import os

from uicheck.checks import starts

SCREEN = "1600x1000"


def run(s):
    s.step("start without files")
    program = s.launch(os.path.join(s.world.tmp, "hook-empty"), home="empty")
    program.ready(30)
    s.step("quick launch")
    report = program.report("quick-launch")
    s.check(starts.quick_launch(report) + starts.identity(report, s.world.version))
    s.step("shortcut page")
    report = program.report("shortcuts", "command HelpUI::CMD_SHORTCUTS", then=("close",))
    s.step("close")
    program.ended(30)
    program.keep("shortcuts-*")
    s.check(starts.shortcuts(report))
