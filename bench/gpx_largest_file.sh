#!/usr/bin/env bash
# Opens a GPX file of gigabyte size, saves it through our writer (larger than what it read) and
# opens the saved file again: every file the program writes must open again. Prints each step's
# status, wall time and peak memory (maximum resident set), and the sizes of both files.
#
#   bench/gpx_largest_file.sh [BUILD_DIR] [POINTS]
#
# The input (bench/make_big_gpx.py, about 1.06 GB for the default 5,000,000 points) is
# generated into BUILD_DIR/bench-data, never committed; the saved copy is removed at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
points="${2:-5000000}"

source bench/gpx_bench_common.sh
install_if_missing '[ -x /usr/bin/time ]' time
prepare_gpx_input "$build" "$points"
saved="$data/saved-$points.gpx"

# Runs the driver under /usr/bin/time; prints "<exit status> <wall s> <peak KB>".
run() {
  local report status=0
  report=$(mktemp)
  /usr/bin/time -f "%e %M" -o "$report" "$driver" "$@" >&2 || status=$?
  echo "$status $(tail -n 1 "$report")"
  rm -f "$report"
}

read -r save_status save_s save_kb < <(run "$input" "$saved")
read -r reopen_status reopen_s reopen_kb < <(run "$saved")
awk -v in_bytes="$(stat -c %s "$input")" -v out_bytes="$(stat -c %s "$saved" 2>/dev/null || echo 0)" \
    -v p="$points" -v ss="$save_status" -v st="$save_s" -v sk="$save_kb" \
    -v rs="$reopen_status" -v rt="$reopen_s" -v rk="$reopen_kb" 'BEGIN {
  printf "points: %d; input %.1f MB, saved %.1f MB (%.1f bytes a point)\n", p, in_bytes / 1e6,
         out_bytes / 1e6, out_bytes / p
  printf "%-24s %7s %8s %10s\n", "run", "status", "wall s", "peak MiB"
  printf "%-24s %7d %8.2f %10.1f\n", "open and save", ss, st, sk / 1024
  printf "%-24s %7d %8.2f %10.1f\n", "open the saved file", rs, rt, rk / 1024
  printf "peak memory a point when reopening: %.1f bytes\n", rk * 1024 / p
}'
rm -f "$saved"
