#!/usr/bin/env bash
# Configures and builds the whole tree (after setup), or only the targets named:
# `scripts/build.sh application` builds what the application folder ships, without the tests.
# CMAKE_BUILD_PARALLEL_LEVEL limits the number of parallel compiler runs (default: all cores).
set -euo pipefail
source "$(dirname "$0")/env.sh"
cmake -S "$KAVRI_ROOT" -B "$KAVRI_BUILD" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$KAVRI_ROOT/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$KAVRI_BUILD" "${targets[@]}"
