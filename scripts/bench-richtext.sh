#!/usr/bin/env bash
# Benchmark of the rich-text painter: a usual label against plain GDI DrawText in one process
# (a ratio, so that a noisy machine does not matter), then each hostile text in a process of its
# own (time and the peak memory it added). Targets: ratio within 3; each hostile case under
# 100 ms and 128 MB.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh" >/dev/null
"$here/build.sh" >/dev/null
source "$here/env.sh"
cmake --build "$KAVRI_BUILD" --target RichTextBench >/dev/null
bench="$KAVRI_BUILD/scripts/bench/RichTextBench.exe"

run_all() {
  wine "$bench" typical
  for name in words word tables texture; do
    wine "$bench" hostile "$name"
  done
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  run_all
  exit 0
fi
xvfb-run -a -s "-screen 0 1280x1024x24" "$here/wine-session.sh" "$0" --in-virtual-display
