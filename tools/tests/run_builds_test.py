#!/usr/bin/env python3
"""tools/run on a copy of tools/ with cmake, the setup and the designer stood in for: it builds every
program and server the README runs, in the tree and configuration of tools/run-tests, and builds
in a tree tools/run-tests made without configuring it again."""
import os
import re
import shutil
import stat
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
with open(os.path.join(root, "README.md"), encoding="utf-8") as f:
    readme = f.read()
# What the README runs: build/bin/<program>, build/lib/<server>.so and the servers it registers.
named = set(re.findall(r"build/bin/([\w-]+)", readme)) | {"Plexdesk"}
servers = re.search(r"for s in ([\w ]+); do build/bin/regsvr", readme)
named |= set(servers.group(1).split()) if servers else set()

# cmake stands in: each call written to the log, and a configure makes build.ninja.
FAKE_CMAKE = """#!/usr/bin/env bash
echo "$*" >> "$CMAKE_LOG"
if [ "$1" = -S ]; then mkdir -p "$4/bin"; touch "$4/build.ninja"
  printf '#!/bin/sh\\necho designer "$@"\\n' > "$4/bin/Plexdesk"; chmod +x "$4/bin/Plexdesk"; fi
"""
failures = []


def run(tree, script, log):
    env = dict(os.environ, PATH=os.path.join(tree, "fake") + ":" + os.environ["PATH"],
               CMAKE_LOG=log)
    env.pop("BUILD_DIR", None)
    for key in ("SANITIZE", "BUILD_TYPE", "UNITY_BUILD", "UNITY_BATCH_SIZE", "DEBUG_FLAGS"):
        env.pop(key, None)
    return subprocess.run(["bash", os.path.join(tree, "tools", script), "--headless"], env=env,
                          capture_output=True, text=True)


def calls(log):
    with open(log) as f:
        return f.read().splitlines()


with tempfile.TemporaryDirectory() as tree:
    shutil.copytree(os.path.join(root, "tools"), os.path.join(tree, "tools"))
    os.makedirs(os.path.join(tree, "fake"))
    for name, text in (("tools/setup", "#!/bin/sh\n"), ("fake/cmake", FAKE_CMAKE),
                       ("fake/ctest", "#!/bin/sh\n"), ("fake/nproc", "#!/bin/sh\necho 2\n")):
        path = os.path.join(tree, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)
    build = os.path.join(tree, "build")

    log = os.path.join(tree, "first.log")
    result = run(tree, "run", log)
    if result.returncode != 0 or "designer --headless" not in result.stdout:
        failures.append(f"tools/run did not run the designer: {result.stderr}")
    configures = [c for c in calls(log) if c.startswith("-S")]
    builds = [c for c in calls(log) if c.startswith("--build")]
    if len(configures) != 1 or f"-B {build} " not in configures[0] + " ":
        failures.append(f"tools/run configures another tree than build/: {configures}")
    targets = set(builds[0].split("--target", 1)[1].split()) if builds and "--target" in builds[0] else set()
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
