#!/usr/bin/env python3
"""Writes a GPX 1.1 file of many track points with elevation, time and a heart-rate
TrackPointExtension, as a large recording from a sports device would look.

usage: make_big_gpx.py OUT [POINTS]   (default 450000 points, about 93 MB)
"""
import sys
from datetime import datetime, timedelta, timezone

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="bench" xmlns="http://www.topografix.com/GPX/1/1" \
xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" \
xmlns:gpxtpx="http://www.garmin.com/xmlschemas/TrackPointExtension/v1" \
xsi:schemaLocation="http://www.topografix.com/GPX/1/1 http://www.topografix.com/GPX/1/1/gpx.xsd">
  <metadata>
    <name>Long ride</name>
    <time>2024-05-01T06:00:00Z</time>
  </metadata>
  <trk>
    <name>Long ride</name>
    <trkseg>
"""

# One point per line: about 213 bytes a point, 93 MB for 450,000 points.
POINT = ("      <trkpt lat=\"{lat:.7f}\" lon=\"{lon:.7f}\"><ele>{ele:.2f}</ele>"
         "<time>{time}</time><extensions><gpxtpx:TrackPointExtension>"
         "<gpxtpx:hr>{hr}</gpxtpx:hr></gpxtpx:TrackPointExtension></extensions></trkpt>\n")

TAIL = """    </trkseg>
  </trk>
</gpx>
"""


def main():
    if len(sys.argv) < 2 or sys.argv[1].startswith("-"):
        sys.exit(__doc__.strip())
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 450000
    start = datetime(2024, 5, 1, 6, 0, 0, tzinfo=timezone.utc)
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(HEAD)
        lines = []
        for i in range(count):
            lines.append(POINT.format(
                lat=47.0 + (i % 2000000) * 1e-5, lon=8.0 + (i % 1000) * 1e-5, ele=400 + (i % 500) * 0.25,
                time=(start + timedelta(seconds=i)).strftime("%Y-%m-%dT%H:%M:%SZ"),
                hr=90 + i % 90))
            if len(lines) == 10000:
                f.write("".join(lines))
                lines = []
        f.write("".join(lines))
        f.write(TAIL)


if __name__ == "__main__":
    main()
