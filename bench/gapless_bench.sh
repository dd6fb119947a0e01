#!/usr/bin/env bash
# Gapless playback, switching and balance, measured on the real program: it plays tones into
# the virtual desktop's PulseAudio null sink, whose monitor is recorded, and prints
#   - the longest silence inside two WAV songs played in a row (the join),
#   - the same for two MP3 songs encoded by LAME with its gapless information,
#   - the silence a Next command leaves between the old song and the new one: the old song's
#     sound ends at the command (its output is flushed or closed then), so this is the time
#     from the command to the new song's first sound,
#   - how much later a balance change is heard than a volume change made with it,
#   - a table of songs of different formats in a row (WAV 44.1 kHz, Ogg Vorbis 48 kHz mono,
#     FLAC, Opus 48 kHz, MP3), each a 3-second tone of its own pitch: how long each was heard
#     (the cut is what is missing of 3 s) and the silence before the next one, and how long
#     after the new song was heard MPRIS announced it (its Metadata change).
# Run it on a virtual desktop with a sound server, with the program to measure:
#   scripts/with-desktop.sh --audio bench/gapless_bench.sh build/asan/tamboro [SECTIONS]
# SECTIONS, comma-separated, picks parts: join, skip, balance, formats (all by default).
# A benchmark, not a test: it asserts nothing and its fixed waits only pace the recording.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Leaks are the tests' business; a sanitizer build measured here must not fail at exit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
source "$here/../tests/e2e/lib.sh" "${1:?the tamboro executable to measure}"
sections=${2:-join,skip,balance,formats}
want() { [[ ",$sections," == *",$1,"* ]]; }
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

if want join; then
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
fi

if want skip; then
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
fi

if want balance; then
[ -f "$music/long-a.wav" ] || make_tone "$music/long-a.wav" 30 440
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
fi

# Five formats in a row, one pitch each; MPRIS's property changes are watched meanwhile.
if want formats; then
gst_tone() { # FILE FREQ RATE CHANNELS ENCODER...
  local file=$1 freq=$2 rate=$3 channels=$4; shift 4
  gst-launch-1.0 -q audiotestsrc num-buffers=$((3 * rate / 1024 + 1)) freq="$freq" volume=0.5 ! \
    audio/x-raw,rate="$rate",channels="$channels" ! audioconvert ! "$@" ! \
    filesink location="$music/$file" || fail "could not make $file"
}
settings 0 0
gst_tone f1.wav 440 44100 2 wavenc
gst_tone f2.ogg 550 48000 1 vorbisenc ! oggmux
gst_tone f3.flac 660 44100 2 flacenc
gst_tone f4.opus 770 48000 2 opusenc ! oggmux
gst_tone f5.mp3 880 44100 2 lamemp3enc ! xingmux
printf 'f1.wav\r\nf2.ogg\r\nf3.flac\r\nf4.opus\r\nf5.mp3\r\n' > "$music/formats.m3u"
announcements="$E2E_HOME/announcements.txt"
dbus-monitor --session "type='signal',member='PropertiesChanged',path='/org/mpris/MediaPlayer2'" \
  > "$announcements" 2>/dev/null &
MONITOR_PID=$!
record
start_tamboro "$music/formats.m3u"
wait_until 60 playing || fail "nothing plays"
sleep 14
# The monitor records only while something plays, so the recording is placed in time by
# its end, taken while the program still plays.
date +%s.%N > "$E2E_HOME/recording-end"
stop_recording
stop_tamboro
kill "$MONITOR_PID" 2>/dev/null || true
wait "$MONITOR_PID" 2>/dev/null || true
python3 "$here/gapless_analyse.py" formats "$recording" "$(cat "$E2E_HOME/recording-end")" \
  "$announcements"
fi
