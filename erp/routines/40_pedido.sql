-- ZELTA_VEN: the order package PKG_PEDIDO, NOTAS_PEDIDO and NOTA_SAIDA_CHEQUE.

-- NOTAS_PEDIDO: the numbers of the order's invoices that are not cancelled, ascending, joined by ", ".
CREATE FUNCTION zelta_ven.notas_pedido(p_sequencial_pedido numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT string_agg(n.numero_nota::text, ', ' ORDER BY n.numero_nota)::varchar
    FROM zelta_mat.nota_saida n
   WHERE n.sequencial_pedido = p_sequencial_pedido AND n.situacao <> 'C'
$$;

-- NOTA_SAIDA_CHEQUE: the number of the invoice a post-dated cheque paid (null when none).
CREATE FUNCTION zelta_ven.nota_saida_cheque(p_id_cheque_pre numeric) RETURNS varchar
LANGUAGE sql STABLE AS $$
  SELECT n.numero_nota::varchar FROM zelta_fin.cheque_pre c JOIN zelta_mat.nota_saida n ON n.id_nota_saida = c.id_nota_saida
   WHERE c.id_cheque_pre = p_id_cheque_pre
$$;

-- PKG_PEDIDO.VALIDAR_PEDIDO (order, mode): null when the order may be closed; 'SETAR_INCOMPLETO' when
-- a mix order's items do not reach its QUANTIDADE_PREVISTA (the order stays open); otherwise the
-- reason in words. Rule, in this order: order 0 or null -> null; missing, cancelled, invoiced or
-- rejected order; no item with a quantity; inactive or blocked customer (blocked does not count for a
-- card species 'CT'); no billing species; mix not reached -> 'SETAR_INCOMPLETO'; value below the
-- agent's minimum for the species (unless the company cuts orders automatically); value above the
-- available credit (category BLOQUEIO_POR_LIMITE and customer BLOQUEIO_LIMITE, not for 'CT').
-- The mode argument is accepted and not used. Nothing is written.
CREATE FUNCTION zelta_ven.pkg_pedido__validar_pedido(p_sequencial_pedido numeric, p_modo numeric DEFAULT 0)
RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
  p        zelta_ven.pedido;
  t        zelta_ven.tabela_preco;
  cat      zelta_ven.categoria_pedido;
  cli      zelta_fin.cliente;
  v_tipo   varchar;
  v_valor  numeric;
  v_min    numeric;
  v_fator  numeric;
  v_disp   numeric;
BEGIN
  IF coalesce(p_sequencial_pedido, 0) = 0 THEN
    RETURN NULL;
  END IF;
  SELECT * INTO p FROM zelta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido;
  IF NOT FOUND THEN
    RETURN format('O pedido %s não foi encontrado.', p_sequencial_pedido);
  END IF;
  IF p.situacao = 'C' THEN
    RETURN format('O pedido %s está cancelado.', p.numero_pedido);
  ELSIF p.situacao = 'F' THEN
    RETURN format('O pedido %s já foi faturado.', p.numero_pedido);
  ELSIF p.situacao = 'R' THEN
    RETURN format('O pedido %s foi reprovado.', p.numero_pedido);
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zelta_ven.item_pedido i
                  WHERE i.sequencial_pedido = p.sequencial_pedido AND i.quantidade > 0
                    AND coalesce(i.rotulo, ' ') <> 'CANCELADO') THEN
    RETURN format('O pedido %s não possui itens.', p.numero_pedido);
  END IF;
  SELECT * INTO cli FROM zelta_fin.cliente WHERE codigo_cliente = p.codigo_cliente;
  IF coalesce((SELECT e.ativa FROM zelta_ven.entidade e WHERE e.id_entidade = cli.id_entidade), 0) = 0 THEN
    RETURN format('O cliente %s está inativo no cadastro de entidades.', cli.codigo_cliente);
  END IF;
  SELECT e.tipo INTO v_tipo FROM zelta_fin.especie_cobranca e WHERE e.id_especie_cobranca = p.id_especie_cobranca;
  IF coalesce(v_tipo, '') <> 'CT'
     AND coalesce((SELECT h.tipo FROM zelta_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = cli.codigo_cliente
                    ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1), 'D') = 'B' THEN
    RETURN format('O cliente %s está bloqueado.', cli.codigo_cliente);
  END IF;
  IF p.id_especie_cobranca IS NULL THEN
    RETURN format('O pedido %s não tem espécie de cobrança.', p.numero_pedido);
  END IF;

  SELECT * INTO t FROM zelta_ven.tabela_preco WHERE sequencial_tabela_preco = p.sequencial_tabela_preco;
  IF coalesce(t.variacao_unidade_vendida, 0) = 1 AND t.tipo_qtde_negociada = 'P' AND coalesce(p.quantidade_prevista, 0) > 0 THEN
    SELECT coalesce(sum(zelta_ven.pkg_item_preco__calcula_fator(p.sequencial_tabela_preco, i.sequencial_produto,
             CASE WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 0)
                  ELSE i.quantidade / nullif(coalesce(i.peso_medio_estoque, pr.peso_liquido, 0), 0) END)), 0)
      INTO v_fator
      FROM zelta_ven.item_pedido i JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
     WHERE i.sequencial_pedido = p.sequencial_pedido AND coalesce(i.rotulo, ' ') <> 'CANCELADO';
    IF v_fator < p.quantidade_prevista THEN
      RETURN 'SETAR_INCOMPLETO';
    END IF;
  END IF;

  v_valor := zelta_ven.pkg_pedido__valor_pedido(p.sequencial_pedido);
  SELECT r.pedido_minimo INTO v_min FROM zelta_fin.especie_cobranca_repres r
   WHERE r.codigo_representante = p.codigo_representante AND r.id_especie_cobranca = p.id_especie_cobranca;
  IF coalesce(v_min, 0) > 0 AND v_valor < v_min
     AND coalesce((SELECT x.corte_automatico_pedido FROM zelta_ven.parametros x WHERE x.codigo_empresa = p.codigo_empresa), 0) <> 1 THEN
    RETURN format('O valor do pedido (R$ %s) é menor que o pedido mínimo do agente (R$ %s) para a espécie de cobrança.',
                  zelta.formata_valor(v_valor), zelta.formata_valor(v_min));
  END IF;

  SELECT * INTO cat FROM zelta_ven.categoria_pedido WHERE sequencial_categoria_pedido = p.sequencial_categoria_pedido;
  IF coalesce(cat.bloqueio_por_limite, 0) = 1 AND coalesce(cli.bloqueio_limite, 0) = 1 AND coalesce(v_tipo, '') <> 'CT' THEN
    v_disp := coalesce(zelta_fin.pkg_cliente__limite_credito(cli.codigo_cliente), 0) * (1 + coalesce(cat.tolerancia, 0) / 100)
              - zelta_fin.pkg_cliente__valor_debito(cli.codigo_cliente)
              - zelta_fin.pkg_cliente__pedidos_pendentes(cli.codigo_cliente, 0, p.sequencial_pedido);
    IF v_valor > v_disp THEN
      RETURN format('O pedido ultrapassa o limite de crédito do cliente: disponível R$ %s, pedido R$ %s.',
                    zelta.formata_valor(v_disp), zelta.formata_valor(v_valor));
    END IF;
  END IF;
  RETURN NULL;
END $$;

-- PKG_PEDIDO.CANCELAR (order, date, motive): the order and the store orders split from it that are not
-- invoiced become cancelled ('C') with the date and motive. Refuses a missing, invoiced or already
-- cancelled order and an unknown motive.
CREATE FUNCTION zelta_ven.pkg_pedido__cancelar(p_sequencial_pedido numeric, p_data timestamp,
                                               p_sequencial_motivo numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE p zelta_ven.pedido;
BEGIN
  SELECT * INTO p FROM zelta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O pedido % não foi encontrado.', p_sequencial_pedido;
  END IF;
  IF p.situacao = 'F' OR EXISTS (SELECT 1 FROM zelta_mat.nota_saida n
                                  WHERE n.sequencial_pedido = p.sequencial_pedido AND n.situacao <> 'C') THEN
    RAISE EXCEPTION 'O pedido % já foi faturado e não pode ser cancelado.', p.numero_pedido;
  END IF;
  IF p.situacao = 'C' THEN
    RAISE EXCEPTION 'O pedido % já está cancelado.', p.numero_pedido;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zelta_ven.motivo_cancelamento WHERE sequencial_motivo_cancelamento = p_sequencial_motivo) THEN
    RAISE EXCEPTION 'Motivo de cancelamento % não cadastrado.', coalesce(p_sequencial_motivo::text, 'nulo');
  END IF;
  UPDATE zelta_ven.pedido
     SET situacao = 'C', data_cancelamento = coalesce(p_data, zelta.sysdate()),
         sequencial_motivo_cancelamento = p_sequencial_motivo,
         usuario_alteracao = zelta.usuario(), data_alteracao = zelta.sysdate()
   WHERE sequencial_pedido = p.sequencial_pedido
      OR (sequencial_pedido_origem = p.sequencial_pedido AND situacao NOT IN ('F', 'C'));
END $$;

-- PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE (order): removes the store orders split from the order and
-- gives their quantities back to the order's items. Refuses when a store order is invoiced.
CREATE FUNCTION zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE v_faturado varchar;
BEGIN
  SELECT numero_pedido INTO v_faturado FROM zelta_ven.pedido
   WHERE sequencial_pedido_origem = p_sequencial_pedido AND situacao = 'F' LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'O pedido de distribuição % já foi faturado; a distribuição do pedido % não pode ser desfeita.',
      v_faturado, p_sequencial_pedido;
  END IF;
  UPDATE zelta_ven.item_pedido o
     SET quantidade = coalesce(o.quantidade, 0) + d.quantidade
    FROM (SELECT i.sequencial_item_pedido_origem AS item, sum(coalesce(i.quantidade, 0)) AS quantidade
            FROM zelta_ven.pedido s JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = s.sequencial_pedido
           WHERE s.sequencial_pedido_origem = p_sequencial_pedido
           GROUP BY i.sequencial_item_pedido_origem) d
   WHERE o.sequencial_item_pedido = d.item AND o.sequencial_pedido = p_sequencial_pedido;
  DELETE FROM zelta_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido;
END $$;

-- PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE (order): for a chain order (DISTRIBUICAO_REDE 1) creates one
-- closed store order per store with a distributed quantity (copy of the header for that store, with
-- SEQUENCIAL_PEDIDO_ORIGEM = the order) holding the store's quantities, which are taken off the
-- order's items. Store orders made earlier are undone first, so calling it again redoes the split.
-- Any other order is left alone.
CREATE FUNCTION zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  p        zelta_ven.pedido;
  v_loja   record;
  v_novo   numeric;
  v_cli    zelta_fin.cliente;
BEGIN
  SELECT * INTO p FROM zelta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND OR coalesce(p.distribuicao_rede, 0) <> 1 OR p.situacao IN ('C', 'F') THEN
    RETURN;
  END IF;
  PERFORM zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido);

  CREATE TEMP TABLE IF NOT EXISTS distribuicao_loja (
    codigo_cliente numeric, sequencial_item_pedido numeric, quantidade numeric) ON COMMIT DROP;
  DELETE FROM distribuicao_loja;
  INSERT INTO distribuicao_loja
  SELECT s.cliente, d.sequencial_item_pedido, sum(s.quantidade)
    FROM zelta_ven.pedido_distribuicao_rede d
    JOIN zelta_ven.item_pedido i ON i.sequencial_item_pedido = d.sequencial_item_pedido
    CROSS JOIN LATERAL unnest(
      ARRAY[d.codigo_cliente_1, d.codigo_cliente_2, d.codigo_cliente_3, d.codigo_cliente_4, d.codigo_cliente_5,
            d.codigo_cliente_6, d.codigo_cliente_7, d.codigo_cliente_8, d.codigo_cliente_9, d.codigo_cliente_10,
            d.codigo_cliente_11, d.codigo_cliente_12, d.codigo_cliente_13, d.codigo_cliente_14, d.codigo_cliente_15,
            d.codigo_cliente_16, d.codigo_cliente_17, d.codigo_cliente_18, d.codigo_cliente_19, d.codigo_cliente_20,
            d.codigo_cliente_21, d.codigo_cliente_22, d.codigo_cliente_23, d.codigo_cliente_24, d.codigo_cliente_25,
            d.codigo_cliente_26, d.codigo_cliente_27, d.codigo_cliente_28, d.codigo_cliente_29, d.codigo_cliente_30,
            d.codigo_cliente_31, d.codigo_cliente_32, d.codigo_cliente_33, d.codigo_cliente_34, d.codigo_cliente_35,
            d.codigo_cliente_36, d.codigo_cliente_37, d.codigo_cliente_38, d.codigo_cliente_39, d.codigo_cliente_40,
            d.codigo_cliente_41, d.codigo_cliente_42, d.codigo_cliente_43, d.codigo_cliente_44, d.codigo_cliente_45,
            d.codigo_cliente_46, d.codigo_cliente_47, d.codigo_cliente_48, d.codigo_cliente_49, d.codigo_cliente_50],
      ARRAY[d.quantidade_1, d.quantidade_2, d.quantidade_3, d.quantidade_4, d.quantidade_5,
            d.quantidade_6, d.quantidade_7, d.quantidade_8, d.quantidade_9, d.quantidade_10,
            d.quantidade_11, d.quantidade_12, d.quantidade_13, d.quantidade_14, d.quantidade_15,
            d.quantidade_16, d.quantidade_17, d.quantidade_18, d.quantidade_19, d.quantidade_20,
            d.quantidade_21, d.quantidade_22, d.quantidade_23, d.quantidade_24, d.quantidade_25,
            d.quantidade_26, d.quantidade_27, d.quantidade_28, d.quantidade_29, d.quantidade_30,
            d.quantidade_31, d.quantidade_32, d.quantidade_33, d.quantidade_34, d.quantidade_35,
            d.quantidade_36, d.quantidade_37, d.quantidade_38, d.quantidade_39, d.quantidade_40,
            d.quantidade_41, d.quantidade_42, d.quantidade_43, d.quantidade_44, d.quantidade_45,
            d.quantidade_46, d.quantidade_47, d.quantidade_48, d.quantidade_49, d.quantidade_50]) AS s(cliente, quantidade)
   WHERE i.sequencial_pedido = p_sequencial_pedido AND s.cliente IS NOT NULL AND s.quantidade > 0
   GROUP BY s.cliente, d.sequencial_item_pedido;

  FOR v_loja IN SELECT codigo_cliente FROM distribuicao_loja GROUP BY codigo_cliente ORDER BY codigo_cliente LOOP
    v_novo := nextval('zelta_ven.sq_pedido');
    SELECT * INTO v_cli FROM zelta_fin.cliente WHERE codigo_cliente = v_loja.codigo_cliente;
    INSERT INTO zelta_ven.pedido
    SELECT r.* FROM jsonb_populate_record(p, jsonb_build_object(
              'sequencial_pedido', v_novo, 'numero_pedido', v_novo::text, 'codigo_cliente', v_cli.codigo_cliente,
              'sequencial_pedido_origem', p.sequencial_pedido, 'distribuicao_rede', 0, 'fechado', 1,
              'revalidar_pedido', 0, 'sequencial_local_entrega', NULL,
              'sequencial_regiao_venda', coalesce(v_cli.sequencial_regiao_venda, p.sequencial_regiao_venda),
              'local_entrega', zelta_fin.pkg_cliente__retorna_local_entrega(v_cli.codigo_cliente, NULL),
              'cobranca', NULL, 'data_criacao', zelta.sysdate(), 'usuario_criacao', zelta.usuario(),
              'cartao_situacao', NULL, 'id_link', NULL, 'url_link', NULL, 'order_number_link', NULL,
              'quantidade_prevista', NULL)) r;
    INSERT INTO zelta_ven.item_pedido
    SELECT r.*
      FROM distribuicao_loja x JOIN zelta_ven.item_pedido i ON i.sequencial_item_pedido = x.sequencial_item_pedido
     CROSS JOIN LATERAL jsonb_populate_record(i, jsonb_build_object(
              'sequencial_item_pedido', nextval('zelta_ven.sq_item_pedido'), 'sequencial_pedido', v_novo,
              'sequencial_item_pedido_origem', i.sequencial_item_pedido, 'quantidade', x.quantidade,
              'quantidade_original', x.quantidade, 'quantidade_corte', NULL, 'quantidade_resgatada', NULL,
              'quantidade_expedido', NULL, 'quantidade_peso', NULL, 'expedido', 0)) r
     WHERE x.codigo_cliente = v_loja.codigo_cliente;
  END LOOP;

  UPDATE zelta_ven.item_pedido o SET quantidade = o.quantidade - x.quantidade
    FROM (SELECT sequencial_item_pedido, sum(quantidade) AS quantidade FROM distribuicao_loja GROUP BY 1) x
   WHERE o.sequencial_item_pedido = x.sequencial_item_pedido;
  DROP TABLE distribuicao_loja;
END $$;

-- PKG_PEDIDO.VENCIMENTO_TITULOS (delivery date, condition, company): the due dates of the condition's
-- installments counted from the delivery date (today when null), weekend dates moved to Monday,
-- as "dd/mm/yyyy" joined by ", ".
CREATE FUNCTION zelta_ven.pkg_pedido__vencimento_titulos(p_data_entrega timestamp, p_sequencial_condicao_pagamento numeric,
                                                         p_codigo_empresa numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(to_char(zelta_fin.pkg_financeiro__vencimento_prorrogado(p_codigo_empresa,
                      date_trunc('day', coalesce(p_data_entrega, zelta.sysdate())) + pc.dias * interval '1 day'), 'DD/MM/YYYY'),
                    ', ' ORDER BY pc.numero_parcela)::varchar
    FROM zelta_ven.parcela_condicao pc
   WHERE pc.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
$$;

-- Card payment routines -----------------------------------------------------------------
-- PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO (order): stores on the order the surcharge percentage of
-- its billing species for the card pre-authorisation (0 when none).
CREATE FUNCTION zelta_ven.pkg_pedido__atualiza_perc_pre_autorizacao(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE zelta_ven.pedido p
     SET percentual_pre_autorizacao = coalesce((SELECT e.prec_acresc_pre_autorizado FROM zelta_fin.especie_cobranca e
                                                 WHERE e.id_especie_cobranca = p.id_especie_cobranca), 0)
   WHERE p.sequencial_pedido = p_sequencial_pedido;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O pedido % não foi encontrado.', p_sequencial_pedido;
  END IF;
END $$;

-- PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO (order): the value to pre-authorise: the order's value
-- plus its pre-authorisation percentage, plus freight, 2 decimals; null for a missing order.
CREATE FUNCTION zelta_ven.pkg_pedido__busca_valor_pre_autorizacao(p_sequencial_pedido numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(zelta_ven.pkg_pedido__valor_pedido(p.sequencial_pedido)
               * (1 + coalesce(p.percentual_pre_autorizacao, e.prec_acresc_pre_autorizado, 0) / 100)
               + coalesce(p.valor_frete, 0), 2)
    FROM zelta_ven.pedido p LEFT JOIN zelta_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca
   WHERE p.sequencial_pedido = p_sequencial_pedido
$$;

-- PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO (order): queues a notification of the order's payment link
-- (URL_LINK) to the customer's e-mail.
CREATE FUNCTION zelta_ven.pkg_pedido__inserir_notificacao_link_pgto(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO zelta_ven.notificacao_link_pagamento (sequencial_pedido, codigo_cliente, e_mail, url_link, data, usuario)
  SELECT p.sequencial_pedido, p.codigo_cliente, coalesce(c.e_mail_cobranca, c.e_mail, e.e_mail), p.url_link,
         zelta.sysdate(), zelta.usuario()
    FROM zelta_ven.pedido p
    JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
    LEFT JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
   WHERE p.sequencial_pedido = p_sequencial_pedido;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O pedido % não foi encontrado.', p_sequencial_pedido;
  END IF;
END $$;
