# The tray on a panel that hosts status notifier items, with a small panel of the test's own
# (tests/e2e/sni_panel.py) speaking the desktop's side: the item registers in place of the
# XEmbed icon; its exported menu holds the tray menu with the states of the moment and runs
# its commands; a click opens the editor, the middle click pauses, the wheel sets the volume,
# ContextMenu opens the own menu where the panel says; the tooltip names the song. When the
# panel goes the icon moves to the XEmbed tray, stays there for a watcher without a host, and
# comes back when a panel returns.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

panel_py="$(dirname "$0")/sni_panel.py"
# Debian's Python, which python3-dbus serves.
system_python=/usr/bin/python3
panel() { "$system_python" "$panel_py" "$@"; }
PANEL_PID=""
start_panel() {
  "$system_python" "$panel_py" serve "$@" > "$E2E_HOME/panel.log" 2>&1 &
  PANEL_PID=$!
  wait_until 10 grep -q ready "$E2E_HOME/panel.log" || fail "the test panel did not start"
}
stop_panel() {
  [ -n "$PANEL_PID" ] || return 0
  kill "$PANEL_PID" 2>/dev/null || true
  wait "$PANEL_PID" 2>/dev/null || true
  PANEL_PID=""
}
# Later tests must find the desktop without a panel.
trap 'stop_panel; e2e_cleanup' EXIT

make_music_folder
make_tone "$music/one.mp3" 30 440
make_tone "$music/two & more.wav" 30 660
make_tone "$music/three.mp3" 30 880
printf '%s\r\n' "$music/one.mp3" "$music/two & more.wav" "$music/three.mp3" > "$music/list.m3u"

registered() { [ -n "$(panel items 2>/dev/null)" ]; }
# row LABEL: the menu's line for the item with that label (depth, id, label, enabled, toggle,
# submenu).
row() { panel menu | awk -F'\t' -v l="$1" '$3 == l { print; exit }'; }
state_of() { row "$1" | cut -f4; }
check_of() { row "$1" | cut -f5; }
tooltip_has() { local tip; tip=$(panel prop ToolTip) && grep -qF -- "$1" <<< "$tip"; }
random_checked() { [ "$(check_of _Random)" = 1 ]; }
volume_full() { [ "$(pc volume)" = "1.000000" ]; }
no_tray_icon() { ! has_tray_icon; }
volume_below() { python3 -c "import sys; sys.exit(0 if float('$(pc volume)') < $1 else 1)"; }

start_panel
start_tamboro "$music/list.m3u"
wait_until 40 registered || fail "the item did not register with the watcher"
wait_until 30 near_pitch 440 || fail "entry 1 does not play (pitch $(pitch))"
has_tray_icon && fail "an XEmbed icon showed beside the status notifier item"
[ "$(panel prop Status)" = Active ] || fail "status $(panel prop Status)"
[ "$(panel prop IconName)" = tamboro ] || fail "icon name $(panel prop IconName)"
panel prop IconPixmap | grep -q 16x16 || fail "no 16x16 pixmap: $(panel prop IconPixmap)"

# The tray menu's items in its order, with their access keys.
panel menu > "$E2E_HOME/menu.txt"
expected='_Files in playlist|-|_Add File|Open Playlist|Playlist _Editor|Playback Controls|_Play|Pa_use|_Stop|Playlist|_Next Song|Pre_vious Song|Sort|Program|Options|Help|-|E_xit'
got=$(awk -F'\t' '$1 == 0 { print $3 }' "$E2E_HOME/menu.txt" | paste -sd'|')
[ "$got" = "$expected" ] || fail "top level: $got"
grep -qP '^1\t\d+\tone.mp3\tenabled' "$E2E_HOME/menu.txt" || fail "no entry one.mp3 under Files in playlist"
grep -qP '^1\t\d+\tBy _whole path\t' "$E2E_HOME/menu.txt" || fail "no Sort submenu"
for item in "Playback Controls" Playlist Program; do
  [ "$(state_of "$item")" = disabled ] || fail "the heading $item can be chosen"
done

# The states while playing; the options' pair.
[ "$(state_of _Play)" = disabled ] || fail "Play enabled while playing"
[ "$(state_of Pa_use)" = enabled ] || fail "Pause disabled while playing"
[ "$(state_of _Stop)" = enabled ] || fail "Stop disabled while playing"
[ "$(check_of "Playlist _Loop")" = 1 ] && [ "$(check_of _Random)" = 0 ] \
  || fail "loop/random checks: $(check_of "Playlist _Loop")/$(check_of _Random)"
wait_until 10 tooltip_has "one.mp3" || fail "tooltip: $(panel prop ToolTip)"
tooltip_has "Tamboro|" || fail "tooltip title: $(panel prop ToolTip)"
tooltip_has "Playing" || fail "tooltip state: $(panel prop ToolTip)"

# Next Song chosen in the panel's menu plays entry 2; the tooltip follows, its "&" escaped.
panel click "_Next Song"
wait_until 30 near_pitch 660 || fail "Next Song did not play entry 2 (pitch $(pitch))"
wait_until 10 tooltip_has "two &amp; more.wav" || fail "tooltip after Next: $(panel prop ToolTip)"

# The middle click pauses and plays again; the menu's states follow.
panel call SecondaryActivate 0 0
wait_until 20 quiet || fail "the middle click did not pause"
wait_until 10 tooltip_has Paused || fail "tooltip while paused: $(panel prop ToolTip)"
[ "$(state_of _Play)" = enabled ] && [ "$(state_of Pa_use)" = disabled ] \
  || fail "paused: Play $(state_of _Play), Pause $(state_of Pa_use)"
panel call SecondaryActivate 0 0
wait_until 20 near_pitch 660 || fail "the second middle click did not play on"

# Stop from the panel's menu: only Play is offered; the middle click plays again.
panel click _Stop
wait_until 20 quiet || fail "Stop in the panel's menu did not stop"
wait_until 10 tooltip_has Stopped || fail "tooltip while stopped: $(panel prop ToolTip)"
[ "$(state_of _Play)/$(state_of Pa_use)/$(state_of _Stop)" = enabled/disabled/disabled ] \
  || fail "stopped: Play/Pause/Stop $(state_of _Play)/$(state_of Pa_use)/$(state_of _Stop)"
panel call SecondaryActivate 0 0
wait_until 20 near_pitch 660 || fail "the middle click did not play after a stop"

# A random pick through the menu moves the radio pair.
panel click _Random
wait_until 10 random_checked || fail "Random not checked after choosing it"
panel click "Playlist _Loop"

# The wheel: down is quieter, up louder again; MPRIS follows.
[ "$(pc volume)" = "1.000000" ] || fail "volume $(pc volume) at start"
panel call Scroll -120 vertical
wait_until 10 volume_below 0.99 || fail "the wheel down left the volume at $(pc volume)"
panel call Scroll 240 vertical
wait_until 10 volume_full || fail "the wheel up did not bring the volume back: $(pc volume)"

# ContextMenu with the pointer far away: the own menu opens at the panel's point.
xdotool mousemove 5 5
panel call ContextMenu 700 500
wait_until 10 menu_open || fail "ContextMenu did not open the menu"
geometry=$(for w in $(xwininfo -root -children | awk '/"Tamboro": \("tamboro" "Tamboro"\)/ {print $1}'); do
  xwininfo -id "$w" | grep -q 'Override Redirect State: yes' && xwininfo -id "$w" | grep -q IsViewable \
    && xwininfo -id "$w" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                               /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
done | head -n1)
read -r mx my mw mh <<< "$geometry"
# Beside the point, turned upwards when there is no room below it.
[ "$mx" -ge 650 ] && [ "$mx" -le 750 ] && [ "$my" -le 500 ] && [ $((my + mh)) -ge 495 ] \
  || fail "the menu opened at $mx,$my (${mw}x$mh), not at 700,500"
screenshot sni-context-menu
xdotool key Escape
wait_until 10 menu_closed || fail "the menu did not close"

# A click opens the playlist editor.
panel call Activate 10 10
wait_until 20 window_shown Tamboro || fail "Activate did not open the editor"

# The panel goes: the icon moves to the XEmbed tray. It comes back: the item again.
stop_panel
wait_until 20 has_tray_icon || fail "no XEmbed icon after the panel went"
# A watcher without a host shows nothing: the icon stays where it is (watched for a while).
start_panel --no-host
wait_until 5 registered && fail "the item registered where no host shows it"
has_tray_icon || fail "the XEmbed icon went for a watcher without a host"
stop_panel
start_panel
wait_until 20 registered || fail "the item did not register with the returned panel"
wait_until 20 no_tray_icon || fail "the XEmbed icon stayed beside the item"

# Exit from the panel's menu ends the program cleanly.
panel click "E_xit"
ended_cleanly "Exit in the panel's menu"
echo "PASS"
