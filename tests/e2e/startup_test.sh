# Starting with an empty home: the settings file appears with every section, the program
# idles without using the processor, and SIGTERM ends it cleanly.
source "$(dirname "$0")/lib.sh"

start_tamboro
wait_until 30 test -s "$SETTINGS" || fail "no settings file at $SETTINGS"
for section in 'Global' 'Window' 'Options' 'Hotkeys' 'Hotkeys\Play' 'Hotkeys\Stop' \
               'Hotkeys\Pause' 'Hotkeys\Next' 'Hotkeys\Previous'; do
  grep -qxF "[$section]" "$SETTINGS" || fail "section [$section] missing from the settings file"
done

# Idle: once the splash and its theme are over, over two seconds the program may use only a
# sliver of the processor. The splash shows before the tray icon does, so once the icon is
# there, no window and no sound stream mean the splash and its theme are over.
wait_until 30 has_tray_icon || fail "no tray icon"
splash_over() { [ -z "$(window_of Tamboro)" ] && silent; }
wait_until 30 splash_over || fail "the splash or its theme did not end"
ticks() { awk '{print $14 + $15}' "/proc/$TAMBORO_PID/stat"; }
# The two seconds are the span the processor time is measured over, not a wait for anything.
before=$(ticks); sleep 2; after=$(ticks)
[ $((after - before)) -le 20 ] || fail "busy while idle: $((after - before)) ticks in 2 s"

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
