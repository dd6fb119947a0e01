# An install into a temporary prefix: every file it writes is in the manifest (so the read-me's
# uninstall removes it all), the desktop entry and the AppStream metainfo pass their
# validators, the manual page renders cleanly and names that prefix, and the installed program plays and finds its
# help file in <prefix>/share/tamboro.
source "$(dirname "$0")/lib.sh"
need_sound_server
build=${TAMBORO_BUILD_DIR:?the build folder}

prefix="$E2E_HOME/prefix"
cmake --install "$build" --prefix "$prefix" >"$E2E_HOME/install.log" 2>&1 \
  || { cat "$E2E_HOME/install.log" >&2; fail "the install failed"; }
manifest="$build/install_manifest.txt"
diff <(find "$prefix" -type f -o -type l | sort) <(sort "$manifest") \
  || fail "the installed files and install_manifest.txt differ"
for file in bin/tamboro share/tamboro/Tamboro.qch share/tamboro/Tamboro.mp3 \
            share/doc/tamboro/README.md share/doc/tamboro/LICENSE \
            share/applications/io.github.tamboro.Tamboro.desktop share/applications/tamboro.desktop \
            share/metainfo/io.github.tamboro.Tamboro.metainfo.xml share/man/man1/tamboro.1 \
            share/icons/hicolor/scalable/apps/tamboro.svg; do
  [ -s "$prefix/$file" ] || fail "$file was not installed"
done
for size in 16 22 24 32 48 64 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/tamboro.png" | grep -q "PNG image data, $size x $size" \
    || fail "no ${size}x${size} PNG icon"
done

for entry in io.github.tamboro.Tamboro tamboro; do
  desktop-file-validate "$prefix/share/applications/$entry.desktop" || fail "$entry.desktop not valid"
done
# The entry under the old name serves what a system set up for it, out of the menus.
grep -qx 'NoDisplay=true' "$prefix/share/applications/tamboro.desktop" || fail "tamboro.desktop is shown"
! grep -q 'NoDisplay' "$prefix/share/applications/io.github.tamboro.Tamboro.desktop" ||
  fail "the application's own entry is hidden"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.tamboro.Tamboro.metainfo.xml" \
  || fail "metainfo not valid"
grep -q "version=\"$(sed -n 's/^project(Tamboro VERSION \([0-9.]*\).*/\1/p' "$TAMBORO_SOURCE_DIR/CMakeLists.txt")\"" \
  "$prefix/share/metainfo/io.github.tamboro.Tamboro.metainfo.xml" || fail "metainfo names another version"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/tamboro.1" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
# The manual page names the files where this install put them, whatever prefix the build was
# configured with.
man_text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/tamboro.1" 2>/dev/null)
for file in share/tamboro/Tamboro.qch share/tamboro/Tamboro.mp3 share/doc/tamboro/README.md; do
  grep -qF "$prefix/$file" <<<"$man_text" || fail "the manual page does not name $prefix/$file"
done
if grep -q "/usr/local" <<<"$man_text"; then fail "the manual page names /usr/local"; fi
# The desktop entry offers Tamboro for the formats it plays, Ogg Vorbis and FLAC among them.
for type in audio/mpeg audio/x-vorbis+ogg audio/flac audio/x-opus+ogg audio/mp4 audio/x-mpegurl; do
  grep -q "^MimeType=.*$type;" "$prefix/share/applications/io.github.tamboro.Tamboro.desktop" \
    || fail "the desktop entry does not offer $type"
done

# The installed program, started from elsewhere, plays a playlist ...
make_music_folder
make_tone "$music/one.wav" 30 440
printf '%s\r\n' "$music/one.wav" > "$music/list.m3u"
TAMBORO_EXE="$prefix/bin/tamboro"
cd /
start_tamboro "$music/list.m3u"
wait_until 40 has_tray_icon || fail "the installed program shows no tray icon"
wait_until 40 near_pitch 440 || fail "the installed program does not play (pitch $(pitch))"

# ... and opens its help file from the tray: Help, Contents.
# (Functions, so that wait_until looks again each time.)
help_open() { [ -n "$(xdotool search --onlyvisible --name '^Tamboro Help' 2>/dev/null | head -n1)" ]; }
about_open() { [ -n "$(window_of 'About Tamboro')" ]; }
open_tray_menu
xdotool key Up Up Right
wait_until 10 menu_open 2 || fail "the Help submenu did not open"
xdotool key c
wait_until 20 help_open || fail "the installed program did not open its help file"
screenshot installed-help
# The About window names the licence where it was installed (for a person to look at).
# A window that just took the focus may swallow the first press on the tray: press again.
menu_after_retries() {
  local try
  for try in 1 2 3; do
    wait_until 10 menu_closed || return 1
    xdotool mousemove $(tray_icon) click 3
    wait_until 5 menu_open && return 0
  done
  return 1
}
menu_after_retries || fail "the tray menu did not open"
xdotool key Up Up Right
wait_until 10 menu_open 2 || fail "the Help submenu did not open"
xdotool key a
wait_until 20 about_open || fail "no About window"
screenshot installed-about
stop_tamboro

# The read-me's uninstall leaves nothing behind.
xargs -d '\n' rm -f < "$manifest"
rmdir "$prefix/lib/tamboro" "$prefix/share/tamboro" "$prefix/share/doc/tamboro"
[ -z "$(find "$prefix" -type f -o -type l)" ] || fail "the uninstall left files behind"
echo "PASS"
