-- Schemas, rights, and what every session of the module relies on: the role password check,
-- the session conventions, the key of session-private rows, the working company, the server
-- clock and the load marker.

CREATE SCHEMA zelta;
CREATE SCHEMA zelta_ven;
CREATE SCHEMA zelta_fin;
CREATE SCHEMA zelta_crm;
CREATE SCHEMA zelta_mat;
CREATE SCHEMA zelta_fis;
CREATE SCHEMA zelta_rh;
CREATE SCHEMA zelta_pcp;

GRANT USAGE ON SCHEMA zelta, zelta_ven, zelta_fin, zelta_crm, zelta_mat, zelta_fis, zelta_rh, zelta_pcp
  TO zelta_user;
-- Every object created later by the owner is usable by the module's role.
ALTER DEFAULT PRIVILEGES FOR ROLE zelta_owner GRANT SELECT, INSERT, UPDATE, DELETE ON TABLES TO zelta_user;
ALTER DEFAULT PRIVILEGES FOR ROLE zelta_owner GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO zelta_user;
ALTER DEFAULT PRIVILEGES FOR ROLE zelta_owner GRANT EXECUTE ON FUNCTIONS TO zelta_user;
ALTER DEFAULT PRIVILEGES FOR ROLE zelta_owner REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;

CREATE TABLE zelta.carga_concluida (impressao text NOT NULL);

-- Role password -----------------------------------------------------------------------------
CREATE TABLE zelta.senha_papel (papel text PRIMARY KEY, hash text NOT NULL);
REVOKE ALL ON zelta.senha_papel FROM zelta_user;
INSERT INTO zelta.senha_papel SELECT 'ZELTA_USER', hash FROM public.carga_senha_papel;
DROP TABLE public.carga_senha_papel;

-- Stands for "SET ROLE ZELTA_USER IDENTIFIED BY ...": refuses a wrong password; the module then
-- takes the role with SET ROLE.
CREATE FUNCTION zelta.definir_papel(p_papel text, p_senha text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, public AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zelta.senha_papel
                  WHERE papel = upper(p_papel) AND hash = crypt(coalesce(p_senha, ''), hash)) THEN
    RAISE EXCEPTION 'ORA-01979: senha ausente ou inválida para o papel ''%''', upper(p_papel)
      USING ERRCODE = '28P01';
  END IF;
END $$;
-- A login reaches this check before it holds the role: only the schema and this routine are open to it.
GRANT USAGE ON SCHEMA zelta TO PUBLIC;
GRANT EXECUTE ON FUNCTION zelta.definir_papel(text, text) TO PUBLIC;

-- The session's database user, as the ERP stores user names (upper case).
CREATE FUNCTION zelta.usuario() RETURNS text LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;

-- Server clock ------------------------------------------------------------------------------
-- Tests move the clock for everybody (zelta.relogio) or for one session (zelta.relogio_*
-- settings): a fixed moment wins over an offset.
CREATE TABLE zelta.relogio (
  id            integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  deslocamento  interval NOT NULL DEFAULT '0',
  momento_fixo  timestamp(0)
);
INSERT INTO zelta.relogio DEFAULT VALUES;

CREATE FUNCTION zelta.sysdate() RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('zelta.relogio_fixo', true), '')::timestamp(0),
                  r.momento_fixo,
                  (localtimestamp + r.deslocamento
                     + coalesce(nullif(current_setting('zelta.relogio_deslocamento', true), ''), '0')::interval
                  )::timestamp(0))
    FROM zelta.relogio r
$$;

-- Companies and the working company -----------------------------------------------------------
CREATE TABLE zelta.empresa (
  codigo_empresa numeric(4) PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  fantasia       varchar(60)
);

CREATE FUNCTION zelta.pkg_zelta__set_empresa(p_empresa numeric) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(p_empresa, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM zelta.empresa WHERE codigo_empresa = p_empresa) THEN
    RAISE EXCEPTION 'Empresa % não cadastrada.', p_empresa;
  END IF;
  PERFORM set_config('zelta.empresa', coalesce(p_empresa, 0)::text, false);
END $$;

CREATE FUNCTION zelta.pkg_zelta__get_empresa() RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('zelta.empresa', true), ''), '0')::numeric
$$;

-- Session conventions: dates as day/month/year, and the clean-up of the private scratch rows of
-- sessions that have ended.
CREATE FUNCTION zelta.set_nls_parameters() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('datestyle', 'ISO, DMY', false);
  PERFORM zelta.limpa_sessoes_encerradas();
END $$;

-- Key of the rows private to a database session: its backend's pid and start time, as the server
-- knows them. Nothing a session can set (a setting, a table of its own) takes part in it, so no
-- session can take another's key; a pid reused by a later backend gets a new key.
CREATE FUNCTION zelta.chave_sessao(p_pid integer, p_inicio timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT p_pid::text || ':' || extract(epoch FROM p_inicio)::text $$;
GRANT EXECUTE ON FUNCTION zelta.chave_sessao(integer, timestamptz) TO zelta_limpeza;

-- Registry of the scratch tables whose rows belong to one session.
CREATE TABLE zelta.tabela_sessao (tabela regclass PRIMARY KEY);
REVOKE ALL ON zelta.tabela_sessao FROM zelta_user;
GRANT USAGE ON SCHEMA zelta, zelta_crm TO zelta_limpeza;
GRANT CREATE ON SCHEMA zelta TO zelta_limpeza; -- to own its routines
GRANT SELECT ON zelta.tabela_sessao TO zelta_limpeza;

-- The start time of a backend is shown only to its own login and to readers of every session's
-- statistics (zelta_limpeza): the module's role reads its own through this routine.
CREATE FUNCTION zelta.sessao_atual() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT zelta.chave_sessao(pid, backend_start) FROM pg_stat_get_activity(pg_backend_pid())
$$;
ALTER FUNCTION zelta.sessao_atual() OWNER TO zelta_limpeza;
GRANT EXECUTE ON FUNCTION zelta.sessao_atual() TO zelta_user;

-- A key whose backend is gone (or whose pid now belongs to a later backend) is an ended session.
CREATE FUNCTION zelta.limpa_sessoes_encerradas() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE t regclass;
BEGIN
  FOR t IN SELECT tabela FROM zelta.tabela_sessao LOOP
    EXECUTE format(
      'DELETE FROM %s r WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a'
      '  WHERE a.backend_start IS NOT NULL AND zelta.chave_sessao(a.pid, a.backend_start) = r.sessao)', t);
  END LOOP;
END $$;
ALTER FUNCTION zelta.limpa_sessoes_encerradas() OWNER TO zelta_limpeza;
GRANT EXECUTE ON FUNCTION zelta.limpa_sessoes_encerradas() TO zelta_user;

-- Makes a table's rows private to the session that wrote them (rows carry the session key).
CREATE FUNCTION zelta.torna_privada_da_sessao(p_tabela regclass) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  EXECUTE format('ALTER TABLE %s ADD COLUMN sessao text NOT NULL DEFAULT zelta.sessao_atual()'
                 ' CHECK (sessao <> '''')', p_tabela);
  EXECUTE format('CREATE INDEX ON %s (sessao)', p_tabela);
  EXECUTE format('ALTER TABLE %s ENABLE ROW LEVEL SECURITY', p_tabela);
  EXECUTE format('ALTER TABLE %s FORCE ROW LEVEL SECURITY', p_tabela);
  -- The key is looked up once per statement, not once per row.
  EXECUTE format('CREATE POLICY sessao_propria ON %s USING (sessao = (SELECT zelta.sessao_atual()))'
                 ' WITH CHECK (sessao = (SELECT zelta.sessao_atual()))', p_tabela);
  EXECUTE format('GRANT SELECT, DELETE ON %s TO zelta_limpeza', p_tabela);
  INSERT INTO zelta.tabela_sessao VALUES (p_tabela);
END $$;

-- Keyed IN-lists: a screen fills a list under a key and filters a query with it.
CREATE TABLE zelta.clausula_in (
  chave     integer NOT NULL,
  numero    numeric,
  data      timestamp(0),
  caracter  varchar(4000)
);
DO $$ BEGIN PERFORM zelta.torna_privada_da_sessao('zelta.clausula_in'); END $$;
CREATE INDEX clausula_in_chave ON zelta.clausula_in (sessao, chave);

-- One-row configuration of the ERP.
CREATE TABLE zelta.config_zelta (
  id                 integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
  nome_sistema       varchar(60) NOT NULL DEFAULT 'ZELTA ERP',
  versao             varchar(20) NOT NULL DEFAULT '7.0',
  utiliza_replicacao numeric(1) NOT NULL DEFAULT 0
);
INSERT INTO zelta.config_zelta DEFAULT VALUES;
