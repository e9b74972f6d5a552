"""A logger's file cut off two thirds in (cut-offer): the program says the file ends before its
GPX document does and offers the points read whole before the cut; opened (cut-opened) the file
counts as changed, and Save asks for a name: the whole document it writes (cut-saved) holds
those points, and the cut file stays as it was. Then a start over a settings folder that cannot
be written (read-only-settings) says so once, works on, and leaves the settings file as it
was."""
import os
import subprocess

from uicheck.program import Failed
from uicheck.world import read_only_prefix

SCREEN = "1280x800"
SOURCE = "mtk_logger.gpx"


def texts(report):
    return " ".join(report["dialog"].get("texts", []))


def cut_file(s):
    s.step("a file cut off")
    folder = s.folder("cut")
    s.world.copy_samples(folder, [SOURCE])
    source = os.path.join(folder, SOURCE)
    cut = os.path.join(folder, "cut.gpx")
    with open(source, "rb") as whole, open(cut, "wb") as out:
        data = whole.read()
        out.write(data[:len(data) * 2 // 3])
    size = os.path.getsize(cut)
    program = s.launch(s.folder("cut-hook"), [cut], home="cut")
    offer = program.report("cut-offer", "wait-dialog Warning")
    if ("ends before its GPX document does" not in texts(offer) or
            "points before the cut?" not in texts(offer)):
        raise Failed("the cut file's offer: %s" % texts(offer))
    opened = program.report("cut-opened", "answer Open", "wait-files 1")
    files = opened["files"]
    if len(files) != 1 or not files[0]["modified"] or files[0]["points"] < 1:
        raise Failed("the points before the cut, opened: %s" % files)
    saved = os.path.join(folder, "whole.gpx")
    program.report("cut-saved", "select cut.gpx", "command TracksFileUI::CMD_SAVE",
                   "answer-file " + saved, "wait-files 1")
    program.send("close")
    program.ended()
    if os.path.getsize(cut) != size:
        raise Failed("the cut file changed")
    digest = subprocess.run([os.path.join(s.world.build, "bin", "BrvTrackDigest"), saved],
                            capture_output=True, text=True)
    # A save writes the points that are not filtered, and those the file marked without a fix:
    # read back, its valid points are the window's.
    counted = digest.stdout.split()[2:3]
    if digest.returncode != 0 or counted != [str(files[0]["valid"])]:
        raise Failed("the saved file: %s %s" % (digest.stdout, digest.stderr))


def read_only_settings(s):
    s.step("read-only settings")
    home = s.world.home("read-only")
    folder = os.path.join(home["XDG_CONFIG_HOME"], "Tarnuvell")
    os.makedirs(folder)
    store = os.path.join(folder, "Brenvolt.conf")
    with open(store, "w") as out:
        out.write('{"format": "Brenvolt settings", "version": 1, "keys": {}}')
    os.chmod(store, 0o444)
    os.chmod(folder, 0o555)
    prefix = read_only_prefix(folder)
    before = open(store).read()
    program = s.launch(s.folder("read-only-hook"), home="read-only", prefix=prefix, lines=(
        "wait-dialog Brenvolt", "report read-only-settings", "answer OK", "close"))
    program.ended(120)
    program.keep("*.json", "*.png")
    report = s.world.load("read-only-settings")
    if "Settings cannot be saved: %s is read-only." % folder not in texts(report):
        raise Failed("the read-only settings: %s" % texts(report))
    if open(store).read() != before:
        raise Failed("the read-only settings file changed")


def run(s):
    cut_file(s)
    read_only_settings(s)
