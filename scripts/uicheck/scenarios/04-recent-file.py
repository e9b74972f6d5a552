"""The start after the main window's (its settings) chooses File > 1, the file opened last, the
untimed GPX, whose times are generated again (report recent)."""
import os

from uicheck.checks import starts

SCREEN = "1600x1000"


def run(s):
    s.step("File > 1")
    program = s.launch(os.path.join(s.world.tmp, "hook-recent"), lines=(
        'answer-each "Adjust Time" "Automatically generate timestamps" OK',
        "command TracksFileUI::FIRST_RECENT",
        "wait-files 1", "report recent", "close", "dialog No"))
    report = program.expect("recent")
    program.ended(60)
    s.check(starts.recent(report, os.path.join(s.world.tmp, "untimed-points.gpx")))
