# Shared settings of the scripts: where the installed dependencies, the build, the Wine prefix and
# the application folder live. Sourced, not run.
#
# WINEPREFIX and KAVRI_APP are the user's: run.sh starts Kavri there, and nothing else touches
# them. The tests and the benchmark each use a prefix of their own inside the build tree
# (use_build_prefix), with a wineserver of its own, so that they can neither stop a Kavri the user
# runs nor change its settings or its Startup shortcut.
KAVRI_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export KAVRI_DEPS="${KAVRI_DEPS:-/opt/kavri-deps}"
export KAVRI_BUILD="${KAVRI_BUILD:-$KAVRI_ROOT/build}"
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/kavri/wine}"
# C:\Kavri of that prefix: outside the build tree, so that a clean build keeps the user's widgets.
export KAVRI_APP="${KAVRI_APP:-$WINEPREFIX/drive_c/Kavri}"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# The performance-data provider that the prefix registers (Wine serves no performance objects of
# its own): the application folder's copy for the user's prefix, the build's for the build tree's.
export KAVRI_PERF_LIBRARY="${KAVRI_PERF_LIBRARY:-$KAVRI_APP/KavriPerf.dll}"

# The prefixes of the build tree live here; tools that walk the build tree skip this folder.
KAVRI_BUILD_PREFIXES="$KAVRI_BUILD/wine-prefixes"

# use_build_prefix <name>: from now on Wine runs in the build tree's prefix of that name.
use_build_prefix() {
  export WINEPREFIX="$KAVRI_BUILD_PREFIXES/$1"
  export KAVRI_PERF_LIBRARY="$KAVRI_BUILD/KavriPerf/KavriPerf.dll"
}

# prepare_bench <target>: the benchmark prefix, the tree set up and built, and the benchmark
# program <target> built; its path is then in $bench.
prepare_bench() {
  use_build_prefix bench
  "$KAVRI_ROOT/scripts/setup.sh" >/dev/null
  "$KAVRI_ROOT/scripts/build.sh" >/dev/null
  cmake --build "$KAVRI_BUILD" --target "$1" >/dev/null
  bench="$KAVRI_BUILD/scripts/bench/$1.exe"
}

# bench_builds <target>: the benchmark programs to run in turn, as title and path pairs in
# $builds: <target> of the checkout KAVRI_BENCH_BEFORE names, as its build tree holds it (that
# checkout is measured as it was built, never built from here), if any, then this build's.
bench_builds() {
  builds=()
  if [ -n "${KAVRI_BENCH_BEFORE:-}" ]; then
    local before="$KAVRI_BENCH_BEFORE/build/scripts/bench/$1.exe"
    if [ ! -f "$before" ]; then
      echo "$(basename "$0"): $before is missing: build $1 in $KAVRI_BENCH_BEFORE first" >&2
      exit 1
    fi
    builds+=("before: $KAVRI_BENCH_BEFORE" "$before")
  fi
  builds+=("this build: $KAVRI_ROOT" "$KAVRI_BUILD/scripts/bench/$1.exe")
}
