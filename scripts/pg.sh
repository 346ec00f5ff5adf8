#!/usr/bin/env bash
# A throwaway PostgreSQL 15 server for the tests, the benchmarks and the
# reference host: a cluster in a temporary folder, run as the postgres user
# (as the caller when that is not root), listening on a Unix socket in that
# folder and on 127.0.0.1 at a free port, with the database `talmo` and the
# orafce extension. It runs the command given, with the server's address in
# its environment, then stops the server and removes the folder, also when
# the command fails or is interrupted.
#
#   bash scripts/pg.sh [--] command [args...]
#
# The command sees:
#   TALMO_PG_HOST      the socket folder (libpq's host for a Unix socket)
#   TALMO_PG_PORT      the port, on the socket and on 127.0.0.1
#   TALMO_PG_DATABASE  talmo
#   TALMO_PG_USER      the superuser role (trusted on the socket only)
#   TALMO_PG_PASSWORD  its password, needed on 127.0.0.1
#   TALMO_PG_DATA      the cluster's folder, TALMO_PG_CTL a pg_ctl that runs
#                      as the server's owner (to stop or start the server)
set -euo pipefail
[ "${1:-}" = "--" ] && shift
if [ $# -eq 0 ]; then
  echo "usage: bash scripts/pg.sh [--] command [args...]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
bin=/usr/lib/postgresql/15/bin
if [ ! -x "$bin/initdb" ] || [ ! -f /usr/share/postgresql/15/extension/orafce.control ]; then
  bash "$here/deps.sh"
fi

as_owner=()
if [ "$(id -u)" -eq 0 ]; then
  as_owner=(runuser -u postgres --)
fi
root="$(mktemp -d "${TMPDIR:-/tmp}/talmo-pg.XXXXXX")"
data="$root/data"
log="$root/server.log"
# Nobody but the server's owner reaches the socket or the files.
chmod 700 "$root"
[ ${#as_owner[@]} -gt 0 ] && chown postgres: "$root"

started=0
cleanup() {
  local status=$?
  if [ "$started" = 1 ]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$root"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

password="$(head -c 18 /dev/urandom | base64 | tr -d '/+=')"
printf '%s\n' "$password" >"$root/pwfile"
[ ${#as_owner[@]} -gt 0 ] && chown postgres: "$root/pwfile"
# Byte order for text (as the embedded engine sorts), Unicode for case.
"${as_owner[@]}" "$bin/initdb" -D "$data" -U postgres --pwfile="$root/pwfile" -E UTF8 \
  --lc-collate=C --lc-ctype=C.UTF-8 --lc-messages=C --lc-monetary=C --lc-numeric=C --lc-time=C \
  --auth-local=trust --auth-host=scram-sha-256 >"$root/initdb.log" 2>&1 || {
  cat "$root/initdb.log" >&2
  exit 1
}
rm -f "$root/pwfile"

# A free port: ask the kernel for one that nothing listens on, and try
# another when the server finds it taken after all.
free_port() {
  local port
  for _ in $(seq 1 50); do
    port=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  echo "no free port found" >&2
  return 1
}
# A disposable cluster: nothing needs to survive a crash of the machine.
options="-c listen_addresses=127.0.0.1 -c unix_socket_directories=$root -c fsync=off"
options+=" -c synchronous_commit=off -c full_page_writes=off -c max_connections=100"
options+=" -c shared_buffers=128MB -c TimeZone=UTC -c log_min_messages=warning"
for attempt in 1 2 3 4 5; do
  port="$(free_port)"
  if "${as_owner[@]}" "$bin/pg_ctl" -D "$data" -l "$log" -w -t 60 -o "$options -p $port" start >/dev/null; then
    started=1
    break
  fi
  [ "$attempt" = 5 ] && { cat "$log" >&2; exit 1; }
done

psql=("$bin/psql" -X -q -v ON_ERROR_STOP=1 -h "$root" -p "$port" -U postgres)
"${psql[@]}" -d postgres -c "CREATE DATABASE talmo TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8'"
"${psql[@]}" -d talmo -c "CREATE EXTENSION orafce"

export TALMO_PG_HOST="$root" TALMO_PG_PORT="$port" TALMO_PG_DATABASE=talmo TALMO_PG_USER=postgres
export TALMO_PG_PASSWORD="$password" TALMO_PG_DATA="$data"
# pg_ctl as the server's owner, for tests that stop the server and start it again.
cat >"$root/pg_ctl" <<EOF
#!/usr/bin/env bash
exec ${as_owner[*]} $bin/pg_ctl -D "$data" -l "$log" -o "$options -p $port" "\$@"
EOF
chmod 755 "$root/pg_ctl"
export TALMO_PG_CTL="$root/pg_ctl"
# The command runs as a child so that a signal to this script stops it and
# the server at once, rather than after the command has ended by itself.
"$@" <&0 &
child=$!
trap 'kill -TERM "$child" 2>/dev/null; wait "$child"; exit 130' INT TERM HUP
wait "$child"
