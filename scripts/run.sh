#!/usr/bin/env bash
# Sets up, builds and starts Kavri with its bundled widgets under Wine.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/setup.sh"
"$here/build.sh"
source "$here/env.sh"
if [ ! -f "$KAVRI_BUILD/Kavri/Kavri.exe" ]; then
  echo "run: the build holds no host program (Kavri.exe) yet; nothing to start."
  exit 0
fi
