#!/usr/bin/env bash
# Gapless playback, switching and balance, measured on the real program: it plays tones into
# the virtual desktop's PulseAudio null sink, whose monitor is recorded, and prints
#   - the longest silence inside two WAV songs played in a row (the join),
#   - the same for two MP3 songs encoded by LAME with its gapless information,
#   - the silence a Next command leaves between the old song and the new one: the old song's
#     sound ends at the command (its output is flushed or closed then), so this is the time
#     from the command to the new song's first sound,
#   - how much later a balance change is heard than a volume change made with it.
# Run it on a virtual desktop with a sound server, with the program to measure:
#   scripts/with-desktop.sh --audio bench/gapless_bench.sh build/asan/tamboro
# A benchmark, not a test: it asserts nothing and its fixed waits only pace the recording.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Leaks are the tests' business; a sanitizer build measured here must not fail at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
source "$here/../tests/e2e/lib.sh" "${1:?the tamboro executable to measure}"
pactl info >/dev/null 2>&1 || fail "no sound server: run through scripts/with-desktop.sh --audio"
command -v lame >/dev/null || fail "lame is missing: scripts/install-deps.sh installs it"

music="$E2E_HOME/music"
mkdir -p "$music" "$(dirname "$SETTINGS")"
recording="$E2E_HOME/recording.raw"
RECORDER_PID=""

# settings VOLUME BALANCE: a settings file without splash, with these levels.
settings() {
  printf '[Global]\nSplash=0\n[Window]\n[Options]\nVolume=%s\nBalance=%s\n[Hotkeys]\n[Hotkeys\\Play]\n[Hotkeys\\Stop]\n[Hotkeys\\Pause]\n[Hotkeys\\Next]\n[Hotkeys\\Previous]\n' \
    "$1" "$2" > "$SETTINGS"
}
record() {
  parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw --latency-msec=20 \
    > "$recording" 2>/dev/null &
  RECORDER_PID=$!
}
stop_recording() { kill "$RECORDER_PID" 2>/dev/null || true; wait "$RECORDER_PID" 2>/dev/null || true; }
analyse() { python3 "$here/gapless_analyse.py" "$1" "$recording"; }

# plays LIST for SECONDS from the first sound on, recorded.
play_recorded() {
  local list=$1 seconds=$2
  record
  start_tamboro "$list"
  wait_until 60 playing || fail "nothing plays"
  sleep "$seconds"
  stop_tamboro
  stop_recording
}

settings 0 0
make_tone "$music/a.wav" 3 440
make_tone "$music/b.wav" 3 660
printf 'a.wav\r\nb.wav\r\n' > "$music/wav.m3u"
play_recorded "$music/wav.m3u" 9
printf 'silence between two WAV songs:            %s ms\n' "$(analyse join)"

lame --quiet -b 192 "$music/a.wav" "$music/a.mp3"
lame --quiet -b 192 "$music/b.wav" "$music/b.mp3"
printf 'a.mp3\r\nb.mp3\r\n' > "$music/mp3.m3u"
play_recorded "$music/mp3.m3u" 9
printf 'silence between two MP3 songs (LAME):     %s ms\n' "$(analyse join)"

make_tone "$music/long-a.wav" 30 440
make_tone "$music/long-b.wav" 30 660
printf 'long-a.wav\r\nlong-b.wav\r\n' > "$music/skip.m3u"
record
start_tamboro "$music/skip.m3u"
wait_until 60 playing || fail "nothing plays"
sleep 4
xdotool key alt+n
sleep 4
stop_tamboro
stop_recording
printf 'from Next to the new song'"'"'s first sound: %s ms\n' "$(analyse skip)"

# The levels start at -6 dB and centred; in the volume and balance window the volume goes to
# full and, a keystroke later, the balance silences the left side.
settings -600 0
printf 'long-a.wav\r\n' > "$music/balance.m3u"
record
start_tamboro "$music/balance.m3u"
wait_until 60 playing || fail "nothing plays"
wait_until 30 has_tray_icon || fail "no tray icon"
sleep 2
open_tray_menu
xdotool key Up Up Up Right # Options, from the bottom
wait_until 10 menu_open 2 || fail "Options did not open"
xdotool key v
wait_until 20 test -n "$(window_of 'Volume\\ Balance')" || fail "no volume and balance window"
sleep 2
xdotool key --delay 1 End Tab End
sleep 4
stop_tamboro
stop_recording
printf 'balance heard after the volume change:    %s ms\n' "$(analyse balance)"
