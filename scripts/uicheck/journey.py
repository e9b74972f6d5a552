"""What the journey scenarios share: their folder (copies of every sample in work/, what the
program writes in out/), their settings, the digest tool's lines and a fresh hook folder for
each run."""
import os
import shutil
import subprocess

from uicheck.checks import journey as checks
from uicheck.program import Failed

# Every sample by name: a file left in the shared folder by anything else is not one.
NAMES = ("amod.nmea", "garmin-vivosmart-hr.gpx", "gpx_garmin_extensions.gpx",
         "magellandate.log", "metadata.gpx", "mtk_logger.gpx", "nmea-gga-rmc.nmea", "nmea.gpx",
         "nmeadatetime.nmea", "wahoo-element-bolt.gpx")
RIDE = checks.RIDE
# A command no one handles: it runs once the command before has returned and the saves it
# queued are written, so that what follows sees the file written (answer-file is done when its
# dialog has closed, while the command that opened it may still be writing).
SETTLED = "command 0"


def folder(world, *names):
    return os.path.join(world.tmp, "journey", *names)


def prepare(world):
    """The copies the journey opens, made once; the checks told where to look."""
    work = folder(world, "work")
    if not os.path.isdir(work):
        world.copy_samples(work, NAMES)
        os.makedirs(folder(world, "out"))
    checks.setup(world.shots, folder(world))
    return work


def digests(world, *paths):
    """The digest tool over files, into digests.txt: "digest points valid path" per file."""
    tool = os.path.join(world.build, "bin", "BrvTrackDigest")
    if not os.access(tool, os.X_OK):
        raise Failed("no %s" % tool)
    with open(folder(world, "digests.txt"), "w") as out:
        subprocess.run([tool, *paths], stdout=out, stderr=subprocess.DEVNULL)


def launch(s, args, **options):
    """A run with a fresh hook folder; lines given go in before the start, so that standing
    answers hold from the first dialog on."""
    hook = folder(s.world, "hook")
    shutil.rmtree(hook, ignore_errors=True)
    return s.launch(hook, args, home="journey", env={"TZ": "UTC"}, **options)
