# A burst of bus calls costs little: 2,000 Next calls at 2,000 a second leave the player
# answering (its Identity, asked every 50 calls) and moving on by whole steps; Quit then ends
# it within 2 seconds with status 0, as SIGTERM does after a second burst.
source "$(dirname "$0")/lib.sh"
need_session_bus

make_music_folder
list="$music/list.m3u"
: > "$list"
# Seven entries, each its own pitch: entry i plays 300 + 100 i Hz.
for i in $(seq 1 7); do
  make_tone "$music/$i.wav" 30 $((300 + 100 * i))
  printf '%s\r\n' "$music/$i.wav" >> "$list"
done
burst() { /usr/bin/python3 "$(dirname "$0")/bus_burst.py" "$@"; }
start_tamboro "$list"
wait_until 40 mpris_up || fail "the player did not come up"
wait_until 30 playing || fail "nothing plays"
longest=$(burst Next 2000 2000) || { tail -40 "$E2E_HOME/tamboro.log" >&2; fail "the burst could not be sent"; }
echo "longest Identity during the burst: $longest ms"
# A hang shows as seconds; the figure itself is the benchmark's.
[ "$longest" -lt 1000 ] || fail "the player did not answer for $longest ms during the burst"
# 2,000 steps from entry 1 of 7 end on entry 1 + 2000 mod 7 = 6, however they were merged.
wait_until 20 near_pitch 900 || fail "the burst did not end on entry 6 (pitch $(pitch))"
mpris_call org.mpris.MediaPlayer2.Quit >/dev/null || fail "Quit was not answered"
ends_within_2s "Quit after a burst"

start_tamboro "$list"
wait_until 40 mpris_up || fail "the player did not come up again"
burst Previous 1000 2000 >/dev/null ||
  { tail -40 "$E2E_HOME/tamboro.log" >&2; fail "the second burst could not be sent"; }
kill -TERM "$TAMBORO_PID"
ends_within_2s "SIGTERM after a burst"
echo "PASS"
