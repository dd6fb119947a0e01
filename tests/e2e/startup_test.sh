# Starting with an empty home: the settings file appears with every section, an idle player
# maps no sound library, and SIGTERM ends it cleanly.
source "$(dirname "$0")/lib.sh"

start_tamboro
wait_until 30 test -s "$SETTINGS" || fail "no settings file at $SETTINGS"
for section in 'Global' 'Window' 'Options' 'Hotkeys' 'Hotkeys\Play' 'Hotkeys\Stop' \
               'Hotkeys\Pause' 'Hotkeys\Next' 'Hotkeys\Previous'; do
  grep -qxF "[$section]" "$SETTINGS" || fail "section [$section] missing from the settings file"
done

# Idle: a player started without a playlist and left alone maps no sound library; GStreamer
# and libpulse come with the first sound. The splash's theme is a sound, so this start is
# without it.
stop_tamboro
# The splash stores its check box only when it closes, which this short first run ends before:
# the key is added to [Global] when it is not there yet.
if grep -q '^Splash=' "$SETTINGS"; then
  sed -i 's/^Splash=.*/Splash=0/' "$SETTINGS"
else
  sed -i 's/^\[Global\]$/[Global]\nSplash=0/' "$SETTINGS"
fi
grep -qxF 'Splash=0' "$SETTINGS" || fail "could not turn the splash off in $SETTINGS"
start_tamboro
wait_until 30 has_tray_icon || fail "no tray icon without the splash"
# None found is the good case: grep's status must not end the test.
sound_libraries() { grep -oE '/[^ ]*(libgst[a-z]*-1\.0|libpulse|libtamboro-sound)[^ /]*\.so[^ ]*' \
  "/proc/$TAMBORO_PID/maps" | sort -u || true; }
# Watches the idle player for a bounded while: the libraries must not come at all.
for _ in $(seq 20); do
  mapped=$(sound_libraries)
  [ -z "$mapped" ] || fail "an idle player mapped sound libraries: $mapped"
  sleep 0.1
done
grep -q "$(basename "$TAMBORO_EXE")" "/proc/$TAMBORO_PID/maps" || fail "cannot read the process's maps"

stop_tamboro

# A damaged settings file is kept aside and a fresh one made.
printf 'not [an ini file\n' > "$SETTINGS"
start_tamboro
wait_until 30 grep -qxF '[Global]' "$SETTINGS" || fail "damaged settings file not replaced"
ls "$SETTINGS".damaged-* >/dev/null || fail "damaged settings file not kept"
# Ending while the splash is still up leaves nothing behind (no leak, status 0).
# The notification of the damaged file shows first, then the splash: two windows.
two_windows() { [ "$(xdotool search --onlyvisible --name '^Tamboro$' 2>/dev/null | wc -l)" -ge 2 ]; }
wait_until 30 two_windows || fail "no splash at start"
stop_tamboro
echo "PASS"
