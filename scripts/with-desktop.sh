#!/usr/bin/env bash
# Runs a command inside a private virtual desktop: Xvfb with jwm (a window manager with a
# tray and a work area) and a private session bus; with --audio also a PulseAudio server
# whose default sink is a null sink (its monitor can be recorded), and $TAMBORO_SOUND_SERVER,
# a command that starts that server again after a test ended it. With --announce NAME it
# says on one line which display NAME runs on. Everything it starts ends with the command.
#
# Stopping the script (Ctrl+C, SIGTERM, a closed terminal) asks the command to end with
# SIGTERM and waits for it; the desktop goes only then, so a program's exit steps still have
# their display and save what they save. A second stop ends the command at once. The script
# ends with the command's exit status.
set -euo pipefail

audio=0
announce=""
while [ $# -gt 0 ]; do
  case "$1" in
    --audio) audio=1; shift ;;
    --announce) announce=${2:?--announce needs a name}; shift 2 ;;
    *) break ;;
  esac
done

runtime=$(mktemp -d /tmp/tamboro-desktop.XXXXXX)
chmod 700 "$runtime"
pids=()
command_pid=""
cleanup() {
  if [ -n "$command_pid" ]; then kill -KILL "$command_pid" 2>/dev/null || true; fi
  # A sound server started again by a test is ours too.
  if [ -s "$runtime/servers" ]; then
    while read -r pid; do kill "$pid" 2>/dev/null || true; done <"$runtime/servers"
  fi
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

# The desktop's servers run in sessions of their own: a Ctrl+C in the terminal reaches the
# command and this script, never the display under the command's feet.
exec 3>"$runtime/display"
setsid Xvfb -displayfd 3 -screen 0 1280x800x24 -noreset -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.05; done
exec 3>&-
export DISPLAY=":$(head -n1 "$runtime/display")"

setsid jwm >"$runtime/jwm.log" 2>&1 &
pids+=($!)

eval "$(setsid dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

if [ "$audio" = 1 ]; then
  export XDG_RUNTIME_DIR="$runtime"
  export PULSE_RUNTIME_PATH="$runtime/pulse"
  cat >"$runtime/sound-server" <<'SERVER'
#!/usr/bin/env bash
# Starts the desktop's sound server and waits until it answers.
setsid pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix \
  >>"$XDG_RUNTIME_DIR/pulse.log" 2>&1 &
echo $! >>"$XDG_RUNTIME_DIR/servers"
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl set-default-sink nullsink >/dev/null 2>&1 || true
SERVER
  chmod +x "$runtime/sound-server"
  export TAMBORO_SOUND_SERVER="$runtime/sound-server"
  "$TAMBORO_SOUND_SERVER"
fi

# Give the window manager a moment to take the screen and its tray.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

if [ -n "$announce" ]; then
  echo "No X display: starting $announce on virtual display $DISPLAY (Xvfb) with a tray host (jwm)."
fi

stop_requested=0
stop_command() {
  if [ "$stop_requested" = 1 ]; then
    kill -KILL "$command_pid" 2>/dev/null || true
  else
    stop_requested=1
    kill -TERM "$command_pid" 2>/dev/null || true
  fi
}

# In the background, so the traps run while it lives, and in a session of its own, so it ends
# only the way stop_command ends it; stdin stays the script's own.
setsid "$@" <&0 &
command_pid=$!
trap stop_command INT TERM HUP
status=0
while :; do
  # A trapped signal ends the wait early (status above 128); wait again until it is gone.
  wait "$command_pid" && status=0 || status=$?
  kill -0 "$command_pid" 2>/dev/null || break
done
command_pid=""
exit "$status"
