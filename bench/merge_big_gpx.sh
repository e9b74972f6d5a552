#!/usr/bin/env bash
# Merges the 450,000-point GPX of make_big_gpx.py into the document, after loading it through
# LoadManager, and prints the time of the merge. The file is made in a temporary folder and
# removed afterwards.
#   bench/merge_big_gpx.sh [POINTS]     (run from anywhere, after scripts/test built build/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/bin/BrvDocumentBench"
[ -x "$bench" ] || { echo "build first: $bench is missing" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 "$root/bench/make_big_gpx.py" "$work/big.gpx" "${1:-450000}"
BRV_BIG_GPX="$work/big.gpx" "$bench" --benchmark_filter=MergeBigGpx
