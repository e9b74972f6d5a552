"""A user's journey through the program, one run over copies of every sample, reports and
screenshots journey-N-*:
  1 open: all ten samples at once; the two without a readable track skipped; every file's
    digest and point count equal the digest tool's; track list, point list, and the map alone
    (the lists hidden) with each file's first point in its colour; then one ride zoomed beside
    the lists (journey-1-ride.png); the logger saved in place without an
    edit keeps its waypoints, point names and points without a fix (journey-1-saved)
  2 filters on single files: spikes, local inconsistencies and by value, each count reported
    equal to the drop in valid points; the ride saved, its filtered points left out as the
    status bar says (journey-2-saved); stops on one segment (four files added); restore
    (digest and valid count as at load); delete (count as reported); the start shifted by an
    hour and back (digest as at load); times reset (positions kept, times increasing)
  3 restructure, break and join at point 100 by keys, reverse twice: digest unchanged; merge of
    two days: the union of their valid points
  4 the merged file saved as GPX; NMEA (RMC and GGA) and CSV exports"""
import os
import shutil

from uicheck import journey
from uicheck.checks import journey as checks

SCREEN = "1600x1000"
RIDE = journey.RIDE
SETTLED = journey.SETTLED
# The samples span 235 degrees of longitude, more than the map beside the lists shows at its
# widest scale: the map alone (without the Tracks, Points and Point Properties panes) does.
PANES = ("command ShellId::CMD_TRACKS_PANE", "command ShellId::CMD_POINTS_PANE",
         "command ShellId::CMD_POINT_PROPERTIES_PANE")


def opening(s, work):
    s.step("1 (open)")
    paths = [os.path.join(work, name) for name in journey.NAMES]
    journey.digests(s.world, *paths)
    program = journey.launch(s, paths, lines=(
        'answer-each "Adjust Time" "Mark wrong points as filtered" OK',
        "answer-each Warning Skip"))
    program.ready(60)
    # Two samples hold no track the program reads (checks.REFUSED): skipped.
    program.report("journey-1-open", "wait-files %d" % (len(paths) - len(checks.REFUSED)))
    shutil.copy(program.path("answers"), os.path.join(s.world.shots, "journey-1-answers"))
    program.report("journey-1-map", *PANES)
    program.send(*PANES)
    checks.check_open(journey.NAMES)
    program.report("journey-1-saved", "select " + checks.LOGGER, "command TracksFileUI::CMD_SAVE",
                   SETTLED)
    checks.check_kept(os.path.join(s.world.samples_home, checks.LOGGER),
                      os.path.join(work, checks.LOGGER))
    return program


def filters(s, program, work):
    s.step("2 (filters)")
    # One ride on the map with the lists beside it, as a user first looks at a file.
    program.snapshot("journey-1-ride", "select " + RIDE, "zoom-active")
    program.keep("journey-1-ride.*")
    report = program.report
    report("journey-2-spikes", "select " + RIDE, "command FilterUI::CMD_SPIKES",
           "wait-dialog Brenvolt")
    report("journey-2-local", "answer OK", "command FilterUI::CMD_LOCAL", "wait-dialog Brenvolt")
    report("journey-2-value", "answer OK", "command FilterUI::CMD_BY_VALUE",
           "wait-dialog Filter by Value", "answer OK", "wait-dialog Brenvolt")
    # Saved in place with the points the filters marked: they are left out, as the status bar
    # says.
    report("journey-2-saved", "answer OK", "command TracksFileUI::CMD_SAVE", SETTLED)
    report("journey-2-stops", "select " + checks.stop_segment(), "command FilterUI::CMD_STOPS")
    report("journey-2-restore", "select " + RIDE, "command FilterUI::CMD_RESTORE_FILTERED")
    report("journey-2-delete", "select mtk_logger.gpx", "command FilterUI::CMD_DELETE_FILTERED",
           "wait-dialog Brenvolt")
    later_date, later_time = checks.shifted_start(1)
    start_date, start_time = checks.shifted_start(0)
    report("journey-2-shift", "answer OK", "select gpx_garmin_extensions.gpx",
           "command FilterUI::CMD_SHIFT_TIMES", "wait-dialog Shift Time",
           "fill 2251 " + later_date, "fill 2252 " + later_time, "answer OK")
    report("journey-2-shift-back", "command FilterUI::CMD_SHIFT_TIMES", "wait-dialog Shift Time",
           "fill 2251 " + start_date, "fill 2252 " + start_time, "answer OK")
    report("journey-2-reset", "select nmea.gpx", "command FilterUI::CMD_RESET_TIMES", "answer Yes")
    # Saved in place (a GPX copy), so that the check reads every point's time.
    report("journey-2-reset-saved", "command TracksFileUI::CMD_SAVE", SETTLED)
    checks.check_filters(os.path.join(s.world.samples_home, "nmea.gpx"),
                         os.path.join(work, "nmea.gpx"))
    checks.check_filtered_save(os.path.join(s.world.samples_home, RIDE),
                               os.path.join(work, RIDE))


def restructuring(s, program):
    s.step("3 (restructure)")
    report = program.report
    report("journey-3-restructure", "select " + RIDE, "command TrackMenuUI::CMD_RESTRUCTURE",
           "wait-dialog Restructure Track", "answer OK")
    report("journey-3-break", "select " + RIDE, "current-point 100", "key Ctrl+B")
    report("journey-3-join", "key Ctrl+J")
    report("journey-3-reverse-once", "select " + RIDE, "command TrackMenuUI::CMD_REVERSE")
    report("journey-3-reverse", "command TrackMenuUI::CMD_REVERSE")
    report("journey-3-merge", "select %s gpx_garmin_extensions.gpx" % RIDE,
           "command TrackMenuUI::CMD_MERGE")
    checks.check_restructure()
    return checks.merged_name()


def saving(s, program, merged):
    s.step("4 (save)")
    out = journey.folder(s.world, "out")
    program.report("journey-4-save", "select " + merged, "command TracksFileUI::CMD_SAVE_AS",
                   "answer-file %s/merged.gpx" % out, SETTLED)
    program.report("journey-4-export", "select nmea-gga-rmc.nmea",
                   "command TracksFileUI::CMD_EXPORT",
                   'answer-file %s/export.nmea "NMEA (*.nmea)"' % out,
                   "wait-dialog Export to NMEA", "answer OK", "select mtk_logger.gpx",
                   "command TracksFileUI::CMD_EXPORT",
                   'answer-file %s/export.csv "CSV (Comma delimited) (*.csv)"' % out, SETTLED)
    program.send("close", "answer No")
    program.ended()
    checks.check_save(out, s.world.samples_home)


def run(s):
    work = journey.prepare(s.world)
    program = opening(s, work)
    filters(s, program, work)
    merged = restructuring(s, program)
    saving(s, program, merged)
