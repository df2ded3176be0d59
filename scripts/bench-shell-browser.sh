#!/usr/bin/env bash
# Benchmark of the shell browser on a large folder: opens the browser on a new folder of 10,000
# files (or the count given) and prints the time to the first drawn row, the time to the full
# list and the processor use of the process that runs it during the load. The loading design
# enumerates every child in its first step and then makes one file row per timer tick, so the
# first row waits for the whole enumeration and the list fills at the timer's pace; a folder of
# 199 files, loaded whole in one step, is measured beside it for comparison. Runs in the build
# tree's benchmark prefix, on a display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
prepare_bench ShellBrowserBench
skin="$(winepath -w "$KAVRI_ROOT/App/Orlimb/Orlimb.Skin" 2>/dev/null)"

run_all() {
  wine "$bench" "$skin" 199
  wine "$bench" "$skin" "${1:-10000}"
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  shift
  run_all "$@"
  exit 0
fi
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$@"
