-- Demo company, last part: sequences past the generated keys, a chain order of SUPERBOM distributed over
-- five stores and split into store orders, an open chain order with a distribution in progress, and the
-- removal of the generator's scratch schema.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;

SELECT zelta_demo.acerta_sequencias() \gset

DO $$
DECLARE
  h        zelta_demo.param;
  v_ped    numeric;
  v_prod   numeric[];
  v_item   numeric;
  v_n      integer;
  v_aberto boolean;
BEGIN
  SELECT * INTO h FROM zelta_demo.param;
  FOR v_n IN 1 .. 2 LOOP
    v_aberto := v_n = 2;
    v_ped := nextval('zelta_ven.sq_pedido');
    INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, situacao,
      fechado, revalidar_pedido, data_emissao, data_entrega, data_embarque, data_chegada, data_criacao, usuario_digitacao,
      usuario_criacao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca,
      sequencial_regiao_venda, desconto_promocional, desconto_especial, desconto_duplicata, tipo_frete, distribuicao_rede,
      mercado, percentual_faturamento, percentual_recebimento, ordem_carregamento, pedido_cliente, local_entrega, cobranca,
      origem, cobrar_frete_venda, valor_frete)
    SELECT v_ped, v_ped::text, 1, c.codigo_cliente, 1, 'A', CASE WHEN v_aberto THEN 0 ELSE 1 END, 0,
           h.hoje - CASE WHEN v_aberto THEN 0 ELSE 1 END * interval '1 day',
           h.hoje + interval '2 days', h.hoje + interval '2 days', h.hoje,
           h.hoje + (h.agora - h.hoje) / (v_n + 1), 'ANA', 'ANA', 2, 6, 5, 1, c.sequencial_regiao_venda, 0, 0, 0, 'C', 1,
           'I', 0, 0, 0, 'S/N', zelta_fin.pkg_cliente__retorna_local_entrega(c.codigo_cliente, NULL), NULL, 'T', 0, 0
      FROM zelta_fin.cliente c WHERE c.codigo_cliente = 1001;
    SELECT array_agg(t.sequencial_produto ORDER BY t.sequencial_produto) INTO v_prod
      FROM (SELECT i.sequencial_produto FROM zelta_ven.item_tabela_preco i JOIN zelta_ven.produto p USING (sequencial_produto)
             WHERE i.sequencial_tabela_preco = 6 AND p.forma_expedicao_padrao = 'U' AND p.quantidade_embalagem > 0
               AND coalesce(p.multiplo_venda, 1) = 1 AND p.sequencial_produto > 5 * v_n
             ORDER BY i.sequencial_produto LIMIT 4) t;
    FOR k IN 1 .. 4 LOOP
      PERFORM zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(6, v_prod[k], 1, 1001, 5, h.hoje, NULL, NULL, 1, v_ped,
        NULL, 'U', 'U', (SELECT round(preco * (100 - desconto_concedido) / 100, 2) FROM zelta_ven.item_tabela_preco
                          WHERE sequencial_tabela_preco = 6 AND sequencial_produto = v_prod[k]),
        40, 0, 'DV', 0, 0, NULL, 0);
      SELECT sequencial_item_pedido INTO v_item FROM zelta_ven.item_pedido WHERE sequencial_pedido = v_ped AND sequencial_produto = v_prod[k];
      -- stores 1002 to 1006 in slots 1 to 5: 6 + 5 + 8 + 4 + 7 = 30 of the 40 units
      INSERT INTO zelta_ven.pedido_distribuicao_rede (sequencial_item_pedido, codigo_cliente_1, codigo_cliente_2, codigo_cliente_3,
        codigo_cliente_4, codigo_cliente_5, quantidade_1, quantidade_2, quantidade_3, quantidade_4, quantidade_5)
      VALUES (v_item, 1002, 1003, 1004, 1005, 1006, 6, 5, 8, 4, 7);
    END LOOP;
    IF NOT v_aberto THEN
      PERFORM zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(v_ped);
    END IF;
  END LOOP;
  UPDATE zelta_ven.pedido SET usuario_digitacao = 'ANA', usuario_criacao = 'ANA' WHERE usuario_criacao = 'POSTGRES';
END $$;

DROP SCHEMA zelta_demo CASCADE;
