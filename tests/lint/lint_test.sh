# The lint on a small tree of its own: it passes on clean files and fails, naming the place, on
# a planted format difference, a planted naming difference and an include up the layering; a
# unit that passed is not checked again until it changes; generated code is not ours.
set -euo pipefail
src=${1:?the checkout whose scripts and lint settings are tested}
tree=$(mktemp -d /tmp/tamboro-lint.XXXXXX)
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$tree/scripts" "$tree/src/core" "$tree/src/app" "$tree/build"
cp "$src"/scripts/lint.sh "$src"/scripts/tidy.py "$src"/scripts/check-layering.py "$tree/scripts/"
cp "$src/.clang-format" "$src/.clang-tidy" "$tree/"
cd "$tree"
git init -q .
export TAMBORO_TIDY_CACHE="$tree/cache"

cat > src/core/Clean.h <<'CPP'
#pragma once

int cleanSum(int a, int b);
CPP
cat > src/core/Clean.cpp <<'CPP'
#include "core/Clean.h"

int cleanSum(int a, int b)
{
    return a + b;
}
CPP
# A Ninja build of the given units: the lint takes their commands and what they include from it.
compile_commands() {
  local first=1 f
  printf 'rule cxx\n  command = g++ -std=c++20 -I%s/src -MMD -MF $out.d -c $in -o $out\n  depfile = $out.d\n  deps = gcc\n' \
    "$tree" > build/build.ninja
  printf '[\n' > build/compile_commands.json
  for f in "$@"; do
    printf 'build %s.o: cxx %s\n' "$f" "$tree/$f" >> build/build.ninja
    [ $first -eq 1 ] || printf ',\n' >> build/compile_commands.json
    first=0
    # As CMake writes it: the object file only in the command.
    printf '{"directory": "%s", "command": "g++ -std=c++20 -I%s/src -o %s.o -c %s", "file": "%s"}' \
      "$tree/build" "$tree" "$f" "$tree/$f" "$tree/$f" >> build/compile_commands.json
  done
  printf '\n]\n' >> build/compile_commands.json
  ninja -C build >/dev/null || fail "the small tree does not build"
}
lint() { BUILD_DIR=build scripts/lint.sh "$@" > lint.out 2>&1; }

compile_commands src/core/Clean.cpp
lint || { cat lint.out; fail "the lint fails on a clean tree"; }
grep -q "clang-tidy over 1 of the 1" lint.out || { cat lint.out; fail "the clean unit was not checked"; }
lint tidy || { cat lint.out; fail "a second run fails"; }
grep -q "clang-tidy over 0 of the 1" lint.out || { cat lint.out; fail "an unchanged unit was checked again"; }

# A format difference: the file is named, and the run fails.
printf 'int  badlyFormatted( ){return 1;}\n' > src/core/Format.cpp
if lint format; then fail "a planted format difference passed"; fi
grep -q "not formatted: src/core/Format.cpp" lint.out || { cat lint.out; fail "the unformatted file is not named"; }
rm src/core/Format.cpp

# A naming difference in a unit, and one in a header it includes: both are found.
cat > src/core/Naming.h <<'CPP'
#pragma once

inline int Header_Named() { return 2; }
CPP
cat > src/core/Naming.cpp <<'CPP'
#include "core/Naming.h"

int Badly_Named()
{
    return Header_Named();
}
CPP
compile_commands src/core/Clean.cpp src/core/Naming.cpp
if lint tidy; then fail "a planted naming difference passed"; fi
grep -q "src/core/Naming.cpp:3:5: .*invalid case style for function 'Badly_Named'" lint.out ||
  { cat lint.out; fail "the misnamed function is not reported"; }
grep -q "src/core/Naming.h:3:12: .*'Header_Named'" lint.out ||
  { cat lint.out; fail "the misnamed function of a header is not reported"; }
grep -q "clang-tidy over 1 of the 2" lint.out || { cat lint.out; fail "the clean unit was checked again"; }
grep -q "^LINT FAILED: clang-tidy (2 findings)" lint.out || { cat lint.out; fail "no summary line"; }
# A finding is not remembered as a pass: the next run reports it again.
if lint tidy; then fail "a unit with a finding passed on its second run"; fi

# A header change checks again the units that include it.
sed -i 's/Header_Named/headerNamed/' src/core/Naming.h
sed -i 's/Badly_Named/badlyNamed/; s/Header_Named/headerNamed/' src/core/Naming.cpp
ninja -C build >/dev/null || fail "the mended tree does not build"
lint tidy || { cat lint.out; fail "the mended names still fail"; }
printf 'inline int Planted_Later() { return 3; }\n' >> src/core/Naming.h
ninja -C build >/dev/null || fail "the tree with a new header function does not build"
if lint tidy; then fail "a unit passed again after a header it includes changed"; fi
grep -q "'Planted_Later'" lint.out || { cat lint.out; fail "the header's new finding is not reported"; }

# Code the build generates (moc's) sits under the build folder, which may hold src/ too: a
# unit that includes it is not blamed for its names.
mkdir -p build/src/core_autogen/include
printf 'int Generated_Name() { return 4; }\n' > build/src/core_autogen/include/moc_Gen.cpp
printf '#include "../../build/src/core_autogen/include/moc_Gen.cpp"\n' > src/core/Gen.cpp
compile_commands src/core/Clean.cpp src/core/Naming.cpp src/core/Gen.cpp
sed -i '$d' src/core/Naming.h
ninja -C build >/dev/null || fail "the tree with generated code does not build"
lint tidy || { cat lint.out; fail "generated code under the build folder was linted"; }
rm src/core/Gen.cpp

# An include up the layering.
printf '#pragma once\n' > src/app/Top.h
printf '#include "app/Top.h"\n' > src/core/Up.h
if lint layering; then fail "an include up the layering passed"; fi
grep -q "src/core/Up.h" lint.out || { cat lint.out; fail "the upward include is not named"; }
echo "PASS"
