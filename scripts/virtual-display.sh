#!/usr/bin/env bash
# Runs a command on a virtual display of its own and returns its status. Xvfb chooses a free
# display number itself (-displayfd), so that several build trees can run their suites at once.
set -uo pipefail
work="$(mktemp -d)"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/log" &
xvfb=$!
stop_display() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap stop_display EXIT
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "virtual-display: Xvfb did not start:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  sleep 0.05
done
[ -s "$work/display" ] || { echo "virtual-display: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"
# A desktop session loads an X resource database; a bare Xvfb has none, and without one Wine's X11
# driver reads the resource files from disk again each time a font is selected (it looks up the
# Xft settings there), which makes every font switch of a drawing many times dearer than on
# a desktop. One resource that nothing reads gives the display a database, as a session has; the
# server keeps it when its last client leaves (-noreset), as it would otherwise forget it at once.
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER $'kavri.display:\tvirtual\n' || echo "virtual-display: no X resource database, font switches run slow" >&2
"$@"
