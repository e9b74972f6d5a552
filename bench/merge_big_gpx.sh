#!/usr/bin/env bash
# Merges the 450,000-point GPX of make_big_gpx.py into the document, after loading it through
# LoadManager, and prints the time of the merge. Then opens the same file through the file
# commands, Qt offscreen, RUNS times (default 3) each while a plain 20 ms timer fires the frame
# tick and in the program's main window (panes and status bar shown) with its tick driver, and
# prints the longest gap between two ticks while the worker loads, the merging tick and the
# total time. The file and the settings store are made in a temporary folder and removed
# afterwards.
#   bench/merge_big_gpx.sh [POINTS] [RUNS]     (run from anywhere, after scripts/test built build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
for bench in BrvDocumentBench BrvOpenTickBench; do
  [ -x "$root/build/bin/$bench" ] || { echo "build first: build/bin/$bench is missing" >&2; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_big_gpx.py" "$work/big.gpx" "${1:-450000}"
echo "$(stat -c %s "$work/big.gpx") bytes, $(nproc) CPUs"
BRV_BIG_GPX="$work/big.gpx" "$root/build/bin/BrvDocumentBench" --benchmark_filter=MergeBigGpx
for run in $(seq "${2:-3}"); do
  for mode in timer frame; do
    echo "open in the frame tick ($mode), run $run:"
    args=("$work/big.gpx")
    [ "$mode" = frame ] && args=(--frame "${args[@]}")
    rm -rf "$work/config"
    XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen "$root/build/bin/BrvOpenTickBench" \
      "${args[@]}" 2> >(grep -v 'XDG_RUNTIME_DIR\|This plugin does not support' >&2)
  done
done
