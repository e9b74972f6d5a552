"""The journey's step 6: closing with an edited file, each answer in a run of its own on a copy
of a GPX file that the run reverses: Cancel keeps the window, No leaves the file as it was, Yes
saves it, and Yes in a read-only folder keeps the window and the file modified."""
import os
import shutil

from uicheck import journey
from uicheck.checks import journey as checks
from uicheck.world import read_only_prefix

SCREEN = "1600x1000"
SOURCE = "gpx_garmin_extensions.gpx"


def edited_run(s, kind, prefix=()):
    """A run over the kind's copy of the GPX, reversed (report journey-6-KIND-edited)."""
    folder = journey.folder(s.world, "close-" + kind)
    ride = os.path.join(folder, "ride.gpx")
    if not os.path.exists(ride):
        os.makedirs(folder)
        shutil.copy(os.path.join(journey.folder(s.world, "work"), SOURCE), ride)
    program = journey.launch(s, [ride], prefix=prefix)
    program.ready(60)
    program.report("journey-6-%s-edited" % kind, "wait-files 1", "select ride.gpx",
                   "command TrackMenuUI::CMD_REVERSE")
    return program


def close_ended(s, program, kind):
    """The run's end: exit code 0, its answers kept beside the reports, the file judged."""
    program.ended()
    shutil.copy(program.path("answers"),
                os.path.join(s.world.shots, "journey-6-%s-answers" % kind))
    journey.digests(s.world, journey.folder(s.world, "close-" + kind, "ride.gpx"))
    checks.check_close(kind, os.path.join(s.world.samples_home, SOURCE))


def read_only_folder(s):
    """A copy of the GPX in a read-only folder, and the prefix that keeps it read-only."""
    folder = journey.folder(s.world, "close-readonly")
    os.makedirs(folder)
    shutil.copy(os.path.join(journey.folder(s.world, "work"), SOURCE),
                os.path.join(folder, "ride.gpx"))
    os.chmod(os.path.join(folder, "ride.gpx"), 0o444)
    os.chmod(folder, 0o555)
    return read_only_prefix(folder)


def run(s):
    journey.prepare(s.world)
    for kind, answer in (("cancel", "Cancel"), ("no", "No"), ("yes", "Yes")):
        s.step("6 (close, %s)" % kind)
        program = edited_run(s, kind)
        if kind == "cancel":
            program.report("journey-6-cancel", "close", "answer Cancel")
            answer = "No"
        program.send("close", "answer " + answer)
        close_ended(s, program, kind)
    s.step("6 (close, readonly)")
    program = edited_run(s, "readonly", read_only_folder(s))
    program.report("journey-6-readonly", "close", "answer Yes", "wait-dialog Brenvolt",
                   "answer OK")
    program.send("close", "answer No")
    close_ended(s, program, "readonly")
