#!/usr/bin/env bash
# Installs every package Tamboro needs to build, run and test. Idempotent: apt-get
# runs only when something is missing, so a second run costs seconds.
set -euo pipefail

packages=(
  # build
  cmake ninja-build g++ pkg-config
  # the compiler cache of the test and run commands: a rebuild compiles only what changed
  ccache
  qt6-base-dev qt6-base-dev-tools libqt6svg6 qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools
  qt6-documentation-tools qt6-l10n-tools libqt6help6 libqt6sql6-sqlite
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev libglib2.0-dev libpulse-dev
  libxcb1-dev libxkbcommon-dev libgl-dev
  # the session bus: MPRIS and the hand-over to a running player
  libqt6dbus6
  libgtest-dev libgmock-dev libbenchmark-dev
  # the application icon's PNG sizes, rendered from its SVG at build time
  librsvg2-bin
  # lint (scripts/lint.sh): Debian bookworm's clang-format and clang-tidy are version 14
  clang-format clang-tidy python3
  # run: Qt platform plugin and image formats, GStreamer plugins, General MIDI soundfont
  qt6-qpa-plugins qt6-image-formats-plugins
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-tools timgm6mb-soundfont
  fonts-dejavu-core
  # tests of the real program: virtual display, tray host, session bus, sound server
  xvfb xauth jwm trayer dbus dbus-x11 pulseaudio pulseaudio-utils xdotool x11-utils
  playerctl imagemagick libglib2.0-bin
  # status notifier panels for the tray's tests: XFCE's panel, and a stand-in written in
  # Python; Python's D-Bus also sends the bursts of bus calls (tests/e2e/bus_burst.py)
  xfce4-panel python3-dbus
  # a Wayland desktop for the tests: headless sway with swaybar's tray and XWayland, a
  # Wayland terminal (foot) that takes the keys, and grim for its screenshots
  sway xwayland foot grim
  # commands the tests call that a minimal Debian lacks: file (the icons' sizes), pgrep,
  # dbus-send (calls of a wrong type), man (the installed manual page is rendered)
  file procps dbus-bin man-db
  # the lint lists the files git tracks
  git
  # checks of the installed desktop entry and AppStream metainfo
  desktop-file-utils appstream
  # the gapless benchmark: MP3 songs that carry LAME's encoder delay and padding
  lame
)

# One query for all: a package dpkg does not know is simply absent from the answer.
declare -A installed=()
while read -r name status; do
  [ "$status" = "installed" ] && installed[$name]=1
done < <(dpkg-query -W -f='${Package} ${db:Status-Status}\n' "${packages[@]}" 2>/dev/null || true)
missing=()
for p in "${packages[@]}"; do
  [ -n "${installed[$p]:-}" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
