#!/usr/bin/env bash
# Installs what is missing, builds Tamboro (Release, incrementally) and starts it.
# An optional argument names a playlist file to load and play.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
export CCACHE_BASEDIR=$PWD
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DTAMBORO_TESTS=OFF \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/release

if [ -z "${DISPLAY:-}" ]; then
  # Ctrl+C ends Tamboro the orderly way (its settings are saved), then the virtual display.
  exec scripts/with-desktop.sh --audio --announce Tamboro build/release/tamboro "$@"
fi
exec build/release/tamboro "$@"
