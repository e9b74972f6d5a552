"""The main window's run, its hook folder the screenshots folder itself. It opens three samples
from the command line, named relative to a folder other than the program's (the report wants
their full paths), hands a fourth over from a second start and works the map with the real
pointer (uicheck.pointer); then report start: the map zoomed to all tracks with each file's
first point in its colour, the tiles and the scale bar, the track list with the four files,
the first selected and described, point 5 current in the point panes; then its point 0, which
the file records without elevation, shown blank (report no-elevation). A third start hands over
a file with points that have no fix: its filtered points deleted (report filter-delete, the
count in the message box), the local-inconsistency filter, a merge and a reverse from the
Track menu (report track). A folder and a file selected by their rows' paths, point row 100
clicked (report rows), Ctrl+B (report keys), a new start typed into "Shift Time" (report
shifted), another file exported as CSV through the file dialog (report exported, the CSV read
back). Colour by speed and the legend (report legend), the licence from the Help menu (report
licence) answered OK. A fourth start hands over a GPX of 5 points without times: "Adjust
Time" answered by generating timestamps, a standing answer (report adjust-time); the times of
wahoo-element-bolt.gpx reset (report timestamps); the window closed, No to the unsaved-files
question (report unsaved)."""
import json
import os
import subprocess

from uicheck import gpxfile, pointer
from uicheck.checks import pictures, window

SCREEN = "1600x1000"
SAMPLES = ("wahoo-element-bolt.gpx", "nmea-gga-rmc.nmea", "magellandate.log",
           "gpx_garmin_extensions.gpx", "mtk_logger.gpx")


def untimed_points(path):
    return gpxfile.write_track(path, ['lat="48.1" lon="11.50%d"' % i for i in range(5)])


def hand_over(s, program, path, which):
    """A later start hands its file to the running one and ends within 5 s."""
    try:
        subprocess.run([s.world.program, path], env=program.environment, timeout=5,
                       check=True)
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError):
        s.fail("the %s start did not hand over within 5 s" % which)


def run(s):
    s.step("set-up")
    world, shots = s.world, s.world.shots
    samples = world.copy_samples(os.path.join(world.tmp, "samples"), SAMPLES)
    untimed = untimed_points(os.path.join(world.tmp, "untimed-points.gpx"))
    exported = os.path.join(world.tmp, "exported.csv")
    s.step("first start")
    # A window wide enough for the map, beside the panes, to hold the files of two
    # continents at its widest scale (24 km a pixel).
    program = s.launch(shots, ["samples/wahoo-element-bolt.gpx", "./samples/nmea-gga-rmc.nmea",
                               "samples/../samples/magellandate.log"],
                       size="-s1440x900", cwd=os.path.dirname(samples))
    program.ready(30)
    s.step("second start")
    hand_over(s, program, os.path.join(samples, "gpx_garmin_extensions.gpx"), "second")
    program.send("wait-files 4")
    s.step("pointer")
    pointer.work_the_map(program)
    s.check(pictures.pointer(shots, world.load))
    s.step("start report")
    start = program.report("start", "point 5")
    png = os.path.join(shots, "start.png")
    s.check(window.start_window(start, samples, s.world.version) + window.file_records(start) +
            window.export_follows_selection(start, "start") + pictures.scale_bar(start, png) +
            pictures.first_points(start, png) + pictures.tiles(start, png, world.requests))
    s.step("missing elevation")
    s.check(window.missing_elevation(start, program.report("no-elevation", "point 0")))

    s.step("third start")
    hand_over(s, program, os.path.join(samples, "mtk_logger.gpx"), "third")
    s.step("filters and track menu")
    report = program.report("filter-delete", "wait-files 5", "select mtk_logger.gpx",
                            "command FilterUI::CMD_DELETE_FILTERED", then=(
                                "dialog OK", "command FilterUI::CMD_LOCAL", "dialog OK",
                                "select wahoo-element-bolt.gpx nmea-gga-rmc.nmea",
                                "command TrackMenuUI::CMD_MERGE", "select nmea-gga-rmc.nmea",
                                "command TrackMenuUI::CMD_REVERSE",
                                "report track"))
    s.check(window.filter_delete(report, os.path.join(samples, "mtk_logger.gpx")) +
            window.export_follows_selection(report, "filter-delete"))
    s.check(window.track_menu(start, program.expect("track")))

    s.step("rows, keys and dialogs")
    # "command 0" is handled by no one: it runs once the export's command has returned, so
    # that the report sees the file written.
    program.send('select "magellandate.log/Saturday, 7 August 1999" nmea-gga-rmc.nmea',
                 "current-point 100", "report rows", "key Ctrl+B", "report keys",
                 "select nmea-gga-rmc.nmea", "command FilterUI::CMD_SHIFT_TIMES",
                 "fill 2251 2010-05-06", "fill 2252 12:00:00", "dialog OK", "report shifted",
                 "select gpx_garmin_extensions.gpx", "command TracksFileUI::CMD_EXPORT",
                 'answer-file "%s" CSV' % exported, "command 0", "report exported")
    rows, keys = program.expect("rows"), program.expect("keys")
    s.check(window.rows_and_keys(rows, keys))
    s.check(window.shifted(keys, program.expect("shifted")))
    s.step("export")
    s.check(window.exported(program.expect("exported"), exported))

    s.step("legend and licence")
    legend = program.report("legend", "command FIRST_PALETTE_COMMAND+1",
                            "command ShellId::CMD_LEGEND_PANE")
    s.check(window.legend(legend) + pictures.legend_colours(legend, os.path.join(
        shots, "legend.png")))
    s.check(window.licence(program.report("licence", "command HelpUI::CMD_LICENSE",
                                          then=("answer OK",))))
    program.answered(2)

    s.step("fourth start")
    hand_over(s, program, untimed, "fourth")
    s.step("adjust time")
    s.check(window.adjust_time(program.report(
        "adjust-time", "wait-dialog Adjust Time", then=(
            'answer-each "Adjust Time" "Automatically generate timestamps" OK',
            "wait-files 7", "select wahoo-element-bolt.gpx", "command FilterUI::CMD_RESET_TIMES",
            "dialog Yes",
            "report timestamps", "close", "report unsaved", "dialog No"))))
    s.step("timestamps")
    s.check(window.timestamps(program.expect("timestamps")))
    s.step("unsaved question")
    s.check(window.unsaved(program.expect("unsaved")))
    program.ended(60)
    given = [json.loads(line) for line in open(os.path.join(shots, "answers"))]
    s.check(window.answers(given, exported))
