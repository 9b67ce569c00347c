#!/usr/bin/env bash
# Rewrites the generated part of erp/README.md (between the catalogue markers) from the loaded database:
# every table and view with its columns, every sequence and every routine with its arguments.
#   erp/tools/catalogo.sh        (needs the private cluster loaded: tools/cluster.sh load)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
README="$ROOT/erp/README.md"
TMP=$(mktemp)
"$ROOT/tools/cluster.sh" psql -At -F '' > "$TMP" <<'SQL'
WITH s AS (SELECT unnest(ARRAY['zelta','zelta_ven','zelta_fin','zelta_crm','zelta_mat','zelta_fis','zelta_rh','zelta_pcp']) AS nspname),
rel AS (
  SELECT n.nspname, c.relname, c.relkind,
         string_agg(a.attname || CASE WHEN a.attname = 'default' THEN ' (quote it)' ELSE '' END, ', ' ORDER BY a.attnum) AS cols
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN s USING (nspname)
    JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
   WHERE c.relkind IN ('r', 'v')
   GROUP BY n.nspname, c.relname, c.relkind),
seq AS (
  SELECT n.nspname, string_agg(c.relname, ', ' ORDER BY c.relname) AS seqs
    FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace JOIN s USING (nspname)
   WHERE c.relkind = 'S' GROUP BY n.nspname),
fun AS (
  SELECT n.nspname, p.proname || '(' || pg_get_function_identity_arguments(p.oid) || ') → '
         || CASE WHEN p.proretset AND p.prorettype = 'record'::regtype THEN 'set of (' ||
                   (SELECT string_agg(x, ', ') FROM unnest(p.proargnames[p.pronargs + 1:]) x) || ')'
                 ELSE pg_get_function_result(p.oid) END AS sig
    FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace JOIN s USING (nspname))
SELECT line FROM (
  SELECT s.nspname, 1 AS k, '' AS o, E'\n### ' || s.nspname || E'\n' AS line FROM s
  UNION ALL
  SELECT nspname, 2, relname, '- ' || CASE relkind WHEN 'v' THEN 'view ' ELSE '' END || '`' || nspname || '.' || relname
         || '`: ' || cols FROM rel
  UNION ALL
  SELECT nspname, 3, '', '- sequences: ' || seqs FROM seq
  UNION ALL
  SELECT nspname, 4, sig, '- routine `' || nspname || '.' || sig || '`' FROM fun
) x ORDER BY array_position(ARRAY['zelta','zelta_ven','zelta_fin','zelta_crm','zelta_mat','zelta_fis','zelta_rh','zelta_pcp'], nspname), k, o;
SQL
python3 - "$README" "$TMP" <<'PY'
import sys
readme, gen = sys.argv[1], open(sys.argv[2]).read().strip('\n')
text = open(readme).read()
start, end = '<!-- catalogo:inicio -->', '<!-- catalogo:fim -->'
a, b = text.index(start) + len(start), text.index(end)
open(readme, 'w').write(text[:a] + '\n' + gen + '\n' + text[b:])
PY
rm -f "$TMP"
