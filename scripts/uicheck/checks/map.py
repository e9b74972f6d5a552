"""The map of a test-hook report: every shown segment drawn, and a track's colour in the
screenshot at (or within 2 pixels of) each file's first valid point."""
from uicheck.png import read_png


def blended(pixel, colour, field):
    """Whether the pixel is the colour laid over the field colour with at least half cover (a
    track narrower than a pixel is drawn antialiased)."""
    span = [c - f for c, f in zip(colour, field)]
    offset = [p - f for p, f in zip(pixel, field)]
    length = sum(s * s for s in span)
    if not length:
        return False
    cover = sum(s * o for s, o in zip(span, offset)) / length
    return 0.5 <= cover <= 1.05 and all(
        abs(f + cover * s - p) <= 20 for f, s, p in zip(field, span, pixel))


def first_point_problems(report, png_path, field=None):
    """field: the map's background colour, over which antialiased track pixels count too."""
    width, height, pixel = read_png(png_path)
    view = report.get("map")
    if not view:
        return ["the report has no map"]
    problems = []
    if view["drawnTracks"] != view["shownSegments"] or view["shownSegments"] <= 0:
        problems.append("drawn tracks %d of %d shown segments" %
                        (view["drawnTracks"], view["shownSegments"]))
    if len(view["firstPoints"]) != len(report["files"]):
        problems.append("first points: %s" % view["firstPoints"])
    # Tracks that meet on a pixel cover each other, so any track's colour counts.
    colours = [tuple(int(c[i:i + 2], 16) for i in (1, 3, 5)) for c in view["trackColors"]]
    for point in view["firstPoints"]:
        near = [pixel(x, y) for x in range(point["x"] - 2, point["x"] + 3)
                for y in range(point["y"] - 2, point["y"] + 3)
                if 0 <= x < width and 0 <= y < height]
        # The current point's red ring covers the first point of the current track.
        ring = [pixel(x, y) for x in range(point["x"] - 9, point["x"] + 10)
                for y in range(point["y"] - 9, point["y"] + 10)
                if 0 <= x < width and 0 <= y < height]
        if (not any(max(abs(a - b) for a, b in zip(p, want)) <= 40 or
                    (field and blended(p[:3], want, field)) for p in near for want in colours)
                and not any(max(abs(a - b) for a, b in zip(p, (220, 40, 40))) <= 20
                            for p in ring)):
            problems.append("no track colour near (%d, %d) of file %d" %
                            (point["x"], point["y"], point["file"]))
    return problems
