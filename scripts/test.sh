#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine on a virtual display; exits with ctest's status.
# Arguments go to ctest (scripts/test.sh -R Name runs the tests whose names match).
#
# The tests run in the build tree's own Wine prefix, with a wineserver and a display of their own:
# a Kavri the user runs, and the suites of other build trees, are left alone.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
use_build_prefix tests
"$here/setup.sh"
"$here/build.sh"
# One test program at a time by default: several tests drive menus, dialogs and the foreground
# window, which programs running side by side on one display would take from each other.
"$here/virtual-display.sh" "$here/wine-session.sh" \
  ctest --test-dir "$KAVRI_BUILD" --output-on-failure --timeout 300 -j "${KAVRI_TEST_JOBS:-1}" "$@"
