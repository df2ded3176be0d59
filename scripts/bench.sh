#!/usr/bin/env bash
# Benchmark: clocks at rest against Conky's text clocks, pushes per minute by configuration,
# start-up time, CPU and private memory for 1, 10 and 50 clocks (see bench.py for the measures).
# Runs the installed build in a Wine prefix of the build tree with a display of its own, so that
# it never meets a Kavri the user or the tests run.
# KAVRI_BENCH_ROUNDS (3), KAVRI_BENCH_SECONDS (60), KAVRI_BENCH_PUSH_SECONDS (30) and
# KAVRI_BENCH_PARTS (cpu,cost,pushes,push,startup) tune it. KAVRI_BENCH_BASELINE names the
# application folder of another build (main's, laid out by an earlier run): the start-up part then
# measures it and this build in turns, in the same run.
#   scripts/bench.sh            the clocks' measures above
#   scripts/bench.sh calendar   one calendar at rest: host + wineserver CPU over a minute
#   scripts/bench.sh mail       one mail checker without a mailbox, at rest
#   scripts/bench.sh remote     one Winamp remote while no Winamp runs
#   scripts/bench.sh tray       a burst of 5,000 icon reports sent to a tray mirror (the UI thread's
#                               longest message meanwhile), then one tray mirror (its 999 ms poll
#                               and clock) with no icon to mirror
#   scripts/bench.sh box        one box of 100 item objects at rest (the one-second object check;
#                               KAVRI_BENCH_BOX_ITEMS sets the number)
#   scripts/bench.sh weather    one weather forecast with a town, its service unreachable
#   scripts/bench.sh note       one full note at rest, then what one keystroke in it costs
#   scripts/bench.sh meter      one processor meter refreshing every second, and the cost of one
#                               performance-data query
#   scripts/bench.sh network    one network meter refreshing every second, and the same query cost
#   scripts/bench.sh meters     in one run: the query costs, one meter refresh part by part, a
#                               calendar at rest, both meters, one clock with seconds alone and the
#                               ten-clock figure divided by ten
#   scripts/bench.sh startmenu  one start menu of its six default objects at rest
#   scripts/bench.sh slideshow  collecting 5,000 pictures in 200 folders (in one go, and by the
#                               widget in steps with the UI thread's longest answer meanwhile),
#                               40 turns over 3000 x 2000 photographs (the longest answer, against
#                               one photograph decoded whole on the calling thread), memory and
#                               threads over 10,000 slides (KAVRI_BENCH_SLIDES sets the number), then one
#                               slide show without a source at rest (KAVRI_BENCH_BEFORE as for
#                               boxstart)
#   scripts/bench.sh boxstart   a box of 1,000 and one of 100,000 objects started from their
#                               files before three other widgets: how long the others waited for
#                               their start, how long the box took to make its objects and their
#                               icons, and the longest message meanwhile (KAVRI_BENCH_BOX_OBJECTS;
#                               KAVRI_BENCH_BEFORE names another checkout, main's say, whose build
#                               is measured first in the same run)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/app-layout.sh"
source "$here/env.sh"
bench_say_why

if [ "${1:-}" = "--in-virtual-display" ]; then
  # Debian's Python: the start-up measure watches the display through its X library.
  bench_run "bench.py ($4)" /usr/bin/python3 "$here/bench.py" "$2" "$3" "$4"
  exit 0
fi

# Conky, the system monitor the clocks are compared with.
if ! command -v conky >/dev/null; then
  bench_step "installing conky" bash -c 'apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q conky-std'
  command -v conky >/dev/null || bench_stop "conky is not there after its install"
fi
use_build_prefix bench
bench_step "setting up" "$here/setup.sh" python3-xlib
bench_step "the build" "$here/build.sh"
# The helper that types into a note.
bench_program NoteKeys
export KAVRI_NOTE_KEYS="$program"
# The push of a clock's picture alone.
bench_program PushBench
export KAVRI_PUSH_BENCH="$program"
# Pushes are counted from Wine's relay trace of this one function (traced runs only).
bench_step "turning Wine's relay trace to UpdateLayeredWindow" \
  wine reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d user32.UpdateLayeredWindow /f
wineserver -w
app="$KAVRI_BUILD/bench-app"
work="$KAVRI_BUILD/bench-work"
rm -rf "$work"
bench_step "installing the build in $app" install_build "$app"
# Only the measured kinds' libraries: others would load with them.
find "$app/PlugLix" -mindepth 1 -maxdepth 1 ! -name Pellarn ! -name Kestrune ! -name Posquin ! -name Grevanti ! -name Halvet ! -name Cantrel ! -name Sarvod ! -name Jorvel ! -name Dunavi ! -name Ostavo ! -name Fenwa ! -name Lumbrek -exec rm -rf {} +
mkdir -p "$work"
# run_bench_builds <program>: the benchmark program of each build (bench_builds: the one before,
# if named, then this one) run in turn on the application folder, on one display.
run_bench_builds() {
  bench_builds "$1"
  echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
  bench_run "$1" "$here/virtual-display.sh" "$here/wine-session.sh" bash -c '
    app="$(winepath -w "$1")"
    shift
    while [ $# -ge 2 ]; do
      echo "== $1"
      wine "$2" "$app" || exit
      shift 2
    done' - "$app" "${builds[@]}"
}
case "${1:-}" in
  meter|network|meters)
    bench_program PerfQueryBench
    # The query costs count the CPU of the prefix's wineserver, whose process id they are given.
    bench_run "PerfQueryBench" "$here/wine-session.sh" bash -c '
      for pid in $(pgrep wineserver); do
        tr "\0" "\n" < "/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && server=$pid
      done
      wine "$1" "${server:-0}"' - "$program"
    # The program that times one meter refresh part by part (bench.py runs it on the display).
    bench_program MeterRefreshBench
    export KAVRI_METER_REFRESH="$program"
    ;;
  tray)
    bench_program TrayBurstBench
    bench_run "TrayBurstBench" "$here/virtual-display.sh" "$here/wine-session.sh" \
      bash -c 'wine "$0" "$(winepath -w "$1")"' "$program" "$app"
    ;;
  boxstart)
    run_bench_builds BoxStartBench
    exit 0
    ;;
  slideshow)
    run_bench_builds SlideShowBench
    ;;
esac
"$here/virtual-display.sh" "$0" --in-virtual-display "$app" "$work" "${1:-clocks}"
