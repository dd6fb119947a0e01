# Playlists written on Linux end their lines in LF alone: given on the command line, such a
# list plays entry by entry and no notification tells of missing files. The same list with
# a missing entry does tell, which shows the watch below sees notifications at all.
source "$(dirname "$0")/lib.sh"
need_sound_server

make_music_folder
make_tone "$music/one.mp3" 30 440
make_tone "$music/two.wav" 30 660
printf '%s\n' "$music/one.mp3" "$music/gone.mp3" "$music/two.wav" > "$music/missing.m3u"
printf '%s\n' "$music/one.mp3" "$music/two.wav" > "$music/list.m3u"
# No splash: with the editor hidden, a window of ours on screen is a notification.
settings_without_splash

WATCH_PID=""
# watch_windows FILE: notes in FILE every moment a window of ours shows, until stop_watching.
watch_windows() {
  : > "$1"
  while :; do
    [ -n "$(window_of Tamboro)" ] && echo shown >> "$1"
    sleep 0.1
  done &
  WATCH_PID=$!
}
stop_watching() {
  if [ -n "$WATCH_PID" ]; then kill "$WATCH_PID" 2>/dev/null || true; wait "$WATCH_PID" 2>/dev/null || true; fi
  WATCH_PID=""
}
trap 'stop_watching; e2e_cleanup' EXIT

# A missing entry: the first entry plays and the missing-files notification shows.
watch_windows "$E2E_HOME/missing.seen"
start_tamboro "$music/missing.m3u"
wait_until 40 playing || fail "nothing plays from the list with a missing entry"
wait_until 20 near_pitch 440 || fail "entry 1 does not play (pitch $(pitch))"
wait_until 20 test -s "$E2E_HOME/missing.seen" || fail "no notification of the missing file"
screenshot playlist-missing-file
stop_watching
stop_tamboro

# Every entry there: entry 1 plays, Alt+N reaches entry 2, and nothing was told.
watch_windows "$E2E_HOME/list.seen"
start_tamboro "$music/list.m3u"
wait_until 40 playing || fail "nothing plays from the LF playlist"
wait_until 20 near_pitch 440 || fail "entry 1 of the LF playlist does not play (pitch $(pitch))"
xdotool key alt+n
wait_until 20 near_pitch 660 || fail "Alt+N did not reach entry 2 (pitch $(pitch))"
stop_watching
[ -s "$E2E_HOME/list.seen" ] && fail "a notification showed for a playlist whose files all exist"
stop_tamboro

# A big playlist loads on a worker: an exit right after start, while it may still load, ends
# cleanly; started again, entry 1 plays and the editor lists the entries.
seq 50000 | sed "s|.*|$music/one.mp3|" > "$music/big.m3u"
echo "$music/two.wav" >> "$music/big.m3u"
start_tamboro "$music/big.m3u"
wait_until 20 has_tray_icon || fail "no tray icon with the big playlist"
stop_tamboro
start_tamboro "$music/big.m3u"
wait_until 40 playing || fail "nothing plays from the big playlist"
wait_until 20 near_pitch 440 || fail "entry 1 of the big playlist does not play (pitch $(pitch))"
open_editor
screenshot big-playlist
stop_tamboro
echo "PASS"
