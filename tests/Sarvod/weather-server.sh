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

source "$here/../../scripts/loopback-servers.sh"
loopback_work kavri-weather 777
address=$(pick_address)
refused=$(pick_address)
port=8080
cp "$here"/Fixtures/* "$work/"
chmod 666 "$work"/*

loopback_start python3 "$here/weather-server.py" "$address" "$port" "$work"
if ! loopback_listening "$address:$port"; then
  echo "weather-server: the server did not start" >&2
  exit 1
fi

export KAVRI_WEATHER_SERVER="$address:$port" KAVRI_WEATHER_DIR="$work" KAVRI_WEATHER_REFUSED="$refused:$port"
"$emulator" "$@"
