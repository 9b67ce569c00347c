-- ZELTA: SO_NUMERO and the replication-mode switches (PKG_RPL).
-- Oracle procedures of the ERP are functions returning void here (call them with SELECT/PERFORM).

-- ZELTA.SO_NUMERO: the digits of a text, in order (null for null).
CREATE FUNCTION zelta.so_numero(p_texto text) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(p_texto, '[^0-9]', '', 'g')::varchar $$;
CREATE FUNCTION zelta.so_numero(p_numero numeric) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$ SELECT zelta.so_numero(p_numero::text) $$;

-- ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE / DISABLE_REPLICATION_MODE: writes made while the session is in
-- replication mode are not recorded for replication (rule: a session setting that lasts until
-- switched off; zelta.pkg_rpl__modo_replicacao() reads it).
CREATE FUNCTION zelta.pkg_rpl__enable_replication_mode() RETURNS void LANGUAGE sql AS $$
  SELECT set_config('zelta.modo_replicacao', '1', false)
$$;
CREATE FUNCTION zelta.pkg_rpl__disable_replication_mode() RETURNS void LANGUAGE sql AS $$
  SELECT set_config('zelta.modo_replicacao', '0', false)
$$;
CREATE FUNCTION zelta.pkg_rpl__modo_replicacao() RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT coalesce(current_setting('zelta.modo_replicacao', true), '0') = '1'
$$;

-- Brazilian money text ("1.234,56") used in the messages of the server routines.
CREATE FUNCTION zelta.formata_valor(p_valor numeric, p_casas integer DEFAULT 2) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
  SELECT translate(to_char(round(coalesce(p_valor, 0), p_casas),
                           'FM999,999,999,990' || CASE WHEN p_casas > 0 THEN '.' || repeat('0', p_casas) ELSE '' END),
                   ',.', '.,')::varchar
$$;
