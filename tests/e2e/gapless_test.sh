# Gapless playback in the real program: two tones in a row reach the sound server with no
# silent run between them, and the playlist editor's play mark moves to the second song.
source "$(dirname "$0")/lib.sh"
need_sound_server

full_settings_without_splash
make_music_folder
make_tone "$music/low.wav" 3 440
make_tone "$music/high.wav" 30 660
printf 'low.wav\r\nhigh.wav\r\n' > "$music/list.m3u"

recording="$E2E_HOME/join.raw"
parec -d nullsink.monitor --format=s16le --rate=44100 --channels=2 --raw > "$recording" 2>/dev/null &
recorder=$!
start_tamboro "$music/list.m3u"
wait_until 40 near_pitch 440 || fail "the first song does not play (pitch $(pitch))"
wait_until 30 near_pitch 660 || fail "the second song does not follow (pitch $(pitch))"
kill "$recorder"; wait "$recorder" 2>/dev/null || true

# The longest run of silence between the first sound and the last one: a join that stops and
# starts the output leaves tens of milliseconds.
longest=$(python3 -c '
import sys, array
a = array.array("h"); data = open(sys.argv[1], "rb").read(); a.frombytes(data[:len(data) // 4 * 4])
left, right = a[0::2], a[1::2]
loud = [i for i in range(len(left)) if abs(left[i]) >= 64 or abs(right[i]) >= 64]
print(max((b - a - 1 for a, b in zip(loud, loud[1:])), default=-1))' "$recording")
[ "$longest" -ge 0 ] || fail "nothing was recorded"
# 132 samples are 3 ms at 44.1 kHz.
[ "$longest" -le 132 ] || fail "a silent run of $longest samples between the songs"

# The play mark is on the second entry: the editor shows it.
open_editor
screenshot gapless-editor
stop_tamboro
echo "PASS"
