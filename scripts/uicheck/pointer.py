"""The real pointer on the map (xdotool in the scenario's X server), for the main window's
scenario: with wahoo-element-bolt.gpx selected and the map zoomed to it, it drags the map,
turns the wheel one notch, rests on a point of the selected track and, under "Edit points",
drags that point; after each step the hook writes a snapshot (input-*.json and .png,
hover.json and hover.png) that checks.pictures.pointer judges."""
import subprocess
import time

from uicheck.program import Failed

# Pointer moves of a drag come as a hand makes them, a little apart.
HAND = 0.05
# Snapshots taken again until the map has handled the pointer's events come this far apart.
RETAKE = 0.25
RETAKES = 40


def xdotool(env, *words):
    subprocess.run(["xdotool", *map(str, words)], env=env, check=True)


def drag(env, x, y, dx, dy):
    """A drag with the left button in six steps."""
    xdotool(env, "mousemove", x, y, "mousedown", 1)
    for i in range(1, 7):
        xdotool(env, "mousemove", x + dx * i // 6, y + dy * i // 6)
        time.sleep(HAND)
    xdotool(env, "mouseup", 1)


def value(report, *keys):
    for key in keys:
        report = report.get(key) if isinstance(report, dict) else None
    return report


def settle(program, name, holds, *keys):
    """Takes the snapshot NAME again until holds(this one) and it agrees with the one before on
    the keys (dotted paths), so that a loaded machine has handled the pointer's events first."""
    before = None
    for _ in range(RETAKES):
        now = program.snapshot(name)
        if holds(now) and (not keys or before is not None and all(
                value(now, *k.split(".")) == value(before, *k.split(".")) for k in keys)):
            return now
        before = now
        time.sleep(RETAKE)
    raise Failed("the snapshot %s never settled" % name)


def work_the_map(program):
    env = dict(program.world.env)
    snap = program.snapshot
    start = snap("input-start", "select wahoo-element-bolt.gpx", "zoom-active")
    client = start["client"]
    x = round(client["x"]) + round(client["width"]) // 3
    y = round(client["y"]) + round(client["height"]) // 3
    drag(env, x, y, 60, 40)
    dragged = settle(program, "input-drag", lambda r: r["centerX"] != start["centerX"],
                     "centerX", "centerY")
    xdotool(env, "mousemove", x, y, "click", 4)
    wheeled = settle(program, "input-wheel", lambda r: r["scale"] != dragged["scale"],
                     "scale", "centerX", "centerY")
    target = round(wheeled["target"]["x"]), round(wheeled["target"]["y"])
    xdotool(env, "mousemove", *target)
    hover = settle(program, "hover", lambda r: r["hover"]["state"] == 1,
                   "hover.track", "hover.index")
    program.send("command ShellId::CMD_EDIT_POINTS")
    settle(program, "input-tool", lambda r: r["tool"] == 33202 and r["hover"]["state"] == 1)
    drag(env, *target, 25, 15)
    settle(program, "input-edit",
           lambda r: r["current"].get("lat") != hover["hover"]["lat"],
           "current.lat", "current.lon")
    snap("input-end", "command ShellId::CMD_DRAG_MAP")
