-- Demo company, part 6: the call centre of company 1: two months of calls and occurrences (the
-- telemarketing orders were sold in calls), served schedules, today's calls with and without a sale,
-- pending schedules spread over the rest of the current week and some late ones.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET max_parallel_workers_per_gather = 0;

-- Calls that sold the telemarketing orders of the last 60 days (today's included).
CREATE TABLE zelta_demo.atendimento AS
SELECT row_number() OVER (ORDER BY p.data_criacao, p.sequencial_pedido) AS id, p.codigo_cliente, p.codigo_representante AS agente,
       p.data_criacao - interval '12 minutes' AS inicio, p.data_criacao + interval '3 minutes' AS final,
       p.sequencial_pedido, 1 AS tipo_ocorrencia, NULL::numeric AS id_agenda, NULL::timestamp AS proxima
  FROM zelta_ven.pedido p
 WHERE p.codigo_empresa = 1 AND p.origem = 'T' AND p.codigo_representante IN (1, 2, 3)
   AND p.data_emissao >= (SELECT hoje FROM zelta_demo.param) - interval '60 days';

-- Calls without a sale: about one per customer every three weeks over the last 60 days (a few today),
-- each with an occurrence; those of a type that needs a schedule created the next contact.
INSERT INTO zelta_demo.atendimento
SELECT (SELECT max(id) FROM zelta_demo.atendimento) + row_number() OVER (ORDER BY x.inicio, x.codigo, x.chave),
       x.codigo, x.agente, x.inicio, x.inicio + zelta_demo.ri(x.chave, 602, 2, 9) * interval '1 minute', NULL,
       x.tipo, NULL, CASE WHEN x.tipo IN (3, 4, 5, 8) THEN x.inicio + (CASE x.tipo WHEN 4 THEN 3 WHEN 8 THEN 7 ELSE 1 END) * interval '1 day' END
  FROM (SELECT c.codigo, a.agente1 AS agente, c.k * 10 + g AS chave,
               CASE WHEN g = 0 THEN h.hoje + (h.agora - h.hoje) * zelta_demo.r(c.k, 603)::numeric
                    ELSE h.hoje - zelta_demo.ri(c.k * 10 + g, 600, 1, 60) * interval '1 day'
                         + zelta_demo.ri(c.k * 10 + g, 601, 16, 35) * interval '30 minutes' END AS inicio,
               (ARRAY[2, 7, 3, 4, 5, 8, 2, 3])[zelta_demo.ri(c.k * 10 + g, 604, 1, 8)] AS tipo
          FROM zelta_demo.cliente c JOIN zelta_demo.cliente_agente a ON a.k = c.k CROSS JOIN zelta_demo.param h
          CROSS JOIN generate_series(0, 3) g
         WHERE a.agente1 IN (1, 2, 3)
           AND CASE WHEN g = 0 THEN zelta_demo.r(c.k, 605) < 0.04 ELSE zelta_demo.r(c.k * 10 + g, 606) < 0.35 END) x;

-- The schedules that those calls served: the calls of the last 60 days that were not today's were
-- scheduled the day before (schedule of type 3 at the call's time).
UPDATE zelta_demo.atendimento SET id_agenda = id WHERE inicio < (SELECT hoje FROM zelta_demo.param) AND id % 3 = 0;
INSERT INTO zelta_crm.agenda_callcenter (id_agenda_callcenter, codigo_empresa, codigo_cliente, id_agente_vendas,
  id_tipo_ocorrencia, data_agenda, nome_contato, telefone, data_criacao)
SELECT a.id_agenda, 1, a.codigo_cliente, a.agente, 3, date_trunc('minute', a.inicio) - interval '2 minutes', e.contato, c.fone,
       a.inicio - interval '1 day'
  FROM zelta_demo.atendimento a JOIN zelta_fin.cliente c ON c.codigo_cliente = a.codigo_cliente
  JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
 WHERE a.id_agenda IS NOT NULL;

INSERT INTO zelta_crm.atendimento_callcenter (id_atendimento_callcenter, codigo_empresa, id_agenda_callcenter, codigo_cliente,
  id_agente_vendas, inicio_atendimento, final_atendimento, nome_contato, telefone, tipo_atendimento)
SELECT a.id, 1, a.id_agenda, a.codigo_cliente, a.agente, a.inicio, a.final, e.contato, c.fone,
       CASE WHEN zelta_demo.r(a.id, 610) < 0.85 THEN 'A' ELSE 'P' END
  FROM zelta_demo.atendimento a JOIN zelta_fin.cliente c ON c.codigo_cliente = a.codigo_cliente
  JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade;

-- Next schedules created by the occurrences that needed one (served later when the customer came
-- back in a call; those still ahead stay pending).
CREATE TABLE zelta_demo.proxima AS
SELECT (SELECT coalesce(max(id_agenda_callcenter), 0) FROM zelta_crm.agenda_callcenter) + row_number() OVER (ORDER BY a.id) AS id_agenda,
       a.id, a.codigo_cliente, a.agente, a.tipo_ocorrencia,
       date_trunc('day', a.proxima) + zelta_demo.ri(a.id, 611, 16, 34) * interval '30 minutes' AS data_agenda
  FROM zelta_demo.atendimento a WHERE a.proxima IS NOT NULL;
INSERT INTO zelta_crm.agenda_callcenter (id_agenda_callcenter, codigo_empresa, codigo_cliente, id_agente_vendas,
  id_tipo_ocorrencia, data_agenda, nome_contato, telefone, data_criacao)
SELECT x.id_agenda, 1, x.codigo_cliente, x.agente, x.tipo_ocorrencia, x.data_agenda, e.contato, c.fone, a.inicio
  FROM zelta_demo.proxima x JOIN zelta_demo.atendimento a ON a.id = x.id
  JOIN zelta_fin.cliente c ON c.codigo_cliente = x.codigo_cliente JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade;
-- A schedule in the past counts as served when a later call of the customer exists; keep the
-- others of the last days unserved (late), serve the older ones by linking the customer's next call.
UPDATE zelta_crm.atendimento_callcenter t SET id_agenda_callcenter = s.id_agenda
  FROM (SELECT DISTINCT ON (a.id) x.id_agenda, a.id
          FROM zelta_demo.proxima x
          JOIN zelta_demo.atendimento a ON a.codigo_cliente = x.codigo_cliente AND a.inicio > x.data_agenda
         WHERE x.data_agenda < (SELECT hoje FROM zelta_demo.param) - interval '5 days'
         ORDER BY a.id, x.data_agenda, x.id_agenda) s
 WHERE t.id_atendimento_callcenter = s.id AND t.id_agenda_callcenter IS NULL;
DELETE FROM zelta_crm.agenda_callcenter g
 WHERE g.data_agenda < (SELECT hoje FROM zelta_demo.param) - interval '5 days'
   AND g.id_agenda_callcenter IN (SELECT id_agenda FROM zelta_demo.proxima)
   AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter a WHERE a.id_agenda_callcenter = g.id_agenda_callcenter)
   AND zelta_demo.r(g.id_agenda_callcenter, 612) < 0.85;

INSERT INTO zelta_crm.historico_ocorrencia (id_historico_ocorrencia, id_atendimento_callcenter, id_tipo_ocorrencia, codigo_empresa,
  codigo_cliente, id_agente_vendas, data, observacao, nome_contato, telefone, sequencial_pedido, id_agenda_callcenter,
  finalizar_venda_sem_fechar, usuario)
SELECT a.id, a.id, a.tipo_ocorrencia, 1, a.codigo_cliente, a.agente, a.final,
       CASE a.tipo_ocorrencia WHEN 1 THEN 'PEDIDO ' || a.sequencial_pedido || ' REGISTRADO'
                              WHEN 2 THEN 'CLIENTE INFORMOU QUE NÃO PRECISA DE PRODUTOS ESTA SEMANA'
                              WHEN 3 THEN 'COMPRADOR EM REUNIÃO, RETORNAR AMANHÃ'
                              WHEN 4 THEN 'CLIENTE AINDA TEM ESTOQUE'
                              WHEN 5 THEN 'TELEFONE NÃO ATENDE'
                              WHEN 7 THEN 'CONCORRENTE OFERECEU PREÇO MENOR NA PICANHA'
                              ELSE 'CLIENTE PEDIU VISITA DO REPRESENTANTE' END,
       e.contato, c.fone, a.sequencial_pedido, x.id_agenda, 0,
       CASE a.agente WHEN 1 THEN 'ANA' WHEN 2 THEN 'BRUNO' ELSE 'CARLA' END
  FROM zelta_demo.atendimento a
  JOIN zelta_fin.cliente c ON c.codigo_cliente = a.codigo_cliente JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
  LEFT JOIN zelta_demo.proxima x ON x.id = a.id
        AND EXISTS (SELECT 1 FROM zelta_crm.agenda_callcenter g WHERE g.id_agenda_callcenter = x.id_agenda);

SELECT zelta_demo.acerta_sequencias() \gset

-- Pending schedules of the rest of the current week (after now, 8 h to 17 h 45) for about one
-- customer in eight, and late schedules (1 to 20 days ago) for one in twenty-five.
INSERT INTO zelta_crm.agenda_callcenter (codigo_empresa, codigo_cliente, id_agente_vendas, id_tipo_ocorrencia, data_agenda,
  nome_contato, telefone, data_criacao)
SELECT * FROM (
SELECT 1, c.codigo, a.agente1, (ARRAY[3, 4, 8])[zelta_demo.ri(c.k, 620, 1, 3)], s.data_agenda, e.contato, fc.fone,
       s.data_agenda - zelta_demo.ri(c.k, 621, 1, 7) * interval '1 day'
  FROM zelta_demo.cliente c JOIN zelta_demo.cliente_agente a ON a.k = c.k CROSS JOIN zelta_demo.param h
  JOIN zelta_fin.cliente fc ON fc.codigo_cliente = c.codigo JOIN zelta_ven.entidade e ON e.id_entidade = fc.id_entidade
  CROSS JOIN LATERAL (
    SELECT CASE WHEN zelta_demo.r(c.k, 622) < 0.125 THEN
                  greatest(h.hoje + zelta_demo.ri(c.k, 623, 0, 6 - extract(isodow FROM h.hoje)::integer % 7) * interval '1 day'
                             + zelta_demo.ri(c.k, 624, 32, 71) * interval '15 minutes',
                           date_trunc('hour', h.agora) + interval '1 hour' + zelta_demo.ri(c.k, 625, 0, 3) * interval '15 minutes')
                ELSE h.hoje - zelta_demo.ri(c.k, 626, 1, 20) * interval '1 day' + zelta_demo.ri(c.k, 627, 32, 71) * interval '15 minutes'
           END AS data_agenda
     WHERE zelta_demo.r(c.k, 622) < 0.165) s
 WHERE a.agente1 IN (1, 2, 3, 5) AND e.ativa = 1
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8;
