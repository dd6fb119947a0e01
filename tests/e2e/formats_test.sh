# The formats of a music folder today play through the real program and the sound server:
# a playlist of Ogg Vorbis, Opus, FLAC and AAC files, each heard at its own pitch, and an AAC
# file handed over by a second start, as a file manager's "Open with" does.
source "$(dirname "$0")/lib.sh"
need_sound_server

make_music_folder
make_tone "$music/one.ogg" 30 330
make_tone "$music/two.opus" 30 440
make_tone "$music/three.FLAC" 30 550
make_tone "$music/four.m4a" 30 660
make_tone "$music/five.aac" 30 770
printf 'one.ogg\r\ntwo.opus\r\nthree.FLAC\r\nfour.m4a\r\n' > "$music/list.m3u"

start_tamboro "$music/list.m3u"
wait_until 40 playing || fail "nothing plays after start"
wait_until 20 near_pitch 330 || fail "the Ogg Vorbis file does not play (pitch $(pitch))"
for hz in 440 550 660; do
  xdotool key alt+n
  wait_until 20 near_pitch $hz || fail "the file at $hz Hz does not play (pitch $(pitch))"
done

# A second start with a media file hands it to the running player, which plays it.
"$TAMBORO_EXE" "$music/five.aac" >"$E2E_HOME/second.log" 2>&1 || fail "the second start failed"
wait_until 20 near_pitch 770 || fail "the handed-over AAC file does not play (pitch $(pitch))"

stop_tamboro
echo "PASS"
