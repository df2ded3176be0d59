#!/usr/bin/env bash
# Benchmark: widgets left alone for a minute. Prints the CPU time that the host and the
# wineserver used over that minute as a percentage of one core, read from the kernel's process
# accounting (/proc/<pid>/stat), not from timers inside the program.
#   scripts/bench.sh            ten clocks showing seconds
#   scripts/bench.sh calendar   one calendar, at rest
#   scripts/bench.sh mail       one mail checker without a mailbox, at rest
#   scripts/bench.sh remote     one Winamp remote while no Winamp runs
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/app-layout.sh"
SECONDS_MEASURED="${KAVRI_BENCH_SECONDS:-60}"
SCENARIO="${1:-clocks}"

# One instance file: id, library, x, y, width, height, title, then the kind's own lines.
write_instance() {
  local app="$1" id="$2" name="$3" x="$4" y="$5" w="$6" h="$7" title="$8" own="${9:-}"
  printf 'A\r\n%s\r\n%s\r\nTNNNN00000000000000\r\nDefault\r\n%d\r\n%d\r\n%d\r\n%d\r\n%s\r\n%b' \
    "$id" "$name" "$x" "$y" "$w" "$h" "$title" "$own" | base64 -w0 > "$app/Lix/$id.$name"
}

# The widgets of a scenario, alone on the desktop; prints what is measured.
write_lixes() {
  local app="$1" i
  rm -rf "$app/Lix" && mkdir -p "$app/Lix"
  case "$SCENARIO" in
    clocks)
      # Ten clocks with the second hand shown, spread over the screen.
      for i in 0 1 2 3 4 5 6 7 8 9; do
        write_instance "$app" "2026121209000$i" Pellarn $((20 + (i % 5) * 180)) $((40 + (i / 5) * 200)) 150 172 \
          "Clock $i" '1\r\n'
      done
      echo "10 clocks with seconds" ;;
    calendar)
      write_instance "$app" 20261212090100 Kestrune 480 90 240 226 Calendar
      echo "1 calendar" ;;
    mail)
      write_instance "$app" 20261212090300 Posquin 1040 90 170 104 Mail '\r\n\r\n\r\n\r\n0\r\n'
      echo "1 mail checker" ;;
    remote)
      write_instance "$app" 20261212090500 Grevanti 420 340 340 116 Winamp
      echo "1 Winamp remote without Winamp" ;;
    *)
      echo "bench: unknown scenario $SCENARIO (clocks, calendar, mail, remote)" >&2
      exit 2 ;;
  esac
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
  local app="$1" what="$2" host server before after elapsed ticks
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
  awk -v d=$((after - before)) -v t="$ticks" -v s="$SECONDS_MEASURED" -v what="$what" \
    'BEGIN { printf "bench: %s, host + wineserver CPU over %d s: %.1f%% of one core\n", what, s, 100 * d / t / s }'
  wineserver -k 2>/dev/null || true
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  source "$here/env.sh"
  measure "$2" "$3"
  exit 0
fi

"$here/setup.sh" >/dev/null
"$here/build.sh" >/dev/null
source "$here/env.sh"
app="$KAVRI_BUILD/bench-app"
rm -rf "$app"
layout_app "$app"
what="$(write_lixes "$app")"
xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --in-virtual-display "$app" "$what"
