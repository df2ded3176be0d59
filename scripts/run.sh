#!/usr/bin/env bash
# Sets up, builds, installs and starts Kavri with its bundled widgets under Wine.
#
# The build is installed (release, stripped) and laid out in the user's application folder
# (KAVRI_APP, C:\Kavri of the Wine prefix by default; see app-layout.sh): programs and shipped
# files are brought up to date, the user's widgets, settings and installed packs are kept. On a
# display, Kavri runs until the user exits it from its notification-area icon. Without one, it
# runs on a virtual display for KAVRI_RUN_SECONDS seconds (default 10) and a screenshot of that
# display is saved.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/app-layout.sh"

# Whether the process runs in our prefix with each of the given environment lines.
runs_with() {
  local pid="$1" line environment
  shift
  # A process may end while it is read: it then matches nothing.
  environment="$(tr '\0' '\n' 2>/dev/null < "/proc/$pid/environ")" || return 1
  for line in "WINEPREFIX=$WINEPREFIX" "$@"; do
    grep -qxF -- "$line" <<< "$environment" || return 1
  done
}

# The Kavri.exe processes of our prefix.
prefix_hosts() {
  local pid
  for pid in $(pgrep -x Kavri.exe || true); do
    runs_with "$pid" && echo "$pid"
  done
  return 0
}

# The Wine processes of our prefix on this display: the host, and Wine's own programs when this
# run started them. Programs of the prefix on another display (Wine's explorer that the user
# keeps open) are not among them, nor this script.
display_programs() {
  local pid
  for pid in $(pgrep -u "$(id -u)" . || true); do
    case "$(readlink "/proc/$pid/exe" 2>/dev/null)" in
      */wine*) runs_with "$pid" "DISPLAY=$DISPLAY" && echo "$pid" ;;
    esac
  done
  return 0
}

# Waits while the command names processes, for at most the given seconds; FALSE when some are left.
wait_while() {
  local seconds="$1"
  shift
  for _ in $(seq "$((seconds * 5))"); do
    [ -z "$("$@")" ] && return 0
    sleep 0.2
  done
  [ -z "$("$@")" ]
}

# On a virtual display: the host for a while, a screenshot, then the host ends and the programs
# this run started on the display with it, so that none stays bound to a display that is going
# away. The prefix's other programs go on.
run_for_a_while() {
  local app="$1" shot="$2" starter compositor
  xcompmgr >/dev/null 2>&1 &
  compositor=$!
  (cd "$app" && exec wine ./Kavri.exe) &
  starter=$!
  sleep "${KAVRI_RUN_SECONDS:-10}"
  import -window root "$shot" && echo "run: screenshot saved to $shot"
  # On a busy machine Kavri may still be starting: it is stopped once it is there.
  for _ in $(seq 1 300); do
    kill -0 "$starter" 2>/dev/null || break
    # shellcheck disable=SC2046
    kill $(prefix_hosts) 2>/dev/null || true
    sleep 0.2
  done
  kill "$starter" 2>/dev/null || true
  wait "$starter" 2>/dev/null || true
  wait_while 30 display_programs ||
    echo "run: programs of the prefix still run on the virtual display, which ends: $(display_programs)" >&2
  kill "$compositor" 2>/dev/null || true
}

if [ "${1:-}" = "--on-virtual-display" ]; then
  source "$here/env.sh"
  run_for_a_while "$2" "$3"
  exit 0
fi

"$here/setup.sh"
"$here/build.sh" application  # what it installs, without the tests
source "$here/env.sh"
if [ -n "$(prefix_hosts)" ]; then
  echo "run: Kavri already runs in $WINEPREFIX" >&2
  exit 1
fi
# Earlier versions kept the application folder in the build tree: it moves out once, as it was.
if [ ! -e "$KAVRI_APP" ] && [ -d "$KAVRI_BUILD/app/Lix" ]; then
  mkdir -p "$(dirname "$KAVRI_APP")"
  cp -a "$KAVRI_BUILD/app" "$KAVRI_APP"
fi
stage="$KAVRI_BUILD/installed"
install_build "$stage"
layout_app "$stage" "$KAVRI_APP"
echo "run: application folder $KAVRI_APP"
if [ -n "${DISPLAY:-}" ]; then
  echo "run: Kavri runs; exit it from its notification-area icon (right click, Exit)."
  # Until Kavri's end, not the prefix's: Wine's explorer or another program may go on there.
  (cd "$KAVRI_APP" && wine ./Kavri.exe) || true
else
  "$here/virtual-display.sh" "$0" --on-virtual-display "$KAVRI_APP" "$KAVRI_BUILD/run-screenshot.png"
fi
