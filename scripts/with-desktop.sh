#!/usr/bin/env bash
# Runs a command inside a private virtual desktop: Xvfb with jwm (a window manager with a
# tray and a work area) and a private session bus; with --audio also a PulseAudio server
# whose default sink is a null sink (its monitor can be recorded). Everything it starts
# ends with the command.
set -euo pipefail

audio=0
if [ "${1:-}" = "--audio" ]; then audio=1; shift; fi

runtime=$(mktemp -d /tmp/tamboro-desktop.XXXXXX)
chmod 700 "$runtime"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

exec 3>"$runtime/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -noreset -nolisten tcp >"$runtime/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.05; done
exec 3>&-
export DISPLAY=":$(head -n1 "$runtime/display")"

jwm >"$runtime/jwm.log" 2>&1 &
pids+=($!)

eval "$(dbus-launch --sh-syntax)"
export DBUS_SESSION_BUS_ADDRESS DBUS_SESSION_BUS_PID

if [ "$audio" = 1 ]; then
  export XDG_RUNTIME_DIR="$runtime"
  export PULSE_RUNTIME_PATH="$runtime/pulse"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix \
    >"$runtime/pulse.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
  pactl set-default-sink nullsink >/dev/null 2>&1 || true
fi

# Give the window manager a moment to take the screen and its tray.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.05; done

"$@"
