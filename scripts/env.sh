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
# Wine's debug output off, but for the errors of its loader and its memory set-up: a process that
# Wine cannot start then says why (a test that fails in an instant with no output of its own).
export WINEDEBUG="${WINEDEBUG:--all,err+module,err+virtual,err+process}"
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

# A benchmark script never stops without a word: a step that fails ends it with a one-line reason
# on stderr and a non-zero exit. bench_stop says why; bench_say_why, called first thing, makes
# any other failure say where the script stopped. A part of a script run as a process of its own
# (on the virtual display) says why itself and exits with bench_said_why, which the script that
# ran it passes on without a second word.
bench_said_why=86

bench_stop() {
  echo "${0##*/}: $*" >&2
  exit "$bench_said_why"
}

bench_say_why() {
  set -E
  trap 'bench_failed $? "$BASH_COMMAND" "$LINENO"' ERR
}

bench_failed() {
  [ "$1" -eq "$bench_said_why" ] && exit "$1"
  bench_stop "stopped at line $3: $2 (exit $1)"
}

# bench_step <what> <command...>: a step whose output is not wanted (setting up, building): it
# goes to the build tree's bench-step.log, which a failure names.
bench_step() {
  local what="$1" log="$KAVRI_BUILD/bench-step.log"
  shift
  mkdir -p "$KAVRI_BUILD"
  "$@" >"$log" 2>&1 || bench_stop "$what failed (exit $?; its output: $log)"
}

# bench_run <what> <command...>: a measure whose output is shown; a failure says which.
bench_run() {
  local what="$1"
  shift
  "$@" || bench_stop "$what failed (exit $?)"
}

# bench_program <target> [<build tree>]: the benchmark program <target> built in the build tree
# (this one by default); its path is then in $program.
bench_program() {
  local tree="${2:-$KAVRI_BUILD}"
  [ -f "$tree/build.ninja" ] || bench_stop "no build tree in $tree to build $1 in (run its scripts/build.sh)"
  bench_step "building $1 in $tree" cmake --build "$tree" --target "$1"
  program="$tree/scripts/bench/$1.exe"
  [ -f "$program" ] || bench_stop "$1 was built but $program is missing"
}

# prepare_bench <target>: the benchmark prefix, the tree set up and built, and the benchmark
# program <target> built; its path is then in $bench.
prepare_bench() {
  use_build_prefix bench
  bench_step "setting up" "$KAVRI_ROOT/scripts/setup.sh"
  bench_step "the build" "$KAVRI_ROOT/scripts/build.sh"
  bench_program "$1"
  bench="$program"
}

# bench_builds <target>: the benchmark programs to run in turn, as title and path pairs in
# $builds: <target> of the checkout KAVRI_BENCH_BEFORE names, as its build tree holds it (that
# checkout is measured as it was built, never built from here), if any, then this build's.
bench_builds() {
  builds=()
  if [ -n "${KAVRI_BENCH_BEFORE:-}" ]; then
    program="$KAVRI_BENCH_BEFORE/build/scripts/bench/$1.exe"
    [ -f "$program" ] || bench_stop "$program is missing: build $1 in $KAVRI_BENCH_BEFORE first"
    builds+=("before: $KAVRI_BENCH_BEFORE" "$program")
  fi
  bench_program "$1"
  builds+=("this build: $KAVRI_ROOT" "$program")
}
