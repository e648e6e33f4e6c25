#!/usr/bin/env bash
# scripts/setup against a package lock that another process holds, as an unattended upgrade
# does on a fresh desktop. Needs root and the network to the Debian archive, and installs and
# removes the small package "hello"; so it is not part of the ctest run. Run it by hand:
#   tests/data/setup_lock_test.sh
# The lock is an fcntl lock, the kind apt and dpkg take (flock(1) would not stop apt).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root"; exit 0; }
if dpkg-query -W -f='${Status}' hello 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: hello is installed already"
  exit 0
fi
tmp=$(mktemp -d)
holder=""
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null || true
  wait 2>/dev/null || true
  apt-get remove -y -qq hello >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the set-up that wants one package that is not there, so it reaches apt.
mkdir "$tmp/scripts"
cp "$repo/scripts/setup" "$tmp/scripts/setup"
echo hello >"$tmp/scripts/packages.txt"

# hold LOCK SECONDS: takes the lock in the background and returns once it is held.
hold() {
  perl -e '
    use Fcntl qw(F_SETLKW F_WRLCK SEEK_SET O_RDWR O_CREAT);
    my ($path, $secs) = @ARGV;
    sysopen(my $fh, $path, O_RDWR | O_CREAT, 0640) or die "open $path: $!";
    my $whole_file = pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0);  # struct flock
    fcntl($fh, F_SETLKW, $whole_file) or die "lock: $!";
    $| = 1; print "held\n"; sleep $secs;' "$1" "$2" >"$tmp/held" &
  holder=$!
  for _ in $(seq 100); do
    [ -s "$tmp/held" ] && return
    sleep 0.1
  done
  fail "could not take $1"
}

# A lock that frees after 20 s: set-up says what it waits for, waits, then installs.
hold /var/lib/dpkg/lock-frontend 20
start=$SECONDS
"$tmp/scripts/setup" >"$tmp/out" 2>&1 || { cat "$tmp/out"; fail "setup failed while waiting"; }
took=$((SECONDS - start))
grep -q "waiting for process $holder (perl) to free the package lock /var/lib/dpkg/lock-frontend" \
  "$tmp/out" || { cat "$tmp/out"; fail "no line saying what it waits for"; }
[ "$took" -ge 15 ] || fail "finished after ${took} s, before the lock was free"
dpkg-query -W -f='${Status}' hello | grep -q 'install ok installed' || fail "hello not installed"
wait "$holder" || true
holder=""
apt-get remove -y -qq hello >/dev/null
echo "waited ${took} s for the lock, then installed"

# A lock that never frees within the wait: a clear line and a failure, nothing installed.
hold /var/lib/apt/lists/lock 60
if "$tmp/scripts/setup" --lock-wait=4 >"$tmp/out" 2>&1; then
  cat "$tmp/out"
  fail "setup succeeded under a held lock"
fi
grep -q "still held by process $holder (perl) after 4 s" "$tmp/out" ||
  { cat "$tmp/out"; fail "no clear line for a lock that never frees"; }
dpkg-query -W -f='${Status}' hello 2>/dev/null | grep -q 'install ok installed' &&
  fail "hello installed under a held lock"
echo "gave up after 4 s with: $(grep 'still held' "$tmp/out")"
echo "2 passed, 0 failed"
