-- ZELTA_CRM.PKG_AGENDA_CALLCENTER.PPL_CLIENTES_TELEMARKETING (my customers only 1/0, view type, Monday of
-- the week): the week's call queue of the working company, one row per entry.
-- Week: the Sunday on or before P_DATA_INICIO_SEMANA up to the Saturday after it. "My customers":
-- those linked (CLIENTE_REPRESENTANTE without DATA_EXCLUSAO) to an agent whose entity is the session
-- user's employee entity (ZELTA_RH.FUNCIONARIO.USERNAME = zelta.usuario()); MEU_CLIENTE marks them.
-- Entries (TIPO):
--   'A' schedule not yet served (no call refers to it) from today to the end of the week;
--   'B' schedule not yet served dated before today (late, any age);
--   'M' / 'L' a call of today (when today is in the week) with an occurrence registered, with a sale
--       (an occurrence naming an order or of a sale type) / without one; one row per customer;
--   'X' / 'Z' an order of today not named by any occurrence: typed outside the call centre / a store
--       order split from a chain order; only for customers without a call today;
--   'C' / 'N' (view types 'T' and 'D') a purchase weekday of the customer from today to Saturday with /
--       without a preferred hour (DATA_AGENDA = that day at the hour / at 00:00), unless the customer
--       has a schedule entry on that day, or, for today, a call or order entry;
--   'N' (view type 'T') every other active customer, without DATA_AGENDA.
-- View type 'A' lists schedules, calls and orders only. STATUS is 'Bloqueado' when the customer's
-- latest block record is 'B', else 'Liberado'. Purchase-day and 'T' entries skip inactive entities.
CREATE FUNCTION zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(
  p_meus_clientes numeric, p_tipo_visualizacao varchar, p_data_inicio_semana timestamp)
RETURNS TABLE (tipo varchar, data_agenda timestamp, data_agenda_ordenacao timestamp, hora_agenda varchar,
               data_atendimento timestamp, id_agente_agenda numeric, nome_agente_agenda varchar,
               id_agenda_callcenter numeric, codigo_cliente numeric, nome_fantasia varchar, razao_social varchar,
               id_agente_vendas numeric, nome_contato varchar, telefone varchar, cgc_matriz varchar, cgc varchar,
               id_entidade numeric, sequencial_regiao_venda numeric, desc_tipo_cliente varchar,
               desc_regiao_venda varchar, desc_cidade varchar, limite_credito numeric, ultima_compra timestamp,
               codigo_agente_ultima_compra numeric, nome_agente_ultima_compra varchar, dias_ultima_compra numeric,
               status varchar, meu_cliente numeric)
LANGUAGE sql STABLE AS $$
WITH par AS (
  SELECT zelta.pkg_zelta__get_empresa() AS emp,
         date_trunc('day', zelta.sysdate()) AS hoje,
         date_trunc('day', coalesce(p_data_inicio_semana, zelta.sysdate()))
           - (extract(isodow FROM coalesce(p_data_inicio_semana, zelta.sysdate()))::integer % 7) * interval '1 day' AS ini,
         upper(coalesce(nullif(trim(p_tipo_visualizacao), ''), 'T')) AS vis
), meus AS (
  SELECT r.codigo_representante
    FROM zelta_fin.representante r JOIN zelta_rh.funcionario f ON f.id_entidade = r.id_entidade
   WHERE f.username = zelta.usuario()
), meus_clientes AS (
  SELECT DISTINCT cr.codigo_cliente FROM zelta_fin.cliente_representante cr
   WHERE cr.data_exclusao IS NULL AND cr.codigo_representante IN (SELECT codigo_representante FROM meus)
), escopo AS (
  SELECT c.codigo_cliente, c.id_entidade FROM zelta_fin.cliente c
   WHERE coalesce(p_meus_clientes, 0) <> 1 OR c.codigo_cliente IN (SELECT codigo_cliente FROM meus_clientes)
), ativos AS (
  SELECT s.codigo_cliente FROM escopo s JOIN zelta_ven.entidade e ON e.id_entidade = s.id_entidade WHERE e.ativa = 1
), agenda AS (
  SELECT CASE WHEN a.data_agenda < par.hoje THEN 'B' ELSE 'A' END AS tipo, a.data_agenda, a.id_agenda_callcenter,
         a.codigo_cliente, a.id_agente_vendas AS id_agente, a.nome_contato, a.telefone, NULL::timestamp AS data_atendimento
    FROM zelta_crm.agenda_callcenter a, par
   WHERE a.codigo_empresa = par.emp
     AND (a.data_agenda < par.hoje OR (a.data_agenda >= par.ini AND a.data_agenda < par.ini + interval '7 days'))
     AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter x WHERE x.id_agenda_callcenter = a.id_agenda_callcenter)
     AND a.codigo_cliente IN (SELECT codigo_cliente FROM escopo)
), atend AS (
  SELECT DISTINCT ON (x.codigo_cliente)
         CASE WHEN x.venda THEN 'M' ELSE 'L' END AS tipo, x.inicio_atendimento AS data_agenda, x.id_agenda_callcenter,
         x.codigo_cliente, x.id_agente_vendas AS id_agente, x.nome_contato, x.telefone, x.inicio_atendimento AS data_atendimento
    FROM (SELECT a.*, EXISTS (SELECT 1 FROM zelta_crm.historico_ocorrencia h
                                JOIN zelta_crm.tipo_ocorrencia t ON t.id_tipo_ocorrencia = h.id_tipo_ocorrencia
                               WHERE h.id_atendimento_callcenter = a.id_atendimento_callcenter
                                 AND (h.sequencial_pedido IS NOT NULL OR t.ocorrencia_venda = 1)) AS venda
            FROM zelta_crm.atendimento_callcenter a, par
           WHERE a.codigo_empresa = par.emp
             AND a.inicio_atendimento >= par.hoje AND a.inicio_atendimento < par.hoje + interval '1 day'
             AND par.hoje >= par.ini AND par.hoje < par.ini + interval '7 days'
             AND EXISTS (SELECT 1 FROM zelta_crm.historico_ocorrencia h WHERE h.id_atendimento_callcenter = a.id_atendimento_callcenter)
             AND a.codigo_cliente IN (SELECT codigo_cliente FROM escopo)) x
   ORDER BY x.codigo_cliente, x.venda DESC, x.inicio_atendimento DESC
), outras AS (
  SELECT DISTINCT ON (p.codigo_cliente)
         CASE WHEN p.sequencial_pedido_origem IS NOT NULL THEN 'Z' ELSE 'X' END AS tipo,
         coalesce(p.data_criacao, p.data_emissao) AS data_agenda, NULL::numeric AS id_agenda_callcenter,
         p.codigo_cliente, p.codigo_representante AS id_agente, NULL::varchar AS nome_contato, NULL::varchar AS telefone,
         NULL::timestamp AS data_atendimento
    FROM zelta_ven.pedido p, par
   WHERE p.codigo_empresa = par.emp AND p.data_emissao >= par.hoje AND p.data_emissao < par.hoje + interval '1 day'
     AND par.hoje >= par.ini AND par.hoje < par.ini + interval '7 days'
     AND p.situacao <> 'C'
     AND NOT EXISTS (SELECT 1 FROM zelta_crm.historico_ocorrencia h WHERE h.sequencial_pedido = p.sequencial_pedido)
     AND p.codigo_cliente NOT IN (SELECT codigo_cliente FROM atend)
     AND p.codigo_cliente IN (SELECT codigo_cliente FROM escopo)
   ORDER BY p.codigo_cliente, p.sequencial_pedido DESC
), compra AS (
  SELECT CASE WHEN dc.horario IS NOT NULL THEN 'C' ELSE 'N' END AS tipo,
         d.dia + coalesce(dc.horario - date_trunc('day', dc.horario), interval '0') AS data_agenda,
         NULL::numeric AS id_agenda_callcenter, c.codigo_cliente, NULL::numeric AS id_agente,
         NULL::varchar AS nome_contato, NULL::varchar AS telefone, NULL::timestamp AS data_atendimento
    FROM par
    CROSS JOIN LATERAL (SELECT par.ini + n * interval '1 day' AS dia, n AS dia_semana
                          FROM generate_series(1, 6) n WHERE par.ini + n * interval '1 day' >= par.hoje) d
    CROSS JOIN zelta_fin.cliente c
    CROSS JOIN LATERAL zelta_crm.dia_compra(c, d.dia_semana) dc
   WHERE par.vis IN ('T', 'D') AND dc.compra
     AND c.codigo_cliente IN (SELECT codigo_cliente FROM ativos)
     AND NOT EXISTS (SELECT 1 FROM agenda g WHERE g.codigo_cliente = c.codigo_cliente
                                              AND date_trunc('day', greatest(g.data_agenda, par.hoje)) = d.dia)
     AND NOT (d.dia = par.hoje AND (c.codigo_cliente IN (SELECT codigo_cliente FROM atend)
                                    OR c.codigo_cliente IN (SELECT codigo_cliente FROM outras)))
), sem_agenda AS (
  SELECT 'N' AS tipo, NULL::timestamp AS data_agenda, NULL::numeric AS id_agenda_callcenter, s.codigo_cliente,
         NULL::numeric AS id_agente, NULL::varchar AS nome_contato, NULL::varchar AS telefone, NULL::timestamp AS data_atendimento
    FROM par, ativos s
   WHERE par.vis = 'T'
     AND s.codigo_cliente NOT IN (SELECT codigo_cliente FROM agenda UNION ALL SELECT codigo_cliente FROM atend
                                  UNION ALL SELECT codigo_cliente FROM outras UNION ALL SELECT codigo_cliente FROM compra)
), entradas AS (
  SELECT * FROM agenda UNION ALL SELECT * FROM atend UNION ALL SELECT * FROM outras
  UNION ALL SELECT * FROM compra UNION ALL SELECT * FROM sem_agenda
), clientes_fila AS (
  SELECT DISTINCT codigo_cliente FROM entradas
), agente AS (
  -- the customer's agent: the session user's own when linked, else the lowest code
  SELECT DISTINCT ON (cr.codigo_cliente) cr.codigo_cliente, cr.codigo_representante
    FROM zelta_fin.cliente_representante cr
   WHERE cr.data_exclusao IS NULL AND cr.codigo_cliente IN (SELECT codigo_cliente FROM clientes_fila)
   ORDER BY cr.codigo_cliente, CASE WHEN cr.codigo_representante IN (SELECT codigo_representante FROM meus) THEN 0 ELSE 1 END,
            cr.codigo_representante
), ultima AS (
  -- one look into the index of the customer's orders per listed customer
  SELECT f.codigo_cliente, u.data_emissao, u.codigo_representante
    FROM clientes_fila f CROSS JOIN par
   CROSS JOIN LATERAL (SELECT p.data_emissao, p.codigo_representante
                         FROM zelta_ven.pedido p
                        WHERE p.codigo_cliente = f.codigo_cliente AND p.codigo_empresa = par.emp AND p.situacao <> 'C'
                        ORDER BY p.data_emissao DESC, p.sequencial_pedido DESC
                        LIMIT 1) u
), bloqueio AS (
  SELECT DISTINCT ON (h.codigo_cliente) h.codigo_cliente, h.tipo
    FROM zelta_fin.historico_bloqueio_cliente h
   ORDER BY h.codigo_cliente, h.data DESC, h.id_historico_bloqueio DESC
), atendido_hoje AS (
  SELECT a.codigo_cliente, max(a.inicio_atendimento) AS inicio_atendimento
    FROM zelta_crm.atendimento_callcenter a, par
   WHERE a.codigo_empresa = par.emp AND a.inicio_atendimento >= par.hoje AND a.inicio_atendimento < par.hoje + interval '1 day'
   GROUP BY a.codigo_cliente
)
SELECT e.tipo::varchar,
       e.data_agenda::timestamp,
       coalesce(e.data_agenda, par.hoje + interval '23:59:59')::timestamp,
       CASE WHEN e.data_agenda IS NOT NULL AND NOT (e.tipo = 'N' AND e.data_agenda = date_trunc('day', e.data_agenda))
            THEN to_char(e.data_agenda, 'HH24:MI') END::varchar,
       coalesce(e.data_atendimento, ha.inicio_atendimento)::timestamp,
       e.id_agente,
       ra.nome_fantasia::varchar,
       e.id_agenda_callcenter,
       c.codigo_cliente,
       coalesce(c.nome_fantazia, c.razao_social)::varchar,
       c.razao_social::varchar,
       coalesce(e.id_agente, ag.codigo_representante),
       coalesce(e.nome_contato, ent.contato)::varchar,
       coalesce(e.telefone, c.fone, ent.fone)::varchar,
       c.cgc_matriz::varchar,
       c.cgc::varchar,
       c.id_entidade,
       c.sequencial_regiao_venda,
       tc.descricao::varchar,
       rv.descricao::varchar,
       coalesce(cid.descricao, c.cidade)::varchar,
       coalesce(c.limite_credito, 0),
       uc.data_emissao::timestamp,
       uc.codigo_representante,
       ruc.nome_fantasia::varchar,
       date_part('day', par.hoje - date_trunc('day', uc.data_emissao))::numeric,
       CASE WHEN bl.tipo = 'B' THEN 'Bloqueado' ELSE 'Liberado' END::varchar,
       CASE WHEN mc.codigo_cliente IS NOT NULL THEN 1 ELSE 0 END::numeric
  FROM entradas e
  CROSS JOIN par
  JOIN zelta_fin.cliente c ON c.codigo_cliente = e.codigo_cliente
  LEFT JOIN zelta_ven.entidade ent ON ent.id_entidade = c.id_entidade
  LEFT JOIN zelta_fin.representante ra ON ra.codigo_representante = e.id_agente
  LEFT JOIN zelta_fin.tipo_cliente tc ON tc.id_tipo_cliente = c.id_tipo_cliente
  LEFT JOIN zelta_ven.regiao_venda rv ON rv.sequencial_regiao_venda = c.sequencial_regiao_venda
  LEFT JOIN zelta_fin.cidade cid ON cid.id_cidade = c.codigo_cidade
  LEFT JOIN meus_clientes mc ON mc.codigo_cliente = c.codigo_cliente
  LEFT JOIN agente ag ON ag.codigo_cliente = c.codigo_cliente
  LEFT JOIN ultima uc ON uc.codigo_cliente = c.codigo_cliente
  LEFT JOIN zelta_fin.representante ruc ON ruc.codigo_representante = uc.codigo_representante
  LEFT JOIN bloqueio bl ON bl.codigo_cliente = c.codigo_cliente
  LEFT JOIN atendido_hoje ha ON ha.codigo_cliente = c.codigo_cliente
 ORDER BY 1, 3, 10
$$;
