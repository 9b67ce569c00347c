-- PPL_CLIENTES_TELEMARKETING: the columns the console reads, the entry kinds, "my
-- customers" from the agent link of the session user, lateness, served schedules, purchase weekdays,
-- blocked status, view types and weeks. Runs as the demo login ana with the module's role; every
-- change is rolled back. The clock is fixed to the moment the demo was generated.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SELECT set_config('zelta.relogio_fixo', momento::text, false) FROM zelta.carga_demo;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);

-- The result's columns, in the order the console reads them.
DO $$
DECLARE v text;
BEGIN
  SELECT string_agg(p, ',' ORDER BY o) INTO v
    FROM pg_proc f, unnest(f.proargnames, f.proargmodes) WITH ORDINALITY a(p, m, o)
   WHERE f.oid = 'zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing'::regproc AND m = 't';
  ASSERT v = 'tipo,data_agenda,data_agenda_ordenacao,hora_agenda,data_atendimento,id_agente_agenda,nome_agente_agenda,'
          || 'id_agenda_callcenter,codigo_cliente,nome_fantasia,razao_social,id_agente_vendas,nome_contato,telefone,'
          || 'cgc_matriz,cgc,id_entidade,sequencial_regiao_venda,desc_tipo_cliente,desc_regiao_venda,desc_cidade,'
          || 'limite_credito,ultima_compra,codigo_agente_ultima_compra,nome_agente_ultima_compra,dias_ultima_compra,'
          || 'status,meu_cliente', v;
END $$;

-- The demo week of ana: her own customers only, schedules ahead and late, purchase days, blocked customers.
DO $$
DECLARE v_seg timestamp := date_trunc('week', zelta.sysdate());
        n int; n_meus int; n_todos int;
BEGIN
  SELECT count(*), count(*) FILTER (WHERE meu_cliente = 1) INTO n, n_meus
    FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', v_seg);
  ASSERT n > 50 AND n = n_meus, format('meus clientes: %s linhas, %s minhas', n, n_meus);
  SELECT count(*) INTO n_todos FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(0, 'T', v_seg);
  ASSERT n_todos > n, 'todos os clientes lista mais que os meus';
  ASSERT (SELECT count(DISTINCT tipo) FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(0, 'T', v_seg)
           WHERE tipo IN ('A', 'B', 'N', 'C')) = 4, 'a semana da demonstração tem agendados, atrasados e dias de compra';
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(0, 'T', v_seg) WHERE status = 'Bloqueado'),
         'há clientes bloqueados na fila';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(0, 'T', v_seg)
                      WHERE data_agenda_ordenacao IS NULL OR codigo_cliente IS NULL OR tipo IS NULL), 'colunas obrigatórias';
END $$;

BEGIN;
-- Eight customers of ana alone and one of bruno alone, with a clean week: no schedules, calls, purchase
-- days, blocks or orders of today.
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT (SELECT array_agg(codigo_cliente ORDER BY codigo_cliente) FROM (
          SELECT c.codigo_cliente FROM zelta_fin.cliente c JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
           WHERE e.ativa = 1 AND c.cgc_matriz IS NULL
             AND EXISTS (SELECT 1 FROM zelta_fin.cliente_representante r WHERE r.codigo_cliente = c.codigo_cliente
                            AND r.codigo_representante = 1 AND r.data_exclusao IS NULL)
             AND NOT EXISTS (SELECT 1 FROM zelta_fin.cliente_representante r WHERE r.codigo_cliente = c.codigo_cliente
                                AND r.codigo_representante <> 1 AND r.data_exclusao IS NULL)
           ORDER BY c.codigo_cliente LIMIT 8) x) AS c,
       (SELECT min(c.codigo_cliente) FROM zelta_fin.cliente c JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
         WHERE e.ativa = 1 AND EXISTS (SELECT 1 FROM zelta_fin.cliente_representante r WHERE r.codigo_cliente = c.codigo_cliente
                                          AND r.codigo_representante = 2 AND r.data_exclusao IS NULL)
           AND NOT EXISTS (SELECT 1 FROM zelta_fin.cliente_representante r WHERE r.codigo_cliente = c.codigo_cliente
                              AND r.codigo_representante = 1 AND r.data_exclusao IS NULL)) AS cb,
       date_trunc('day', zelta.sysdate()) AS hoje,
       date_trunc('week', zelta.sysdate()) AS seg,
       date_trunc('day', zelta.sysdate())
         + CASE WHEN extract(isodow FROM zelta.sysdate()) = 7 THEN 1 ELSE 0 END * interval '1 day' AS dia_compra;
DELETE FROM zelta_crm.atendimento_callcenter WHERE codigo_cliente IN (SELECT unnest(c) FROM fx UNION SELECT cb FROM fx);
DELETE FROM zelta_crm.agenda_callcenter WHERE codigo_cliente IN (SELECT unnest(c) FROM fx UNION SELECT cb FROM fx);
DELETE FROM zelta_fin.historico_bloqueio_cliente WHERE codigo_cliente IN (SELECT unnest(c) FROM fx);
UPDATE zelta_ven.pedido SET data_emissao = data_emissao - interval '7 days'
 WHERE codigo_cliente IN (SELECT unnest(c) FROM fx) AND data_emissao >= (SELECT hoje FROM fx);
UPDATE zelta_fin.cliente SET compra_seg = '0', compra_ter = '0', compra_qua = '0', compra_qui = '0', compra_sex = '0', compra_sab = '0'
 WHERE codigo_cliente IN (SELECT unnest(c) FROM fx);

-- c1 late schedule, c2 schedule later today, c3 call of today with a sale, c4 call of today without one,
-- c5 purchase day with a preferred hour, c6 purchase day without, c7 nothing, c8 blocked; cb: bruno's.
INSERT INTO zelta_crm.agenda_callcenter (id_agenda_callcenter, codigo_empresa, codigo_cliente, id_agente_vendas, id_tipo_ocorrencia,
                                         data_agenda, nome_contato, telefone, data_criacao)
SELECT 990001, 1, c[1], 1, 3, hoje - interval '3 days' + interval '10 hours', 'CONTATO ATRASADO', '(11) 1111-1111', hoje - interval '4 days' FROM fx
UNION ALL SELECT 990002, 1, c[2], 1, 3, zelta.sysdate() + interval '1 minute', 'CONTATO HOJE', '(11) 2222-2222', hoje FROM fx
UNION ALL SELECT 990003, 1, c[2], 1, 3, seg + interval '7 days 10 hours', 'PRÓXIMA SEMANA', NULL, hoje FROM fx
UNION ALL SELECT 990004, 1, cb, 2, 3, zelta.sysdate() + interval '2 minutes', 'CONTATO DO BRUNO', NULL, hoje FROM fx;
INSERT INTO zelta_crm.atendimento_callcenter (id_atendimento_callcenter, codigo_empresa, codigo_cliente, id_agente_vendas,
                                              inicio_atendimento, final_atendimento, nome_contato, telefone)
SELECT 990003, 1, c[3], 1, zelta.sysdate() - interval '1 second', zelta.sysdate(), 'CONTATO VENDA', NULL FROM fx
UNION ALL SELECT 990004, 1, c[4], 1, zelta.sysdate() - interval '1 second', zelta.sysdate(), 'CONTATO SEM VENDA', NULL FROM fx
UNION ALL SELECT 990005, 1, c[4], 1, zelta.sysdate() - interval '2 seconds', NULL, NULL, NULL FROM fx;
INSERT INTO zelta_crm.historico_ocorrencia (id_atendimento_callcenter, id_tipo_ocorrencia, codigo_empresa, codigo_cliente, data)
SELECT 990003, 1, 1, c[3], zelta.sysdate() FROM fx
UNION ALL SELECT 990004, 2, 1, c[4], zelta.sysdate() FROM fx;
UPDATE zelta_fin.cliente SET compra_seg = '1', compra_ter = '1', compra_qua = '1', compra_qui = '1', compra_sex = '1', compra_sab = '1',
       compra_seg_horario = timestamp '1899-12-30 10:30', compra_ter_horario = timestamp '1899-12-30 10:30',
       compra_qua_horario = timestamp '1899-12-30 10:30', compra_qui_horario = timestamp '1899-12-30 10:30',
       compra_sex_horario = timestamp '1899-12-30 10:30', compra_sab_horario = timestamp '1899-12-30 10:30'
 WHERE codigo_cliente = (SELECT c[5] FROM fx);
UPDATE zelta_fin.cliente SET compra_seg = '1', compra_ter = '1', compra_qua = '1', compra_qui = '1', compra_sex = '1', compra_sab = '1'
 WHERE codigo_cliente = (SELECT c[6] FROM fx);
INSERT INTO zelta_fin.historico_bloqueio_cliente (codigo_cliente, data, tipo, motivo, usuario)
SELECT c[8], zelta.sysdate() - interval '1 day', 'B', 'TESTE', 'TESTE' FROM fx;

CREATE TEMP TABLE fila ON COMMIT DROP AS
SELECT * FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', (SELECT seg FROM fx));

DO $$
DECLARE f fx; r record;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT array_length(f.c, 1) = 8 AND f.cb IS NOT NULL, 'clientes de teste encontrados';
  -- c1: late
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[1];
  ASSERT r.tipo = 'B' AND r.id_agenda_callcenter = 990001 AND r.data_agenda = f.hoje - interval '3 days' + interval '10 hours'
         AND r.hora_agenda = '10:00' AND r.nome_contato = 'CONTATO ATRASADO' AND r.id_agente_agenda = 1
         AND r.nome_agente_agenda = 'ANA' AND r.meu_cliente = 1, format('c1 atrasado: %s', r);
  -- c2: scheduled today, the next week's schedule is not in this week
  ASSERT (SELECT count(*) FROM fila WHERE codigo_cliente = f.c[2]) = 1, 'c2 uma vez';
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[2];
  ASSERT r.tipo = 'A' AND r.id_agenda_callcenter = 990002 AND r.telefone = '(11) 2222-2222', format('c2 agendado: %s', r);
  -- c3 / c4: today's calls with and without a sale
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[3];
  ASSERT r.tipo = 'M' AND r.data_atendimento IS NOT NULL AND r.id_agente_agenda = 1, format('c3 venda: %s', r);
  ASSERT (SELECT count(*) FROM fila WHERE codigo_cliente = f.c[4]) = 1, 'c4 uma vez';
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[4];
  ASSERT r.tipo = 'L' AND r.nome_contato = 'CONTATO SEM VENDA', format('c4 sem venda: %s', r);
  -- c5 / c6: purchase days from today on, with and without the preferred hour
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[5] ORDER BY data_agenda LIMIT 1;
  ASSERT r.tipo = 'C' AND r.data_agenda = f.dia_compra + interval '10:30' AND r.hora_agenda = '10:30', format('c5: %s', r);
  ASSERT NOT EXISTS (SELECT 1 FROM fila WHERE codigo_cliente = f.c[5] AND data_agenda < f.hoje), 'dias de compra passados não entram';
  ASSERT (SELECT count(*) FROM fila WHERE codigo_cliente = f.c[5])
         = 6 - (extract(isodow FROM f.hoje)::int % 7) + CASE WHEN extract(isodow FROM f.hoje) = 7 THEN 0 ELSE 1 END,
         'um dia de compra por dia útil restante da semana';
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[6] ORDER BY data_agenda LIMIT 1;
  ASSERT r.tipo = 'N' AND r.data_agenda = f.dia_compra AND r.hora_agenda IS NULL, format('c6: %s', r);
  -- c7: no entry: 'N' without a date; c8 blocked
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[7];
  ASSERT r.tipo = 'N' AND r.data_agenda IS NULL AND r.data_agenda_ordenacao IS NOT NULL AND r.status = 'Liberado', format('c7: %s', r);
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[8];
  ASSERT r.status = 'Bloqueado', format('c8 bloqueado: %s', r);
  -- customer data of a row
  SELECT * INTO r FROM fila WHERE codigo_cliente = f.c[7];
  ASSERT r.razao_social = (SELECT razao_social FROM zelta_fin.cliente WHERE codigo_cliente = f.c[7])
     AND r.cgc = (SELECT cgc FROM zelta_fin.cliente WHERE codigo_cliente = f.c[7])
     AND r.id_agente_vendas = 1 AND r.desc_cidade IS NOT NULL AND r.desc_regiao_venda IS NOT NULL
     AND r.desc_tipo_cliente IS NOT NULL AND r.limite_credito >= 0, format('dados do cliente: %s', r);
  -- bruno's customer is not mine
  ASSERT NOT EXISTS (SELECT 1 FROM fila WHERE codigo_cliente = f.cb), 'cliente do bruno fora de meus clientes';
  ASSERT (SELECT meu_cliente FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(0, 'T', f.seg)
           WHERE codigo_cliente = f.cb AND id_agenda_callcenter = 990004) = 0, 'todos: cliente do bruno com meu_cliente 0';
END $$;

-- Ordering: kind, then the ordering date.
DO $$
BEGIN
  ASSERT NOT EXISTS (SELECT 1 FROM (SELECT tipo, data_agenda_ordenacao,
                                           lag(tipo) OVER w AS t0, lag(data_agenda_ordenacao) OVER w AS d0
                                      FROM (SELECT *, row_number() OVER () AS n FROM
                                              zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', (SELECT seg FROM fx))) q
                                    WINDOW w AS (ORDER BY n)) x
                      WHERE t0 > tipo OR (t0 = tipo AND d0 > data_agenda_ordenacao)), 'ordem tipo, data_agenda_ordenacao';
END $$;

-- View types: 'A' only schedules and calls; 'D' adds purchase days; 'T' everybody.
DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'A', f.seg)
                      WHERE tipo IN ('C', 'N')), 'A: sem dias de compra';
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'A', f.seg) WHERE codigo_cliente = f.c[1]), 'A: agendas';
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'D', f.seg) WHERE codigo_cliente = f.c[6]), 'D: dia de compra';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'D', f.seg) WHERE codigo_cliente = f.c[7]), 'D: sem os demais';
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, NULL, f.seg) WHERE codigo_cliente = f.c[7]), 'nulo vale T';
END $$;

-- Next week: its schedules as 'A', late schedules still there, no calls of today.
DO $$
DECLARE f fx; r record;
BEGIN
  SELECT * INTO f FROM fx;
  SELECT * INTO r FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', f.seg + interval '7 days')
   WHERE codigo_cliente = f.c[2] AND tipo = 'A';
  ASSERT r.id_agenda_callcenter = 990003, format('próxima semana: %s', r);
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', f.seg + interval '7 days')
                  WHERE codigo_cliente = f.c[1] AND tipo = 'B'), 'atrasado continua';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', f.seg + interval '7 days')
                      WHERE codigo_cliente IN (f.c[3], f.c[4]) AND tipo IN ('L', 'M')), 'atendimentos só na semana de hoje';
END $$;

-- A served schedule leaves the queue; an order of today typed outside the call centre shows as 'X'.
INSERT INTO zelta_crm.atendimento_callcenter (codigo_empresa, id_agenda_callcenter, codigo_cliente, id_agente_vendas, inicio_atendimento)
SELECT 1, 990001, c[1], 1, zelta.sysdate() FROM fx;
INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, situacao,
                              data_emissao, data_criacao, origem)
SELECT 990001, '990001', 1, c[7], 1, 'A', hoje, zelta.sysdate(), 'E' FROM fx;
DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', f.seg)
                      WHERE id_agenda_callcenter = 990001), 'agenda atendida sai da fila';
  ASSERT (SELECT tipo FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', f.seg)
           WHERE codigo_cliente = f.c[7]) = 'X', 'pedido de hoje fora do telemarketing';
  ASSERT (SELECT count(*) FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', f.seg)
           WHERE codigo_cliente = f.c[7]) = 1, 'uma linha para c7';
END $$;
ROLLBACK;

-- The last purchase of every queued customer, read through the index, is the customer's latest order
-- of the company that was not cancelled (the plain sort over all its orders), in both companies.
DO $$
DECLARE diferencas bigint;
BEGIN
  FOR e IN 1 .. 2 LOOP
    PERFORM zelta.pkg_zelta__set_empresa(e);
    WITH fila AS (
      SELECT DISTINCT codigo_cliente, ultima_compra, codigo_agente_ultima_compra, nome_agente_ultima_compra, dias_ultima_compra
        FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(0, 'T', date_trunc('week', zelta.sysdate()))),
    referencia AS (
      SELECT DISTINCT ON (f.codigo_cliente) f.codigo_cliente, p.data_emissao, p.codigo_representante, r.nome_fantasia,
             date_part('day', date_trunc('day', zelta.sysdate()) - date_trunc('day', p.data_emissao))::numeric AS dias
        FROM fila f
        LEFT JOIN zelta_ven.pedido p ON p.codigo_cliente = f.codigo_cliente AND p.codigo_empresa = e AND p.situacao <> 'C'
        LEFT JOIN zelta_fin.representante r ON r.codigo_representante = p.codigo_representante
       ORDER BY f.codigo_cliente, p.data_emissao DESC, p.sequencial_pedido DESC)
    SELECT (SELECT count(*) FROM (TABLE fila EXCEPT ALL TABLE referencia) x)
         + (SELECT count(*) FROM (TABLE referencia EXCEPT ALL TABLE fila) x) INTO diferencas;
    ASSERT diferencas = 0, format('empresa %s: %s linhas diferentes', e, diferencas);
  END LOOP;
  PERFORM zelta.pkg_zelta__set_empresa(1);
END $$;

-- bruno sees his own customers; a company without call-centre parameters still gets its queue.
RESET ROLE;
RESET SESSION AUTHORIZATION;
SET SESSION AUTHORIZATION bruno;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);
DO $$
BEGIN
  ASSERT (SELECT count(*) FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', date_trunc('week', zelta.sysdate())) q
           WHERE NOT EXISTS (SELECT 1 FROM zelta_fin.cliente_representante r WHERE r.codigo_cliente = q.codigo_cliente
                                AND r.codigo_representante = 2 AND r.data_exclusao IS NULL)) = 0, 'bruno: só clientes dele';
  PERFORM zelta.pkg_zelta__set_empresa(2);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(1, 'T', date_trunc('week', zelta.sysdate()))
                      WHERE tipo IN ('A', 'B', 'L', 'M')), 'empresa 2 sem agendas do call center';
END $$;
