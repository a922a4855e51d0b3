#!/usr/bin/env python3
"""tools/check-docs on small trees: each case a page and whether the check lets it pass."""
import os
import subprocess
import sys
import tempfile

check = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "check-docs")

# (name, page text, the line the check must print, or None where the page passes)
cases = [
    ("plain page", "The reader is `src/Reader.cpp`.\n", None),
    ("dated word", "The converter comes later.\n", "docs/page.md:1: 'later' dates the page"),
    ("dated phrase", "Hooks are not here yet.\n", "'not here yet' dates the page"),
    ("its own issue", "It comes with its own issue.\n", "'its own issue' dates the page"),
    ("quoted word", 'The check refuses "so far".\n', None),
    ("word in a block", "```\nlater\n```\nText.\n", None),
    ("recipe with its files", "## Recipe: a reader\n`src/Reader.cpp` and `<new>/File.cpp`.\n",
     None),
    ("recipe naming a missing file", "## Recipe: a reader\nTouch `src/Missing.cpp`.\n",
     "docs/page.md:2: the recipe's src/Missing.cpp is not a path from the top of the tree"),
    ("recipe naming a file by its tail", "## Recipe: a reader\nTouch `Reader.cpp`.\n",
     "the recipe's Reader.cpp is not a path"),
    ("tail outside a recipe", "## Reading\n`Reader.cpp` reads.\n", None),
    ("missing file outside a recipe", "`src/Gone.cpp` reads.\n", "no file src/Gone.cpp"),
    ("a link to a page", "See [the reader](../src/Reader.cpp) and [it](page.md#top).\n", None),
    ("a link to no page", "See [the index](other.md).\n",
     "docs/page.md:1: the link other.md leads to no file"),
    ("a page in a folder", "A page.\n", "docs/module/reader.md:2: no file src/Gone.cpp",
     {"docs/module/reader.md": "# Reader\n`src/Gone.cpp` reads.\n"}),
    ("a link from a folder's page", "A page.\n",
     "docs/module/reader.md:1: the link page.md leads to no file",
     {"docs/module/reader.md": "Back to [the index](page.md), [over](../page.md).\n"}),
]

# (name, the build's CMakeLists.txt, docs/architecture.md, the line the check must print or None)
build = "find_package(SQLite3 REQUIRED)\nfind_library(METIS_LIBRARY NAMES metis REQUIRED)\n"
dependency_cases = [
    ("the line names what the build looks for", build,
     "```\ndependencies     SQLite,\n                 METIS\n```\n", None),
    ("a package left off the line",
     build + "pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)\n",
     "```\ndependencies     SQLite, METIS\n```\n",
     "docs/architecture.md:2: the dependency line does not name libpq, which the build looks for"),
    ("a package the build does not look for", build,
     "```\ndependencies     SQLite, METIS, Qt 6\n```\n",
     "the dependency line names Qt 6, which the build does not look for"),
    ("a package the check does not know", build + "find_package(Boost REQUIRED)\n",
     "```\ndependencies     SQLite, METIS\n```\n",
     "CMakeLists.txt:3: the build looks for Boost"),
    ("no dependency line", build, "# Architecture\n", "no dependency line"),
]
cases += [(name, "A page.\n", expected, {"CMakeLists.txt": cmake, "docs/architecture.md": page})
          for name, cmake, page, expected in dependency_cases]

failures = []
for name, text, expected, *files in cases:
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "docs"))
        os.makedirs(os.path.join(tree, "src"))
        with open(os.path.join(tree, "src", "Reader.cpp"), "w") as f:
            f.write("int Reader;\n")
        with open(os.path.join(tree, "README.md"), "w") as f:
            f.write("# Tree\n")
        with open(os.path.join(tree, "docs", "page.md"), "w") as f:
            f.write(text)
        for path, content in (files[0] if files else {}).items():
            os.makedirs(os.path.dirname(os.path.join(tree, path)), exist_ok=True)
            with open(os.path.join(tree, path), "w") as f:
                f.write(content)
        run = subprocess.run([sys.executable, check, tree], capture_output=True, text=True)
        if expected is None and (run.returncode != 0 or run.stdout):
            failures.append(f"{name}: expected a pass, got {run.returncode}: {run.stdout!r}")
        elif expected is not None and (run.returncode != 1 or expected not in run.stdout):
            failures.append(f"{name}: expected {expected!r}, got {run.returncode}: {run.stdout!r}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
