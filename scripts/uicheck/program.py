"""The program driven through its test hook, and the states the check waits for.

Every wait here waits for a state (a file written whole, a process ended, a hook folder
written); its limit only bounds how long a program that never gets there is given."""
import glob
import json
import os
import shutil
import subprocess
import time

POLL = 0.05
PNG_END = b"IEND\xaeB`\x82"


class Failed(Exception):
    """A check that did not hold; its text says what was found."""

    def __init__(self, problems):
        if isinstance(problems, str):
            problems = [problems]
        super().__init__("; ".join(problems))


def require(problems):
    if problems:
        raise Failed(problems)


def json_whole(path):
    """The JSON document at path once it is written whole, else None."""
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


def png_whole(path):
    """Whether the PNG at path ends with its end chunk (the hook writes it in one go)."""
    try:
        with open(path, "rb") as f:
            f.seek(max(0, os.path.getsize(path) - len(PNG_END)))
            return f.read() == PNG_END
    except OSError:
        return False


class Program:
    """One start of the program with its own hook folder: commands go in with send, reports
    come out with report or snapshot."""

    def __init__(self, world, hook, args, home, size="-s1280x800", cwd=None, env=None,
                 prefix=(), lines=()):
        self.world, self.hook = world, hook
        os.makedirs(hook, exist_ok=True)
        if not os.path.exists(os.path.join(hook, "commands")):
            open(os.path.join(hook, "commands"), "w").close()
        # Lines given before the start hold from the first dialog on (standing answers).
        self.send(*lines)
        self.environment = dict(world.env, **home, BRV_UI_CHECK=hook, **(env or {}))
        command = list(prefix) + [world.program] + ([size] if size else []) + list(args)
        self.process = subprocess.Popen(command, cwd=cwd, env=self.environment)

    def path(self, name):
        return os.path.join(self.hook, name)

    def send(self, *lines):
        with open(self.path("commands"), "a") as commands:
            commands.write("".join(line + "\n" for line in lines))

    def failure(self):
        text = open(self.path("failure")).read().strip() if os.path.exists(
            self.path("failure")) else ""
        return "the hook stopped the program: %s" % text if text else ""

    def wait_for(self, what, holds, limit=180):
        """Polls holds() while the program runs; fails naming what never came."""
        deadline = time.monotonic() + limit
        while not holds():
            if self.process.poll() is not None:
                if holds():
                    return
                raise Failed(self.failure() or "the program ended with code %d before %s" %
                             (self.process.returncode, what))
            if time.monotonic() > deadline:
                self.kill()
                raise Failed("%s not within %d s" % (what, limit))
            time.sleep(POLL)

    def ready(self, limit=60):
        self.wait_for("the window", lambda: os.path.exists(self.path("ready")), limit)

    def report(self, name, *lines, then=()):
        """Asks for report NAME after the lines (and the lines then after it); returns it once
        its screenshot is whole (the hook writes the JSON first), moved into the
        screenshots."""
        self.send(*lines, "report " + name, *then)
        return self.expect(name)

    def expect(self, name):
        """Report NAME, asked for before, once written."""
        self.wait_for("report " + name, lambda: png_whole(self.path(name + ".png")))
        self.keep(name + ".json", name + ".png")
        return self.world.load(name)

    def snapshot(self, name, *lines):
        """The hook's snapshot NAME after the lines, once its JSON (written after the PNG) is
        whole."""
        target = self.path(name + ".json")
        if os.path.exists(target):
            os.remove(target)
        self.send(*lines, "snapshot " + name)
        self.wait_for("snapshot " + name, lambda: json_whole(target) is not None)
        return json_whole(target)

    def answered(self, count):
        """Waits until the hook has noted count answers."""
        def lines():
            try:
                with open(self.path("answers"), "rb") as answers:
                    return answers.read().count(b"\n")
            except OSError:
                return 0
        self.wait_for("answer %d" % count, lambda: lines() >= count)

    def ended(self, limit=60):
        """Waits until the program has ended, and wants exit code 0."""
        try:
            code = self.process.wait(limit)
        except subprocess.TimeoutExpired:
            self.kill()
            raise Failed("the program did not end within %d s" % limit)
        if self.failure():
            raise Failed(self.failure())
        if code != 0:
            raise Failed("the program ended with code %d" % code)

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def keep(self, *names, to=None):
        """Moves hook files by name (globs) into the screenshots, unless they are there."""
        if self.hook == self.world.shots:
            return
        for pattern in names:
            for path in glob.glob(self.path(pattern)):
                shutil.move(path, os.path.join(self.world.shots, to or os.path.basename(path)))


class Display:
    """A virtual X server of that size for one scenario; it is there once it has said its
    number."""

    def __init__(self, size):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", size + "x24", "-nolisten",
             "tcp"], pass_fds=(write,), stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as said:
            number = said.readline().strip()
        if not number:
            raise Failed("the virtual X server of %s did not start" % size)
        self.name = ":" + number

    def close(self):
        self.server.terminate()
        self.server.wait()
