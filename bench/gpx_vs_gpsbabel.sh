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

source bench/gpx_bench_common.sh
install_if_missing 'command -v gpsbabel >/dev/null && [ -x /usr/bin/time ]' gpsbabel time
prepare_gpx_input "$build" "$points"
echo "input: $input, $(stat -c %s "$input") bytes, $points points"

read -r load_s _ load_kb < <(measure "$driver" "$input")
read -r both_s _ both_kb < <(measure "$driver" "$input" "$data/ours.gpx")
read -r babel_s _ babel_kb < <(measure gpsbabel -i gpx -f "$input" -o gpx -F "$data/gpsbabel.gpx")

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
