#!/usr/bin/env bash
# Benchmark: ten clocks showing seconds for a minute. Prints the CPU time that the host and the
# wineserver used over that minute as a percentage of one core, read from the kernel's process
# accounting (/proc/<pid>/stat), not from timers inside the program.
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

# The wineserver that serves our prefix (other prefixes may have servers of their own).
prefix_server() {
  local pid
  for pid in $(pgrep '^wineserver' || true); do
    if tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

measure() {
  local app="$1" host server before after elapsed ticks
  (cd "$app" && exec wine ./Kavri.exe) &
  sleep 8  # start-up and the clocks' show animations
  host="$(pgrep -x Kavri.exe | head -n1 || true)"
  server="$(prefix_server)"
  if [ -z "$host" ] || [ -z "$server" ]; then
    echo "bench: the host did not start" >&2
    exit 1
  fi
  before=$(( $(cpu_ticks "$host") + $(cpu_ticks "$server") ))
  sleep "$SECONDS_MEASURED"
  after=$(( $(cpu_ticks "$host") + $(cpu_ticks "$server") ))
  ticks=$(getconf CLK_TCK)
  awk -v d=$((after - before)) -v t="$ticks" -v s="$SECONDS_MEASURED" \
    'BEGIN { printf "bench: 10 clocks with seconds, host + wineserver CPU over %d s: %.1f%% of one core\n", s, 100 * d / t / s }'
  wineserver -k 2>/dev/null || true
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  source "$here/env.sh"
  measure "$2"
  exit 0
fi

"$here/setup.sh" >/dev/null
"$here/build.sh" >/dev/null
source "$here/env.sh"
app="$KAVRI_BUILD/bench-app"
rm -rf "$app"
layout_app "$app"
write_clocks "$app"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --in-virtual-display "$app"
