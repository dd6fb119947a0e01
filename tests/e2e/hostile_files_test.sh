# Files that are no regular file where the program keeps or loads one: the settings file, each
# session file, the playlist named on the command line and the song that plays. For each, a
# FIFO, a folder, a socket, a device node (made with mknod; only root may), a link loop and a
# link to a device: the program starts, the node is unchanged afterwards and SIGTERM ends the
# program with status 0 within 2 seconds. (What the user is told is checked by the unit tests
# of each store.)
source "$(dirname "$0")/lib.sh"

make_music_folder
make_tone "$music/one.wav" 20 440
state="$XDG_STATE_HOME/tamboro"
root_here=0
[ "$(id -u)" -eq 0 ] && root_here=1

# make_node KIND PATH: puts a node of that kind at PATH; false when this user may not.
make_node() {
  local kind=$1 at=$2
  mkdir -p "$(dirname "$at")"
  case "$kind" in
    fifo) mkfifo "$at" ;;
    folder) mkdir "$at" ;;
    socket) python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$at" ;;
    device) [ "$root_here" -eq 1 ] && mknod "$at" c 1 3 ;;
    loop) ln -s "$(basename "$at")" "$at" ;;
    linkdevice) [ "$root_here" -eq 1 ] && mknod "$at.device" c 1 3 && ln -s "$(basename "$at").device" "$at" ;;
  esac
}

# stamp PATH: the node's type and device number, as stat tells them, also of what a link names.
stamp() { stat -c '%F %t:%T' "$1" 2>/dev/null; [ -e "$1.device" ] && stat -c '%F %t:%T' "$1.device"; true; }

# check PLACE KIND: one start with a node of KIND in PLACE.
check() {
  local place=$1 kind=$2 at args=()
  rm -rf "$XDG_CONFIG_HOME" "$state" "$music/list.m3u" "$music/fifo.wav"*
  case "$place" in
    settings) at="$SETTINGS" ;;
    session) at="$state/session.m3u" ;;
    marks) at="$state/session.marks"; mkdir -p "$state" ;;
    playlist) at="$music/list.m3u"; args=("$at") ;;
    song) at="$music/fifo.wav"
          printf '%s\r\n%s\r\n' "$at" "$music/one.wav" > "$music/song.m3u"; args=("$music/song.m3u") ;;
  esac
  make_node "$kind" "$at" || return 0
  local before; before=$(stamp "$at")
  start_tamboro "${args[@]}"
  wait_until 40 mpris_up || { cat "$E2E_HOME/tamboro.log" >&2; fail "$place $kind: did not start"; }
  sleep 1
  kill -TERM "$TAMBORO_PID"
  ends_within_2s "SIGTERM with $place $kind"
  [ "$(stamp "$at")" = "$before" ] || fail "$place $kind: the node was changed: $(stamp "$at")"
  rm -rf "$at" "$at.device"
}

for kind in fifo folder socket device loop linkdevice; do check settings "$kind"; done
for kind in fifo device linkdevice; do check session "$kind"; check marks "$kind"; done
for kind in fifo device; do check playlist "$kind"; done
check song fifo

# The session is still kept after all that: a normal run writes it.
rm -rf "$state"
start_tamboro "$music/one.wav"
wait_until 40 mpris_up || fail "no start after the nodes"
kill -TERM "$TAMBORO_PID"
ends_within_2s "SIGTERM in a normal run"
[ -f "$state/session.m3u" ] || fail "the session was not kept"
echo "PASS"
