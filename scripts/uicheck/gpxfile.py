"""Small GPX files the scenarios make for themselves: one track of one segment."""


def write_track(path, points):
    """points: the inside of each <trkpt ...> element, its attributes and children, e.g.
    'lat="48.1" lon="11.5"><time>2020-01-01T10:00:00Z</time'. Returns the path."""
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<gpx version="1.1" creator="ui-check"><trk><trkseg>\n')
        for point in points:
            out.write("<trkpt %s></trkpt>\n" % point)
        out.write("</trkseg></trk></gpx>\n")
    return path
