# Sourced by the scripts that run servers of our own on loopback beside a test or a benchmark.
# Each run takes addresses of its own in 127.0.0.0/8, so runs side by side never meet, and a work
# folder of its own; the servers started with loopback_start and the folder go when the script
# ends.

loopback_pids=()

# Makes the work folder, $work, with the mode given.
loopback_work() {
  work=$(mktemp -d "/tmp/$1.XXXXXX")
  chmod "$2" "$work"
  trap loopback_stop EXIT
}

loopback_stop() {
  local pid
  for pid in "${loopback_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true  # the servers end by their signal
  rm -rf "$work"
}

loopback_start() {
  "$@" &
  loopback_pids+=($!)
}

pick_address() { echo "127.$((RANDOM % 200 + 20)).$((RANDOM % 250 + 1)).$((RANDOM % 250 + 1))"; }

# True once every address:port given takes a connection, within 20 s.
loopback_listening() {
  local _
  for _ in $(seq 1 200); do
    loopback_answering "$@" && return 0
    sleep 0.1
  done
  return 1
}

loopback_answering() {
  local endpoint
  for endpoint in "$@"; do
    python3 -c "import socket,sys; socket.create_connection((sys.argv[1], int(sys.argv[2])), 1).close()" \
      "${endpoint%:*}" "${endpoint##*:}" 2>/dev/null || return 1
  done
}
