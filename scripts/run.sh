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

# The Kavri.exe processes of our prefix.
prefix_hosts() {
  local pid
  for pid in $(pgrep -x Kavri.exe || true); do
    tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null | grep -qx "WINEPREFIX=$WINEPREFIX" && echo "$pid"
  done
  return 0
}

# On a virtual display: the host for a while, a screenshot, then the host ends and the prefix's
# programs with it, so that none stays bound to a display that is going away.
run_for_a_while() {
  local app="$1" shot="$2" starter compositor
  xcompmgr >/dev/null 2>&1 &
  compositor=$!
  (cd "$app" && exec wine ./Kavri.exe) &
  starter=$!
  sleep "${KAVRI_RUN_SECONDS:-10}"
  import -window root "$shot" && echo "run: screenshot saved to $shot"
  # shellcheck disable=SC2046
  kill $(prefix_hosts) 2>/dev/null || true
  wait "$starter" 2>/dev/null || true
  wineserver -w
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
  (cd "$KAVRI_APP" && wine ./Kavri.exe) || true
  wineserver -w  # the prefix's own programs end with the host
else
  "$here/virtual-display.sh" "$0" --on-virtual-display "$KAVRI_APP" "$KAVRI_BUILD/run-screenshot.png"
fi
