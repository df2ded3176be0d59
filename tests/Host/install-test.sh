#!/usr/bin/env bash
# cmake --install lays out the shipped application folder: the host and the hook libraries at the
# top, each widget kind in PlugLix/<Name>, the shipped files, and no library of the tests; every
# program and library stripped of its debugging information.
set -euo pipefail
build="$1"
objdump="$2"
app="$(mktemp -d)"
trap 'rm -rf "$app"' EXIT
fail() { echo "install: $*" >&2; exit 1; }
cmake --install "$build" --prefix "$app" --strip >/dev/null

for file in Kavri.exe Quorvin.dll Rusteng.dll Kavri.ini Kavri.Trad PlugLix/Pellarn/Pellarn.lix PlugLix/Halvet/Halvet.lix \
            PlugLix/Pellarn/Skin/Default/Pellarn.Skin; do
  [ -f "$app/$file" ] || fail "$file is missing"
done
while IFS= read -r lix; do
  name="$(basename "$lix" .lix)"
  [ "$lix" = "./PlugLix/$name/$name.lix" ] || fail "a library out of place: $lix"
done < <(cd "$app" && find . -name '*.lix')
[ -z "$(cd "$app" && find . -iname '*stub*' -o -iname 'demo*' -o -name '*.a')" ] || fail "test or import libraries installed"
while IFS= read -r binary; do
  ! "$objdump" -h "$binary" | grep -q '\.debug_' || fail "$binary keeps its debugging information"
done < <(find "$app" -name '*.exe' -o -name '*.dll' -o -name '*.lix')
# scripts/run.sh builds the target `application` alone before it installs: that target makes
# every program and library of the folder, and no test program.
built="$(ninja -C "$build" -t commands application)" || fail "no target application"
while IFS= read -r binary; do
  grep -qF -- "$(basename "$binary")" <<< "$built" || fail "$(basename "$binary") is not built by the target application"
done < <(find "$app" -name '*.exe' -o -name '*.dll' -o -name '*.lix')
! grep -qE -- '-o tests/' <<< "$built" || fail "the target application builds test programs"
echo "install: $(find "$app" -type f | wc -l) files, $(du -sh "$app" | cut -f1)"
