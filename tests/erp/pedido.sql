-- The order package: VALIDAR_PEDIDO, CANCELAR, the chain split
-- and its undo, VENCIMENTO_TITULOS, the card routines, NOTAS_PEDIDO and NOTA_SAIDA_CHEQUE.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SELECT set_config('zelta.relogio_fixo', momento::text, false) FROM zelta.carga_demo;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);

BEGIN;
-- A customer of ana, active, not blocked, not in a chain, paying by bank slip; a product sold by the
-- box in table 001; the mix table 005 and one of its products.
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT (SELECT min(c.codigo_cliente) FROM zelta_fin.cliente c JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
         WHERE e.ativa = 1 AND c.cgc_matriz IS NULL AND c.sequencial_situacao_cliente = 1
           AND NOT EXISTS (SELECT 1 FROM zelta_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = c.codigo_cliente)) AS cli,
       (SELECT min(i.sequencial_produto) FROM zelta_ven.item_tabela_preco i JOIN zelta_ven.produto p USING (sequencial_produto)
         WHERE i.sequencial_tabela_preco = 1 AND p.forma_expedicao_padrao = 'U' AND p.codigo_unidade_peso = 'CX') AS prod,
       (SELECT min(i.sequencial_produto) FROM zelta_ven.item_tabela_preco i JOIN zelta_ven.produto p USING (sequencial_produto)
         WHERE i.sequencial_tabela_preco = 5 AND p.forma_expedicao_padrao = 'U' AND p.codigo_unidade_peso = 'CX') AS prod_mix,
       date_trunc('day', zelta.sysdate()) AS hoje;
UPDATE zelta_fin.cliente SET bloqueio_limite = 0 WHERE codigo_cliente = (SELECT cli FROM fx);

-- Orders 992001 (normal), 992002 (mix table, expected 100 items).
INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_representante, situacao,
  fechado, data_emissao, sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,
  id_especie_cobranca, quantidade_prevista, valor_frete)
SELECT 992001, '992001', 1, cli, 1, 'A', 0, hoje, 1, 1, 5, 1, NULL, 10 FROM fx
UNION ALL SELECT 992002, '992002', 1, cli, 1, 'A', 0, hoje, 1, 5, 5, 1, 100, 0 FROM fx;

DO $$
DECLARE f fx; v text;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(0, 0) IS NULL, 'pedido 0: nulo';
  ASSERT zelta_ven.pkg_pedido__validar_pedido(NULL) IS NULL, 'pedido nulo: nulo';
  ASSERT zelta_ven.pkg_pedido__validar_pedido(123456789, 0) = 'O pedido 123456789 não foi encontrado.';
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001, 0) = 'O pedido 992001 não possui itens.',
         zelta_ven.pkg_pedido__validar_pedido(992001, 0);
END $$;

-- One box: passes in company 1 (automatic cut: no minimum); below the agent's minimum when the company
-- does not cut automatically; enough boxes pass.
INSERT INTO zelta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida, quantidade,
                                   valor_unitario, expedido)
SELECT 992001, 992001, prod, 'U', 1, 100, 0 FROM fx;
DO $$
DECLARE v text;
BEGIN
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001, 0) IS NULL, zelta_ven.pkg_pedido__validar_pedido(992001, 0);
  UPDATE zelta_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1;
  v := zelta_ven.pkg_pedido__validar_pedido(992001);
  ASSERT v = 'O valor do pedido (R$ 100,00) é menor que o pedido mínimo do agente (R$ 300,00) para a espécie de cobrança.', v;
  UPDATE zelta_ven.item_pedido SET quantidade = 3 WHERE sequencial_item_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) IS NULL, 'no mínimo';
END $$;

-- Credit: a category that blocks by limit and a customer judged by limit.
DO $$
DECLARE f fx; v text;
BEGIN
  SELECT * INTO f FROM fx;
  UPDATE zelta_fin.cliente SET bloqueio_limite = 1, limite_credito = 100 WHERE codigo_cliente = f.cli;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) IS NULL, 'categoria 1 não bloqueia por limite';
  UPDATE zelta_ven.pedido SET sequencial_categoria_pedido = 2 WHERE sequencial_pedido = 992001;
  v := zelta_ven.pkg_pedido__validar_pedido(992001);
  ASSERT v LIKE 'O pedido ultrapassa o limite de crédito do cliente: disponível R$ %, pedido R$ 300,00.', v;
  UPDATE zelta_ven.pedido SET id_especie_cobranca = 5 WHERE sequencial_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) IS NULL, 'cartão não é recusado por crédito';
  UPDATE zelta_fin.cliente SET limite_credito = 1000000 WHERE codigo_cliente = f.cli;
  UPDATE zelta_ven.pedido SET id_especie_cobranca = 1 WHERE sequencial_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) IS NULL, 'com crédito';

  -- blocked customer, except for a card species
  INSERT INTO zelta_fin.historico_bloqueio_cliente (codigo_cliente, data, tipo, motivo) VALUES (f.cli, zelta.sysdate(), 'B', 'TESTE');
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) = format('O cliente %s está bloqueado.', f.cli);
  UPDATE zelta_ven.pedido SET id_especie_cobranca = 5 WHERE sequencial_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) IS NULL, 'bloqueado com cartão passa';
  UPDATE zelta_ven.pedido SET id_especie_cobranca = 1 WHERE sequencial_pedido = 992001;
  INSERT INTO zelta_fin.historico_bloqueio_cliente (codigo_cliente, data, tipo, motivo) VALUES (f.cli, zelta.sysdate(), 'D', 'TESTE');
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) IS NULL, 'desbloqueado na mesma hora (maior id) passa';

  -- no billing species
  UPDATE zelta_ven.pedido SET id_especie_cobranca = NULL WHERE sequencial_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) = 'O pedido 992001 não tem espécie de cobrança.';
  UPDATE zelta_ven.pedido SET id_especie_cobranca = 1 WHERE sequencial_pedido = 992001;

  -- inactive entity
  UPDATE zelta_ven.entidade SET ativa = 0 WHERE id_entidade = (SELECT id_entidade FROM zelta_fin.cliente WHERE codigo_cliente = f.cli);
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) = format('O cliente %s está inativo no cadastro de entidades.', f.cli);
  UPDATE zelta_ven.entidade SET ativa = 1 WHERE id_entidade = (SELECT id_entidade FROM zelta_fin.cliente WHERE codigo_cliente = f.cli);

  -- situations
  UPDATE zelta_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) = 'O pedido 992001 está cancelado.';
  UPDATE zelta_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 992001;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992001) = 'O pedido 992001 já foi faturado.';
  UPDATE zelta_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 992001;

  -- mix: below the expected quantity the order stays incomplete
  INSERT INTO zelta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida, quantidade,
                                     valor_unitario, expedido)
  VALUES (992002, 992002, f.prod_mix, 'U', 60, 100, 0);
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992002) = 'SETAR_INCOMPLETO', zelta_ven.pkg_pedido__validar_pedido(992002);
  UPDATE zelta_ven.item_pedido SET quantidade = 100 WHERE sequencial_item_pedido = 992002;
  ASSERT zelta_ven.pkg_pedido__validar_pedido(992002) IS NULL, 'mix atingido';
END $$;

-- Card routines and the due dates.
DO $$
DECLARE f fx; v numeric;
BEGIN
  SELECT * INTO f FROM fx;
  PERFORM zelta_ven.pkg_pedido__atualiza_perc_pre_autorizacao(992001);
  ASSERT (SELECT percentual_pre_autorizacao FROM zelta_ven.pedido WHERE sequencial_pedido = 992001) = 0, 'boleto: 0 %';
  UPDATE zelta_ven.pedido SET id_especie_cobranca = 5 WHERE sequencial_pedido = 992001;
  PERFORM zelta_ven.pkg_pedido__atualiza_perc_pre_autorizacao(992001);
  ASSERT (SELECT percentual_pre_autorizacao FROM zelta_ven.pedido WHERE sequencial_pedido = 992001) = 5, 'cartão: 5 %';
  -- 3 boxes at 100, plus 5 %, plus freight 10
  v := zelta_ven.pkg_pedido__busca_valor_pre_autorizacao(992001);
  ASSERT v = 325, v::text;
  ASSERT zelta_ven.pkg_pedido__busca_valor_pre_autorizacao(123456789) IS NULL;
  UPDATE zelta_ven.pedido SET url_link = 'http://127.0.0.1:18443/link/teste' WHERE sequencial_pedido = 992001;
  PERFORM zelta_ven.pkg_pedido__inserir_notificacao_link_pgto(992001);
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.notificacao_link_pagamento WHERE sequencial_pedido = 992001
                    AND url_link = 'http://127.0.0.1:18443/link/teste' AND e_mail LIKE '%@%' AND enviado = 0), 'notificação';

  ASSERT zelta_ven.pkg_pedido__vencimento_titulos(timestamp '2025-03-03', 8, 1) = '02/04/2025, 02/05/2025, 02/06/2025',
         zelta_ven.pkg_pedido__vencimento_titulos(timestamp '2025-03-03', 8, 1);
  ASSERT zelta_ven.pkg_pedido__vencimento_titulos(timestamp '2025-03-03 15:00', 1, 1) = '03/03/2025';
  ASSERT zelta_ven.pkg_pedido__vencimento_titulos(timestamp '2025-03-03', 11, 1) IS NULL, 'condição sem parcelas';
END $$;

-- Cancellation.
DO $$
DECLARE f fx; p zelta_ven.pedido; v text; v_f numeric;
BEGIN
  SELECT * INTO f FROM fx;
  PERFORM zelta_ven.pkg_pedido__cancelar(992001, zelta.sysdate(), 3);
  SELECT * INTO p FROM zelta_ven.pedido WHERE sequencial_pedido = 992001;
  ASSERT p.situacao = 'C' AND p.data_cancelamento = zelta.sysdate() AND p.sequencial_motivo_cancelamento = 3
     AND p.usuario_alteracao = 'ANA', format('%s', p);
  BEGIN PERFORM zelta_ven.pkg_pedido__cancelar(992001, zelta.sysdate(), 3); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v = 'O pedido 992001 já está cancelado.', v;
  SELECT min(sequencial_pedido) INTO v_f FROM zelta_ven.pedido WHERE situacao = 'F';
  BEGIN PERFORM zelta_ven.pkg_pedido__cancelar(v_f, zelta.sysdate(), 3); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v = format('O pedido %s já foi faturado e não pode ser cancelado.', v_f), v;
  BEGIN PERFORM zelta_ven.pkg_pedido__cancelar(992002, zelta.sysdate(), 99); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v = 'Motivo de cancelamento 99 não cadastrado.', v;
  BEGIN PERFORM zelta_ven.pkg_pedido__cancelar(123456789, zelta.sysdate(), 3); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v = 'O pedido 123456789 não foi encontrado.', v;
END $$;

-- Chain split: the demo's open chain order of SUPERBOM (40 boxes of four products, 30 of each over
-- five stores) becomes five store orders; splitting again redoes it; undoing gives the boxes back.
DO $$
DECLARE v_ped numeric; v text;
BEGIN
  SELECT sequencial_pedido INTO v_ped FROM zelta_ven.pedido
   WHERE distribuicao_rede = 1 AND fechado = 0 AND situacao = 'A' AND codigo_cliente = 1001
     AND NOT EXISTS (SELECT 1 FROM zelta_ven.pedido x WHERE x.sequencial_pedido_origem = pedido.sequencial_pedido);
  ASSERT v_ped IS NOT NULL, 'pedido de rede aberto da demonstração';
  PERFORM zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(v_ped);
  ASSERT (SELECT count(*) FROM zelta_ven.pedido WHERE sequencial_pedido_origem = v_ped) = 5, 'cinco pedidos de loja';
  ASSERT (SELECT array_agg(codigo_cliente ORDER BY codigo_cliente) FROM zelta_ven.pedido WHERE sequencial_pedido_origem = v_ped)
         = ARRAY[1002, 1003, 1004, 1005, 1006]::numeric[];
  ASSERT (SELECT sum(quantidade) FROM zelta_ven.item_pedido i JOIN zelta_ven.pedido p USING (sequencial_pedido)
           WHERE p.sequencial_pedido_origem = v_ped AND p.codigo_cliente = 1004) = 32, 'loja 1004: 8 de cada um de 4 produtos';
  ASSERT (SELECT array_agg(DISTINCT quantidade) FROM zelta_ven.item_pedido WHERE sequencial_pedido = v_ped) = ARRAY[10]::numeric[],
         'sobram 10 de cada no pedido da matriz';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido_origem = v_ped
                       AND (fechado <> 1 OR distribuicao_rede <> 0 OR sequencial_categoria_pedido <> 2 OR situacao <> 'A')),
         'cabeçalho copiado, fechado, sem distribuição';
  PERFORM zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(v_ped);
  ASSERT (SELECT count(*) FROM zelta_ven.pedido WHERE sequencial_pedido_origem = v_ped) = 5, 'refazer não duplica';
  ASSERT (SELECT array_agg(DISTINCT quantidade) FROM zelta_ven.item_pedido WHERE sequencial_pedido = v_ped) = ARRAY[10]::numeric[];
  PERFORM zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede(v_ped);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido_origem = v_ped), 'desfeito';
  ASSERT (SELECT array_agg(DISTINCT quantidade) FROM zelta_ven.item_pedido WHERE sequencial_pedido = v_ped) = ARRAY[40]::numeric[],
         'quantidades devolvidas';
  -- cancelling a split chain order cancels its store orders
  PERFORM zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(v_ped);
  PERFORM zelta_ven.pkg_pedido__cancelar(v_ped, zelta.sysdate(), 2);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido_origem = v_ped AND situacao <> 'C'), 'lojas canceladas';
  -- an invoiced store order cannot be undone
  UPDATE zelta_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = (SELECT min(sequencial_pedido) FROM zelta_ven.pedido
                                                                          WHERE sequencial_pedido_origem = v_ped);
  BEGIN PERFORM zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede(v_ped); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v LIKE 'O pedido de distribuição % já foi faturado; a distribuição do pedido % não pode ser desfeita.', v;
  -- an order that is not a chain order is left alone
  PERFORM zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(992002);
  PERFORM zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(0);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido_origem IN (992002, 0));
END $$;

-- Invoice numbers of an order and of a cheque.
DO $$
DECLARE v_ped numeric; v_notas text; v_cheque numeric;
BEGIN
  SELECT sequencial_pedido INTO v_ped FROM zelta_mat.nota_saida GROUP BY sequencial_pedido HAVING count(*) = 2 LIMIT 1;
  SELECT string_agg(numero_nota::text, ', ' ORDER BY numero_nota) INTO v_notas FROM zelta_mat.nota_saida WHERE sequencial_pedido = v_ped;
  ASSERT zelta_ven.notas_pedido(v_ped) = v_notas AND v_notas LIKE '%, %', format('%s: %s', v_ped, zelta_ven.notas_pedido(v_ped));
  UPDATE zelta_mat.nota_saida SET situacao = 'C' WHERE id_nota_saida = (SELECT max(id_nota_saida) FROM zelta_mat.nota_saida
                                                                         WHERE sequencial_pedido = v_ped);
  ASSERT zelta_ven.notas_pedido(v_ped) NOT LIKE '%,%', 'nota cancelada não conta';
  ASSERT zelta_ven.notas_pedido(992002) IS NULL, 'sem notas: nulo';
  SELECT id_cheque_pre INTO v_cheque FROM zelta_fin.cheque_pre WHERE id_nota_saida IS NOT NULL LIMIT 1;
  ASSERT zelta_ven.nota_saida_cheque(v_cheque) = (SELECT n.numero_nota::text FROM zelta_fin.cheque_pre c
                                                    JOIN zelta_mat.nota_saida n USING (id_nota_saida) WHERE c.id_cheque_pre = v_cheque);
END $$;
ROLLBACK;
