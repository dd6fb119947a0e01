# The program on a Wayland desktop: headless sway with swaybar's tray and XWayland, driven by a
# virtual keyboard and sway's own pointer commands. sway refuses to run as root, so as root this
# runs the desktop and its checks (sway_session.sh) as an unprivileged user of its own, with a
# runtime folder of its own; as any other user it runs them directly.
set -euo pipefail
exe=${1:?the path of the tamboro executable}
here=$(cd "$(dirname "$0")" && pwd)
for tool in sway swaybar swaymsg Xwayland foot grim xwininfo gdbus dbus-daemon; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/install-deps.sh" >&2; exit 1; }
done

desk=$(mktemp -d /tmp/tamboro-sway.XXXXXX)
cleanup() { rm -rf "$desk"; }
trap cleanup EXIT
# What the user runs must be readable by it wherever the build lies: the program with its
# modules, and the session's scripts.
mkdir -p "$desk/bin"
cp "$exe" "$desk/bin/"
cp "$(dirname "$exe")"/libtamboro-*.so "$desk/bin/" 2>/dev/null || true
cp "$here/sway_session.sh" "$here/virtual_input.py" "$desk/bin/"
# The leak checker's suppressions too: a file it cannot read ends the program.
lsan=${LSAN_OPTIONS:-}
if [[ "$lsan" =~ suppressions=([^:]+) ]] && [ -r "${BASH_REMATCH[1]}" ]; then
  cp "${BASH_REMATCH[1]}" "$desk/bin/lsan.supp"
  lsan=${lsan/${BASH_REMATCH[1]}/$desk/bin/lsan.supp}
fi
chmod -R a+rX "$desk"
cd "$desk"

status=0
if [ "$(id -u)" -eq 0 ]; then
  user=tamboro-desktop
  id "$user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  chown "$user" "$desk"
  runuser -u "$user" -- env -i PATH="$PATH" LANG=C.UTF-8 LSAN_OPTIONS="$lsan" \
    bash "$desk/bin/sway_session.sh" "$desk" || status=$?
else
  env -i PATH="$PATH" LANG=C.UTF-8 LSAN_OPTIONS="$lsan" \
    bash "$desk/bin/sway_session.sh" "$desk" || status=$?
fi
# The screenshots, for a person to look at.
shots="${TAMBORO_BUILD_DIR:-/tmp}/screenshots"
mkdir -p "$shots"
for png in "$desk"/*.png; do [ -e "$png" ] && cp "$png" "$shots/sway-$(basename "$png")"; done
[ "$status" -eq 0 ] || { cat "$desk"/*.log >&2 2>/dev/null || true; }
exit "$status"
