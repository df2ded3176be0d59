#!/usr/bin/env bash
# The run and bench scripts lay out their application folders inside the build tree, and lay
# them out again at every run: a second layout must succeed and take each library from the build
# only, never from an application folder laid out before.
set -euo pipefail
KAVRI_ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
KAVRI_BUILD="$(mktemp -d)"
trap 'rm -rf "$KAVRI_BUILD"' EXIT
source "$KAVRI_ROOT/scripts/app-layout.sh"

mkdir -p "$KAVRI_BUILD/Kavri" "$KAVRI_BUILD/Clock" "$KAVRI_BUILD/tests/host" \
         "$KAVRI_BUILD/bench-app/PlugLix/Clock" "$KAVRI_BUILD/bench-app/PlugLix/Gone"
echo host > "$KAVRI_BUILD/Kavri/Kavri.exe"
echo fresh > "$KAVRI_BUILD/Clock/Clock.lix"
echo stub > "$KAVRI_BUILD/tests/host/Stub.lix"
echo stale > "$KAVRI_BUILD/bench-app/PlugLix/Clock/Clock.lix"
echo stale > "$KAVRI_BUILD/bench-app/PlugLix/Gone/Gone.lix"

app="$KAVRI_BUILD/app"
layout_app "$app"
layout_app "$app"
fail() { echo "app-layout: $*" >&2; exit 1; }
[ "$(cat "$app/PlugLix/Clock/Clock.lix")" = fresh ] || fail "Clock.lix is not the build's"
libraries="$(cd "$app/PlugLix" && find . -name '*.lix' | sort | tr '\n' ' ')"
[ "$libraries" = "./Clock/Clock.lix " ] || fail "libraries laid out: $libraries"
[ -f "$app/Kavri.exe" ] && [ -f "$app/Kavri.ini" ] || fail "host or settings missing"
echo "app-layout: laid out twice"
