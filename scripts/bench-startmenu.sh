#!/usr/bin/env bash
# Benchmark of the start menu's Programs mirror (see scripts/bench/StartMenuBench.cpp): the time of
# one run over 2,000 shortcuts with the user-interface thread's longest answer meanwhile, and the
# rebuilds a burst of 50 shortcut writes gives. Runs in the build tree's benchmark prefix, on a
# display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

if [ "${1:-}" = "--in-virtual-display" ]; then
  bench_run "StartMenuBench" wine "$2" "$(winepath -w "$here/../App")"
  exit 0
fi
prepare_bench StartMenuBench
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$bench"
