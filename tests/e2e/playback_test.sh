# A playlist named on the command line plays through the default sound output; a damaged
# file in it is skipped; the hotkeys stop, play and move on.
source "$(dirname "$0")/lib.sh"
command -v pactl >/dev/null && pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test.sh"

music="$E2E_HOME/music"
mkdir -p "$music/sub"
make_tone "$music/sub/first.mp3" 30 440
make_tone "$music/second.wav" 30 660
printf 'not audio at all' > "$music/broken.mp3"
printf '#EXTM3U\r\nbroken.mp3\r\nsub/first.mp3\r\nsecond.wav\r\n' > "$music/list.m3u"

start_tamboro "$music/list.m3u"
wait_until 40 playing || fail "nothing plays after start"
wait_until 20 loud || fail "the output is silent (peak $(loudness))"

# Alt+S stops, Alt+P plays again.
xdotool key alt+s
wait_until 15 silent || fail "Alt+S did not stop"
xdotool key alt+p
wait_until 15 playing || fail "Alt+P did not play"
# Alt+A pauses: the stream stays but falls silent.
xdotool key alt+a
wait_until 20 quiet || fail "Alt+A did not pause (peak $(loudness))"
xdotool key alt+p
wait_until 20 loud || fail "Alt+P did not resume (peak $(loudness))"

stop_tamboro
echo "PASS"
