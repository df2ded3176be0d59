#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine (as root).
# Idempotent: a second run only checks that everything is in place.
set -euo pipefail
source "$(dirname "$0")/env.sh"

PACKAGES=(
  cmake ninja-build dpkg-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev
  wine wine64 fonts-wine xvfb xauth x11-utils imagemagick xcompmgr
  googletest zip unzip python3 procps
  dovecot-pop3d
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  echo "setup: installing $missing"
  apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}

# minizip has no MinGW package: build its unzip side from Debian's zlib source package.
build_minizip() {
  local out="$KAVRI_DEPS/minizip"
  [ -f "$out/lib/libminizip.a" ] && return 0
  echo "setup: building minizip"
  local work list version src
  work=$(mktemp -d)
  list="$work/src.list"
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$list"
  local aptopts=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=/dev/null")
  apt-get "${aptopts[@]}" update -q
  # The main suite's version: the security suite answers 404 for sources.
  version=$(apt-cache "${aptopts[@]}" showsrc zlib | awk '/^Version:/{print $2}' | sort -V | head -n1)
  (cd "$work" && apt-get "${aptopts[@]}" source --download-only "zlib=$version")
  apt-get update -q   # restore the binary package lists
  (cd "$work" && dpkg-source -x --no-check zlib_*.dsc zlib-src >/dev/null)
  src="$work/zlib-src/contrib/minizip"
  mkdir -p "$out/lib" "$out/include/minizip"
  local cc=x86_64-w64-mingw32-gcc-posix
  for f in unzip ioapi iowin32; do
    $cc -O2 -w -DNOCRYPT -DNOUNCRYPT -c "$src/$f.c" -o "$work/$f.o"
  done
  x86_64-w64-mingw32-ar rcs "$out/lib/libminizip.a" "$work"/unzip.o "$work"/ioapi.o "$work"/iowin32.o
  cp "$src"/unzip.h "$src"/ioapi.h "$src"/iowin32.h "$out/include/minizip/"
  rm -rf "$work"
}

# A Wine prefix of the project's own: fonts GDI+ can find, no crash dialog, a .txt association,
# windows not handed to a window manager (there is none on the virtual display, and Wine would
# wait 2 s for one each time a window is hidden or destroyed).
prepare_wine_prefix() {
  local stamp="$WINEPREFIX/.kavri-ready-2"
  [ -f "$stamp" ] && return 0
  echo "setup: preparing the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
  local reg="$WINEPREFIX/kavri.reg"
  cat > "$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Arial"="Tahoma"
"Verdana"="Tahoma"
"MS Sans Serif"="Tahoma"
"Microsoft Sans Serif"="Tahoma"

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"
REG
  wine regedit "$reg" >/dev/null 2>&1
  wineserver -w
  touch "$stamp"
}

install_packages
build_minizip
prepare_wine_prefix
echo "setup: ready"
