-- ZELTA_FIN: customer package (PKG_CLIENTE), debit accumulation (PKG_ACUMULO_DEBITO), titles
-- (PKG_TITULO_RECEBER), post-dated cheques (PKG_CHEQUE_PRE), billing species (PKG_ESPECIE_COBRANCA)
-- and the finance package's VENCIMENTO_PRORROGADO (PKG_FINANCEIRO).

-- PKG_FINANCEIRO.VENCIMENTO_PRORROGADO: a due date falling on Saturday or Sunday moves to Monday.
CREATE FUNCTION zelta_fin.pkg_financeiro__vencimento_prorrogado(p_codigo_empresa numeric, p_data timestamp)
RETURNS timestamp(0) LANGUAGE sql IMMUTABLE AS $$
  SELECT (date_trunc('day', p_data)
          + CASE extract(isodow FROM p_data) WHEN 6 THEN 2 WHEN 7 THEN 1 ELSE 0 END * interval '1 day')::timestamp(0)
$$;

-- Open debts of customers: receivable titles and post-dated cheques with their due dates.
CREATE VIEW zelta_fin.v_debito_cliente AS
  SELECT 'TIT'::varchar(3) AS tipo, t.sequencial_titulo_receber AS chave, t.codigo_cliente, t.codigo_empresa,
         t.data_emissao, t.data_vencimento, t.valor, t.data_baixa, t.valor_recebido
    FROM zelta_fin.titulo_receber t
  UNION ALL
  SELECT 'CHE', c.id_cheque_pre, c.codigo_cliente, c.codigo_empresa, c.data_cheque, c.vencimento, c.valor,
         c.data_baixa, c.valor_baixado
    FROM zelta_fin.cheque_pre c;

-- PKG_CLIENTE ------------------------------------------------------------------------------------

-- The customers whose credit is judged together with P_CODIGO_CLIENTE: the whole chain (same
-- CGC_MATRIZ) unless the customer has no head office or ignores it; else the customer alone.
-- A few rows: callers then look up each customer's orders and debts through their indexes.
CREATE FUNCTION zelta_fin.pkg_cliente__clientes_credito(p_codigo_cliente numeric)
RETURNS SETOF numeric LANGUAGE sql STABLE ROWS 10 AS $$
  SELECT r.codigo_cliente
    FROM zelta_fin.cliente c
    JOIN zelta_fin.cliente r ON r.cgc_matriz = c.cgc_matriz
   WHERE c.codigo_cliente = p_codigo_cliente
     AND c.cgc_matriz IS NOT NULL AND coalesce(c.ignorar_limite_credito_matriz, 0) <> 1
  UNION
  SELECT p_codigo_cliente
$$;

-- PKG_CLIENTE.LIMITE_CREDITO: the head office's limit for a chain customer (unless it ignores its
-- head office), else the customer's own; null when neither is set.
CREATE FUNCTION zelta_fin.pkg_cliente__limite_credito(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN c.cgc_matriz IS NOT NULL AND coalesce(c.ignorar_limite_credito_matriz, 0) <> 1
              THEN coalesce((SELECT m.limite_credito FROM zelta_fin.cliente m
                              WHERE m.cgc = c.cgc_matriz ORDER BY m.codigo_cliente LIMIT 1), c.limite_credito)
              ELSE c.limite_credito END
    FROM zelta_fin.cliente c WHERE c.codigo_cliente = p_codigo_cliente
$$;

-- PKG_CLIENTE.VALOR_DEBITO: open value of the titles and post-dated cheques of the customers judged
-- together (see CLIENTES_CREDITO).
CREATE FUNCTION zelta_fin.pkg_cliente__valor_debito(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(d.valor - coalesce(d.valor_recebido, 0)), 0)
    FROM zelta_fin.v_debito_cliente d
   WHERE d.codigo_cliente IN (SELECT zelta_fin.pkg_cliente__clientes_credito(p_codigo_cliente))
     AND d.data_baixa IS NULL
$$;

-- PKG_CLIENTE.PEDIDOS_PENDENTES: value of the not yet invoiced orders ('A', 'E')
-- of the customers judged together, in the company (0 = every company), other than P_SEQUENCIAL_PEDIDO.
CREATE FUNCTION zelta_fin.pkg_cliente__pedidos_pendentes(p_codigo_cliente numeric, p_codigo_empresa numeric DEFAULT 0,
                                                         p_sequencial_pedido numeric DEFAULT 0)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(zelta_ven.pkg_pedido__valor_item(i, pr)), 0)
    FROM zelta_ven.pedido p
    JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
    JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE p.codigo_cliente IN (SELECT zelta_fin.pkg_cliente__clientes_credito(p_codigo_cliente))
     AND p.situacao IN ('A', 'E')
     AND (coalesce(p_codigo_empresa, 0) = 0 OR p.codigo_empresa = p_codigo_empresa)
     AND p.sequencial_pedido <> coalesce(p_sequencial_pedido, 0)
$$;

-- PKG_CLIENTE.RETORNA_LOCAL_ENTREGA: the address text of a delivery place, or of the customer's main
-- address when the place is null or 0.
CREATE FUNCTION zelta_fin.pkg_cliente__retorna_local_entrega(p_codigo_cliente numeric,
                                                            p_sequencial_local_entrega numeric DEFAULT NULL)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT concat_ws(' - ',
                   nullif(concat_ws(', ', a.endereco, a.numero), ''),
                   a.bairro,
                   nullif(concat_ws('/', a.cidade, a.uf), ''),
                   'CEP: ' || a.cep)::varchar
    FROM (SELECT l.endereco, l.numero, l.bairro, l.cidade, l.uf, l.cep
            FROM zelta_fin.local_entrega l
           WHERE coalesce(p_sequencial_local_entrega, 0) <> 0
             AND l.sequencial_local_entrega = p_sequencial_local_entrega
             AND l.codigo_cliente = p_codigo_cliente
          UNION ALL
          SELECT c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.cep
            FROM zelta_fin.cliente c
           WHERE coalesce(p_sequencial_local_entrega, 0) = 0 AND c.codigo_cliente = p_codigo_cliente) a
$$;

-- PKG_CLIENTE.RETORNA_NOME_CLIENTE: company name when the company shows customers by company name
-- (PARAMETROS.TIPO_NOME_CLIENTE 'R'), else the trade name (company name when it has none).
CREATE FUNCTION zelta_fin.pkg_cliente__retorna_nome_cliente(p_codigo_cliente numeric, p_codigo_empresa numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN coalesce((SELECT tipo_nome_cliente FROM zelta_ven.parametros WHERE codigo_empresa = p_codigo_empresa), 'F') = 'R'
              THEN c.razao_social ELSE coalesce(c.nome_fantazia, c.razao_social) END::varchar
    FROM zelta_fin.cliente c WHERE c.codigo_cliente = p_codigo_cliente
$$;

-- PKG_CLIENTE.MEDIA_DIAS_ATRASO: average delay in days of the customer's paid titles and cheques
-- (settlement minus the extended due date, early payment counting 0); P_TIPO 'A' plain average,
-- 'V' weighted by value. 0 without paid debts.
CREATE FUNCTION zelta_fin.pkg_cliente__media_dias_atraso(p_codigo_cliente numeric, p_tipo varchar DEFAULT 'A')
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(round(CASE WHEN upper(p_tipo) = 'V'
                             THEN sum(x.atraso * x.valor) / nullif(sum(x.valor), 0)
                             ELSE avg(x.atraso) END, 2), 0)
    FROM (SELECT greatest(date_part('day', date_trunc('day', d.data_baixa)
                   - zelta_fin.pkg_financeiro__vencimento_prorrogado(d.codigo_empresa, d.data_vencimento))::numeric, 0) AS atraso,
                 d.valor
            FROM zelta_fin.v_debito_cliente d
           WHERE d.codigo_cliente = p_codigo_cliente AND d.data_baixa IS NOT NULL) x
$$;

-- PKG_CLIENTE.BLOQUEIO_DESBLOQUEIO_MANUAL: records a manual block ('B') or release ('D') of a customer
-- in its block history, by the session user at the server time.
CREATE FUNCTION zelta_fin.pkg_cliente__bloqueio_desbloqueio_manual(
  p_codigo_cliente numeric, p_motivo varchar, p_tipo_motivo numeric, p_tipo varchar,
  p_sequencial_situacao_anterior numeric, p_codigo_empresa numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM zelta_fin.cliente WHERE codigo_cliente = p_codigo_cliente) THEN
    RAISE EXCEPTION 'Cliente % não cadastrado.', p_codigo_cliente;
  END IF;
  IF coalesce(upper(p_tipo), '?') NOT IN ('B', 'D') THEN
    RAISE EXCEPTION 'Tipo de bloqueio inválido: %. Use B (bloqueio) ou D (desbloqueio).', coalesce(p_tipo, 'nulo');
  END IF;
  INSERT INTO zelta_fin.historico_bloqueio_cliente
         (codigo_cliente, data, tipo, motivo, tipo_motivo, usuario, sequencial_situacao_anterior, codigo_empresa)
  VALUES (p_codigo_cliente, zelta.sysdate(), upper(p_tipo), p_motivo, p_tipo_motivo, zelta.usuario(),
          p_sequencial_situacao_anterior, nullif(p_codigo_empresa, 0));
END $$;

-- PKG_ACUMULO_DEBITO ----------------------------------------------------------------------------------
-- Open debts of the customer by due date: VENCIDO before today, VINCENDO within 30 days from today,
-- A_VENCER later.
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__vencido(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(d.valor - coalesce(d.valor_recebido, 0)), 0) FROM zelta_fin.v_debito_cliente d
   WHERE d.codigo_cliente = p_codigo_cliente AND d.data_baixa IS NULL
     AND d.data_vencimento < date_trunc('day', zelta.sysdate())
$$;
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__vincendo(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(d.valor - coalesce(d.valor_recebido, 0)), 0) FROM zelta_fin.v_debito_cliente d
   WHERE d.codigo_cliente = p_codigo_cliente AND d.data_baixa IS NULL
     AND d.data_vencimento >= date_trunc('day', zelta.sysdate())
     AND d.data_vencimento < date_trunc('day', zelta.sysdate()) + interval '31 days'
$$;
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__a_vencer(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(d.valor - coalesce(d.valor_recebido, 0)), 0) FROM zelta_fin.v_debito_cliente d
   WHERE d.codigo_cliente = p_codigo_cliente AND d.data_baixa IS NULL
     AND d.data_vencimento >= date_trunc('day', zelta.sysdate()) + interval '31 days'
$$;
-- Last purchase: value and date of the customer's latest invoice that is not cancelled.
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__ultima_compra(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT n.valor_total FROM zelta_mat.nota_saida n
                    WHERE n.codigo_cliente = p_codigo_cliente AND n.situacao <> 'C'
                    ORDER BY n.data_emissao DESC, n.id_nota_saida DESC LIMIT 1), 0)
$$;
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__data_ultima_compra(p_codigo_cliente numeric)
RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT n.data_emissao FROM zelta_mat.nota_saida n
   WHERE n.codigo_cliente = p_codigo_cliente AND n.situacao <> 'C'
   ORDER BY n.data_emissao DESC, n.id_nota_saida DESC LIMIT 1
$$;
-- Largest accumulation: the greatest total of debts open at the same time (measured at each
-- emission date), and the date it was reached.
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__acumulos(p_codigo_cliente numeric)
RETURNS TABLE (data timestamp, valor numeric) LANGUAGE sql STABLE AS $$
  SELECT e.data_emissao, sum(d.valor)
    FROM (SELECT DISTINCT data_emissao FROM zelta_fin.v_debito_cliente WHERE codigo_cliente = p_codigo_cliente) e
    JOIN zelta_fin.v_debito_cliente d
      ON d.codigo_cliente = p_codigo_cliente AND d.data_emissao <= e.data_emissao
     AND (d.data_baixa IS NULL OR d.data_baixa > e.data_emissao)
   GROUP BY e.data_emissao
$$;
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__maior_acumulo(p_codigo_cliente numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(valor), 0) FROM zelta_fin.pkg_acumulo_debito__acumulos(p_codigo_cliente)
$$;
CREATE FUNCTION zelta_fin.pkg_acumulo_debito__data_maior_acumulo(p_codigo_cliente numeric)
RETURNS timestamp(0) LANGUAGE sql STABLE AS $$
  SELECT data FROM zelta_fin.pkg_acumulo_debito__acumulos(p_codigo_cliente) ORDER BY valor DESC, data DESC LIMIT 1
$$;

-- PKG_TITULO_RECEBER and PKG_CHEQUE_PRE ----------------------------------------------------------------
-- Open value: value less what was received, 0 once settled. Updated value at P_DATA: the open value
-- plus, after the extended due date, a 2% fine and 1% interest per 30 days (pro rata); for a
-- settled debt, the value received.
CREATE FUNCTION zelta_fin.valor_atualizado_debito(p_valor numeric, p_recebido numeric, p_baixa timestamp,
                                                  p_vencimento timestamp, p_codigo_empresa numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
           WHEN p_baixa IS NOT NULL THEN coalesce(p_recebido, 0)
           WHEN date_trunc('day', p_data) > zelta_fin.pkg_financeiro__vencimento_prorrogado(p_codigo_empresa, p_vencimento)
           THEN round((p_valor - coalesce(p_recebido, 0))
                      * (1.02 + 0.01 * date_part('day', date_trunc('day', p_data) - date_trunc('day', p_vencimento))::numeric / 30), 2)
           ELSE p_valor - coalesce(p_recebido, 0)
         END
$$;

CREATE FUNCTION zelta_fin.pkg_titulo_receber__valor_aberto(p_sequencial_titulo_receber numeric,
                                                          p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN t.data_baixa IS NULL THEN t.valor - coalesce(t.valor_recebido, 0) ELSE 0 END
    FROM zelta_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
CREATE FUNCTION zelta_fin.pkg_titulo_receber__valor_atualizado(p_sequencial_titulo_receber numeric,
                                                              p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT zelta_fin.valor_atualizado_debito(t.valor, t.valor_recebido, t.data_baixa, t.data_vencimento,
                                           t.codigo_empresa, coalesce(p_data, zelta.sysdate()))
    FROM zelta_fin.titulo_receber t WHERE t.sequencial_titulo_receber = p_sequencial_titulo_receber
$$;
CREATE FUNCTION zelta_fin.pkg_cheque_pre__valor_aberto(p_id_cheque_pre numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN c.data_baixa IS NULL THEN c.valor - coalesce(c.valor_baixado, 0) ELSE 0 END
    FROM zelta_fin.cheque_pre c WHERE c.id_cheque_pre = p_id_cheque_pre
$$;
CREATE FUNCTION zelta_fin.pkg_cheque_pre__valor_atualizado(p_id_cheque_pre numeric, p_data timestamp DEFAULT NULL)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT zelta_fin.valor_atualizado_debito(c.valor, c.valor_baixado, c.data_baixa, c.vencimento,
                                           c.codigo_empresa, coalesce(p_data, zelta.sysdate()))
    FROM zelta_fin.cheque_pre c WHERE c.id_cheque_pre = p_id_cheque_pre
$$;

-- PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA: 1 when the species exists, is active and accepts
-- the payment condition (no rows in ESPECIE_COBRANCA_CONDICAO, or a row for it); else 0.
CREATE FUNCTION zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(p_id_especie_cobranca numeric,
                                                                          p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM zelta_fin.especie_cobranca e
                            WHERE e.id_especie_cobranca = p_id_especie_cobranca AND coalesce(e.ativo, 1) = 1)
               AND (NOT EXISTS (SELECT 1 FROM zelta_fin.especie_cobranca_condicao x
                                 WHERE x.id_especie_cobranca = p_id_especie_cobranca)
                    OR EXISTS (SELECT 1 FROM zelta_fin.especie_cobranca_condicao x
                                WHERE x.id_especie_cobranca = p_id_especie_cobranca
                                  AND x.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento))
              THEN 1 ELSE 0 END::numeric
$$;
