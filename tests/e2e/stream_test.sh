# Internet radio from a station of the test's own on 127.0.0.1 (tests/support/radio_station.py):
# a playlist whose first two stations cannot be reached (404, a refused port) tells each and
# plays the third, heard; the station's titles reach the tooltip and MPRIS as they change, the
# position cannot be moved; a dropped connection comes back by itself; the program names itself
# to the station; quitting while a station never answers ends within 2 s.
source "$(dirname "$0")/lib.sh"
need_sound_server
need_session_bus

panel_py="$(dirname "$0")/sni_panel.py"
system_python=/usr/bin/python3 # Debian's Python, which python3-dbus serves
panel() { "$system_python" "$panel_py" "$@"; }
PANEL_PID="" STATION_PID=""
station_dir="$E2E_HOME/station"
stop_helpers() {
  for pid in "$PANEL_PID" "$STATION_PID"; do
    [ -z "$pid" ] || { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
  done
}
trap 'stop_helpers; e2e_cleanup' EXIT

mkdir -p "$station_dir"
python3 "$TAMBORO_SOURCE_DIR/tests/support/radio_station.py" "$station_dir" 440 \
  > "$E2E_HOME/station.log" 2>&1 &
STATION_PID=$!
wait_until 30 test -s "$station_dir/port" || fail "the test's station did not start"
station="http://127.0.0.1:$(cat "$station_dir/port")"
# A port nothing listens on: one the kernel handed out and took back.
refused=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
requests() { grep -c "^$1	" "$station_dir/requests.log" 2>/dev/null || true; }
control() { curl -sf "$station/control/$1" >/dev/null || fail "the station did not take $1"; }

"$system_python" "$panel_py" serve > "$E2E_HOME/panel.log" 2>&1 &
PANEL_PID=$!
wait_until 10 grep -q ready "$E2E_HOME/panel.log" || fail "the test panel did not start"
tooltip_has() { local tip; tip=$(panel prop ToolTip) && grep -qF -- "$1" <<< "$tip"; }
title_is_song() { [[ "$(pc metadata xesam:title)" =~ ^Song\ [0-9]+$ ]]; }

make_music_folder
printf '%s\r\n' "$station/missing" "http://127.0.0.1:$refused/live" "$station/live" \
  > "$music/radio.m3u"
settings_without_splash
start_tamboro "$music/radio.m3u"

# The first two are told and skipped; the third is heard.
wait_until 30 notification_shown || fail "no notification for the stations that cannot be reached"
screenshot stream-unreachable
wait_until 40 near_pitch 440 || fail "the station is not heard (pitch $(pitch))"
wait_until 10 status_is Playing || fail "status $(pc status)"

# Its titles, as they change, on the bus and in the tooltip; the address as the track's URL.
wait_until 20 title_is_song || fail "MPRIS title: $(pc metadata xesam:title)"
first=$(pc metadata xesam:title)
wait_until 20 bash -c "[ \"\$(playerctl --player=tamboro metadata xesam:title)\" != '$first' ]" \
  || fail "the title did not follow the station: still $first"
wait_until 10 tooltip_has "$(pc metadata xesam:title)" || fail "tooltip: $(panel prop ToolTip)"
[ "$(pc metadata xesam:url)" = "$station/live" ] || fail "URL: $(pc metadata xesam:url)"
[ -z "$(pc metadata mpris:length)" ] || fail "a length: $(pc metadata mpris:length)"
mpris_prop() {
  gdbus call --session --dest org.mpris.MediaPlayer2.tamboro --object-path /org/mpris/MediaPlayer2 \
    --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player "$1"
}
[ "$(mpris_prop CanSeek)" = "(<false>,)" ] || fail "CanSeek: $(mpris_prop CanSeek)"

# The program names itself to the station.
grep -q "^/live	Tamboro/[0-9]" "$station_dir/requests.log" \
  || fail "User-Agent: $(grep '^/live' "$station_dir/requests.log")"

# A dropped connection comes back by itself, and plays on.
control drop
wait_until 20 bash -c "[ \$(grep -c '^/live	' '$station_dir/requests.log') -ge 2 ]" \
  || fail "the dropped station was not tried again"
wait_until 20 near_pitch 440 || fail "the station is not heard after the drop (pitch $(pitch))"
status_is Playing || fail "status after the drop: $(pc status)"
stop_tamboro

# Quitting while the station accepts and never answers ends within 2 s.
printf '%s\r\n' "$station/hang" > "$music/hang.m3u"
start_tamboro "$music/hang.m3u"
wait_until 30 bash -c "grep -q '^/hang	' '$station_dir/requests.log'" || fail "the station was not asked"
kill -TERM "$TAMBORO_PID"
ends_within_2s "SIGTERM while connecting"
echo "PASS"
