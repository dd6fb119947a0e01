#!/usr/bin/env bash
# Installs what is missing, builds Tamboro with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test; the tests of the whole program run on a private virtual desktop.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMBORO_SANITIZE=ON >/dev/null
cmake --build build/asan
exec scripts/with-desktop.sh --audio ctest --test-dir build/asan --output-on-failure -j2
