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
# without it. The splash stores its check box when it closes by itself, not when the program
# ends under it.
wait_until 30 grep -qxF 'Splash=1' "$SETTINGS" || fail "the splash did not store its check box"
stop_tamboro
sed -i '/^Splash=/d; /^\[Global\]$/a Splash=0' "$SETTINGS"
grep -qxF 'Splash=0' "$SETTINGS" || fail "could not turn the splash off in $SETTINGS"
start_tamboro
wait_until 30 has_tray_icon || fail "no tray icon without the splash"
# Watches the idle player for a bounded while: the libraries must not come at all.
maps_no_sound_library "an idle player"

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
