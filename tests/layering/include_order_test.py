"""The include-order check on a copy of src/ with one include planted in
it: every planted include against the order is named by file and line,
and includes the order allows pass.

usage: include_order_test.py SRC_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_order.py")
LAYERS = ["posix", "text", "settings", "console", "terminal", "screens", "app"]
ORDER = "(posix, text < settings < console < terminal < screens < app)"

# The folder of the planted file, its include line, and the end of the line
# the check prints for it; None where the include is allowed.
PLANTS = [
    ("app", '#include "posix/own.h"', None),
    ("app", '#include "text/own.h"', None),
    ("terminal", '#include "text/own.h"', None),
    ("settings", '#include "posix/own.h"', None),
    ("console", '#include "console/own.h"', None),
    ("console", '#include "own.h"', None),
    ("screens", '#include "version.h"', None),
    ("settings", "#include <string>", None),
    ("app", "#include <screens/own.h>", None),
    ("settings", '#include "screens/own.h"', " of the layer screens, above it or beside it " + ORDER),
    ("console", '#include "terminal/own.h"', " of the layer terminal, above it or beside it " + ORDER),
    ("screens", '#include "app/own.h"', " of the layer app, above it or beside it " + ORDER),
    ("posix", '#include "text/own.h"', " of the layer text, above it or beside it " + ORDER),
    ("text", '#include "posix/own.h"', " of the layer posix, above it or beside it " + ORDER),
    ("posix", '#include "settings/own.h"', " of the layer settings, above it or beside it " + ORDER),
    ("console", '#include "../screens/own.h"', " of the layer screens, above it or beside it " + ORDER),
    ("settings", "#include <console/own.h>", " of the layer console, above it or beside it " + ORDER),
    ("terminal", '  #  include "app/own.h"', " of the layer app, above it or beside it " + ORDER),
    ("app", '#include "support/temp_dir.h"', ", a header of the tests"),
    ("screens", '#include "../../tests/support/temp_dir.h"', ", a header of the tests"),
    ("console", '#include "console_env.h"', ", a header of the tests"),
    ("app", '#include "nowhere.h"', ", which is found nowhere"),
    ("app", '#include "../../outside.h"', ", which stands in no layer"),
]


class IncludeOrderTest(unittest.TestCase):
    src = None  # the real src/, from the command line

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="configrw-layers-")
        self.addCleanup(shutil.rmtree, self.root)
        shutil.copytree(self.src, os.path.join(self.root, "src"))
        for layer in LAYERS:
            os.makedirs(os.path.join(self.root, "src", layer), exist_ok=True)
            self.write(os.path.join("src", layer, "own.h"), "#pragma once\n")
        self.write("tests/support/temp_dir.h", "#pragma once\n")
        self.write("tests/console/console_env.h", "#pragma once\n")
        self.write("generated/version.h", '#define CONFIGRW_VERSION "0"\n')
        self.write("outside.h", "#pragma once\n")

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)

    def check(self):
        run = subprocess.run([sys.executable, CHECK, os.path.join(self.root, "src"),
                              os.path.join(self.root, "generated")], capture_output=True, text=True)
        return run.returncode, run.stdout.splitlines()

    def test_the_copy_as_it_stands_passes(self):
        self.assertEqual(self.check(), (0, ["every include keeps to the order of the layers"]))

    def test_planted_includes(self):
        passed = (0, ["every include keeps to the order of the layers"])
        for layer, line, wrong in PLANTS:
            with self.subTest(layer=layer, line=line):
                planted = "src/%s/planted.cpp" % layer
                self.write(planted, line + "\n")
                try:
                    name = line.split("include", 1)[1].strip().strip('"<>')
                    expected = passed if wrong is None else (
                        1, ["%s:1: %s includes %s%s" % (planted, layer, name, wrong), "1 wrong include(s)"])
                    self.assertEqual(self.check(), expected)
                finally:
                    os.remove(os.path.join(self.root, planted))

    def test_a_folder_outside_the_order(self):
        self.write("src/extra/thing.cpp", '#include "posix/own.h"\n')
        self.assertEqual(self.check(), (1, ["src/extra/thing.cpp: stands in no layer " + ORDER, "1 wrong include(s)"]))


if __name__ == "__main__":
    IncludeOrderTest.src = os.path.abspath(sys.argv[1])
    unittest.main(argv=sys.argv[:1], verbosity=2)
