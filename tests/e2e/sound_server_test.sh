# The sound server goes away while a song plays and comes back: the player says the output is
# not available (a notification, no error about the file), shows Paused meanwhile, and plays
# the song on by itself once the server is back, at the volume and balance it had.
source "$(dirname "$0")/lib.sh"
need_sound_server
[ -n "${TAMBORO_SOUND_SERVER:-}" ] || fail "no way to start the sound server again: run through scripts/test.sh"
need_session_bus

full_settings_without_splash Volume=-600 Balance=600
make_music_folder
make_tone "$music/song.wav" 60 440
printf 'song.wav\r\n' > "$music/list.m3u"

server_gone() { ! pactl info >/dev/null 2>&1; }
# levels_kept: our stream's left side is 6 dB below its right, which is at -6 dB.
levels_kept() {
  pactl list sink-inputs 2>/dev/null | grep -E '^\s*Volume:' | grep -q -- '-12.00 dB.*-6.00 dB'
}

start_tamboro "$music/list.m3u"
wait_until 40 near_pitch 440 || fail "the song does not play (pitch $(pitch))"
wait_until 10 levels_kept || fail "the levels are not the ones set: $(pactl list sink-inputs | grep -E '^\s*Volume:')"
wait_until 10 pc position 5 || fail "no position to set"
wait_until 10 status_is Playing || fail "status '$(pc status)', not Playing"

kill "$(cat "$PULSE_RUNTIME_PATH/pid")"
wait_until 10 server_gone || fail "the sound server did not end"
wait_until 20 notification_shown || fail "no notification that the output is not available"
wait_until 10 status_is Paused || fail "status '$(pc status)' while the output is away"
kill -0 "$TAMBORO_PID" || fail "the program ended"
# The server stays away for a while: nothing is played, nothing moves on.
sleep 1
status_is Paused || fail "status '$(pc status)' while the output is still away"

"$TAMBORO_SOUND_SERVER"
wait_until 20 status_is Playing || fail "playback did not go on by itself (status '$(pc status)')"
wait_until 20 near_pitch 440 || fail "the song is not heard again (pitch $(pitch))"
position=$(pc position); position=${position%.*}
[ "$position" -ge 5 ] && [ "$position" -le 30 ] || fail "went on at ${position} s, not near 5 s"
wait_until 10 levels_kept || fail "the levels were lost: $(pactl list sink-inputs | grep -E '^\s*Volume:')"
stop_tamboro
echo "PASS"
