-- Finance packages: the customer package, debit accumulation, titles,
-- post-dated cheques, billing species and the extended due date.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);
-- Wednesday 12 March 2025, 10:00.
SELECT set_config('zelta.relogio_fixo', '2025-03-12 10:00:00', false);

DO $$
BEGIN
  ASSERT zelta_fin.pkg_financeiro__vencimento_prorrogado(1, timestamp '2025-03-15 10:00') = timestamp '2025-03-17', 'sábado';
  ASSERT zelta_fin.pkg_financeiro__vencimento_prorrogado(1, timestamp '2025-03-16') = timestamp '2025-03-17', 'domingo';
  ASSERT zelta_fin.pkg_financeiro__vencimento_prorrogado(1, timestamp '2025-03-14') = timestamp '2025-03-14', 'sexta';
  ASSERT zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(5, 9) = 1, 'cartão no cartão 1x';
  ASSERT zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(5, 5) = 0, 'cartão não aceita 28 dias';
  ASSERT zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(1, 5) = 1, 'boleto aceita todas';
  ASSERT zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(99, 5) = 0, 'espécie inexistente';
  -- credit limit of a chain: the head office's; a store that ignores its head office: its own
  ASSERT zelta_fin.pkg_cliente__limite_credito(1002) = 800000 AND zelta_fin.pkg_cliente__limite_credito(1001) = 800000;
  ASSERT zelta_fin.pkg_cliente__limite_credito((SELECT max(codigo_cliente) FROM zelta_fin.cliente
                                                 WHERE ignorar_limite_credito_matriz = 1)) = 30000;
  ASSERT (SELECT count(*) FROM zelta_fin.pkg_cliente__clientes_credito(1002))
         = (SELECT count(*) FROM zelta_fin.cliente WHERE cgc_matriz = (SELECT cgc_matriz FROM zelta_fin.cliente WHERE codigo_cliente = 1002)),
         'a rede inteira';
  ASSERT zelta_fin.pkg_cliente__valor_debito(1002) = zelta_fin.pkg_cliente__valor_debito(1001), 'débito da rede';
END $$;

BEGIN;
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT (SELECT min(codigo_cliente) FROM zelta_fin.cliente WHERE cgc_matriz IS NULL AND limite_credito IS NOT NULL) AS c;
DELETE FROM zelta_fin.titulo_receber WHERE codigo_cliente = (SELECT c FROM fx);
DELETE FROM zelta_fin.cheque_pre WHERE codigo_cliente = (SELECT c FROM fx);
UPDATE zelta_mat.nota_saida SET situacao = 'C' WHERE codigo_cliente = (SELECT c FROM fx);
UPDATE zelta_ven.pedido SET situacao = 'F' WHERE codigo_cliente = (SELECT c FROM fx) AND situacao IN ('A', 'E');
-- titles: 1 open, 10 days overdue (100, 20 received); 2 paid 5 days late; 3 paid on time; 4 open, due in
-- 10 days; 5 open, due in 60 days. A cheque open, overdue 3 days, and one paid.
INSERT INTO zelta_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao,
                                      data_vencimento, valor, data_baixa, valor_recebido)
SELECT 994001, 1, c, 'T1', timestamp '2025-02-01', timestamp '2025-03-02', 100, NULL, 20 FROM fx
UNION ALL SELECT 994002, 1, c, 'T2', timestamp '2025-01-01', timestamp '2025-01-31', 50, timestamp '2025-02-05 10:00', 50 FROM fx
UNION ALL SELECT 994003, 1, c, 'T3', timestamp '2025-01-10', timestamp '2025-02-10', 70, timestamp '2025-02-10 09:00', 70 FROM fx
UNION ALL SELECT 994004, 1, c, 'T4', timestamp '2025-03-01', timestamp '2025-03-22', 200, NULL, NULL FROM fx
UNION ALL SELECT 994005, 1, c, 'T5', timestamp '2025-03-05', timestamp '2025-05-11', 300, NULL, NULL FROM fx;
INSERT INTO zelta_fin.cheque_pre (id_cheque_pre, codigo_empresa, codigo_cliente, numero_cheque, data_cheque, vencimento, valor,
                                  data_baixa, valor_baixado)
SELECT 994001, 1, c, 123, timestamp '2025-02-01', timestamp '2025-03-07', 30, NULL, NULL FROM fx
UNION ALL SELECT 994002, 1, c, 124, timestamp '2025-01-01', timestamp '2025-02-03', 40, timestamp '2025-02-03', 40 FROM fx;

DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT zelta_fin.pkg_cliente__valor_debito(f.c) = 80 + 200 + 300 + 30, zelta_fin.pkg_cliente__valor_debito(f.c)::text;
  ASSERT zelta_fin.pkg_titulo_receber__valor_aberto(994001) = 80 AND zelta_fin.pkg_titulo_receber__valor_aberto(994002) = 0;
  -- ten days late: 2 % fine plus 1 % per 30 days
  ASSERT zelta_fin.pkg_titulo_receber__valor_atualizado(994001) = round(80 * (1.02 + 0.01 * 10 / 30.0), 2),
         zelta_fin.pkg_titulo_receber__valor_atualizado(994001)::text;
  ASSERT zelta_fin.pkg_titulo_receber__valor_atualizado(994004) = 200, 'a vencer: sem encargos';
  ASSERT zelta_fin.pkg_titulo_receber__valor_atualizado(994002) = 50, 'liquidado: o valor recebido';
  ASSERT zelta_fin.pkg_titulo_receber__valor_atualizado(994001, timestamp '2025-03-03') = 80, 'no vencimento prorrogado';
  ASSERT zelta_fin.pkg_cheque_pre__valor_aberto(994001, NULL) = 30 AND zelta_fin.pkg_cheque_pre__valor_aberto(994002, NULL) = 0;
  ASSERT zelta_fin.pkg_cheque_pre__valor_atualizado(994001, NULL) = round(30 * (1.02 + 0.01 * 5 / 30.0), 2),
         zelta_fin.pkg_cheque_pre__valor_atualizado(994001, NULL)::text;
  ASSERT zelta_fin.pkg_acumulo_debito__vencido(f.c) = 110, zelta_fin.pkg_acumulo_debito__vencido(f.c)::text;
  ASSERT zelta_fin.pkg_acumulo_debito__vincendo(f.c) = 200;
  ASSERT zelta_fin.pkg_acumulo_debito__a_vencer(f.c) = 300;
  -- largest accumulation: at 05/03 titles 1, 4, 5 and the cheque were open: 100 + 200 + 300 + 30
  ASSERT zelta_fin.pkg_acumulo_debito__maior_acumulo(f.c) = 630, zelta_fin.pkg_acumulo_debito__maior_acumulo(f.c)::text;
  ASSERT zelta_fin.pkg_acumulo_debito__data_maior_acumulo(f.c) = timestamp '2025-03-05';
  -- average delay: T2 5 days late (31/01 was a Friday), T3 and the paid cheque on time
  ASSERT zelta_fin.pkg_cliente__media_dias_atraso(f.c, 'A') = round(5 / 3.0, 2), zelta_fin.pkg_cliente__media_dias_atraso(f.c, 'A')::text;
  ASSERT zelta_fin.pkg_cliente__media_dias_atraso(f.c, 'V') = round(5 * 50 / 160.0, 2);
  ASSERT zelta_fin.pkg_cliente__media_dias_atraso(-1, 'A') = 0;
END $$;

-- Last purchase, pending orders.
INSERT INTO zelta_mat.nota_saida (id_nota_saida, codigo_empresa, codigo_cliente, numero_nota, serie, data_emissao, valor_total, situacao)
SELECT 994001, 1, c, 994001, '1', timestamp '2025-03-10 11:00', 1234.56, 'I' FROM fx
UNION ALL SELECT 994002, 1, c, 994002, '1', timestamp '2025-03-11 11:00', 99, 'C' FROM fx;
INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, data_emissao)
SELECT 994001, '994001', 1, c, 'A', timestamp '2025-03-12' FROM fx
UNION ALL SELECT 994002, '994002', 1, c, 'E', timestamp '2025-03-12' FROM fx
UNION ALL SELECT 994003, '994003', 2, c, 'A', timestamp '2025-03-12' FROM fx;
INSERT INTO zelta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida, quantidade,
                                   valor_unitario, expedido)
SELECT 994001, 994001, (SELECT min(sequencial_produto) FROM zelta_ven.produto WHERE codigo_unidade_peso = 'CX'), 'U', 3, 100, 0
UNION ALL SELECT 994002, 994002, (SELECT min(sequencial_produto) FROM zelta_ven.produto WHERE codigo_unidade_peso = 'CX'), 'U', 1, 50, 0
UNION ALL SELECT 994003, 994003, (SELECT min(sequencial_produto) FROM zelta_ven.produto WHERE codigo_unidade_peso = 'CX'), 'U', 1, 7, 0;
DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  ASSERT zelta_fin.pkg_acumulo_debito__ultima_compra(f.c) = 1234.56 AND zelta_fin.pkg_acumulo_debito__data_ultima_compra(f.c) = timestamp '2025-03-10 11:00';
  ASSERT zelta_fin.pkg_cliente__pedidos_pendentes(f.c, 1, 0) = 350, zelta_fin.pkg_cliente__pedidos_pendentes(f.c, 1, 0)::text;
  ASSERT zelta_fin.pkg_cliente__pedidos_pendentes(f.c, 1, 994001) = 50;
  ASSERT zelta_fin.pkg_cliente__pedidos_pendentes(f.c, 1) = 350, 'dois argumentos';
  ASSERT zelta_fin.pkg_cliente__pedidos_pendentes(f.c, 0, 0) = 357, 'empresa 0: todas';
  ASSERT zelta_fin.pkg_cliente__pedidos_pendentes(f.c) = 357;
END $$;

-- Names and addresses; manual block.
DO $$
DECLARE f fx; c zelta_fin.cliente; l zelta_fin.local_entrega; v text;
BEGIN
  SELECT * INTO f FROM fx;
  SELECT * INTO c FROM zelta_fin.cliente WHERE codigo_cliente = f.c;
  ASSERT zelta_fin.pkg_cliente__retorna_nome_cliente(f.c, 1) = coalesce(c.nome_fantazia, c.razao_social), 'empresa 1 mostra a fantasia';
  ASSERT zelta_fin.pkg_cliente__retorna_nome_cliente(f.c, 2) = c.razao_social, 'empresa 2 mostra a razão social';
  ASSERT zelta_fin.pkg_cliente__retorna_local_entrega(f.c, NULL)
         = c.endereco || ', ' || c.numero || ' - ' || c.bairro || ' - ' || c.cidade || '/' || c.uf || ' - CEP: ' || c.cep,
         zelta_fin.pkg_cliente__retorna_local_entrega(f.c, NULL);
  ASSERT zelta_fin.pkg_cliente__retorna_local_entrega(f.c, 0) = zelta_fin.pkg_cliente__retorna_local_entrega(f.c, NULL);
  INSERT INTO zelta_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, uf, cep)
  VALUES (994001, f.c, 'Rua Teste', '10', NULL, 'Campinas', 'SP', '13010000');
  ASSERT zelta_fin.pkg_cliente__retorna_local_entrega(f.c, 994001) = 'Rua Teste, 10 - Campinas/SP - CEP: 13010000';
  ASSERT zelta_fin.pkg_cliente__retorna_local_entrega(f.c + 1, 994001) IS NULL, 'local de outro cliente';

  PERFORM zelta_fin.pkg_cliente__bloqueio_desbloqueio_manual(f.c, 'CLIENTE NAO HABILITADO NO SITE DO SINTEGRA', 1, 'B', 1, 1);
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.historico_bloqueio_cliente WHERE codigo_cliente = f.c AND tipo = 'B'
                    AND motivo = 'CLIENTE NAO HABILITADO NO SITE DO SINTEGRA' AND usuario = 'ANA' AND data = zelta.sysdate()
                    AND tipo_motivo = 1 AND sequencial_situacao_anterior = 1 AND codigo_empresa = 1);
  BEGIN PERFORM zelta_fin.pkg_cliente__bloqueio_desbloqueio_manual(f.c, 'X', 1, 'Z', 1, 1); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v = 'Tipo de bloqueio inválido: Z. Use B (bloqueio) ou D (desbloqueio).', v;
  BEGIN PERFORM zelta_fin.pkg_cliente__bloqueio_desbloqueio_manual(-5, 'X', 1, 'B', 1, 1); v := 'aceitou';
  EXCEPTION WHEN others THEN v := SQLERRM; END;
  ASSERT v = 'Cliente -5 não cadastrado.', v;
END $$;
ROLLBACK;
