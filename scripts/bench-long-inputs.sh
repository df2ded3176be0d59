#!/usr/bin/env bash
# Benchmark of long and huge inputs given to the real widgets (scripts/bench/LongInputBench.cpp):
# a box object named by 256 KB of text, a note of 1 MB in one line, a calendar skin whose
# background is a 16384 x 16384 picture, a town search answering 10,000 towns, served by the
# tests' provider (tests/Sarvod/weather-server.py) on a loopback address, an icon, a box and a
# slide show of items 256 folders deep, and drops on a box and a note (1,000 files of one folder,
# item arrays of many items of 100 ids or of one id). The same widgets with ordinary inputs (a
# short name, a short note, the shipped calendar skin, an icon and a slide show of a file, one file
# dropped on a box and on a note) follow, for what their restoring or a drop costs whatever they
# are given. Each input runs in a fresh application folder, in a process of its own that loads the
# widget library of the build measured, bounded by a time limit (KAVRI_BENCH_LIMIT seconds, 60 by
# default); printed for each: the longest the widget's user-interface thread took to answer
# meanwhile ("over N s" when it had not answered at the limit), then the ratios between the
# builds. Runs in the build tree's benchmark prefix, on a display of its own.
# KAVRI_BENCH_INPUTS names the inputs measured, separated by blanks (all by default; the names
# are those of scripts/bench/LongInputBench.cpp, e.g. "icon-deep box-deep drop-files").
# KAVRI_BENCH_BEFORE names another checkout (main's, say) whose build tree holds its widget
# libraries: they are measured first, by this build's program, in the same run.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/env.sh"
bench_say_why

# --in-virtual-display <benchmark> <work folder> <server> <limit> then, for each build,
# <title> <checkout> <build tree>.
if [ "${1:-}" = "--in-virtual-display" ]; then
  bench="$2" work="$(winepath -w "$3")" server="$4" limit="$5"
  shift 5
  builds=()
  while [ $# -ge 3 ]; do
    builds+=("$1" "$(winepath -w "$2/App")" "$(winepath -w "$3")")
    shift 3
  done
  bench_run "LongInputBench" wine "$bench" "$work" "$server" "$limit" "${builds[@]}"
  exit 0
fi

kinds=(Cantrel Fenwa Jorvel Kestrune Lumbrek Sarvod)
prepare_bench LongInputBench
builds=()
if [ -n "${KAVRI_BENCH_BEFORE:-}" ]; then
  for kind in "${kinds[@]}"; do
    [ -f "$KAVRI_BENCH_BEFORE/build/$kind/$kind.lix" ] ||
      bench_stop "$KAVRI_BENCH_BEFORE/build/$kind/$kind.lix is missing: build $KAVRI_BENCH_BEFORE first"
  done
  builds+=("before: $KAVRI_BENCH_BEFORE" "$KAVRI_BENCH_BEFORE" "$KAVRI_BENCH_BEFORE/build")
fi
builds+=("this build: $KAVRI_ROOT" "$KAVRI_ROOT" "$KAVRI_BUILD")
source "$here/loopback-servers.sh"
loopback_work kavri-long-inputs-bench 700
python3 - "$work" <<'PY'
import struct, sys, zlib
folder = sys.argv[1]
towns = "".join(f'<loc id="AAXX{n:04d}" type="1">Town {n}, Somewhere</loc>' for n in range(10000))
open(f"{folder}/many.xml", "w").write(f'<?xml version="1.0"?><search ver="2.0">{towns}</search>')
# One colour throughout: a picture of a gigabyte once decoded, of a megabyte in its file.
side = 16384
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
packer = zlib.compressobj(6)
row = b"\0" + bytes([90, 120, 160, 255]) * side
rows = [packer.compress(row) for _ in range(side)] + [packer.flush()]
with open(f"{folder}/huge.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 6, 0, 0, 0)))
    f.write(chunk(b"IDAT", b"".join(rows)) + chunk(b"IEND", b""))
PY
address=$(pick_address)
loopback_start python3 "$KAVRI_ROOT/tests/Sarvod/weather-server.py" "$address" 8080 "$work"
loopback_listening "$address:8080" || bench_stop "the weather server did not start on $address:8080"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$here/virtual-display.sh" "$here/wine-session.sh" "$0" --in-virtual-display "$bench" "$work" "$address:8080" \
  "${KAVRI_BENCH_LIMIT:-60}" "${builds[@]}"
