# The transport as a user meets it: an entry whose file vanished after the playlist was loaded
# is told and skipped, a whole round of failures stops playback, and Stop pressed twice then
# Play starts the stopped song again with the song after it following.
source "$(dirname "$0")/lib.sh"
need_sound_server

# No splash, so any window of ours that shows is the notification.
full_settings_without_splash

make_music_folder
make_tone "$music/one.wav" 5 440
make_tone "$music/gone.wav" 5 550
make_tone "$music/three.wav" 5 660
printf 'one.wav\r\ngone.wav\r\nthree.wav\r\n' > "$music/vanish.m3u"

start_tamboro "$music/vanish.m3u"
wait_until 40 near_pitch 440 || fail "the first entry does not play (pitch $(pitch))"
rm "$music/gone.wav"
wait_until 30 notification_shown || fail "no notification for the vanished file"
wait_until 30 near_pitch 660 || fail "the entry after the vanished one does not play (pitch $(pitch))"

# Every file gone: one round of failures, then playback stops and stays stopped.
rm "$music/one.wav" "$music/three.wav"
wait_until 30 silent || fail "playback did not stop after a round of failures"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  silent || fail "playback started again after a round of failures"
  kill -0 "$TAMBORO_PID" || fail "the program ended"
  sleep 0.3
done
stop_tamboro

make_tone "$music/a.wav" 30 440
make_tone "$music/b.wav" 6 660
make_tone "$music/c.wav" 30 880
printf 'a.wav\r\nb.wav\r\nc.wav\r\n' > "$music/stop.m3u"
start_tamboro "$music/stop.m3u"
wait_until 40 near_pitch 440 || fail "entry 1 does not play (pitch $(pitch))"
xdotool key alt+n
wait_until 20 near_pitch 660 || fail "Alt+N did not move to entry 2 (pitch $(pitch))"
# Stop twice, then Play: entry 2 again, and when it ends entry 3, not entry 1 or nothing.
xdotool key alt+s
wait_until 15 silent || fail "Alt+S did not stop"
xdotool key alt+s
xdotool key alt+p
wait_until 20 near_pitch 660 || fail "Alt+P did not start the stopped entry again (pitch $(pitch))"
wait_until 30 near_pitch 880 || fail "the entry after the restarted one did not follow (pitch $(pitch))"
stop_tamboro
echo "PASS"
