-- Demo company, part 4: twelve months of orders with items, cuts, lots, loads, invoices, returns and
-- card transactions. Order o (1 .. n_pedidos) has key o; older orders are invoiced (some cancelled or
-- rejected), the last three days hold approved, pending and expedited orders, today's included.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET max_parallel_workers_per_gather = 0;

-- Products of each price table, numbered, to pick an order's items from its table.
CREATE TABLE zelta_demo.tabela_produto AS
SELECT i.sequencial_tabela_preco AS tab, row_number() OVER (PARTITION BY i.sequencial_tabela_preco ORDER BY i.sequencial_produto) AS idx,
       i.sequencial_produto AS j, i.preco, i.desconto_concedido
  FROM zelta_ven.item_tabela_preco i WHERE i.sequencial_tabela_preco IN (1, 2, 3, 4, 5, 6, 11);
CREATE INDEX ON zelta_demo.tabela_produto (tab, idx);
CREATE TABLE zelta_demo.tabela_tamanho AS SELECT tab, count(*) AS n FROM zelta_demo.tabela_produto GROUP BY tab;

-- What each customer's orders take from the customer.
CREATE TABLE zelta_demo.cliente_pedido AS
SELECT dc.k, dc.codigo, dc.rede, dc.loja, fc.sequencial_situacao_cliente AS situacao_cliente, fc.sequencial_regiao_venda AS regiao,
       coalesce(t.tab, 1) AS tab_cliente, e.especie_padrao, coalesce(e.tem_cartao, false) AS tem_cartao,
       coalesce(e.tem_cheque, false) AS tem_cheque, cp.categoria AS categoria_cliente, a.agente1, a.agente2
  FROM zelta_demo.cliente dc
  JOIN zelta_fin.cliente fc ON fc.codigo_cliente = dc.codigo
  JOIN zelta_demo.cliente_agente a ON a.k = dc.k
  LEFT JOIN (SELECT codigo_cliente, min(sequencial_tabela_preco) AS tab FROM zelta_fin.cliente_tabela_preco
              WHERE padrao = 1 AND sequencial_tabela_preco IN (1, 2, 4, 5, 6) GROUP BY codigo_cliente) t ON t.codigo_cliente = dc.codigo
  LEFT JOIN (SELECT codigo_cliente, min(id_especie_cobranca) FILTER (WHERE padrao = 1) AS especie_padrao,
                    bool_or(id_especie_cobranca = 5) AS tem_cartao, bool_or(id_especie_cobranca = 3) AS tem_cheque
               FROM zelta_fin.especie_cobranca_cliente GROUP BY codigo_cliente) e ON e.codigo_cliente = dc.codigo
  LEFT JOIN (SELECT codigo_cliente, min(sequencial_categoria_pedido) AS categoria FROM zelta_ven.categoria_pedido_cliente
              WHERE "default" = 1 GROUP BY codigo_cliente) cp ON cp.codigo_cliente = dc.codigo;
CREATE UNIQUE INDEX ON zelta_demo.cliente_pedido (k);

SELECT zelta_demo.suspende(ARRAY['zelta_ven.pedido', 'zelta_ven.item_pedido', 'zelta_ven.item_pedido_lote',
                                 'zelta_mat.nota_saida']::regclass[]) \gset

CREATE TABLE zelta_demo.pedido AS
WITH p AS (SELECT * FROM zelta_demo.param),
o AS (
  SELECT g AS o, zelta_demo.ri(g, 400, 1, p.n_clientes) AS k,
         zelta_demo.ri(g, 401, 0, 364) AS dias, p.hoje, p.agora
    FROM p, generate_series(1, p.n_pedidos) g
),
c AS (
  SELECT o.*, dc.codigo, dc.rede, dc.loja, dc.situacao_cliente, dc.regiao, dc.tab_cliente, dc.especie_padrao, dc.tem_cartao,
         dc.tem_cheque, dc.categoria_cliente,
         CASE WHEN zelta_demo.r(o.o, 402) < 0.85 OR dc.rede IS NOT NULL THEN 1 ELSE 2 END AS empresa,
         CASE WHEN dc.agente2 IS NOT NULL AND zelta_demo.r(o.o, 403) < 0.3 THEN dc.agente2 ELSE dc.agente1 END AS agente,
         -- emission: dias before today, Sundays moved to Saturday; date of the order's emission day
         o.hoje - (o.dias + CASE WHEN extract(isodow FROM o.hoje - o.dias * interval '1 day') = 7 THEN 1 ELSE 0 END) * interval '1 day' AS emissao
    FROM o
    JOIN zelta_demo.cliente_pedido dc ON dc.k = o.k
)
SELECT c.*,
       CASE WHEN c.empresa = 2 THEN 11 ELSE c.tab_cliente END AS tabela,
       CASE WHEN c.dias >= 3 THEN CASE WHEN zelta_demo.r(c.o, 404) < 0.05 THEN 'C' WHEN zelta_demo.r(c.o, 404) < 0.07 THEN 'R' ELSE 'F' END
            WHEN c.dias >= 1 THEN CASE WHEN zelta_demo.r(c.o, 404) < 0.05 THEN 'C' WHEN zelta_demo.r(c.o, 404) < 0.20 THEN 'F'
                                       WHEN zelta_demo.r(c.o, 404) < 0.40 THEN 'E' ELSE 'A' END
            ELSE CASE WHEN zelta_demo.r(c.o, 404) < 0.10 THEN 'C' WHEN zelta_demo.r(c.o, 404) < 0.30 THEN 'E' ELSE 'A' END
       END AS situacao,
       CASE WHEN c.tem_cartao AND zelta_demo.r(c.o, 405) < 0.35 THEN 5
            WHEN c.tem_cheque AND zelta_demo.r(c.o, 405) < 0.45 THEN 3
            ELSE coalesce(c.especie_padrao, 1) END AS especie,
       CASE WHEN c.situacao_cliente IN (3, 4, 5) THEN 1
            ELSE (ARRAY[2, 5, 6, 8, 5, 6])[zelta_demo.ri(c.o, 406, 1, 6)] END AS condicao_base,
       CASE WHEN zelta_demo.r(c.o, 407) < 0.02 THEN 3 WHEN zelta_demo.r(c.o, 407) < 0.03 THEN 4
            ELSE coalesce(c.categoria_cliente, 1) END AS categoria,
       zelta_demo.ri(c.o, 408, 1, 3) AS dias_entrega,
       c.emissao + zelta_demo.ri(c.o, 409, 16, 36) * interval '30 minutes' AS criacao
  FROM c;
-- Card orders pay with the card conditions; today's creation times stay before now.
ALTER TABLE zelta_demo.pedido ADD COLUMN condicao numeric;
UPDATE zelta_demo.pedido SET condicao = CASE WHEN especie = 5 THEN 9 + (o % 2) WHEN especie = 2 THEN 1 ELSE condicao_base END;
UPDATE zelta_demo.pedido SET criacao = hoje + (agora - hoje) * zelta_demo.r(o, 410) WHERE dias = 0;
UPDATE zelta_demo.pedido SET dias_entrega = 1 WHERE situacao IN ('A', 'E');
CREATE UNIQUE INDEX ON zelta_demo.pedido (o);

INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante,
  situacao, fechado, revalidar_pedido, data_emissao, data_entrega, data_embarque, data_chegada, data_criacao, data_alteracao,
  data_aprovacao, data_cancelamento, data_faturamento, usuario_digitacao, usuario_criacao, usuario_alteracao,
  sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, id_secao_comercial,
  sequencial_regiao_venda, sequencial_motivo_cancelamento, id_equipe_venda, codigo_modalidade_frete, desconto_promocional,
  desconto_especial, desconto_duplicata, observacao, observacao_nota, quantidade_prevista, valor_frete, cobrar_frete_venda,
  tipo_frete, distribuicao_rede, mercado, percentual_faturamento, percentual_recebimento, ordem_carregamento, pedido_cliente,
  obs_cont, local_entrega, cobranca, origem, situacao_sintegra, reentrega, pedido_plataforma, expedido)
SELECT d.o, d.o::text, d.empresa, d.codigo, d.agente,
       d.situacao,
       CASE WHEN d.situacao = 'A' AND zelta_demo.r(d.o, 420) < 0.06 THEN 0 ELSE 1 END,
       0,
       d.emissao, d.emissao + d.dias_entrega * interval '1 day', d.emissao + d.dias_entrega * interval '1 day', d.emissao,
       d.criacao, d.criacao + interval '10 minutes',
       CASE WHEN d.situacao IN ('A', 'F') THEN d.criacao + interval '1 hour' END,
       CASE WHEN d.situacao = 'C' THEN d.criacao + interval '2 hours' END,
       CASE WHEN d.situacao = 'F' THEN d.emissao + (d.dias_entrega - 1) * interval '1 day' + interval '18 hours' END,
       CASE d.agente WHEN 1 THEN 'ANA' WHEN 2 THEN 'BRUNO' WHEN 3 THEN 'CARLA' WHEN 4 THEN 'DIEGO' ELSE 'ADMIN' END,
       CASE d.agente WHEN 1 THEN 'ANA' WHEN 2 THEN 'BRUNO' WHEN 3 THEN 'CARLA' WHEN 4 THEN 'DIEGO' ELSE 'ADMIN' END,
       CASE d.agente WHEN 1 THEN 'ANA' WHEN 2 THEN 'BRUNO' WHEN 3 THEN 'CARLA' WHEN 4 THEN 'DIEGO' ELSE 'ADMIN' END,
       d.categoria, d.tabela, d.condicao, d.especie,
       CASE WHEN zelta_demo.r(d.o, 421) < 0.2 THEN zelta_demo.ri(d.o, 422, 1, 3) END,
       d.regiao,
       CASE WHEN d.situacao = 'C' THEN zelta_demo.ri(d.o, 423, 2, 6) END,
       CASE WHEN d.agente IN (1, 2) AND zelta_demo.r(d.o, 424) < 0.3 THEN 1 END,
       CASE WHEN zelta_demo.r(d.o, 425) < 0.1 THEN 1 ELSE 0 END,
       CASE WHEN zelta_demo.r(d.o, 426) < 0.1 THEN zelta_demo.ri(d.o, 427, 1, 3) ELSE 0 END, 0, 0,
       CASE WHEN zelta_demo.r(d.o, 428) < 0.1 THEN zelta_demo.um(ARRAY['ENTREGAR ATÉ AS 10H','RECEBIMENTO PELA DOCA 2',
                                                                    'LIGAR ANTES DE ENTREGAR','NÃO ENTREGAR NO SÁBADO'], d.o, 429) END,
       CASE WHEN zelta_demo.r(d.o, 430) < 0.05 THEN 'PEDIDO DE COMPRA DO CLIENTE Nº ' || zelta_demo.ri(d.o, 431, 1000, 99999) END,
       CASE WHEN d.tabela = 5 THEN 40 END,
       CASE WHEN zelta_demo.r(d.o, 425) < 0.05 THEN zelta_demo.ri(d.o, 432, 20, 150) ELSE 0 END,
       CASE WHEN zelta_demo.r(d.o, 425) < 0.05 THEN 1 ELSE 0 END,
       'C', 0, 'I', 0, 0, 0,
       CASE WHEN zelta_demo.r(d.o, 433) < 0.3 THEN zelta_demo.ri(d.o, 434, 1000, 99999)::text ELSE 'S/N' END,
       NULL,
       left(concat_ws(' - ', c.endereco || ', ' || c.numero, c.bairro, c.cidade || '/' || c.uf, 'CEP: ' || c.cep), 400),
       left(concat('Endereço: ', c.endereco_cobranca, ' ', c.numero_cobranca, ' Bairro: ', c.bairro_cobranca,
                   ' Cidade: ', c.cidade_cobranca, ' UF: ', c.uf_cobranca), 400),
       CASE WHEN zelta_demo.r(d.o, 435) < 0.7 THEN 'T' ELSE 'E' END,
       CASE WHEN d.empresa = 2 THEN 'H' END,
       0, 0, 0
  FROM zelta_demo.pedido d JOIN zelta_fin.cliente c ON c.codigo_cliente = d.codigo;

-- Items -------------------------------------------------------------------------------------------------
-- Item i of order o: the product at position (base + i * step) of the order's table, the step prime to
-- the table's size, so the products of an order are distinct; key o * 16 + i.
CREATE TABLE zelta_demo.item AS
WITH i AS (
  SELECT d.o, d.tabela, d.situacao, d.dias, d.emissao, g.n AS i,
         (zelta_demo.ri(d.o, 411, 0, 100000) + g.n * CASE WHEN gcd(x.passo, t.n::integer) = 1 THEN x.passo ELSE 1 END) % t.n + 1 AS idx
    FROM zelta_demo.pedido d
    JOIN zelta_demo.tabela_tamanho t ON t.tab = d.tabela
    CROSS JOIN LATERAL (SELECT (ARRAY[7, 11, 13, 17, 19, 23, 29, 31, 37, 41])[zelta_demo.ri(d.o, 412, 1, 10)] AS passo) x
    CROSS JOIN LATERAL generate_series(0, zelta_demo.ri(d.o, 413, 3, 13) - 1) g(n)
)
SELECT i.o * 16 + i.i AS id, i.o, i.i, i.situacao, i.dias, i.emissao, tp.j, tp.preco, tp.desconto_concedido,
       pr.forma_expedicao_padrao AS forma, pr.codigo_unidade_peso AS unidade_peso, pr.peso_liquido,
       coalesce(pr.multiplo_venda, 1) AS multiplo, (i.o::bigint * 64 + i.i) AS chave
  FROM i
  JOIN zelta_demo.tabela_produto tp ON tp.tab = i.tabela AND tp.idx = i.idx
  JOIN zelta_ven.produto pr ON pr.sequencial_produto = tp.j;

INSERT INTO zelta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, sequencial_tabela_preco,
  tipo_unidade_medida, quantidade, quantidade_original, quantidade_peso, quantidade_expedido, quantidade_corte,
  quantidade_resgatada, valor_unitario, valor_unitario_tabela, valor_unitario_minimo, peso_minimo_negociado,
  peso_medio_estoque, modo_embarque, acrescimo_desconto, tipo_acrescimo_desconto, observacao, expedido,
  data_corte, usuario_corte, justificativa_corte, data_descarte, usuario_descarte)
SELECT x.id, x.o, x.j, NULL, x.tipo, x.qtd, x.qtd,
       CASE WHEN x.exped THEN round(x.entregue * CASE WHEN x.tipo = 'P' THEN 1 ELSE x.pme END
                                   * (0.98 + zelta_demo.r(x.chave, 440)::numeric * 0.04), 3) END,
       CASE WHEN x.exped THEN x.entregue END,
       CASE WHEN x.corte > 0 THEN x.corte END,
       CASE WHEN x.corte > 0 AND zelta_demo.r(x.chave, 441) < 0.4 THEN x.corte END,
       x.valor, x.tabela, round(x.tabela * (100 - x.desconto_concedido) / 100, 4), 0, x.pme,
       x.forma, 0, 'DV',
       CASE WHEN zelta_demo.r(x.chave, 442) < 0.04 THEN zelta_demo.um(ARRAY['CORTAR EM BIFES','EMBALAR A VÁCUO',
                                                                         'PEÇAS DE ATÉ 2KG','SEM CAPA DE GORDURA'], x.chave, 443) END,
       CASE WHEN x.exped THEN 1 ELSE 0 END,
       CASE WHEN x.corte > 0 THEN x.emissao + interval '1 day' + interval '5 hours' END,
       CASE WHEN x.corte > 0 THEN 'EXPEDICAO' END,
       CASE WHEN x.corte > 0 THEN zelta_demo.um(ARRAY['FALTA DE PRODUTO NO ESTOQUE','PRODUTO FORA DO PADRÃO',
                                                    'AVARIA NA CÂMARA FRIA'], x.chave, 444) END,
       CASE WHEN x.corte > 0 AND zelta_demo.r(x.chave, 441) >= 0.4 AND zelta_demo.r(x.chave, 445) < 0.25
            THEN x.emissao + interval '3 days' END,
       CASE WHEN x.corte > 0 AND zelta_demo.r(x.chave, 441) >= 0.4 AND zelta_demo.r(x.chave, 445) < 0.25
            THEN zelta_demo.um(ARRAY['ANA','BRUNO'], x.chave, 446) END
  FROM (
    SELECT it.*, q.qtd, q.corte, q.qtd - q.corte AS entregue,
           CASE WHEN it.forma = 'P' THEN 'P' ELSE 'U' END AS tipo,
           round(it.peso_liquido * (0.97 + zelta_demo.r(it.chave, 447)::numeric * 0.06), 3) AS pme,
           round(it.preco, 2) AS tabela,
           round(it.preco * (100 - it.desconto_concedido) / 100 * (0.99 + zelta_demo.r(it.chave, 448)::numeric * 0.05), 2) AS valor,
           it.situacao = 'F' OR (it.situacao = 'A' AND it.dias >= 1 AND zelta_demo.r(it.o, 449) < 0.5) AS exped
      FROM zelta_demo.item it
      CROSS JOIN LATERAL (
        SELECT CASE WHEN it.forma = 'P' THEN round(zelta_demo.ri(it.chave, 450, 5, 120) + zelta_demo.ri(it.chave, 451, 0, 999)::numeric / 1000, 3)
                    ELSE zelta_demo.ri(it.chave, 450, 1, 20) * it.multiplo END AS qtd) q0
      CROSS JOIN LATERAL (
        SELECT q0.qtd,
               CASE WHEN it.situacao = 'F' AND zelta_demo.r(it.chave, 452) < 0.03
                    THEN CASE WHEN it.forma = 'P' THEN round(q0.qtd * (0.2 + zelta_demo.r(it.chave, 453)::numeric * 0.8), 3)
                              ELSE greatest(1, floor(q0.qtd * (0.2 + zelta_demo.r(it.chave, 453)::numeric * 0.8))) END
                    ELSE 0 END AS corte) q
  ) x;

ANALYZE zelta_ven.pedido;
ANALYZE zelta_ven.item_pedido;

-- Lots of the expedited items of the last ten days.
INSERT INTO zelta_ven.item_pedido_lote (sequencial_item_pedido, lote, quantidade, peso)
SELECT * FROM (
SELECT i.sequencial_item_pedido, 'L' || to_char(p.data_emissao, 'YYMMDD') || i.sequencial_produto,
       i.quantidade_expedido, i.quantidade_peso
  FROM zelta_ven.item_pedido i JOIN zelta_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
 WHERE i.expedido = 1 AND p.data_emissao >= (SELECT hoje FROM zelta_demo.param) - interval '10 days'
) ordem ORDER BY 1, 2, 3, 4;

-- Loads: one per company and day for the orders of the last 30 days that were expedited; sealed unless today's.
INSERT INTO zelta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa, numero_lacre)
SELECT row_number() OVER (ORDER BY x.codigo_empresa, x.dia), x.codigo_empresa, x.dia + interval '6 hours',
       'ZLT' || lpad((1000 + row_number() OVER (ORDER BY x.codigo_empresa, x.dia) % 9000)::text, 4, '0'),
       CASE WHEN x.dia < (SELECT hoje FROM zelta_demo.param) THEN 'LC' || to_char(x.dia, 'YYMMDD') || x.codigo_empresa END
  FROM (SELECT DISTINCT p.codigo_empresa, date_trunc('day', p.data_entrega) AS dia FROM zelta_ven.pedido p
         WHERE p.data_emissao >= (SELECT hoje FROM zelta_demo.param) - interval '30 days'
           AND EXISTS (SELECT 1 FROM zelta_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido AND i.expedido = 1)) x;
UPDATE zelta_ven.pedido p SET sequencial_romaneio = r.sequencial_romaneio
  FROM zelta_ven.romaneio r
 WHERE r.codigo_empresa = p.codigo_empresa AND r.data = date_trunc('day', p.data_entrega) + interval '6 hours'
   AND p.data_emissao >= (SELECT hoje FROM zelta_demo.param) - interval '30 days'
   AND EXISTS (SELECT 1 FROM zelta_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido AND i.expedido = 1);

-- Invoices: one per invoiced order (one in a hundred split in two), numbered per company.
CREATE TABLE zelta_demo.valor_pedido AS
SELECT i.sequencial_pedido AS o, sum(zelta_ven.pkg_pedido__valor_item(i, pr)) AS valor
  FROM zelta_ven.item_pedido i JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
 GROUP BY i.sequencial_pedido;
CREATE UNIQUE INDEX ON zelta_demo.valor_pedido (o);
INSERT INTO zelta_mat.nota_saida (id_nota_saida, codigo_empresa, sequencial_pedido, codigo_cliente, numero_nota, serie, modelo,
  especie, data_emissao, data_saida, valor_total, situacao, chave_acesso)
SELECT row_number() OVER (ORDER BY x.data, x.o, x.parte), x.codigo_empresa, x.o, x.codigo_cliente,
       100000 + row_number() OVER (PARTITION BY x.codigo_empresa ORDER BY x.data, x.o, x.parte), '1', '55', 'NF-e',
       x.data, x.data + interval '2 hours', x.valor, 'I',
       (CASE x.codigo_empresa WHEN 1 THEN '35' ELSE '41' END) || to_char(x.data, 'YYMM')
         || (SELECT e.cnpj FROM zelta.empresa e WHERE e.codigo_empresa = x.codigo_empresa) || '55001'
         || lpad((100000 + row_number() OVER (PARTITION BY x.codigo_empresa ORDER BY x.data, x.o, x.parte))::text, 9, '0')
         || '1' || lpad((x.o % 100000000)::text, 8, '0') || (x.o % 10)::text
  FROM (SELECT p.sequencial_pedido AS o, p.codigo_empresa, p.codigo_cliente, p.data_faturamento AS data, s.parte,
               round(v.valor * CASE WHEN s.partes = 1 THEN 1 WHEN s.parte = 1 THEN 0.6 ELSE 0.4 END, 2) AS valor
          FROM zelta_ven.pedido p
          JOIN zelta_demo.valor_pedido v ON v.o = p.sequencial_pedido
          CROSS JOIN LATERAL (SELECT CASE WHEN zelta_demo.r(p.sequencial_pedido, 460) < 0.01 THEN 2 ELSE 1 END AS partes) n
          CROSS JOIN LATERAL (SELECT g AS parte, n.partes FROM generate_series(1, n.partes) g) s
         WHERE p.situacao = 'F') x;

-- Returns: one in a hundred invoiced orders of the last 180 days; re-deliveries get a new load.
INSERT INTO zelta_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, data, codigo_cliente, sequencial_pedido, id_nota_saida,
  id_motivo_devolucao_venda, operacao, observacao, usuario)
SELECT row_number() OVER (ORDER BY n.id_nota_saida), n.data_emissao + interval '1 day', n.codigo_cliente,
       CASE WHEN zelta_demo.r(n.id_nota_saida, 471) < 0.7 THEN n.sequencial_pedido END, n.id_nota_saida,
       zelta_demo.ri(n.id_nota_saida, 472, 1, 5),
       CASE WHEN zelta_demo.r(n.id_nota_saida, 473) < 0.25 THEN 'R' ELSE 'D' END,
       'OCORRÊNCIA REGISTRADA PELO MOTORISTA', 'LOGISTICA'
  FROM zelta_mat.nota_saida n
 WHERE n.data_emissao >= (SELECT hoje FROM zelta_demo.param) - interval '180 days'
   AND zelta_demo.r(n.id_nota_saida, 470) < 0.01;
INSERT INTO zelta_ven.item_boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_produto, quantidade, peso)
SELECT * FROM (
SELECT b.id_boletim_ocorrencia_dev, i.sequencial_produto, round(i.quantidade * 0.3, 3), round(coalesce(i.quantidade_peso, i.quantidade) * 0.3, 3)
  FROM zelta_ven.boletim_ocorrencia_dev b
  JOIN zelta_mat.nota_saida n ON n.id_nota_saida = b.id_nota_saida
  JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = n.sequencial_pedido
 WHERE zelta_demo.r(i.sequencial_item_pedido, 474) < 0.3
) ordem ORDER BY 1, 2, 3, 4;
UPDATE zelta_ven.pedido p SET reentrega = 1
  FROM zelta_ven.boletim_ocorrencia_dev b WHERE b.sequencial_pedido = p.sequencial_pedido AND b.operacao = 'R';
INSERT INTO zelta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa, numero_lacre)
SELECT 900000 + b.id_boletim_ocorrencia_dev, p.codigo_empresa, b.data + interval '1 day', 'ZLT9999', 'LR' || b.id_boletim_ocorrencia_dev
  FROM zelta_ven.boletim_ocorrencia_dev b JOIN zelta_ven.pedido p ON p.sequencial_pedido = b.sequencial_pedido
 WHERE b.operacao = 'R';
INSERT INTO zelta_ven.controle_pedido_entregas (sequencial_pedido, id_boletim_ocorrencia_dev, sequencial_romaneio, data)
SELECT * FROM (
SELECT b.sequencial_pedido, b.id_boletim_ocorrencia_dev, 900000 + b.id_boletim_ocorrencia_dev, b.data + interval '1 day'
  FROM zelta_ven.boletim_ocorrencia_dev b WHERE b.operacao = 'R' AND b.sequencial_pedido IS NOT NULL
) ordem ORDER BY 1, 2, 3, 4;
INSERT INTO zelta_mat.nota_entrada (id_nota_entrada, codigo_empresa, codigo_cliente, numero_nota, serie, data_emissao, valor_total)
SELECT b.id_boletim_ocorrencia_dev, n.codigo_empresa, b.codigo_cliente, 5000 + b.id_boletim_ocorrencia_dev, '2',
       b.data + interval '2 days', round(n.valor_total * 0.3, 2)
  FROM zelta_ven.boletim_ocorrencia_dev b JOIN zelta_mat.nota_saida n ON n.id_nota_saida = b.id_nota_saida
 WHERE b.operacao = 'D';
UPDATE zelta_ven.pedido p SET nota_devolucao = b.id_boletim_ocorrencia_dev
  FROM zelta_ven.boletim_ocorrencia_dev b
 WHERE b.sequencial_pedido = p.sequencial_pedido AND b.operacao = 'D';
INSERT INTO zelta_ven.boletim_pedido_refaturado (sequencial_pedido, sequencial_pedido_refaturado, data, motivo)
SELECT * FROM (
SELECT b.sequencial_pedido, NULL::numeric, b.data, 'REFATURAMENTO APÓS DEVOLUÇÃO PARCIAL'
  FROM zelta_ven.boletim_ocorrencia_dev b WHERE b.operacao = 'D' AND b.sequencial_pedido IS NOT NULL
   AND b.id_boletim_ocorrencia_dev % 5 = 0
) ordem ORDER BY 1, 2, 3, 4;

-- Platform orders (sold through a marketplace) and orders created by stock transfers.
UPDATE zelta_ven.pedido SET pedido_plataforma = 1 WHERE sequencial_pedido IN (SELECT o FROM zelta_demo.pedido
  WHERE situacao = 'A' ORDER BY o LIMIT 3);
INSERT INTO zelta_ven.item_distribuicao_pedido (sequencial_pedido, sequencial_item_pedido, codigo_cliente, quantidade)
SELECT * FROM (
SELECT i.sequencial_pedido, i.sequencial_item_pedido, p.codigo_cliente, i.quantidade
  FROM zelta_ven.item_pedido i JOIN zelta_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido WHERE p.pedido_plataforma = 1
) ordem ORDER BY 1, 2, 3, 4;
INSERT INTO zelta_pcp.ordem_transferencia (codigo_empresa_origem, codigo_empresa_destino, data, transf_sequencial_pedido)
SELECT * FROM (
SELECT 2, 1, p.data_emissao, p.sequencial_pedido FROM zelta_ven.pedido p
 WHERE p.sequencial_pedido IN (SELECT o FROM zelta_demo.pedido WHERE situacao = 'A' AND empresa = 1 ORDER BY o DESC LIMIT 2)
) ordem ORDER BY 1, 2, 3, 4;

-- Card orders: link created, paid and captured when invoiced; link pending for open orders (today's
-- newest ones still without link).
UPDATE zelta_ven.pedido p
   SET cartao_situacao = CASE WHEN p.situacao = 'F' THEN 'A' WHEN p.situacao = 'C' THEN 'C'
                              WHEN p.data_emissao = (SELECT hoje FROM zelta_demo.param) AND p.sequencial_pedido % 2 = 0 THEN NULL
                              ELSE 'P' END,
       id_link = CASE WHEN p.situacao <> 'C' THEN 'lnk-' || md5('link' || p.sequencial_pedido) END,
       url_link = CASE WHEN p.situacao <> 'C' THEN 'http://127.0.0.1:18443/link/' || left(md5('link' || p.sequencial_pedido), 12) END,
       order_number_link = CASE WHEN p.situacao = 'F' THEN 'ord-' || left(md5('ordem' || p.sequencial_pedido), 16) END,
       percentual_pre_autorizacao = 5
 WHERE p.id_especie_cobranca = 5;
UPDATE zelta_ven.pedido SET id_link = NULL, url_link = NULL WHERE id_especie_cobranca = 5 AND cartao_situacao IS NULL;
INSERT INTO zelta_ven.historico_transacao_cartao (sequencial_pedido, operacao, data, data_evento, vigencia_autorizacao, valor,
  status, link_preautorizacao, bandeira, codigo_autorizacao, motivo)
SELECT * FROM (
SELECT p.sequencial_pedido, h.operacao, p.data_criacao + h.minutos * interval '1 minute', p.data_criacao + h.minutos * interval '1 minute',
       CASE WHEN h.operacao IN ('A', 'P') THEN p.data_criacao + interval '15 days' END,
       round(v.valor * CASE WHEN h.operacao = 'V' THEN 1 ELSE 1.05 END, 2), h.status,
       CASE WHEN h.operacao = 'A' THEN p.url_link END,
       CASE WHEN h.operacao = 'P' THEN zelta_demo.um(ARRAY['Visa','Master','Elo','Amex'], p.sequencial_pedido, 480) END,
       CASE WHEN h.operacao = 'P' THEN lpad(zelta_demo.ri(p.sequencial_pedido, 481, 0, 999999)::text, 6, '0') END,
       CASE WHEN h.operacao = 'P' THEN '00' END
  FROM zelta_ven.pedido p
  JOIN zelta_demo.valor_pedido v ON v.o = p.sequencial_pedido
  CROSS JOIN (VALUES ('A', 1, 2), ('P', 2, 240), ('V', 2, 1500), ('C', 5, 300)) h(operacao, status, minutos)
 WHERE p.id_especie_cobranca = 5 AND p.cartao_situacao IS NOT NULL
   AND (h.operacao = 'A' OR (h.operacao IN ('P', 'V') AND p.situacao = 'F') OR (h.operacao = 'C' AND p.situacao = 'C'))
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11;

SELECT zelta_demo.restaura() \gset
ANALYZE zelta_ven.pedido;
ANALYZE zelta_ven.item_pedido;
ANALYZE zelta_mat.nota_saida;
