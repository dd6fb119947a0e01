#!/usr/bin/env bash
# Takes the AppStream screenshot, data/screenshots/tamboro.png: the real program on the private
# virtual desktop with a playlist of its own, the playlist editor open and the tray menu shown.
# Usage: scripts/with-desktop.sh --audio scripts/take-screenshot.sh [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/asan}" && pwd)
out="$here/data/screenshots/tamboro.png"
source "$here/tests/e2e/lib.sh" "$build/tamboro"

music="$E2E_HOME/Music"
mkdir -p "$music"
names=("Morning Raga" "Harbour Lights" "Tamboro Theme" "Slow Waltz" "Night Train")
for i in "${!names[@]}"; do
  make_tone "$music/${names[$i]}.mp3" 20 $((330 + 110 * i))
done
printf '%s\r\n' "${names[@]/#/$music/}" | sed 's/\r$/.mp3\r/' > "$music/Evening.m3u"
start_tamboro "$music/Evening.m3u"
wait_until 40 has_tray_icon || fail "no tray icon"
wait_until 40 playing || fail "nothing plays"
splash_gone() { [ -z "$(window_of Tamboro)" ]; }
wait_until 20 splash_gone || fail "the splash stayed"

# The editor, opened by a double-click on the icon, then the menu with its files.
xdotool mousemove $(tray_icon) click --repeat 2 --delay 100 1
editor_open() { [ -n "$(window_of Tamboro)" ]; }
wait_until 20 editor_open || fail "the editor did not open"
xdotool windowmove "$(window_of Tamboro)" 200 120
open_tray_menu
xdotool key f
wait_until 10 menu_open 2 || fail "Files in playlist did not open"
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "$out"
