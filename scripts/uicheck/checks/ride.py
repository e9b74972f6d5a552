"""Checks of the ride scenario at 1280x800 (scenarios/13-ride-1280.py): what a new user meets
working one ride. Each returns the problems found."""
import re

from uicheck.checks import layout
from uicheck.checks.messages import COUNT, work_count
from uicheck.checks.starts import actions, widgets
from uicheck.checks.window import folder_rows, views


def refusal(answers):
    """The file whose every point lies at 0, 0 was refused with OK alone: no Retry for a file
    that can never open, no Skip all with nothing more to open."""
    given = [a for a in answers if a.get("title") == "Warning"]
    if len(given) != 1:
        return ["refusals answered: %s" % given]
    texts = given[0].get("texts", [])
    if "OK" not in texts or any(t.replace("&", "") in ("Retry", "Skip all", "Skip")
                                for t in texts):
        return ["the refusal of a file that never opens offers %s" % texts]
    return []


def start(report):
    """One file open, none changed: Save all off."""
    problems = []
    if len(report["files"]) != 1:
        problems.append("files at start: %s" % [f["path"] for f in report["files"]])
    if actions(report).get("cmd-32804", {}).get("enabled") is not False:
        problems.append("Save all with nothing changed: %s" % actions(report).get("cmd-32804"))
    return problems


def map_keys(first, plus, minus, following, previous):
    """Shift and "+" zoom in by the step "-" zooms out by; "N" and "P" typed with Shift go to
    the next and previous point."""
    problems = []
    step = first["scale"] / plus["scale"] if plus["scale"] else 0
    if abs(step - 1.2599) > 0.001:
        problems.append("Shift++ zoomed by %.4f" % step)
    if abs(minus["scale"] - first["scale"]) > 1e-9 * first["scale"]:
        problems.append("+ then - went from scale %s to %s" % (first["scale"], minus["scale"]))
    index = first["current"].get("index")
    if (following["current"].get("index"), previous["current"].get("index")) != (
            index + 1, index):
        problems.append("Shift+N and Shift+P from point %s: %s, %s" % (
            index, following["current"], previous["current"]))
    return problems


def status_note(report, text):
    shown = widgets(report).get("status-text", {}).get("text")
    return [] if shown == text else ["status bar %r, wanted %r" % (shown, text)]


def filter_message(report):
    """The count of the filter's message, which says the points were marked, in the locale's
    integers."""
    texts = report.get("dialog", {}).get("texts", [])
    count = work_count(texts)
    if count is None:
        return 0, ["no count message after the filter: %s" % texts]
    return count, []


def property_rows(report):
    rows = {}
    for category in views(report).get("1302", {}).get("rows", []):
        for row in category.get("rows", []):
            rows[row["texts"][0]] = row["texts"][1]
    return rows


def filtered_point(report, marked):
    """Ctrl+Down from the first point lands on a filtered one: Point Properties give its
    reason whole, nothing in the pane cut; the file changed, so Save all is on."""
    problems = layout.cut_texts(report, "1280", "Point Properties")
    status = property_rows(report).get("Status", "")
    if marked and status in ("", "OK", "Added by user"):
        problems.append("the status of the point Ctrl+Down reached: %r" % status)
    if actions(report).get("cmd-32804", {}).get("enabled") is not True:
        problems.append("Save all with a changed file: %s" % actions(report).get("cmd-32804"))
    return problems + layout.map_room(report, "1280")


def first_folder(report, name):
    rows = folder_rows(report, name)
    return rows[0]["texts"][0] if rows else None


def delete_question(question, after, before, folder):
    """Del on a folder row asks, with the count, and No keeps every point."""
    problems = []
    texts = question.get("dialog", {}).get("texts", [])
    pattern = r"Delete %s points? of folder %s\?$" % (COUNT, re.escape(folder))
    if not any(re.match(pattern, t) for t in texts):
        problems.append("Del on the folder asked %s" % texts)
    if [f["points"] for f in after["files"]] != [f["points"] for f in before["files"]]:
        problems.append("points after No: %s, before %s" % (
            [f["points"] for f in after["files"]], [f["points"] for f in before["files"]]))
    return problems


def tips(report, shown, keys):
    """The toolbar buttons' tips: shown or not; Open's with its keys when asked for."""
    problems = []
    for bar in report["layout"]["toolBars"]:
        for button in bar["buttons"]:
            if button.get("tipShown") != shown:
                problems.append("button %s shows its tip: %s" % (button["command"],
                                                                  button.get("tipShown")))
            if button["command"] == "cmd-32801" and shown and keys != button["toolTip"].endswith(
                    "(Ctrl+O)"):
                problems.append("Open's tip %r" % button["toolTip"])
    return problems
