"""Checks of what the screenshots show: the pointer's work on the map, the map's first
points, the legend, the tiles and the attribution. Each returns the problems found."""
import math
import os

from uicheck.checks.map import first_point_problems
from uicheck.png import read_png

METRES_A_DEGREE = 111111.11111111111
TILE_FIELD = (200, 230, 200)


def near(p, want, tolerance):
    return max(abs(a - b) for a, b in zip(p, want)) <= tolerance


def pointer(shots, snap):
    """The drag moved the centre by the drag times the scale, one wheel notch divided the scale
    by 2^(1/4), the resting pointer's point label shows in hover.png, the point dragged under
    "Edit points" moved by its drag and marked its file. snap(NAME) is a snapshot's JSON."""
    problems = []
    start, dragged, wheeled, hover, edited = (snap(n) for n in (
        "input-start", "input-drag", "input-wheel", "hover", "input-edit"))
    degrees = start["scale"] / METRES_A_DEGREE
    dlat = dragged["centerY"] - start["centerY"]
    dlon = (dragged["centerX"] - start["centerX"]) * math.cos(math.radians(start["centerY"]))
    if abs(dlat - 40 * degrees) > 2 * degrees or abs(dlon + 60 * degrees) > 3 * degrees:
        problems.append("drag by (60, 40) px at %.3f m/px moved the centre by (%.3g, %.3g) "
                        "degrees" % (start["scale"], dlon, dlat))
    ratio = dragged["scale"] / wheeled["scale"]
    if abs(ratio - 2 ** 0.25) > 1e-6:
        problems.append("one wheel notch: scale %g to %g" % (dragged["scale"], wheeled["scale"]))
    if hover["hover"]["state"] != 1 or "lon" not in hover["hover"]:
        problems.append("resting on a point: hover %s" % hover["hover"])
    # The label sits above and right of the point: pixels there that changed since the
    # snapshot before the rest (the outlined text is anti-aliased, so no single colour marks it).
    width, height, pixel = read_png(os.path.join(shots, "hover.png"))
    _, _, before = read_png(os.path.join(shots, "input-wheel.png"))
    x0 = hover["target"]["x"] - hover["window"]["x"]
    y0 = hover["target"]["y"] - hover["window"]["y"]
    changed = sum(1 for x in range(x0 + 12, x0 + 140) for y in range(y0 - 40, y0 - 5)
                  if 0 <= x < width and 0 <= y < height and
                  sum(abs(a - b) for a, b in zip(pixel(x, y)[:3], before(x, y)[:3])) > 90)
    if changed < 300:
        problems.append("no point label in hover.png (%d pixels changed by the rest)" % changed)
    return problems + point_dragged(hover, edited)


def point_dragged(hover, edited):
    """The dragged point is the hovered one (the hover record names it by its segment, the
    current point by its file; both by the file's address too): it is current, and moved by
    the drag of (25, 15) px."""
    problems = []
    moved, held = edited["current"], hover["hover"]
    step = edited["scale"] / METRES_A_DEGREE
    if (edited["tool"] != 33202 or "lat" not in moved or
            (moved.get("file"), moved.get("fileIndex")) != (held.get("file"),
                                                            held.get("fileIndex"))
            or abs((held["lat"] - moved["lat"]) - 15 * step) > 2 * step
            or abs((moved["lon"] - held["lon"]) * math.cos(math.radians(held["lat"])) -
                   25 * step) > 3 * step):
        problems.append("edit drag: point %s, before %s" % (moved, held))
    marked = [f["path"] for f in edited["files"] if f["modified"]]
    if marked != [moved.get("file")] or os.path.basename(marked[0]) != "wahoo-element-bolt.gpx":
        problems.append("files marked by the point drag: %s, the point's %s" %
                        (marked, moved.get("file")))
    return problems


def scale_bar(report, png):
    width, height, pixel = read_png(png)
    client = report["map"]["client"]
    bar_y = client["y"] + client["height"] - 11
    row = [pixel(x, bar_y) for x in range(client["x"] + 9, client["x"] + 169)]
    if not (row and min(row[0]) >= 235 and any(max(p) <= 150 for p in row)):
        return ["no scale bar at the map's bottom left of start.png: %s" % row[:3]]
    return []


def first_points(report, png):
    """Zoomed to all tracks before the report, every shown segment in view, and a track's
    colour at (or within 2 pixels of) each file's first valid point."""
    return first_point_problems(report, png)


def legend_colours(report, png):
    """The speed colours in the legend's bar and its labels' grey text beside it."""
    legend = report["legend"]
    width, height, pixel = read_png(png)
    area = [pixel(x, y)
            for x in range(max(0, legend["x"]), min(width, legend["x"] + legend["width"]))
            for y in range(max(0, legend["y"]), min(height, legend["y"] + legend["height"]))]
    grey = sum(1 for p in area if max(abs(c - 105) for c in p) <= 40)
    coloured = len({p for p in area if max(p) - min(p) > 60})
    if grey < 20 or coloured < 10:
        return ["legend: %d label pixels, %d bar colours" % (grey, coloured)]
    return []


def tile_agents(requests_path, version):
    """Every request the local tile server saw carried the program's User-Agent, with the
    version the program itself reports."""
    requests = [line.split(" ", 1) for line in open(requests_path).read().splitlines()]
    if any(agent != "Brenvolt/" + version for _, agent in requests):
        return ["tile requests: %s" % requests[:3]]
    return []


def tiles(report, png, requests_path):
    """The local server was asked, and the screenshot shows the served tile's field colour over
    much of the map and the layer's attribution (white text) in its bottom-right corner."""
    problems = []
    if not open(requests_path).read().strip():
        problems.append("no tile requests")
    width, height, pixel = read_png(png)
    client = report["map"]["client"]
    left, top = client["x"], client["y"]
    right, bottom = left + client["width"], top + client["height"]
    sampled = [pixel(x, y) for x in range(left, right, 7) for y in range(top, bottom, 7)]
    share = sum(near(p, TILE_FIELD, 6) for p in sampled) / max(1, len(sampled))
    if share < 0.3:
        problems.append("tile field colour on %.0f%% of the map" % (share * 100))
    corner = [pixel(x, y) for x in range(max(left, right - 200), right)
              for y in range(max(top, bottom - 22), bottom)]
    if not any(near(p, (255, 255, 255), 15) for p in corner):
        problems.append("no attribution text at the map's bottom right")
    return problems
