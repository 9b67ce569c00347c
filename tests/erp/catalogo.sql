-- Every table, view, sequence and routine that the module uses exists, with the columns it reads
-- or write, and the module's role may use all of it.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;

CREATE TEMP TABLE esperado (objeto text, colunas text);
INSERT INTO esperado VALUES
  ('zelta.clausula_in', 'chave numero data caracter'),
  ('zelta.config_zelta', 'utiliza_tabela_preco condicao_pagamento_vista utiliza_estoque_reservado aprovacao_limite_credito utiliza_telemarketing codigo_pais_empresa moeda_estrangeira1'),
  ('zelta.empresas_permitidas', 'codigo_empresa'),
  ('zelta_fis.empresa', 'codigo_empresa razao_social participa_credito_cobranca frete_padrao versao_xml_nfe'),
  ('zelta_fis.modalidade_frete_nfe', 'codigo_modalidade_frete descricao'),
  ('zelta_ven.entidade', 'id_entidade codigo_entidade ativa cpf_cnpj nome fantasia rg_inscricao inscricao_municipal cep endereco numero bairro cidade uf fone fax celular e_mail contato tipo_entidade caixa_postal data_cadastro'),
  ('zelta_ven.telefone_entidade', 'id_telefone_entidade id_entidade tipo_telefone ddi ddd numero_telefone'),
  ('zelta_ven.tipo_entidade', 'id_tipo_entidade'),
  ('zelta_ven.setup_entidade', 'id_setup_entidade username'),
  ('zelta_ven.item_setup_entidade', 'id_setup_entidade id_tipo_entidade permissao_full permissao_cadastro'),
  ('zelta_fin.cliente', 'codigo_cliente id_entidade razao_social nome_fantazia tipo_pessoa cgc cgc_matriz inscricao_estadual uf sequencial_regiao_venda sequencial_situacao_cliente limite_credito limite_pedido tipo_limite_pedido bloqueio_limite ignorar_limite_credito_matriz forma_analise_credito cep endereco numero bairro cidade ponto_referencia fone fax e_mail caixa_postal cep_cobranca endereco_cobranca numero_cobranca bairro_cobranca cidade_cobranca uf_cobranca ponto_referencia_cobranca fone_cobranca fax_cobranca e_mail_cobranca caixa_postal_cobranca cnpj_cobranca codigo_modalidade_frete cobrar_frete_venda permitir_desconto_especial suframa data_validade_suframa exige_inf_pedido_compra_xml compra_seg compra_ter compra_qua compra_qui compra_sex compra_sab compra_seg_horario compra_ter_horario compra_qua_horario compra_qui_horario compra_sex_horario compra_sab_horario'),
  ('zelta_fin.cliente_representante', 'codigo_cliente codigo_representante data_exclusao'),
  ('zelta_fin.cliente_tabela_preco', 'codigo_cliente sequencial_tabela_preco padrao'),
  ('zelta_fin.representante', 'codigo_representante id_entidade razao_social nome_fantasia percentual_limite_pedido id_tipo_comissao desconto_promocional desconto_concedido desconto_especial'),
  ('zelta_fin.tipo_comissao', 'id_tipo_comissao composicao descricao'),
  ('zelta_fin.situacao_cliente', 'sequencial_situacao_cliente codigo_situacao descricao'),
  ('zelta_fin.condicao_situacao', 'sequencial_situacao_cliente sequencial_condicao_pagamento codigo_empresa principal'),
  ('zelta_fin.especie_cobranca', 'id_especie_cobranca descricao tipo id_integracao_api tipo_integracao_api id_auto_texto_integracao prec_acresc_pre_autorizado'),
  ('zelta_fin.especie_cobranca_cliente', 'codigo_cliente id_especie_cobranca padrao'),
  ('zelta_fin.especie_cobranca_repres', 'codigo_representante id_especie_cobranca pedido_minimo'),
  ('zelta_fin.historico_bloqueio_cliente', 'id_historico_bloqueio codigo_cliente data motivo tipo usuario sequencial_situacao_anterior'),
  ('zelta_fin.tipo_analise_credito', 'id_tipo_analise_credito supplier_logotipo'),
  ('zelta_fin.titulo_receber', 'sequencial_titulo_receber codigo_cliente codigo_empresa data_vencimento numero_titulo data_emissao codigo_representante valor data_baixa valor_recebido'),
  ('zelta_fin.relacionamento_titulo_receber', 'sequencial_titulo_receber sequencial_pedido id_nota_saida'),
  ('zelta_fin.cheque_pre', 'id_cheque_pre codigo_cliente codigo_empresa vencimento valor data_baixa valor_baixado'),
  ('zelta_fin.limite_solicitacao', 'id_limite_solicitacao codigo_cliente data usuario valor_solicitado situacao data_situacao valor_anterior motivo valor_aprovado valor_recomendado observacao sequencial_situacao_cliente situacao_aprovada usuario_aprovacao origem'),
  ('zelta_fin.local_entrega', 'sequencial_local_entrega uf codigo_cliente codigo_local endereco bairro cidade cep telefone codigo_cidade cnpj_cobranca inscricao_estadual numero_matricula itinerario'),
  ('zelta_fin.cep', 'cep logradouro codigo_cidade'),
  ('zelta_fin.cidade', 'id_cidade descricao uf'),
  ('zelta_fin.anexo_cliente', 'id_anexo codigo_cliente anexo nome_anexo data usuario observacao situacao_sintegra'),
  ('zelta_fin.indice', 'codigo_indice descricao cifra'),
  ('zelta_fin.regiao_usuario', 'sequencial_regiao_venda usuario'),
  ('zelta_ven.produto', 'sequencial_produto codigo_produto descricao sequencial_linha codigo_material codigo_unidade_medida codigo_unidade_peso quantidade_embalagem peso_liquido forma_expedicao_padrao embalagem'),
  ('zelta_ven.linha', 'sequencial_linha codigo_linha descricao'),
  ('zelta_ven.linha_representante', 'codigo_representante sequencial_linha'),
  ('zelta_ven.tabela_preco', 'sequencial_tabela_preco codigo_empresa numero_tabela codigo_tabela_preco descricao tipo_preco variacao_unidade_vendida tipo_qtde_negociada tabela_preco_base codigo_indice cancelado'),
  ('zelta_ven.tabela_preco_condicao', 'sequencial_tabela_preco sequencial_condicao_pagamento sequencial_linha tipo_regra acrescimo precisao'),
  ('zelta_ven.item_preco', 'sequencial_tabela_preco sequencial_produto sequencial_condicao_pagamento'),
  ('zelta_ven.tabela_preco_representante', 'codigo_representante sequencial_tabela_preco'),
  ('zelta_ven.ocorrencia_tabela_preco', 'sequencial_tabela_preco data situacao'),
  ('zelta_ven.v_tabela_preco_variacao', 'sequencial_tabela_preco sequencial_produto preco desconto_concedido faixa1 faixa2 faixa3 faixa4 faixa5 faixa6 vlr_desconto_faixa vlr_desconto_faixa2 vlr_desconto_faixa3 vlr_desconto_faixa4 vlr_desconto_faixa5 vlr_desconto_faixa6'),
  ('zelta_ven.v_tabela_preco_variacao_fifo', 'sequencial_tabela_preco sequencial_produto preco desconto_concedido faixa1 faixa6 vlr_desconto_faixa vlr_desconto_faixa6 id_campanha_fifo codigo_empresa data_vigencia_inicial data_vigencia_final preco_promocao'),
  ('zelta_ven.condicao_pagamento', 'sequencial_condicao_pagamento codigo_condicao_pagamento descricao'),
  ('zelta_ven.parcela_condicao', 'sequencial_condicao_pagamento'),
  ('zelta_ven.categoria_pedido', 'sequencial_categoria_pedido descricao permissao_empresa bloqueio_por_limite gerar_nota_remessa categoria_default tolerancia necessita_aprovacao sub_operacao informar_qtde_aux_mov_estoque utiliza_cota_estoque utiliza_numeracao_nf_reservada'),
  ('zelta_ven.categoria_pedido_empresa', 'sequencial_categoria_pedido codigo_empresa'),
  ('zelta_ven.categoria_pedido_representante', 'sequencial_categoria_pedido codigo_representante default'),
  ('zelta_ven.categoria_pedido_cliente', 'sequencial_categoria_pedido codigo_cliente default'),
  ('zelta_ven.campanha_fifo', 'id_campanha_fifo id_faixa_fifo descricao data_vigencia_inicial data_vigencia_final codigo_empresa'),
  ('zelta_ven.campanha_fifo_representante', 'id_campanha_fifo codigo_entidade'),
  ('zelta_ven.campanha_fifo_tabela_preco', 'id_campanha_fifo sequencial_tabela_preco'),
  ('zelta_ven.condicao_desconto', 'codigo_empresa codigo_cliente codigo_representante sequencial_especie_cobranca sequencial_condicao_pagamento id_secao_comercial incluir_rede desconto_financeiro desconto_instrucao desconto_financeiro_acrescido desconto_instrucao_acrescido'),
  ('zelta_ven.parametros', 'codigo_empresa filtro_categoria_pedido tabela_preco_descentralizada habilita_criterio_faturamento consulta_sintegra consulta_sintegra_marchant corte_automatico_pedido utiliza_frete_pedido almoxarifado_padrao layout_exportacao_dados busca_especie_cobranca_venda id_especie_cobranca_padrao item_pedido_abaixo_tabela dias_maximo_entrega tipo_nome_cliente ativar_controle_anali_credito filtro_digitacao_pedido'),
  ('zelta_ven.permissao_analise_credito', 'codigo_empresa usuario solicitar_credito'),
  ('zelta_ven.pedido', 'sequencial_pedido numero_pedido codigo_empresa codigo_cliente codigo_representante data_emissao data_entrega situacao sequencial_categoria_pedido sequencial_tabela_preco sequencial_condicao_pagamento id_especie_cobranca id_secao_comercial sequencial_local_entrega sequencial_regiao_venda desconto_promocional desconto_especial desconto_duplicata observacao observacao_nota observacao_corpo_nota quantidade_prevista valor_frete fechado distribuicao_rede codigo_cliente_remessa condicao_desconto_valor condicao_desconto_acrescer cartao_situacao sequencial_cota sequencial_transportadora sequencial_redespacho sequencial_motivo_cancelamento comissao data_aprovacao data_cancelamento preferencia_faturamento data_faturamento codigo_natureza_operacao codigo_natureza_remessa sequencial_fatura impresso forma_pedido codigo_erro hora_chegada data_agendamento usuario_agendamento motivo_agendamento hora_inicial hora_final reimprimir_nota sequencial_pedido_origem data_impressao_nota motivo_pendencia sequencial_pedido_principal id_movimento_cheque formato_troca id_cheque_troca data_vencimento id_safra_cultura id_propriedade_rural id_tipo_faturamento quantidade_itens entrega_imediata valor_negociado codigo_empresa_transferencia percentual_frete margem_pedido usuario_alteracao id_contrato expedido usuario_digitacao usuario_criacao mercado data_chegada data_embarque percentual_faturamento percentual_recebimento ordem_carregamento tipo_frete pedido_cliente obs_cont cobrar_frete_venda codigo_modalidade_frete local_entrega cobranca origem data_criacao revalidar_pedido situacao_sintegra sequencial_romaneio id_equipe_venda reentrega sequencial_porto nota_devolucao pedido_plataforma numero_reservado_nota serie_reservado_nota observacao_certificado observacao_frete observacao_pedido observacao_nota_remessa id_link url_link order_number_link data_alteracao'),
  ('zelta_ven.item_pedido', 'sequencial_item_pedido sequencial_pedido sequencial_produto sequencial_produto_faturamento sequencial_tabela_preco quantidade quantidade_original quantidade_peso quantidade_expedido quantidade_corte quantidade_resgatada valor_unitario valor_unitario_tabela valor_unitario_minimo valor_unitario_faturamento valor_total_faturamento quantidade_faturamento quantidade_auxiliar preco_custo peso_minimo_expedicao peso_minimo_negociado peso_medio_estoque tipo_unidade_medida modo_embarque acrescimo_desconto tipo_acrescimo_desconto desconto data_validade rotulo observacao expedido id_campanha_fifo data_corte usuario_corte justificativa_corte data_descarte usuario_descarte'),
  ('zelta_ven.item_pedido_lote', 'sequencial_item_pedido'),
  ('zelta_ven.pedido_distribuicao_rede', 'id_pedido_distribuicao_rede sequencial_item_pedido codigo_cliente_1 codigo_cliente_15 codigo_cliente_50 quantidade_1 quantidade_15 quantidade_50'),
  ('zelta_ven.romaneio', 'sequencial_romaneio numero_lacre'),
  ('zelta_ven.motivo_cancelamento', 'sequencial_motivo_cancelamento descricao'),
  ('zelta_ven.boletim_ocorrencia_dev', 'id_boletim_ocorrencia_dev data operacao observacao usuario sequencial_pedido'),
  ('zelta_ven.motivo_devolucao_venda', 'descricao'),
  ('zelta_ven.controle_pedido_entregas', 'sequencial_pedido id_boletim_ocorrencia_dev'),
  ('zelta_ven.boletim_pedido_refaturado', 'sequencial_pedido'),
  ('zelta_ven.historico_transacao_cartao', 'id_historico_transacao_cartao sequencial_pedido operacao data data_evento vigencia_autorizacao valor status link_preautorizacao bandeira codigo_autorizacao motivo'),
  ('zelta_ven.motivo_autorizacao_pagamento', 'codigo_resposta significado'),
  ('zelta_ven.item_distribuicao_pedido', 'sequencial_pedido'),
  ('zelta_ven.item_grupo_icms', 'desconto_suframa'),
  ('zelta_ven.secao_comercial_cliente', 'codigo_cliente'),
  ('zelta_ven.equipe_venda_usuario', 'usuario'),
  ('zelta_ven.regiao_venda', 'sequencial_regiao_venda descricao'),
  ('zelta_ven.porto', 'descricao'),
  ('zelta_crm.parametro_callcenter', 'codigo_empresa visualizar_todos_clientes permitir_salvar_ped_sem_fechar id_tipo_ocorrenciacancelamento tipo_visualizacao id_tipo_ocorrencia_venda sequencial_tabela_preco sequencial_categoria_pedido sequencial_condicao_pagamento id_especie_cobranca altera_tabela_preco altera_condicao_pagamento altera_especie_cobranca altera_categoria_pedido especie_cobranca_cliente condicao_pagamento_cliente tabela_preco_regiao_venda'),
  ('zelta_crm.tipo_ocorrencia', 'id_tipo_ocorrencia descricao exige_agendamento acao ocorrencia_venda'),
  ('zelta_crm.agenda_callcenter', 'id_agenda_callcenter codigo_empresa codigo_cliente id_agente_vendas id_tipo_ocorrencia data_agenda nome_contato telefone data_criacao'),
  ('zelta_crm.atendimento_callcenter', 'id_atendimento_callcenter codigo_empresa id_agenda_callcenter codigo_cliente id_agente_vendas inicio_atendimento final_atendimento nome_contato telefone tipo_atendimento'),
  ('zelta_crm.historico_ocorrencia', 'id_atendimento_callcenter id_tipo_ocorrencia observacao sequencial_pedido'),
  ('zelta_crm.cliente_callcenter', 'codigo_cliente sequencial_tabela_preco'),
  ('zelta_crm.temp_item_pedido', 'sequencial_produto tipo_unidade_medida data_ultima_compra valor_ultima_compra quantidade_ultima_compra quantidade valor_unitario valor_total sequencial_produto_faturamento acrescimo_desconto tipo_acrescimo_desconto peso_minimo_negociado valor_unitario_minimo observacao sequencial_item_pedido id_campanha_fifo modo_embarque'),
  ('zelta_mat.estado', 'uf nome site_sintegra'),
  ('zelta_mat.historico_bloqueio_material', 'codigo_material tipo'),
  ('zelta_mat.nota_saida', 'valor_total data_emissao situacao sequencial_pedido'),
  ('zelta_mat.nota_entrada', 'id_nota_entrada'),
  ('zelta_mat.v_almoxarifado', 'codigo_almoxarifado codigo_empresa'),
  ('zelta_mat.integracao_api', 'id_integracao_api nome url usuario senha token validade_token'),
  ('zelta_mat.integracao_recurso', 'id_integracao_recurso id_integracao_api nome_recurso stored_procedure frequencia id_job ponteiro_integracao ultima_mensagem resolve_automatico'),
  ('zelta_mat.integracao_log', 'id_integracao_log id_integracao_recurso timestamp_log identificador chave situacao json_envio json_retorno mensagem_retorno resolve_integracao id_resolve_integracao'),
  ('zelta_rh.funcionario', 'username id_entidade permite_reabrir_pedido permite_liberar_preco_venda visualiza_frete_pedido cancelar_pedido visualizar_pedidos visualiza_pedidos_usuario'),
  ('zelta_pcp.ordem_transferencia', 'transf_sequencial_pedido');

-- Tables and views exist, with their columns.
DO $$
DECLARE r record; c text; faltam text := '';
BEGIN
  FOR r IN SELECT * FROM esperado LOOP
    IF to_regclass(r.objeto) IS NULL THEN
      faltam := faltam || ' ' || r.objeto;
      CONTINUE;
    END IF;
    FOREACH c IN ARRAY string_to_array(r.colunas, ' ') LOOP
      IF NOT EXISTS (SELECT 1 FROM pg_attribute WHERE attrelid = to_regclass(r.objeto) AND attname = c AND NOT attisdropped) THEN
        faltam := faltam || ' ' || r.objeto || '.' || c;
      END IF;
    END LOOP;
  END LOOP;
  ASSERT faltam = '', 'faltam:' || faltam;
END $$;

-- Sequences the module uses.
DO $$
DECLARE s text; faltam text := '';
BEGIN
  FOREACH s IN ARRAY ARRAY['zelta_ven.sq_pedido', 'zelta_ven.sq_item_pedido', 'zelta_ven.sq_pedido_distribuicao_rede',
      'zelta_ven.sq_telefone_entidade', 'zelta_ven.sq_historico_transacao_cartao', 'zelta_crm.sq_atendimento_callcenter',
      'zelta_crm.sq_agenda_callcenter', 'zelta_fin.sq_local_entrega', 'zelta_fin.sq_limite_solicitacao',
      'zelta_fin.sq_anexo_cliente', 'zelta_mat.sq_integracao_log'] LOOP
    IF to_regclass(s) IS NULL OR (SELECT relkind FROM pg_class WHERE oid = to_regclass(s)) <> 'S' THEN
      faltam := faltam || ' ' || s;
    END IF;
  END LOOP;
  ASSERT faltam = '', 'sequências faltando:' || faltam;
END $$;

-- Every table has its SQ_ sequence past its greatest key (the demo set them).
DO $$
DECLARE r record; v numeric; proximo bigint;
BEGIN
  FOR r IN SELECT n.nspname, c.relname AS seq, t.relname AS tab, a.attname AS col
             FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
             JOIN pg_class t ON t.relnamespace = n.oid AND t.relname = substr(c.relname, 4) AND t.relkind = 'r'
             JOIN pg_index i ON i.indrelid = t.oid AND i.indisprimary AND i.indnatts = 1
             JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = i.indkey[0]
            WHERE c.relkind = 'S' AND n.nspname LIKE 'zelta%' LOOP
    EXECUTE format('SELECT max(%I) FROM %I.%I', r.col, r.nspname, r.tab) INTO v;
    EXECUTE format('SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END FROM %I.%I', r.nspname, r.seq) INTO proximo;
    ASSERT proximo > coalesce(v, 0), format('%s.%s começa em %s, abaixo da chave %s', r.nspname, r.seq, proximo, v);
  END LOOP;
END $$;

-- Routines, with the number of arguments the module passes.
CREATE TEMP TABLE rotina (nome text, argumentos int);
INSERT INTO rotina VALUES
  ('zelta.so_numero', 1), ('zelta.pkg_rpl__enable_replication_mode', 0), ('zelta.pkg_rpl__disable_replication_mode', 0),
  ('zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing', 3),
  ('zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped', 13),
  ('zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento', 2),
  ('zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido', 21),
  ('zelta_ven.pkg_pedido__validar_pedido', 2), ('zelta_ven.pkg_pedido__validar_pedido', 1),
  ('zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede', 1), ('zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede', 1),
  ('zelta_ven.pkg_pedido__cancelar', 3), ('zelta_ven.pkg_pedido__vencimento_titulos', 3),
  ('zelta_ven.pkg_pedido__atualiza_perc_pre_autorizacao', 1), ('zelta_ven.pkg_pedido__busca_valor_pre_autorizacao', 1),
  ('zelta_ven.pkg_pedido__inserir_notificacao_link_pgto', 1),
  ('zelta_ven.pkg_tabela_preco__ppl_tabela_preco', 15), ('zelta_ven.pkg_item_preco__calcula_fator', 3),
  ('zelta_ven.pkg_item_pedido__peso_medio', 4), ('zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado', 6),
  ('zelta_ven.pkg_promocao__ppl_promocao_representante', 2), ('zelta_ven.notas_pedido', 1), ('zelta_ven.nota_saida_cheque', 1),
  ('zelta_ven.pkg_condicao_desconto__desconto_promocional', 5), ('zelta_ven.pkg_condicao_desconto__desconto_promocional_ate', 5),
  ('zelta_ven.pkg_condicao_desconto__desconto_especial', 5), ('zelta_ven.pkg_condicao_desconto__desconto_especial_ate', 5),
  ('zelta_ven.pkg_condicao_desconto__desconto_financeiro', 5), ('zelta_ven.pkg_condicao_desconto__desconto_financeiro_ate', 5),
  ('zelta_fin.pkg_cliente__limite_credito', 1), ('zelta_fin.pkg_cliente__valor_debito', 1),
  ('zelta_fin.pkg_cliente__pedidos_pendentes', 2), ('zelta_fin.pkg_cliente__pedidos_pendentes', 3),
  ('zelta_fin.pkg_cliente__retorna_local_entrega', 2), ('zelta_fin.pkg_cliente__retorna_nome_cliente', 2),
  ('zelta_fin.pkg_cliente__media_dias_atraso', 2), ('zelta_fin.pkg_cliente__bloqueio_desbloqueio_manual', 6),
  ('zelta_fin.pkg_acumulo_debito__vencido', 1), ('zelta_fin.pkg_acumulo_debito__vincendo', 1),
  ('zelta_fin.pkg_acumulo_debito__a_vencer', 1), ('zelta_fin.pkg_acumulo_debito__ultima_compra', 1),
  ('zelta_fin.pkg_acumulo_debito__data_ultima_compra', 1), ('zelta_fin.pkg_acumulo_debito__maior_acumulo', 1),
  ('zelta_fin.pkg_acumulo_debito__data_maior_acumulo', 1),
  ('zelta_fin.pkg_titulo_receber__valor_atualizado', 1), ('zelta_fin.pkg_titulo_receber__valor_aberto', 1),
  ('zelta_fin.pkg_cheque_pre__valor_atualizado', 2), ('zelta_fin.pkg_cheque_pre__valor_aberto', 2),
  ('zelta_fin.pkg_financeiro__vencimento_prorrogado', 2),
  ('zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida', 2),
  ('zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel', 4);
DO $$
DECLARE r record; faltam text := '';
BEGIN
  FOR r IN SELECT * FROM rotina LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                    WHERE n.nspname || '.' || p.proname = r.nome
                      AND r.argumentos BETWEEN p.pronargs - p.pronargdefaults AND p.pronargs) THEN
      faltam := faltam || ' ' || r.nome || '/' || r.argumentos;
    END IF;
  END LOOP;
  ASSERT faltam = '', 'rotinas faltando:' || faltam;
END $$;

-- The module's role may read and write every table and view, use every sequence and run every routine.
DO $$
DECLARE r record; sem text := '';
BEGIN
  FOR r IN SELECT c.oid::regclass AS obj, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
            WHERE n.nspname IN ('zelta_ven', 'zelta_fin', 'zelta_crm', 'zelta_mat', 'zelta_fis', 'zelta_rh', 'zelta_pcp')
              AND c.relkind IN ('r', 'v', 'S') LOOP
    IF r.relkind = 'S' AND NOT has_sequence_privilege('zelta_user', r.obj, 'USAGE') THEN
      sem := sem || ' ' || r.obj;
    ELSIF r.relkind IN ('r', 'v') AND NOT has_table_privilege('zelta_user', r.obj, 'SELECT, INSERT, UPDATE, DELETE') THEN
      sem := sem || ' ' || r.obj;
    END IF;
  END LOOP;
  FOR r IN SELECT p.oid::regprocedure AS obj FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
            WHERE n.nspname IN ('zelta_ven', 'zelta_fin', 'zelta_crm', 'zelta_mat', 'zelta_fis', 'zelta_rh', 'zelta_pcp') LOOP
    IF NOT has_function_privilege('zelta_user', r.obj, 'EXECUTE') THEN
      sem := sem || ' ' || r.obj;
    END IF;
  END LOOP;
  ASSERT sem = '', 'sem direito para zelta_user:' || sem;
END $$;
