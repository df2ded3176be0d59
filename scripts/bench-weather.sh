#!/usr/bin/env bash
# Benchmark of the weather widget against hostile feeds (scripts/bench/WeatherBench.cpp): a feed
# of 1,000 days and an answer inflating to 200 MB, served by the tests' provider
# (tests/Sarvod/weather-server.py) on a loopback address; for each, the time the widget took and
# the longest single message its user-interface thread handled meanwhile, then the largest file
# the 200 MB answer left. Runs in the build tree's benchmark prefix, on a display of its own.
# KAVRI_BENCH_BEFORE names another checkout (main's, say): the benchmark is built in its build tree
# too and run first, against the same provider in the same run, for figures before and after.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

# --in-virtual-display <address> then, for each build, <title> <benchmark> <checkout>.
if [ "${1:-}" = "--in-virtual-display" ]; then
  address="$2"
  shift 2
  while [ $# -ge 3 ]; do
    echo "== $1"
    bench_run "WeatherBench ($1)" wine "$2" "$(winepath -w "$3/App")" "$address"
    shift 3
  done
  exit 0
fi

prepare_bench WeatherBench
builds=()
if [ -n "${KAVRI_BENCH_BEFORE:-}" ]; then
  bench_program WeatherBench "$KAVRI_BENCH_BEFORE/build"
  builds+=("before: $KAVRI_BENCH_BEFORE" "$program" "$KAVRI_BENCH_BEFORE")
fi
builds+=("this build: $KAVRI_ROOT" "$bench" "$KAVRI_ROOT")
source "$here/loopback-servers.sh"
loopback_work kavri-weather-bench 700
python3 - "$work/days.xml" <<'PY'
import sys
days = "".join(f'<day t="Monday"><hi>{n}</hi><part p="d"><icon>11</icon></part></day>' for n in range(1001))
open(sys.argv[1], "w").write(f"<weather><cc><tmp>50</tmp><obst>Paris</obst><icon>28</icon></cc><dayf>{days}</dayf></weather>")
PY
echo "<weather/>" > "$work/bomb.xml"
echo 200 > "$work/bomb.xml.gzip"
address=$(pick_address)
loopback_start python3 "$KAVRI_ROOT/tests/Sarvod/weather-server.py" "$address" 8080 "$work"
loopback_listening "$address:8080" || bench_stop "the weather server did not start on $address:8080"
# The server compresses the 200 MB answer at its first request: made now, no build's figure holds it.
python3 -c "import sys, urllib.request; urllib.request.urlopen(sys.argv[1]).read()" "http://$address:8080/feed/bomb.xml" \
  || bench_stop "the weather server did not answer its first request"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$address:8080" "${builds[@]}"
