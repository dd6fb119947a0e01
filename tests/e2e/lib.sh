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

# make_tone FILE SECONDS [FREQ]: a sine tone encoded by the file's extension (wav, mp3).
make_tone() {
  local file=$1 seconds=$2 freq=${3:-440}
  local buffers=$((seconds * 44100 / 1024 + 1)) enc
  case "$file" in
    *.mp3) enc="lamemp3enc ! xingmux" ;;
    *.wav) enc="wavenc" ;;
    *) fail "make_tone: no encoder for $file" ;;
  esac
  gst-launch-1.0 -q audiotestsrc num-buffers=$buffers freq=$freq volume=0.5 ! \
    audio/x-raw,rate=44100,channels=2 ! audioconvert ! $enc ! filesink location="$file" \
    || fail "could not make $file"
}

# streams: how many streams play into the sound server now.
streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }
playing() { [ "$(streams)" -gt 0 ]; }
silent() { [ "$(streams)" -eq 0 ]; }

# loudness: the peak of what the null sink plays over about one second, 0 to 32767.
loudness() {
  timeout 1.5 parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw \
    2>/dev/null > "$E2E_HOME/monitor.raw" || true
  python3 -c '
import sys, array
a = array.array("h"); a.frombytes(open(sys.argv[1], "rb").read()[:(1 << 20) & ~1])
print(max((abs(x) for x in a), default=0))' "$E2E_HOME/monitor.raw"
}

# loud / quiet: whether the output is above or below a peak (the server lags by a second or two,
# so callers wait with wait_until).
loud() { [ "$(loudness)" -gt 1000 ]; }
quiet() { [ "$(loudness)" -lt 100 ]; }
