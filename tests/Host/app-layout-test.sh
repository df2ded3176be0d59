#!/usr/bin/env bash
# The user's application folder laid out again from a newer install: programs and shipped files
# are replaced, while the user's widgets, trash, settings and what a pack replaced or added stay;
# a widget kind new in the install gets its settings section.
set -euo pipefail
KAVRI_ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
source "$KAVRI_ROOT/scripts/app-layout.sh"
fail() { echo "app-layout: $*" >&2; exit 1; }

# install <folder> <version>: what cmake --install lays out, in miniature.
install() {
  mkdir -p "$1/Lix" "$1/PlugLix/Clock/Trad" "$1/PlugLix/Clock/Skin/Default"
  echo "host $2" > "$1/Kavri.exe"
  echo "clock $2" > "$1/PlugLix/Clock/Clock.lix"
  echo "texts $2" > "$1/PlugLix/Clock/Trad/Clock.Trad"
  echo "skin $2" > "$1/PlugLix/Clock/Skin/Default/Clock.Skin"
  echo "seed" > "$1/Lix/20260101000000.Clock"
  printf '[Kavri]\r\nLanguage=0\r\n\r\n[Clock]\r\nActive=1\r\n' > "$1/Kavri.ini"
}

app="$work/app"
install "$work/v1" 1
layout_app "$work/v1" "$app"
[ "$(cat "$app/Kavri.exe")" = "host 1" ] && [ -f "$app/Lix/20260101000000.Clock" ] || fail "first layout"

# The user's life with it: widgets, trash, settings, a translation pack and a new skin.
echo "moved" > "$app/Lix/20260101000000.Clock"
echo "mine" > "$app/Lix/20260101000001.Clock"
mkdir -p "$app/Trash" && echo "deleted" > "$app/Trash/20250101000000.Clock"
printf '[Kavri]\r\nLanguage=1\r\n\r\n[Clock]\r\nActive=0\r\n' > "$app/Kavri.ini"
echo "texts from a pack" > "$app/PlugLix/Clock/Trad/Clock.Trad"
mkdir -p "$app/PlugLix/Clock/Skin/Night" && echo "night" > "$app/PlugLix/Clock/Skin/Night/Clock.Skin"

install "$work/v2" 2
printf '\r\n[Calendar]\r\nActive=1\r\n' >> "$work/v2/Kavri.ini"
layout_app "$work/v2" "$app"
layout_app "$work/v2" "$app"  # twice: a layout over its own layout changes nothing
expect() { [ "$(cat "$app/$1")" = "$2" ] || fail "$1 holds '$(cat "$app/$1")', not '$2'"; }
expect Kavri.exe "host 2"
expect PlugLix/Clock/Clock.lix "clock 2"
expect PlugLix/Clock/Skin/Default/Clock.Skin "skin 2"
expect PlugLix/Clock/Trad/Clock.Trad "texts from a pack"
expect PlugLix/Clock/Skin/Night/Clock.Skin "night"
expect Lix/20260101000000.Clock "moved"
expect Lix/20260101000001.Clock "mine"
expect Trash/20250101000000.Clock "deleted"
[ "$(tr -d '\r' < "$app/Kavri.ini")" = "$(printf '[Kavri]\nLanguage=1\n\n[Clock]\nActive=0\n\n[Calendar]\nActive=1')" ] ||
  fail "settings: $(cat -A "$app/Kavri.ini")"
echo "app-layout: the user's folder kept through two layouts"
