#!/usr/bin/env python3
"""tools/pg-server: a server started in a new folder takes its login with the password of the
password file it names, and only so; the password never reaches its output; stopped, it starts
again as it was, and after its process was killed too; it moves to another port only when its
own is taken; a folder name it cannot serve is refused with the reason before anything is made,
and a start that fails takes away the folder it made.
Run from a folder the server's user cannot reach (as root, the postgres user runs the server),
which none of its outputs mentions. Skipped (77) where no PostgreSQL server with PostGIS is
installed."""
import os
import re
import signal
import socket
import stat
import subprocess
import sys
import tempfile
import time

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
script = os.path.join(root, "tools", "pg-server")
failures = []
unreachable = tempfile.TemporaryDirectory()
outputs = []


def pg_server(*arguments):
    done = subprocess.run(["bash", script, *arguments], capture_output=True, text=True,
                          cwd=unreachable.name)
    outputs.append(done.stdout + done.stderr)
    return done


def kill_server(folder):
    """kill -9 of the server's postmaster, as a crash would end it; back once it is gone."""
    with open(os.path.join(folder, "data", "postmaster.pid")) as f:
        pid = int(f.readline())
    os.kill(pid, signal.SIGKILL)
    for _ in range(100):
        try:
            os.readlink(f"/proc/{pid}/cwd")
        except OSError:
            return
        time.sleep(0.1)


def port_lines(folder):
    with open(os.path.join(folder, "data", "postgresql.conf")) as f:
        return re.findall(r"^port = .*$", f.read(), re.M)


def query(connection, password_file, sql):
    """psql over TCP with the connection text's host, port, database and login."""
    env = dict(os.environ, PGPASSFILE=password_file)
    env.pop("PGPASSWORD", None)
    bin = sorted(os.listdir("/usr/lib/postgresql"), key=int)[-1]
    return subprocess.run([f"/usr/lib/postgresql/{bin}/bin/psql", "-X", "-w", "-tA",
                           "-h", connection["HOST"], "-p", connection["PORT"],
                           "-U", connection["USER"], "-d", connection["DATABASE"], "-c", sql],
                          env=env, capture_output=True, text=True)


with tempfile.TemporaryDirectory() as parent:
    # A name with a quote and a space: postgresql.conf and the printed commands quote it.
    os.chmod(parent, 0o755)
    folder = os.path.join(parent, "it's a gis")
    started = pg_server("start", folder)
    if "no PostgreSQL server with PostGIS" in started.stderr:
        print(started.stderr)
        sys.exit(77)
    if started.returncode != 0:
        sys.exit(f"tools/pg-server start failed: {started.stderr}")
    try:
        text = next(line.strip() for line in started.stdout.splitlines() if "HOST=" in line)
        connection = dict(piece.split("=", 1) for piece in text.split(";"))
        password_file = os.path.join(folder, "pgpass")
        if "export PGPASSFILE=" + password_file.replace("'", "\\'").replace(" ", "\\ ") \
                not in started.stdout:
            failures.append(f"start does not say where the password is:\n{started.stdout}")
        if stat.S_IMODE(os.stat(password_file).st_mode) != 0o600:
            failures.append("the password file is readable by others")
        with open(password_file) as f:
            password = f.read().strip().split(":")[-1]
        if len(password) < 20 or password in started.stdout + started.stderr:
            failures.append("the password is short or printed")

        answer = query(connection, password_file, "SELECT postgis_version() IS NOT NULL")
        if answer.stdout.strip() != "t":
            failures.append(f"the login with the password file failed: {answer.stderr}")
        refused = query(connection, os.path.join(folder, "none"), "SELECT 1")
        if refused.returncode == 0:
            failures.append("the login was taken without a password")

        again = pg_server("start", folder)
        if again.returncode == 0 or "runs already" not in again.stderr:
            failures.append(f"a second start was not refused: {again.stderr}")
        stopped = pg_server("stop", folder)
        if stopped.returncode != 0 or query(connection, password_file, "SELECT 1").returncode == 0:
            failures.append(f"stop left the server running: {stopped.stderr}")
        restarted = pg_server("start", folder)
        answer = query(connection, password_file, "SELECT 1")
        if restarted.returncode != 0 or answer.stdout.strip() != "1":
            failures.append(f"the server did not start again: {restarted.stderr}{answer.stderr}")

        # A crash leaves postmaster.pid: start and stop each say it and go on.
        kill_server(folder)
        after_crash = pg_server("start", folder)
        answer = query(connection, password_file, "SELECT 1")
        if after_crash.returncode != 0 or "was not stopped" not in after_crash.stderr \
                or answer.stdout.strip() != "1":
            failures.append(f"no start after a crash: {after_crash.stderr}{answer.stderr}")
        kill_server(folder)
        stopped = pg_server("stop", folder)
        if stopped.returncode != 0 or "was not stopped" not in stopped.stderr \
                or os.path.exists(os.path.join(folder, "data", "postmaster.pid")):
            failures.append(f"no stop after a crash: {stopped.stderr}")

        # Its port taken meanwhile: it starts on another, which replaces it in postgresql.conf.
        with socket.socket() as taken:
            # The crashed server's last connection may leave the port in TIME_WAIT.
            taken.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            taken.bind(("127.0.0.1", int(connection["PORT"])))
            taken.listen()
            moved = pg_server("start", folder)
        lines = port_lines(folder)
        if moved.returncode != 0 or f"PORT={connection['PORT']};" in moved.stdout \
                or len(lines) != 1 or lines[0] == f"port = {connection['PORT']}":
            failures.append(f"no start on another port: {moved.stderr}{lines}")
        pg_server("stop", folder)

        # Any other failure is not retried on another port.
        with open(os.path.join(folder, "data", "postgresql.auto.conf"), "a") as f:
            f.write("shared_buffers = 'none'\n")
        before = port_lines(folder)
        failed = pg_server("start", folder)
        with open(os.path.join(folder, "server.log")) as f:
            attempts = f.read().count('invalid value for parameter "shared_buffers"')
        if failed.returncode == 0 or attempts != 1 or port_lines(folder) != before:
            failures.append(f"a start failing on a setting was retried ({attempts} times) "
                            f"or its port changed: {failed.stderr}")
    finally:
        pg_server("stop", folder)

# Names pg_ctl would hand to a shell, a client would split or a socket cannot hold: refused.
with tempfile.TemporaryDirectory() as parent:
    for name, reason in [('a"b', "pg_ctl"), ("back\\slash", "pg_ctl"), ("x$(id)", "pg_ctl"),
                         ("a,b", "comma"), ("a\nb", "control character"),
                         ("x" * 90, "more than 92 bytes")]:
        refused = pg_server("start", os.path.join(parent, name))
        if refused.returncode == 0 or reason not in refused.stderr or os.listdir(parent):
            failures.append(f"the folder {name!r} was not refused, or not before it was made: "
                            f"{refused.stderr}")

with tempfile.TemporaryDirectory() as folder:
    open(os.path.join(folder, "notes.txt"), "w").close()
    refused = pg_server("start", folder)
    if refused.returncode == 0 or "holds files already" not in refused.stderr:
        failures.append(f"a folder holding files was taken: {refused.stderr}")

# A start that fails after making its folder takes away what it made, whatever the name ("-lead"
# is no option of cd); here a chmod that refuses, found first on the PATH, fails it.
with tempfile.TemporaryDirectory() as parent:
    fakes = os.path.join(parent, "fakes")
    os.mkdir(fakes)
    with open(os.path.join(fakes, "chmod"), "w") as f:
        f.write("#!/bin/sh\nexit 1\n")
    os.chmod(os.path.join(fakes, "chmod"), 0o755)
    env = dict(os.environ, PATH=fakes + os.pathsep + os.environ["PATH"])
    for name in ["-lead", os.path.join("new", "deeper")]:
        failed = subprocess.run(["bash", script, "start", name], cwd=parent, env=env,
                                capture_output=True, text=True)
        if failed.returncode == 0 or "no folder" in failed.stderr or os.listdir(parent) != ["fakes"]:
            failures.append(f"a failed start in {name!r} left {os.listdir(parent)}: {failed.stderr}")

if any("could not change directory" in output for output in outputs):
    failures.append("a program of the server's user could not reach the working folder")
for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
