-- ZELTA_CRM: occurrence history (PKG_HISTORICO_OCORRENCIA), new order items (PKG_ATENDIMENTO_CALLCENTER)
-- and the week's call queue (PKG_AGENDA_CALLCENTER).

-- Flag and preferred hour of a customer's purchase weekday (ISO weekday 1 = Monday ... 6 = Saturday).
CREATE FUNCTION zelta_crm.dia_compra(c zelta_fin.cliente, p_dia_semana integer)
RETURNS TABLE (compra boolean, horario timestamp) LANGUAGE sql IMMUTABLE AS $$
  SELECT (CASE p_dia_semana WHEN 1 THEN c.compra_seg WHEN 2 THEN c.compra_ter WHEN 3 THEN c.compra_qua
                            WHEN 4 THEN c.compra_qui WHEN 5 THEN c.compra_sex WHEN 6 THEN c.compra_sab END) = '1',
         CASE p_dia_semana WHEN 1 THEN c.compra_seg_horario WHEN 2 THEN c.compra_ter_horario
                           WHEN 3 THEN c.compra_qua_horario WHEN 4 THEN c.compra_qui_horario
                           WHEN 5 THEN c.compra_sex_horario WHEN 6 THEN c.compra_sab_horario END
$$;

-- PKG_HISTORICO_OCORRENCIA.RETORNA_DATA_AGENDAMENTO (occurrence type, customer): the suggested next
-- contact: today + the type's DIAS_AGENDAMENTO (1 when null), moved to the customer's next purchase
-- weekday when it has any, at that day's preferred hour, else at the company's default hour
-- (PARAMETRO_CALLCENTER.HORA_AGENDAMENTO_PADRAO, 9 h); never earlier than the next full hour.
CREATE FUNCTION zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(p_id_tipo_ocorrencia numeric,
                                                                             p_codigo_cliente numeric)
RETURNS timestamp(0) LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_agora  timestamp := zelta.sysdate();
  v_dia    timestamp;
  v_hora   interval;
  v_padrao numeric;
  c        zelta_fin.cliente;
  d        record;
  v_data   timestamp;
BEGIN
  SELECT date_trunc('day', v_agora) + coalesce(t.dias_agendamento, 1) * interval '1 day' INTO v_dia
    FROM zelta_crm.tipo_ocorrencia t WHERE t.id_tipo_ocorrencia = p_id_tipo_ocorrencia;
  v_dia := coalesce(v_dia, date_trunc('day', v_agora) + interval '1 day');
  SELECT coalesce(hora_agendamento_padrao, 9) INTO v_padrao FROM zelta_crm.parametro_callcenter
   WHERE codigo_empresa = zelta.pkg_zelta__get_empresa();
  v_hora := coalesce(v_padrao, 9) * interval '1 hour';
  SELECT * INTO c FROM zelta_fin.cliente WHERE codigo_cliente = p_codigo_cliente;
  IF FOUND THEN
    FOR k IN 0 .. 6 LOOP
      SELECT * INTO d FROM zelta_crm.dia_compra(c, extract(isodow FROM v_dia + k * interval '1 day')::integer);
      IF d.compra THEN
        v_dia := v_dia + k * interval '1 day';
        IF d.horario IS NOT NULL THEN
          v_hora := d.horario - date_trunc('day', d.horario);
        END IF;
        EXIT;
      END IF;
    END LOOP;
  END IF;
  v_data := v_dia + v_hora;
  IF v_data <= v_agora THEN
    v_data := date_trunc('hour', v_agora) + interval '1 hour';
  END IF;
  RETURN v_data;
END $$;

-- PKG_HISTORICO_OCORRENCIA.INCLUIR_HIST_OCORRENCIA_PED: records what came of a call. Rule: writes one
-- HISTORICO_OCORRENCIA row for the call (order kept only when > 0); for a type that needs a schedule,
-- first creates the next schedule (AGENDA_CALLCENTER at DATA_AGENDA, which must be later than now)
-- and links it; with FINALIZAR_VENDA_SEM_FECHAR_PED 1 the order stays open (FECHADO 0); with
-- CANCELAR_FECHAMENTO_PED 1 a second row of the cancellation type records the order's cancellation.
CREATE FUNCTION zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(
  p_id_atendimento_callcenter numeric, p_id_tipo_ocorrencia numeric, p_observacao varchar,
  p_codigo_empresa numeric, p_codigo_cliente numeric, p_data_agenda timestamp, p_nome_contato varchar,
  p_telefone varchar, p_sequencial_pedido numeric, p_id_agente_vendas numeric,
  p_finalizar_venda_sem_fechar_ped numeric, p_cancelar_fechamento_ped numeric, p_id_ocorrenciacancelamento numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  t          zelta_crm.tipo_ocorrencia;
  v_agenda   numeric;
  v_pedido   numeric := nullif(p_sequencial_pedido, 0);
  v_agora    timestamp := zelta.sysdate();
BEGIN
  IF p_id_tipo_ocorrencia IS NULL OR p_id_tipo_ocorrencia = 0 THEN
    RAISE EXCEPTION 'Tipo de ocorrência não informado.';
  END IF;
  SELECT * INTO t FROM zelta_crm.tipo_ocorrencia WHERE id_tipo_ocorrencia = p_id_tipo_ocorrencia;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Tipo de ocorrência % não cadastrado.', p_id_tipo_ocorrencia;
  END IF;
  IF p_id_atendimento_callcenter IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter WHERE id_atendimento_callcenter = p_id_atendimento_callcenter) THEN
    RAISE EXCEPTION 'Atendimento % não encontrado.', p_id_atendimento_callcenter;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM zelta_fin.cliente WHERE codigo_cliente = p_codigo_cliente) THEN
    RAISE EXCEPTION 'Cliente % não cadastrado.', p_codigo_cliente;
  END IF;
  IF v_pedido IS NOT NULL AND NOT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido = v_pedido) THEN
    RAISE EXCEPTION 'O pedido % não foi encontrado.', v_pedido;
  END IF;

  IF coalesce(t.exige_agendamento, 0) = 1 THEN
    IF p_data_agenda IS NULL THEN
      RAISE EXCEPTION 'Data do Agendamento não informada!';
    END IF;
    IF p_data_agenda <= v_agora THEN
      RAISE EXCEPTION 'Data do Agendamento tem que ser maior que a data e hora atual!';
    END IF;
    INSERT INTO zelta_crm.agenda_callcenter (codigo_empresa, codigo_cliente, id_agente_vendas, id_tipo_ocorrencia,
                                             data_agenda, nome_contato, telefone, data_criacao)
    VALUES (p_codigo_empresa, p_codigo_cliente, nullif(p_id_agente_vendas, 0), p_id_tipo_ocorrencia,
            p_data_agenda, p_nome_contato, p_telefone, v_agora)
    RETURNING id_agenda_callcenter INTO v_agenda;
  END IF;

  INSERT INTO zelta_crm.historico_ocorrencia (id_atendimento_callcenter, id_tipo_ocorrencia, codigo_empresa, codigo_cliente,
                                              id_agente_vendas, data, observacao, nome_contato, telefone,
                                              sequencial_pedido, id_agenda_callcenter, finalizar_venda_sem_fechar, usuario)
  VALUES (p_id_atendimento_callcenter, p_id_tipo_ocorrencia, p_codigo_empresa, p_codigo_cliente,
          nullif(p_id_agente_vendas, 0), v_agora, p_observacao, p_nome_contato, p_telefone,
          v_pedido, v_agenda, coalesce(p_finalizar_venda_sem_fechar_ped, 0), zelta.usuario());

  IF coalesce(p_finalizar_venda_sem_fechar_ped, 0) = 1 AND v_pedido IS NOT NULL THEN
    UPDATE zelta_ven.pedido SET fechado = 0, motivo_pendencia = 'Venda finalizada no telemarketing sem fechar o pedido.'
     WHERE sequencial_pedido = v_pedido;
  END IF;

  IF coalesce(p_cancelar_fechamento_ped, 0) = 1 AND coalesce(p_id_ocorrenciacancelamento, 0) <> 0 THEN
    IF NOT EXISTS (SELECT 1 FROM zelta_crm.tipo_ocorrencia WHERE id_tipo_ocorrencia = p_id_ocorrenciacancelamento) THEN
      RAISE EXCEPTION 'Tipo de ocorrência de cancelamento % não cadastrado.', p_id_ocorrenciacancelamento;
    END IF;
    INSERT INTO zelta_crm.historico_ocorrencia (id_atendimento_callcenter, id_tipo_ocorrencia, codigo_empresa,
                                                codigo_cliente, id_agente_vendas, data, observacao, nome_contato,
                                                telefone, sequencial_pedido, usuario)
    VALUES (p_id_atendimento_callcenter, p_id_ocorrenciacancelamento, p_codigo_empresa, p_codigo_cliente,
            nullif(p_id_agente_vendas, 0), v_agora,
            'Pedido cancelado no fechamento do atendimento.', p_nome_contato, p_telefone, v_pedido, zelta.usuario());
  END IF;
END $$;

-- PKG_ATENDIMENTO_CALLCENTER.INCLUIR_ITEM_PEDIDO: creates the ITEM_PEDIDO row of the order and product.
-- Rule: refuses a missing, cancelled or invoiced order, an unknown product and a product already in
-- the order; refuses a quantity that is not positive, or, for a unit item ('U'), not whole or not a
-- multiple of the product's MULTIPLO_VENDA, with "ATENÇÃO: A quantidade informada do produto " + the
-- product code right-padded to 10 + ...; refuses a unit value that is not positive. The item takes
-- the table minimum of PPL_TABELA_PRECO as VALOR_UNITARIO_TABELA and the stock's PESO_MEDIO.
CREATE FUNCTION zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(
  p_sequencial_tabela_preco numeric, p_sequencial_produto numeric, p_codigo_empresa numeric,
  p_codigo_cliente numeric, p_sequencial_condicao_pagamento numeric, p_data timestamp,
  p_sequencial_linha numeric, p_sequencial_regiao_venda numeric, p_codigo_representante numeric,
  p_sequencial_pedido numeric, p_sequencial_produto_faturamento numeric, p_tipo_unidade_medida varchar,
  p_modo_embarque varchar, p_valor_unitario numeric, p_quantidade numeric, p_acrescimo_desconto numeric,
  p_tipo_acrescimo_desconto varchar, p_peso_minimo_negociado numeric, p_valor_unitario_minimo numeric,
  p_observacao varchar, p_id_campanha_fifo numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  p        zelta_ven.pedido;
  pr       zelta_ven.produto;
  v_tipo   varchar := coalesce(upper(p_tipo_unidade_medida), 'U');
  v_mult   numeric;
  v_preco  record;
  v_almox  numeric;
BEGIN
  -- Two sessions including the same product into one order take turns: the second then finds the
  -- first one's item and is refused below instead of meeting the unique key.
  SELECT * INTO p FROM zelta_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'O pedido % não foi encontrado.', p_sequencial_pedido;
  END IF;
  IF p.situacao IN ('C', 'F') THEN
    RAISE EXCEPTION 'Não é permitido incluir itens no pedido % (situação %).', p.numero_pedido, p.situacao;
  END IF;
  SELECT * INTO pr FROM zelta_ven.produto WHERE sequencial_produto = p_sequencial_produto;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Produto % não cadastrado.', p_sequencial_produto;
  END IF;
  IF v_tipo NOT IN ('U', 'P') THEN
    RAISE EXCEPTION 'Tipo de unidade de medida inválido: %.', p_tipo_unidade_medida;
  END IF;
  v_mult := greatest(coalesce(pr.multiplo_venda, 1), 1);
  IF coalesce(p_quantidade, 0) <= 0 THEN
    RAISE EXCEPTION 'ATENÇÃO: A quantidade informada do produto % não é válida (%). Informe uma quantidade maior que zero.',
      rpad(pr.codigo_produto, 10), coalesce(p_quantidade::text, 'nula');
  END IF;
  IF v_tipo = 'U' AND (p_quantidade <> trunc(p_quantidade) OR mod(p_quantidade, v_mult) <> 0) THEN
    RAISE EXCEPTION 'ATENÇÃO: A quantidade informada do produto % não é válida (%). Vendido por unidade: informe uma quantidade inteira múltipla de %.',
      rpad(pr.codigo_produto, 10), p_quantidade, v_mult;
  END IF;
  IF coalesce(p_valor_unitario, 0) <= 0 THEN
    RAISE EXCEPTION 'ATENÇÃO: O valor unitário do produto % não pode ser zero.', pr.codigo_produto;
  END IF;
  IF EXISTS (SELECT 1 FROM zelta_ven.item_pedido WHERE sequencial_pedido = p_sequencial_pedido
                                                  AND sequencial_produto = p_sequencial_produto) THEN
    RAISE EXCEPTION 'O produto % já está no pedido %.', pr.codigo_produto, p.numero_pedido;
  END IF;

  SELECT * INTO v_preco FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(
    p_sequencial_tabela_preco, p_sequencial_produto, p_codigo_empresa, p_codigo_cliente, p_sequencial_condicao_pagamento,
    p_data, coalesce(p_sequencial_linha, pr.sequencial_linha), p_sequencial_regiao_venda, p_codigo_representante,
    p.id_especie_cobranca, p.id_secao_comercial, 0, 0, 0, p_id_campanha_fifo);
  SELECT almoxarifado_padrao INTO v_almox FROM zelta_ven.parametros WHERE codigo_empresa = p_codigo_empresa;

  INSERT INTO zelta_ven.item_pedido (
    sequencial_item_pedido, sequencial_pedido, sequencial_produto, sequencial_produto_faturamento,
    sequencial_tabela_preco, tipo_unidade_medida, quantidade, quantidade_original, valor_unitario,
    valor_unitario_tabela, valor_unitario_minimo, peso_minimo_negociado, peso_medio_estoque, modo_embarque,
    acrescimo_desconto, tipo_acrescimo_desconto, observacao, expedido, id_campanha_fifo)
  VALUES (
    nextval('zelta_ven.sq_item_pedido'), p_sequencial_pedido, p_sequencial_produto, p_sequencial_produto_faturamento,
    coalesce(p_sequencial_tabela_preco, p.sequencial_tabela_preco), v_tipo, p_quantidade, p_quantidade, p_valor_unitario,
    coalesce(nullif(v_preco.preco_minimo_tabela, 0), p_valor_unitario), p_valor_unitario_minimo, p_peso_minimo_negociado,
    zelta_ven.pkg_item_pedido__peso_medio(p_sequencial_produto, p_codigo_empresa, p_data, coalesce(v_almox, 0)),
    coalesce(p_modo_embarque, pr.forma_expedicao_padrao), coalesce(p_acrescimo_desconto, 0),
    coalesce(p_tipo_acrescimo_desconto, 'DV'), p_observacao, 0, nullif(p_id_campanha_fifo, 0));
END $$;
