#!/usr/bin/env bash
# The lint that scripts/test.sh runs after the build; each step can also run alone:
#   scripts/lint.sh [format] [tidy] [layering]      (no argument: all three)
# format:   our C++ files (git ls-files '*.cpp' '*.h') exactly as clang-format makes them
# tidy:     no clang-tidy finding (.clang-tidy, its header filter included) in the translation
#           units under src/ and tests/ of the build's compile_commands.json (BUILD_DIR, default
#           build/asan); scripts/tidy.py skips a unit whose inputs passed before, TIDY_ALL=1
#           checks every one
# layering: no include goes up the folder layering (scripts/check-layering.py)
# Fails with one line naming the steps that found something; the details come before it.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build/asan}

steps=("$@")
[ ${#steps[@]} -gt 0 ] || steps=(format tidy layering)
for step in "${steps[@]}"; do
  case "$step" in
    format | tidy | layering) ;;
    *) echo "usage: scripts/lint.sh [format] [tidy] [layering]" >&2; exit 2 ;;
  esac
done

need() {
  command -v "$1" >/dev/null || { echo "lint: $1 is missing; scripts/install-deps.sh installs it" >&2; exit 2; }
}

failures=()

lint_format() {
  need clang-format
  local files=() unformatted=() f
  # Tracked files and new ones not yet added; the build folder is ignored by git.
  while IFS= read -r f; do
    [ -f "$f" ] && files+=("$f")
  done < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | sort -u)
  if [ ${#files[@]} -eq 0 ]; then
    echo "lint: git lists no C++ file here; the lint runs in a git checkout" >&2
    failures+=("clang-format (no files)")
    return
  fi
  echo "lint: clang-format over ${#files[@]} files"
  # One process for the lot: clang-format names each file that differs in its warnings.
  local out
  out=$(clang-format --dry-run --Werror "${files[@]}" 2>&1) || true
  mapfile -t unformatted < <(printf '%s\n' "$out" | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*-Wclang-format-violations.*/\1/p' | sort -u)
  if [ ${#unformatted[@]} -eq 0 ] && printf '%s\n' "$out" | grep -q .; then
    printf '%s\n' "$out" | tail -n 20
    failures+=("clang-format (failed to run)")
    return
  fi
  if [ ${#unformatted[@]} -gt 0 ]; then
    printf '  not formatted: %s\n' "${unformatted[@]}"
    echo "  fix with: clang-format -i FILE... (the diff: clang-format FILE | diff -u FILE -)"
    failures+=("clang-format (${#unformatted[@]} files)")
  fi
}

lint_tidy() {
  need python3
  need clang-tidy
  need ninja
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: no $build/compile_commands.json; configure and build first (scripts/test.sh does)" >&2
    failures+=("clang-tidy (no compile_commands.json)")
    return
  fi
  local start=$SECONDS status=0 out
  out=$(python3 scripts/tidy.py "$build" ${TIDY_ALL:+--no-cache}) || status=$?
  printf '%s\n' "$out"
  echo "  took $((SECONDS - start)) s; clang-tidy's own output in $build/clang-tidy.log"
  if [ "$status" -ne 0 ]; then
    local found
    found=$(printf '%s\n' "$out" | sed -n 's/^TIDY FINDINGS: //p')
    failures+=("clang-tidy (${found:-failed to run} ${found:+findings})")
  fi
}

lint_layering() {
  need python3
  echo "lint: folder layering of src/"
  local out
  if ! out=$(python3 scripts/check-layering.py src); then
    printf '%s\n' "$out" | sed 's/^/  /'
    failures+=("layering ($(printf '%s\n' "$out" | wc -l) offending include(s))")
  fi
}

for step in "${steps[@]}"; do
  "lint_$step"
done

if [ ${#failures[@]} -gt 0 ]; then
  joined=$(printf '%s, ' "${failures[@]}")
  echo "LINT FAILED: ${joined%, }"
  exit 1
fi
echo "lint: passed (${steps[*]})"
