# Shared by the GPX benchmark scripts; sourced from the repository root after "set -euo pipefail".

# Installs the Debian packages given when the check command given first fails.
install_if_missing() {
  local check="$1"
  shift
  if ! eval "$check"; then
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$@" >/dev/null
  fi
}

# Sets driver to BUILD/bin/BrvTrackLoadSave, building it when missing, and input to a generated
# GPX of POINTS points in BUILD/bench-data (data), made once.
prepare_gpx_input() {
  local build="$1" points="$2"
  driver="$build/bin/BrvTrackLoadSave"
  if [ ! -x "$driver" ]; then
    cmake -S . -B "$build" >/dev/null
    cmake --build "$build" --target BrvTrackLoadSave >/dev/null
  fi
  data="$build/bench-data"
  mkdir -p "$data"
  input="$data/track-$points.gpx"
  [ -f "$input" ] || python3 bench/make_big_gpx.py "$input" "$points"
}

# Runs a command under /usr/bin/time, its output dropped; prints "<wall s> <cpu s> <peak KB>".
measure() {
  local report
  report=$(mktemp)
  /usr/bin/time -f "%e %U %S %M" -o "$report" "$@" >/dev/null 2>&1
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$report"
  rm -f "$report"
}
