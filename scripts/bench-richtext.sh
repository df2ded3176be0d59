#!/usr/bin/env bash
# Benchmark of the rich-text painter: a usual label against plain GDI DrawText in one process
# (a ratio, so that a noisy machine does not matter), then each hostile text in a process of its
# own (time and the peak memory it added). Targets: ratio within 3; each hostile case under
# 100 ms and 128 MB. Runs in the build tree's benchmark prefix, on a display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why
prepare_bench RichTextBench

run_all() {
  bench_run "RichTextBench typical" wine "$bench" typical
  for name in words word tables texture; do
    bench_run "RichTextBench hostile $name" wine "$bench" hostile "$name"
  done
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  run_all
  exit 0
fi
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display
