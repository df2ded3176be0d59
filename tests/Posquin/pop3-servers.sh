#!/usr/bin/env bash
# Runs a test program beside two real POP3 servers on loopback port 110: the scripted server of
# these tests and Debian's Dovecot with a mailbox of three messages. Each run takes addresses of
# its own in 127.0.0.0/8, so runs side by side never meet. The servers are stopped by their
# process ids when the program ends.
# Usage: pop3-servers.sh <emulator> <test program> [arguments...]
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
emulator=$1
shift

source "$here/../../scripts/loopback-servers.sh"
loopback_work kavri-pop3 755
scripted=$(pick_address)
dovecot_address=$(pick_address)
refused=$(pick_address)

mkdir "$work/scripted"
loopback_start python3 "$here/pop3-script-server.py" "$scripted" "$work/scripted"

# Dovecot: a configuration of its own, one passwd-file user (nobody's ids) with a Maildir.
mkdir -p "$work/run" "$work/state" "$work/mail/Maildir/new" "$work/mail/Maildir/cur" "$work/mail/Maildir/tmp"
for n in 1 2 3; do
  printf 'From: test@example.org\r\nSubject: message %s\r\n\r\nBody %s\r\n' "$n" "$n" \
    > "$work/mail/Maildir/new/100000000$n.kavri$n.localhost"
done
chown -R 65534:65534 "$work/mail"
echo "kavri:{PLAIN}secret:65534:65534::$work/mail::" > "$work/users"
cat > "$work/dovecot.conf" <<EOF
base_dir = $work/run
state_dir = $work/state
log_path = $work/dovecot.log
protocols = pop3
listen = $dovecot_address
ssl = no
disable_plaintext_auth = no
auth_mechanisms = plain
mail_location = maildir:~/Maildir
first_valid_uid = 1
passdb {
  driver = passwd-file
  args = scheme=PLAIN $work/users
}
userdb {
  driver = passwd-file
  args = $work/users
}
service pop3-login {
  inet_listener pop3 {
    port = 110
  }
}
EOF
loopback_start dovecot -F -c "$work/dovecot.conf"

if ! loopback_listening "$scripted:110" "$dovecot_address:110"; then
  echo "pop3-servers: the servers did not start" >&2
  cat "$work/dovecot.log" >&2 2>/dev/null
  exit 1
fi

export KAVRI_POP3_SCRIPTED="$scripted" KAVRI_POP3_SCRIPTED_DIR="$work/scripted"
export KAVRI_POP3_DOVECOT="$dovecot_address" KAVRI_POP3_MAILDIR="$work/mail/Maildir"
export KAVRI_POP3_REFUSED="$refused"
"$emulator" "$@"
