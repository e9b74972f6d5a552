"""Checks of the window a user first sees at 1280x800 and 1920x1080, of the restored window
and of a start over damaged settings. Each returns the problems found."""
import os

ATTRIBUTION = {"1024": ["Local test tiles, none"],
               "1280": ["Local test tiles, none"],
               "1920": ["Map tiles unavailable: no connection"]}


def panes(report):
    return {p["objectName"]: p for p in report["layout"]["panes"]}


def box(b):
    return b["x"], b["y"], b["x"] + b["width"], b["y"] + b["height"]


def rect(p):
    return box(p["geometry"])


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def map_room(report, width):
    """The map at least half the window's width, and its attribution and scale bar apart."""
    layout, problems = report["layout"], []
    window, shown = layout["window"], layout.get("map")
    if not shown or shown["width"] * 2 < window["width"]:
        problems.append("%s: the map %s is less than half the window %s" % (width, shown, window))
    attribution = report["map"].get("attributionBox")
    bar = report["map"].get("scaleBarBox")
    if (attribution and bar and attribution["width"] and bar["width"] and
            overlap(box(attribution), box(bar))):
        problems.append("%s: the attribution %s and the scale bar %s overlap" % (
            width, attribution, bar))
    return problems


def cut_texts(report, width, pane=None):
    """Every header, caption and cell in view (of that pane) shown whole, wide and high."""
    return ["%s: %s %s %r has %d, needs %d" % (width, cut["pane"], cut["kind"], cut["text"],
                                               cut["width"], cut["needed"])
            for cut in report["elided"] if pane is None or cut["pane"] == pane]


def first_layout(report, width):
    """No header, caption or cell in view cut; the lists docked and shown; toolbars of icons
    alone at 24 pixels, their words in the tooltips; the attribution as the tiles allow."""
    problems = cut_texts(report, width) + map_room(report, width)
    shown = panes(report)
    for name in ("pane-2", "pane-3", "pane-5"):
        if not shown.get(name, {}).get("visible") or shown[name]["floating"]:
            problems.append("%s: %s not docked and shown: %s" % (width, name, shown.get(name)))
    for bar in report["layout"]["toolBars"]:
        if bar["iconSize"] != 24 or len(bar["buttons"]) < 5:
            problems.append("%s: toolbar %s" % (width, bar))
        for button in bar["buttons"]:
            if not (button["icon"] and button["iconOnly"] and button["toolTip"]):
                problems.append("%s: toolbar button %s" % (width, button))
    if report["layout"]["attribution"] != ATTRIBUTION[width]:
        problems.append("%s: attribution %s" % (width, report["layout"]["attribution"]))
    return problems


def shown_panes(report, width):
    """The empty profile gets its height but no more than a quarter of the window's; the legend
    and histogram float side by side, the legend saying that segments keep their colours; the
    map keeps its half."""
    shown = panes(report)
    profile, histogram, legend = (shown.get(n, {}) for n in ("pane-4", "pane-6", "pane-7"))
    problems = map_room(report, width)
    quarter = report["layout"]["window"]["height"] / 4 + 2
    if (not profile.get("visible") or not 100 <= profile["geometry"]["height"] <= quarter):
        problems.append("%s: the profile shown from the View menu: %s" % (width, profile))
    if report["legend"].get("title") != "Each segment is drawn in its own colour.":
        problems.append("%s: the legend in the colour mode Segments: %s" % (
            width, report["legend"]))
    if (not histogram.get("floating") or not legend.get("floating") or
            not histogram.get("visible") or not legend.get("visible") or
            overlap(rect(histogram), rect(legend))):
        problems.append("%s: histogram %s and legend %s" % (width, histogram, legend))
    return problems


def restored(report):
    """Four fifths of the screen; with nothing open the commands that need a track are off,
    in submenus too (Track > Time), and so is Save all."""
    screen, window = report["layout"]["screen"], report["layout"]["normal"]
    problems = []
    if (abs(window["width"] - screen["width"] * 4 // 5) > 2 or
            abs(window["height"] - screen["height"] * 4 // 5) > 2):
        problems.append("restored window %s on screen %s" % (window, screen))
    states = {a["objectName"]: a["enabled"] for a in report["actions"]}
    for command in ("cmd-32907", "cmd-32908", "cmd-32904", "cmd-33005", "cmd-32804"):
        if states.get(command) is not False:
            problems.append("%s with nothing open: enabled %s" % (command, states.get(command)))
    return problems


def strict_hook(failure, line, number, problem):
    """The hook stopped at the line, naming it, its number and what is wrong with it."""
    if ("line %d of commands: %s (%s)" % (number, line, problem)) not in failure:
        return ["the hook's failure for %r: %r" % (line, failure)]
    return []


def damaged_settings(report):
    """The message names the value lost and the copy of the file as it was, which exists; the
    good value holds."""
    texts = " ".join(report["dialog"].get("texts", []))
    kept = texts.split("kept as ")[-1].split()[0] if "kept as " in texts else ""
    scale = next((a for a in report["actions"] if a["objectName"] == "cmd-32852"), {})
    if ("ShowArrows" not in texts or not kept or not os.path.exists(kept) or
            scale.get("checked") is not False):
        return ["damaged settings: %s, kept %r, scale %s" % (texts, kept, scale)]
    return []
