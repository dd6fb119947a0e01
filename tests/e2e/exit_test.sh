# Ending the program while a modal window is open (a file dialog, the save dialog's prompt, the
# unexpected-error window), by SIGTERM as at logout, by Ctrl+C (SIGINT) or by a closed terminal
# (SIGHUP): the window closes, the exit steps run (settings saved, tray icon removed) and the
# status is 0. (An X11 tray icon takes no clicks while a modal window is open; the tray's "Exit"
# from inside a modal window's event loop is covered by the widget test of the exit request.)
source "$(dirname "$0")/lib.sh"

make_music_folder
make_tone "$music/one.wav" 30 440
printf '%s\r\n' "$music/one.wav" > "$music/list.m3u"

has_window() { [ -n "$(window_of "$1")" ]; }
# windows_named TITLE: how many visible windows carry that title.
windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l; }

# ends_cleanly HOW: ends the program the way named and checks what is left behind.
ends_cleanly() {
  kill -"$1" "$TAMBORO_PID"
  ended_cleanly "$1"
  grep -q '^Volume=' "$SETTINGS" || fail "$1: volume not saved at exit"
  has_tray_icon && fail "$1: the tray icon stayed behind"
  return 0
}

# start_and_wait: a fresh settings file, the program with the playlist, its tray icon.
start_and_wait() {
  rm -f "$SETTINGS"
  start_tamboro "$music/list.m3u"
  wait_until 40 has_tray_icon || fail "no tray icon"
  splash_over() { ! has_window Tamboro; }
  wait_until 30 splash_over || fail "the splash did not end"
}

open_add_file() {
  open_tray_menu
  xdotool key a
  wait_until 20 has_window 'Select Audio File' || fail "Add File did not open"
}
open_open_playlist() {
  open_tray_menu
  xdotool key Down Down Down Return # "Open Playlist" has no access letter
  wait_until 20 has_window 'Select Playlist' || fail "Open Playlist did not open"
}
# The editor's Save button, then a name that does not exist yet: the prompt asks to create it.
open_save_prompt() {
  open_editor
  local editor; editor=$(window_of Tamboro)
  screenshot exit-editor
  xdotool mousemove --window "$editor" 358 23 click 1
  wait_until 20 has_window 'Select Playlist' || fail "Save did not open its dialog"
  xdotool type --delay 20 "$music/new.m3u"
  xdotool key Return
  two_dialogs() { [ "$(windows_named 'Select Playlist')" -ge 2 ]; }
  wait_until 20 two_dialogs || fail "no prompt to create the file"
}

for modal in add_file open_playlist save_prompt; do
  hows="TERM INT"
  [ "$modal" = add_file ] && hows="TERM INT HUP" # a closed terminal, once
  for how in $hows; do
    echo "case: $modal, $how"
    start_and_wait
    "open_$modal"
    screenshot "exit-$modal"
    ends_cleanly "$how"
  done
done
[ -e "$music/new.m3u" ] && fail "the prompt was answered: a playlist was saved"

# The unexpected-error window of a start that failed (no GStreamer player element): a logout
# or Ctrl+C closes it without starting the program again, and the status is 0.
for how in TERM INT; do
  echo "case: error window, $how"
  GST_PLUGIN_SYSTEM_PATH_1_0="$E2E_HOME/no-plugins" GST_PLUGIN_PATH_1_0="" \
    GST_REGISTRY_1_0="$E2E_HOME/registry.bin" start_tamboro
  wait_until 40 has_window 'Unexpected Error' || { cat "$E2E_HOME/tamboro.log" >&2; fail "no error window"; }
  screenshot "exit-error-window"
  kill -"$how" "$TAMBORO_PID"
  ended_cleanly "error window, $how"
  restarted() { [ -n "$(own_players)" ]; }
  restarted && fail "error window, $how: the program was started again"
done
echo "PASS"
