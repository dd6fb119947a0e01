# A start with a kept session, as the desktop sees it over the bus: idle, the player maps no sound
# library and names the song by its file; Play brings sound and the song's tags. While the
# start-up theme plays, the bus shows the player stopped on the kept song, and Play from the bus
# starts that song at once.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

state="$XDG_STATE_HOME/tamboro"
make_music_folder
mkdir -p "$state"
gst-launch-1.0 -q audiotestsrc num-buffers=$((60 * 44100 / 1024)) freq=660 volume=0.5 ! \
  audio/x-raw,rate=44100,channels=2 ! audioconvert ! taginject tags="title=Morning" ! wavenc ! \
  filesink location="$music/morning.wav" || fail "could not make morning.wav"
keep_session() {
  printf '%s\r\n' "$music/morning.wav" > "$state/session.m3u"
  printf 'Entry=1\nPosition=0\nPath=%s\n' "$music/morning.wav" > "$state/session.marks"
}

# Idle with the kept session (no splash, whose theme is a sound the user asked for).
settings_without_splash
keep_session
start_tamboro
wait_until 40 mpris_up || fail "the player is not on the bus"
wait_until 10 title_is morning.wav || fail "idle title '$(pc metadata xesam:title)', not the file name"
status_is Stopped || fail "idle status '$(pc status)'"
maps_no_sound_library "an idle player with a kept session"
pc play
wait_until 30 near_pitch 660 || fail "Play did not start the kept song (pitch $(pitch))"
wait_until 10 title_is Morning || fail "the tags did not come with the sound ('$(pc metadata xesam:title)')"
[ -n "$(sound_libraries)" ] || fail "sound without the sound libraries: the check above sees nothing"
stop_tamboro

# With the splash and its theme: the bus shows the kept song stopped, and Play starts it.
sed -i 's/^Splash=0$/Splash=1/' "$SETTINGS"
keep_session
start_tamboro
wait_until 40 mpris_up || fail "the player is not on the bus"
# The theme's stream is open: it plays for 2.6 s from now.
wait_until 20 playing || fail "the theme does not play"
status_is Stopped || fail "the theme shows as '$(pc status)' on the bus"
# The track is the kept song, by its tags (read on a worker) now that the theme brought the
# sound in.
wait_until 5 title_is Morning || fail "the theme shows the track '$(pc metadata xesam:title)'"
pc play
wait_until 10 status_is Playing || fail "Play during the theme: status '$(pc status)'"
wait_until 30 near_pitch 660 || fail "Play during the theme did not start the song (pitch $(pitch))"
stop_tamboro
echo "PASS"
