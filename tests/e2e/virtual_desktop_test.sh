# The start command's virtual desktop (scripts/run.sh starts the program through
# scripts/with-desktop.sh): however it is stopped, the program ends first, the orderly way, so
# its exit steps save the settings while the display is still there; the display goes after it.
# Its one line names the display.
source "$(dirname "$0")/lib.sh"

desktop_script="${TAMBORO_SOURCE_DIR:?}/scripts/with-desktop.sh"
[ -f "$desktop_script" ] || fail "no $desktop_script"
DESKTOP_PID=""
desktop_cleanup() {
  if [ -n "$DESKTOP_PID" ]; then kill -KILL "$DESKTOP_PID" 2>/dev/null || true; fi
  e2e_cleanup
}
trap desktop_cleanup EXIT

# How a user stops it: Ctrl+C reaches the terminal's foreground process group, a closed
# terminal hangs it up, `kill` sends SIGTERM to the script alone.
for how in "INT group" "HUP group" "TERM script"; do
  read -r signal target <<<"$how"
  # The last round's log goes first: the new one is only emptied once the job runs.
  rm -f "$SETTINGS" "$E2E_HOME/desktop.log"
  # As run.sh starts it from a terminal: in a process group of its own, as a foreground job is,
  # and with SIGINT handled by default (these tests run as background jobs, which ignore it).
  set -m
  env --default-signal=INT bash "$desktop_script" --audio --announce Tamboro "$TAMBORO_EXE" \
    >"$E2E_HOME/desktop.log" 2>&1 &
  DESKTOP_PID=$!
  set +m

  announced() { grep -q '^No X display: starting Tamboro on virtual display :[0-9]* (Xvfb) with a tray host (jwm)\.$' "$E2E_HOME/desktop.log"; }
  wait_until 30 announced || { cat "$E2E_HOME/desktop.log" >&2; fail "$how: no line naming the display"; }
  [ "$(wc -l <"$E2E_HOME/desktop.log")" -eq 1 ] || fail "$how: more than one line: $(cat "$E2E_HOME/desktop.log")"
  display=$(grep -o ':[0-9][0-9]*' "$E2E_HOME/desktop.log" | head -n1)
  [ "$display" != "$DISPLAY" ] || fail "$how: the virtual display is the one the tests run on"

  on_its_display() { DISPLAY=$display has_tray_icon; }
  wait_until 30 on_its_display || fail "$how: no tray icon on $display"
  grep -q '^Volume=' "$SETTINGS" && fail "$how: volume saved before the end"

  if [ "$target" = group ]; then kill -"$signal" -- "-$DESKTOP_PID"; else kill -"$signal" "$DESKTOP_PID"; fi
  status=0
  wait "$DESKTOP_PID" || status=$?
  DESKTOP_PID=""
  [ "$status" -eq 0 ] || { cat "$E2E_HOME/desktop.log" >&2; fail "$how: ended with status $status"; }

  # The exit steps ran: volume, balance and the window's size are in the file.
  for name in 'Volume' 'Balance' 'Window Width' 'Window Height'; do
    grep -q "^$name=" "$SETTINGS" || fail "$how: $name not saved at the end; the file holds: $(cat "$SETTINGS")"
  done
  # Nothing of the desktop is left.
  DISPLAY=$display xdpyinfo >/dev/null 2>&1 && fail "$how: the display $display outlived the script"
  echo "$how: the program ended first, its settings are saved, the display $display is gone"
done
echo "PASS"
