#!/usr/bin/env python3
"""tools/run on a copy of tools/ with cmake, the setup and the designer stood in for: it builds every
program and server the README runs, in the tree and configuration of tools/run-tests, and builds
in a tree tools/run-tests made without configuring it again."""
import os
import re
import sys
import tempfile

from run_targets import ROOT, built_targets, calls, make_tree, run

with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
    readme = f.read()
# What the README runs: build/bin/<program>, build/lib/<server>.so and the servers it registers.
named = set(re.findall(r"build/bin/([\w-]+)", readme)) | {"Plexdesk"}
servers = re.search(r"for s in ([\w ]+); do build/bin/regsvr", readme)
named |= set(servers.group(1).split()) if servers else set()

failures = []

with tempfile.TemporaryDirectory() as tree:
    make_tree(tree)
    build = os.path.join(tree, "build")

    log = os.path.join(tree, "first.log")
    result = run(tree, "run", log)
    if result.returncode != 0 or "designer --headless" not in result.stdout:
        failures.append(f"tools/run did not run the designer: {result.stderr}")
    configures = [c for c in calls(log) if c.startswith("-S")]
    if len(configures) != 1 or f"-B {build} " not in configures[0] + " ":
        failures.append(f"tools/run configures another tree than build/: {configures}")
    targets = built_targets(calls(log))
    if missing := named - targets:
        failures.append(f"tools/run builds {sorted(targets)}, not {sorted(missing)}")

    # tools/run-tests configures the same tree alike.
    log = os.path.join(tree, "tests.log")
    run(tree, "run-tests", log)
    tests_configure = [c for c in calls(log) if c.startswith("-S")]
    if tests_configure != configures:
        failures.append(f"tools/run-tests configures {tests_configure}, tools/run {configures}")

    # A tree that exists is built as it was configured.
    log = os.path.join(tree, "again.log")
    run(tree, "run", log)
    if [c for c in calls(log) if c.startswith("-S")]:
        failures.append("tools/run configured a tree that exists again")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
