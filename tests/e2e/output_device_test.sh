# The default output device goes while a song plays and comes back, as a headset unplugged
# and plugged in again. With another device left, the song goes on there without a word. With
# none left, the player says the output is not available (never that the file is damaged),
# shows Paused meanwhile, and plays on by itself once a device is back, near the place it had.
source "$(dirname "$0")/lib.sh"
pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test.sh"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run through scripts/test.sh"

mkdir -p "$(dirname "$SETTINGS")"
printf '[Global]\nSplash=0\n[Window]\n[Options]\n[Hotkeys]\n[Hotkeys\\Play]\n[Hotkeys\\Stop]\n[Hotkeys\\Pause]\n[Hotkeys\\Next]\n[Hotkeys\\Previous]\n' \
  > "$SETTINGS"
music="$E2E_HOME/music"
mkdir -p "$music"
make_tone "$music/song.wav" 60 440
printf 'song.wav\r\n' > "$music/list.m3u"

pc() { playerctl --player=tamboro "$@" 2>/dev/null; }
status_is() { [ "$(pc status)" = "$1" ]; }
notification_shown() { [ -n "$(window_of Tamboro)" ]; }
# heard_on SINK: the song's pitch plays on SINK now.
heard_on() {
  timeout 1.5 parec -d "$1.monitor" --format=s16le --rate=44100 --channels=2 --raw \
    2>/dev/null > "$E2E_HOME/device.raw" || true
  python3 -c '
import sys, array
a = array.array("h"); a.frombytes(open(sys.argv[1], "rb").read()[:(1 << 20) & ~1])
left = a[::2]
crossings = sum(1 for i in range(1, len(left)) if (left[i - 1] < 0) != (left[i] < 0))
sys.exit(0 if abs(crossings / 2 / max(len(left) / 44100, 1e-9) - 440) < 22 else 1)' "$E2E_HOME/device.raw"
}
sink_module() { pactl list short modules | awk -v name="sink_name=$1" '$3 == name { print $1 }' | head -n1; }
plug() { pactl load-module module-null-sink sink_name="$1" >/dev/null && pactl set-default-sink "$1"; }
unplug() { pactl unload-module "$(sink_module "$1")"; }
# The desktop's null sink is the default again for the tests that follow, whatever happens.
restore_sinks() {
  [ -n "$(sink_module nullsink)" ] || pactl load-module module-null-sink sink_name=nullsink >/dev/null || true
  pactl set-default-sink nullsink 2>/dev/null || true
  [ -z "$(sink_module second)" ] || unplug second || true
}
trap 'restore_sinks; e2e_cleanup' EXIT

start_tamboro "$music/list.m3u"
wait_until 40 heard_on nullsink || fail "the song does not play"
wait_until 10 pc position 5 || fail "no position to set"

# Another device becomes the default one and goes again: the song follows it, and comes
# back to the one left, without a word.
plug second
wait_until 3 heard_on second || fail "the song did not follow the new default device"
unplug second
wait_until 3 heard_on nullsink || fail "the song did not come back to the device left"
status_is Playing || fail "status '$(pc status)' with a device left"
notification_shown && fail "a notification showed although a device was left"

# The only device goes: no output at all.
plug second
wait_until 3 heard_on second || fail "the song did not follow the new default device"
unplug nullsink
unplug second
wait_until 10 notification_shown || fail "no notification that the output is not available"
wait_until 10 status_is Paused || fail "status '$(pc status)' while no device is there"
# No device for a while: nothing moves on, nothing is told as damaged (which would stop).
sleep 1
screenshot output-device-away
status_is Paused || fail "status '$(pc status)' while no device is there still"
kill -0 "$TAMBORO_PID" || fail "the program ended"

plug second
wait_until 3 status_is Playing || fail "playback did not go on by itself (status '$(pc status)')"
wait_until 10 heard_on second || fail "the song is not heard on the device that came back"
position=$(pc position); position=${position%.*}
[ "$position" -ge 5 ] && [ "$position" -le 30 ] || fail "went on at ${position} s, not near 5 s"
stop_tamboro
echo "PASS"
