#!/usr/bin/env bash
# Benchmark of the shell browser on large folders: for folders of 199, 2,000 and 10,000 files
# (or the counts given), opens the browser on a new folder and prints, beside a plain listing of
# the same folder by the shell in the same process, the time to the first screenful of rows, the
# time to the full list, their ratios to the shell's listing of the first 50 children and of all
# of them, and the longest the user-interface thread took to answer while the window opened and
# while the folder loaded; then opens a folder of the largest count in place and goes back up,
# with the longest answer of each. KAVRI_BENCH_SHELL_LIMIT (seconds, 600 by default) ends a case
# that has not reached its full list by then. `parts [files]` prints where a row's time goes
# instead. Runs in the build tree's benchmark prefix, on a display of its own.
# KAVRI_BENCH_BEFORE names another checkout (main's, say): its build's benchmark runs first, in the
# same run, for figures before and after.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

# --in-virtual-display <arguments...> -- then, for each build, <title> <benchmark>.
if [ "${1:-}" = "--in-virtual-display" ]; then
  shift
  # Asked of Wine here: a Wine asked before the display was there would keep it from the runs.
  skin="$(winepath -w "$KAVRI_ROOT/App/Orlimb/Orlimb.Skin" 2>/dev/null)" || bench_stop "Wine gave no path for the browser's skin"
  arguments=()
  while [ "$1" != "--" ]; do
    arguments+=("$1")
    shift
  done
  shift
  while [ $# -ge 2 ]; do
    echo "== $1"
    if [ "${arguments[0]:-}" = "parts" ]; then
      bench_run "ShellBrowserBench parts ($1)" wine "$2" "${arguments[@]}"
    else
      bench_run "ShellBrowserBench ($1)" wine "$2" "$skin" "${arguments[@]}"
    fi
    shift 2
  done
  exit 0
fi

prepare_bench ShellBrowserBench
bench_builds ShellBrowserBench
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$@" -- "${builds[@]}"
