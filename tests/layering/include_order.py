"""Checks that the program's sources keep to the order of its layers.

Each folder under src/ is a layer. From the bottom: posix and text side by
side (neither uses the other), then settings, console, terminal, screens and
app. A file may include headers of its own layer and of the layers below
it, and the headers the build generates; never a header of the tests.

An include is looked up as the compiler looks it up: a quoted one beside
the including file first, then under src/ and among the generated headers;
an angle-bracket one that is found in neither is the system's.

usage: include_order.py SRC_DIR GENERATED_DIR
Prints a line for each wrong include and exits 1 if there is any.
"""

import os
import re
import sys

# Each layer's height; a layer may use only those strictly lower, and its own.
HEIGHTS = {"posix": 0, "text": 0, "settings": 1, "console": 2, "terminal": 3, "screens": 4, "app": 5}
ORDER = "posix, text < settings < console < terminal < screens < app"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE = re.compile(r"\.(h|hpp|cpp|cc|inc)$")


def may_use(layer, other):
    return other == layer or HEIGHTS[other] < HEIGHTS[layer]


def inside(path, folder):
    return os.path.commonpath([path, folder]) == folder


def find_header(name, quoted, here, search):
    """The file an include names, or None: a quoted name is looked for
    beside the including file first, as the compiler does."""
    for folder in ([here] if quoted else []) + search:
        candidate = os.path.realpath(os.path.join(folder, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def test_header(name, tests):
    """The header under tests/ that an include of `name` would reach, if any."""
    for folder, _, files in os.walk(tests):
        candidate = os.path.join(folder, name)
        if os.path.isfile(candidate):
            return candidate
    return None


def sources(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if SOURCE.search(name):
                yield os.path.join(folder, name)


def layer_of(path, src):
    return os.path.relpath(path, src).split(os.sep)[0]


def wrong_includes(src, generated):
    """One line for every include that breaks the order, and for every
    source that stands in no known layer."""
    src, generated = os.path.realpath(src), os.path.realpath(generated)
    tests = os.path.join(os.path.dirname(src), "tests")
    found = []
    for path in sources(src):
        shown = os.path.relpath(path, os.path.dirname(src))
        layer = layer_of(path, src)
        if layer not in HEIGHTS:
            found.append("%s: stands in no layer (%s)" % (shown, ORDER))
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                match = INCLUDE.match(line)
                if match:
                    found += wrong_include(match.group(2), match.group(1) == '"', path, src, generated, tests,
                                           "%s:%d: %s includes %s" % (shown, number, layer, match.group(2)))
    return found


def wrong_include(name, quoted, path, src, generated, tests, where):
    """What is wrong with one include of the file at `path`, as a list of
    at most one line."""
    header = find_header(name, quoted, os.path.dirname(path), [src, generated])
    if header is None:
        if not quoted:
            return []  # the system's
        if test_header(name, tests):
            return ["%s, a header of the tests" % where]
        return ["%s, which is found nowhere" % where]
    if inside(header, generated):
        return []
    if inside(header, tests):
        return ["%s, a header of the tests" % where]
    if not inside(header, src) or layer_of(header, src) not in HEIGHTS:
        return ["%s, which stands in no layer" % where]
    other = layer_of(header, src)
    if not may_use(layer_of(path, src), other):
        return ["%s of the layer %s, above it or beside it (%s)" % (where, other, ORDER)]
    return []


def main():
    if len(sys.argv) != 3:
        print("usage: include_order.py SRC_DIR GENERATED_DIR", file=sys.stderr)
        return 2
    found = wrong_includes(sys.argv[1], sys.argv[2])
    for line in found:
        print(line)
    if found:
        print("%d wrong include(s)" % len(found))
        return 1
    print("every include keeps to the order of the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
