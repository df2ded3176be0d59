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
for hook in $KAVRI_HOOK_LIBRARIES; do
  mkdir -p "$KAVRI_BUILD/$hook"
  echo "$hook" > "$KAVRI_BUILD/$hook/$hook.dll"
done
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
for hook in $KAVRI_HOOK_LIBRARIES; do
  [ "$(cat "$app/$hook.dll")" = "$hook" ] || fail "$hook.dll is not beside the host"
done
echo "app-layout: laid out twice"
