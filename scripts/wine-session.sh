#!/usr/bin/env bash
# Runs a command with one persistent wineserver for the prefix of WINEPREFIX (meant to run on a
# virtual display): every Wine program then starts in a fraction of a second. Stops that server,
# and only that one, at the end.
set -uo pipefail
source "$(dirname "$0")/env.sh"
wineserver -p
wine cmd /c exit 0 >/dev/null 2>&1 || true
"$@"
status=$?
wineserver -k 2>/dev/null || true
exit $status
