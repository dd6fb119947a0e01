# The two steps every end-to-end script needs, also the sway session's, which runs as another
# user without the set-up of lib.sh.

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_until SECONDS COMMAND...: retries the command until it succeeds or the time is up.
wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}
