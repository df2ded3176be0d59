#!/usr/bin/env bash
# Runs the whole suite several times in a row (5 by default) on two cores that another load keeps
# busy, as on a small loaded machine: the suite and one stress-ng worker per core share the same
# two cores. Reports each run and the failures; exits with 1 when any run failed. Each run's
# output is kept in build/load-runs/.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
runs="${KAVRI_LOAD_RUNS:-5}"
cores="${KAVRI_LOAD_CORES:-0,1}"
use_build_prefix tests
"$here/setup.sh" stress-ng >/dev/null || exit 1
"$here/build.sh" >/dev/null || exit 1  # built before the load: the runs find nothing to build

logs="$KAVRI_BUILD/load-runs"
rm -rf "$logs" && mkdir -p "$logs"
taskset -c "$cores" stress-ng --cpu 2 --quiet &
load=$!
trap 'kill "$load" 2>/dev/null; wait "$load" 2>/dev/null' EXIT

failed=0
for run in $(seq 1 "$runs"); do
  if taskset -c "$cores" "$here/test.sh" > "$logs/run-$run.log" 2>&1; then
    echo "load: run $run of $runs passed"
  else
    failed=$((failed + 1))
    echo "load: run $run of $runs FAILED:"
    grep -E '\*\*\*Failed|\(Failed\)|\(Timeout\)|\(Subprocess aborted\)|\(SEGFAULT\)' "$logs/run-$run.log" | sed 's/^/  /'
  fi
done
echo "load: $failed of $runs runs failed beside a CPU load on cores $cores"
[ "$failed" -eq 0 ]
