#!/usr/bin/env bash
# Sets up, builds and runs every test under Wine on a virtual display; exits with ctest's status.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh"
"$here/build.sh"
source "$here/env.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$here/wine-session.sh" \
  ctest --test-dir "$KAVRI_BUILD" --output-on-failure --timeout 300 -j "${KAVRI_TEST_JOBS:-4}" "$@"
