-- What every session relies on: the scratch items of ZELTA_CRM.TEMP_ITEM_PEDIDO are private to the
-- database session (one row per product and session), the replication-mode switches, SO_NUMERO, and the
-- working company's permitted companies.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);

BEGIN;
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT zelta.sessao_atual() AS minha, (SELECT min(sequencial_produto) FROM zelta_ven.produto) AS p;
DELETE FROM zelta_crm.temp_item_pedido i;
INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, valor_unitario, valor_total, tipo_unidade_medida,
                                        modo_embarque, id_campanha_fifo, observacao)
SELECT p, 2, 10, 20, 'U', 'U', 0, 'MINHA' FROM fx;
DO $$
DECLARE v text;
BEGIN
  ASSERT (SELECT count(*) FROM zelta_crm.temp_item_pedido) = 1;
  -- the same product twice in one session is refused (the module updates, else inserts)
  BEGIN
    INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade) SELECT p, 1 FROM fx;
    v := 'aceitou';
  EXCEPTION WHEN unique_violation THEN v := 'recusou';
  END;
  ASSERT v = 'recusou', v;
  -- the key is the server's: a setting cannot move the session onto another key
  PERFORM set_config('zelta.sessao', 'outra-sessao', false);
  ASSERT zelta.sessao_atual() = (SELECT minha FROM fx), 'a chave não segue a configuração';
  ASSERT (SELECT count(*) FROM zelta_crm.temp_item_pedido) = 1, 'a própria linha continua visível';
  -- rows under another key (or none) are refused
  FOREACH v IN ARRAY ARRAY['outra-sessao', ''] LOOP
    BEGIN
      INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, sessao) SELECT p + 1, 1, v FROM fx;
      RAISE EXCEPTION 'aceitou a chave %', v;
    EXCEPTION WHEN insufficient_privilege OR check_violation THEN NULL;
    END;
  END LOOP;
END $$;
ROLLBACK;

DO $$
BEGIN
  -- replication mode
  ASSERT NOT zelta.pkg_rpl__modo_replicacao();
  PERFORM zelta.pkg_rpl__enable_replication_mode();
  ASSERT zelta.pkg_rpl__modo_replicacao();
  PERFORM zelta.pkg_rpl__disable_replication_mode();
  ASSERT NOT zelta.pkg_rpl__modo_replicacao();
  -- SO_NUMERO
  ASSERT zelta.so_numero('AB-10.023 x') = '10023';
  ASSERT zelta.so_numero(' 12345     ') = '12345';
  ASSERT zelta.so_numero(10023) = '10023';
  ASSERT zelta.so_numero(NULL::text) IS NULL;
  ASSERT zelta.so_numero('10023')::numeric = 10023;
  -- permitted companies of the session user (ana: 1 and 2)
  ASSERT (SELECT array_agg(codigo_empresa ORDER BY codigo_empresa) FROM zelta.empresas_permitidas) = ARRAY[1, 2]::numeric[];
END $$;

RESET ROLE;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION carla;
SET ROLE zelta_user;
DO $$
BEGIN
  ASSERT (SELECT array_agg(codigo_empresa) FROM zelta.empresas_permitidas) = ARRAY[1]::numeric[], 'carla: só a empresa 1';
END $$;
