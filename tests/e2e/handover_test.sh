# One running player per session: a second start hands its playlist (or a media file, as
# "Open with" gives it) to the running one and ends with status 0, with one tray icon; a start
# without a playlist opens the editor; bad hand-overs change nothing. Without a session bus every start runs on its own and says nothing.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

make_music_folder
mkdir -p "$music/elsewhere" "$music/folder.m3u"
make_tone "$music/low.wav" 60 440
make_tone "$music/high.wav" 60 880
printf '%s\r\n' "$music/low.wav" > "$music/first.m3u"
printf '%s\r\n' "$music/high.wav" > "$music/elsewhere/second.m3u"
printf '%s\r\n' "$music/low.wav" > "$music/again.m3u"
printf '%s\r\n' "$music/low.wav" > "$music/Dad's \"best\" list.m3u"
printf 'a\0b\r\n' > "$music/binary.m3u"
mkfifo "$music/pipe.m3u"

tray_icons() {
  xwininfo -root -tree 2>/dev/null | grep -c '"Tamboro": ("tamboro" "Tamboro")  23x23' || true
}
icons_are() { [ "$(tray_icons)" -eq "$1" ]; }
# second_start ARGS...: another start from another folder; must end by itself with status 0.
second_start() {
  local status=0
  (cd "$music/elsewhere" && timeout 60 "$TAMBORO_EXE" "$@") >"$E2E_HOME/second.log" 2>&1 ||
    status=$?
  [ "$status" -eq 0 ] || { cat "$E2E_HOME/second.log" >&2; fail "second start $* ended with $status"; }
}
alive() { kill -0 "$TAMBORO_PID" 2>/dev/null || fail "the running player is gone"; }

start_tamboro "$music/first.m3u"
wait_until 40 has_tray_icon || fail "no tray icon"
wait_until 30 near_pitch 440 || fail "the first playlist is not heard (pitch $(pitch))"

# A playlist given relative to the second start's own folder.
second_start second.m3u
wait_until 30 near_pitch 880 || fail "the handed-over playlist is not heard (pitch $(pitch))"
alive
[ "$(tray_icons)" -eq 1 ] || fail "$(tray_icons) tray icons after a hand-over"
screenshot handover-one-icon

# Names are taken exactly as given, quotes included; the first entry plays from its beginning.
second_start "$music/Dad's \"best\" list.m3u"
wait_until 30 near_pitch 440 || fail "a playlist with quotes in its name was not handed over (pitch $(pitch))"

# Without a playlist the running player opens its editor.
[ -z "$(window_of Tamboro)" ] || fail "the editor was open too early"
second_start
wait_until 20 window_shown Tamboro || fail "a bare second start did not open the editor"
second_start "$music/low.wav"
alive

# What cannot be read is told and changes nothing: the song plays on, nothing blocks.
for bad in "$music/folder.m3u" "$music/pipe.m3u" "$music/missing-here.txt.m3u" "$music/binary.m3u" \
           "\"$music/again.m3u\""; do
  second_start "$bad"
  alive
done
wait_until 30 near_pitch 440 || fail "the song stopped after a bad hand-over (pitch $(pitch))"
sleep 2
near_pitch 440 || fail "a bad hand-over stopped the song or replaced the playlist (pitch $(pitch))"
# Over the bus such a playlist is an error, and still nothing changes.
for bad in "$music/missing-here.m3u" "$music/folder.m3u"; do
  app_call org.freedesktop.Application.Open "['file://$bad']" "{}" \
    >"$E2E_HOME/call.log" 2>&1 && fail "a playlist that cannot be read was taken: $bad"
  grep -q "Could not read the playlist" "$E2E_HOME/call.log" || fail "$bad got $(cat "$E2E_HOME/call.log")"
  mpris_call org.mpris.MediaPlayer2.Player.OpenUri "'file://$bad'" \
    >"$E2E_HOME/call.log" 2>&1 && fail "OpenUri took a playlist that cannot be read: $bad"
done
sleep 1
near_pitch 440 || fail "a bad playlist over the bus stopped the song (pitch $(pitch))"
app_call org.freedesktop.Application.Open "['ftp://example.org/list.m3u']" "{}" \
  >"$E2E_HOME/call.log" 2>&1 && fail "an ftp address was accepted"
grep -q InvalidArgs "$E2E_HOME/call.log" || fail "an ftp address got $(cat "$E2E_HOME/call.log")"
app_call org.freedesktop.Application.Activate "{'display': <'elsewhere:7'>}" \
  >"$E2E_HOME/call.log" 2>&1 && fail "a call from another display was taken"
# ActivateAction is there, and names no action it does not have.
app_call org.freedesktop.Application.ActivateAction "'dance'" "[]" "{}" \
  >"$E2E_HOME/call.log" 2>&1 && fail "an unknown action was taken"
grep -q "no action named dance" "$E2E_HOME/call.log" || fail "ActivateAction got $(cat "$E2E_HOME/call.log")"
mpris_call org.mpris.MediaPlayer2.Player.SetPosition /org/tamboro/Tamboro/Track/999 5000000 \
  >/dev/null || fail "a stale track id was not answered"
mpris_call org.mpris.MediaPlayer2.Player.OpenUri "'file:///dev/null'" \
  >"$E2E_HOME/call.log" 2>&1 && fail "a device was opened"
alive

# The same display spelt another way is the same display: no second player.
(export DISPLAY="$DISPLAY.0"; second_start "$music/elsewhere/second.m3u")
wait_until 30 near_pitch 880 || fail "a hand-over from \"$DISPLAY.0\" was not taken (pitch $(pitch))"
[ "$(tray_icons)" -eq 1 ] || fail "$(tray_icons) tray icons after a hand-over from $DISPLAY.0"
app_call org.freedesktop.Application.Open "['file://otherhost$music/first.m3u']" "{}" \
  >"$E2E_HOME/call.log" 2>&1 && fail "a file of another host was taken as a local one"
grep -q InvalidArgs "$E2E_HOME/call.log" || fail "another host's file got $(cat "$E2E_HOME/call.log")"

# A player that does not answer (stopped) is waited for, never doubled: the second start tells
# the user, waits, and hands over once the player runs again.
kill -STOP "$TAMBORO_PID"
(cd "$music/elsewhere" && timeout 60 "$TAMBORO_EXE" "$music/again.m3u") >"$E2E_HOME/waiting.log" 2>&1 &
waiting=$!
sleep 7
kill -0 "$waiting" 2>/dev/null || { kill -CONT "$TAMBORO_PID"; cat "$E2E_HOME/waiting.log" >&2; fail "the second start did not wait"; }
[ "$(tray_icons)" -eq 1 ] || { kill -CONT "$TAMBORO_PID"; fail "a second player started beside a stopped one"; }
grep -q "does not answer" "$E2E_HOME/waiting.log" || { kill -CONT "$TAMBORO_PID"; fail "the wait was not told"; }
kill -CONT "$TAMBORO_PID"
status=0
wait "$waiting" || status=$?
[ "$status" -eq 0 ] || { cat "$E2E_HOME/waiting.log" >&2; fail "the waiting start ended with $status"; }
wait_until 30 near_pitch 440 || fail "the request that waited was not taken (pitch $(pitch))"

# "Open with" on a media file (Exec=tamboro %f): handed over, added and played.
second_start "$music/high.wav"
wait_until 30 near_pitch 880 || fail "a handed-over media file is not heard (pitch $(pitch))"
[ "$(tray_icons)" -eq 1 ] || fail "$(tray_icons) tray icons at the end"
stop_tamboro

# The first start with a media file plays it too.
start_tamboro "$music/low.wav"
wait_until 40 near_pitch 440 || fail "a media file on the command line is not heard (pitch $(pitch))"
stop_tamboro

# Without a session bus: two starts run side by side and neither says a word.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_HOME/no-bus"
start_tamboro "$music/first.m3u"
first=$TAMBORO_PID
wait_until 40 has_tray_icon || fail "no tray icon without a bus"
"$TAMBORO_EXE" "$music/elsewhere/second.m3u" >"$E2E_HOME/alone.log" 2>&1 &
TAMBORO_PID=$!
wait_until 30 icons_are 2 || fail "without a bus a second start did not run alone"
stop_tamboro
TAMBORO_PID=$first
stop_tamboro
for log in tamboro.log alone.log; do
  [ ! -s "$E2E_HOME/$log" ] || { cat "$E2E_HOME/$log" >&2; fail "$log is not empty without a bus"; }
done
echo "PASS"
