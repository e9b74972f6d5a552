"""Checks of the short starts: without files over empty settings, with an update site, and
the start after the main window's that chooses File > 1. Each returns the problems found."""
import json
import os
import xml.etree.ElementTree as ET


def actions(report):
    return {a["objectName"]: a for a in report["actions"]}


def widgets(report):
    return {w["objectName"]: w for w in report["widgets"]}


def identity(report, version):
    """The window's title, icon and desktop entry name: the program's own, from its data."""
    problems = []
    if report["title"] != "Brenvolt v" + version:
        problems.append("title: %r" % report["title"])
    if not {48, 256} <= set(report.get("iconSizes", [])):
        problems.append("window icon sizes: %s" % report.get("iconSizes"))
    if report.get("desktopFileName") != "com.brenvolt.Brenvolt":
        problems.append("desktop file name: %r" % report.get("desktopFileName"))
    return problems


def shortcuts(report):
    pages = [w for w in report.get("windows", []) if w["objectName"] == "shortcut-page"]
    if (len(pages) != 1 or pages[0]["title"] != "Keyboard shortcuts" or
            not pages[0]["maximized"] or "Ctrl+B" not in pages[0].get("text", "")):
        return ["shortcut page: %s" % pages]
    return []


def palette_names():
    folder = os.path.join("data", "Palettes")
    return ["Segments"] + [
        ET.parse(os.path.join(folder, p.get("path"))).getroot().get("name")
        for p in ET.parse(os.path.join(folder, "DefaultPalettes.xml")).getroot()]


def quick_launch(report):
    problems = []
    shown = widgets(report)
    for name in ("dlg-137", "1601", "1602", "link-32801"):
        if name not in shown or not shown[name]["visible"]:
            problems.append("quick launch: %s missing or hidden" % name)
    # Without a site address its introductions are left out.
    if (shown.get("1600", {}).get("visible", True) or "link-33107" in shown or
            "link-33108" in shown):
        problems.append("quick launch without a site: %s" % [
            shown.get(name) for name in ("1600", "link-33107", "link-33108")])
    if shown.get("link-32801", {}).get("text") != "Open...":
        problems.append("quick launch Open link: %s" % shown.get("link-32801"))
    view_actions = actions(report)
    for command, checked in ((32851, False), (32852, True), (32853, True), (32854, True),
                             (32870, True)):
        a = view_actions.get("cmd-%d" % command)
        if not a or a["checked"] != checked:
            problems.append("empty settings, cmd-%d: %s" % (command, a))
    a = view_actions.get("cmd-32872")
    if not a or a["enabled"]:
        problems.append("quick launch shown, cmd-32872: %s" % a)
    # No recent file yet: the File menu's row names the list and cannot be chosen.
    a = view_actions.get("cmd-32820")
    if not a or a["text"] != "Recent files" or a["enabled"]:
        problems.append("empty recent-file list, cmd-32820: %s" % a)
    names = palette_names()
    combo = shown.get("cmd-32855")
    if not combo or combo.get("items") != names or combo.get("current") != 0:
        problems.append("colour-by box: %s, palettes %s" % (combo, names))
    return problems


def update_offer(report, answers, store):
    """The offer shown from the local site's description, answered with "Remind later", which
    noted the moment in the settings store."""
    problems = []
    dialog = report.get("dialog", {})
    texts = dialog.get("texts", [])
    # With a site address its Help commands and the quick launch's introductions are there.
    help_actions, shown = actions(report), widgets(report)
    for command in (33101, 33104, 33105):
        a = help_actions.get("cmd-%d" % command, {})
        if not a.get("visible") or not a.get("enabled"):
            problems.append("with a site, Help cmd-%d: %s" % (command, a))
    for name in ("1600", "link-33107", "link-33108"):
        if not shown.get(name, {}).get("visible"):
            problems.append("with a site, quick launch %s: %s" % (name, shown.get(name)))
    if (dialog.get("title") != "Update Notification" or "Brenvolt 1.12.126" not in texts or
            "An update for Brenvolt is available:" not in texts):
        problems.append("offer: %s" % dialog)
    if len(answers) != 1 or not answers[0]["pressed"] or answers[0]["button"] != "Remind later":
        problems.append("answers: %s" % answers)
    keys = json.load(open(store)).get("keys", {})
    noted = [values["LastCheck"]["string"] for key, values in keys.items()
             if key.lower().endswith("\\updater") and "LastCheck" in values]
    if len(noted) != 1 or float(noted[0]) < 40000:
        problems.append("LastCheck: %s in %s" % (noted, sorted(keys)))
    return problems


def recent(report, untimed):
    """File > 1 at the next start: the file opened last."""
    first = actions(report).get("cmd-32820", {})
    if ([f["path"] for f in report["files"]] != [untimed] or
            not first.get("enabled") or not first.get("text", "").startswith("&1 ")):
        return ["File > 1 at the next start: %s, the entry %s" % (
            [f["path"] for f in report["files"]], first)]
    return []
