#!/usr/bin/env bash
# Benchmark of the host program under inputs that held or crashed it (scripts/bench/HostInputBench.cpp):
# a box of 10,000 objects at the exit, a 16384 x 16384 picture in a calendar's skin, and 1,000
# Previous and Next queued before an exit. Each build's Kavri.exe runs from an application folder
# of its own, in turn, on one display and one wineserver; the driver times the host's answers from
# outside. KAVRI_BENCH_BEFORE names another checkout (main's, say): its built programs (never built
# from here) are laid over this build's shipped files and measured first, scenario by scenario.
# Targets: the box's host ends with code 0 and keeps every object; no answer over 100 ms for the
# picture; the calendar's exit behind 1,000 queued commands within a second or so.
#   scripts/bench-host-inputs.sh [box] [picture] [calendar]   (all three by default)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/app-layout.sh"
source "$here/env.sh"
bench_say_why

scenarios="${*:-box picture calendar}"
for scenario in $scenarios; do
  case "$scenario" in
    box | picture | calendar) ;;
    *) bench_stop "no scenario named $scenario (box, picture, calendar)" ;;
  esac
done
prepare_bench HostInputBench
root="$KAVRI_BUILD/bench-host-inputs"
rm -rf "$root"
mkdir -p "$root"
bench_step "installing the build in $root/this" install_build "$root/this"
# One colour, 16384 x 16384 pixels of 8-bit RGBA: 1 MB on disk, a gigabyte decoded. It lies in
# the calendar's skin folder, as a skin's pictures must (a name leading out of it is no picture).
bench_step "writing the 16384 x 16384 picture" python3 - "$root/this/PlugLix/Kestrune/Skin/Default/Huge.png" <<'PY'
import struct, sys, zlib
side = 16384
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
packer = zlib.compressobj()
band = (b"\0" + b"\x20\x40\xC0\xFF" * side) * 64
pixels = b"".join(packer.compress(band) for _ in range(side // 64)) + packer.flush()
with open(sys.argv[1], "wb") as out:
    out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)) +
              chunk(b"IDAT", pixels) + chunk(b"IEND", b""))
PY
folders=()
if [ -n "${KAVRI_BENCH_BEFORE:-}" ]; then
  built="$KAVRI_BENCH_BEFORE/build"
  [ -f "$built/Kavri/Kavri.exe" ] || bench_stop "$built/Kavri/Kavri.exe is missing: build $KAVRI_BENCH_BEFORE first"
  cp -r "$root/this" "$root/before"
  for program in Kavri/Kavri.exe KavriPerf/KavriPerf.dll Quorvin/Quorvin.dll Rusteng/Rusteng.dll; do
    cp "$built/$program" "$root/before/"
  done
  for kind in "$root/before/PlugLix"/*/; do
    kind="$(basename "$kind")"
    cp "$built/$kind/$kind.lix" "$root/before/PlugLix/$kind/"
  done
  folders+=("before: $KAVRI_BENCH_BEFORE" "$root/before")
fi
folders+=("this build: $KAVRI_ROOT" "$root/this")

# A host that crashes ends with its exception's code, which the report names: no debugger
# starts to dump its state over the figures (Wine starts one whatever the error mode).
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winedbg.exe=d"
bench_run "HostInputBench" "$here/virtual-display.sh" "$here/wine-session.sh" bash -c '
  bench="$1" scenarios="$2"
  shift 2
  for scenario in $scenarios; do
    echo "== $scenario (load average: $(cut -d" " -f1-3 /proc/loadavg))"
    for ((n = 1; n < $#; n += 2)); do
      title="${!n}" next=$((n + 1))
      echo "-- $title"
      wine "$bench" "$(winepath -w "${!next}")" "$scenario" || exit
    done
  done' - "$bench" "$scenarios" "${folders[@]}"
