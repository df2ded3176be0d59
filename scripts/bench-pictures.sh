#!/usr/bin/env bash
# Benchmark of the picture check (see scripts/bench/PictureCheckBench.cpp): hostile pictures of each
# format the project decodes, made by scripts/bench/make_bench_pictures.py, against sound pictures
# of the same sizes, in one run: per picture the time the check takes and whether it refuses it,
# and for a sound picture, or any the check lets through, the time its decode then takes. Runs in
# the build tree's benchmark prefix, on a display of its own.
# KAVRI_BENCH_BEFORE names another checkout (main's, say): its build's benchmark runs first, in the
# same run, for figures before and after, and a table then puts each picture's figures side by side.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

# --in-virtual-display <folder> then, for each build, <title> <benchmark>.
if [ "${1:-}" = "--in-virtual-display" ]; then
  folder="$(winepath -w "$2")"
  outputs=()
  shift 2
  while [ $# -ge 2 ]; do
    echo "== $1"
    output="$KAVRI_BUILD/scripts/bench/pictures-${#outputs[@]}.txt"
    bench_run "PictureCheckBench" wine "$2" "$folder" | tee "$output"
    outputs+=("$output")
    shift 2
  done
  [ ${#outputs[@]} -lt 2 ] || bench_run "the side by side table" python3 "$here/bench/picture_rows_side_by_side.py" "${outputs[@]}"
  exit 0
fi
prepare_bench PictureCheckBench
bench_builds PictureCheckBench
pictures="$KAVRI_BUILD/scripts/bench/pictures"
[ -f "$pictures/table.txt" ] || bench_run "making the pictures" python3 "$here/bench/make_bench_pictures.py" "$pictures"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$pictures" "${builds[@]}"
