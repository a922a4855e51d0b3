#!/usr/bin/env python3
"""tools/pg-server: a server started in a new folder takes its login with the password of the
password file it names, and only so; the password never reaches its output; stopped, it starts
again as it was. Skipped (77) where no PostgreSQL server with PostGIS is installed."""
import os
import stat
import subprocess
import sys
import tempfile

root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
script = os.path.join(root, "tools", "pg-server")
failures = []


def pg_server(*arguments):
    return subprocess.run(["bash", script, *arguments], capture_output=True, text=True)


def query(connection, password_file, sql):
    """psql over TCP with the connection text's host, port, database and login."""
    env = dict(os.environ, PGPASSFILE=password_file)
    env.pop("PGPASSWORD", None)
    bin = sorted(os.listdir("/usr/lib/postgresql"), key=int)[-1]
    return subprocess.run([f"/usr/lib/postgresql/{bin}/bin/psql", "-X", "-w", "-tA",
                           "-h", connection["HOST"], "-p", connection["PORT"],
                           "-U", connection["USER"], "-d", connection["DATABASE"], "-c", sql],
                          env=env, capture_output=True, text=True)


with tempfile.TemporaryDirectory() as folder:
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
        if f"export PGPASSFILE={password_file}" not in started.stdout:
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
    finally:
        pg_server("stop", folder)

with tempfile.TemporaryDirectory() as folder:
    open(os.path.join(folder, "notes.txt"), "w").close()
    refused = pg_server("start", folder)
    if refused.returncode == 0 or "holds files already" not in refused.stderr:
        failures.append(f"a folder holding files was taken: {refused.stderr}")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
