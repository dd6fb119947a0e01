#!/usr/bin/env bash
# The lint that scripts/test.sh runs after the build; each step can also run alone:
#   scripts/lint.sh [format] [tidy] [layering]      (no argument: all three)
# format:   our C++ files (git ls-files '*.cpp' '*.h') exactly as clang-format makes them
# tidy:     no clang-tidy finding (.clang-tidy) in the translation units under src/ and tests/
#           of the build's compile_commands.json (BUILD_DIR, default build/asan), nor in
#           the headers of src/ and tests/ they include
# layering: no include goes up the folder layering (scripts/check-layering.py)
# Fails with one line naming the steps that found something; the details come before it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd -P) # as CMake writes the paths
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
  for f in "${files[@]}"; do
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
  done
  if [ ${#unformatted[@]} -gt 0 ]; then
    printf '  not formatted: %s\n' "${unformatted[@]}"
    echo "  fix with: clang-format -i FILE... (the diff: clang-format FILE | diff -u FILE -)"
    failures+=("clang-format (${#unformatted[@]} files)")
  fi
}

lint_tidy() {
  need python3
  need clang-tidy
  need run-clang-tidy
  if [ ! -f "$build/compile_commands.json" ]; then
    echo "lint: no $build/compile_commands.json; configure and build first (scripts/test.sh does)" >&2
    failures+=("clang-tidy (no compile_commands.json)")
    return
  fi
  local own log jobs start
  # The project's folders, as absolute paths; the build folder's moc and rcc files are not ours.
  own="^$(printf '%s' "$root" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(src|tests)/"
  local units
  units=$(python3 -c 'import json, re, sys
print(sum(1 for e in {e["file"] for e in json.load(open(sys.argv[1]))} if re.search(sys.argv[2], e)))' \
    "$build/compile_commands.json" "$own")
  if [ "$units" -eq 0 ]; then
    echo "lint: $build/compile_commands.json names no file under $root/src or /tests" >&2
    failures+=("clang-tidy (no translation unit of ours)")
    return
  fi
  jobs=$(nproc)
  log="$build/clang-tidy.log"
  start=$SECONDS
  echo "lint: clang-tidy over the $units translation units of src/ and tests/ (-j$jobs)"
  local status=0
  run-clang-tidy -clang-tidy-binary "$(command -v clang-tidy)" -p "$build" -j "$jobs" -quiet \
    -header-filter "$own" "$own" >"$log" 2>&1 || status=$?
  # The log repeats a header's finding for every file that includes it: show each once.
  local findings
  findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^/.*:[0-9]+:[0-9]+: (error|warning): ' |
    sort -u || true)
  echo "  took $((SECONDS - start)) s; full output in $log"
  if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
    if [ -n "$findings" ]; then
      printf '%s\n' "$findings" | sed "s|^$root/|  |"
      failures+=("clang-tidy ($(printf '%s\n' "$findings" | wc -l) findings)")
    else
      sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -v -E '^(/\S*clang-tidy|[0-9]+ warnings? generated)' |
        tail -n 20 || true
      failures+=("clang-tidy (failed to run, exit $status)")
    fi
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
