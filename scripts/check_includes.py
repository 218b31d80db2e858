#!/usr/bin/env python3
"""Checks every #include of the source tree against the include rules of docs/architecture.md.

The folders form levels, from bottom to top; a folder includes its own level and the levels below it:

    engine/
    framework/
    camera/ characters/ weapons/ vehicles/ world/ shop_ui/
    missions/ services/
    content/
    app/ (engine/ and content/ only), tools/, tests/ and bench/ (everything, plus tests/support/)

engine/ never includes game code. Angle-bracket includes name the C++ standard library only, except in
engine/ .cpp files and engine-internal headers (their opening comment says "Internal to engine"), where
the third-party libraries and the system's headers live, and in tests/ and bench/. Engine-internal
headers are included only by engine/ .cpp files and other engine-internal headers (and by tests/ and
bench/).

Usage: check_includes.py [--root DIR]. Prints one line per violation (file:line: rule: what) and exits
with 1, or prints one summary line and exits with 0.
"""

import argparse
import os
import re
import subprocess
import sys

ENGINE = "engine"
GAME_LEVELS = [
    ["framework"],
    ["camera", "characters", "weapons", "vehicles", "world", "shop_ui"],
    ["missions", "services"],
    ["content"],
]
GAME_FOLDERS = [folder for level in GAME_LEVELS for folder in level]
# Folders above the game, and what each may include besides itself.
TOP_FOLDERS = {
    "app": [ENGINE, "content"],
    "tools": [ENGINE] + GAME_FOLDERS,
    "tests": None,  # everything
    "bench": None,
}
INTERNAL_MARK = "Internal to engine"

# The C++ standard library (C++23), the C headers in their C++ form included.
STANDARD_HEADERS = set("""
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution expected filesystem flat_map flat_set format
    forward_list fstream functional future generator initializer_list iomanip ios iosfwd iostream istream
    iterator latch limits list locale map mdspan memory memory_resource mutex new numbers numeric optional
    ostream print queue random ranges ratio regex scoped_allocator semaphore set shared_mutex
    source_location span spanstream sstream stack stacktrace stdexcept stdfloat stop_token streambuf string
    string_view strstream syncstream system_error thread tuple type_traits typeindex typeinfo
    unordered_map unordered_set utility valarray variant vector version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
    cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

INCLUDE_LINE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def level_of(folder):
    """The level of a game folder: 1 for framework/ up to 4 for content/; 0 for engine/."""
    if folder == ENGINE:
        return 0
    for index, level in enumerate(GAME_LEVELS):
        if folder in level:
            return index + 1
    return None


def level_text():
    levels = [ENGINE + "/"] + [" ".join(f + "/" for f in level) for level in GAME_LEVELS]
    return " < ".join(levels)


def source_files(root):
    """The tracked .h and .cpp files, or every one under root outside build and hidden folders."""
    if os.path.exists(os.path.join(root, ".git")):
        try:
            listed = subprocess.run(["git", "-C", root, "ls-files", "-z", "--", "*.h", "*.cpp"],
                                    capture_output=True, check=True).stdout.decode()
            return sorted(p for p in listed.split("\0") if p)
        except (OSError, subprocess.CalledProcessError):
            pass  # a worktree seen from elsewhere: walk the folders instead
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and not d.startswith("build"))
        for name in files:
            if name.endswith((".h", ".cpp")):
                found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def is_internal(root, path, cache):
    """An engine header whose opening comment (after #pragma once) says it is internal."""
    if path not in cache:
        internal = False
        if path.startswith(ENGINE + "/") and path.endswith(".h"):
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                for line in f:
                    stripped = line.strip()
                    if stripped.startswith("#pragma once") or not stripped:
                        continue
                    if not stripped.startswith("//"):
                        break
                    if INTERNAL_MARK in stripped:
                        internal = True
                        break
        cache[path] = internal
    return cache[path]


def resolve(root, including, name, known):
    """The tree path a quoted include names: beside the including file, from the top, or from tests/."""
    candidates = [os.path.join(os.path.dirname(including), name), name]
    if including.split("/")[0] in ("tests", "bench"):
        candidates.append(os.path.join("tests", name))
    for candidate in candidates:
        path = os.path.normpath(candidate)
        if path in known or os.path.isfile(os.path.join(root, path)):
            return path
    return None


def may_include(source_folder, target_folder):
    """Whether the folder rules let source_folder include target_folder (same folder always may)."""
    if source_folder == target_folder:
        return True
    if source_folder in TOP_FOLDERS:
        allowed = TOP_FOLDERS[source_folder]
        return allowed is None or target_folder in allowed
    source_level, target_level = level_of(source_folder), level_of(target_folder)
    if source_level is None or target_level is None:
        return False
    return target_level <= source_level


def check(root):
    files = source_files(root)
    known = set(files)
    internal_cache = {}
    violations = []
    includes = 0
    for path in files:
        folder = path.split("/")[0] if "/" in path else ""
        if folder != ENGINE and folder not in GAME_FOLDERS and folder not in TOP_FOLDERS:
            violations.append((path, 1, "unknown folder",
                               "a source file outside the folders of the include table"))
            continue
        checked = folder not in ("tests", "bench")
        engine_private = folder == ENGINE and (path.endswith(".cpp") or is_internal(root, path, internal_cache))
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            lines = f.readlines()
        for number, line in enumerate(lines, start=1):
            match = INCLUDE_LINE.match(line)
            if not match:
                continue
            includes += 1
            if not checked:
                continue
            kind, name = match.groups()
            if kind == "<":
                if name not in STANDARD_HEADERS and not engine_private:
                    where = "engine/ headers game code sees" if folder == ENGINE else folder + "/"
                    violations.append((path, number, "third-party header",
                                       "<%s> is not the C++ standard library; only engine/ .cpp files and "
                                       "engine-internal headers include it, not %s" % (name, where)))
                continue
            target = resolve(root, path, name, known)
            if target is None:
                violations.append((path, number, "unknown header",
                                   '"%s" names no file of the tree (third-party headers take <>)' % name))
                continue
            target_folder = target.split("/")[0]
            if not may_include(folder, target_folder):
                if folder == ENGINE:
                    rule, what = "game code in engine", "engine/ never includes game code (%s)" % target
                elif level_of(folder) is not None and level_of(target_folder) is not None:
                    rule = "upward include"
                    what = "%s/ may not include %s: %s/ is a higher level" % (folder, target, target_folder)
                else:
                    rule, what = "folder rule", "%s/ may not include %s" % (folder, target)
                violations.append((path, number, rule, what))
                continue
            if is_internal(root, target, internal_cache) and not engine_private:
                violations.append((path, number, "engine-internal header",
                                   "%s is internal to engine/: only engine/ .cpp files and engine-internal "
                                   "headers include it" % target))
    return files, includes, violations


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the top of the source tree (default: this script's repository)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    files, includes, violations = check(root)
    for path, number, rule, what in violations:
        print("%s:%d: %s: %s" % (path, number, rule, what))
    if violations:
        print("include check: %d violation%s of the include rules (docs/architecture.md); levels from the "
              "bottom: %s" % (len(violations), "" if len(violations) == 1 else "s", level_text()))
        return 1
    print("include check: %d includes in %d files follow the include rules" % (includes, len(files)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
