"""Checks of the main window's run: its start with four files, the Filter and Track menus,
rows, keys and dialogs, the export, the closing questions. Each returns the problems found."""
import datetime
import os
import re

from uicheck.checks.starts import actions

FILTER_MENU = {32902: ("By &value...", True), 32904: ("&Local inconsistencies", True),
               32921: ("Re&store filtered points", True),
               32920: ("&Delete filtered points", True)}
START_FILES = ("wahoo-element-bolt.gpx", "nmea-gga-rmc.nmea", "magellandate.log",
               "gpx_garmin_extensions.gpx")
PANE_TITLES = {2: "Tracks", 3: "Points", 4: "Profile", 5: "Point Properties", 6: "Histogram",
               7: "Legend"}
UNIX_EPOCH = 25569 * 86400


def views(report):
    return {w["objectName"]: w["view"] for w in report["widgets"] if "view" in w}


def by_file(report):
    return {os.path.basename(f["path"]): f for f in report["files"]}


def folder_rows(report, name):
    rows = views(report).get("track-list", {}).get("rows", [])
    return next((r.get("rows", []) for r in rows if r["texts"][0].rstrip("*") == name), [])


def menu_states(report, what, texts):
    """The Filter menu works on the selected file."""
    problems = []
    shown = actions(report)
    for command, (text, enabled) in FILTER_MENU.items():
        a = shown.get("cmd-%d" % command)
        if not a or (texts and a["text"] != text) or a["enabled"] != enabled:
            problems.append("%s, cmd-%d: %s" % (what, command, a))
    return problems


def export_follows_selection(report, name, enabled=True):
    a = actions(report).get("cmd-32810")
    return ["%s, cmd-32810: %s" % (name, a)] if not a or a["enabled"] != enabled else []


def start_window(report, samples, version):
    problems = []
    if any(w["objectName"] == "dlg-137" and w["visible"] for w in report["widgets"]):
        problems.append("the quick-launch panel stayed after files loaded")
    files = report["files"]
    # The pointer step moved a point of wahoo-element-bolt.gpx.
    if len(files) != 4 or any(f["points"] <= 0 or f["modified"] != (
            os.path.basename(f["path"]) == "wahoo-element-bolt.gpx") for f in files):
        problems.append("start files: %s" % files)
    # Named relative on the command line, every file has its full path.
    paths = sorted(f["path"] for f in files)
    wanted = sorted(os.path.join(samples, name) for name in START_FILES)
    if paths != wanted:
        problems.append("start file paths %s, wanted %s" % (paths, wanted))
    if report["title"] != "Brenvolt v" + version:
        problems.append("title: %r" % report["title"])
    shown = {w["objectName"]: w for w in report["widgets"]}
    if "pane-1" not in shown or not shown["pane-1"]["visible"]:
        problems.append("pane-1 missing or hidden")
    for pane, title in PANE_TITLES.items():
        w = shown.get("pane-%d" % pane)
        if not w or w["text"] != title or w["visible"] != (pane in (2, 3, 5)):
            problems.append("pane-%d: %s" % (pane, w))
    status = shown.get("status-text")
    if not status or status["text"] != "":
        problems.append("status text not cleared: %s" % (status,))
    problems += menu_states(report, "with the first file selected", True)
    return problems + track_list(report) + point_panes(report)


def track_list(report):
    """The four files by name, the first of them selected; the grid below describes that file
    with its point counts."""
    files = report["files"]
    listed = views(report).get("track-list", {})
    rows = listed.get("rows", [])
    shown = [r["texts"][0] for r in rows]
    # A modified file's row ends in "*" (the pointer step moved a point).
    names = sorted(n + ("*" if f["modified"] else "") for n, f in
                   ((f["name"] or os.path.basename(f["path"]), f) for f in files))
    if listed.get("rowCount") != 4 or sorted(shown) != names:
        return ["track list rows %s, files %s" % (shown, names)]
    if [r["selected"] for r in rows] != [True, False, False, False]:
        return ["track list selection: %s" % [r["selected"] for r in rows]]
    first = next(f for f in files
                 if (f["name"] or os.path.basename(f["path"])) == shown[0].rstrip("*"))
    values = {item["texts"][0]: item["texts"][1]
              for node in views(report).get("1102", {}).get("rows", []) for item in node["rows"]}
    counts = re.sub(r"[^0-9/ ]", "", values.get("Points (regular / filtered)", ""))
    if (values.get("Name") != os.path.basename(first["path"]) or
            counts != "%d / %d" % (first["valid"], first["points"] - first["valid"])):
        return ["properties grid %s for %s" % (values, first)]
    return []


def point_panes(report):
    """The point list lists the current track's points (only the rows in view are reported);
    the point properties describe the current point, point 5."""
    current = report.get("currentPoint", {})
    point_list = views(report).get("point-list", {})
    point_rows = point_list.get("rows", [])
    focus = 5 - point_list.get("firstRow", 0)
    if (current.get("index") != 5 or not current.get("trackPoints") or
            point_list.get("rowCount") != current["trackPoints"] or
            not 0 <= focus < len(point_rows) or point_rows[focus]["texts"][1] != "6" or
            not point_rows[focus]["selected"]):
        return ["point list: %d rows from %s, current point %s" % (
            point_list.get("rowCount", -1), point_list.get("firstRow"), current)]
    props = point_properties(report)
    coordinates = props.get("Coordinates", "")
    degrees = ["%d" % abs(int(current["point"][axis])) for axis in ("y", "x")]
    if props.get("Number") != "6" or not all(d in coordinates for d in degrees):
        return ["point properties %s for %s" % (props, current)]
    return []


def point_properties(report):
    return {item["texts"][0]: item["texts"][1]
            for node in views(report).get("1302", {}).get("rows", []) for item in node["rows"]}


def missing_elevation(start, first):
    """wahoo-element-bolt.gpx records its first point without elevation: the file record has
    none for it (null, not 0), and Point Properties shows it blank where point 6 shows its
    118 m."""
    problems = []
    wahoo = by_file(first).get("wahoo-element-bolt.gpx", {})
    if wahoo.get("first", {}).get("z", 0) is not None or wahoo.get("last", {}).get("z") is None:
        problems.append("elevations of the first and last point: %s" % wahoo)
    for report, index, wanted in ((start, 5, "118 m"), (first, 0, "")):
        props = point_properties(report)
        if (report.get("currentPoint", {}).get("index") != index or
                props.get("Elevation") != wanted):
            problems.append("point %d elevation %r, wanted %r" % (
                index, props.get("Elevation"), wanted))
    return problems


def file_records(report):
    """Each file's record: the digest over its points, first and last point in full."""
    problems = []
    for f in report["files"]:
        ends = [(f.get(key), f.get(old)) for key, old in (("first", "firstPoint"),
                                                          ("last", "lastPoint"))]
        if (not re.fullmatch("[0-9a-f]{64}", f.get("digest", "")) or
                any(not new or not old or (new["x"], new["y"]) != (old["x"], old["y"]) or
                    new["time"] != (round((old["time"] - UNIX_EPOCH) * 1000) if old["time"]
                                    else None) or "z" not in new or
                    "valid" not in new for new, old in ends)):
            problems.append("file record: %s" % f)
    return problems


def filter_delete(report, mtk):
    problems = []
    named = by_file(report)
    logged = named.get("mtk_logger.gpx")
    in_file = open(mtk, encoding="utf-8", errors="replace").read().count("<trkpt")
    if (len(named) != 5 or not logged or logged["points"] != in_file - 14 or
            logged["valid"] != logged["points"] or logged["modified"] != 1):
        problems.append("after deleting (%d points in the file): %s" % (in_file, logged))
    others = [f for name, f in named.items()
              if name not in ("mtk_logger.gpx", "wahoo-element-bolt.gpx")]
    if any(f["modified"] != 0 for f in others):
        problems.append("other files marked: %s" % others)
    dialog = report["dialog"]
    texts = dialog.get("texts", [])
    if (dialog.get("title") != "Brenvolt" or "OK" not in texts or
            not any(t.startswith("14 filtered points deleted.\nTime: ") and t.endswith(" ms.")
                    for t in texts)):
        problems.append("delete report: %s" % dialog)
    return problems + menu_states(report, "with a file selected", False)


def track_menu(start, report):
    """A merge and a reverse from the Track menu; the other files untouched."""
    problems = []
    before, after = by_file(start), by_file(report)
    merged = [f for name, f in after.items() if name.startswith("GPS_")]
    if len(after) != 6 or len(merged) != 1 or merged[0]["modified"] != 2:
        problems.append("after the merge: %s" % sorted(after))
    old, new = before.get("nmea-gga-rmc.nmea"), after.get("nmea-gga-rmc.nmea")
    if not old or not new or "firstPoint" not in new:
        problems.append("no reversed file: %s" % new)
    else:
        first, last = new["firstPoint"], old["lastPoint"]
        if (abs(first["x"] - last["x"]) > 1e-9 or abs(first["y"] - last["y"]) > 1e-9 or
                abs(first["time"] - old["firstPoint"]["time"]) > 1e-3 or new["modified"] != 1):
            problems.append("reversed: %s, before %s" % (new, old))
    if any(after[name]["modified"] != 0 for name in
           ("magellandate.log", "gpx_garmin_extensions.gpx")):
        problems.append("files marked by the Track menu: %s" % after)
    for name in ("magellandate.log", "gpx_garmin_extensions.gpx"):
        if before[name]["digest"] != after[name]["digest"]:
            problems.append("%s: digest changed without an edit" % name)
    if before["nmea-gga-rmc.nmea"]["digest"] == after["nmea-gga-rmc.nmea"]["digest"]:
        problems.append("reversing kept the digest")
    return problems


def rows_and_keys(rows, keys):
    """select by paths, current-point, key Ctrl+B (a segment more, the points as they were)."""
    problems = []
    selected = [(row["texts"][0], sub["texts"][0] if sub else "")
                for row in views(rows)["track-list"]["rows"]
                for sub in [None] + row.get("rows", []) if (sub or row)["selected"]]
    if selected != [("nmea-gga-rmc.nmea*", ""),
                    ("magellandate.log", "Saturday, 7 August 1999")]:
        problems.append("rows selected by path: %s" % selected)
    current = rows["currentPoint"]
    listed = views(rows)["point-list"]
    focus = 100 - listed.get("firstRow", 0)
    if (current.get("index") != 100 or current.get("trackPoints") != 154 or
            not 0 <= focus < len(listed["rows"]) or not listed["rows"][focus]["selected"]):
        problems.append("current-point 100: %s" % current)
    segments = [sum(r["rowCount"] for r in folder_rows(report, "nmea-gga-rmc.nmea"))
                for report in (rows, keys)]
    digests = [by_file(r)["nmea-gga-rmc.nmea"]["digest"] for r in (rows, keys)]
    if segments[1] != segments[0] + 1 or digests[0] != digests[1]:
        problems.append("Ctrl+B: segments %s, digests %s" % (segments, digests))
    return problems


def shifted(keys, report):
    """The start typed into "Shift Time" is local time, so the zone may move it by hours; the
    shift is whole seconds, so the first time keeps its fraction of a second."""
    old, new = by_file(keys)["nmea-gga-rmc.nmea"], by_file(report)["nmea-gga-rmc.nmea"]
    wanted = (datetime.datetime(2010, 5, 6, 12) -
              datetime.datetime(1970, 1, 1)).total_seconds() * 1000
    fraction = old["first"]["time"] % 1000
    if (abs(new["first"]["time"] - wanted) > 14 * 3600000 or
            (new["first"]["time"] - fraction) % 60000 != 0 or
            new["last"]["time"] - new["first"]["time"] !=
            old["last"]["time"] - old["first"]["time"]):
        return ["shifted to 2010-05-06 12:00:00: %s, before %s" % (new, old)]
    return []


def exported(report, path):
    """The CSV export of gpx_garmin_extensions.gpx, one row a valid point."""
    garmin = by_file(report)["gpx_garmin_extensions.gpx"]
    lines = open(path).read().splitlines() if os.path.exists(path) else []
    if len(lines) != 1 + garmin["valid"] or garmin["modified"] != 0:
        return ["CSV export: %d lines for %s" % (len(lines), garmin)]
    return []


def adjust_time(report):
    dialog = report["dialog"]
    if (dialog.get("title") != "Adjust Time" or
            "Some points of a track do not have valid timestamps." not in dialog.get("texts", [])):
        return ["adjust time question: %s" % dialog]
    return []


def timestamps(report):
    problems = []
    named = by_file(report)
    untimed = named.get("untimed-points.gpx")
    if not untimed or (untimed["points"], untimed["valid"], untimed["modified"]) != (5, 5, 1):
        problems.append("generated timestamps: %s" % untimed)
    wahoo = named.get("wahoo-element-bolt.gpx")
    if not wahoo or wahoo["modified"] != 1:
        problems.append("reset timestamps: %s" % wahoo)
    return problems


def unsaved(report):
    problems = []
    texts = report["dialog"].get("texts", [])
    if "Save changes to the following items?" not in texts or "No" not in texts:
        problems.append("unsaved question: %s" % report["dialog"])
    listed = sorted(t for t in texts if t.endswith((".gpx", ".nmea", ".log")) or
                    t.startswith("GPS_"))
    if (len(listed) != 5 or listed[0][:4] != "GPS_" or
            listed[1:] != ["mtk_logger.gpx", "nmea-gga-rmc.nmea", "untimed-points.gpx",
                           "wahoo-element-bolt.gpx"]):
        problems.append("unsaved files listed: %s" % listed)
    return problems


def legend(report):
    shown = report.get("legend", {})
    labels = shown.get("labels", [])
    if (not shown.get("visible") or not shown.get("title", "").startswith("Speed, ") or
            len(labels) < 2 or labels[0] != "0"):
        return ["legend: %s" % shown]
    return []


def licence(report):
    problems = []
    dialog = report["dialog"]
    if (dialog.get("title") != "Brenvolt License Agreement" or
            not any("GNU General Public License" in t for t in dialog.get("texts", []))):
        problems.append("licence: %s" % dialog)
    help_actions = actions(report)
    # Without a site address only the local Help commands are on, and the others left out.
    for command in range(33101, 33109):
        a = help_actions.get("cmd-%d" % command)
        local = command in (33102, 33103, 33106)
        if a and (a["enabled"] != local or a["visible"] != local):
            problems.append("Help cmd-%d: %s" % (command, a))
    for command in (33101, 33102, 33103, 33104, 33105, 33106):
        if "cmd-%d" % command not in help_actions:
            problems.append("Help menu without cmd-%d" % command)
    return problems


def answers(given, exported_path):
    """The export's file dialog by "answer-file" (the path the program chose), the licence by
    "answer", then the "Adjust Time" question by the standing answer."""
    if (len(given) != 3 or not all(a["pressed"] for a in given) or
            given[0].get("chosen") != [exported_path] or
            given[1].get("title") != "Brenvolt License Agreement" or
            (given[2].get("title"), given[2].get("choice"), given[2].get("button")) !=
            ("Adjust Time", "Automatically generate timestamps", "OK")):
        return ["answers: %s" % given]
    return []
