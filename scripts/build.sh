#!/usr/bin/env bash
# Configures and builds the whole tree (after setup).
set -euo pipefail
source "$(dirname "$0")/env.sh"
cmake -S "$KAVRI_ROOT" -B "$KAVRI_BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$KAVRI_ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$KAVRI_BUILD"
