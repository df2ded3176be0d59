#!/usr/bin/env bash
# Runs a test program beside the weather provider of the tests (weather-server.py) on a loopback
# address of its own, with a copy of the fixture files in a folder the tests may change; a second
# address where nothing listens stands for a refused port. The server is stopped by its process id
# when the program ends.
# Usage: weather-server.sh <emulator> <test program> [arguments...]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
emulator=$1
shift

work=$(mktemp -d /tmp/kavri-weather.XXXXXX)
chmod 777 "$work"
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

pick_address() { echo "127.$((RANDOM % 200 + 20)).$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))"; }
address=$(pick_address)
refused=$(pick_address)
port=8080
cp "$here"/Fixtures/* "$work/"
chmod 666 "$work"/*

python3 "$here/weather-server.py" "$address" "$port" "$work" &
pid=$!
listening() { python3 -c "import socket,sys; socket.create_connection((sys.argv[1], int(sys.argv[2])), 1).close()" "$address" "$port" 2>/dev/null; }
for _ in $(seq 1 200); do
  listening && break
  sleep 0.1
done
if ! listening; then
  echo "weather-server: the server did not start" >&2
  exit 1
fi

export KAVRI_WEATHER_SERVER="$address:$port" KAVRI_WEATHER_DIR="$work" KAVRI_WEATHER_REFUSED="$refused:$port"
"$emulator" "$@"
