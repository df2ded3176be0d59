#!/usr/bin/env bash
# Benchmark of the shell browser on large folders: for folders of 199, 2,000 and 10,000 files
# (or the counts given), opens the browser on a new folder and prints, beside a plain listing of
# the same folder by the shell in the same process, the time to the first screenful of rows, the
# time to the full list, their ratios to the shell's listing of the first 50 children and of all
# of them, and the longest the user-interface thread took to answer while the window opened and
# while the folder loaded. KAVRI_BENCH_SHELL_LIMIT (seconds, 600 by default) ends a case that
# has not reached its full list by then. `parts [files]` prints where a row's time goes instead.
# Runs in the build tree's benchmark prefix, on a display of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
prepare_bench ShellBrowserBench
skin="$(winepath -w "$KAVRI_ROOT/App/Orlimb/Orlimb.Skin" 2>/dev/null)"

run_all() {
  if [ "${1:-}" = "parts" ]; then
    wine "$bench" "$@"
  else
    wine "$bench" "$skin" "$@"
  fi
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  shift
  run_all "$@"
  exit 0
fi
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$@"
