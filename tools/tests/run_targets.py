"""tools/run on a copy of tools/ with cmake, the setup and the designer stood in for: what it
configures and builds, read from the calls it makes."""
import os
import shutil
import stat
import subprocess

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# cmake stands in: each call written to the log, and a configure makes build.ninja.
FAKE_CMAKE = """#!/usr/bin/env bash
echo "$*" >> "$CMAKE_LOG"
if [ "$1" = -S ]; then mkdir -p "$4/bin"; touch "$4/build.ninja"
  printf '#!/bin/sh\\necho designer "$@"\\n' > "$4/bin/Plexdesk"; chmod +x "$4/bin/Plexdesk"; fi
"""


def make_tree(tree):
    """A copy of tools/ in `tree`, with the stand-ins in tree/fake."""
    shutil.copytree(os.path.join(ROOT, "tools"), os.path.join(tree, "tools"))
    os.makedirs(os.path.join(tree, "fake"))
    for name, text in (("tools/setup", "#!/bin/sh\n"), ("fake/cmake", FAKE_CMAKE),
                       ("fake/ctest", "#!/bin/sh\n"), ("fake/nproc", "#!/bin/sh\necho 2\n")):
        path = os.path.join(tree, name)
        with open(path, "w") as f:
            f.write(text)
        os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)


def run(tree, script, log):
    """Runs tools/<script> --headless of `tree` as a person would, its cmake calls in `log`."""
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


def built_targets(build_calls):
    """The targets the first build call of `build_calls` names."""
    builds = [c for c in build_calls if c.startswith("--build")]
    if not builds or "--target" not in builds[0]:
        return set()
    return set(builds[0].split("--target", 1)[1].split())
