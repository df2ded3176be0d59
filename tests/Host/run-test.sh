#!/usr/bin/env bash
# scripts/run.sh without a display: Kavri, installed from the build, runs on a virtual display of
# its own for a while, a screenshot is saved, Kavri ends and the run returns, while a program of
# the same prefix on another display (Wine's explorer, which the user keeps open for packs, say)
# goes on. Runs in the prefix the suite runs in.
set -euo pipefail
KAVRI_ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
build="$1"
work="$(mktemp -d)"
other=""
stop_other() {
  if [ -n "$other" ]; then
    kill -- "-$other" 2>/dev/null || true
    wait "$other" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_other EXIT
fail() { echo "run: $*" >&2; exit 1; }

# The Wine processes of this prefix whose command line names the program.
prefix_programs() {
  local pid
  for pid in $(pgrep -f "$1" || true); do
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}

waits_for() {
  for _ in $(seq 1 300); do
    [ -n "$("$@")" ] && return 0
    sleep 0.2
  done
  return 1
}

cmake --install "$build" --prefix "$work/app" --strip >/dev/null
setsid "$KAVRI_ROOT/scripts/virtual-display.sh" wine notepad >/dev/null 2>&1 &
other=$!
waits_for prefix_programs 'notepad\.exe' || fail "Wine's notepad did not start on its display"

# Before, the run waited for every program of the prefix, and so for ever.
status=0
KAVRI_RUN_SECONDS=5 timeout 240 "$KAVRI_ROOT/scripts/virtual-display.sh" \
  "$KAVRI_ROOT/scripts/run.sh" --on-virtual-display "$work/app" "$work/shot.png" >/dev/null || status=$?
[ "$status" -ne 124 ] || fail "the run did not return in 4 minutes after Kavri"
[ "$status" -eq 0 ] || fail "the run ended with $status"
[ -s "$work/shot.png" ] || fail "no screenshot"
[ -z "$(prefix_programs 'Kavri\.exe')" ] || fail "Kavri still runs"
[ -n "$(prefix_programs 'notepad\.exe')" ] || fail "the other display's program ended with the run"
echo "run: returned with Kavri's end, the other display's program still running"
exit 0
