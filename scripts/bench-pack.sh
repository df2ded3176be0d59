#!/usr/bin/env bash
# Benchmark of pack installation (see scripts/bench/PackInstallBench.cpp): packs of 100,000 and
# 5,000 small entries (or the counts given) are installed, each from a message of the
# user-interface thread; prints the whole install time and the longest single message that thread
# handled meanwhile. A pack past the entry limit is refused before anything is written: the
# 5,000-entry pack, at the limit, is the one that shows a whole installation. Runs in the build
# tree's benchmark prefix, on a display of its own.
# KAVRI_BENCH_BEFORE names another checkout (main's, say): its build's benchmark runs first, in the
# same run, for figures before and after.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

# --in-virtual-display <packs...> -- then, for each build, <title> <benchmark>.
if [ "${1:-}" = "--in-virtual-display" ]; then
  shift
  packs=()
  while [ "$1" != "--" ]; do
    packs+=("$(winepath -w "$1")")
    shift
  done
  shift
  while [ $# -ge 2 ]; do
    echo "== $1"
    for pack in "${packs[@]}"; do bench_run "PackInstallBench on ${pack##*\\}" wine "$2" "$pack"; done
    shift 2
  done
  exit 0
fi
prepare_bench PackInstallBench
bench_builds PackInstallBench
packs=()
for count in "${@:-100000 5000}"; do
  for n in $count; do
    pack="$KAVRI_BUILD/scripts/bench/bench-$n.lixskinpack"
    [ -f "$pack" ] || bench_run "making the pack of $n entries" python3 "$here/bench/make_bench_pack.py" "$pack" "$n"
    packs+=("$pack")
  done
done
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "${packs[@]}" -- "${builds[@]}"
