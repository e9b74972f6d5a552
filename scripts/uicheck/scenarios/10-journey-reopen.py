"""The journey's step 5: a second run reopens the GPX the journey saved (digest as merged) and
its NMEA export (positions to 1e-4 minute, times to the second); the CSV is read as text."""
import os

from uicheck import journey
from uicheck.checks import journey as checks

SCREEN = "1600x1000"


def run(s):
    journey.prepare(s.world)
    s.step("5 (reopen)")
    out = journey.folder(s.world, "out")
    program = journey.launch(s, [os.path.join(out, "merged.gpx"),
                                 os.path.join(out, "export.nmea")])
    program.ready(60)
    program.report("journey-5-reopen", "wait-files 2", then=("close",))
    program.ended()
    checks.check_reopen(out, os.path.join(s.world.samples_home, "nmea-gga-rmc.nmea"))
