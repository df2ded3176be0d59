#!/usr/bin/env bash
# Benchmark of the start menu's Programs mirror (see scripts/bench/StartMenuBench.cpp): the time of
# one run over 2,000 shortcuts with the user-interface thread's longest answer meanwhile, and the
# rebuilds a burst of 50 shortcut writes gives. Runs in the build tree's benchmark prefix, on a
# display of its own.
# KAVRI_BENCH_BEFORE names another checkout (main's, say): its build's benchmark runs first, in the
# same run, for figures before and after.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

# --in-virtual-display, then for each build <title> <benchmark>.
if [ "${1:-}" = "--in-virtual-display" ]; then
  shift
  app="$(winepath -w "$here/../App")"
  while [ $# -ge 2 ]; do
    echo "== $1"
    bench_run "StartMenuBench" wine "$2" "$app"
    shift 2
  done
  exit 0
fi
prepare_bench StartMenuBench
bench_builds StartMenuBench
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "${builds[@]}"
