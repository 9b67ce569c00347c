-- Occurrence registration and the suggested next contact:
-- INCLUIR_HIST_OCORRENCIA_PED writes the history, the next schedule and the effects on the order;
-- RETORNA_DATA_AGENDAMENTO follows the type's days, the customer's purchase weekdays and hours.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SET SESSION AUTHORIZATION ana;
SET ROLE zelta_user;
SELECT zelta.set_nls_parameters();
SELECT zelta.pkg_zelta__set_empresa(1);
-- Wednesday 12 March 2025, 10:00.
SELECT set_config('zelta.relogio_fixo', '2025-03-12 10:00:00', false);

BEGIN;
CREATE TEMP TABLE fx ON COMMIT DROP AS
SELECT (SELECT min(codigo_cliente) FROM zelta_fin.cliente WHERE cgc_matriz IS NULL) AS sem_dia,
       (SELECT min(codigo_cliente) + 1 FROM zelta_fin.cliente WHERE cgc_matriz IS NULL) AS sexta,
       (SELECT min(sequencial_pedido) FROM zelta_ven.pedido WHERE situacao = 'A') AS pedido;
UPDATE zelta_fin.cliente SET compra_seg = '0', compra_ter = '0', compra_qua = '0', compra_qui = '0', compra_sex = '0', compra_sab = '0'
 WHERE codigo_cliente IN (SELECT sem_dia FROM fx UNION SELECT sexta FROM fx);
UPDATE zelta_fin.cliente SET compra_sex = '1', compra_sex_horario = timestamp '1899-12-30 14:30'
 WHERE codigo_cliente = (SELECT sexta FROM fx);

DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  -- type 3: one day ahead at the company's default hour (9 h)
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(3, f.sem_dia) = timestamp '2025-03-13 09:00',
         zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(3, f.sem_dia)::text;
  -- type 4: three days ahead
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(4, f.sem_dia) = timestamp '2025-03-15 09:00';
  -- type 5: today, but never before the next full hour
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(5, f.sem_dia) = timestamp '2025-03-12 11:00',
         zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(5, f.sem_dia)::text;
  -- a customer who buys on Fridays at 14:30: the next Friday from the type's day
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(3, f.sexta) = timestamp '2025-03-14 14:30';
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(8, f.sexta) = timestamp '2025-03-21 14:30';
  -- types without days, unknown types: tomorrow
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(1, f.sem_dia) = timestamp '2025-03-13 09:00';
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(NULL, f.sem_dia) = timestamp '2025-03-13 09:00';
  -- later than now, always
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(5, f.sexta) > zelta.sysdate();
  -- a company without call-centre parameters uses 9 h
  PERFORM zelta.pkg_zelta__set_empresa(2);
  ASSERT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(3, f.sem_dia) = timestamp '2025-03-13 09:00';
  PERFORM zelta.pkg_zelta__set_empresa(1);
END $$;

-- A call to register occurrences on.
INSERT INTO zelta_crm.atendimento_callcenter (id_atendimento_callcenter, codigo_empresa, codigo_cliente, id_agente_vendas,
                                              inicio_atendimento, nome_contato, telefone)
SELECT 991001, 1, sem_dia, 1, zelta.sysdate(), 'SR. TESTE', '(11) 3333-4444' FROM fx;

DO $$
DECLARE f fx; h record; a record; n int; v_erro text;
BEGIN
  SELECT * INTO f FROM fx;
  -- a type that needs a schedule: history and next schedule
  PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 3, 'RETORNAR AMANHÃ', 1, f.sem_dia,
    timestamp '2025-03-13 09:00', 'SR. TESTE', '(11) 3333-4444', NULL, 1, 0, 0, 0);
  SELECT * INTO h FROM zelta_crm.historico_ocorrencia WHERE id_atendimento_callcenter = 991001;
  ASSERT h.id_tipo_ocorrencia = 3 AND h.observacao = 'RETORNAR AMANHÃ' AND h.codigo_empresa = 1 AND h.codigo_cliente = f.sem_dia
     AND h.id_agente_vendas = 1 AND h.sequencial_pedido IS NULL AND h.usuario = 'ANA' AND h.data = zelta.sysdate()
     AND h.nome_contato = 'SR. TESTE' AND h.id_agenda_callcenter IS NOT NULL, format('histórico: %s', h);
  SELECT * INTO a FROM zelta_crm.agenda_callcenter WHERE id_agenda_callcenter = h.id_agenda_callcenter;
  ASSERT a.codigo_empresa = 1 AND a.codigo_cliente = f.sem_dia AND a.id_agente_vendas = 1 AND a.id_tipo_ocorrencia = 3
     AND a.data_agenda = timestamp '2025-03-13 09:00' AND a.nome_contato = 'SR. TESTE' AND a.telefone = '(11) 3333-4444'
     AND a.data_criacao = zelta.sysdate(), format('agenda: %s', a);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter WHERE id_agenda_callcenter = a.id_agenda_callcenter),
         'a nova agenda fica pendente';

  -- a type without schedule: the date is sent and ignored
  SELECT count(*) INTO n FROM zelta_crm.agenda_callcenter;
  PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 2, NULL, 1, f.sem_dia,
    zelta.sysdate() + interval '1 day', NULL, NULL, 0, 1, 0, 0, 0);
  ASSERT (SELECT count(*) FROM zelta_crm.agenda_callcenter) = n, 'sem agenda para tipo que não exige';
  ASSERT (SELECT sequencial_pedido FROM zelta_crm.historico_ocorrencia
           WHERE id_atendimento_callcenter = 991001 AND id_tipo_ocorrencia = 2) IS NULL, 'pedido 0 vira nulo';

  -- refusals
  BEGIN
    PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 3, NULL, 1, f.sem_dia, NULL, NULL, NULL, NULL, 1, 0, 0, 0);
    v_erro := 'aceitou';
  EXCEPTION WHEN others THEN v_erro := SQLERRM;
  END;
  ASSERT v_erro = 'Data do Agendamento não informada!', v_erro;
  BEGIN
    PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 3, NULL, 1, f.sem_dia,
      zelta.sysdate() - interval '1 minute', NULL, NULL, NULL, 1, 0, 0, 0);
    v_erro := 'aceitou';
  EXCEPTION WHEN others THEN v_erro := SQLERRM;
  END;
  ASSERT v_erro = 'Data do Agendamento tem que ser maior que a data e hora atual!', v_erro;
  BEGIN
    PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 999, NULL, 1, f.sem_dia, NULL, NULL, NULL, NULL, 1, 0, 0, 0);
    v_erro := 'aceitou';
  EXCEPTION WHEN others THEN v_erro := SQLERRM;
  END;
  ASSERT v_erro = 'Tipo de ocorrência 999 não cadastrado.', v_erro;
  BEGIN
    PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991999, 2, NULL, 1, f.sem_dia, NULL, NULL, NULL, NULL, 1, 0, 0, 0);
    v_erro := 'aceitou';
  EXCEPTION WHEN others THEN v_erro := SQLERRM;
  END;
  ASSERT v_erro = 'Atendimento 991999 não encontrado.', v_erro;
END $$;

-- A sale occurrence names the order; "finalizar sem fechar" leaves it open; a confirmed cancellation
-- adds a row of the cancellation type.
DO $$
DECLARE f fx;
BEGIN
  SELECT * INTO f FROM fx;
  UPDATE zelta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = f.pedido;
  PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 1, 'VENDA', 1, f.sem_dia,
    zelta.sysdate() + interval '1 day', NULL, NULL, f.pedido, 1, 1, 0, 0);
  ASSERT (SELECT sequencial_pedido FROM zelta_crm.historico_ocorrencia
           WHERE id_atendimento_callcenter = 991001 AND id_tipo_ocorrencia = 1) = f.pedido, 'ocorrência de venda com o pedido';
  ASSERT (SELECT fechado FROM zelta_ven.pedido WHERE sequencial_pedido = f.pedido) = 0, 'pedido fica aberto';
  ASSERT (SELECT finalizar_venda_sem_fechar FROM zelta_crm.historico_ocorrencia
           WHERE id_atendimento_callcenter = 991001 AND id_tipo_ocorrencia = 1) = 1;

  PERFORM zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped(991001, 1, 'VENDA CANCELADA', 1, f.sem_dia,
    NULL, NULL, NULL, f.pedido, 1, 0, 1, 6);
  ASSERT (SELECT count(*) FROM zelta_crm.historico_ocorrencia
           WHERE id_atendimento_callcenter = 991001 AND id_tipo_ocorrencia = 6 AND sequencial_pedido = f.pedido) = 1,
         'ocorrência de cancelamento registrada';
END $$;
ROLLBACK;
