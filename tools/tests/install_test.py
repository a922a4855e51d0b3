#!/usr/bin/env python3
"""`cmake --install` of a built tree takes only what tools/run builds: the programs and servers it
builds, and files its build makes, so that it works after tools/run alone (no test library).
    install_test.py <build tree> <ninja>"""
import os
import subprocess
import sys
import tempfile

from run_targets import built_targets, calls, make_tree, run

build, ninja = sys.argv[1], sys.argv[2]
failures = []

with tempfile.TemporaryDirectory() as tree:
    make_tree(tree)
    log = os.path.join(tree, "run.log")
    run(tree, "run", log)
    targets = sorted(built_targets(calls(log)))


def ninja_lines(*arguments):
    return subprocess.run([ninja, "-C", build, *arguments], check=True, capture_output=True,
                          text=True).stdout.splitlines()


# What building those targets makes: each target's own file and everything it is built after.
made = set(ninja_lines("-t", "inputs", *targets))
for target in targets:
    lines = ninja_lines("-t", "query", target)
    inputs = lines[lines.index("  input: phony") + 1:lines.index("  outputs:")]
    made |= {line.strip().lstrip("|").strip() for line in inputs}

with tempfile.TemporaryDirectory() as prefix:
    result = subprocess.run(["cmake", "--install", build, "--prefix", prefix],
                            capture_output=True, text=True)
    if result.returncode != 0:
        failures.append(f"cmake --install failed: {result.stdout}{result.stderr}")
    installed = {os.path.relpath(os.path.join(folder, name), prefix)
                 for folder, _, names in os.walk(prefix) for name in names}

if extra := sorted(installed - made):
    failures.append(f"the installation takes what tools/run does not build: {extra}")
if missing := sorted(made & {f"bin/{t}" for t in targets} - installed):
    failures.append(f"the installation leaves out programs tools/run builds: {missing}")
if missing := sorted(made & {f"lib/{t}.so" for t in targets} - installed):
    failures.append(f"the installation leaves out servers tools/run builds: {missing}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
