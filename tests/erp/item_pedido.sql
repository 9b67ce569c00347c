-- INCLUIR_ITEM_PEDIDO: the 21 arguments in order, the item it creates, and its refusals,
-- among them the quantity message whose product code the module reads back from the text.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SELECT set_config('zelta.relogio_fixo', momento::text, false) FROM zelta.carga_demo;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);

BEGIN;
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT (SELECT min(codigo_cliente) FROM zelta_fin.cliente WHERE cgc_matriz IS NULL) AS cli,
       (SELECT min(p.sequencial_produto) FROM zelta_ven.produto p JOIN zelta_ven.item_tabela_preco i USING (sequencial_produto)
         WHERE i.sequencial_tabela_preco = 1 AND p.codigo_unidade_peso = 'CX' AND p.multiplo_venda = 1) AS caixa,
       (SELECT min(p.sequencial_produto) FROM zelta_ven.produto p JOIN zelta_ven.item_tabela_preco i USING (sequencial_produto)
         WHERE i.sequencial_tabela_preco = 1 AND p.multiplo_venda = 2) AS par,
       (SELECT min(p.sequencial_produto) FROM zelta_ven.produto p JOIN zelta_ven.item_tabela_preco i USING (sequencial_produto)
         WHERE i.sequencial_tabela_preco = 1 AND p.forma_expedicao_padrao = 'P') AS peso,
       date_trunc('day', zelta.sysdate()) AS hoje;
INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, situacao,
  fechado, data_emissao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca)
SELECT 993001, '993001', 1, cli, 1, 'A', 0, hoje, 1, 1, 5, 1 FROM fx;

-- A box item: every argument lands in its column; the key comes from ZELTA_VEN.SQ_ITEM_PEDIDO.
DO $$
DECLARE f fx; i zelta_ven.item_pedido; v_max numeric; v_tab numeric;
BEGIN
  SELECT * INTO f FROM fx;
  SELECT max(sequencial_item_pedido) INTO v_max FROM zelta_ven.item_pedido;
  PERFORM zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(1, f.caixa, 1, f.cli, 5, f.hoje, NULL, 1, 1, 993001,
    NULL, 'U', 'U', 123.45, 3, 1.5, 'DP', 12, 120.5, 'EMBALAR A VÁCUO', 0);
  SELECT * INTO i FROM zelta_ven.item_pedido WHERE sequencial_pedido = 993001 AND sequencial_produto = f.caixa;
  SELECT preco_minimo_tabela INTO v_tab FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(1, f.caixa, 1, f.cli, 5, f.hoje, NULL, 1, 1, 1,
                                                                                          NULL, 0, 0, 0, 0);
  ASSERT i.sequencial_item_pedido > v_max AND i.sequencial_tabela_preco = 1 AND i.tipo_unidade_medida = 'U'
     AND i.quantidade = 3 AND i.quantidade_original = 3 AND i.valor_unitario = 123.45 AND i.valor_unitario_tabela = v_tab
     AND i.valor_unitario_minimo = 120.5 AND i.peso_minimo_negociado = 12 AND i.acrescimo_desconto = 1.5
     AND i.tipo_acrescimo_desconto = 'DP' AND i.observacao = 'EMBALAR A VÁCUO' AND i.modo_embarque = 'U'
     AND i.expedido = 0 AND i.id_campanha_fifo IS NULL AND i.peso_medio_estoque > 0 AND i.quantidade_corte IS NULL,
     format('%s', i);
END $$;

-- A weight item takes decimals; a product sold in pairs takes even quantities.
DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  PERFORM zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(1, f.peso, 1, f.cli, 5, f.hoje, NULL, 1, 1, 993001,
    NULL, 'P', 'P', 39.9, 12.345, 0, 'DV', 0, 0, NULL, 0);
  ASSERT (SELECT quantidade FROM zelta_ven.item_pedido WHERE sequencial_pedido = 993001 AND sequencial_produto = f.peso) = 12.345;
  PERFORM zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(1, f.par, 1, f.cli, 5, f.hoje, NULL, 1, 1, 993001,
    NULL, 'U', 'U', 50, 4, 0, 'DV', 0, 0, NULL, 0);
  ASSERT (SELECT quantidade FROM zelta_ven.item_pedido WHERE sequencial_pedido = 993001 AND sequencial_produto = f.par) = 4;
END $$;

-- Refusals.
CREATE FUNCTION pg_temp.erro_inclusao(p_produto numeric, p_tipo varchar, p_valor numeric, p_quantidade numeric,
                                      p_pedido numeric DEFAULT 993001) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  PERFORM zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(1, p_produto, 1, (SELECT cli FROM fx), 5,
    (SELECT hoje FROM fx), NULL, 1, 1, p_pedido, NULL, p_tipo, p_tipo, p_valor, p_quantidade, 0, 'DV', 0, 0, NULL, 0);
  RETURN NULL;
EXCEPTION WHEN others THEN
  RETURN SQLERRM;
END $$;

DO $$
DECLARE f fx; v text; v_codigo varchar;
BEGIN
  SELECT * INTO f FROM fx;
  -- quantity: the message starts with the fixed text, the code follows (one blank, padded to 10)
  SELECT codigo_produto INTO v_codigo FROM zelta_ven.produto WHERE sequencial_produto = f.par;
  v := pg_temp.erro_inclusao(f.par, 'U', 50, 3);
  ASSERT v LIKE 'ATENÇÃO: A quantidade informada do produto %', v;
  ASSERT substr(v, 1, 42) = 'ATENÇÃO: A quantidade informada do produto';
  ASSERT substr(v, 43, 11) = ' ' || rpad(v_codigo, 10), format('[%s]', substr(v, 43, 11));
  ASSERT trim(zelta.so_numero(substr(v, 43, 11))) = v_codigo;
  SELECT codigo_produto INTO v_codigo FROM zelta_ven.produto WHERE sequencial_produto = f.caixa;
  DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = 993001 AND sequencial_produto = f.caixa;
  v := pg_temp.erro_inclusao(f.caixa, 'U', 50, 2.5);
  ASSERT substr(v, 1, 53) = 'ATENÇÃO: A quantidade informada do produto ' || rpad(v_codigo, 10), v;
  v := pg_temp.erro_inclusao(f.caixa, 'U', 50, 0);
  ASSERT substr(v, 1, 53) = 'ATENÇÃO: A quantidade informada do produto ' || rpad(v_codigo, 10), v;
  v := pg_temp.erro_inclusao(f.peso, 'P', 50, -1);
  ASSERT v LIKE 'ATENÇÃO: A quantidade informada do produto %', v;
  -- other refusals
  v := pg_temp.erro_inclusao(f.caixa, 'U', 0, 1);
  ASSERT v = format('ATENÇÃO: O valor unitário do produto %s não pode ser zero.', v_codigo), v;
  v := pg_temp.erro_inclusao(f.peso, 'P', 10, 1);
  ASSERT v = format('O produto %s já está no pedido 993001.', (SELECT codigo_produto FROM zelta_ven.produto WHERE sequencial_produto = f.peso)), v;
  v := pg_temp.erro_inclusao(f.caixa, 'U', 10, 1, 123456789);
  ASSERT v = 'O pedido 123456789 não foi encontrado.', v;
  v := pg_temp.erro_inclusao(987654321, 'U', 10, 1);
  ASSERT v = 'Produto 987654321 não cadastrado.', v;
  UPDATE zelta_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = 993001;
  v := pg_temp.erro_inclusao(f.caixa, 'U', 10, 1);
  ASSERT v = 'Não é permitido incluir itens no pedido 993001 (situação C).', v;
  -- nothing of the refused calls was written
  ASSERT (SELECT count(*) FROM zelta_ven.item_pedido WHERE sequencial_pedido = 993001) = 2;
END $$;
ROLLBACK;
