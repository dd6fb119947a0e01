# Shared steps of the end-to-end tests. Source it with the program's path as $1.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/basics.sh"

TAMBORO_EXE=${1:?the path of the tamboro executable}
if [ -z "${DISPLAY:-}" ]; then
  echo "FAIL: no X display; run the tests through scripts/test.sh, which provides one" >&2
  exit 1
fi
unset QT_QPA_PLATFORM

E2E_HOME=$(mktemp -d /tmp/tamboro-e2e.XXXXXX)
export HOME="$E2E_HOME"
export XDG_CONFIG_HOME="$E2E_HOME/.config"
export XDG_STATE_HOME="$E2E_HOME/.local/state"
SETTINGS="$XDG_CONFIG_HOME/Quorvane/Tamboro.ini"
# The test's songs and playlists, once make_music_folder has made the folder.
music="$E2E_HOME/music"
TAMBORO_PID=""

e2e_cleanup() {
  if [ -n "$TAMBORO_PID" ] && kill -0 "$TAMBORO_PID" 2>/dev/null; then
    kill -KILL "$TAMBORO_PID" 2>/dev/null || true
  fi
  rm -rf "$E2E_HOME"
}
trap e2e_cleanup EXIT

# need_sound_server / need_session_bus: the desktop the test runs on has what it listens to or
# talks over (scripts/test.sh provides both).
need_sound_server() { pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test.sh"; }
need_session_bus() {
  [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run through scripts/test.sh"
}

# make_music_folder: makes $music, empty.
make_music_folder() { mkdir -p "$music"; }

# settings_without_splash: a settings file that turns the splash (and its theme) off and leaves
# everything else to the program.
settings_without_splash() {
  mkdir -p "$(dirname "$SETTINGS")"
  printf '[Global]\nSplash=0\n' > "$SETTINGS"
}

# full_settings_without_splash [OPTION...]: a settings file with every section, so the program has
# none to add, and the splash off; each OPTION (Key=value) goes under [Options].
full_settings_without_splash() {
  mkdir -p "$(dirname "$SETTINGS")"
  {
    printf '[Global]\nSplash=0\n[Window]\n[Options]\n'
    [ $# -eq 0 ] || printf '%s\n' "$@"
    printf '[%s]\n' Hotkeys 'Hotkeys\Play' 'Hotkeys\Stop' 'Hotkeys\Pause' 'Hotkeys\Next' 'Hotkeys\Previous'
  } > "$SETTINGS"
}

# start_tamboro [ARGS...]: starts the program in the background, output to $E2E_HOME/tamboro.log.
start_tamboro() {
  "$TAMBORO_EXE" "$@" >"$E2E_HOME/tamboro.log" 2>&1 &
  TAMBORO_PID=$!
}

# own_players: the program's processes on this test's desktop, one pid a line. Other tests run
# theirs side by side on desktops of their own, each with its own session bus.
own_players() {
  local pid
  for pid in $(pgrep -f "^$TAMBORO_EXE( |\$)" || true); do
    grep -qzxF "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" "/proc/$pid/environ" 2>/dev/null \
      && echo "$pid"
  done
  return 0
}

# reap_tamboro WHAT: collects the ending program's exit status, which must be 0 (WHAT ended it).
reap_tamboro() {
  local status=0
  wait "$TAMBORO_PID" || status=$?
  TAMBORO_PID=""
  [ "$status" -eq 0 ] || { cat "$E2E_HOME/tamboro.log" >&2; fail "$1: exit status $status"; }
}

# stop_tamboro: SIGTERM, which ends the program the orderly way; fails on a non-zero exit.
stop_tamboro() {
  kill -TERM "$TAMBORO_PID"
  reap_tamboro SIGTERM
}

# ended_cleanly WHAT: after WHAT asked the program to end, it ends, with status 0.
ended_cleanly() {
  wait_until 30 bash -c "! kill -0 $TAMBORO_PID" || fail "$1 did not end the program"
  reap_tamboro "$1"
}

# window_of TITLE: the id of a visible window with exactly that title.
window_of() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1; }
# window_shown TITLE: such a window is on screen now (for wait_until, which retries it).
window_shown() { [ -n "$(window_of "$1")" ]; }

# screenshot NAME: the whole screen, kept beside the build for a person to look at.
screenshot() {
  local dir="${TAMBORO_BUILD_DIR:-/tmp}/screenshots"
  mkdir -p "$dir"
  import -window root "$dir/$1.png"
}

# make_tone FILE SECONDS [FREQ]: a sine tone encoded by the file's extension (wav, mp3, ogg,
# opus, flac, m4a, aac).
make_tone() {
  local file=$1 seconds=$2 freq=${3:-440}
  local buffers=$((seconds * 44100 / 1024 + 1)) enc
  case "$file" in
    *.mp3) enc="lamemp3enc ! xingmux" ;;
    *.wav) enc="wavenc" ;;
    *.ogg) enc="vorbisenc ! oggmux" ;;
    *.opus) enc="audioresample ! opusenc ! oggmux" ;;
    *.flac | *.FLAC) enc="flacenc" ;;
    *.m4a) enc="avenc_aac ! mp4mux" ;;
    *.aac) enc="avenc_aac ! aacparse ! audio/mpeg,stream-format=adts" ;;
    *) fail "make_tone: no encoder for $file" ;;
  esac
  gst-launch-1.0 -q audiotestsrc num-buffers=$buffers freq=$freq volume=0.5 ! \
    audio/x-raw,rate=44100,channels=2 ! audioconvert ! $enc ! filesink location="$file" \
    || fail "could not make $file"
}

# make_three_songs: in $music (see make_music_folder) list.m3u names, by full path, entry 1
# one.mp3 at 440 Hz, entry 2 two.wav at 660 Hz and entry 3 three.mp3 at 880 Hz.
make_three_songs() {
  make_tone "$music/one.mp3" 30 440
  make_tone "$music/two.wav" 30 660
  make_tone "$music/three.mp3" 30 880
  printf '%s\r\n' "$music/one.mp3" "$music/two.wav" "$music/three.mp3" > "$music/list.m3u"
}

# streams: how many streams play into the sound server now.
streams() { pactl list short sink-inputs 2>/dev/null | wc -l; }
playing() { [ "$(streams)" -gt 0 ]; }
silent() { [ "$(streams)" -eq 0 ]; }

# record_output [SINK]: about a second of what SINK (the desktop's null sink unless named) plays,
# into $E2E_HOME/monitor.raw.
record_output() {
  timeout 1.5 parec -d "${1:-nullsink}.monitor" --format=s16le --rate=44100 --channels=2 --raw \
    2>/dev/null > "$E2E_HOME/monitor.raw" || true
}

# loudness: the peak of what the null sink plays over about one second, 0 to 32767.
loudness() {
  record_output
  python3 -c '
import sys, array
a = array.array("h"); a.frombytes(open(sys.argv[1], "rb").read()[:(1 << 20) & ~1])
print(max((abs(x) for x in a), default=0))' "$E2E_HOME/monitor.raw"
}

# loud / quiet: whether the output is above or below a peak (the server lags by a second or two,
# so callers wait with wait_until).
loud() { [ "$(loudness)" -gt 1000 ]; }
quiet() { [ "$(loudness)" -lt 100 ]; }

# pitch [SINK]: the main frequency of what the null sink (or SINK) plays now, in Hz (from zero
# crossings of the left channel over about a second).
pitch() {
  record_output "$@"
  python3 -c '
import sys, array
a = array.array("h"); a.frombytes(open(sys.argv[1], "rb").read()[:(1 << 20) & ~1])
left = a[::2]
crossings = sum(1 for i in range(1, len(left)) if (left[i - 1] < 0) != (left[i] < 0))
print(round(crossings / 2 / max(len(left) / 44100, 1e-9)))' "$E2E_HOME/monitor.raw"
}
# near_pitch HZ [SINK]: the output (or SINK) plays a tone within 5 % of HZ.
near_pitch() { local p; p=$(pitch "${@:2}"); [ $((p * 100)) -gt $(($1 * 95)) ] && [ $((p * 100)) -lt $(($1 * 105)) ]; }

# tray_icon: "X Y" of the middle of our icon in the tray, empty when there is none.
tray_icon() {
  xwininfo -root -tree 2>/dev/null | awk '
    /"Tamboro": \("tamboro" "Tamboro"\)/ {
      split($0, parts, "\\)  "); split(parts[2], geo, /[x+ ]+/)
      w = geo[1]; h = geo[2]; n = split(parts[2], abs, "+"); x = abs[n - 1]; y = abs[n]
      if (w > 4 && w < 64 && h > 4 && h < 64 && (x > 0 || y > 0)) { print int(x + w / 2), int(y + h / 2); exit }
    }'
}
has_tray_icon() { [ -n "$(tray_icon)" ]; }

# menu_levels: how many levels of the tray menu are open. Each is a window of ours that bypasses
# the window manager (override-redirect); the splash and the notification do not.
menu_levels() {
  local n=0 w
  for w in $(xwininfo -root -children 2>/dev/null | awk '/"Tamboro": \("tamboro" "Tamboro"\)/ {print $1}'); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && n=$((n + 1))
  done
  echo "$n"
}
# menu_open [LEVELS]: at least that many levels are open (1 by default); menu_closed: none is.
menu_open() { [ "$(menu_levels)" -ge "${1:-1}" ]; }
menu_closed() { [ "$(menu_levels)" -eq 0 ]; }

# open_tray_menu: presses the right button on the icon, as a user opens the menu, and waits
# until the menu is on screen.
open_tray_menu() {
  local pos; pos=$(tray_icon); [ -n "$pos" ] || fail "no tray icon"
  wait_until 10 menu_closed || fail "a tray menu was still open"
  xdotool mousemove $pos click 3
  wait_until 10 menu_open || fail "the tray menu did not open"
}

# open_editor: double-clicks the tray icon, as a user opens the playlist editor, and waits until
# it shows.
open_editor() {
  local pos; pos=$(tray_icon); [ -n "$pos" ] || fail "no tray icon"
  xdotool mousemove $pos click --repeat 2 --delay 100 1
  wait_until 20 window_shown Tamboro || fail "the editor did not open"
}

# sound_libraries: the sound libraries (GStreamer, libpulse, our sound module) the program maps
# now; none is no failure.
sound_libraries() { { grep -oE '/[^ ]*(libgst[a-z]*-1\.0|libpulse|libtamboro-sound)[^ /]*\.so[^ ]*' \
  "/proc/$TAMBORO_PID/maps" || true; } | sort -u; }
# maps_no_sound_library WHO: for two seconds the program maps none of them (WHO names it in the
# failure), and its maps could be read.
maps_no_sound_library() {
  local mapped _
  for _ in $(seq 20); do
    mapped=$(sound_libraries)
    [ -z "$mapped" ] || fail "$1 mapped sound libraries: $mapped"
    sleep 0.1
  done
  grep -q "$(basename "$TAMBORO_EXE")" "/proc/$TAMBORO_PID/maps" || fail "cannot read the process's maps"
}

# mpris_up: the player's MPRIS name is on the session bus.
mpris_up() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.mpris.MediaPlayer2.tamboro | grep -q 'boolean true'
}

# pc ARGS...: playerctl on our player, as the desktop's media keys and sound menus reach it.
pc() { playerctl --player=tamboro "$@" 2>/dev/null; }
# status_is STATUS / title_is TITLE: the player's status or song title on the bus is that now.
status_is() { [ "$(pc status)" = "$1" ]; }
title_is() { [ "$(pc metadata xesam:title)" = "$1" ]; }

# notification_shown: a window of ours is on screen, which with the splash off and the editor
# closed is the notification.
notification_shown() { window_shown Tamboro; }

# app_call METHOD ARG... / mpris_call METHOD ARG...: a call to the program's application object
# or to its MPRIS object on the session bus, as gdbus prints the answer.
app_call() { gdbus call --session --dest org.tamboro.Tamboro --object-path /org/tamboro/Tamboro --method "$@"; }
mpris_call() {
  gdbus call --session --dest org.mpris.MediaPlayer2.tamboro --object-path /org/mpris/MediaPlayer2 --method "$@"
}

# ends_within_2s WHAT: the program is gone within 2 seconds of WHAT, with status 0.
ends_within_2s() {
  local start_ns; start_ns=$(date +%s%N)
  while kill -0 "$TAMBORO_PID" 2>/dev/null; do
    [ $(( ($(date +%s%N) - start_ns) / 1000000 )) -le 2000 ] ||
      { cat "$E2E_HOME/tamboro.log" >&2; fail "$1 did not end the program within 2 s"; }
    sleep 0.05
  done
  reap_tamboro "$1"
}
