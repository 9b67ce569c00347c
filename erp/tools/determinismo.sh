#!/usr/bin/env bash
# Loads the demo company twice, at the same fixed server moment, into two scratch databases of the
# private cluster and compares every table of the ERP schemas row by row (md5 of the sorted rows).
# Exit status 0 when both loads hold the same data. The scratch databases are dropped at the end.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck disable=SC1091
. "$ROOT/var/secrets.env"
ENV_FILE="$ROOT/var/cluster.env"
# shellcheck disable=SC1090
. "$ENV_FILE"
export PGHOST PGPORT PGUSER=postgres
PSQL=(/usr/lib/postgresql/15/bin/psql -X -q -v ON_ERROR_STOP=1 -At)
MOMENTO=$(date +%Y-%m-%dT%H:%M:%S)

for db in zelta_det1 zelta_det2; do
  ERP_SCALE=demo ERP_DB=$db ERP_MOMENTO=$MOMENTO ZELTA_ROLE_PASSWORD=$ZELTA_ROLE_PASSWORD DEMO_PASSWORD=$DEMO_PASSWORD \
    ENV_FILE="$ENV_FILE" "$ROOT/erp/load.sh"
done

resumo() {
  "${PSQL[@]}" -d "$1" <<'SQL'
DO $$
DECLARE t record; h text;
BEGIN
  CREATE TEMP TABLE resumo (tabela text, linhas bigint, hash text);
  FOR t IN SELECT c.oid::regclass AS tab FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname LIKE 'zelta%' AND c.relkind = 'r' AND c.relname NOT IN ('carga_concluida', 'senha_papel')
            ORDER BY 1::text LOOP
    EXECUTE format('INSERT INTO resumo SELECT %L, count(*), md5(coalesce(string_agg(x::text, ''|'' ORDER BY x::text), '''')) FROM %s x',
                   t.tab::text, t.tab);
  END LOOP;
END $$;
SELECT tabela || ' ' || linhas || ' ' || hash FROM resumo ORDER BY tabela;
SQL
}
A=$(mktemp); B=$(mktemp)
resumo zelta_det1 > "$A"
resumo zelta_det2 > "$B"
status=0
if ! diff "$A" "$B"; then
  echo "the two loads differ (tables above)" >&2
  status=1
else
  echo "same data in both loads: $(wc -l < "$A") tables, $(awk '{s += $2} END {print s}' "$A") rows"
fi
rm -f "$A" "$B"
for db in zelta_det1 zelta_det2; do
  "${PSQL[@]}" -d postgres -c "DROP DATABASE IF EXISTS $db WITH (FORCE)"
done
exit $status
