#!/usr/bin/env python3
"""Times the NMEA track loader against GPSBabel on one large generated log.

Makes a log of 600,000 one-second epochs (GGA, RMC and GSA each, about 120 MB) in a
temporary folder, loads it once through LoadManager (build/bin/BrvTrackLoadSave) and once with
`gpsbabel -i nmea -f FILE -o gpx -F OUT`, and prints wall time and peak memory of both.
GPSBabel is installed with apt-get when missing. The log is removed afterwards.

    bench/nmea_load_vs_gpsbabel.py [--epochs N] [--build DIR] [--keep]
"""
import argparse
import functools
import operator
import os
import shutil
import subprocess
import sys
import tempfile
import time

START_DAY = 19844  # 2024-05-01 as days since 1970-01-01


def sentence(body):
    checksum = functools.reduce(operator.xor, body.encode("ascii"), 0)
    return "$%s*%02X\r\n" % (body, checksum)


def coordinate(degrees, width):
    whole = int(abs(degrees))
    return "%0*.4f" % (width, whole * 100 + (abs(degrees) - whole) * 60)


def epoch_lines(second):
    day, of_day = divmod(second, 86400)
    hms = "%02d%02d%02d.00" % (of_day // 3600, of_day // 60 % 60, of_day % 60)
    date = time.strftime("%d%m%y", time.gmtime((START_DAY + day) * 86400))
    lat = 48.1 + (second % 7200) * 1e-5
    lon = 11.5 + (second % 5000) * 1.3e-5
    lat_text, lon_text = coordinate(lat, 9), coordinate(lon, 10)
    return (
        sentence("GPGGA,%s,%s,N,%s,E,1,08,0.9,%.1f,M,46.9,M,," % (hms, lat_text, lon_text,
                                                                   500 + second % 300 * 0.1))
        + sentence("GPRMC,%s,A,%s,N,%s,E,%05.1f,%05.1f,%s,003.1,W" % (
            hms, lat_text, lon_text, second % 40 * 0.5, second % 360, date))
        + sentence("GPGSA,A,3,04,05,09,12,24,25,29,31,,,,,2.5,1.3,2.1"))


def generate(path, epochs):
    with open(path, "w", newline="") as out:
        chunk = []
        for second in range(epochs):
            chunk.append(epoch_lines(second))
            if len(chunk) == 10000:
                out.write("".join(chunk))
                chunk = []
        out.write("".join(chunk))


def ensure_gpsbabel():
    if shutil.which("gpsbabel"):
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends",
                           "gpsbabel"], check=True, env=env, stdout=subprocess.DEVNULL)


def timed(command):
    """Runs a command; returns wall seconds, peak resident MB and its standard output."""
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE)
    output = process.stdout.read().decode()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("failed: %s\n%s" % (" ".join(command), output))
    return seconds, usage.ru_maxrss / 1024.0, output.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--epochs", type=int, default=600000)
    parser.add_argument("--build", default=os.path.join(os.path.dirname(__file__), "..", "build"))
    parser.add_argument("--keep", action="store_true", help="keep the generated log")
    args = parser.parse_args()

    bench = os.path.join(args.build, "bin", "BrvTrackLoadSave")
    if not os.path.exists(bench):
        sys.exit("build BrvTrackLoadSave first (scripts/test builds it)")
    ensure_gpsbabel()
    folder = tempfile.mkdtemp(prefix="nmea-bench-")
    try:
        log = os.path.join(folder, "log.nmea")
        generate(log, args.epochs)
        size = os.path.getsize(log) / 1048576.0
        print("log: %d epochs, %.1f MB" % (args.epochs, size))
        ours = timed([bench, log])
        print("ours:     %.2f s, peak %.1f MB  (%s)" % ours)
        theirs = timed(["gpsbabel", "-i", "nmea", "-f", log, "-o", "gpx",
                        "-F", os.path.join(folder, "out.gpx")])
        print("gpsbabel: %.2f s, peak %.1f MB" % theirs[:2])
        print("ratio ours/gpsbabel: time %.3f, memory %.3f" % (ours[0] / theirs[0],
                                                               ours[1] / theirs[1]))
    finally:
        if args.keep:
            print("log kept in", folder)
        else:
            shutil.rmtree(folder)


if __name__ == "__main__":
    main()
