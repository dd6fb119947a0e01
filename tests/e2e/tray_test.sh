# The tray: the icon appears; its menu plays a chosen entry of "Files in playlist"; a left
# double-click opens the playlist editor; "Exit" ends the program and takes the icon away.
source "$(dirname "$0")/lib.sh"
need_sound_server

make_music_folder
make_three_songs

start_tamboro "$music/list.m3u"
wait_until 40 has_tray_icon || fail "no tray icon"
wait_until 30 near_pitch 440 || fail "entry 1 does not play (pitch $(pitch))"

# Files in playlist, third entry.
open_tray_menu
screenshot tray-menu
xdotool key f
wait_until 10 menu_open 2 || fail "Files in playlist did not open"
xdotool key Down Down Return
wait_until 30 near_pitch 880 || fail "choosing entry 3 did not play it (pitch $(pitch))"

# Next Song from the menu wraps to entry 1.
open_tray_menu
xdotool key n
wait_until 30 near_pitch 440 || fail "Next Song did not move to entry 1 (pitch $(pitch))"

# A left double-click opens the editor.
open_editor
screenshot editor

# Exit: the program ends cleanly and the icon goes with it.
open_tray_menu
xdotool key x
ended_cleanly Exit
has_tray_icon && fail "the tray icon stayed behind"
grep -q '^Volume=' "$SETTINGS" || fail "volume not saved at exit"
echo "PASS"
