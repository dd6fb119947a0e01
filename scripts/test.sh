#!/usr/bin/env bash
# Installs what is missing, builds Tamboro with AddressSanitizer and UndefinedBehaviorSanitizer
# (warnings are errors), runs the lint (scripts/lint.sh: clang-format, clang-tidy, folder
# layering) and every test; the tests of the whole program run on a private virtual desktop.
# The tests run even when the lint finds something, so one run shows both; either failing
# fails the command.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
# The compiler cache serves unchanged units, also to a fresh clone of the same commit.
export CCACHE_BASEDIR=$PWD
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTAMBORO_SANITIZE=ON \
  -DTAMBORO_WERROR=ON -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build/asan

lint=0
BUILD_DIR=build/asan scripts/lint.sh 2>&1 | tee build/asan/lint.log || lint=$?
tests=0
# Four at a time on two cores: the end-to-end tests, each on a desktop of its own, mostly wait
# for sound to play. A test that fails is run once more; its first failure stays in the log
# (a failure that comes back every time still fails the run).
scripts/with-desktop.sh --audio ctest --test-dir build/asan --output-on-failure -j4 \
  --repeat until-pass:2 || tests=$?

if [ "$lint" -ne 0 ]; then
  found=$(tail -n1 build/asan/lint.log)
  echo "test.sh: FAILED: the lint found ${found#LINT FAILED: } (details above; scripts/lint.sh runs it alone)"
  exit 1
fi
exit "$tests"
