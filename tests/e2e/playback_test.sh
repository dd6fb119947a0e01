# A playlist named on the command line plays through the default sound output; a damaged
# file in it is skipped; the hotkeys move, stop, play and pause.
source "$(dirname "$0")/lib.sh"
need_sound_server

make_music_folder
mkdir -p "$music/sub"
make_tone "$music/sub/first.mp3" 30 440
make_tone "$music/second.wav" 30 660
printf 'not audio at all' > "$music/broken.mp3"
printf '#EXTM3U\r\nbroken.mp3\r\nsub/first.mp3\r\nsecond.wav\r\n' > "$music/list.m3u"

# Entry 1 is damaged: it is skipped and entry 2 plays.
start_tamboro "$music/list.m3u"
wait_until 40 playing || fail "nothing plays after start"
wait_until 20 near_pitch 440 || fail "the first good entry does not play (pitch $(pitch))"

# Alt+N and Alt+R move through the playlist, with NumLock on too.
xdotool key alt+n
wait_until 20 near_pitch 660 || fail "Alt+N did not move on (pitch $(pitch))"
xdotool key alt+r
wait_until 20 near_pitch 440 || fail "Alt+R did not move back (pitch $(pitch))"
xdotool key Num_Lock
xdotool key alt+n
wait_until 20 near_pitch 660 || fail "Alt+N with NumLock did not move on (pitch $(pitch))"
xdotool key Num_Lock

# Alt+S stops, Alt+P plays again.
xdotool key alt+s
wait_until 15 silent || fail "Alt+S did not stop"
xdotool key alt+p
wait_until 15 playing || fail "Alt+P did not play"
wait_until 20 loud || fail "the output is silent (peak $(loudness))"
# Alt+A pauses: the stream falls silent; Alt+P resumes.
xdotool key alt+a
wait_until 20 quiet || fail "Alt+A did not pause (peak $(loudness))"
xdotool key alt+p
wait_until 20 loud || fail "Alt+P did not resume (peak $(loudness))"

stop_tamboro
echo "PASS"
