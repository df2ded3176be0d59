#!/usr/bin/env bash
# Benchmark: ten clocks showing seconds for a minute. Prints the CPU time that the host and the
# wineserver used over that minute as a percentage of one core, read from the kernel's process
# accounting (/proc/<pid>/stat), not from timers inside the program.
#
# It runs the installed build in a prefix of the build tree with a display of its own, measures
# the host and the server of that prefix only, and stops only them: a Kavri the user runs, in
# its own prefix, is neither measured nor stopped.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/app-layout.sh"
SECONDS_MEASURED="${KAVRI_BENCH_SECONDS:-60}"

# Ten clock instance files with the second hand shown, spread over the screen.
write_clocks() {
  local app="$1" i id x y
  rm -rf "$app/Lix" && mkdir -p "$app/Lix"
  for i in 0 1 2 3 4 5 6 7 8 9; do
    id="2026121209000$i"
    x=$((20 + (i % 5) * 180)); y=$((40 + (i / 5) * 200))
    printf 'A\r\n%s\r\nPellarn\r\nTNNNN00000000000000\r\nDefault\r\n%d\r\n%d\r\n150\r\n172\r\nClock %d\r\n1\r\n' \
      "$id" "$x" "$y" "$i" | base64 -w0 > "$app/Lix/$id.Pellarn"
  done
}

# The process whose name matches (Kavri.exe, wineserver or wineserver64) that runs in our prefix.
prefix_process() {
  local pid
  for pid in $(pgrep "$1" || true); do
    if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

measure() {
  local app="$1" host server before after ticks
  (cd "$app" && exec wine ./Kavri.exe) &
  for _ in $(seq 1 120); do
    host="$(prefix_process '^Kavri\.exe$')"
    server="$(prefix_process '^wineserver')"
    [ -n "$host" ] && [ -n "$server" ] && break
    sleep 0.5
  done
  if [ -z "$host" ] || [ -z "$server" ]; then
    echo "bench: the host did not start" >&2
    wineserver -k 2>/dev/null || true
    exit 1
  fi
  sleep 8  # start-up and the clocks' show animations
  before=$(( $(cpu_ticks "$host") + $(cpu_ticks "$server") ))
  sleep "$SECONDS_MEASURED"
  after=$(( $(cpu_ticks "$host") + $(cpu_ticks "$server") ))
  ticks=$(getconf CLK_TCK)
  awk -v d=$((after - before)) -v t="$ticks" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "bench: 10 clocks with seconds, host + wineserver CPU over %d s: %.1f%% of one core\n", s, 100 * d / t / s }'
  wineserver -k 2>/dev/null || true  # the bench prefix's server only
}

if [ "${1:-}" = "--on-display" ]; then
  source "$here/env.sh"
  measure "$2"
  exit 0
fi

source "$here/env.sh"
use_build_prefix bench
"$here/setup.sh" >/dev/null
"$here/build.sh" >/dev/null
app="$KAVRI_BUILD/bench-app"
install_build "$app"
write_clocks "$app"
"$here/virtual-display.sh" "$0" --on-display "$app"
