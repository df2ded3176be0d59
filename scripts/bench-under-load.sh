#!/usr/bin/env bash
# Runs one benchmark as on a small loaded machine: the benchmark and one stress-ng worker per core
# share two cores (KAVRI_LOAD_CORES, 0,1 by default). The longest-message figures it prints then
# show what a busy desktop meets.
#   scripts/bench-under-load.sh scripts/bench.sh slideshow
#   KAVRI_LOAD_CORES=6,7 scripts/bench-under-load.sh scripts/bench-shell-browser.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cores="${KAVRI_LOAD_CORES:-0,1}"
[ $# -ge 1 ] || { echo "usage: $0 <benchmark script> [its arguments]" >&2; exit 2; }
"$here/setup.sh" stress-ng >/dev/null
"$here/build.sh" >/dev/null  # built before the load: the run finds nothing to build

taskset -c "$cores" stress-ng --cpu 2 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null' EXIT
echo "load: $* on cores $cores beside stress-ng --cpu 2"
taskset -c "$cores" "$@"
