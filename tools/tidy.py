#!/usr/bin/env python3
"""Runs clang-tidy with the checks of .clang-tidy over our sources (src, tests, bench), using the
compile commands of a build that has already been made, so that its moc and uic headers exist:

    tools/tidy.py [BUILD_DIR] [--jobs N] [--files REGEX]     (default build/default)

Prints each finding with the source it came from and a count per check; any finding fails the
run. The precompiled header is left out of the commands: clang cannot read the one the compiler
made, and without it a source that leans on the header for an include it does not write is
caught here as well.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import re
import shlex
import signal
import subprocess
import sys
import threading


def our_commands(build, root):
    ours = tuple(os.path.join(root, d) + os.sep for d in ("src", "tests", "bench"))
    entries = []
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        for entry in json.load(f):
            path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
            if not path.startswith(ours):
                continue  # moc, uic and rcc output
            args = entry.get("arguments") or shlex.split(entry["command"])
            kept, i = [], 0
            while i < len(args):
                if args[i] == "-include" and i + 1 < len(args) and "cmake_pch" in args[i + 1]:
                    i += 2
                    continue
                if args[i] == "-Winvalid-pch" or args[i].startswith("/FI") and "cmake_pch" in args[i]:
                    i += 1
                    continue
                kept.append(args[i])
                i += 1
            entries.append({"directory": entry["directory"], "file": path, "arguments": kept})
    return entries


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(root, "build", "default"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--files", default="", help="only the sources whose path matches")
    parser.add_argument("--clang-tidy", default=os.environ.get("CLANG_TIDY", "clang-tidy"))
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    entries = [e for e in our_commands(build, root) if re.search(args.files, e["file"])]
    database = os.path.join(build, "tidy")
    os.makedirs(database, exist_ok=True)
    with open(os.path.join(database, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f, indent=1)

    # Our own headers are checked through the sources that include them; generated ones are not.
    headers = "^" + re.escape(root.replace(os.sep, "/")) + "/(src|tests|bench)/"
    command = [args.clang_tidy, "--quiet", "-p", database, "--header-filter=" + headers,
               # The compiler's warnings are the build's business (-Werror there).
               "--extra-arg=-Wno-error", "--extra-arg=-Wno-unknown-warning-option"]

    running = set()
    lock = threading.Lock()
    stopping = threading.Event()

    def tidy(path):
        if stopping.is_set():
            return path, 0, "", ""
        with subprocess.Popen(command + [path], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True) as proc:
            with lock:
                running.add(proc)
            out, err = proc.communicate()
            with lock:
                running.discard(proc)
        return path, proc.returncode, out, err

    def stop(signum, _frame):
        # Stopped from outside (the test command failed elsewhere): take the running ones along.
        stopping.set()
        with lock:
            for proc in running:
                proc.kill()
        sys.exit(128 + signum)

    signal.signal(signal.SIGTERM, stop)

    seen = set()
    counts = collections.Counter()
    failed = []
    print(f"tidy: {len(entries)} sources, {args.jobs} at a time", flush=True)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for path, code, out, err in pool.map(tidy, sorted(e["file"] for e in entries)):
            # A header's findings come once per source that includes it: show them once.
            for block in re.split(r"\n(?=\S+:\d+:\d+: (?:warning|error):)", out.strip()):
                head = block.split("\n", 1)[0]
                if not block or head in seen:
                    continue
                seen.add(head)
                check = re.search(r"\[([\w.-]+)(?:,-warnings-as-errors)?\]$", head)
                counts[check.group(1) if check else "error"] += 1
                print(block)
            if code != 0:
                failed.append(os.path.relpath(path, root))
                if not out.strip():
                    print(err.strip())
    for check, n in sorted(counts.items(), key=lambda kv: -kv[1]):
        print(f"tidy: {n:5} {check}")
    if failed or counts:
        print(f"tidy: findings in {len(failed)} of {len(entries)} sources", file=sys.stderr)
        return 1
    print("tidy: no findings")
    return 0


if __name__ == "__main__":
    sys.exit(main())
