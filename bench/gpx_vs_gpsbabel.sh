#!/usr/bin/env bash
# Times, in one run, our GPX load, our load followed by a save, and GPSBabel reading and
# writing the same file, with wall time and peak memory (maximum resident set) of each.
#
#   bench/gpx_vs_gpsbabel.sh [BUILD_DIR] [POINTS]
#
# The test file (GPX 1.1, POINTS track points with elevation, time and heart rate, about
# 93 MB for the default 450,000) is generated into BUILD_DIR/bench-data, never committed.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
points="${2:-450000}"

if ! command -v gpsbabel >/dev/null || [ ! -x /usr/bin/time ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq gpsbabel time >/dev/null
fi

driver="$build/bin/BrvTrackLoadSave"
if [ ! -x "$driver" ]; then
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" --target BrvTrackLoadSave >/dev/null
fi

data="$build/bench-data"
mkdir -p "$data"
input="$data/track-$points.gpx"
[ -f "$input" ] || python3 bench/make_big_gpx.py "$input" "$points"
echo "input: $input, $(stat -c %s "$input") bytes, $points points"

# Runs a command under /usr/bin/time; prints "<wall seconds> <peak KB>".
measure() {
  local report
  report=$(mktemp)
  /usr/bin/time -f "%e %M" -o "$report" "$@" >/dev/null
  cat "$report"
  rm -f "$report"
}

read -r load_s load_kb < <(measure "$driver" "$input")
read -r both_s both_kb < <(measure "$driver" "$input" "$data/ours.gpx")
read -r babel_s babel_kb < <(measure gpsbabel -i gpx -f "$input" -o gpx -F "$data/gpsbabel.gpx")

awk -v ls="$load_s" -v lk="$load_kb" -v bs="$both_s" -v bk="$both_kb" \
    -v gs="$babel_s" -v gk="$babel_kb" 'BEGIN {
  printf "%-22s %9s %11s\n", "run", "wall s", "peak MB"
  printf "%-22s %9.2f %11.1f\n", "ours: load", ls, lk / 1024
  printf "%-22s %9.2f %11.1f\n", "ours: load + save", bs, bk / 1024
  printf "%-22s %9.2f %11.1f\n\n", "gpsbabel: read+write", gs, gk / 1024
  printf "load time / gpsbabel time:       %.3f (target <= 0.35)\n", ls / gs
  printf "load memory / gpsbabel memory:   %.3f (target <= 0.35)\n", lk / gk
  printf "load+save time / gpsbabel time:  %.3f (target <= 0.5)\n", bs / gs
}'
rm -f "$data/ours.gpx" "$data/gpsbabel.gpx"
