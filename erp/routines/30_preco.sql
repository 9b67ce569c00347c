-- Prices: commercial agreements (PKG_CONDICAO_DESCONTO), promotions (PKG_PROMOCAO), item-count factor
-- (PKG_ITEM_PRECO.CALCULA_FATOR) and the price function PKG_TABELA_PRECO.PPL_TABELA_PRECO.

-- PKG_CONDICAO_DESCONTO -----------------------------------------------------------------------------
-- The agreement that applies: the customer's own rules, else its head office's rules marked
-- INCLUIR_REDE, valid today; among them one naming the customer first, then the most specific (set
-- company, agent, species, condition win over null ones). The candidate rules (the customer's, those
-- without customer, the head office's) are each found through the customer index.
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa numeric, p_codigo_representante numeric,
  p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric,
  p_id_secao_comercial numeric DEFAULT 0)
RETURNS zelta_ven.condicao_desconto LANGUAGE sql STABLE AS $$
  SELECT cd.*
    FROM zelta_ven.condicao_desconto cd
   WHERE cd.id_condicao_desconto IN (
           SELECT r.id_condicao_desconto FROM zelta_ven.condicao_desconto r WHERE r.codigo_cliente = p_codigo_cliente
           UNION ALL
           SELECT r.id_condicao_desconto FROM zelta_ven.condicao_desconto r WHERE r.codigo_cliente IS NULL
           UNION ALL
           SELECT r.id_condicao_desconto
             FROM zelta_fin.cliente c
             JOIN zelta_fin.cliente m ON m.cgc = c.cgc_matriz
             JOIN zelta_ven.condicao_desconto r ON r.codigo_cliente = m.codigo_cliente
            WHERE c.codigo_cliente = p_codigo_cliente AND r.incluir_rede = 1)
     AND (cd.codigo_empresa IS NULL OR cd.codigo_empresa = p_codigo_empresa)
     AND (cd.codigo_representante IS NULL OR cd.codigo_representante = p_codigo_representante)
     AND (cd.sequencial_especie_cobranca IS NULL OR cd.sequencial_especie_cobranca = p_id_especie_cobranca)
     AND (cd.sequencial_condicao_pagamento IS NULL OR cd.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
     AND (coalesce(p_id_secao_comercial, 0) = 0 OR coalesce(cd.id_secao_comercial, 0) = p_id_secao_comercial)
     AND (cd.data_inicial IS NULL OR cd.data_inicial <= zelta.sysdate())
     AND (cd.data_final IS NULL OR cd.data_final >= date_trunc('day', zelta.sysdate()))
   ORDER BY CASE WHEN cd.codigo_cliente IS NULL OR cd.codigo_cliente = p_codigo_cliente THEN 0 ELSE 1 END,
            cd.codigo_cliente NULLS LAST, cd.codigo_empresa NULLS LAST, cd.codigo_representante NULLS LAST,
            cd.sequencial_especie_cobranca NULLS LAST, cd.sequencial_condicao_pagamento NULLS LAST,
            cd.id_condicao_desconto
   LIMIT 1
$$;

-- The six agreement values (percentages; 0 without an agreement), each of company, agent, customer,
-- species and condition.
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__desconto_promocional(p_codigo_empresa numeric,
  p_codigo_representante numeric, p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                   p_id_especie_cobranca, p_sequencial_condicao_pagamento)).desconto_promocional, 0)
$$;
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__desconto_promocional_ate(p_codigo_empresa numeric,
  p_codigo_representante numeric, p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                   p_id_especie_cobranca, p_sequencial_condicao_pagamento)).desconto_promocional_ate, 0)
$$;
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__desconto_especial(p_codigo_empresa numeric,
  p_codigo_representante numeric, p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                   p_id_especie_cobranca, p_sequencial_condicao_pagamento)).desconto_especial, 0)
$$;
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__desconto_especial_ate(p_codigo_empresa numeric,
  p_codigo_representante numeric, p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                   p_id_especie_cobranca, p_sequencial_condicao_pagamento)).desconto_especial_ate, 0)
$$;
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__desconto_financeiro(p_codigo_empresa numeric,
  p_codigo_representante numeric, p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                   p_id_especie_cobranca, p_sequencial_condicao_pagamento)).desconto_financeiro, 0)
$$;
CREATE FUNCTION zelta_ven.pkg_condicao_desconto__desconto_financeiro_ate(p_codigo_empresa numeric,
  p_codigo_representante numeric, p_codigo_cliente numeric, p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce((zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                   p_id_especie_cobranca, p_sequencial_condicao_pagamento)).desconto_financeiro_ate, 0)
$$;

-- PKG_PROMOCAO.PPL_PROMOCAO_REPRESENTANTE (agent, date): the promotions valid on that day for the
-- agent (rows without agent are for everybody), one per table and product (the lowest price).
CREATE FUNCTION zelta_ven.pkg_promocao__ppl_promocao_representante(p_codigo_representante numeric, p_data timestamp)
RETURNS TABLE (id_promocao numeric, codigo_empresa numeric, sequencial_tabela_preco numeric, sequencial_produto numeric,
               codigo_representante numeric, preco_promocional numeric, data_inicial timestamp, data_final timestamp)
LANGUAGE sql STABLE AS $$
  SELECT DISTINCT ON (pr.sequencial_tabela_preco, pr.sequencial_produto)
         pr.id_promocao, pr.codigo_empresa, pr.sequencial_tabela_preco, pr.sequencial_produto,
         pr.codigo_representante, pr.preco_promocional, pr.data_inicial, pr.data_final
    FROM zelta_ven.promocao pr
   WHERE pr.data_inicial <= date_trunc('day', p_data) + interval '1 day' - interval '1 second'
     AND pr.data_final >= date_trunc('day', p_data)
     AND (pr.codigo_representante IS NULL OR pr.codigo_representante = p_codigo_representante)
   ORDER BY pr.sequencial_tabela_preco, pr.sequencial_produto, pr.preco_promocional, pr.id_promocao
$$;

-- PKG_ITEM_PRECO.CALCULA_FATOR (table, product, quantity): the number of items the quantity counts for
-- in the table: quantity times the product's FATOR_QUANTIDADE in the table (1 without a row), 3 decimals.
CREATE FUNCTION zelta_ven.pkg_item_preco__calcula_fator(p_sequencial_tabela_preco numeric, p_sequencial_produto numeric,
                                                        p_quantidade numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(p_quantidade, 0)
               * coalesce((SELECT i.fator_quantidade FROM zelta_ven.item_tabela_preco i
                            WHERE i.sequencial_tabela_preco = p_sequencial_tabela_preco
                              AND i.sequencial_produto = p_sequencial_produto), 1), 3)
$$;

-- PKG_TABELA_PRECO ----------------------------------------------------------------------------------
-- The product's price in a table for a payment condition, before the granted discount: 'UN' the
-- item's price; 'CA' the item's price adjusted by the condition's rule for the product's line, else
-- by its rule without line; 'CO' the price of ITEM_PRECO for the condition. Null when the table has
-- no price for the product and condition.
CREATE FUNCTION zelta_ven.pkg_tabela_preco__preco_condicao(p_sequencial_tabela_preco numeric,
  p_sequencial_produto numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE t.tipo_preco
           WHEN 'UN' THEN i.preco
           WHEN 'CA' THEN
             (SELECT CASE WHEN r.acrescimo IS NULL THEN i.preco
                          WHEN coalesce(r.tipo_regra, 'P') = 'P' THEN round(i.preco + i.preco * r.acrescimo / 100, coalesce(r.precisao, 4)::integer)
                          ELSE round(i.preco + r.acrescimo, 4) END
                FROM zelta_ven.tabela_preco_condicao r
               WHERE r.sequencial_tabela_preco = t.sequencial_tabela_preco
                 AND r.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
                 AND (r.sequencial_linha = pr.sequencial_linha OR r.sequencial_linha IS NULL)
               ORDER BY r.sequencial_linha NULLS LAST LIMIT 1)
           WHEN 'CO' THEN
             (SELECT ip.preco FROM zelta_ven.item_preco ip
               WHERE ip.sequencial_tabela_preco = t.sequencial_tabela_preco
                 AND ip.sequencial_produto = p_sequencial_produto
                 AND ip.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
         END
    FROM zelta_ven.tabela_preco t
    JOIN zelta_ven.item_tabela_preco i ON i.sequencial_tabela_preco = t.sequencial_tabela_preco
    JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   WHERE t.sequencial_tabela_preco = p_sequencial_tabela_preco AND i.sequencial_produto = p_sequencial_produto
$$;

-- PPL_TABELA_PRECO (table, product, company, customer, condition, date, line, sales region, agent,
-- billing species, commercial section, weight, expected quantity, order item, FIFO campaign): one row.
-- P is the price for the condition (PRECO_CONDICAO) and D the granted discount (percent):
--   PRECO_TABELA = P; PRECO_MINIMO_TABELA = P x (100 - D) / 100; PRECO_MINIMO = (P + the band's
--   amount) x (100 - D) / 100 for volume-band tables (band of the expected quantity, else of
--   weight / net weight), else PRECO_MINIMO_TABELA, lowered to the promotion when that is lower;
--   PRECO_MAXIMO the item's maximum (99999999 when none); PRECO_PROMOCAO the agent's promotion on
--   the date (0 none); PRECO_LIBERADO and PESO_MINIMO_NEGOCIADO from the customer's released price
--   valid on the date (0 none); PRECO_ACORDO = TRUNC(the minimum before the promotion x (1 +
--   agreement % / 100), 4) when the customer's agreement adds to the price (0 otherwise);
--   PRECO_FIFO the campaign's price (0 without a campaign); TABELA_PRECO_BASE, NUMERO_TABELA_BASE,
--   SEQUENCIAL_PRODUTO_BASE (null when the product is not in the base table) and PRECO_BASE (the
--   base table's minimum) of the table's base table (0 / null without one); VENDA_LIBERADA 1 when
--   the table prices the product for the condition, the item is released, the product active and
--   its material not blocked. Prices have 4 decimals.
CREATE FUNCTION zelta_ven.pkg_tabela_preco__ppl_tabela_preco(
  p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
  p_seq_condicao_pagamento numeric, p_data timestamp, p_sequencial_linha numeric,
  p_sequencial_regiao_venda numeric, p_codigo_representante numeric, p_seq_especie_cobranca numeric,
  p_id_secao_comercial numeric, p_peso numeric, p_quantidade_prevista numeric,
  p_sequencial_item_pedido numeric, p_id_campanha_fifo numeric)
RETURNS TABLE (sequencial_tabela_preco numeric, numero_tabela varchar, tipo_preco varchar,
               sequencial_produto numeric, preco numeric, desconto_concedido numeric, faixa numeric,
               preco_tabela numeric, preco_minimo numeric, preco_minimo_tabela numeric, preco_maximo numeric,
               preco_promocao numeric, preco_liberado numeric, preco_base numeric, preco_acordo numeric,
               preco_fifo numeric, peso_minimo_negociado numeric, tabela_preco_base numeric,
               numero_tabela_base varchar, sequencial_produto_base numeric, venda_liberada numeric)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
DECLARE
  t      zelta_ven.tabela_preco;
  it     zelta_ven.item_tabela_preco;
  pr     zelta_ven.produto;
  tb     zelta_ven.tabela_preco;
  ag     zelta_ven.condicao_desconto;
  v_data timestamp := date_trunc('day', coalesce(p_data, zelta.sysdate()));
  v_p    numeric;
  v_d    numeric;
  v_q    numeric;
  v_n    integer := 1;
  v_lim  numeric[];
  v_vlr  numeric[];
  v_pct  numeric;
  v_pb   numeric;
BEGIN
  sequencial_tabela_preco := p_seq_tabela_preco; sequencial_produto := p_seq_produto;
  preco := 0; desconto_concedido := 0; faixa := 1; preco_tabela := 0; preco_minimo := 0; preco_minimo_tabela := 0;
  preco_maximo := 0; preco_promocao := 0; preco_liberado := 0; preco_base := 0; preco_acordo := 0; preco_fifo := 0;
  peso_minimo_negociado := 0; tabela_preco_base := 0; venda_liberada := 0;

  SELECT * INTO t FROM zelta_ven.tabela_preco x WHERE x.sequencial_tabela_preco = p_seq_tabela_preco;
  SELECT * INTO pr FROM zelta_ven.produto x WHERE x.sequencial_produto = p_seq_produto;
  numero_tabela := t.numero_tabela; tipo_preco := t.tipo_preco;
  SELECT * INTO it FROM zelta_ven.item_tabela_preco x
   WHERE x.sequencial_tabela_preco = p_seq_tabela_preco AND x.sequencial_produto = p_seq_produto;
  IF t.sequencial_tabela_preco IS NULL OR pr.sequencial_produto IS NULL OR it.sequencial_produto IS NULL THEN
    RETURN NEXT;
    RETURN;
  END IF;

  v_p := zelta_ven.pkg_tabela_preco__preco_condicao(p_seq_tabela_preco, p_seq_produto, p_seq_condicao_pagamento);
  v_d := coalesce(it.desconto_concedido, 0);
  preco := coalesce(v_p, it.preco);
  desconto_concedido := v_d;
  preco_tabela := round(coalesce(v_p, it.preco), 4);
  preco_minimo_tabela := round(coalesce(v_p, it.preco) * (100 - v_d) / 100, 4);
  preco_minimo := preco_minimo_tabela;
  IF coalesce(t.variacao_unidade_vendida, 0) = 1 THEN
    v_q := CASE WHEN coalesce(p_quantidade_prevista, 0) > 0 THEN p_quantidade_prevista
                WHEN coalesce(p_peso, 0) > 0 AND coalesce(pr.peso_liquido, 0) > 0 THEN round(p_peso / pr.peso_liquido)
                ELSE 0 END;
    v_lim := ARRAY[it.faixa1, it.faixa2, it.faixa3, it.faixa4, it.faixa5, it.faixa6];
    v_vlr := ARRAY[it.vlr_desconto_faixa, it.vlr_desconto_faixa2, it.vlr_desconto_faixa3,
                   it.vlr_desconto_faixa4, it.vlr_desconto_faixa5, it.vlr_desconto_faixa6];
    WHILE v_n < 6 AND v_lim[v_n] IS NOT NULL AND v_q > v_lim[v_n] AND v_lim[v_n + 1] IS NOT NULL LOOP
      v_n := v_n + 1;
    END LOOP;
    faixa := v_n;
    preco_minimo := round((coalesce(v_p, it.preco) + coalesce(v_vlr[v_n], 0)) * (100 - v_d) / 100, 4);
  END IF;
  preco_maximo := round(coalesce(it.preco_maximo, 99999999), 4);

  SELECT pp.preco_promocional INTO v_pct
    FROM zelta_ven.pkg_promocao__ppl_promocao_representante(p_codigo_representante, v_data) pp
   WHERE pp.sequencial_tabela_preco = p_seq_tabela_preco AND pp.sequencial_produto = p_seq_produto;
  preco_promocao := round(coalesce(v_pct, 0), 4);

  SELECT l.preco, l.peso_minimo_negociado INTO v_pct, v_pb
    FROM zelta_ven.preco_liberado l
   WHERE l.codigo_cliente = p_codigo_cliente AND l.sequencial_tabela_preco = p_seq_tabela_preco
     AND l.sequencial_produto = p_seq_produto AND l.data_inicial <= v_data + interval '1 day' - interval '1 second'
     AND l.data_final >= v_data
   ORDER BY l.data_inicial DESC, l.id_preco_liberado DESC LIMIT 1;
  IF FOUND THEN
    preco_liberado := round(v_pct, 4);
    peso_minimo_negociado := coalesce(v_pb, 0);
  END IF;

  ag := zelta_ven.pkg_condicao_desconto__regra(p_codigo_empresa, p_codigo_representante, p_codigo_cliente,
                                               p_seq_especie_cobranca, p_seq_condicao_pagamento, p_id_secao_comercial);
  IF ag.id_condicao_desconto IS NOT NULL THEN
    v_pct := CASE WHEN coalesce(ag.desconto_financeiro, 0) > 0 THEN ag.desconto_financeiro ELSE coalesce(ag.desconto_instrucao, 0) END;
    IF (CASE WHEN coalesce(ag.desconto_financeiro, 0) > 0 THEN coalesce(ag.desconto_financeiro_acrescido, 0)
             ELSE coalesce(ag.desconto_instrucao_acrescido, 0) END) = 1 AND v_pct > 0 THEN
      preco_acordo := trunc(preco_minimo + preco_minimo * v_pct / 100, 4);
    END IF;
  END IF;

  IF coalesce(p_id_campanha_fifo, 0) <> 0 THEN
    SELECT cp.preco_promocao INTO v_pct
      FROM zelta_ven.campanha_fifo_produto cp
      JOIN zelta_ven.campanha_fifo c ON c.id_campanha_fifo = cp.id_campanha_fifo
     WHERE cp.id_campanha_fifo = p_id_campanha_fifo AND cp.sequencial_produto = p_seq_produto
       AND c.data_vigencia_inicial <= v_data + interval '1 day' - interval '1 second' AND c.data_vigencia_final >= v_data;
    preco_fifo := round(coalesce(v_pct, 0), 4);
  END IF;
  -- The agent's promotion is a price the agent may sell at: the minimum does not stand above it
  -- (the agreement price above still starts from the table's minimum).
  IF preco_promocao > 0 AND preco_promocao < preco_minimo THEN
    preco_minimo := preco_promocao;
  END IF;

  IF t.tabela_preco_base IS NOT NULL THEN
    SELECT * INTO tb FROM zelta_ven.tabela_preco x WHERE x.sequencial_tabela_preco = t.tabela_preco_base;
    tabela_preco_base := tb.sequencial_tabela_preco;
    numero_tabela_base := tb.numero_tabela;
    SELECT x.sequencial_produto, round(coalesce(zelta_ven.pkg_tabela_preco__preco_condicao(x.sequencial_tabela_preco,
                  x.sequencial_produto, p_seq_condicao_pagamento), x.preco) * (100 - coalesce(x.desconto_concedido, 0)) / 100, 4)
      INTO sequencial_produto_base, v_pb
      FROM zelta_ven.item_tabela_preco x
     WHERE x.sequencial_tabela_preco = t.tabela_preco_base AND x.sequencial_produto = p_seq_produto;
    preco_base := coalesce(v_pb, 0);
  END IF;

  venda_liberada := CASE WHEN v_p IS NOT NULL AND coalesce(it.venda_liberada, 0) = 1 AND coalesce(pr.ativo, 1) = 1
                          AND t.cancelado IS DISTINCT FROM 1
                          AND coalesce((SELECT h.tipo FROM zelta_mat.historico_bloqueio_material h
                                         WHERE h.codigo_material = pr.codigo_material
                                         ORDER BY h.id_historico_bloqueio_material DESC LIMIT 1), 'D') <> 'B'
                         THEN 1 ELSE 0 END;
  RETURN NEXT;
END $$;
