-- Prices: PPL_TABELA_PRECO with its 15 arguments and the columns the rules read,
-- for the three table kinds, volume bands, promotions, released prices, agreements, FIFO campaigns and
-- base tables; CALCULA_FATOR; PPL_PROMOCAO_REPRESENTANTE; the agreement package.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SELECT set_config('zelta.relogio_fixo', momento::text, false) FROM zelta.carga_demo;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);

BEGIN;
-- A box product of line 1 present in tables 001, 002, 004, 005 and 006 (006's base is 001); a customer
-- outside chains; store 1002 of SUPERBOM (its head office 1001 has an agreement extended to the chain).
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT (SELECT min(p.sequencial_produto) FROM zelta_ven.produto p
         WHERE p.sequencial_linha = 1 AND p.codigo_unidade_peso = 'CX'
           AND (SELECT count(*) FROM zelta_ven.item_tabela_preco i WHERE i.sequencial_produto = p.sequencial_produto
                  AND i.sequencial_tabela_preco IN (1, 2, 4, 5, 6)) = 5
           AND NOT EXISTS (SELECT 1 FROM zelta_mat.historico_bloqueio_material h WHERE h.codigo_material = p.codigo_material)) AS p,
       (SELECT min(c.codigo_cliente) FROM zelta_fin.cliente c WHERE c.cgc_matriz IS NULL
           AND NOT EXISTS (SELECT 1 FROM zelta_ven.condicao_desconto d WHERE d.codigo_cliente = c.codigo_cliente)) AS c,
       date_trunc('day', zelta.sysdate()) AS hoje;
UPDATE zelta_ven.item_tabela_preco SET preco = 10, desconto_concedido = 2, preco_maximo = NULL, venda_liberada = 1, fator_quantidade = 1
 WHERE sequencial_produto = (SELECT p FROM fx) AND sequencial_tabela_preco IN (1, 2, 6);
UPDATE zelta_ven.item_tabela_preco SET preco = 10, desconto_concedido = 0, faixa1 = 10, faixa2 = 50, faixa3 = 100, faixa4 = NULL,
       vlr_desconto_faixa = 0, vlr_desconto_faixa2 = -0.2, vlr_desconto_faixa3 = -0.4, vlr_desconto_faixa4 = NULL
 WHERE sequencial_produto = (SELECT p FROM fx) AND sequencial_tabela_preco = 4;
UPDATE zelta_ven.item_tabela_preco SET fator_quantidade = 2 WHERE sequencial_produto = (SELECT p FROM fx) AND sequencial_tabela_preco = 5;
INSERT INTO zelta_ven.item_tabela_preco (sequencial_tabela_preco, sequencial_produto, preco, desconto_concedido)
SELECT 3, p, 10, 0 FROM fx ON CONFLICT (sequencial_tabela_preco, sequencial_produto) DO UPDATE SET preco = 10, desconto_concedido = 0;
DELETE FROM zelta_ven.item_preco WHERE sequencial_tabela_preco = 3 AND sequencial_produto = (SELECT p FROM fx);
INSERT INTO zelta_ven.item_preco (sequencial_tabela_preco, sequencial_produto, sequencial_condicao_pagamento, preco)
SELECT 3, p, 5, 11 FROM fx;
DELETE FROM zelta_ven.promocao WHERE sequencial_produto = (SELECT p FROM fx);
DELETE FROM zelta_ven.preco_liberado WHERE sequencial_produto = (SELECT p FROM fx);
DELETE FROM zelta_ven.campanha_fifo_produto WHERE sequencial_produto = (SELECT p FROM fx);

-- The result's columns.
DO $$
DECLARE v text;
BEGIN
  SELECT string_agg(p, ',' ORDER BY o) INTO v
    FROM pg_proc f, unnest(f.proargnames, f.proargmodes) WITH ORDINALITY a(p, m, o)
   WHERE f.oid = 'zelta_ven.pkg_tabela_preco__ppl_tabela_preco'::regproc AND m = 't';
  ASSERT v LIKE '%preco_tabela%' AND v LIKE '%,preco_minimo,%' AND v LIKE '%preco_minimo_tabela%' AND v LIKE '%preco_maximo%'
     AND v LIKE '%preco_promocao%' AND v LIKE '%preco_liberado%' AND v LIKE '%preco_base%' AND v LIKE '%preco_acordo%'
     AND v LIKE '%preco_fifo%' AND v LIKE '%peso_minimo_negociado%' AND v LIKE '%tabela_preco_base%'
     AND v LIKE '%numero_tabela_base%' AND v LIKE '%sequencial_produto_base%' AND v LIKE '%venda_liberada%', v;
  SELECT string_agg(p, ',' ORDER BY o) INTO v
    FROM pg_proc f, unnest(f.proargnames) WITH ORDINALITY a(p, o)
   WHERE f.oid = 'zelta_ven.pkg_tabela_preco__ppl_tabela_preco'::regproc AND o <= 15;
  ASSERT v = 'p_seq_tabela_preco,p_seq_produto,p_codigo_empresa,p_codigo_cliente,p_seq_condicao_pagamento,p_data,'
          || 'p_sequencial_linha,p_sequencial_regiao_venda,p_codigo_representante,p_seq_especie_cobranca,'
          || 'p_id_secao_comercial,p_peso,p_quantidade_prevista,p_sequencial_item_pedido,p_id_campanha_fifo', v;
END $$;

-- 'UN' table: price, minimum after the granted discount, no maximum registered, no promotion.
DO $$
DECLARE r record;
BEGIN
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
                                   (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0);
  ASSERT r.preco_tabela = 10 AND r.preco_minimo_tabela = 9.8 AND r.preco_minimo = 9.8 AND r.preco_maximo = 99999999
     AND r.preco_promocao = 0 AND r.preco_liberado = 0 AND r.preco_acordo = 0 AND r.preco_fifo = 0
     AND r.peso_minimo_negociado = 0 AND r.tabela_preco_base = 0 AND r.numero_tabela_base IS NULL
     AND r.sequencial_produto_base IS NULL AND r.preco_base = 0 AND r.venda_liberada = 1, format('%s', r);
  UPDATE zelta_ven.item_tabela_preco SET preco_maximo = 12.5 WHERE sequencial_tabela_preco = 1 AND sequencial_produto = (SELECT p FROM fx);
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
                                   (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0);
  ASSERT r.preco_maximo = 12.5, 'máximo cadastrado';
END $$;

-- 'CA' table: the condition's rule (percent with its precision, value), the line's own rule, no rule.
DO $$
DECLARE v numeric; l numeric;
BEGIN
  SELECT x.preco_tabela INTO v FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(2, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
                                   (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0) x;
  ASSERT v = 10.15, v::text;
  SELECT x.preco_tabela INTO v FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(2, (SELECT p FROM fx), 1, (SELECT c FROM fx), 6,
                                   (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0) x;
  ASSERT v = 10.10, v::text;
  SELECT x.preco_tabela, x.preco_minimo INTO v, l FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(2, (SELECT p FROM fx), 1, (SELECT c FROM fx), 8,
                                   (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0) x;
  ASSERT v = 10.40 AND l = 10.192, format('regra da linha 1: %s %s', v, l);
  ASSERT (SELECT x.venda_liberada FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(2, (SELECT p FROM fx), 1, (SELECT c FROM fx), 4,
                                   (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0) x) = 0, 'condição sem regra';
END $$;

-- 'CO' table: the price of the product and condition; another condition is not sold.
DO $$
BEGIN
  ASSERT (SELECT x.preco_tabela FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(3, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
            (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0) x) = 11;
  ASSERT (SELECT x.venda_liberada FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(3, (SELECT p FROM fx), 1, (SELECT c FROM fx), 2,
            (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0) x) = 0;
END $$;

-- Volume bands (10, 50, 100; amounts 0, -0.20, -0.40): the expected quantity picks the band; without
-- one, weight / net weight.
DO $$
DECLARE q numeric; esperado numeric; r record; pl numeric;
BEGIN
  FOR q, esperado IN VALUES (0, 10), (5, 10), (10, 10), (11, 9.8), (50, 9.8), (51, 9.6), (5000, 9.6) LOOP
    SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(4, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
             (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, q, 0, 0);
    ASSERT r.preco_minimo = esperado AND r.preco_tabela = 10, format('q %s: %s', q, r);
  END LOOP;
  SELECT peso_liquido INTO pl FROM zelta_ven.produto WHERE sequencial_produto = (SELECT p FROM fx);
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(4, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
           (SELECT hoje FROM fx), 1, 1, 1, 1, 0, pl * 30, 0, 0, 0);
  ASSERT r.preco_minimo = 9.8 AND r.faixa = 2, format('peso de 30 unidades: %s', r);
  -- two bands only: above the first limit the last band
  UPDATE zelta_ven.item_tabela_preco SET faixa3 = NULL WHERE sequencial_tabela_preco = 4 AND sequencial_produto = (SELECT p FROM fx);
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(4, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
           (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 500, 0, 0);
  ASSERT r.preco_minimo = 9.8 AND r.faixa = 2, format('%s', r);
END $$;

-- Promotions (the lowest valid for the agent), released prices, agreement, campaign, base table.
INSERT INTO zelta_ven.promocao (codigo_empresa, sequencial_tabela_preco, sequencial_produto, codigo_representante, preco_promocional,
                                data_inicial, data_final)
SELECT 1, 1, p, NULL, 9.5, hoje - interval '1 day', hoje + interval '1 day' FROM fx
UNION ALL SELECT 1, 1, p, 1, 9.0, hoje, hoje + interval '23:59:59' FROM fx
UNION ALL SELECT 1, 1, p, NULL, 5.0, hoje - interval '10 days', hoje - interval '5 days' FROM fx;
INSERT INTO zelta_ven.preco_liberado (codigo_cliente, sequencial_tabela_preco, sequencial_produto, preco, peso_minimo_negociado,
                                      data_inicial, data_final)
SELECT c, 1, p, 9.2, 40, hoje - interval '1 day', hoje + interval '1 day' FROM fx;
INSERT INTO zelta_ven.condicao_desconto (codigo_empresa, codigo_cliente, desconto_financeiro, desconto_financeiro_acrescido,
                                         desconto_promocional, desconto_promocional_ate, desconto_especial, desconto_especial_ate)
SELECT 1, c, 5, 1, 2, 4, 1, 3 FROM fx;
INSERT INTO zelta_ven.campanha_fifo_produto (id_campanha_fifo, sequencial_produto, preco_promocao, quantidade, peso)
SELECT 1, p, 8.5, 10, 100 FROM fx;
DO $$
DECLARE r record;
BEGIN
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
           (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 1);
  ASSERT r.preco_promocao = 9.0 AND r.preco_liberado = 9.2 AND r.peso_minimo_negociado = 40
     AND r.preco_acordo = 10.29 AND r.preco_fifo = 8.5, format('%s', r);
  ASSERT r.preco_minimo = 9.0 AND r.preco_minimo_tabela = 9.8, format('a promotion below the minimum: %s', r);
  -- another agent sees only the promotion for everybody; another customer has no released price or agreement
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, (SELECT c FROM fx) + 1, 5,
           (SELECT hoje FROM fx), 1, 1, 2, 1, 0, 0, 0, 0, 0);
  ASSERT r.preco_promocao = 9.5 AND r.preco_liberado = 0 AND r.preco_fifo = 0, format('%s', r);
  -- a store of SUPERBOM gets its head office's agreement (3 % added)
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, 1002, 5,
           (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0);
  ASSERT r.preco_acordo = 10.094, format('%s', r);
  -- base table: 006 is based on 001
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(6, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
           (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0);
  ASSERT r.tabela_preco_base = 1 AND r.numero_tabela_base = '001' AND r.sequencial_produto_base = (SELECT p FROM fx)
     AND r.preco_base = 9.8, format('%s', r);
  SELECT * INTO r FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(6, (SELECT max(sequencial_produto) FROM zelta_ven.produto), 1,
           (SELECT c FROM fx), 5, (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0);
  ASSERT r.tabela_preco_base = 1 AND r.sequencial_produto_base IS NULL AND r.venda_liberada = 1, format('fora da tabela base: %s', r);
END $$;

-- Not sold: the item is not released, the material is blocked, the product is not in the table.
DO $$
BEGIN
  UPDATE zelta_ven.item_tabela_preco SET venda_liberada = 0 WHERE sequencial_tabela_preco = 1 AND sequencial_produto = (SELECT p FROM fx);
  ASSERT (SELECT venda_liberada FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
            (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0)) = 0;
  UPDATE zelta_ven.item_tabela_preco SET venda_liberada = 1 WHERE sequencial_tabela_preco = 1 AND sequencial_produto = (SELECT p FROM fx);
  INSERT INTO zelta_mat.historico_bloqueio_material (codigo_material, data, tipo)
  SELECT codigo_material, zelta.sysdate(), 'B' FROM zelta_ven.produto WHERE sequencial_produto = (SELECT p FROM fx);
  ASSERT (SELECT venda_liberada FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, (SELECT p FROM fx), 1, (SELECT c FROM fx), 5,
            (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0)) = 0, 'material bloqueado';
  ASSERT (SELECT venda_liberada::text || preco_tabela::text FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(7, (SELECT p FROM fx), 1,
            (SELECT c FROM fx), 5, (SELECT hoje FROM fx), 1, 1, 1, 1, 0, 0, 0, 0, 0)) = '00', 'fora da tabela: uma linha zerada';
  ASSERT (SELECT count(*) FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(999, 999999, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL,
            NULL, NULL, NULL, NULL)) = 1, 'sempre uma linha';
END $$;

-- CALCULA_FATOR, PPL_PROMOCAO_REPRESENTANTE and the agreement package.
DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT zelta_ven.pkg_item_preco__calcula_fator(5, f.p, 3) = 6, 'fator 2 na tabela mix';
  ASSERT zelta_ven.pkg_item_preco__calcula_fator(1, f.p, 3.5) = 3.5;
  ASSERT zelta_ven.pkg_item_preco__calcula_fator(7, f.p, 3) = 3, 'sem linha na tabela: a própria quantidade';
  ASSERT zelta_ven.pkg_item_preco__calcula_fator(5, f.p, NULL) = 0;
  ASSERT (SELECT count(*) FROM zelta_ven.pkg_promocao__ppl_promocao_representante(1, f.hoje)
           WHERE sequencial_tabela_preco = 1 AND sequencial_produto = f.p) = 1, 'uma promoção por tabela e produto';
  ASSERT (SELECT preco_promocional FROM zelta_ven.pkg_promocao__ppl_promocao_representante(1, f.hoje)
           WHERE sequencial_tabela_preco = 1 AND sequencial_produto = f.p) = 9.0;
  ASSERT (SELECT data_final FROM zelta_ven.pkg_promocao__ppl_promocao_representante(2, f.hoje)
           WHERE sequencial_tabela_preco = 1 AND sequencial_produto = f.p) = f.hoje + interval '1 day';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pkg_promocao__ppl_promocao_representante(1, f.hoje + interval '30 days')
                      WHERE sequencial_produto = f.p), 'vencida';
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_financeiro(1, 1, f.c, 1, 5) = 5;
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_promocional(1, 1, f.c, 1, 5) = 2;
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_promocional_ate(1, 1, f.c, 1, 5) = 4;
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_especial(1, 1, f.c, 1, 5) = 1;
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_especial_ate(1, 1, f.c, 1, 5) = 3;
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_financeiro_ate(1, 1, f.c, 1, 5) = 0;
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_financeiro(2, 1, f.c, 1, 5) = 0, 'outra empresa';
  ASSERT zelta_ven.pkg_condicao_desconto__desconto_financeiro(1, 1, 1002, 1, 5) = 3, 'regra da matriz estendida à rede';
END $$;
ROLLBACK;

-- The agreement found through the customer index is the one the plain conditions choose (the
-- customer's rules, those without customer, the head office's open to the chain), for every rule of
-- the demo asked for by its own customer, by every store of that customer's chain and by one other.
DO $$
DECLARE diferencas int; achados int;
BEGIN
  WITH casos AS (
    SELECT DISTINCT coalesce(r.codigo_empresa, 1) AS emp, coalesce(r.codigo_representante, 1) AS rep, x.cliente,
           coalesce(r.sequencial_especie_cobranca, 1) AS esp, coalesce(r.sequencial_condicao_pagamento, 5) AS cond
      FROM zelta_ven.condicao_desconto r
      LEFT JOIN zelta_fin.cliente m ON m.codigo_cliente = r.codigo_cliente
     CROSS JOIN LATERAL (SELECT r.codigo_cliente AS cliente
                         UNION ALL SELECT c.codigo_cliente FROM zelta_fin.cliente c WHERE c.cgc_matriz = m.cgc
                         UNION ALL SELECT 1200) x),
  comparados AS (
    SELECT (zelta_ven.pkg_condicao_desconto__regra(k.emp, k.rep, k.cliente, k.esp, k.cond)).id_condicao_desconto AS novo,
           (SELECT cd.id_condicao_desconto
              FROM zelta_ven.condicao_desconto cd
              LEFT JOIN zelta_fin.cliente c ON c.codigo_cliente = k.cliente
              LEFT JOIN zelta_fin.cliente m ON m.codigo_cliente = cd.codigo_cliente
             WHERE (cd.codigo_empresa IS NULL OR cd.codigo_empresa = k.emp)
               AND (cd.codigo_representante IS NULL OR cd.codigo_representante = k.rep)
               AND (cd.sequencial_especie_cobranca IS NULL OR cd.sequencial_especie_cobranca = k.esp)
               AND (cd.sequencial_condicao_pagamento IS NULL OR cd.sequencial_condicao_pagamento = k.cond)
               AND (cd.data_inicial IS NULL OR cd.data_inicial <= zelta.sysdate())
               AND (cd.data_final IS NULL OR cd.data_final >= date_trunc('day', zelta.sysdate()))
               AND (cd.codigo_cliente IS NULL OR cd.codigo_cliente = k.cliente OR (cd.incluir_rede = 1 AND m.cgc = c.cgc_matriz))
             ORDER BY CASE WHEN cd.codigo_cliente IS NULL OR cd.codigo_cliente = k.cliente THEN 0 ELSE 1 END,
                      cd.codigo_cliente NULLS LAST, cd.codigo_empresa NULLS LAST, cd.codigo_representante NULLS LAST,
                      cd.sequencial_especie_cobranca NULLS LAST, cd.sequencial_condicao_pagamento NULLS LAST,
                      cd.id_condicao_desconto
             LIMIT 1) AS referencia
      FROM casos k)
  SELECT count(*) FILTER (WHERE novo IS DISTINCT FROM referencia), count(novo) INTO diferencas, achados FROM comparados;
  ASSERT diferencas = 0, format('%s acordos diferentes', diferencas);
  ASSERT achados > 20, format('só %s casos com acordo', achados);
END $$;
