"""A ride at 1280x800 as a new user works it, on a fresh profile (ride-*): started with the ride
and a file whose every point lies at 0, 0, refused with OK alone (no Retry); Save all off with
nothing changed (ride-start). On the map: Shift and "+" zoom in by the step "-" zooms out by,
"N" and "P" with Shift step through the points (ride-keys-*). Ctrl+B at the first point says
in the status bar why nothing happened (ride-break-first). The local-inconsistency filter says
how many points it marked, in the locale's integers (ride-filter); Ctrl+Down in the point list
reaches a filtered point, whose Point Properties show whole, the map at least half the width,
Save all on (ride-filtered, the README's picture). Del on a folder row asks with the count, No
keeps the points (ride-delete-*). Customize toolbars: shortcut keys in the tips, then no tips
at all (ride-tips, ride-tips-off)."""
import json
import os

from uicheck import gpxfile, pointer
from uicheck.checks import ride as checks
from uicheck.program import Failed

SCREEN = "1290x810"
RIDE = "wahoo-element-bolt.gpx"
MAP = "pane-1"
FOCUS_TRIES = 40


def nowhere(path):
    """A track whose every point lies at 0, 0: no point has a position, it never opens."""
    return gpxfile.write_track(
        path, ['lat="0" lon="0"><time>2020-01-01T10:00:0%dZ</time' % i for i in range(3)])


def focus_map(program):
    """A click in the map's corner, away from the ride, gives it the keyboard."""
    client = program.snapshot("ride-keys-client")["client"]
    pointer.xdotool(dict(program.world.env), "mousemove", client["x"] + 12, client["y"] + 12,
                    "click", 1)
    for n in range(FOCUS_TRIES):
        if program.report("ride-focus-%d" % n).get("focus") == MAP:
            return
    raise Failed("the map never took the keyboard")


def run(s):
    s.step("start")
    samples = s.world.copy_samples(s.folder("samples"), (RIDE,))
    zero = nowhere(os.path.join(samples, "nowhere.gpx"))
    program = s.launch(s.folder("hook"), [os.path.join(samples, RIDE), zero], home="ride",
                       size="-s1280x800", lines=("answer-each Warning OK",))
    program.ready(60)
    start = program.report("ride-start", "wait-files 1")
    answers = [json.loads(line) for line in open(program.path("answers"))]
    s.check(checks.start(start) + checks.refusal(answers))

    s.step("map keys")
    focus_map(program)
    first = program.snapshot("ride-keys-0", "point 5")
    plus = program.snapshot("ride-keys-plus", "key Shift++")
    minus = program.snapshot("ride-keys-minus", "key -")
    following = program.snapshot("ride-keys-next", "key Shift+N")
    previous = program.snapshot("ride-keys-previous", "key Shift+P")
    s.check(checks.map_keys(first, plus, minus, following, previous))

    s.step("break at the first point")
    s.check(checks.status_note(program.report("ride-break-first", "point 0", "key Ctrl+B"),
                               "Nothing to break: the current point is the first of its "
                               "segment."))

    s.step("filter")
    message = program.report("ride-filter", "select " + RIDE, "command FilterUI::CMD_LOCAL",
                             "wait-dialog Brenvolt")
    marked, problems = checks.filter_message(message)
    s.check(problems)
    filtered = program.report("ride-filtered", "answer OK", "current-point 0", "key Ctrl+Down")
    s.check(checks.filtered_point(filtered, marked))

    s.step("Del on a folder")
    folder = checks.first_folder(filtered, RIDE)
    if not folder:
        s.fail("no folder of %s in the track list" % RIDE)
    question = program.report("ride-delete-question", 'select "%s/%s"' % (RIDE, folder),
                              "key Delete", "wait-dialog Brenvolt")
    kept = program.report("ride-delete-no", "answer No")
    s.check(checks.delete_question(question, kept, filtered, folder))

    s.step("toolbar tips")
    keys = program.report("ride-tips", "command ShellId::CMD_CUSTOMIZE", "wait-dialog Customize",
                          "dialog Show shortcut keys in screen tips", "answer OK")
    s.check(checks.tips(keys, True, True))
    off = program.report("ride-tips-off", "command ShellId::CMD_CUSTOMIZE", "wait-dialog Customize",
                         "dialog Show screen tips on toolbars", "answer OK")
    s.check(checks.tips(off, False, False))
    program.send("close", "answer No")
    program.ended(60)
