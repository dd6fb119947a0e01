# The player on the session bus, driven and read by playerctl as the desktop's media keys and
# sound menus do: status, transport, metadata with tags, position, volume, options, the end
# of a song seen as a change, and Quit. The tray and the bus tell the same story.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

make_music_folder
# tagged_tone FILE SECONDS FREQ [TITLE]: a WAV tone with artist, album and title tags.
tagged_tone() {
  local tags="artist=Quartet,album=Sketches${4:+,title=$4}"
  gst-launch-1.0 -q audiotestsrc num-buffers=$(($2 * 44100 / 1024 + 1)) freq=$3 volume=0.5 ! \
    audio/x-raw,rate=44100,channels=2 ! audioconvert ! taginject tags="$tags" ! wavenc ! \
    filesink location="$1" || fail "could not make $1"
}
tagged_tone "$music/morning.wav" 30 440 Morning
tagged_tone "$music/short.wav" 3 660
tagged_tone "$music/evening.wav" 30 880 Evening
printf '%s\r\n' "$music/morning.wav" "$music/short.wav" "$music/evening.wav" > "$music/list.m3u"

# position_within LOW HIGH: the position in whole seconds lies between the two.
position_within() {
  local p; p=$(pc position) || return 1; p=${p%.*}
  [ "$p" -ge "$1" ] && [ "$p" -le "$2" ]
}

start_tamboro "$music/list.m3u"
wait_until 40 has_tray_icon || fail "no tray icon"
wait_until 30 status_is Playing || fail "the bus does not report Playing (status '$(pc status)')"
# Every change the desktop hears of, as it hears it: PropertiesChanged alone drives --follow.
playerctl --player=tamboro --follow metadata xesam:title > "$E2E_HOME/titles" 2>/dev/null </dev/null &
follower=$!
trap 'kill $follower 2>/dev/null || true; e2e_cleanup' EXIT

# Metadata names the song that plays, with its tags.
wait_until 10 title_is Morning || fail "title '$(pc metadata xesam:title)', not Morning"
[ "$(pc metadata xesam:artist)" = Quartet ] || fail "artist '$(pc metadata xesam:artist)'"
[ "$(pc metadata xesam:album)" = Sketches ] || fail "album '$(pc metadata xesam:album)'"
[ "$(pc metadata xesam:url)" = "file://$music/morning.wav" ] || fail "url '$(pc metadata xesam:url)'"
length=$(pc metadata mpris:length)
[ "${length:-0}" -gt 29000000 ] && [ "$length" -lt 31000000 ] || fail "length '$length'"
[ "$(pc metadata mpris:trackid)" != "" ] || fail "no track id"
wait_until 30 near_pitch 440 || fail "entry 1 is not heard (pitch $(pitch))"

# Transport through the bus, heard and reported.
pc pause
wait_until 10 status_is Paused || fail "pause: status '$(pc status)'"
wait_until 10 quiet || fail "still heard after pause"
pc play
wait_until 10 status_is Playing || fail "play: status '$(pc status)'"
wait_until 10 loud || fail "not heard after play"
pc play-pause
wait_until 10 status_is Paused || fail "play-pause did not pause"
pc play-pause
wait_until 10 status_is Playing || fail "play-pause did not play"

# The tray's items and the bus agree both ways.
# tray_key KEY: chooses a top-level item of the tray menu by its access letter. A right-press
# that comes right after the menu's last choice is sometimes lost, so the press is repeated.
tray_key() {
  local attempt pos
  for attempt in 1 2 3; do
    wait_until 10 menu_closed || fail "a tray menu was still open"
    pos=$(tray_icon); [ -n "$pos" ] || fail "no tray icon"
    xdotool mousemove $pos click 3
    if wait_until 3 menu_open; then xdotool key "$1"; return 0; fi
  done
  fail "the tray menu did not open"
}
tray_key u
wait_until 10 status_is Paused || fail "the tray's Pause is not seen on the bus"
tray_key p
wait_until 10 status_is Playing || fail "the tray's Play is not seen on the bus"

# Position: read, set, and moved by an offset.
pc position 20
wait_until 10 position_within 20 24 || fail "position 20 gave $(pc position)"
pc position 10-
wait_until 10 position_within 10 14 || fail "10 s back gave $(pc position)"

# Volume: the engine's level as a linear gain, kept by the program at exit.
pc volume 0.5
wait_until 10 test "$(pc volume)" = 0.500035 || fail "volume '$(pc volume)'"

# Options: Shuffle is the Random option; the loop is always the playlist's.
pc shuffle On
[ "$(pc shuffle)" = On ] || fail "shuffle '$(pc shuffle)'"
grep -q '^Playlist Random=-1' "$SETTINGS" || fail "shuffle did not set the Random option"
pc shuffle Off
grep -q '^Playlist Random=0' "$SETTINGS" || fail "shuffle off did not set Playlist Loop"
pc loop None
[ "$(pc loop)" = Playlist ] || fail "loop '$(pc loop)' after a refused change"

# Next and Previous; an untitled song is named by its file; its end moves on by itself.
pc next
wait_until 10 title_is short.wav || fail "next: title '$(pc metadata xesam:title)'"
wait_until 30 near_pitch 660 || fail "next is not heard (pitch $(pitch))"
wait_until 20 title_is Evening || fail "the end of a song was not seen ('$(pc metadata xesam:title)')"
wait_until 30 near_pitch 880 || fail "the song after the end is not heard (pitch $(pitch))"
pc previous
wait_until 10 title_is short.wav || fail "previous: title '$(pc metadata xesam:title)'"

# Stop: nothing plays; the track stays, as Play starts it again.
pc stop
wait_until 10 status_is Stopped || fail "stop: status '$(pc status)'"
wait_until 10 quiet || fail "still heard after stop"
title_is short.wav || fail "after stop the track is '$(pc metadata xesam:title)', not short.wav"
grep -qx Morning "$E2E_HOME/titles" && grep -qx short.wav "$E2E_HOME/titles" &&
  grep -qx Evening "$E2E_HOME/titles" || fail "changes not announced: $(tr '\n' ' ' < "$E2E_HOME/titles")"
# Each song is told once, with its tags: a tagged song is never first named by its file.
! grep -qx -e morning.wav -e evening.wav "$E2E_HOME/titles" ||
  fail "a song was named by its file before its tags: $(tr '\n' ' ' < "$E2E_HOME/titles")"

# Stopped with a track: Next keeps the player stopped, and the track can be played, paused and
# sought, as MPRIS has it.
prop() {
  mpris_call org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1" 2>&1
}
pc next
sleep 1
status_is Stopped || fail "next started playback from Stopped (status '$(pc status)')"
quiet || fail "next is heard while stopped"
for name in CanPlay CanPause CanSeek; do
  prop "$name" | grep -q true || fail "$name while stopped with a track: $(prop "$name")"
done

# Quit is the tray's Exit: no process, no icon, settings saved.
pc play
wait_until 10 status_is Playing || fail "play after stop: status '$(pc status)'"
screenshot mpris-playing
# A rate of 0 pauses.
mpris_call org.freedesktop.DBus.Properties.Set org.mpris.MediaPlayer2.Player Rate "<0.0>" >/dev/null \
  || fail "Rate 0 was refused"
wait_until 10 status_is Paused || fail "Rate 0 did not pause (status '$(pc status)')"
dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.tamboro /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Quit >/dev/null || fail "Quit was not answered"
ended_cleanly Quit
has_tray_icon && fail "the tray icon stayed behind"
grep -q '^Volume=-602$' "$SETTINGS" || fail "the volume set over the bus was not the engine's"
echo "PASS"
