# Sourced by tools/pg-server and bench/time-server-import: a throwaway PostgreSQL cluster in a
# folder of its own, of the newest server installed with PostGIS for it, listening on a free
# loopback port with its socket in the folder. As root the postgres user runs it and owns the
# folder. A throwaway's durability buys nothing: fsync, synchronous_commit and full_page_writes
# are off.

# pg_cluster_programs: sets pg_bin (the server's programs) and as_postgres (what runs them).
pg_cluster_programs() {
  local version
  pg_bin=""
  for version in $(ls /usr/lib/postgresql 2> /dev/null | sort -n); do
    [ -x "/usr/lib/postgresql/$version/bin/initdb" ] &&
      [ -f "/usr/share/postgresql/$version/extension/postgis.control" ] &&
      pg_bin=/usr/lib/postgresql/$version/bin
  done
  if [ -z "$pg_bin" ]; then
    echo "no PostgreSQL server with PostGIS here (tools/setup installs them)" >&2
    return 1
  fi
  as_postgres=()
  [ "$(id -u)" = 0 ] && as_postgres=(runuser -u postgres --)
  return 0
}

# pg_cluster_init <folder> <initdb options...>: a new cluster in <folder>/data.
pg_cluster_init() {
  local folder=$1
  shift
  [ "$(id -u)" = 0 ] && chown postgres "$folder"
  "${as_postgres[@]}" "$pg_bin/initdb" -D "$folder/data" -E UTF8 --locale=C --no-sync \
    --no-instructions "$@" > "$folder/setup.log" 2>&1 || {
    tail -5 "$folder/setup.log" >&2
    return 1
  }
  cat >> "$folder/data/postgresql.conf" << EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$folder'
fsync = off
synchronous_commit = off
full_page_writes = off
EOF
}

# pg_cluster_start <folder> [<command before the server>...]: starts the cluster, a new one on a
# free port (another program may take it first: then on another), and sets pg_port.
pg_cluster_start() {
  local folder=$1 attempt
  shift
  pg_port=$(sed -n 's/^port = \([0-9]*\)$/\1/p' "$folder/data/postgresql.conf" | tail -1)
  for attempt in 1 2 3 4; do
    if [ -z "$pg_port" ] || [ "$attempt" -gt 1 ]; then
      pg_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      echo "port = $pg_port" >> "$folder/data/postgresql.conf"
    fi
    "${as_postgres[@]}" "$@" "$pg_bin/pg_ctl" start -w -D "$folder/data" -l "$folder/server.log" \
      > /dev/null && return 0
  done
  tail -5 "$folder/server.log" >&2
  return 1
}

# pg_cluster_stop <folder>: stops the cluster where it runs.
pg_cluster_stop() {
  [ -f "$1/data/postmaster.pid" ] || return 0
  "${as_postgres[@]}" "$pg_bin/pg_ctl" stop -D "$1/data" -m fast -w > /dev/null
}
