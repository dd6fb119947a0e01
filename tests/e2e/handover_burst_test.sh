# Files opened together are never lost: a file manager's four starts at once, one file each,
# and a start 0.05 s after the first, during its own start-up, all reach the one player.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

export XDG_STATE_HOME="$E2E_HOME/state"
state="$XDG_STATE_HOME/tamboro"
make_music_folder
for n in 1 2 3 4 5; do make_tone "$music/song$n.wav" 30 $((200 + 100 * n)); done

start_tamboro "$music/song1.wav"
sleep 0.05
starts=()
for n in 2 3 4 5; do
  (timeout 90 "$TAMBORO_EXE" "$music/song$n.wav" >"$E2E_HOME/start$n.log" 2>&1) &
  starts+=($!)
done
for pid in "${starts[@]}"; do
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || fail "a start ended with $status"
done
wait_until 60 has_tray_icon || fail "no tray icon"
kill -0 "$TAMBORO_PID" 2>/dev/null || fail "the first start ended"
# A later start may have become the player if it took the name first: one player in all.
players=$(own_players | wc -l)
[ "$players" -eq 1 ] || fail "$players players run"
wait_until 30 playing || fail "nothing plays"
sleep 2
stop_tamboro
for n in 1 2 3 4 5; do
  grep -qx "$music/song$n.wav" <(tr -d '\r' < "$state/session.m3u") \
    || fail "song$n.wav was lost: $(cat "$state/session.m3u")"
done
echo "PASS"
