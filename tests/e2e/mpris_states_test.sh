# The MPRIS interfaces as MPRIS 2.2 defines them: introspection lists each property of
# the interface files with its type and access, a value of the wrong type is refused with
# InvalidArgs, and the player's properties follow its state (empty, playing, paused, stopped
# with a track, on the last entry) as MPRIS's rules say.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

make_music_folder
for name in a b c; do make_tone "$music/$name.wav" 30; done
printf '%s\r\n' "$music/a.wav" "$music/b.wav" "$music/c.wav" > "$music/list.m3u"
settings_without_splash

bus=(--session --dest org.mpris.MediaPlayer2.tamboro --object-path /org/mpris/MediaPlayer2)
set_property() {
  gdbus call "${bus[@]}" --method org.freedesktop.DBus.Properties.Set \
    org.mpris.MediaPlayer2.Player "$1" "$2" 2>&1 || true
}

start_tamboro
wait_until 40 mpris_up || fail "the player is not on the bus"

# Introspection: every property of the interface files, with its type and access.
gdbus introspect "${bus[@]}" --xml > "$E2E_HOME/introspection.xml" || fail "no introspection"
python3 - "$E2E_HOME/introspection.xml" "$TAMBORO_SOURCE_DIR"/src/desktop/interfaces/*.xml <<'PY' ||
import sys, xml.etree.ElementTree as ET
def props(path):
    return {(i.get("name"), p.get("name"), p.get("type"), p.get("access"))
            for i in ET.parse(path).getroot().iter("interface") for p in i.iter("property")}
def methods(path):
    return {(i.get("name"), m.get("name"), tuple(a.get("type") for a in m.iter("arg")))
            for i in ET.parse(path).getroot().iter("interface") for m in i.iter("method")}
seen, wanted, seen_m, wanted_m = props(sys.argv[1]), set(), methods(sys.argv[1]), set()
for path in sys.argv[2:]:
    wanted |= props(path); wanted_m |= methods(path)
missing = (wanted - seen) | (wanted_m - seen_m)
if missing:
    sys.exit("not introspected as written: %s" % sorted(missing))
PY
  fail "introspection differs from the interface files"
# One program under its application id and under the names it had before.
owner() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetNameOwner \
    "string:$1" 2>/dev/null | sed -n 's/^ *string "\(.*\)"/\1/p'
}
[ -n "$(owner io.github.tamboro.Tamboro)" ] || fail "io.github.tamboro.Tamboro is not on the bus"
[ "$(owner org.tamboro.Tamboro)" = "$(owner io.github.tamboro.Tamboro)" ] &&
  [ "$(owner org.mpris.MediaPlayer2.tamboro)" = "$(owner io.github.tamboro.Tamboro)" ] ||
  fail "the old names are not the program's"
for path in /io/github/tamboro/Tamboro /org/tamboro/Tamboro; do
  gdbus introspect --session --dest io.github.tamboro.Tamboro --object-path $path |
    grep -q 'interface org.freedesktop.Application' || fail "no org.freedesktop.Application at $path"
done
desktop=$(gdbus call "${bus[@]}" --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2 DesktopEntry)
[ "$desktop" = "(<'io.github.tamboro.Tamboro'>,)" ] || fail "DesktopEntry $desktop"

# A value of the wrong type is refused and changes nothing; a read-only property is refused.
for wrong in "Shuffle <'no'>" "Shuffle <1>" "Rate <'x'>" "Volume <true>" "LoopStatus <0.5>"; do
  answer=$(set_property $wrong)
  [[ "$answer" == *org.freedesktop.DBus.Error.InvalidArgs* ]] || fail "Set $wrong answered: $answer"
done
[ "$(pc shuffle)" = Off ] || fail "a refused Shuffle changed it to $(pc shuffle)"
answer=$(set_property CanPlay "<true>")
[[ "$answer" == *PropertyReadOnly* ]] || fail "Set CanPlay answered: $answer"
answer=$(set_property Shuffle "<true>")
[ "$answer" = "()" ] && [ "$(pc shuffle)" = On ] || fail "Shuffle true: $answer, $(pc shuffle)"
set_property Shuffle "<false>" >/dev/null
# A method given arguments of another type is refused by QtDBus's dispatch, which matches
# methods by name and signature.
answer=$(dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.tamboro /org/mpris/MediaPlayer2 \
  org.mpris.MediaPlayer2.Player.Seek string:x 2>&1) &&
  fail "Seek with a text was taken: $answer"
[[ "$answer" == *org.freedesktop.DBus.Error.UnknownMethod* ]] || fail "Seek with a text answered: $answer"

# properties_are STATE TITLE STATUS CANPLAY CANPAUSE CANSEEK CANGONEXT CANGOPREVIOUS: one row of
# the table below; TITLE - means no track (empty Metadata).
properties_are() {
  local all; all=$(gdbus call "${bus[@]}" --method org.freedesktop.DBus.Properties.GetAll \
    org.mpris.MediaPlayer2.Player) || fail "$1: GetAll failed"
  [[ "$all" == *"'PlaybackStatus': <'$3'>"* ]] || fail "$1: status in $all"
  local name value i=4
  for name in CanPlay CanPause CanSeek CanGoNext CanGoPrevious; do
    value=${!i}; i=$((i + 1))
    [[ "$all" == *"'$name': <$value>"* ]] || fail "$1: $name is not $value in $all"
  done
  [[ "$all" == *"'CanControl': <true>"* ]] || fail "$1: CanControl in $all"
  if [ "$2" = - ]; then
    [[ "$all" == *"'Metadata': <@a{sv} {}>"* ]] || fail "$1: a track without a playlist: $all"
  else
    [[ "$all" == *"'xesam:title': <'$2'>"* && "$all" == *"'mpris:trackid': <objectpath "* ]] ||
      fail "$1: not the track $2 with its id: $all"
  fi
}

# MPRIS's rules, state by state. CanPause and CanSeek belong to the track
# (Pause and a seek act once it plays); the playlist loops, so the last entry has a next.
#              state              track  status  play  pause seek  next  previous
properties_are "empty"            -      Stopped false false false false false
"$TAMBORO_EXE" "$music/list.m3u" || fail "the hand-over of the playlist failed"
wait_until 20 status_is Playing || fail "the playlist does not play ($(pc status))"
wait_until 10 title_is a.wav || fail "title $(pc metadata xesam:title)"
properties_are "playing"          a.wav  Playing true  true  true  true  true
# A seek is told once with Seeked, at the new position.
dbus-monitor --session "type='signal',interface='org.mpris.MediaPlayer2.Player',member='Seeked'" \
  > "$E2E_HOME/seeked" 2>/dev/null &
monitor=$!
trap 'kill $monitor 2>/dev/null || true; e2e_cleanup' EXIT
sleep 1
pc position 10
seeked_once() { [ "$(grep -c 'int64 10000000' "$E2E_HOME/seeked")" -eq 1 ]; }
wait_until 10 seeked_once || fail "Seeked after a seek to 10 s: $(cat "$E2E_HOME/seeked")"
kill $monitor 2>/dev/null || true
pc pause
wait_until 10 status_is Paused || fail "pause: $(pc status)"
properties_are "paused"           a.wav  Paused  true  true  true  true  true
pc stop
wait_until 10 status_is Stopped || fail "stop: $(pc status)"
properties_are "stopped, a track" a.wav  Stopped true  true  true  true  true
[ "$(pc position)" = 0.000000 ] || fail "a stopped player at $(pc position)"
pc play
wait_until 10 status_is Playing || fail "play: $(pc status)"
pc previous
wait_until 10 title_is c.wav || fail "previous from the first: $(pc metadata xesam:title)"
properties_are "last entry"       c.wav  Playing true  true  true  true  true
stop_tamboro
echo "PASS"
