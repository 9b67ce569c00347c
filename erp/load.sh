#!/usr/bin/env bash
# Loads the stand-in ERP into a fresh database: roles, schema/, routines/, then demo/.
#   erp/load.sh --fingerprint   prints what identifies a load (files and size), for "reload when changed"
# Environment: ENV_FILE (var/cluster.env), ZELTA_ROLE_PASSWORD, DEMO_PASSWORD, ERP_SCALE (demo|large),
# ERP_DB (the database to create; default zelta), ERP_MOMENTO (optional: the server moment the demo is
# generated at, as YYYY-MM-DDTHH:MM:SS; default the server clock).
set -euo pipefail
ERP=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SCALE=${ERP_SCALE:-demo}

# The demo is dated relative to the day it was loaded (schedules of the current week, twelve months of
# orders up to today), so the day is part of what identifies a load: "ensure" reloads it every new day.
fingerprint() {
  (cd "$ERP" && find . -type f \( -name '*.sql' -o -name '*.sh' \) | LC_ALL=C sort | xargs sha1sum; echo "$SCALE";
   date +%F) | sha1sum | cut -c1-40
}
if [ "${1:-}" = --fingerprint ]; then fingerprint; exit 0; fi

: "${ENV_FILE:?}" "${ZELTA_ROLE_PASSWORD:?}" "${DEMO_PASSWORD:?}"
# shellcheck disable=SC1090
. "$ENV_FILE"
PGDATABASE=${ERP_DB:-zelta}
export PGHOST PGPORT PGUSER=postgres
PSQL=(/usr/lib/postgresql/15/bin/psql -X -q -v ON_ERROR_STOP=1)

"${PSQL[@]}" -d postgres -v role_password="$ZELTA_ROLE_PASSWORD" -v demo_password="$DEMO_PASSWORD" \
  -v db="$PGDATABASE" -f "$ERP/cluster.sql"

OPCOES="-c role=zelta_owner -c client_min_messages=warning"
if [ -n "${ERP_MOMENTO:-}" ]; then OPCOES="$OPCOES -c zelta.relogio_fixo=$ERP_MOMENTO"; fi
run_as_owner() { PGOPTIONS="$OPCOES" "${PSQL[@]}" -d "$PGDATABASE" "$@"; }
for f in "$ERP"/schema/*.sql "$ERP"/routines/*.sql; do
  [ -e "$f" ] || continue
  run_as_owner -f "$f"
done
for f in "$ERP"/demo/*.sql; do
  [ -e "$f" ] || continue
  run_as_owner -v scale="$SCALE" -f "$f"
done
"${PSQL[@]}" -d "$PGDATABASE" -c "ANALYZE" \
  -c "INSERT INTO zelta.carga_concluida (impressao) VALUES ('$(fingerprint)')"
