# Shared steps of the end-to-end tests. Source it with the program's path as $1.
set -euo pipefail

TAMBORO_EXE=${1:?the path of the tamboro executable}
if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL: no X display; run the tests through scripts/test.sh, which provides one" >&2
  exit 1
fi
unset QT_QPA_PLATFORM

E2E_HOME=$(mktemp -d /tmp/tamboro-e2e.XXXXXX)
export HOME="$E2E_HOME"
export XDG_CONFIG_HOME="$E2E_HOME/.config"
SETTINGS="$XDG_CONFIG_HOME/Quorvane/Tamboro.ini"
TAMBORO_PID=""

e2e_cleanup() {
  if [ -n "$TAMBORO_PID" ] && kill -0 "$TAMBORO_PID" 2>/dev/null; then
    kill -KILL "$TAMBORO_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_HOME"
}
trap e2e_cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# start_tamboro [ARGS...]: starts the program in the background, output to $E2E_HOME/tamboro.log.
start_tamboro() {
  "$TAMBORO_EXE" "$@" >"$E2E_HOME/tamboro.log" 2>&1 &
  TAMBORO_PID=$!
}

# wait_until SECONDS COMMAND...: retries the command until it succeeds or the time is up.
wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# stop_tamboro: SIGTERM, which ends the program the orderly way; fails on a non-zero exit.
stop_tamboro() {
  kill -TERM "$TAMBORO_PID"
  local status=0
  wait "$TAMBORO_PID" || status=$?
  TAMBORO_PID=""
  if [ "$status" -ne 0 ]; then
    cat "$E2E_HOME/tamboro.log" >&2
    fail "tamboro exited with status $status"
  fi
}

# window_of TITLE: the id of a visible window with exactly that title.
window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }

# screenshot NAME: the whole screen, kept beside the build for a person to look at.
screenshot() {
  local dir="${TAMBORO_BUILD_DIR:-/tmp}/screenshots"
  mkdir -p "$dir"
  import -window root "$dir/$1.png"
}
