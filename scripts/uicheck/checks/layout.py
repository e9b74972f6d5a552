"""Checks of the window a user first sees at 1280x800 and 1920x1080, of the restored window
and of a start over damaged settings. Each returns the problems found."""
import os

ATTRIBUTION = {"1280": ["Local test tiles, none"],
               "1920": ["Map tiles unavailable: no connection"]}


def panes(report):
    return {p["objectName"]: p for p in report["layout"]["panes"]}


def rect(p):
    g = p["geometry"]
    return g["x"], g["y"], g["x"] + g["width"], g["y"] + g["height"]


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def first_layout(report, width):
    """No header, caption or cell in view cut; the lists docked and shown; toolbars of icons
    alone at 24 pixels, their words in the tooltips; the attribution as the tiles allow."""
    problems = []
    for cut in report["elided"]:
        problems.append("%s: %s %s %r is %d wide, needs %d" % (
            width, cut["pane"], cut["kind"], cut["text"], cut["width"], cut["needed"]))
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
    """The profile gets its height; the legend and histogram float side by side."""
    shown = panes(report)
    profile, histogram, legend = (shown.get(n, {}) for n in ("pane-4", "pane-6", "pane-7"))
    problems = []
    if not profile.get("visible") or profile["geometry"]["height"] < 150:
        problems.append("%s: the profile shown from the View menu: %s" % (width, profile))
    if (not histogram.get("floating") or not legend.get("floating") or
            not histogram.get("visible") or not legend.get("visible") or
            overlap(rect(histogram), rect(legend))):
        problems.append("%s: histogram %s and legend %s" % (width, histogram, legend))
    return problems


def restored(report):
    """Four fifths of the screen."""
    screen, window = report["layout"]["screen"], report["layout"]["normal"]
    if (abs(window["width"] - screen["width"] * 4 // 5) > 2 or
            abs(window["height"] - screen["height"] * 4 // 5) > 2):
        return ["restored window %s on screen %s" % (window, screen)]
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
