# The session comes back: after an exit, a start without a playlist has the same playlist and
# current entry, plays nothing until Play (whatever is damaged), and Play resumes the song where it
# was left; it is written shortly after a change, so a kill loses nothing. An
# entry whose file is missing stays, with the missing-files message; a damaged session file
# is set aside and the program starts all the same.
source "$(dirname "$0")/lib.sh"
need_sound_server

export XDG_STATE_HOME="$E2E_HOME/state" # not the default one, to see it followed
state="$XDG_STATE_HOME/tamboro"
make_music_folder
make_tone "$music/first.wav" 30 660
make_tone "$music/gone.wav" 5 330
# 440 Hz for its first ten seconds, then 880 Hz: the pitch tells where in the song it is.
python3 - "$music/changing.wav" <<'PY' || fail "could not make changing.wav"
import math, struct, sys, wave
rate = 44100
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(2); w.setsampwidth(2); w.setframerate(rate)
    frames = bytearray()
    for i in range(rate * 60):
        freq = 440 if i < rate * 10 else 880
        v = int(16000 * math.sin(2 * math.pi * freq * i / rate))
        frames += struct.pack("<hh", v, v)
    w.writeframes(bytes(frames))
PY
printf '%s\r\n' "$music/first.wav" "$music/changing.wav" "$music/gone.wav" > "$music/list.m3u"

# First run: entry 2 plays into its second part, then the program exits.
start_tamboro "$music/list.m3u"
wait_until 40 near_pitch 660 || fail "entry 1 does not play (pitch $(pitch))"
xdotool key alt+n
wait_until 40 near_pitch 880 || fail "entry 2 did not reach its second part (pitch $(pitch))"
stop_tamboro
[ "$(tr -d '\r' < "$state/session.m3u")" = "$(printf '%s\n' "$music/first.wav" "$music/changing.wav" "$music/gone.wav")" ] \
  || fail "the kept playlist is not the playlist: $(cat -A "$state/session.m3u")"
grep -qx 'Entry=2' "$state/session.marks" || fail "current entry not kept: $(cat "$state/session.marks")"
position=$(sed -n 's/^Position=//p' "$state/session.marks")
python3 -c "import sys; sys.exit(0 if 10 <= float(sys.argv[1]) < 60 else 1)" "$position" \
  || fail "position $position is not in the second part of entry 2"

# Second run, no argument: the playlist is back, gone.wav kept though missing, and nothing plays.
rm "$music/gone.wav"
start_tamboro
wait_until 40 has_tray_icon || fail "no tray icon"
splash_over() { [ -z "$(window_of Tamboro)" ] && silent; }
wait_until 30 splash_over || fail "the splash or its theme did not end"
silent || fail "the session played before Play"
# The tray menu's files submenu shows the playlist brought back.
open_tray_menu
xdotool key f
wait_until 10 menu_open 2 || fail "Files in playlist did not open"
screenshot session-restored
xdotool key Escape Escape
wait_until 10 menu_closed || fail "the tray menu did not close"
# Play resumes entry 2 where it was left: 880 Hz, never its first part.
xdotool key alt+p
heard=""
resumed() {
  local p; p=$(pitch)
  [ $((p * 100)) -gt $((440 * 95)) ] && [ $((p * 100)) -lt $((440 * 105)) ] && heard=440
  [ $((p * 100)) -gt $((880 * 95)) ] && [ $((p * 100)) -lt $((880 * 105)) ]
}
wait_until 40 resumed || fail "Play did not resume entry 2 (pitch $(pitch))"
[ -z "$heard" ] || fail "Play started entry 2 from its beginning"
# Next lands on the missing gone.wav (told, as for any missing entry); the next Next wraps to
# entry 1. The missing entry stays kept.
xdotool key alt+n
sleep 1
xdotool key alt+n
wait_until 40 near_pitch 660 || fail "Next did not wrap to entry 1 (pitch $(pitch))"
stop_tamboro
grep -q "gone.wav" "$state/session.m3u" || fail "the missing entry was dropped from the session"

# A playlist opened a few seconds before a kill -9 is the session after it.
printf '%s\r\n' "$music/changing.wav" > "$music/other.m3u"
start_tamboro
wait_until 40 has_tray_icon || fail "no tray icon"
second=0
"$TAMBORO_EXE" "$music/other.m3u" >/dev/null 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "the hand-over ended with $second"
sleep 5
kill -KILL "$TAMBORO_PID"
wait "$TAMBORO_PID" 2>/dev/null || true
TAMBORO_PID=""
[ "$(tr -d '\r' < "$state/session.m3u")" = "$music/changing.wav" ] \
  || fail "the playlist opened before a kill is not kept: $(cat -A "$state/session.m3u")"

# A damaged kept playlist is set aside and told; the program starts with an empty playlist.
printf 'not\0text' > "$state/session.m3u"
start_tamboro
wait_until 40 has_tray_icon || fail "no tray icon after a damaged session"
# The icon may dock while start-up still runs: wait for the copy rather than look once.
set_aside() { ls "$state"/session.m3u.damaged-* >/dev/null 2>&1; }
wait_until 20 set_aside || fail "the damaged session file was not set aside"
stop_tamboro

# Damaged marks, or none: the playlist comes back and plays nothing by itself.
printf '%s\r\n' "$music/first.wav" > "$state/session.m3u"
for marks in 'Entry=x' ''; do
  printf '%s\n' "$marks" > "$state/session.marks"
  start_tamboro
  wait_until 40 has_tray_icon || fail "no tray icon with marks '$marks'"
  wait_until 30 splash_over || fail "the splash or its theme did not end"
  sleep 3
  silent || fail "the session played by itself with marks '$marks'"
  stop_tamboro
done
echo "PASS"
