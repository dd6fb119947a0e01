# The tray on XFCE's panel, whose systray plugin hosts status notifier items and draws their
# exported menus itself: a right-click on Tamboro's icon shows Tamboro's items in the panel's
# menu and one chosen there with the keyboard acts; the tooltip shows; a click opens the editor
# and the middle click pauses. When the panel restarts the item registers with it again.
# XFCE's systray takes the XEmbed tray over from the window manager and keeps it: the test runs
# on a virtual desktop of its own, so that the tests after it find jwm's tray as ever.
if [ -z "${TAMBORO_OWN_DESKTOP:-}" ]; then
  exec env TAMBORO_OWN_DESKTOP=1 "${TAMBORO_SOURCE_DIR:?}/scripts/with-desktop.sh" --audio \
    bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus
command -v xfce4-panel >/dev/null || fail "no xfce4-panel: run scripts/install-deps.sh"
xfconfd=$(ls /usr/lib/*/xfce4/xfconf/xfconfd 2>/dev/null | head -n1)
[ -x "$xfconfd" ] || fail "no xfconfd"

# The panel reads its layout (one panel at the top, the systray plugin alone) through xfconfd,
# started here so that it reads this test's configuration folder.
mkdir -p "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml"
cp "$(dirname "$0")/xfce4-panel.xml" "$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml/"
"$xfconfd" > "$E2E_HOME/xfconfd.log" 2>&1 &
XFCONFD_PID=$!
PANEL_PID=""
stop_panel() {
  [ -n "$PANEL_PID" ] || return 0
  xfce4-panel --quit 2>/dev/null || true
  wait_until 10 bash -c "! kill -0 $PANEL_PID" || kill "$PANEL_PID" 2>/dev/null || true
  wait "$PANEL_PID" 2>/dev/null || true
  PANEL_PID=""
}
# Later tests must find the desktop without a panel.
trap 'stop_panel; kill $XFCONFD_PID 2>/dev/null || true; e2e_cleanup' EXIT

system_python=/usr/bin/python3
panel_py="$(dirname "$0")/sni_panel.py"
host_registered() {
  dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
    string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}
registered() { [ -n "$("$system_python" "$panel_py" items 2>/dev/null)" ]; }
no_tray_icon() { ! has_tray_icon; }
# panel_windows: the windows of the panel (and of its plugin's process) on screen now.
panel_windows() {
  local w
  for w in $(xwininfo -root -children 2>/dev/null | awk '/\("wrapper-2.0"|\("xfce4-panel"/ {print $1}'); do
    if xwininfo -id "$w" 2>/dev/null | grep -q 'IsViewable'; then echo "$w"; fi
  done
}
# panel_menu_open: a menu of the panel's (drawn by its plugin's process) is on screen below it.
panel_menu_open() {
  local w
  for w in $(panel_windows); do
    [ "$(xwininfo -id "$w" | awk '/Height:/ {print $2}')" -gt 200 ] && return 0
  done
  return 1
}
panel_menu_closed() { ! panel_menu_open; }
# open_panel_menu: right-clicks the icon until the panel shows its menu. Until the panel has
# read the exported menu (a moment after the item registers) a right-click may show nothing.
open_panel_menu() {
  local try
  for try in 1 2 3; do
    xdotool mousemove $icon click 3
    wait_until 5 panel_menu_open && return 0
    xdotool key Escape
  done
  return 1
}
# tooltip_open: a small window of the panel's shows below it.
tooltip_open() {
  local w
  for w in $(panel_windows); do
    xwininfo -id "$w" | awk '/Absolute upper-left Y/ {y=$4} /Height:/ {h=$2}
                             END {exit !(y >= 33 && h > 20 && h < 150)}' && return 0
  done
  return 1
}
# icon_drawn: the panel shows an icon where the first button sits (many colours, not the
# panel's plain ground).
icon_drawn() {
  import -window root -crop 24x24+0+4 "$E2E_HOME/icon.png" 2>/dev/null
  [ "$(convert "$E2E_HOME/icon.png" -format %k info: 2>/dev/null)" -gt 10 ]
}
# menu_drawn: the top left of the screen below the panel, where the menu opens, holds text
# and icons (many colours), not a blank window.
menu_drawn() {
  import -window root -crop 180x200+0+40 "$E2E_HOME/menu.png" 2>/dev/null
  [ "$(convert "$E2E_HOME/menu.png" -format %k info: 2>/dev/null)" -gt 20 ]
}

make_music_folder
make_three_songs

xfce4-panel > "$E2E_HOME/panel.log" 2>&1 &
PANEL_PID=$!
wait_until 30 host_registered || fail "XFCE's panel did not register a status notifier host"

start_tamboro "$music/list.m3u"
wait_until 40 registered || fail "the item did not register with XFCE's watcher"
wait_until 30 near_pitch 440 || fail "entry 1 does not play (pitch $(pitch))"
has_tray_icon && fail "an XEmbed icon showed beside the status notifier item"

# The plugin is the panel's only one: the icon is its first button, at the panel's left.
icon="12 16"
wait_until 20 icon_drawn || fail "the panel shows no icon"
open_panel_menu || fail "a right-click on the icon opened no menu"
# The rows are drawn a moment after the menu maps: the picture is taken once they show.
wait_until 10 menu_drawn || fail "the panel's menu stayed blank"
screenshot xfce-panel-menu
# "_Next Song": its access key, as a keyboard user chooses it in a GTK menu.
xdotool key n
wait_until 30 near_pitch 660 || fail "Next Song chosen in XFCE's menu did not play entry 2 (pitch $(pitch))"
wait_until 10 panel_menu_closed || fail "the menu stayed open"

# Resting the pointer on the icon shows the tooltip (title, song, state).
xdotool mousemove 300 300 mousemove $icon mousemove 13 17
wait_until 10 tooltip_open || fail "no tooltip over the icon"
screenshot xfce-panel-tooltip

# The middle click pauses; a click opens the editor.
xdotool mousemove $icon click 2
wait_until 20 quiet || fail "the middle click did not pause"
xdotool mousemove $icon click 1
wait_until 20 window_shown Tamboro || fail "a click on the icon did not open the editor"

# The panel restarts: the item registers with it again, and its menu still shows.
stop_panel
wait_until 20 bash -c "! '$system_python' '$panel_py' items" 2>/dev/null || true
xfce4-panel > "$E2E_HOME/panel.log" 2>&1 &
PANEL_PID=$!
wait_until 30 host_registered || fail "XFCE's panel did not come back"
wait_until 20 registered || fail "the item did not register with the restarted panel"
wait_until 20 icon_drawn || fail "the restarted panel shows no icon"
open_panel_menu || fail "after the restart a right-click opened no menu"
xdotool key Escape
stop_tamboro
echo "PASS"
