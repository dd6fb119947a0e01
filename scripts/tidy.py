#!/usr/bin/env python3
"""clang-tidy over the project's translation units of a build, skipping the ones already found
clean with exactly the same inputs.

A unit's inputs are its compile command, the source and every header it includes (from the
build's own dependency log, so run it after the build), clang-tidy's version and .clang-tidy.
A unit that passed is remembered under the hash of those inputs in the cache folder
(TAMBORO_TIDY_CACHE, default $XDG_CACHE_HOME/tamboro/clang-tidy); any change to any of them
checks it again. Paths inside the checkout are hashed relative to it, so another clone of the
same commit hits the same entries. --no-cache checks every unit.

Prints each finding in the project's own files once and exits 1 when there is any.
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import re
import shlex
import subprocess
import sys

FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): (error|warning): ")


def ninja_deps(build):
    """Object file (relative to the build folder) -> the files it was compiled from."""
    run = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True, text=True)
    if run.returncode != 0:
        return {}  # no Ninja build here: every unit is checked
    out = run.stdout
    deps, current = {}, None
    for line in out.splitlines():
        if not line.strip():
            current = None
        elif not line.startswith(" "):
            current = line.split(":", 1)[0]
            deps[current] = []
        elif current is not None:
            deps[current].append(line.strip())
    return deps


def object_file(unit):
    """The unit's object file as Ninja names it; CMake's compile_commands.json may not say."""
    if "output" in unit:
        return unit["output"]
    args = unit.get("arguments") or shlex.split(unit["command"])
    for flag, value in zip(args, args[1:]):
        if flag == "-o":
            return value
    return None


class Hasher:
    def __init__(self, root):
        self.root = root
        self.known = {}

    def stamp(self, path):
        """A file's part of a key: its contents inside the checkout, else its size and time."""
        if path not in self.known:
            try:
                if path.startswith(self.root + "/"):
                    with open(path, "rb") as f:
                        value = os.path.relpath(path, self.root) + " " + \
                            hashlib.sha256(f.read()).hexdigest()
                else:
                    st = os.stat(path)
                    value = f"{path} {st.st_size} {st.st_mtime_ns}"
            except OSError:
                value = path + " missing"
            self.known[path] = value
        return self.known[path]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", help="the build folder with compile_commands.json")
    parser.add_argument("--no-cache", action="store_true", help="check every unit")
    parser.add_argument("-j", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()

    root = os.path.realpath(os.path.join(os.path.dirname(__file__), ".."))
    build = os.path.realpath(args.build)
    own = re.compile("^" + re.escape(root) + "/(src|tests|bench)/")
    tidy = os.environ.get("CLANG_TIDY", "clang-tidy")
    cache = os.environ.get("TAMBORO_TIDY_CACHE") or os.path.join(
        os.environ.get("XDG_CACHE_HOME") or os.path.expanduser("~/.cache"), "tamboro", "clang-tidy")

    with open(os.path.join(build, "compile_commands.json")) as f:
        units = [e for e in json.load(f) if own.match(e["file"])]
    if not units:
        print(f"lint: {build}/compile_commands.json names no file under {root}/src or /tests",
              file=sys.stderr)
        return 2

    version = subprocess.run([tidy, "--version"], capture_output=True, text=True).stdout
    with open(os.path.join(root, ".clang-tidy"), "rb") as f:
        config = f.read()
    common = hashlib.sha256(version.encode() + config).hexdigest()
    deps = ninja_deps(build)
    hasher = Hasher(root)

    def key(unit):
        output = object_file(unit)
        if output not in deps:
            return None  # not built: nothing says what it includes
        h = hashlib.sha256(common.encode())
        h.update(unit["command"].replace(root, "@ROOT@").encode())
        for dep in deps[output]:
            h.update(hasher.stamp(os.path.normpath(os.path.join(unit["directory"], dep))).encode())
        return h.hexdigest()

    todo = []
    for unit in {u["file"]: u for u in units}.values():
        k = None if args.no_cache else key(unit)
        if k is None or not os.path.exists(os.path.join(cache, k[:2], k)):
            todo.append((unit, k))
    print(f"lint: clang-tidy over {len(todo)} of the {len(set(u['file'] for u in units))} "
          f"translation units of src/ and tests/ (the others passed with the same inputs before)",
          flush=True)

    def check(item):
        unit, k = item
        run = subprocess.run([tidy, "-p", build, "--quiet", unit["file"]], capture_output=True,
                             text=True)
        return unit, k, run.returncode, run.stdout + run.stderr

    findings, failed = set(), []
    with open(os.path.join(build, "clang-tidy.log"), "w") as log, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.j)) as pool:
        for unit, k, status, output in pool.map(check, todo):
            log.write(output)
            own_findings = {re.sub(r"\x1b\[[0-9;]*m", "", line) for line in output.splitlines()
                            if (m := FINDING.match(re.sub(r"\x1b\[[0-9;]*m", "", line)))
                            and own.match(os.path.normpath(m.group(1)))}
            findings |= own_findings
            if status != 0 and not own_findings:
                failed.append((unit["file"], output))
            elif status == 0 and not own_findings and k is not None:
                os.makedirs(os.path.join(cache, k[:2]), exist_ok=True)
                open(os.path.join(cache, k[:2], k), "w").close()

    for line in sorted(findings):
        print("  " + line.replace(root + "/", ""))
    for file, output in failed:
        print(f"  clang-tidy failed on {file.replace(root + '/', '')}:")
        print("\n".join("    " + l for l in output.splitlines()[-20:]))
    if findings:
        print(f"TIDY FINDINGS: {len(findings)}")
    return 1 if findings or failed else 0


if __name__ == "__main__":
    sys.exit(main())
