# The desktop and the checks of sway_test.sh, run as the desktop's user. $1: its folder, with
# the program and the helpers in bin/. Everything started here ends with the script.
set -euo pipefail
desk=${1:?the desktop folder}
exe="$desk/bin/tamboro"
export XDG_RUNTIME_DIR="$desk/run" HOME="$desk/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_STATE_HOME="$HOME/.local/state"
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
settings="$XDG_CONFIG_HOME/Quorvane/Tamboro.ini"
pids=()
tamboro_pid=""
cleanup() {
  [ -n "$tamboro_pid" ] && kill -KILL "$tamboro_pid" 2>/dev/null || true
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -n "${DBUS_SESSION_BUS_PID:-}" ] && kill "$DBUS_SESSION_BUS_PID" 2>/dev/null || true
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
wait_until() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# A session bus of the desktop's own, with no desktop portal on it.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$desk/bus" 4>"$desk/bus.pid"
export DBUS_SESSION_BUS_ADDRESS=$(cat "$desk/bus") DBUS_SESSION_BUS_PID=$(cat "$desk/bus.pid")

cat >"$desk/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1280x800 position 0 0
xwayland enable
default_border none
focus_follows_mouse no
bar {
  position top
  tray_output *
}
CONF
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  sway -c "$desk/sway.conf" >"$desk/sway.log" 2>&1 &
pids+=($!)
sway_up() { ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock; }
wait_until 20 sway_up || fail "sway did not start"
SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock)
WAYLAND_DISPLAY=$(basename "$(ls "$XDG_RUNTIME_DIR"/wayland-* | grep -v lock | head -n1)")
export SWAYSOCK WAYLAND_DISPLAY
# XWayland's display, as sway hands it to what it starts.
swaymsg exec 'echo "$DISPLAY" > "$XDG_RUNTIME_DIR/display"' >/dev/null
wait_until 10 test -s "$XDG_RUNTIME_DIR/display" || fail "sway gave no X display"
export DISPLAY=$(cat "$XDG_RUNTIME_DIR/display")

# A keyboard and a pointer that stay, as real ones do.
mkfifo "$desk/input"
python3 "$desk/bin/virtual_input.py" <"$desk/input" >"$desk/input.log" 2>&1 &
pids+=($!)
exec 7>"$desk/input"
wait_until 10 grep -q ready "$desk/input.log" || fail "no virtual input: $(cat "$desk/input.log")"
# press COMMAND: a command of virtual_input.py, done once the compositor has taken it.
answers() { grep -c '^ok' "$desk/input.log" || true; }
answered() { [ "$(answers)" -gt "$1" ]; }
press() {
  local before
  before=$(answers)
  echo "$1" >&7
  wait_until 10 answered "$before" || fail "the virtual keyboard did not take: $1"
}
click() { # click X Y BUTTON: sway's pointer at a point of the layout, one click
  swaymsg -- seat - cursor set "$1" "$2" >/dev/null
  swaymsg -- seat - cursor press "$3" >/dev/null
  swaymsg -- seat - cursor release "$3" >/dev/null
}

# The user's terminal: foot, whose keys land in a file.
typed="$desk/typed"
: >"$typed"
swaymsg exec "foot sh -c 'stty -icanon -echo; exec cat > $typed'" >/dev/null
# views: the windows sway manages, "app_id-or-class focused" a line.
views() {
  swaymsg -t get_tree | python3 -c '
import json, sys
def walk(n):
    if n.get("type") in ("con", "floating_con") and (n.get("app_id") or n.get("window")):
        print(n.get("app_id") or (n.get("window_properties") or {}).get("class"), n.get("focused"))
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))'
}
foot_alone_focused() { [ "$(views)" = "foot True" ]; }
wait_until 20 foot_alone_focused || fail "foot did not start focused: $(views)"
press "text ok"
wait_until 10 grep -q ok "$typed" || fail "keys do not reach foot"

# shown: the X windows on screen, "width height x y" a line.
shown() {
  local w info
  for w in $(xwininfo -root -children | grep -oE '^ +0x[0-9a-f]+'); do
    info=$(xwininfo -id "$w")
    grep -q IsViewable <<<"$info" || continue
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
         /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w, h, x, y}' <<<"$info"
  done
}
# A message: a window whose corner is the screen's bottom-right one.
message_shown() { shown | awk '$1 > 200 && $3 + $1 == 1280 && $4 + $2 == 800 {f=1} END {exit !f}'; }
# The menu: a window taller than any message, and the clear window under it.
menu_rect() { shown | awk '$2 > 200 && $2 < 800 {print; exit}'; }
menu_open() { [ -n "$(menu_rect)" ]; }
menu_closed() { ! menu_open; }
item_registered() {
  gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems | grep -q "StatusNotifierItem-$1-"
}

mkdir -p "$(dirname "$settings")"
printf '[Global]\nSplash=0\n' >"$settings"
"$exe" >"$desk/tamboro.log" 2>&1 &
tamboro_pid=$!

# No portal here: the user is told once that there are no global hotkeys, in a message at the
# bottom-right that leaves the keyboard to foot.
wait_until 30 message_shown || fail "no message at the bottom-right: $(shown)"
grim "$desk/message.png"
press "text abc"
wait_until 10 grep -q okabc "$typed" || fail "keys typed while the message shows missed foot: $(cat "$typed")"
foot_alone_focused || fail "the message took the focus or became a window of sway's: $(views)"

# The menu at the icon: the panel's click point lies on the menu's edge or within it.
wait_until 30 item_registered "$tamboro_pid" || fail "the tray icon did not reach swaybar"
icon_x=1270 icon_y=10
open_menu() {
  click "$icon_x" "$icon_y" button3
  wait_until 10 menu_open || fail "a right-click on the icon opened no menu: $(shown)"
}
open_menu
read -r mw mh mx my < <(menu_rect)
[ "$mx" -le "$icon_x" ] && [ $((mx + mw)) -ge "$icon_x" ] && [ "$my" -le $((icon_y + 30)) ] &&
  [ $((my + mh)) -le 800 ] || fail "the menu ($mw x $mh at $mx,$my) is not at the icon ($icon_x,$icon_y)"
grim "$desk/menu.png"
press "key Escape"
wait_until 10 menu_closed || fail "Escape did not close the menu"

open_menu
click 300 400 button1
wait_until 10 menu_closed || fail "a click on foot did not close the menu"
press "text xyz"
wait_until 10 grep -q okabcxyz "$typed" || fail "keys after the menu missed foot: $(cat "$typed")"

open_menu
click 600 10 button1
wait_until 10 menu_closed || fail "a click on the bar did not close the menu"

open_menu
click "$icon_x" "$icon_y" button3
wait_until 10 menu_closed || fail "a second right-click on the icon did not close the menu"
foot_alone_focused || fail "the menu became a window of sway's: $(views)"

kill -TERM "$tamboro_pid"
wait "$tamboro_pid" || fail "tamboro ended with status $?"
tamboro_pid=""
grep -q 'Unavailable' "$settings" || fail "the notice was not remembered"

# Forced onto native Wayland it says why it runs through XWayland, and its menu stays off
# sway's layout; the notice is not told again.
QT_QPA_PLATFORM=wayland "$exe" >"$desk/tamboro-wayland.log" 2>&1 &
tamboro_pid=$!
wait_until 30 item_registered "$tamboro_pid" || fail "the tray icon did not come back"
grep -q "runs through XWayland" "$desk/tamboro-wayland.log" ||
  fail "nothing said about native Wayland: $(cat "$desk/tamboro-wayland.log")"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  message_shown && fail "the hotkeys notice came again at the next start"
  sleep 0.2
done
# The old icon may linger a moment beside the new one: the menu opens from the new one.
only_one_item() {
  [ "$(gdbus call --session -d org.kde.StatusNotifierWatcher -o /StatusNotifierWatcher \
    -m org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierWatcher \
    RegisteredStatusNotifierItems | grep -o StatusNotifierItem- | wc -l)" -eq 1 ]
}
wait_until 10 only_one_item || fail "the ended player's icon stayed"
open_menu
foot_alone_focused || fail "on QT_QPA_PLATFORM=wayland the menu became a window of sway's: $(views)"
press "key Escape"
wait_until 10 menu_closed || fail "Escape did not close the menu"
kill -TERM "$tamboro_pid"
wait "$tamboro_pid" || fail "tamboro ended with status $?"
tamboro_pid=""
echo "PASS"
