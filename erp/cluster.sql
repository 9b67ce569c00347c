-- Cluster-wide part of the stand-in: roles and a fresh ERP database.
--   zelta_owner  owns every ERP object; cannot log in
--   zelta_limpeza  cleans up the session-private rows of ended sessions
--   zelta_user   the module's role: rights on the ERP schemas, taken with SET ROLE after the
--                role password is checked by zelta.definir_papel
--   ana, bruno, carla  the demo agents' logins (members of zelta_user without inheriting its rights)
SET client_min_messages = warning;

SELECT format('DROP DATABASE IF EXISTS %I WITH (FORCE)', :'db') \gexec

DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelta_owner') THEN
    CREATE ROLE zelta_owner NOLOGIN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelta_user') THEN
    CREATE ROLE zelta_user NOLOGIN;
  END IF;
END $$;
-- zelta_limpeza owns only the routine that removes the session-private rows of ended sessions:
-- it alone sees past the rows' privacy.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelta_limpeza') THEN
    CREATE ROLE zelta_limpeza NOLOGIN BYPASSRLS;
  END IF;
END $$;
GRANT pg_read_all_stats TO zelta_limpeza;
GRANT zelta_limpeza TO zelta_owner;

SELECT format('CREATE ROLE %I LOGIN NOINHERIT', u)
  FROM unnest(ARRAY['ana', 'bruno', 'carla']) u
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = u) \gexec
SELECT format('ALTER ROLE %I LOGIN NOINHERIT PASSWORD %L', u, :'demo_password')
  FROM unnest(ARRAY['ana', 'bruno', 'carla']) u \gexec
SELECT format('GRANT zelta_user TO %I', u) FROM unnest(ARRAY['ana', 'bruno', 'carla']) u \gexec

SELECT format('CREATE DATABASE %I OWNER zelta_owner ENCODING ''UTF8'' TEMPLATE template0', :'db') \gexec
\connect :db
CREATE EXTENSION pgcrypto;
-- Where the role password's hash waits for 00_session.sql.
CREATE TABLE public.carga_senha_papel (hash text NOT NULL);
INSERT INTO public.carga_senha_papel VALUES (crypt(:'role_password', gen_salt('bf', 6)));
ALTER TABLE public.carga_senha_papel OWNER TO zelta_owner;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO zelta_owner, zelta_user, zelta_limpeza;
