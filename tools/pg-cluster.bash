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
  # From /: the server's programs look for themselves from the working folder, which the
  # postgres user may not reach (and would say so at every start and stop).
  [ "$(id -u)" = 0 ] && as_postgres=(runuser -u postgres -- env -C /)
  return 0
}

# pg_cluster_check_folder <absolute path>: says why a cluster cannot be made there, and fails,
# before anything is made. pg_ctl starts the server through a shell command line with the folder
# in "...", postgresql.conf holds no control character, a client reads a comma in the socket's
# folder as a list of hosts, and a socket's path holds 107 bytes at most.
pg_cluster_check_folder() {
  local LC_ALL=C reason=""
  case $1 in
    *[[:cntrl:]]*) reason="a control character" ;;
    *[\"\\\$\`]*) reason='one of " \ $ ` (pg_ctl would hand them to a shell)' ;;
    *,*) reason="a comma (a client reads it as a list of hosts)" ;;
  esac
  # "/.s.PGSQL.65535" takes 15 of the socket's 107.
  [ ${#1} -le 92 ] || reason="more than 92 bytes (the server's socket is made in it)"
  [ -z "$reason" ] && return 0
  echo "the server cannot be made in $(printf %q "$1"): its path holds $reason" >&2
  return 1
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
  # The socket's folder as an item of a list, in "..." (a space or a comma stays in it), in a
  # quoted string, its ' doubled (pg_cluster_check_folder refuses what else would need escaping).
  local quote="'"
  local sockets="\"${folder//$quote/$quote$quote}\""
  cat >> "$folder/data/postgresql.conf" << CONF
listen_addresses = '127.0.0.1'
unix_socket_directories = '$sockets'
fsync = off
synchronous_commit = off
full_page_writes = off
CONF
}

# pg_cluster_running <folder>: whether the cluster's server runs: the process its postmaster.pid
# names works in the cluster's folder. A server killed, or a machine stopped, leaves the file,
# and its process number may have gone to another process since.
pg_cluster_running() {
  local pid data
  pid=$(head -1 "$1/data/postmaster.pid" 2> /dev/null) && [[ $pid =~ ^[1-9][0-9]*$ ]] &&
    data=$(cd "$1/data" && pwd -P) && [ "$(readlink "/proc/$pid/cwd" 2> /dev/null)" = "$data" ]
}

# pg_cluster_clear_stale <folder>: says and removes the lock files a server that is gone left, so
# that the cluster starts and stops again.
pg_cluster_clear_stale() {
  [ -f "$1/data/postmaster.pid" ] && ! pg_cluster_running "$1" || return 0
  echo "the server in $1 was not stopped (its process $(head -1 "$1/data/postmaster.pid") is gone): its lock files are removed" >&2
  rm -f "$1/data/postmaster.pid" "$1"/.s.PGSQL.*.lock
}

# pg_cluster_start <folder> [<command before the server>...]: starts the cluster, a new one on a
# free port, and sets pg_port. Another program may take the port first: only then it tries
# another, which replaces the port in postgresql.conf.
pg_cluster_start() {
  local folder=$1 attempt logged
  local conf=$folder/data/postgresql.conf
  shift
  pg_port=$(sed -n 's/^port = \([0-9]*\)$/\1/p' "$conf" | tail -1)
  for attempt in 1 2 3 4; do
    if [ -z "$pg_port" ] || [ "$attempt" -gt 1 ]; then
      pg_port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
      "${as_postgres[@]}" sed -i '/^port = /d' "$conf"
      echo "port = $pg_port" | "${as_postgres[@]}" tee -a "$conf" > /dev/null
    fi
    logged=$(stat -c %s "$folder/server.log" 2> /dev/null || echo 0)
    "${as_postgres[@]}" "$@" "$pg_bin/pg_ctl" start -w -D "$folder/data" -l "$folder/server.log" \
      > /dev/null && return 0
    tail -c +$((logged + 1)) "$folder/server.log" | grep -q 'could not bind .*Address already in use' ||
      break
  done
  tail -5 "$folder/server.log" >&2
  return 1
}

# pg_cluster_stop <folder>: stops the cluster where it runs.
pg_cluster_stop() {
  [ -f "$1/data/postmaster.pid" ] || return 0
  "${as_postgres[@]}" "$pg_bin/pg_ctl" stop -D "$1/data" -m fast -w > /dev/null
}
