-- Demo company, part 5: receivables of the invoices (titles per installment, or post-dated cheques
-- for orders paid by cheque), settled mostly on time; defaulting customers keep overdue titles open;
-- some cheques were returned.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET max_parallel_workers_per_gather = 0;

CREATE TABLE zelta_demo.parcela AS
SELECT row_number() OVER (ORDER BY n.id_nota_saida, pc.numero_parcela) AS id, n.id_nota_saida, n.codigo_empresa, n.codigo_cliente, n.numero_nota, n.data_emissao, n.sequencial_pedido,
       p.codigo_representante, p.id_especie_cobranca, pc.numero_parcela,
       round(n.valor_total * pc.percentual / 100, 2) AS valor,
       zelta_fin.pkg_financeiro__vencimento_prorrogado(n.codigo_empresa, date_trunc('day', n.data_emissao) + pc.dias * interval '1 day') AS vencimento,
       c.sequencial_situacao_cliente AS situacao_cliente,
       (n.id_nota_saida::bigint * 10 + pc.numero_parcela) AS chave
  FROM zelta_mat.nota_saida n
  JOIN zelta_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido
  JOIN zelta_fin.cliente c ON c.codigo_cliente = n.codigo_cliente
  JOIN zelta_ven.parcela_condicao pc ON pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
 WHERE n.situacao <> 'C';

-- Settlement: due dates older than two days are paid (on time, a little early or late; one in twenty
-- very late), except for defaulting customers' titles of the last 75 days and one in forty others.
ALTER TABLE zelta_demo.parcela ADD COLUMN baixa timestamp;
UPDATE zelta_demo.parcela x
   SET baixa = x.vencimento + (CASE WHEN zelta_demo.r(x.chave, 500) < 0.70 THEN zelta_demo.ri(x.chave, 501, -3, 0)
                                    WHEN zelta_demo.r(x.chave, 500) < 0.95 THEN zelta_demo.ri(x.chave, 501, 1, 15)
                                    ELSE zelta_demo.ri(x.chave, 501, 16, 60) END) * interval '1 day'
                             + interval '10 hours'
 WHERE x.vencimento < (SELECT hoje FROM zelta_demo.param) - interval '2 days'
   AND NOT (x.situacao_cliente = 3 AND x.vencimento >= (SELECT hoje FROM zelta_demo.param) - interval '75 days')
   AND zelta_demo.r(x.chave, 502) >= 0.025;
UPDATE zelta_demo.parcela SET baixa = NULL WHERE baixa > (SELECT agora FROM zelta_demo.param);

SELECT zelta_demo.suspende(ARRAY['zelta_fin.titulo_receber', 'zelta_fin.relacionamento_titulo_receber',
                                 'zelta_fin.cheque_pre']::regclass[]) \gset

INSERT INTO zelta_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, codigo_representante,
  numero_titulo, id_especie_titulo, data_emissao, data_vencimento, valor, data_baixa, valor_recebido, id_tipo_baixa)
SELECT x.id, x.codigo_empresa, x.codigo_cliente, x.codigo_representante,
       x.numero_nota || '/' || x.numero_parcela,
       CASE x.id_especie_cobranca WHEN 1 THEN 2 WHEN 5 THEN 4 WHEN 6 THEN 4 ELSE 1 END,
       x.data_emissao, x.vencimento, x.valor, x.baixa,
       CASE WHEN x.baixa IS NOT NULL THEN zelta_fin.valor_atualizado_debito(x.valor, 0, NULL, x.vencimento, x.codigo_empresa, x.baixa) END,
       CASE WHEN x.baixa IS NULL THEN NULL WHEN x.id_especie_cobranca = 2 THEN 2 WHEN x.id_especie_cobranca IN (5, 6) THEN 4 ELSE 1 END
  FROM zelta_demo.parcela x WHERE x.id_especie_cobranca <> 3;
INSERT INTO zelta_fin.relacionamento_titulo_receber (id_relacionamento_titulo_receber, sequencial_titulo_receber,
                                                      sequencial_pedido, id_nota_saida)
SELECT x.id, x.id, x.sequencial_pedido, x.id_nota_saida FROM zelta_demo.parcela x WHERE x.id_especie_cobranca <> 3;

SELECT zelta_demo.acerta_sequencias() \gset

-- Titles that do not come from invoices: renegotiated debts and service charges of some customers.
INSERT INTO zelta_fin.titulo_receber (codigo_empresa, codigo_cliente, codigo_representante, numero_titulo, id_especie_titulo,
  data_emissao, data_vencimento, valor, data_baixa, valor_recebido, id_tipo_baixa)
SELECT * FROM (
SELECT 1, c.codigo, NULL::numeric, 'REN-' || c.codigo || '-' || g, 1, h.hoje - (120 - g * 30) * interval '1 day',
       h.hoje - (90 - g * 30) * interval '1 day', zelta_demo.ri(c.k, 510 + g, 100, 900),
       CASE WHEN g = 1 THEN h.hoje - (90 - g * 30) * interval '1 day' END,
       CASE WHEN g = 1 THEN zelta_demo.ri(c.k, 510 + g, 100, 900) END,
       CASE WHEN g = 1 THEN 5 END
  FROM zelta_demo.cliente c CROSS JOIN zelta_demo.param h CROSS JOIN generate_series(1, 2) g
 WHERE zelta_demo.r(c.k, 509) < 0.02
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11;

-- Cheques of the orders paid by cheque; one in twenty-five returned (some re-presented and paid).
INSERT INTO zelta_fin.cheque_pre (id_cheque_pre, codigo_empresa, codigo_cliente, codigo_representante, id_nota_saida,
  numero_cheque, banco, agencia, conta, data_cheque, vencimento, valor, data_baixa, valor_baixado, id_tipo_baixa)
SELECT x.id, x.codigo_empresa, x.codigo_cliente,
       x.codigo_representante, x.id_nota_saida, 100000 + zelta_demo.ri(x.chave, 520, 0, 899999),
       zelta_demo.um(ARRAY['001','033','104','237','341','748'], x.chave, 521),
       lpad(zelta_demo.ri(x.chave, 522, 1, 9999)::text, 4, '0'), lpad(zelta_demo.ri(x.chave, 523, 10000, 999999)::text, 8, '0'),
       x.data_emissao, x.vencimento, x.valor,
       CASE WHEN zelta_demo.r(x.chave, 524) < 0.04 AND zelta_demo.r(x.chave, 525) < 0.5 THEN NULL ELSE x.baixa END,
       CASE WHEN zelta_demo.r(x.chave, 524) < 0.04 AND zelta_demo.r(x.chave, 525) < 0.5 THEN NULL WHEN x.baixa IS NOT NULL THEN x.valor END,
       CASE WHEN zelta_demo.r(x.chave, 524) < 0.04 AND zelta_demo.r(x.chave, 525) < 0.5 THEN NULL WHEN x.baixa IS NOT NULL THEN 3 END
  FROM zelta_demo.parcela x WHERE x.id_especie_cobranca = 3;
INSERT INTO zelta_fin.movimento_cheque (id_cheque_pre, data, tipo, id_motivo_devolucao_cheque)
SELECT * FROM (
SELECT c.id_cheque_pre, c.vencimento + m.dias * interval '1 day', m.tipo,
       CASE WHEN m.tipo = 2 THEN (ARRAY[11, 12, 21, 31])[zelta_demo.ri(c.id_cheque_pre, 526, 1, 4)] END
  FROM zelta_fin.cheque_pre c
  CROSS JOIN (VALUES (1, 0), (2, 2), (3, 8)) m(tipo, dias)
 WHERE c.vencimento < (SELECT hoje FROM zelta_demo.param) - interval '2 days'
   AND (m.tipo = 1
        OR (m.tipo = 2 AND zelta_demo.r(c.id_cheque_pre, 527) < 0.04)
        OR (m.tipo = 3 AND zelta_demo.r(c.id_cheque_pre, 527) < 0.04 AND c.data_baixa IS NOT NULL))
) ordem ORDER BY 1, 2, 3, 4;
UPDATE zelta_fin.cheque_pre c SET data_baixa = NULL, valor_baixado = NULL, id_tipo_baixa = NULL
 WHERE EXISTS (SELECT 1 FROM zelta_fin.movimento_cheque m WHERE m.id_cheque_pre = c.id_cheque_pre AND m.tipo = 2)
   AND NOT EXISTS (SELECT 1 FROM zelta_fin.movimento_cheque m WHERE m.id_cheque_pre = c.id_cheque_pre AND m.tipo = 3);

SELECT zelta_demo.restaura() \gset
ANALYZE zelta_fin.titulo_receber;
ANALYZE zelta_fin.cheque_pre;

-- Credit change requests of a few customers.
INSERT INTO zelta_fin.limite_solicitacao (codigo_cliente, data, usuario, valor_solicitado, situacao, data_situacao,
  valor_anterior, motivo, valor_aprovado, valor_recomendado, observacao, sequencial_situacao_cliente, usuario_aprovacao, origem)
SELECT * FROM (
SELECT c.codigo_cliente, h.agora - zelta_demo.ri(c.codigo_cliente, 530, 1, 60) * interval '1 day', 'ANA',
       coalesce(c.limite_credito, 0) * 1.5, s.sit, h.agora - zelta_demo.ri(c.codigo_cliente, 531, 0, 1) * interval '1 day',
       c.limite_credito, 'CLIENTE AUMENTOU O VOLUME DE COMPRAS', CASE WHEN s.sit = 'A' THEN coalesce(c.limite_credito, 0) * 1.3 END,
       coalesce(c.limite_credito, 0) * 1.3, NULL, c.sequencial_situacao_cliente,
       CASE WHEN s.sit IN ('A', 'C') THEN 'FINANCEIRO' END, 'TE'
  FROM zelta_fin.cliente c CROSS JOIN zelta_demo.param h
  CROSS JOIN LATERAL (SELECT (ARRAY['P', 'E', 'A', 'C'])[zelta_demo.ri(c.codigo_cliente, 532, 1, 4)] AS sit) s
 WHERE zelta_demo.r(c.codigo_cliente, 533) < 0.04 AND c.limite_credito IS NOT NULL
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14;
