#!/usr/bin/env bash
# Times, in one run, our GPX load on every CPU the process may use and on one CPU (taskset -c 0),
# a single-threaded expat program that only tokenises the file and collects the points
# (bench/ExpatPoints.cpp, the reference), GPSBabel reading and writing GPX, and GDAL's ogr2ogr
# writing the points as CSV; prints wall time, CPU time and peak memory (maximum resident set)
# of each, and our figures as ratios of the reference's.
#
#   bench/gpx_load_limit.sh [BUILD_DIR] [POINTS]
#
# The test file (bench/make_big_gpx.py, about 96 MB for the default 450,000 points) is
# generated into BUILD_DIR/bench-data, never committed. The outside programs and expat's
# headers are installed from Debian by this script only.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
points="${2:-450000}"

source bench/gpx_bench_common.sh
install_if_missing 'command -v gpsbabel >/dev/null && command -v ogr2ogr >/dev/null &&
  [ -x /usr/bin/time ] && [ -f /usr/include/expat.h ]' gpsbabel gdal-bin time libexpat1-dev
prepare_gpx_input "$build" "$points"
reference="$data/ExpatPoints"
if [ ! -x "$reference" ] || [ bench/ExpatPoints.cpp -nt "$reference" ]; then
  c++ -O2 -std=c++17 -o "$reference" bench/ExpatPoints.cpp -lexpat
fi
echo "input: $input, $(stat -c %s "$input") bytes, $points points, $(nproc) CPUs"

read -r ours_w ours_c ours_k < <(measure "$driver" "$input")
read -r one_w one_c one_k < <(measure taskset -c 0 "$driver" "$input")
read -r ref_w ref_c ref_k < <(measure "$reference" "$input")
read -r ref1_w ref1_c ref1_k < <(measure taskset -c 0 "$reference" "$input")
read -r babel_w babel_c babel_k < <(measure gpsbabel -i gpx -f "$input" -o gpx -F "$data/gpsbabel.gpx")
rm -f "$data/ogr.csv"
read -r ogr_w ogr_c ogr_k < <(measure ogr2ogr -f CSV "$data/ogr.csv" "$input" track_points)

awk -v ow="$ours_w" -v oc="$ours_c" -v ok="$ours_k" -v nw="$one_w" -v nc="$one_c" -v nk="$one_k" \
    -v rw="$ref_w" -v rc="$ref_c" -v rk="$ref_k" -v r1w="$ref1_w" -v r1c="$ref1_c" -v r1k="$ref1_k" \
    -v bw="$babel_w" -v bc="$babel_c" -v bk="$babel_k" \
    -v gw="$ogr_w" -v gc="$ogr_c" -v gk="$ogr_k" 'BEGIN {
  printf "%-28s %8s %8s %9s\n", "run", "wall s", "CPU s", "peak MiB"
  printf "%-28s %8.2f %8.2f %9.1f\n", "ours: load, all CPUs", ow, oc, ok / 1024
  printf "%-28s %8.2f %8.2f %9.1f\n", "ours: load, taskset -c 0", nw, nc, nk / 1024
  printf "%-28s %8.2f %8.2f %9.1f\n", "reference: expat points", rw, rc, rk / 1024
  printf "%-28s %8.2f %8.2f %9.1f\n", "reference, taskset -c 0", r1w, r1c, r1k / 1024
  printf "%-28s %8.2f %8.2f %9.1f\n", "gpsbabel: gpx to gpx", bw, bc, bk / 1024
  printf "%-28s %8.2f %8.2f %9.1f\n\n", "ogr2ogr: gpx to csv", gw, gc, gk / 1024
  printf "our CPU / reference CPU:             %.2f (target <= 1.2)\n", oc / rc
  printf "our wall, all CPUs / reference wall: %.2f (target <= 0.5)\n", ow / rw
  printf "our wall, one CPU / reference wall:  %.2f (target <= 1.1)\n", nw / r1w
  printf "our peak memory:                     %.1f MiB (target <= 45)\n", ok / 1024
  printf "our wall / gpsbabel, / ogr2ogr:      %.2f, %.2f\n", ow / bw, ow / gw
  printf "our memory / gpsbabel, / ogr2ogr:    %.2f, %.2f\n", ok / bk, ok / gk
}'
rm -f "$data/gpsbabel.gpx" "$data/ogr.csv"
