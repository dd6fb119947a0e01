# Pause and Play at any moment continue from the pause at once: here 0.3 s after a Next,
# and 0.3 s after a seek, while the sound server still holds the song's first second. The
# second song is a tone that changes pitch after one second, so what is heard after Play tells
# where it goes on.
source "$(dirname "$0")/lib.sh"
pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/test.sh"
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run through scripts/test.sh"

mkdir -p "$(dirname "$SETTINGS")"
printf '[Global]\nSplash=0\n[Window]\n[Options]\n[Hotkeys]\n[Hotkeys\\Play]\n[Hotkeys\\Stop]\n[Hotkeys\\Pause]\n[Hotkeys\\Next]\n[Hotkeys\\Previous]\n' \
  > "$SETTINGS"
music="$E2E_HOME/music"
mkdir -p "$music"
make_tone "$music/first.wav" 30 440
make_tone "$music/low.wav" 1 660
make_tone "$music/high.wav" 30 880
# One second at 660 Hz, then 880 Hz.
gst-launch-1.0 -q concat name=c ! audioconvert ! wavenc ! filesink location="$music/second.wav" \
  filesrc location="$music/low.wav" ! wavparse ! c. \
  filesrc location="$music/high.wav" ! wavparse ! c. || fail "could not make second.wav"
printf 'first.wav\r\nsecond.wav\r\n' > "$music/list.m3u"

pc() { playerctl --player=tamboro "$@" 2>/dev/null; }
status_is() { [ "$(pc status)" = "$1" ]; }

# pause_then_play WHAT: pauses 0.3 s after WHAT went to the second song's start, then plays
# and checks from the first sound after Play: 880 Hz comes once the rest of the first second
# is heard, with no silence on the way.
pause_then_play() {
  sleep 0.3
  pc pause
  wait_until 10 status_is Paused || fail "pause after $1: status '$(pc status)'"
  wait_until 10 quiet || fail "still heard after pause after $1"

  local recording="$E2E_HOME/after-play.raw" recorder
  parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=20 \
    > "$recording" 2>/dev/null &
  recorder=$!
  pc play
  wait_until 10 status_is Playing || fail "play after $1: status '$(pc status)'"
  sleep 3
  kill "$recorder"; wait "$recorder" 2>/dev/null || true

  local first_sound switch longest
  read -r first_sound switch longest < <(python3 -c '
import sys, array
a = array.array("h"); d = open(sys.argv[1], "rb").read(); a.frombytes(d[:len(d) // 4 * 4])
left = a[0::2]; block = 441
first = switch = None; silent = longest = 0
for i in range(0, len(left) - block, block):
    part = left[i:i + block]
    if max(map(abs, part)) < 64:
        silent += 1
        continue
    if first is not None:
        longest = max(longest, silent)
    silent = 0
    first = i if first is None else first
    crossings = sum(1 for x, y in zip(part, part[1:]) if (x < 0) != (y < 0))
    if switch is None and abs(crossings * 50 - 880) < 60:
        switch = i
print(-1 if first is None else first * 1000 // 44100,
      -1 if switch is None or first is None else (switch - first) * 1000 // 44100, longest * 10)
' "$recording")
  echo "after $1: 880 Hz ${switch} ms after the first sound, longest silence ${longest} ms"
  [ "$first_sound" -ge 0 ] || fail "nothing heard after Play after $1"
  [ "$switch" -ge 0 ] || fail "the song did not go on to its second part after Play after $1"
  # Paused 0.3 s into the song, so 0.7 s of 660 Hz are left (within a generous bound); a song
  # that starts again from its beginning would take a whole second and more.
  [ "$switch" -le 900 ] || fail "880 Hz came ${switch} ms after the first sound after $1: not where the pause was"
  [ "$longest" -le 100 ] || fail "a silence of ${longest} ms after Play after $1"
}

start_tamboro "$music/list.m3u"
wait_until 40 near_pitch 440 || fail "the first song does not play (pitch $(pitch))"
pc next
pause_then_play Next
# The song plays on well past its first second; a seek takes it back to its start.
wait_until 10 near_pitch 880 || fail "the second song does not play on (pitch $(pitch))"
pc position 0
pause_then_play "a seek"
stop_tamboro
echo "PASS"
