# The command line: --help and --version answer without a display, an unknown option is an
# error with status 2, several files are all added in order (the first plays), names keep their
# quotes (as an argument and as a URI), and a folder or another kind of file is told. A stream's
# address from the command line, a later start, MPRIS OpenUri or the application's Open is an
# entry as written (a closed local port: nothing is fetched from the network).
source "$(dirname "$0")/lib.sh"
need_sound_server

export XDG_STATE_HOME="$E2E_HOME/state"
state="$XDG_STATE_HOME/tamboro"
make_music_folder
mkdir -p "$music/album"
make_tone "$music/low.wav" 60 440
make_tone "$music/high.wav" 60 880
touch "$music/notes.pdf"
quoted="$music/Dad's \"best\" list.m3u"
printf '%s\r\n' "$music/high.wav" > "$quoted"

help=$(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS "$TAMBORO_EXE" --help) || fail "--help failed"
for part in "Usage: tamboro" "--version" "PLAYLIST" "MEDIA-FILE" "$state" "Tamboro.ini"; do
  grep -qF -- "$part" <<<"$help" || fail "--help does not name $part: $help"
done
version=$(env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS "$TAMBORO_EXE" --version) || fail "--version failed"
grep -qE '^Tamboro [0-9]+\.[0-9]+' <<<"$version" || fail "--version says: $version"
status=0
env -u DISPLAY "$TAMBORO_EXE" --bogus >"$E2E_HOME/out.log" 2>"$E2E_HOME/err.log" || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended with $status"
grep -q "unknown option --bogus" "$E2E_HOME/err.log" || fail "an unknown option said: $(cat "$E2E_HOME/err.log")"
[ ! -s "$E2E_HOME/out.log" ] || fail "an unknown option printed to standard output"

# Two files: both added, the first plays; the folder and the PDF are told.
start_tamboro "$music/low.wav" "$music/high.wav" "$music/album" "$music/notes.pdf"
wait_until 40 has_tray_icon || fail "no tray icon"
wait_until 30 near_pitch 440 || fail "the first of two files is not heard (pitch $(pitch))"
grep -q "album is a folder" "$E2E_HOME/tamboro.log" || fail "a folder was not told"
grep -q "does not play .*notes.pdf" "$E2E_HOME/tamboro.log" || fail "a PDF was not told"
stop_tamboro
[ "$(tr -d '\r' < "$state/session.m3u")" = "$(printf '%s\n' "$music/low.wav" "$music/high.wav")" ] \
  || fail "two files on the command line gave: $(cat -A "$state/session.m3u")"

# A playlist with quotes in its name, from the command line and as a URI.
start_tamboro "$quoted"
wait_until 40 near_pitch 880 || fail "a playlist with quotes in its name is not heard (pitch $(pitch))"
printf '%s\r\n' "$music/low.wav" > "$quoted"
uri=$(python3 -c 'import pathlib, sys; print(pathlib.Path(sys.argv[1]).as_uri())' "$quoted")
app_call org.freedesktop.Application.Open "['$uri']" "{}" >/dev/null \
  || fail "the URI $uri was refused"
wait_until 30 near_pitch 440 || fail "a playlist with quotes in its URI is not heard (pitch $(pitch))"
stop_tamboro

# Streams from everywhere a name comes from, kept as written.
start_tamboro "http://127.0.0.1:9/one" "$music/low.wav"
wait_until 40 has_tray_icon || fail "no tray icon"
wait_until 20 mpris_up || fail "no MPRIS player"
timeout 60 "$TAMBORO_EXE" "HTTPS://127.0.0.1:9/two?x=1" >"$E2E_HOME/second.log" 2>&1 \
  || fail "a later start with a stream failed: $(cat "$E2E_HOME/second.log")"
mpris_call org.mpris.MediaPlayer2.Player.OpenUri "'http://127.0.0.1:9/three'" >/dev/null \
  || fail "OpenUri refused a stream"
app_call org.freedesktop.Application.Open "['https://127.0.0.1:9/four']" "{}" >/dev/null \
  || fail "Open refused a stream"
mpris_call org.mpris.MediaPlayer2.Player.OpenUri "'ftp://127.0.0.1:9/five'" \
  >"$E2E_HOME/call.log" 2>&1 && fail "OpenUri took an ftp address"
grep -q InvalidArgs "$E2E_HOME/call.log" || fail "an ftp address got $(cat "$E2E_HOME/call.log")"
stop_tamboro
expected=$(printf '%s\n' "http://127.0.0.1:9/one" "$music/low.wav" "HTTPS://127.0.0.1:9/two?x=1" \
  "http://127.0.0.1:9/three" "https://127.0.0.1:9/four")
# Added after the kept session's playlist.
[ "$(tr -d '\r' < "$state/session.m3u" | tail -n 5)" = "$expected" ] \
  || fail "the streams handed over gave: $(cat -A "$state/session.m3u")"
echo "PASS"
