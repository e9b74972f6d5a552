"""A start without a size (no window manager maximises it) shows the window it would return to
when restored: four fifths of the screen, with the commands that need a track off, in the
submenus too (restored). Two more starts each send the hook a bad line, a misspelt verb and a
count that is no number: the hook stops the program with exit code 3 and names the line."""
import os

from uicheck.checks import layout
from uicheck.program import Failed

SCREEN = "1280x800"
BAD_LINES = (("zoom-actve", "unknown verb"), ("wait-files four", "needs a whole number"))


def refused(s, name, line):
    """The failure the hook wrote for a program sent only the bad line."""
    program = s.launch(s.folder(name), home="restored", size=None, lines=(line,))
    try:
        code = program.process.wait(60)
    except Exception:
        program.kill()
        raise Failed("the hook went on after %r" % line)
    failure = os.path.join(program.hook, "failure")
    text = open(failure).read() if os.path.exists(failure) else ""
    if code != 3:
        raise Failed("after %r the program ended with %d: %r" % (line, code, text))
    return text


def run(s):
    s.step("restored window")
    program = s.launch(s.folder("hook"), home="restored", size=None,
                       lines=("report restored", "close"))
    program.ended(120)
    program.keep("*.json", "*.png")
    s.check(layout.restored(s.world.load("restored")))
    s.step("bad hook lines")
    for n, (line, problem) in enumerate(BAD_LINES):
        s.check(layout.strict_hook(refused(s, "bad-line-%d" % n, line), line, 1, problem))
