# The settings file as a user may leave it: emptied, trimmed by hand, saved with a byte-order
# mark, kept elsewhere behind a link. The program adds the sections it lacks, never calls it
# damaged, and what it saves at the end sticks. A file it cannot write is told, not ignored.
source "$(dirname "$0")/lib.sh"

all_sections() {
  local section
  for section in 'Global' 'Window' 'Options' 'Hotkeys' 'Hotkeys\Play' 'Hotkeys\Stop' \
                 'Hotkeys\Pause' 'Hotkeys\Next' 'Hotkeys\Previous'; do
    grep -qxF "[$section]" "$1" || return 1
  done
}

DOTFILE="$E2E_HOME/dotfiles/Tamboro.ini"
for case in empty trimmed byte-order-mark link; do
  rm -rf "$(dirname "$SETTINGS")" "$(dirname "$DOTFILE")"
  mkdir -p "$(dirname "$SETTINGS")" "$(dirname "$DOTFILE")"
  real="$SETTINGS"
  case $case in
    empty) : >"$SETTINGS" ;;
    trimmed) printf '[Global]\nSplash=0\n' >"$SETTINGS" ;;
    byte-order-mark) printf '\xef\xbb\xbf[Global]\nSplash=0\n' >"$SETTINGS" ;;
    link) printf '[Global]\nSplash=0\n' >"$DOTFILE"; ln -s ../../dotfiles/Tamboro.ini "$SETTINGS"; real="$DOTFILE" ;;
  esac
  start_tamboro
  wait_until 30 all_sections "$real" || fail "$case: sections not added: $(cat "$real")"
  wait_until 30 has_tray_icon || fail "$case: no tray icon"
  stop_tamboro
  grep -q '^Volume=' "$real" || fail "$case: volume not kept: $(cat "$real")"
  ls "$real".damaged-* >/dev/null 2>&1 && fail "$case: taken for damaged"
  if [ "$case" != empty ]; then
    grep -qxF 'Splash=0' "$real" || fail "$case: the user's Splash=0 was lost"
  fi
  if [ "$case" = link ]; then
    [ -L "$SETTINGS" ] || fail "link: the link was replaced by a file"
  fi
  # Tidy: no key is followed by a blank line and then another key.
  awk 'prev ~ /=/ && $0 == "" { blank = 1; next } blank && /=/ { bad = 1 } { blank = 0; prev = $0 }
       END { exit bad }' "$real" || fail "$case: blank lines between keys: $(cat "$real")"
done

# A file that can be read but not written, even by root: the link names a file whose name
# leaves no room for the temporary file a write goes through. Closing the editor saves its
# place, the write fails, and the notification tells it.
rm -rf "$(dirname "$SETTINGS")" "$(dirname "$DOTFILE")"
mkdir -p "$(dirname "$SETTINGS")" "$(dirname "$DOTFILE")"
long="$(dirname "$DOTFILE")/$(printf 't%.0s' $(seq 251)).ini"
{ printf '[Global]\nSplash=0\n'; printf '[%s]\n' Window Options Hotkeys 'Hotkeys\Play' 'Hotkeys\Stop' \
    'Hotkeys\Pause' 'Hotkeys\Next' 'Hotkeys\Previous'; } >"$long"
ln -s "$long" "$SETTINGS"
before=$(cat "$long")
start_tamboro
wait_until 30 has_tray_icon || fail "unwritable: no tray icon"
open_editor
editor=$(window_of Tamboro)
xdotool windowactivate --sync "$editor" key alt+F4
# The editor hides; the notification rises in its place.
told() { local w; w=$(window_of Tamboro); [ -n "$w" ] && [ "$w" != "$editor" ]; }
wait_until 20 told || fail "unwritable: the failed write was not told"
screenshot settings-not-written
stop_tamboro
[ "$(cat "$long")" = "$before" ] || fail "unwritable: the file changed"
[ -L "$SETTINGS" ] || fail "unwritable: the link was replaced"
echo "PASS"
