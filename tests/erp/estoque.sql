-- Stock: PPL_SALDO_DISPONIVEL, PPL_ESTOQUE_INTEGRADO and PESO_MEDIO.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SELECT set_config('zelta.relogio_fixo', momento::text, false) FROM zelta.carga_demo;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);

BEGIN;
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT p.sequencial_produto AS p, p.codigo_material AS m, date_trunc('day', zelta.sysdate()) AS hoje
  FROM zelta_ven.produto p
 WHERE p.sequencial_produto = (SELECT min(sequencial_produto) FROM zelta_ven.produto WHERE codigo_unidade_peso = 'CX');
DELETE FROM zelta_mat.saldo_estoque WHERE codigo_material = (SELECT m FROM fx);
DELETE FROM zelta_pcp.programacao_producao WHERE sequencial_produto = (SELECT p FROM fx);
DELETE FROM zelta_ven.campanha_fifo_produto WHERE sequencial_produto = (SELECT p FROM fx);
INSERT INTO zelta_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, quantidade, peso, quantidade_reservada, peso_reservado)
SELECT 1, 1, m, 100, 1000, 10, 100 FROM fx
UNION ALL SELECT 1, 2, m, 20, 210, 0, 0 FROM fx
UNION ALL SELECT 2, 3, m, 7, 70, 0, 0 FROM fx;
INSERT INTO zelta_pcp.programacao_producao (codigo_empresa, sequencial_produto, data_producao, quantidade, peso)
SELECT 1, p, hoje, 5, 50 FROM fx UNION ALL SELECT 1, p, hoje + interval '3 days', 30, 300 FROM fx
UNION ALL SELECT 1, p, hoje + interval '200 days', 99, 990 FROM fx;
INSERT INTO zelta_ven.campanha_fifo_produto (id_campanha_fifo, sequencial_produto, preco_promocao, quantidade, peso)
SELECT 1, p, 1, 12, 120 FROM fx;

DO $$
DECLARE f fx; r record;
BEGIN
  SELECT * INTO f FROM fx;
  -- available: balance less reserved, every warehouse of the company, plus today's production
  SELECT * INTO r FROM zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 0, f.m, f.hoje);
  ASSERT r.sequencial_produto = f.p AND r.codigo_material = f.m AND r.codigo_empresa = 1
     AND r.qtde_disponivel_producao = 115 AND r.peso_disponivel_producao = 1160, format('%s', r);
  -- one warehouse; another day without production; another company
  SELECT * INTO r FROM zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 2, f.m, f.hoje + interval '1 day');
  ASSERT r.qtde_disponivel_producao = 20 AND r.peso_disponivel_producao = 210, format('%s', r);
  SELECT * INTO r FROM zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(2, 0, f.m, f.hoje);
  ASSERT r.qtde_disponivel_producao = 7, format('%s', r);
  -- material 0: every product with a balance, one row each
  ASSERT (SELECT count(*) FROM zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 0, 0, f.hoje))
       = (SELECT count(DISTINCT p.sequencial_produto) FROM zelta_ven.produto p
           JOIN zelta_mat.saldo_estoque s ON s.codigo_material = p.codigo_material AND s.codigo_empresa = 1);
  ASSERT (SELECT count(*) FROM zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 0, 0, f.hoje) WHERE sequencial_produto = f.p) = 1;
  -- a product without a balance has no row
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(1, 0,
                       (SELECT codigo_material FROM zelta_ven.produto ORDER BY sequencial_produto DESC LIMIT 1), f.hoje)),
         'o produto especial sem estoque não tem linha';

  -- integrated stock: balance plus production up to the date (kind 2), summed per product by the callers
  ASSERT (SELECT sum(quantidade) FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(1, f.hoje + interval '90 days', 2, f.p, 0, 0)) = 145;
  ASSERT (SELECT sum(peso) FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(1, f.hoje + interval '90 days', 2, f.p, 0, 0)) = 1460;
  ASSERT (SELECT sum(quantidade) FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(1, f.hoje + interval '90 days', 1, f.p, 0, 0)) = 110,
         'tipo 1: só o saldo';
  ASSERT (SELECT sum(quantidade) FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(1, f.hoje + interval '90 days', 2, 0, 0, 0)
           WHERE sequencial_produto = f.p) = 145, 'produto 0: todos';
  -- with a campaign: the campaign's reserved stock
  ASSERT (SELECT sum(quantidade)::text || '/' || sum(peso)::text
            FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(1, f.hoje + interval '90 days', 2, f.p, 0, 1)) = '12/120';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(2, f.hoje + interval '90 days', 2, f.p, 0, 1)),
         'campanha de outra empresa';

  -- average weight: kilograms per unit of the company's stock; the product's net weight without stock
  ASSERT zelta_ven.pkg_item_pedido__peso_medio(f.p, 1, f.hoje, 0) = round(1210 / 120.0, 3);
  ASSERT zelta_ven.pkg_item_pedido__peso_medio(f.p, 1, f.hoje, 2) = 10.5;
  DELETE FROM zelta_mat.saldo_estoque WHERE codigo_material = f.m;
  ASSERT zelta_ven.pkg_item_pedido__peso_medio(f.p, 1, f.hoje, 0) = (SELECT round(peso_liquido, 3) FROM zelta_ven.produto WHERE sequencial_produto = f.p);
END $$;
ROLLBACK;

-- The available stock read product by product through the indexes equals the plain join of every
-- product with its balances and the day's production, for every material, warehouse, company and day.
DO $$
DECLARE hoje timestamp := date_trunc('day', zelta.sysdate()); diferencas bigint;
BEGIN
  WITH casos AS (
    SELECT e.emp, a.almox, hoje + d * interval '1 day' + interval '15 hours' AS dia
      FROM (VALUES (1), (2)) e (emp), (VALUES (0), (1), (2), (3)) a (almox), generate_series(0, 4) d),
  referencia AS (
    SELECT c.emp, c.almox, c.dia, p.sequencial_produto, p.codigo_material, c.emp AS codigo_empresa,
           sum(s.quantidade - s.quantidade_reservada)
             + coalesce((SELECT sum(pp.quantidade) FROM zelta_pcp.programacao_producao pp
                          WHERE pp.sequencial_produto = p.sequencial_produto AND pp.codigo_empresa = c.emp
                            AND date_trunc('day', pp.data_producao) = date_trunc('day', c.dia)), 0) AS qtde,
           sum(s.peso - s.peso_reservado)
             + coalesce((SELECT sum(pp.peso) FROM zelta_pcp.programacao_producao pp
                          WHERE pp.sequencial_produto = p.sequencial_produto AND pp.codigo_empresa = c.emp
                            AND date_trunc('day', pp.data_producao) = date_trunc('day', c.dia)), 0) AS peso
      FROM casos c
      JOIN zelta_mat.saldo_estoque s ON s.codigo_empresa = c.emp AND (c.almox = 0 OR s.codigo_almoxarifado = c.almox)
      JOIN zelta_ven.produto p ON p.codigo_material = s.codigo_material
     GROUP BY c.emp, c.almox, c.dia, p.sequencial_produto, p.codigo_material),
  por_material AS (
    SELECT c.emp, c.almox, c.dia, r.*
      FROM casos c CROSS JOIN zelta_mat.material m
      CROSS JOIN LATERAL zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(c.emp, c.almox, m.codigo_material, c.dia) r),
  todos AS (
    SELECT c.emp, c.almox, c.dia, r.*
      FROM casos c CROSS JOIN LATERAL zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(c.emp, c.almox, 0, c.dia) r)
  SELECT (SELECT count(*) FROM (TABLE referencia EXCEPT ALL TABLE por_material) x)
       + (SELECT count(*) FROM (TABLE por_material EXCEPT ALL TABLE referencia) x)
       + (SELECT count(*) FROM (TABLE referencia EXCEPT ALL TABLE todos) x)
       + (SELECT count(*) FROM (TABLE todos EXCEPT ALL TABLE referencia) x)
    INTO diferencas;
  ASSERT diferencas = 0, format('%s linhas diferentes', diferencas);
  ASSERT (SELECT count(*) FROM zelta_pcp.programacao_producao WHERE data_producao >= hoje) > 0, 'o dia tem produção';
END $$;
