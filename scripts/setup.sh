#!/usr/bin/env bash
# Installs everything the build and the tests need on a Debian 12 machine (as root), and prepares
# the Wine prefix of WINEPREFIX. Arguments name further packages a script needs (stress-ng...).
# Idempotent: a second run only checks that everything is in place; after a failure at any point
# it takes up what is missing.
set -euo pipefail
source "$(dirname "$0")/env.sh"

# Wine's preloader reserves the address ranges a Windows process needs before anything else can
# take them; without it (Debian only suggests it) a process now and then finds the page of its
# shared user data taken and ends before its first instruction.
PACKAGES=(
  cmake ninja-build dpkg-dev
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev libz-mingw-w64-dev
  wine wine64 wine64-preloader fonts-wine xvfb xauth x11-utils imagemagick xcompmgr
  googletest zip unzip python3 procps
  dovecot-pop3d
)

missing_packages() {
  local p
  for p in "${PACKAGES[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

install_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  echo "setup: installing $missing"
  apt-get update -q
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
}

# minizip has no MinGW package: build its unzip side from Debian's zlib source package. The
# sources come through apt with package lists and a cache of this work folder's own, so the
# machine's lists stay as they are; the library is built aside and moved into place last, so a
# failure at any point leaves nothing that looks ready.
build_minizip() (
  out="$KAVRI_DEPS/minizip"
  # A folder made by an earlier version of this script, complete up to its last header.
  if [ -f "$out/lib/libminizip.a" ] && [ -f "$out/include/minizip/iowin32.h" ]; then touch "$out/ready"; fi
  [ -f "$out/ready" ] && exit 0
  echo "setup: building minizip"
  mkdir -p "$KAVRI_DEPS"
  work=$(mktemp -d "$KAVRI_DEPS/.minizip-work.XXXXXX")  # beside the target: the move is a rename
  trap 'rm -rf "$work"' EXIT
  echo "deb-src http://deb.debian.org/debian bookworm main" > "$work/src.list"
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
  aptopts=(-o "Dir::Etc::SourceList=$work/src.list" -o "Dir::Etc::SourceParts=/dev/null"
                 -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache")
  apt-get "${aptopts[@]}" update -q
  # The main suite's version: the security suite answers 404 for sources.
  version=$(apt-cache "${aptopts[@]}" showsrc zlib | awk '/^Version:/{print $2}' | sort -V | head -n1)
  (cd "$work" && apt-get "${aptopts[@]}" source --download-only "zlib=$version")
  (cd "$work" && dpkg-source -x --no-check zlib_*.dsc zlib-src >/dev/null)
  src="$work/zlib-src/contrib/minizip"
  built="$work/minizip"
  mkdir -p "$built/lib" "$built/include/minizip"
  cc=x86_64-w64-mingw32-gcc-posix
  for f in unzip ioapi iowin32; do
    $cc -O2 -w -DNOCRYPT -DNOUNCRYPT -c "$src/$f.c" -o "$work/$f.o"
  done
  x86_64-w64-mingw32-ar rcs "$built/lib/libminizip.a" "$work"/unzip.o "$work"/ioapi.o "$work"/iowin32.o
  cp "$src"/unzip.h "$src"/ioapi.h "$src"/iowin32.h "$built/include/minizip/"
  touch "$built/ready"
  # A folder left by a run that stopped before it was ready is replaced; one that another setup
  # made ready meanwhile is kept.
  [ -f "$out/ready" ] && exit 0
  rm -rf "$out"
  mv -T "$built" "$out" || [ -f "$out/ready" ]
)

# A Wine prefix for the project: fonts GDI+ can find, no crash dialog, a .txt association,
# windows not handed to a window manager (there is none on the virtual display, and Wine would
# wait 2 s for one each time a window is hidden or destroyed). Stamped ready only when every step
# succeeded: a failed preparation runs again in full next time, over what it left.
prepare_wine_prefix() {
  local stamp="$WINEPREFIX/.kavri-ready-2"
  [ -f "$stamp" ] && return 0
  echo "setup: preparing the Wine prefix $WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  wineserver -w
  cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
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

# The performance-data provider of KAVRI_PERF_LIBRARY, registered as a service's Performance key:
# Wine loads it for every HKEY_PERFORMANCE_DATA query (the system meters read the processor load
# and the network traffic there). The file may come later, with the build; until then the
# queries answer as before. Registered again only when the path changes.
register_perf_library() {
  local stamp="$WINEPREFIX/.kavri-perf-library" drive_c="$WINEPREFIX/drive_c/" path="$KAVRI_PERF_LIBRARY"
  # The Windows path: C: is the prefix's drive_c, Z: the root.
  if [[ "$path" == "$drive_c"* ]]; then path="C:/${path#"$drive_c"}"; else path="Z:$path"; fi
  path="${path//\//\\}"
  [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$path" ] && return 0
  local reg="$WINEPREFIX/kavri-perf.reg"
  printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services\\KavriPerf\\Performance]\r\n' > "$reg"
  printf '"Library"="%s"\r\n"Open"="OpenKavriPerf"\r\n"Collect"="CollectKavriPerf"\r\n"Close"="CloseKavriPerf"\r\n' \
    "${path//\\/\\\\}" >> "$reg"
  wine regedit "$reg" >/dev/null 2>&1
  wineserver -w
  echo "$path" > "$stamp"
}

install_packages "$@"
build_minizip
prepare_wine_prefix
register_perf_library
echo "setup: ready"
