#!/usr/bin/env bash
# Sets up, builds and starts Kavri with its bundled widgets under Wine.
#
# The application folder is laid out under the build tree (build/app): the shipped App/ folder,
# the host program and every built lix library in PlugLix/<Name>/. Instance files and settings
# made by earlier runs are kept (see app-layout.sh). Without a display, Kavri runs on a virtual one for
# KAVRI_RUN_SECONDS seconds (default 10); either way a screenshot is saved and its path printed.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/app-layout.sh"

# Starts the host, waits, takes the screenshot; ends the host after the wait when asked to.
run_host() {
  local app="$1" shot="$2" stop_after="$3"
  command -v xcompmgr >/dev/null && { xcompmgr >/dev/null 2>&1 & }
  (cd "$app" && wine ./Kavri.exe) &
  local host=$!
  sleep "${KAVRI_RUN_SECONDS:-10}"
  import -window root "$shot" && echo "run: screenshot saved to $shot"
  if [ "$stop_after" = yes ]; then
    wineserver -k 2>/dev/null || true
  else
    echo "run: Kavri runs; exit it from its notification-area icon (right click, Exit)."
  fi
  wait "$host" 2>/dev/null || true
}

if [ "${1:-}" = "--in-virtual-display" ]; then
  source "$here/env.sh"
  run_host "$2" "$3" yes
  exit 0
fi

"$here/setup.sh"
"$here/build.sh"
source "$here/env.sh"
app="$KAVRI_BUILD/app"
shot="$KAVRI_BUILD/run-screenshot.png"
layout_app "$app"
echo "run: application folder $app"
if [ -n "${DISPLAY:-}" ]; then
  run_host "$app" "$shot" no
else
  xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --in-virtual-display "$app" "$shot"
fi
