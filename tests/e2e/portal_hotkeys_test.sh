# Hotkeys on a Wayland session through the desktop portal's global shortcuts: the five are bound
# with their stored keys as preferred triggers, an activation from the portal runs the command,
# and one from any other bus name does nothing. Without a portal the user is told once, not at
# every start, that this desktop has no global hotkeys.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

log="$E2E_HOME/portal.log"
/usr/bin/python3 "$(dirname "$0")/portal_shortcuts.py" "$log" &
portal_pid=$!
trap 'kill "$portal_pid" 2>/dev/null || true; e2e_cleanup' EXIT
portal_up() { dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
  org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop | grep -q true; }
wait_until 20 portal_up || fail "the stand-in portal did not start"

# Next on Ctrl+Alt+N, the rest as they come.
mkdir -p "$(dirname "$SETTINGS")"
printf '[Global]\nSplash=0\n[Window]\n[Options]\n[Hotkeys]\n[Hotkeys\\Play]\n[Hotkeys\\Stop]\n[Hotkeys\\Pause]\n[Hotkeys\\Next]\nMod=3\n[Hotkeys\\Previous]\n' \
  > "$SETTINGS"

make_music_folder
make_tone "$music/a.wav" 30 440
make_tone "$music/b.wav" 30 660
printf 'a.wav\r\nb.wav\r\n' > "$music/list.m3u"

# A Wayland session as the program sees it; the windows stay on the X display.
XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=xcb start_tamboro "$music/list.m3u"

# last_bind: the shortcuts of the last BindShortcuts, one "id|description|trigger" a line.
last_bind() {
  python3 -c '
import json, sys
binds = [e for e in map(json.loads, open(sys.argv[1])) if e["call"] == "BindShortcuts"]
for i, p in binds[-1]["shortcuts"].items():
    print("%s|%s|%s" % (i, p.get("description", ""), p.get("preferred_trigger", "")))' "$log"
}
expected='play|Play|ALT+p
stop|Stop|ALT+s
pause|Pause|ALT+a
next|Next song|CTRL+ALT+n
previous|Previous song|ALT+r'
bound_as_stored() { [ "$(last_bind)" = "$expected" ]; }
wait_until 30 bound_as_stored || fail "the five hotkeys were not bound as stored: $(last_bind || cat "$log")"
grep -q '"call": "CreateSession"' "$log" || fail "no session was created"

wait_until 40 near_pitch 440 || fail "the first song does not play (pitch $(pitch))"

# The same signal from a bus name that is not the portal's: ignored.
session=$(python3 -c 'import json,sys; print([json.loads(l) for l in open(sys.argv[1])][-1]["session"])' "$log")
/usr/bin/python3 -c '
import sys, dbus
bus = dbus.SessionBus()
msg = dbus.lowlevel.SignalMessage("/org/freedesktop/portal/desktop",
                                  "org.freedesktop.portal.GlobalShortcuts", "Activated")
msg.append(dbus.ObjectPath(sys.argv[1]), "next", dbus.UInt64(0), dbus.Dictionary({}, signature="sv"),
           signature="osta{sv}")
bus.send_message(msg); bus.flush()' "$session"
for _ in 1 2 3; do
  near_pitch 440 || fail "an activation from another bus name changed the song (pitch $(pitch))"
done

dbus-send --session --type=method_call --dest=org.freedesktop.portal.Desktop \
  /org/freedesktop/portal/desktop org.tamboro.test.Portal.Activate string:next
wait_until 20 near_pitch 660 || fail "Activated for next did not change the song (pitch $(pitch))"
stop_tamboro
grep -q 'Unavailable' "$SETTINGS" && fail "told of missing hotkeys where the portal offers them"

kill "$portal_pid"
wait "$portal_pid" 2>/dev/null || true
portal_gone() { ! portal_up; }
wait_until 20 portal_gone || fail "the stand-in portal did not end"
XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=xcb start_tamboro "$music/list.m3u"
wait_until 30 notification_shown || fail "no word that global hotkeys are not available"
stop_tamboro
grep -q 'Unavailable' "$SETTINGS" || fail "the notice was not remembered"
XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=xcb start_tamboro "$music/list.m3u"
wait_until 40 near_pitch 440 || fail "the second start does not play (pitch $(pitch))"
for _ in 1 2 3 4 5 6 7 8 9 10; do
  notification_shown && fail "the notice came again at the next start"
  sleep 0.3
done
stop_tamboro
echo "PASS"
