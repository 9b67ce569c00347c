-- Demo company, part 3: products, price tables of the three kinds, campaigns, promotions, released
-- prices, commercial agreements, stock, planned production and the parameters of the companies.
-- Product j (1 .. n) has code 10000 + j; the last three are special: n - 2 has a blocked material,
-- n - 1 is sold by the unit ('UN', no weight unit) without a package quantity (refused when added to an order), n is only in the chain table 006 and has no stock.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;

CREATE TABLE zelta_demo.produto AS
WITH p AS (SELECT * FROM zelta_demo.param),
j AS (SELECT g AS j, p.n_produtos AS n, 1 + zelta_demo.ri(g, 200, 0, 7) AS linha FROM p, generate_series(1, p.n_produtos) g),
t AS (
  SELECT j.*,
         -- kind: P sold by weight, K sold by the piece but priced per kilogram, C sold by the box
         CASE WHEN j.j = j.n - 1 THEN 'C'
              WHEN zelta_demo.r(j.j, 201) < CASE WHEN j.linha IN (1, 2, 7) THEN 0.60 WHEN j.linha = 3 THEN 0.30 ELSE 0.10 END THEN 'P'
              WHEN zelta_demo.r(j.j, 202) < CASE WHEN j.linha = 3 THEN 0.45 WHEN j.linha IN (1, 2) THEN 0.20 ELSE 0.05 END THEN 'K'
              ELSE 'C' END AS tipo
    FROM j
)
SELECT t.*,
       CASE t.linha
         WHEN 1 THEN zelta_demo.ri(t.j, 203, 2500, 9500) WHEN 2 THEN zelta_demo.ri(t.j, 203, 1400, 4000)
         WHEN 3 THEN zelta_demo.ri(t.j, 203, 800, 2200)  WHEN 4 THEN zelta_demo.ri(t.j, 203, 1500, 4500)
         WHEN 5 THEN zelta_demo.ri(t.j, 203, 2000, 7000) WHEN 6 THEN zelta_demo.ri(t.j, 203, 1200, 4000)
         WHEN 7 THEN zelta_demo.ri(t.j, 203, 600, 2000)  ELSE zelta_demo.ri(t.j, 203, 500, 3000) END::numeric / 100 AS preco_kg,
       round(CASE WHEN t.tipo = 'K' THEN zelta_demo.ri(t.j, 204, 800, 3500) / 1000.0
                  ELSE zelta_demo.ri(t.j, 204, 5, 30) END, 3) AS peso,
       CASE WHEN t.tipo = 'C' THEN (ARRAY[6, 8, 10, 12, 20, 24])[zelta_demo.ri(t.j, 205, 1, 6)] ELSE 1 END AS embalagem,
       (ARRAY[ARRAY['PICANHA','ALCATRA','CONTRAFILÉ','FILÉ MIGNON','MAMINHA','FRALDINHA','COXÃO MOLE','COXÃO DURO',
                    'PATINHO','ACÉM','PALETA','CUPIM','COSTELA','MÚSCULO','LAGARTO','CAPA DE FILÉ'],
              ARRAY['LOMBO SUÍNO','PERNIL SUÍNO','COSTELA SUÍNA','BISTECA SUÍNA','PANCETA','PALETA SUÍNA','FILÉ SUÍNO',
                    'COPA LOMBO','TOUCINHO','PÉ SUÍNO','ORELHA SUÍNA','CARRÉ SUÍNO','BARRIGA SUÍNA','SOBRECOXA SUÍNA',
                    'RABO SUÍNO','JOELHO SUÍNO'],
              ARRAY['FRANGO INTEIRO','PEITO DE FRANGO','COXA DE FRANGO','SOBRECOXA','ASA DE FRANGO','COXINHA DA ASA',
                    'FILÉ DE PEITO','MEIO DA ASA','CORAÇÃO DE FRANGO','MOELA','FÍGADO DE FRANGO','PERU INTEIRO',
                    'CHESTER','PEITO DE PERU','FRANGO A PASSARINHO','GALINHA CAIPIRA'],
              ARRAY['LINGUIÇA TOSCANA','LINGUIÇA CALABRESA','SALSICHA HOT DOG','PAIO','BACON EM MANTA','MORTADELA',
                    'SALAME ITALIANO','LINGUIÇA DE FRANGO','PRESUNTO COZIDO','APRESUNTADO','BLANQUET DE PERU',
                    'LINGUIÇA MISTA','SALSICHÃO','KIELBASA','CHOURIÇO','COPA'],
              ARRAY['QUEIJO MUSSARELA','QUEIJO PRATO','REQUEIJÃO','QUEIJO PARMESÃO','QUEIJO COALHO','MANTEIGA',
                    'IOGURTE NATURAL','QUEIJO MINAS','RICOTA','CREAM CHEESE','QUEIJO PROVOLONE','MARGARINA',
                    'NATA','QUEIJO GORGONZOLA','QUEIJO BRIE','LEITE CONDENSADO'],
              ARRAY['HAMBÚRGUER BOVINO','NUGGETS DE FRANGO','ALMÔNDEGA','KIBE','LASANHA BOLONHESA','PIZZA MUSSARELA',
                    'EMPANADO DE FRANGO','BATATA PALITO','PÃO DE QUEIJO','STEAK DE FRANGO','COXINHA','ESFIHA',
                    'HAMBÚRGUER DE FRANGO','ISCAS DE PEIXE','FILÉ DE TILÁPIA','POLPA DE FRUTA'],
              ARRAY['FÍGADO BOVINO','CORAÇÃO BOVINO','LÍNGUA BOVINA','RABO BOVINO','BUCHO BOVINO','MOCOTÓ',
                    'RIM BOVINO','DOBRADINHA','TUTANO','FÍGADO SUÍNO','MIOLO BOVINO','FRALDA BOVINA',
                    'PÉ DE GALINHA','PESCOÇO DE FRANGO','CARTILAGEM','SEBO BOVINO'],
              ARRAY['ARROZ TIPO 1','FEIJÃO CARIOCA','ÓLEO DE SOJA','AÇÚCAR REFINADO','FARINHA DE MANDIOCA','SAL REFINADO',
                    'MACARRÃO ESPAGUETE','EXTRATO DE TOMATE','CAFÉ TORRADO','FARINHA DE TRIGO','MILHO VERDE',
                    'ERVILHA','AZEITE','VINAGRE','MOLHO DE TOMATE','FUBÁ']])[t.linha][zelta_demo.ri(t.j, 206, 1, 16)]
         || ' ' || CASE WHEN t.linha IN (5, 8) THEN zelta_demo.um(ARRAY['TRADICIONAL','PREMIUM','ESPECIAL','EXTRA','LIGHT','INTEGRAL'], t.j, 207)
                        WHEN t.linha = 6 THEN zelta_demo.um(ARRAY['CONGELADO','PRÉ-FRITO','TRADICIONAL','PREMIUM','ESPECIAL'], t.j, 207)
                        ELSE zelta_demo.um(ARRAY['RESFRIADO','CONGELADO','PORCIONADO','TEMPERADO','DEFUMADO','SELECIONADO',
                                                 'PREMIUM','ESPECIAL'], t.j, 207) END
         || ' ' || zelta_demo.um(ARRAY['ZELTA','BOI NOBRE','FAZENDA REAL','SABOR DO CAMPO','BOM CORTE','VALE VERDE'], t.j, 208)
         AS nome
  FROM t;

INSERT INTO zelta_mat.material (codigo_material, descricao, codigo_unidade)
SELECT p.j, left(p.nome, 60), CASE WHEN p.tipo = 'P' THEN 'KG' ELSE 'UN' END FROM zelta_demo.produto p;

INSERT INTO zelta_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, codigo_material,
  codigo_unidade_medida, codigo_unidade_peso, quantidade_embalagem, peso_liquido, peso_bruto, forma_expedicao_padrao,
  embalagem, multiplo_venda, ativo)
SELECT p.j, (10000 + p.j)::text,
       left(p.nome || CASE WHEN p.j = p.n - 1 THEN ' UN' WHEN p.tipo = 'P' THEN ' KG' WHEN p.tipo = 'K' THEN ' UN'
                           ELSE ' CX ' || p.embalagem || 'X' END, 60),
       p.linha, p.j,
       CASE WHEN p.tipo = 'P' THEN 'KG' ELSE 'UN' END,
       CASE WHEN p.j = p.n - 1 THEN NULL WHEN p.tipo IN ('P', 'K') THEN 'KG' ELSE 'CX' END,
       CASE WHEN p.j = p.n - 1 THEN NULL ELSE p.embalagem END,
       p.peso, round(p.peso * 1.04, 3),
       CASE WHEN p.tipo = 'P' THEN 'P' ELSE 'U' END,
       CASE WHEN p.tipo = 'P' THEN 'L' ELSE 'C' END,
       CASE WHEN p.tipo = 'C' AND zelta_demo.r(p.j, 209) < 0.05 THEN 2 ELSE 1 END,
       1
  FROM zelta_demo.produto p;

-- Blocked materials: the special product n - 2 and two more; another was blocked and released.
INSERT INTO zelta_mat.historico_bloqueio_material (codigo_material, data, tipo, motivo, usuario)
SELECT * FROM (
SELECT m, (SELECT agora FROM zelta_demo.param) - interval '20 days', 'B', 'PRODUTO EM ANÁLISE PELA QUALIDADE', 'QUALIDADE'
  FROM (SELECT n_produtos - 2 AS m FROM zelta_demo.param UNION ALL SELECT 17 UNION ALL SELECT 29) x
UNION ALL
SELECT 41, (SELECT agora FROM zelta_demo.param) - interval '30 days', 'B', 'RECALL PREVENTIVO', 'QUALIDADE'
UNION ALL
SELECT 41, (SELECT agora FROM zelta_demo.param) - interval '25 days', 'D', 'LIBERADO APÓS ANÁLISE', 'QUALIDADE'
) ordem ORDER BY 1, 2, 3, 4, 5;

-- Price per sale unit: per kilogram for products sold by weight or priced per kilogram, per box else.
ALTER TABLE zelta_demo.produto ADD COLUMN preco numeric;
UPDATE zelta_demo.produto SET preco = CASE WHEN tipo = 'C' THEN round(preco_kg * peso * 0.95, 2) ELSE preco_kg END;

-- Price tables ----------------------------------------------------------------------------------------
INSERT INTO zelta_ven.tabela_preco (sequencial_tabela_preco, codigo_empresa, numero_tabela, codigo_tabela_preco, descricao,
  tipo_preco, variacao_unidade_vendida, tipo_qtde_negociada, tabela_preco_base, codigo_indice, data_validade, cancelado) VALUES
  (1, 1, '001', '001', 'TABELA PADRÃO SÃO PAULO', 'UN', 0, NULL, NULL, 1, NULL, 0),
  (2, 1, '002', '002', 'TABELA POR CONDIÇÃO DE PAGAMENTO', 'CA', 0, NULL, NULL, 1, NULL, 0),
  (3, 1, '003', '003', 'TABELA POR PRODUTO E CONDIÇÃO', 'CO', 0, NULL, NULL, 1, NULL, 0),
  (4, 1, '004', '004', 'TABELA VOLUME - FAIXAS POR ITEM', 'UN', 1, 'I', NULL, 1, NULL, 0),
  (5, 1, '005', '005', 'TABELA MIX - QUANTIDADE POR PEDIDO', 'UN', 1, 'P', NULL, 1, NULL, 0),
  (6, 1, '006', '006', 'TABELA REDES DE SUPERMERCADOS', 'UN', 0, NULL, 1, 1, NULL, 0),
  (7, 1, '007', '007', 'TABELA PROMOCIONAL (BLOQUEADA)', 'UN', 0, NULL, NULL, 1, NULL, 0),
  (8, 1, '008', '008', 'TABELA ANTIGA (CANCELADA)', 'UN', 0, NULL, NULL, 1, NULL, 1),
  (11, 2, '001', '001', 'TABELA PADRÃO PARANÁ', 'UN', 0, NULL, NULL, 1, NULL, 0),
  (12, 2, '002', '002', 'TABELA POR CONDIÇÃO - PARANÁ', 'CA', 0, NULL, NULL, 1, NULL, 0);
INSERT INTO zelta_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data, situacao, usuario, motivo)
SELECT * FROM (
SELECT t, (SELECT hoje FROM zelta_demo.param) - interval '1 year', 'L', 'COMERCIAL', 'TABELA LIBERADA'
  FROM unnest(ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 11, 12]) t
UNION ALL SELECT 7, (SELECT hoje FROM zelta_demo.param) - interval '10 days', 'B', 'COMERCIAL', 'PROMOÇÃO ENCERRADA'
) ordem ORDER BY 1, 2, 3, 4, 5;

-- Items: 001 every product but n; 002 every product; 003 (by condition) 60 %; 004 (volume bands) lines
-- 1 to 4; 005 (mix) lines 1, 3, 4, 5; 006 (chains, base 001) half of lines 1 to 5 and product n;
-- 007 100 products; 008 50; company 2: 011 every product (4 % dearer), 012 half.
INSERT INTO zelta_ven.item_tabela_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_maximo,
  desconto_concedido, venda_liberada, fator_quantidade, faixa1, faixa2, faixa3, faixa4, faixa5, faixa6,
  vlr_desconto_faixa, vlr_desconto_faixa2, vlr_desconto_faixa3, vlr_desconto_faixa4, vlr_desconto_faixa5, vlr_desconto_faixa6)
SELECT t.tab, p.j,
       round(p.preco * CASE t.tab WHEN 11 THEN 1.04 WHEN 12 THEN 1.04 WHEN 6 THEN 0.97 WHEN 7 THEN 0.9 ELSE 1 END, 2),
       CASE WHEN zelta_demo.r(p.j, 210 + t.tab) < 0.10 THEN round(p.preco * 1.25, 2) END,
       CASE WHEN t.tab IN (4, 5) THEN 0 ELSE zelta_demo.ri(p.j, 230 + t.tab, 0, 3) END,
       CASE WHEN zelta_demo.r(p.j, 240 + t.tab) < 0.01 THEN 0 ELSE 1 END,
       1,
       CASE t.tab WHEN 4 THEN 10 WHEN 5 THEN 20 END,
       CASE t.tab WHEN 4 THEN 50 WHEN 5 THEN 50 END,
       CASE WHEN t.tab = 4 AND zelta_demo.r(p.j, 250) < 0.7 THEN 100 WHEN t.tab = 5 THEN 100 END,
       CASE t.tab WHEN 5 THEN 200 END, NULL, NULL,
       CASE WHEN t.tab IN (4, 5) THEN 0 END,
       CASE t.tab WHEN 4 THEN -round(p.preco * 0.02, 2) WHEN 5 THEN -round(p.preco * 0.01, 2) END,
       CASE WHEN t.tab = 4 AND zelta_demo.r(p.j, 250) < 0.7 THEN -round(p.preco * 0.04, 2) WHEN t.tab = 5 THEN -round(p.preco * 0.025, 2) END,
       CASE t.tab WHEN 5 THEN -round(p.preco * 0.04, 2) END, NULL, NULL
  FROM zelta_demo.produto p
  CROSS JOIN unnest(ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 11, 12]) t(tab)
 WHERE CASE t.tab
         WHEN 1 THEN p.j < p.n
         WHEN 2 THEN p.j < p.n
         WHEN 3 THEN p.j < p.n AND zelta_demo.r(p.j, 260) < 0.6
         WHEN 4 THEN p.j < p.n AND p.linha <= 4
         WHEN 5 THEN p.j < p.n AND p.linha IN (1, 3, 4, 5)
         WHEN 6 THEN p.j = p.n OR (p.linha <= 5 AND zelta_demo.r(p.j, 261) < 0.5)
         WHEN 7 THEN p.j < p.n AND p.j % (p.n / 100) = 0
         WHEN 8 THEN p.j < p.n AND p.j % (p.n / 50) = 1
         WHEN 11 THEN p.j < p.n
         WHEN 12 THEN p.j < p.n AND zelta_demo.r(p.j, 262) < 0.5
       END;

-- 'CA' rules: the condition adjusts the price (percent, or a value for 14/28); conditions 4, 9, 10, 11
-- have no rule (not offered by the table); line 1 has its own rule for 30/60/90.
INSERT INTO zelta_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_linha,
                                             tipo_regra, acrescimo, precisao) VALUES
  (2, 1, NULL, 'P', -2, 2), (2, 2, NULL, 'P', 0, 2), (2, 3, NULL, 'P', 0.5, 2), (2, 5, NULL, 'P', 1.5, 2),
  (2, 6, NULL, 'V', 0.10, 4), (2, 7, NULL, 'P', 2, 2), (2, 8, NULL, 'P', 3, 2), (2, 8, 1, 'P', 4, 2),
  (12, 1, NULL, 'P', -1.5, 2), (12, 5, NULL, 'P', 1, 2), (12, 8, NULL, 'P', 2.5, 2);
-- 'CO' prices of table 003 for five conditions.
INSERT INTO zelta_ven.item_preco (sequencial_tabela_preco, sequencial_produto, sequencial_condicao_pagamento, preco)
SELECT 3, i.sequencial_produto, c.cond, round(i.preco * c.fator, 2)
  FROM zelta_ven.item_tabela_preco i
  CROSS JOIN (VALUES (1, 0.97), (2, 0.99), (5, 1.01), (6, 1.015), (8, 1.04)) c(cond, fator)
 WHERE i.sequencial_tabela_preco = 3;

-- Tables of the agents and of the customers.
INSERT INTO zelta_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco)
SELECT r, t FROM (VALUES (1, ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 11, 12]), (2, ARRAY[1, 2, 4, 5, 11]), (3, ARRAY[1, 3, 6]),
                         (4, ARRAY[1]), (5, ARRAY[1, 6])) x(r, ts), unnest(x.ts) t;
INSERT INTO zelta_fin.cliente_tabela_preco (codigo_cliente, sequencial_tabela_preco, padrao)
SELECT c.codigo, 6, 1 FROM zelta_demo.cliente c WHERE c.rede IS NOT NULL
UNION ALL SELECT c.codigo, 1, 0 FROM zelta_demo.cliente c WHERE c.rede IS NOT NULL
UNION ALL SELECT c.codigo, 2, 1 FROM zelta_demo.cliente c WHERE c.rede IS NULL AND zelta_demo.r(c.k, 270) < 0.10
UNION ALL SELECT c.codigo, 4, 1 FROM zelta_demo.cliente c WHERE c.rede IS NULL AND zelta_demo.r(c.k, 270) BETWEEN 0.10 AND 0.15
UNION ALL SELECT c.codigo, 5, 0 FROM zelta_demo.cliente c WHERE c.rede IS NULL AND zelta_demo.r(c.k, 271) < 0.05
UNION ALL SELECT c.codigo, 7, 1 FROM zelta_demo.cliente c WHERE c.rede IS NULL AND zelta_demo.r(c.k, 272) < 0.01;
INSERT INTO zelta_crm.cliente_callcenter (codigo_cliente, sequencial_tabela_preco)
SELECT c.codigo, CASE WHEN zelta_demo.r(c.k, 274) < 0.5 THEN 1 ELSE 2 END
  FROM zelta_demo.cliente c WHERE zelta_demo.r(c.k, 273) < 0.10;

-- FIFO campaigns: 1 and 2 valid now, 3 expired, 4 of company 2; campaign products at 85 % of the price.
INSERT INTO zelta_ven.campanha_fifo (id_campanha_fifo, codigo_empresa, id_faixa_fifo, descricao, data_vigencia_inicial,
                                     data_vigencia_final)
SELECT c.id, c.emp, c.faixa, c.descr, p.hoje + c.ini * interval '1 day', p.hoje + c.fim * interval '1 day' + interval '23:59:59'
  FROM zelta_demo.param p,
       (VALUES (1, 1, 1, 'CAMPANHA FIFO - VALIDADE ATÉ 15 DIAS', -5, 10), (2, 1, 2, 'CAMPANHA CONGELADOS - 30 DIAS', 0, 30),
               (3, 1, 1, 'CAMPANHA FIFO ENCERRADA', -60, -30), (4, 2, 1, 'CAMPANHA FIFO PARANÁ', -2, 12)) c(id, emp, faixa, descr, ini, fim);
INSERT INTO zelta_ven.campanha_fifo_tabela_preco VALUES (1, 1), (1, 2), (2, 1), (3, 1), (4, 11);
INSERT INTO zelta_ven.campanha_fifo_representante VALUES (1, 1), (1, 2), (2, 1), (2, 3), (3, 1), (4, 1);
INSERT INTO zelta_ven.campanha_fifo_produto (id_campanha_fifo, sequencial_produto, preco_promocao, quantidade, peso)
SELECT c.id, p.j, round(p.preco * 0.85, 2), zelta_demo.ri(p.j, 280 + c.id, 20, 200),
       round(zelta_demo.ri(p.j, 280 + c.id, 20, 200) * p.peso, 3)
  FROM zelta_demo.produto p CROSS JOIN (VALUES (1), (2), (3), (4)) c(id)
 WHERE p.j < p.n - 2
   AND CASE c.id WHEN 1 THEN p.linha IN (1, 2, 3) AND zelta_demo.r(p.j, 290) < 0.08
                 WHEN 2 THEN p.linha = 6 AND zelta_demo.r(p.j, 291) < 0.3
                 WHEN 3 THEN zelta_demo.r(p.j, 292) < 0.03
                 ELSE zelta_demo.r(p.j, 293) < 0.04 END;

-- Promotions: this week on table 001 for everybody (a few priced above the table), some for ANA only,
-- some expired; on 002 and 011.
INSERT INTO zelta_ven.promocao (codigo_empresa, sequencial_tabela_preco, sequencial_produto, codigo_representante,
                                preco_promocional, data_inicial, data_final)
SELECT * FROM (
SELECT CASE WHEN x.tab = 11 THEN 2 ELSE 1 END, x.tab, p.j, x.repr,
       round(p.preco * CASE WHEN zelta_demo.r(p.j, 300) < 0.1 THEN 1.05 ELSE 0.90 END, 2),
       h.hoje + x.ini * interval '1 day', h.hoje + x.fim * interval '1 day' + interval '23:59:59'
  FROM zelta_demo.produto p CROSS JOIN zelta_demo.param h
  CROSS JOIN (VALUES (1, NULL::numeric, -3, 4, 301, 0.06), (1, 1, -1, 6, 302, 0.02), (1, NULL, -40, -10, 303, 0.05),
                     (2, NULL, -2, 5, 304, 0.03), (11, NULL, -3, 4, 305, 0.04)) x(tab, repr, ini, fim, sal, pct)
 WHERE p.j < p.n - 2 AND zelta_demo.r(p.j, x.sal) < x.pct
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7;

-- Prices released for single customers.
INSERT INTO zelta_ven.preco_liberado (codigo_cliente, sequencial_tabela_preco, sequencial_produto, preco,
                                      peso_minimo_negociado, data_inicial, data_final, usuario)
SELECT * FROM (
SELECT c.codigo, 1, 1 + zelta_demo.ri(c.k, 310, 0, h.n_produtos - 4), 0, 50, h.hoje - interval '10 days',
       h.hoje + interval '20 days', 'COMERCIAL'
  FROM zelta_demo.cliente c CROSS JOIN zelta_demo.param h WHERE zelta_demo.r(c.k, 311) < 0.07
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8;
UPDATE zelta_ven.preco_liberado l SET preco = round(i.preco * 0.92, 2)
  FROM zelta_ven.item_tabela_preco i WHERE i.sequencial_tabela_preco = 1 AND i.sequencial_produto = l.sequencial_produto;

-- Commercial agreements: own rules that add to the price or discount the invoice, the chain A head
-- office's rule extended to its stores, the chain B head office's own rule.
INSERT INTO zelta_ven.condicao_desconto (codigo_empresa, codigo_cliente, codigo_representante, sequencial_especie_cobranca,
  sequencial_condicao_pagamento, id_secao_comercial, incluir_rede, desconto_financeiro, desconto_financeiro_acrescido,
  desconto_financeiro_ate, desconto_instrucao, desconto_instrucao_acrescido, desconto_promocional,
  desconto_promocional_ate, desconto_especial, desconto_especial_ate, data_inicial, data_final)
SELECT * FROM (
SELECT 1, c.codigo, NULL::numeric, NULL::numeric, NULL::numeric, NULL::numeric, 0,
       CASE WHEN zelta_demo.r(c.k, 320) < 0.05 THEN zelta_demo.ri(c.k, 321, 2, 5) END,
       CASE WHEN zelta_demo.r(c.k, 320) < 0.05 THEN 1 ELSE 0 END,
       CASE WHEN zelta_demo.r(c.k, 320) < 0.05 THEN 8 END,
       CASE WHEN zelta_demo.r(c.k, 320) >= 0.05 THEN 3 END, 0,
       zelta_demo.ri(c.k, 322, 0, 3), 5, zelta_demo.ri(c.k, 323, 0, 2), 4,
       h.hoje - interval '90 days', h.hoje + interval '275 days'
  FROM zelta_demo.cliente c CROSS JOIN zelta_demo.param h
 WHERE c.rede IS NULL AND zelta_demo.r(c.k, 320) < 0.10
UNION ALL
SELECT 1, c.codigo, NULL, NULL, NULL, NULL, CASE WHEN c.rede = 'A' THEN 1 ELSE 0 END,
       CASE WHEN c.rede = 'A' THEN 3 END, CASE WHEN c.rede = 'A' THEN 1 ELSE 0 END, 6,
       CASE WHEN c.rede = 'B' THEN 2 END, 0, 2, 5, 0, 0, h.hoje - interval '180 days', NULL
  FROM zelta_demo.cliente c CROSS JOIN zelta_demo.param h WHERE c.rede IS NOT NULL AND c.loja = 1
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18;

-- Stock -----------------------------------------------------------------------------------------------
INSERT INTO zelta_mat.saldo_estoque (codigo_empresa, codigo_almoxarifado, codigo_material, quantidade, peso,
                                     quantidade_reservada, peso_reservado)
SELECT a.emp, a.almox, p.j, q.q, round(q.q * p.peso * (0.97 + zelta_demo.r(p.j, 331 + a.almox)::numeric * 0.06), 3),
       q.res, round(q.res * p.peso, 3)
  FROM zelta_demo.produto p
  CROSS JOIN (VALUES (1, 1), (1, 2), (2, 3)) a(emp, almox)
  CROSS JOIN LATERAL (SELECT CASE WHEN zelta_demo.r(p.j, 332 + a.almox) < 0.10 THEN 0
                                  WHEN a.almox = 2 THEN zelta_demo.ri(p.j, 333, 0, 50)
                                  ELSE zelta_demo.ri(p.j, 334 + a.almox, 5, 400) END AS q,
                             CASE WHEN zelta_demo.r(p.j, 338 + a.almox) < 0.3 THEN zelta_demo.ri(p.j, 339, 1, 5) ELSE 0 END AS res) q
 WHERE p.j < p.n AND (a.emp = 1 OR zelta_demo.r(p.j, 340) < 0.6);

INSERT INTO zelta_pcp.programacao_producao (codigo_empresa, sequencial_produto, data_producao, quantidade, peso)
SELECT * FROM (
SELECT 1, p.j, h.hoje + d * interval '1 day', zelta_demo.ri(p.j, 350 + d, 20, 120),
       round(zelta_demo.ri(p.j, 350 + d, 20, 120) * p.peso, 3)
  FROM zelta_demo.produto p CROSS JOIN zelta_demo.param h CROSS JOIN generate_series(0, 3) d
 WHERE p.j < p.n - 2 AND p.linha IN (1, 2, 3, 4) AND zelta_demo.r(p.j, 349) < 0.08 AND zelta_demo.r(p.j, 355 + d) < 0.6
) ordem ORDER BY 1, 2, 3, 4, 5;

-- Parameters of the companies ------------------------------------------------------------------------
INSERT INTO zelta_ven.parametros (codigo_empresa, tipo_nome_cliente, filtro_categoria_pedido, filtro_digitacao_pedido,
  tabela_preco_descentralizada, habilita_criterio_faturamento, consulta_sintegra, consulta_sintegra_marchant,
  corte_automatico_pedido, utiliza_frete_pedido, almoxarifado_padrao, layout_exportacao_dados,
  busca_especie_cobranca_venda, id_especie_cobranca_padrao, item_pedido_abaixo_tabela, dias_maximo_entrega,
  ativar_controle_anali_credito) VALUES
  (1, 'F', 0, 'E', 0, 0, 0, 0, 1, 1, 1, 0, 0, 1, 0, 15, 1),
  (2, 'R', 2, NULL, 1, 0, 1, 1, 0, 0, 3, 3, 1, 1, 0, 30, 0);
INSERT INTO zelta_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito) VALUES
  (1, 'ANA', 1), (1, 'BRUNO', 0), (1, 'CARLA', 1);
-- Call-centre parameters of company 1 only (company 2 has none).
INSERT INTO zelta_crm.parametro_callcenter (codigo_empresa, visualizar_todos_clientes, permitir_salvar_ped_sem_fechar,
  id_tipo_ocorrenciacancelamento, id_tipo_ocorrencia_venda, tipo_visualizacao, sequencial_tabela_preco,
  sequencial_categoria_pedido, sequencial_condicao_pagamento, id_especie_cobranca, altera_tabela_preco,
  altera_condicao_pagamento, altera_especie_cobranca, altera_categoria_pedido, especie_cobranca_cliente,
  condicao_pagamento_cliente, tabela_preco_regiao_venda, hora_agendamento_padrao)
VALUES (1, 1, 1, 6, 1, 'T', 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 0, 9);
