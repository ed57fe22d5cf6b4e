#!/usr/bin/env bash
# The installer's apt-get waits while another package manager holds the lock, and says so
# clearly when the wait runs out; other failures come back at once. A stand-in apt-get on the
# PATH plays the package manager.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(mktemp -d)
trap 'rm -rf "$bin"' EXIT
# Fails as a held lock does while $bin/held counts down, then succeeds; "broken" fails otherwise.
cat >"$bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
dir=$(dirname "$0")
echo "$*" >>"$dir/calls"
if [ "$1" = broken ]; then echo "E: Unable to locate package broken" >&2; exit 100; fi
held=$(cat "$dir/held")
if [ "$held" -gt 0 ]; then
  echo $((held - 1)) >"$dir/held"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  exit 100
fi
echo "installed $*"
FAKE
chmod +x "$bin/apt-get"
export PATH="$bin:$PATH" RR_APT_LOCK_STEP=0
. "$here/deps.sh"
fail() { echo "FAIL: $*"; exit 1; }

echo 2 >"$bin/held"
out=$(RR_APT_LOCK_WAIT=10 rr_apt "" install x 2>&1) || fail "a lock held for a while: $out"
[ "$(wc -l <"$bin/calls")" = 3 ] || fail "expected three tries, got $(cat "$bin/calls")"
grep -q "waiting for it" <<<"$out" || fail "the wait is not said: $out"

echo 99 >"$bin/held"
code=0
out=$(RR_APT_LOCK_WAIT=0 rr_apt "" install x 2>&1) || code=$?
[ "$code" = 1 ] || fail "a lock that stays held ended with $code"
grep -q "has held apt's lock for 0 seconds: let it finish" <<<"$out" || fail "no clear message: $out"

: >"$bin/calls"
code=0
out=$(rr_apt "" broken 2>&1) || code=$?
[ "$code" = 100 ] && [ "$(wc -l <"$bin/calls")" = 1 ] || fail "another failure was retried or hidden: $code"
grep -q "Unable to locate package" <<<"$out" || fail "apt's own error is not shown: $out"
echo "deps.sh waits for apt's lock"
