-- Demo company generator, part 0: sizes and helper functions in a scratch schema (dropped by
-- 99_fim.sql). Every "random" value is a hash of a key and a salt, so each load gives the same rows;
-- dates are relative to zelta.sysdate() at load time (the moment is kept in zelta_demo.param).
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
CREATE SCHEMA zelta_demo;

CREATE TABLE zelta_demo.param AS
SELECT :'scale'::text AS escala,
       CASE WHEN :'scale' = 'large' THEN 20000 ELSE 300 END AS n_clientes,
       CASE WHEN :'scale' = 'large' THEN 20000 ELSE 500 END AS n_produtos,
       CASE WHEN :'scale' = 'large' THEN 127000 ELSE 6600 END AS n_pedidos,
       CASE WHEN :'scale' = 'large' THEN 60 ELSE 24 END AS lojas_rede_a,
       CASE WHEN :'scale' = 'large' THEN 40 ELSE 12 END AS lojas_rede_b,
       zelta.sysdate() AS agora,
       date_trunc('day', zelta.sysdate()) AS hoje;

INSERT INTO zelta.carga_demo (escala, momento) SELECT escala, agora FROM zelta_demo.param;

-- Uniform number in [0, 1) from a key and a salt.
CREATE FUNCTION zelta_demo.r(k numeric, s integer) RETURNS double precision
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
  SELECT (hashint8extended(k::bigint, s) & 281474976710655)::double precision / 281474976710656.0
$$;
-- Whole number in [lo, hi].
CREATE FUNCTION zelta_demo.ri(k numeric, s integer, lo integer, hi integer) RETURNS integer
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT lo + floor(zelta_demo.r(k, s) * (hi - lo + 1))::integer $$;
-- One element of a list.
CREATE FUNCTION zelta_demo.um(lista text[], k numeric, s integer) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT lista[zelta_demo.ri(k, s, 1, array_length(lista, 1))] $$;

-- CNPJ (14 digits) of a root (8 digits) and a branch (4 digits), with its check digits.
CREATE FUNCTION zelta_demo.cnpj(raiz bigint, filial integer) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  b  text := lpad(raiz::text, 8, '0') || lpad(filial::text, 4, '0');
  p1 integer[] := ARRAY[5,4,3,2,9,8,7,6,5,4,3,2];
  p2 integer[] := ARRAY[6,5,4,3,2,9,8,7,6,5,4,3,2];
  s  integer := 0;
  d  integer;
BEGIN
  FOR i IN 1 .. 12 LOOP s := s + substr(b, i, 1)::integer * p1[i]; END LOOP;
  d := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  b := b || d;
  s := 0;
  FOR i IN 1 .. 13 LOOP s := s + substr(b, i, 1)::integer * p2[i]; END LOOP;
  d := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  RETURN b || d;
END $$;

-- CPF (11 digits) of a 9-digit base, with its check digits.
CREATE FUNCTION zelta_demo.cpf(base bigint) RETURNS varchar
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  b text := lpad(base::text, 9, '0');
  s integer := 0;
  d integer;
BEGIN
  FOR i IN 1 .. 9 LOOP s := s + substr(b, i, 1)::integer * (11 - i); END LOOP;
  d := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  b := b || d;
  s := 0;
  FOR i IN 1 .. 10 LOOP s := s + substr(b, i, 1)::integer * (12 - i); END LOOP;
  d := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  RETURN b || d;
END $$;

-- Phone text "(DD) NNNN-NNNN".
CREATE FUNCTION zelta_demo.fone(ddd text, k numeric, s integer, celular boolean DEFAULT false) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT ('(' || ddd || ') ' || CASE WHEN celular THEN '9' || zelta_demo.ri(k, s, 6000, 9999) ELSE zelta_demo.ri(k, s, 2000, 5999)::text END
          || '-' || lpad(zelta_demo.ri(k, s + 1, 0, 9999)::text, 4, '0'))::varchar
$$;


-- Sets every sequence SQ_<table> of the ERP schemas past the greatest key of its table.
CREATE FUNCTION zelta_demo.acerta_sequencias() RETURNS void LANGUAGE plpgsql AS $$
DECLARE s record; v numeric;
BEGIN
  FOR s IN
    SELECT n.nspname, c.relname AS seq, t.relname AS tab, a.attname AS col
      FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
      JOIN pg_class t ON t.relnamespace = n.oid AND t.relname = substr(c.relname, 4) AND t.relkind = 'r'
      JOIN pg_index i ON i.indrelid = t.oid AND i.indisprimary AND i.indnatts = 1
      JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0]
     WHERE c.relkind = 'S' AND c.relname LIKE 'sq\_%' AND n.nspname LIKE 'zelta%'
  LOOP
    EXECUTE format('SELECT max(%I) FROM %I.%I', s.col, s.nspname, s.tab) INTO v;
    PERFORM setval(format('%I.%I', s.nspname, s.seq), greatest(coalesce(v, 0), 0)::bigint + 1, false);
  END LOOP;
END $$;

-- Bulk loading: the foreign keys, unique constraints and secondary indexes of the big tables are put
-- aside while their rows are written and created again (and so checked) afterwards.
CREATE TABLE zelta_demo.suspenso (ordem serial, definicao text NOT NULL);
CREATE FUNCTION zelta_demo.suspende(p_tabelas regclass[]) RETURNS void LANGUAGE plpgsql AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT c.conrelid::regclass AS tabela, c.conname, pg_get_constraintdef(c.oid) AS def, c.contype
             FROM pg_constraint c WHERE c.conrelid = ANY (p_tabelas) AND c.contype IN ('f', 'u')
            ORDER BY c.contype DESC LOOP
    INSERT INTO zelta_demo.suspenso (definicao)
    VALUES (format('ALTER TABLE %s ADD CONSTRAINT %I %s', r.tabela, r.conname, r.def));
    EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', r.tabela, r.conname);
  END LOOP;
  FOR r IN SELECT i.indexrelid::regclass AS indice, pg_get_indexdef(i.indexrelid) AS def
             FROM pg_index i
            WHERE i.indrelid = ANY (p_tabelas) AND NOT i.indisprimary
              AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid) LOOP
    INSERT INTO zelta_demo.suspenso (definicao) VALUES (r.def);
    EXECUTE format('DROP INDEX %s', r.indice);
  END LOOP;
END $$;
-- Unique constraints first, then indexes, then foreign keys.
CREATE FUNCTION zelta_demo.restaura() RETURNS void LANGUAGE plpgsql AS $$
DECLARE r record;
BEGIN
  FOR r IN SELECT ordem, definicao FROM zelta_demo.suspenso
            ORDER BY CASE WHEN definicao LIKE '%UNIQUE%' THEN 0 WHEN definicao LIKE 'CREATE%' THEN 1 ELSE 2 END, ordem LOOP
    EXECUTE r.definicao;
  END LOOP;
  DELETE FROM zelta_demo.suspenso;
END $$;
