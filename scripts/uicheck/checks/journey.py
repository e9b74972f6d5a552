"""Checks of the user's journey, one a step, on the test hook's reports in the screenshots
folder; setup(SHOTS, WORK) names it and the folder of the digest tool's lines. A check prints
what it found or raises Failed naming the mismatch; a few return values the next commands need
(a segment's path, shifted times, the merged file's name)."""
import csv
import datetime
import json
import os
import re

from uicheck.checks.map import first_point_problems
from uicheck.checks.messages import DELETED, MARKED, work_count
from uicheck.program import Failed

# Samples that hold no track the program reads; it refuses them with "The file contains no
# tracks." and the journey skips them: waypoints only, and a track whose every point lies at
# latitude and longitude 0 (such points are dropped as having no position).
REFUSED = {"metadata.gpx", "garmin-vivosmart-hr.gpx"}
# Reports, filters and restructuring work on these copies.
RIDE = "wahoo-element-bolt.gpx"
LOGGER = "mtk_logger.gpx"
WHOLE_SECONDS = "gpx_garmin_extensions.gpx"
CONVERTED = "nmea.gpx"
NMEA = "nmea-gga-rmc.nmea"
# The colour of the local tile server's tiles.
TILE_FIELD = (200, 230, 200)
STOP_FILES = ["Shadow_M", "Shadow_M_multi", "Detailed", "Rare"]

shots = work = None


def setup(shots_folder, work_folder):
    global shots, work
    shots, work = shots_folder, work_folder


def fail(problems):
    raise Failed(problems)


def load(name):
    path = os.path.join(shots, name + ".json")
    if not os.path.exists(path):
        fail("no report %s" % name)
    return json.load(open(path))


def name_of(entry):
    return os.path.basename(entry["path"]) if entry.get("path") else entry.get("name", "")


def files(report):
    return {name_of(f): f for f in report["files"]}


def file_in(report, name):
    found = files(report).get(name)
    if not found:
        fail("%s is not in report %s: %s" % (name, report.get("_name"), sorted(files(report))))
    return found


def report(name):
    loaded = load(name)
    loaded["_name"] = name
    return loaded


def verdict(problems, message):
    if problems:
        fail(problems)
    print("ui-check: journey " + message)


def message_count(rep, what=MARKED):
    """The count of the open "1,234 points marked as filtered." (or "... filtered points
    deleted.") message."""
    count = work_count(rep.get("dialog", {}).get("texts", []), what)
    if count is None:
        fail("no count message in %s: %s" % (rep["_name"], rep.get("dialog")))
    return count


def views(rep):
    return {w["objectName"]: w["view"] for w in rep["widgets"] if "view" in w}


def segment_count(rep, name):
    """The segments of a file as the track list shows them: the rows under its folders."""
    for row in views(rep).get("track-list", {}).get("rows", []):
        if row["texts"][0].rstrip("*") == name:
            return sum(folder["rowCount"] for folder in row.get("rows", []))
    fail("%s is not in the track list of %s" % (name, rep["_name"]))


def same_position(a, b, tolerance=1e-9):
    return abs(a["x"] - b["x"]) <= tolerance and abs(a["y"] - b["y"]) <= tolerance


def tool_digests():
    """The digest tool's lines for the copies: digest, point and valid counts by name."""
    result = {}
    for line in open(os.path.join(work, "digests.txt")):
        parts = line.rstrip("\n").split(" ", 3)
        if len(parts) == 4 and re.fullmatch(r"[0-9a-f]{64}", parts[0]):
            result[os.path.basename(parts[3])] = (parts[0], int(parts[1]), int(parts[2]))
    return result


def answers():
    path = os.path.join(shots, "journey-1-answers")
    return [json.loads(line) for line in open(path)] if os.path.exists(path) else []


def check_open(samples):
    rep = report("journey-1-open")
    expected = tool_digests()
    shown = files(rep)
    problems = []
    loadable = sorted(set(samples) - REFUSED)
    if sorted(shown) != loadable or sorted(expected) != loadable:
        problems.append("files open %s, read by the digest tool %s, expected %s" %
                        (sorted(shown), sorted(expected), loadable))
    for name, entry in shown.items():
        want = expected.get(name)
        got = (entry.get("digest"), entry["points"], entry["valid"])
        # The tool counts the reader's valid points; the program also marks points whose
        # time runs backwards, so its count may be lower.
        if not want or got[:2] != want[:2] or got[2] > want[2]:
            problems.append("%s: digest, points, valid %s, the tool %s" % (name, got, want))
        if entry["modified"]:
            problems.append("%s marked modified at open" % name)
    skipped = sorted(name for a in answers() if a.get("title") == "Warning"
                     for name in REFUSED if any(name + "." in t for t in a.get("texts", [])))
    if skipped != sorted(REFUSED):
        problems.append("refused files skipped: %s" % skipped)
    rows = views(rep).get("track-list", {}).get("rows", [])
    if sorted(r["texts"][0] for r in rows) != sorted(shown):
        problems.append("track list %s" % [r["texts"][0] for r in rows])
    problems += first_point_problems(report("journey-1-map"),
                                     os.path.join(shots, "journey-1-map.png"), TILE_FIELD)
    current = rep.get("currentPoint", {})
    point_list = views(rep).get("point-list", {})
    if not current.get("trackPoints") or point_list.get("rowCount") != current["trackPoints"]:
        problems.append("point list of %s rows, current track %s" %
                        (point_list.get("rowCount"), current))
    verdict(problems, "1 open: %d files, digests as the tool's, %s refused; "
            "track list, map and point list as expected" %
            (len(shown), " and ".join(sorted(REFUSED))))


def local_name(element):
    return element.tag.split("}")[-1]


def gpx_parts(path):
    """The waypoints (latitude, longitude, name) of a GPX file, and its track points as
    (latitude, longitude, name, fix) each."""
    import xml.etree.ElementTree as ET
    waypoints, points = [], []
    for element in ET.parse(path).getroot().iter():
        if local_name(element) not in ("wpt", "trkpt"):
            continue
        texts = {local_name(c): c.text for c in element}
        where = (round(float(element.get("lat")), 6), round(float(element.get("lon")), 6))
        if local_name(element) == "wpt":
            waypoints.append(where + (texts.get("name"),))
        else:
            points.append(where + (texts.get("name"), texts.get("fix")))
    return waypoints, points


def status_text(rep):
    return next((w["text"] for w in rep["widgets"] if w["objectName"] == "status-bar"), "")


def saved_note(name, left_out):
    """What the status bar says after a save of the file left out that many filtered points."""
    if left_out == 0:
        return ""
    if left_out == 1:
        return "Saved %s: 1 filtered point left out; Filter > Restore filtered points keeps it" % (
            name)
    return ("Saved %s: %d filtered points left out; Filter > Restore filtered points keeps "
            "them" % (name, left_out))


def status_problems(rep, name, left_out):
    """The status bar after a save of the file that left out that many filtered points."""
    shown, expected = status_text(rep), saved_note(name, left_out)
    return [] if shown == expected else ["status bar %r, expected %r" % (shown, expected)]


def without_fix(points):
    """How many of gpx_parts' points the file marks as without a fix."""
    return sum(1 for p in points if p[3] == "none")


def check_filtered_save(original, saved):
    """The ride saved in place after the filters marked points: the marked points are left out
    of the file, the points without a fix kept, and the status bar says how many."""
    rep = report("journey-2-saved")
    ride = file_in(rep, RIDE)
    was_points = gpx_parts(original)[1]
    points = gpx_parts(saved)[1]
    unfixed = without_fix(was_points)
    left_out = ride["points"] - ride["valid"] - unfixed
    problems = status_problems(rep, RIDE, left_out)
    if left_out <= 0:
        problems.append("the filters marked no point of %s" % RIDE)
    if len(points) != ride["valid"] + unfixed or not set(points) <= set(was_points):
        problems.append("%d points saved of %d, %d valid, or some changed" %
                        (len(points), ride["points"], ride["valid"]))
    verdict(problems, "2 save: %s saved after the filters without its %d filtered points, "
            "as the status bar says" % (RIDE, left_out))


def check_kept(original, saved):
    """The logger saved in place without an edit: its waypoints and the names of its points as
    they were, its points without a fix still there with their fix, and only the points the
    program filtered at open (times out of order) left out, as the status bar says."""
    rep = report("journey-1-saved")
    logger = file_in(rep, LOGGER)
    was_waypoints, was_points = gpx_parts(original)
    waypoints, points = gpx_parts(saved)
    unfixed = without_fix(was_points)
    left_out = logger["points"] - logger["valid"] - unfixed
    problems = status_problems(rep, LOGGER, left_out)
    if waypoints != was_waypoints:
        problems.append("waypoints %s, were %s" % (waypoints, was_waypoints))
    if len(points) != logger["points"] - left_out or not set(points) <= set(was_points):
        problems.append("%d points saved of %d, %d left out, or some changed" %
                        (len(points), logger["points"], left_out))
    if without_fix(points) != unfixed:
        problems.append("points without a fix: %s" % [p for p in points if p[3] == "none"])
    if logger["modified"]:
        problems.append("still modified after the save")
    verdict(problems, "1 save: %s saved unchanged keeps its %d waypoints, the names of its "
            "points and %d points without a fix; %d filtered points left out" %
            (LOGGER, len(waypoints), unfixed, left_out))


def stop_segment():
    """The path of the ride's first segment, for the stop filter."""
    rep = report("journey-1-open")
    for row in views(rep).get("track-list", {}).get("rows", []):
        if row["texts"][0] == RIDE and row.get("rows"):
            return '"%s/%s/#1"' % (RIDE, row["rows"][0]["texts"][0])
    fail("no folder of %s in the track list" % RIDE)


def local_time(ms, hours):
    moment = datetime.datetime(1970, 1, 1) + datetime.timedelta(milliseconds=ms, hours=hours)
    return moment.strftime("%Y-%m-%d"), moment.strftime("%H:%M:%S")


def shifted_start(hours):
    """The date and time fields for the whole-second file's start moved by HOURS (TZ=UTC)."""
    first = file_in(report("journey-1-open"), WHOLE_SECONDS)["first"]
    return local_time(first["time"], float(hours))


def xml_seconds(text):
    """Seconds since 1970 of an XML time "YYYY-MM-DDThh:mm:ss[.fff]Z"."""
    whole, _, fraction = text.rstrip("Z").partition(".")
    moment = datetime.datetime.strptime(whole, "%Y-%m-%dT%H:%M:%S")
    return ((moment - datetime.datetime(1970, 1, 1)).total_seconds() +
            float("0." + fraction if fraction else 0))


def gpx_points(path):
    """(latitude, longitude, time text) of every track point of a GPX file."""
    import xml.etree.ElementTree as ET
    points = []
    for element in ET.parse(path).getroot().iter():
        if element.tag.endswith("}trkpt") or element.tag == "trkpt":
            times = [c.text for c in element if c.tag.endswith("time")]
            points.append((float(element.get("lat")), float(element.get("lon")),
                           xml_seconds(times[0]) if times else None))
    return points


def check_filters(sample, reset):
    opened = report("journey-1-open")
    problems = []
    before = file_in(opened, RIDE)
    for name in ("journey-2-spikes", "journey-2-local", "journey-2-value"):
        rep = report(name)
        now = file_in(rep, RIDE)
        count = message_count(rep)
        if count != before["valid"] - now["valid"] or now["points"] != before["points"]:
            problems.append("%s: %d reported, valid %d to %d" %
                            (name, count, before["valid"], now["valid"]))
        before = now
    stops = files(report("journey-2-stops"))
    added = sorted(set(stops) - set(files(opened)))
    if added != sorted(STOP_FILES):
        problems.append("the stop filter added %s" % added)
    restored = file_in(report("journey-2-restore"), RIDE)
    loaded = file_in(opened, RIDE)
    if (restored["valid"], restored["digest"]) != (loaded["valid"], loaded["digest"]):
        problems.append("restored: valid %d, digest %s; at load %d, %s" % (
            restored["valid"], restored["digest"], loaded["valid"], loaded["digest"]))
    rep = report("journey-2-delete")
    count = message_count(rep, DELETED)
    old, new = file_in(opened, LOGGER), file_in(rep, LOGGER)
    if (count == 0 or count != old["points"] - new["points"] or new["valid"] != old["valid"]
            or new["points"] != new["valid"]):
        problems.append("deleted %d reported: points %d to %d, valid %d to %d" % (
            count, old["points"], new["points"], old["valid"], new["valid"]))
    old = file_in(opened, WHOLE_SECONDS)
    shifted = file_in(report("journey-2-shift"), WHOLE_SECONDS)
    back = file_in(report("journey-2-shift-back"), WHOLE_SECONDS)
    if (shifted["first"]["time"] - old["first"]["time"] != 3600000 or
            shifted["last"]["time"] - old["last"]["time"] != 3600000):
        problems.append("shifted by an hour: %s, before %s" % (shifted["first"], old["first"]))
    if back["digest"] != old["digest"]:
        problems.append("shifted back: digest %s, at load %s" % (back["digest"], old["digest"]))
    old, new = file_in(opened, CONVERTED), file_in(report("journey-2-reset"), CONVERTED)
    if ((new["points"], new["valid"]) != (old["points"], old["valid"]) or
            not same_position(new["first"], old["first"]) or
            not same_position(new["last"], old["last"]) or
            not new["first"]["time"] < new["last"]["time"] or not new["modified"]):
        problems.append("reset times: %s, before %s" % (new, old))
    # Every point: where it was, each time after the one before (saved to the second or ms).
    was, now = gpx_points(sample), gpx_points(reset)
    if (len(was) != len(now) or any(abs(a[0] - b[0]) > 1e-9 or abs(a[1] - b[1]) > 1e-9
                                    for a, b in zip(was, now)) or
            any(a[2] is None or b[2] is None or not a[2] < b[2]
                for a, b in zip(now, now[1:]))):
        problems.append("reset times saved: %d points of %d, moved or not increasing" %
                        (len(now), len(was)))
    verdict(problems, "2 filters: counts as reported, stop files added, restored "
            "to the load's digest, filtered points deleted, an hour's shift undone, times reset")


def check_restructure():
    base = file_in(report("journey-2-restore"), RIDE)
    problems = []
    restructured = report("journey-3-restructure")
    ride = file_in(restructured, RIDE)
    if ride["digest"] != base["digest"]:
        problems.append("restructured: digest %s, before %s" % (ride["digest"], base["digest"]))
    segments = segment_count(restructured, RIDE)
    broken, joined = report("journey-3-break"), report("journey-3-join")
    if segment_count(broken, RIDE) != segments + 1 or segment_count(joined, RIDE) != segments:
        problems.append("segments %d, after Ctrl+B %d, after Ctrl+J %d" % (
            segments, segment_count(broken, RIDE), segment_count(joined, RIDE)))
    if file_in(joined, RIDE)["digest"] != base["digest"]:
        problems.append("joined: digest %s" % file_in(joined, RIDE)["digest"])
    once = file_in(report("journey-3-reverse-once"), RIDE)
    twice = file_in(report("journey-3-reverse"), RIDE)
    if (not same_position(once["first"], base["last"]) or once["digest"] == base["digest"] or
            twice["digest"] != base["digest"]):
        problems.append("reversed once %s, twice %s" % (once, twice))
    before = report("journey-3-reverse")
    merged_report = report("journey-3-merge")
    added = [f for name, f in files(merged_report).items() if name not in files(before)]
    sources = [file_in(before, RIDE), file_in(before, WHOLE_SECONDS)]
    if len(added) != 1:
        problems.append("merge added %s" % [name_of(f) for f in added])
    else:
        merged = added[0]
        union = sum(f["valid"] for f in sources)
        first = min(f["first"]["time"] for f in sources)
        last = max(f["last"]["time"] for f in sources)
        if ((merged["points"], merged["valid"]) != (union, union) or
                merged["first"]["time"] != first or merged["last"]["time"] != last):
            problems.append("merged %s, sources %s" % (merged, sources))
    verdict(problems, "3 restructure: digest kept by restructuring, breaking and "
            "joining, reversing twice; merged the valid points of two days")


def merged_name():
    before = files(report("journey-3-reverse"))
    names = [n for n in files(report("journey-3-merge")) if n not in before]
    return names[0] if names else ""


def csv_rows(path):
    text = open(path, encoding="utf-8-sig").read()
    dialect = csv.Sniffer().sniff(text.splitlines()[0], delimiters=",;\t")
    return list(csv.reader(text.splitlines(), dialect))


def degrees(text):
    return float(re.sub(r"[^0-9.\-]", "", text.replace(",", ".")))


def check_save(out, samples):
    saved = report("journey-4-save")
    merged = [f for f in saved["files"] if f.get("path") == os.path.join(out, "merged.gpx")]
    problems = []
    before = [f for f in report("journey-3-merge")["files"]
              if name_of(f) not in files(report("journey-3-reverse"))]
    if len(merged) != 1 or merged[0]["modified"] or not os.path.exists(merged[0]["path"]):
        problems.append("saved file: %s" % merged)
    elif not before or merged[0]["digest"] != before[0]["digest"]:
        problems.append("saved digest %s, merged %s" % (merged[0]["digest"], before))
    # The merge's points, as saved: those of its two sources (valid at load), times increasing.
    if os.path.exists(os.path.join(out, "merged.gpx")):
        points = gpx_points(os.path.join(out, "merged.gpx"))
        sources = sorted(point for name in (RIDE, WHOLE_SECONDS)
                         for point in gpx_points(os.path.join(samples, name)))
        if (sorted(points) != sources or
                any(not a[2] < b[2] for a, b in zip(points, points[1:]))):
            problems.append("merged.gpx: %d points, %d in the sources, or times not increasing" %
                            (len(points), len(sources)))
    missing = [name for name in ("export.nmea", "export.csv")
               if not os.path.exists(os.path.join(out, name))]
    if missing:
        fail(problems + ["not written: %s (in the folder: %s)" % (missing, os.listdir(out))])
    sentences = {line[1:6] for line in open(os.path.join(out, "export.nmea")) if line.strip()}
    if sentences != {"GPRMC", "GPGGA"}:
        problems.append("NMEA sentences %s" % sorted(sentences))
    logger = file_in(report("journey-4-export"), LOGGER)
    rows = csv_rows(os.path.join(out, "export.csv"))
    header, body = rows[0], [r for r in rows[1:] if r]
    lat = next((i for i, h in enumerate(header) if h.lower().startswith("lat")), None)
    lon = next((i for i, h in enumerate(header) if h.lower().startswith("lon")), None)
    if len(body) != logger["valid"] or lat is None or lon is None:
        problems.append("CSV: header %s, %d rows for %d valid points" %
                        (header, len(body), logger["valid"]))
    else:
        for row, point in ((body[0], logger["first"]), (body[-1], logger["last"])):
            if (abs(degrees(row[lat]) - point["y"]) > 1e-5 or
                    abs(degrees(row[lon]) - point["x"]) > 1e-5):
                problems.append("CSV row %s, point %s" % (row, point))
    verdict(problems, "4 save: merged file saved as GPX, NMEA (RMC, GGA) and CSV "
            "(%d rows) exported" % len(body))


def rmc_fixes(path):
    """(time of day in seconds, latitude and longitude in minutes) of every RMC sentence."""
    fixes = []
    for line in open(path, errors="replace"):
        fields = line.strip().split("*")[0].split(",")
        if fields[0].endswith("RMC") and len(fields) > 6 and fields[2] == "A":
            clock = fields[1]
            seconds = int(clock[:2]) * 3600 + int(clock[2:4]) * 60 + float(clock[4:])
            lat = int(fields[3][:2]) * 60 + float(fields[3][2:])
            lon = int(fields[5][:3]) * 60 + float(fields[5][3:])
            fixes.append((seconds, lat if fields[4] == "N" else -lat,
                          lon if fields[6] == "E" else -lon))
    return fixes


def check_reopen(out, source_path):
    rep = report("journey-5-reopen")
    problems = []
    gpx = file_in(rep, "merged.gpx")
    saved = [f for f in report("journey-4-save")["files"]
             if f.get("path") == os.path.join(out, "merged.gpx")]
    if not saved or gpx["digest"] != saved[0]["digest"]:
        problems.append("reopened GPX digest %s, saved %s" % (gpx["digest"], saved))
    nmea = file_in(rep, "export.nmea")
    source = file_in(report("journey-4-export"), NMEA)
    minute = 1e-4 / 60
    if nmea["points"] != source["valid"]:
        problems.append("NMEA: %d points, %d valid in the source" % (nmea["points"],
                                                                   source["valid"]))
    for end in ("first", "last"):
        a, b = nmea[end], source[end]
        if not same_position(a, b, minute) or abs(a["time"] - b["time"]) >= 1000:
            problems.append("NMEA %s point %s, source %s" % (end, a, b))
    # Every fix of the export against the source's, read as text.
    written, read = rmc_fixes(os.path.join(out, "export.nmea")), rmc_fixes(source_path)
    wrong = [(a, b) for a, b in zip(written, read)
             if abs(a[0] - b[0]) >= 1 or abs(a[1] - b[1]) > 1e-4 + 1e-9 or
             abs(a[2] - b[2]) > 1e-4 + 1e-9]
    if len(written) != len(read) or wrong:
        problems.append("NMEA export: %d fixes of %d, differing %s" % (len(written), len(read),
                                                                      wrong[:3]))
    verdict(problems, "5 reopen: the saved GPX as merged, the NMEA export within "
            "1e-4 minute and a second")


def check_close(kind, original):
    edited = file_in(report("journey-6-%s-edited" % kind), "ride.gpx")
    path = edited["path"]
    same = open(path, "rb").read() == open(original, "rb").read()
    problems = []
    if not edited["modified"] or edited["digest"] == file_in(report("journey-1-open"),
                                                             WHOLE_SECONDS)["digest"]:
        problems.append("the edit: %s" % edited)
    if kind == "cancel" or kind == "readonly":
        after = file_in(report("journey-6-%s" % kind), "ride.gpx")
        if not after["modified"] or after["digest"] != edited["digest"]:
            problems.append("after the close: %s" % after)
    if kind in ("cancel", "no", "readonly") and not same:
        problems.append("%s changed on disk" % path)
    # The question names the file; the answer given first is the run's; a failed save says so.
    given = [json.loads(line) for line in open(os.path.join(shots,
                                                            "journey-6-%s-answers" % kind))]
    first = {"cancel": "Cancel", "no": "No", "yes": "Yes", "readonly": "Yes"}[kind]
    if (not given or given[0]["button"] != first or "ride.gpx" not in given[0]["texts"] or
            "Save changes to the following items?" not in given[0]["texts"]):
        problems.append("answers %s" % given[:1])
    if kind == "readonly" and not (len(given) > 1 and given[1]["texts"][0].startswith(
            "The file could not be saved.")):
        problems.append("no failed save reported: %s" % given[1:2])
    if kind == "yes":
        saved = tool_digests().get("ride.gpx")
        if same or not saved or saved[0] != edited["digest"]:
            problems.append("saved file: digest %s, the edit's %s" % (saved, edited["digest"]))
    verdict(problems, "6 close, %s: as expected" % kind)
