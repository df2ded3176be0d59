#!/usr/bin/env bash
# Benchmark of pack installation (see scripts/bench/PackInstallBench.cpp): packs of 100,000 and
# 5,000 small entries (or the counts given) are installed, each from a message of the
# user-interface thread; prints the whole install time and the longest single message that thread
# handled meanwhile. A pack past the entry limit is refused before anything is written: the
# 5,000-entry pack, at the limit, is the one that shows a whole installation. Runs in the build
# tree's benchmark prefix, on a display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why
if [ "${1:-}" = "--in-virtual-display" ]; then
  bench="$2"
  shift 2
  for pack in "$@"; do bench_run "PackInstallBench on ${pack##*/}" wine "$bench" "$(winepath -w "$pack")"; done
  exit 0
fi
prepare_bench PackInstallBench
packs=()
for count in "${@:-100000 5000}"; do
  for n in $count; do
    pack="$KAVRI_BUILD/scripts/bench/bench-$n.lixskinpack"
    [ -f "$pack" ] || bench_run "making the pack of $n entries" python3 "$here/bench/make_bench_pack.py" "$pack" "$n"
    packs+=("$pack")
  done
done
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$bench" "${packs[@]}"
