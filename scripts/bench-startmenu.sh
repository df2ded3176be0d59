#!/usr/bin/env bash
# Benchmark of the start menu's Programs mirror (see scripts/bench/StartMenuBench.cpp): the time of
# one run over 2,000 shortcuts with the user-interface thread's longest answer meanwhile, and the
# rebuilds a burst of 50 shortcut writes gives. Runs in the build tree's benchmark prefix, on a
# display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
use_build_prefix bench
"$here/setup.sh" >/dev/null
"$here/build.sh" >/dev/null
cmake --build "$KAVRI_BUILD" --target StartMenuBench >/dev/null
bench="$KAVRI_BUILD/scripts/bench/StartMenuBench.exe"

if [ "${1:-}" = "--in-virtual-display" ]; then
  wine "$bench" "$(winepath -w "$here/../App")"
  exit 0
fi
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display
