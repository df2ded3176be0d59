#!/usr/bin/env bash
# Runs one benchmark as on a small loaded machine: the benchmark and one stress-ng worker per core
# share two cores (KAVRI_LOAD_CORES, 0,1 by default). The longest-message figures it prints then
# show what a busy desktop meets.
#   scripts/bench-under-load.sh scripts/bench.sh slideshow
#   KAVRI_LOAD_CORES=6,7 scripts/bench-under-load.sh scripts/bench-shell-browser.sh
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why
cores="${KAVRI_LOAD_CORES:-0,1}"
[ $# -ge 1 ] || bench_stop "usage: $0 <benchmark script> [its arguments]"
[ -x "$1" ] || bench_stop "no benchmark script $1"
bench_step "setting up (with stress-ng)" "$here/setup.sh" stress-ng
bench_step "the build" "$here/build.sh"  # built before the load: the run finds nothing to build

taskset -c "$cores" stress-ng --cpu 2 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null || true; wait "$load" 2>/dev/null || true' EXIT
echo "load: $* on cores $cores beside stress-ng --cpu 2"
taskset -c "$cores" "$@"
