#!/usr/bin/env bash
# The project's private PostgreSQL 15 cluster under var/.
#   tools/cluster.sh start   initdb once, start on a free 127.0.0.1 port, write var/cluster.env
#   tools/cluster.sh load    (re)create the ERP database from erp/ (ERP_SCALE=large or --scale large:
#                            the large company for benchmarks, in its own database zelta_large)
#   tools/cluster.sh ensure  start, and load when the database is missing
#   tools/cluster.sh stop    stop the cluster (no error when it is not running)
#   tools/cluster.sh release stop it only when `ensure --for-tests` was the one that started it
#   tools/cluster.sh psql    an administrator psql on the ERP database
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VAR="$ROOT/var"
PGBIN=/usr/lib/postgresql/15/bin
# `load --scale large|demo` is the same as ERP_SCALE=large|demo.
if [ "${2:-}" = --scale ]; then export ERP_SCALE="${3:-demo}"; fi
# The demo company lives in "zelta"; the large company for benchmarks in "zelta_large".
if [ "${ERP_SCALE:-demo}" = large ]; then DB=zelta_large; else DB=zelta; fi
mkdir -p "$VAR"

# postgres refuses to run as root: then the cluster belongs to the postgres system user.
if [ "$(id -u)" = 0 ]; then PGUSER_OS=postgres; else PGUSER_OS=$(id -un); fi
# From "/": the cluster's user may not be able to enter the current folder.
as_pg() { if [ "$(id -u)" = 0 ]; then (cd / && runuser -u postgres -- "$@"); else "$@"; fi; }

# The data folder lives under var/ unless the cluster's user cannot reach it (a checkout under a
# 0700 folder such as /root); the socket folder must also stay under the 107-byte limit.
cluster_home() {
  if [ -L "$VAR/cluster" ] || [ -d "$VAR/cluster" ]; then readlink -f "$VAR/cluster"; return; fi
  local dir="$VAR/cluster-data"
  mkdir -p "$dir"
  chown "$PGUSER_OS" "$dir" 2>/dev/null || true
  if as_pg test -w "$dir" && [ ${#dir} -lt 80 ]; then
    ln -s "$dir" "$VAR/cluster"
  else
    rmdir "$dir"
    dir=$(mktemp -d /tmp/telemarketing-pg.XXXXXX)
    chown "$PGUSER_OS" "$dir"; chmod 0755 "$dir"
    ln -s "$dir" "$VAR/cluster"
  fi
  readlink -f "$VAR/cluster"
}

HOME_DIR=$(cluster_home)
PGDATA="$HOME_DIR/data"
SOCKDIR="$HOME_DIR/run"
ENV_FILE="$VAR/cluster.env"
SECRETS="$VAR/secrets.env"
MODULE_CONF="$VAR/telemarketing.conf"

free_port() {
  local p
  for p in $(seq 54320 54420); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  echo "no free port between 54320 and 54420" >&2; exit 1
}

secret() { head -c 24 /dev/urandom | base64 | tr -d '/+=' | head -c 24; }

# Passwords are settings made once per checkout, kept in files only their owner can read.
ensure_secrets() {
  if [ ! -f "$SECRETS" ]; then
    (umask 077; printf 'ZELTA_ROLE_PASSWORD=%s\nDEMO_PASSWORD=%s\n' "$(secret)" "$(secret)" > "$SECRETS")
  fi
  # shellcheck disable=SC1090
  . "$SECRETS"
  (umask 077; printf 'role_password=%s\n' "$ZELTA_ROLE_PASSWORD" > "$MODULE_CONF")
  chmod 0600 "$SECRETS" "$MODULE_CONF"
}

running() { [ -f "$PGDATA/postmaster.pid" ] && as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; }

start() {
  ensure_secrets
  if [ ! -f "$PGDATA/PG_VERSION" ]; then
    as_pg mkdir -p "$PGDATA" "$SOCKDIR"
    as_pg "$PGBIN/initdb" -D "$PGDATA" -U postgres -E UTF8 --locale=C.UTF-8 -A trust >/dev/null
    cat <<HBA | as_pg tee "$PGDATA/pg_hba.conf" >/dev/null
local all all trust
host  all all 127.0.0.1/32 scram-sha-256
HBA
  fi
  if running; then write_env "$(cat "$HOME_DIR/port")"; return 1; fi
  # Another checkout's cluster may take the same free port between the look and the bind: then
  # the next free one is tried.
  local port attempt
  for attempt in 1 2 3 4 5; do
    port=$(free_port)
    echo "$port" | as_pg tee "$HOME_DIR/port" >/dev/null
    if as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -l "$HOME_DIR/server.log" -w -t 60 start -o \
      "-p $port -k $SOCKDIR -c listen_addresses=127.0.0.1 -c fsync=off -c synchronous_commit=off \
       -c full_page_writes=off -c timezone=America/Sao_Paulo -c max_connections=100 -c shared_buffers=256MB \
       -c work_mem=32MB -c maintenance_work_mem=256MB" >/dev/null; then
      write_env "$port"
      return 0
    fi
    echo "port $port was taken (attempt $attempt), trying another" >&2
    sleep "$attempt"
  done
  echo "the cluster did not start: see $HOME_DIR/server.log" >&2
  exit 1
}

write_env() {
  cat > "$ENV_FILE" <<ENV
PGHOST=$SOCKDIR
PGPORT=$1
PGDATABASE=zelta
PGUSER=postgres
TM_SERVER=127.0.0.1:$1/zelta
TM_SERVER_LARGE=127.0.0.1:$1/zelta_large
ENV
}

stop() {
  if [ -f "$PGDATA/postmaster.pid" ]; then as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -m fast -w stop >/dev/null || true; fi
}

admin_psql() {
  # shellcheck disable=SC1090
  . "$ENV_FILE"
  PGHOST=$PGHOST PGPORT=$PGPORT PGUSER=postgres "$PGBIN/psql" -X -q -v ON_ERROR_STOP=1 "$@"
}

load() {
  ensure_secrets
  ERP_SCALE=${ERP_SCALE:-demo} ERP_DB=$DB ZELTA_ROLE_PASSWORD=$ZELTA_ROLE_PASSWORD DEMO_PASSWORD=$DEMO_PASSWORD \
    ENV_FILE="$ENV_FILE" "$ROOT/erp/load.sh"
}

case "${1:-}" in
  start) start || true ;;
  stop) stop ;;
  load) start || true; load ;;
  release) if [ -f "$VAR/started-for-tests" ]; then rm -f "$VAR/started-for-tests"; stop; fi ;;
  ensure)
    if start && [ "${2:-}" = --for-tests ]; then touch "$VAR/started-for-tests"; fi
    # Reload when the ERP files or the size changed since the last load.
    want="$("$ROOT/erp/load.sh" --fingerprint)"
    have=$(admin_psql -d "$DB" -tAc "select impressao from zelta.carga_concluida" 2>/dev/null || true)
    if [ "$want" != "$have" ]; then load; fi ;;
  psql) shift; admin_psql -d "$DB" "$@" ;;
  *) echo "usage: $0 start|stop|load|ensure|psql" >&2; exit 2 ;;
esac
