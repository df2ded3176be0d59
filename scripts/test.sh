#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine on a virtual display; exits with ctest's status.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh"
"$here/build.sh"
source "$here/env.sh"
# One test program at a time by default: several tests drive menus, dialogs and the foreground
# window, which programs running side by side on one display would take from each other.
xvfb-run -a -s "-screen 0 1280x1024x24" "$here/wine-session.sh" \
  ctest --test-dir "$KAVRI_BUILD" --output-on-failure --timeout 300 -j "${KAVRI_TEST_JOBS:-1}" "$@"
