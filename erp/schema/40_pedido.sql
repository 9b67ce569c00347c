-- Orders, items, loads, invoices, returns, chain distribution and card transactions.

CREATE SEQUENCE zelta_ven.sq_romaneio;
CREATE TABLE zelta_ven.romaneio (
  sequencial_romaneio numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_romaneio'),
  codigo_empresa      numeric NOT NULL REFERENCES zelta.empresa,
  data                timestamp(0) NOT NULL,
  placa               varchar(8),
  numero_lacre        varchar(20)
);

CREATE TABLE zelta_ven.motivo_cancelamento (
  sequencial_motivo_cancelamento numeric PRIMARY KEY,
  descricao                      varchar(60) NOT NULL
);

-- Return invoices (entries), referenced by an order's NOTA_DEVOLUCAO.
CREATE SEQUENCE zelta_mat.sq_nota_entrada;
CREATE TABLE zelta_mat.nota_entrada (
  id_nota_entrada numeric PRIMARY KEY DEFAULT nextval('zelta_mat.sq_nota_entrada'),
  codigo_empresa  numeric NOT NULL REFERENCES zelta.empresa,
  codigo_cliente  numeric REFERENCES zelta_fin.cliente,
  numero_nota     numeric NOT NULL,
  serie           varchar(3) NOT NULL,
  data_emissao    timestamp(0) NOT NULL,
  valor_total     numeric
);

-- Orders ------------------------------------------------------------------------------------------
-- SITUACAO 'E' pending approval, 'A' approved, 'F' invoiced, 'C' cancelled, 'R' rejected.
-- FECHADO 0 while the order is taken, 1 once validated. CARTAO_SITUACAO 'P' link pending,
-- 'A' authorised, 'R' refused, 'C' cancelled. SEQUENCIAL_PEDIDO_ORIGEM: the chain order a store
-- order was split from (GERA_PEDIDO_DISTRIBUICAO_REDE). SITUACAO_SINTEGRA 'N','H','B','F'.
CREATE SEQUENCE zelta_ven.sq_pedido;
CREATE TABLE zelta_ven.pedido (
  sequencial_pedido               numeric PRIMARY KEY,
  numero_pedido                   varchar(20),
  codigo_empresa                  numeric NOT NULL REFERENCES zelta.empresa,
  codigo_cliente                  numeric NOT NULL REFERENCES zelta_fin.cliente,
  codigo_representante            numeric REFERENCES zelta_fin.representante,
  codigo_cliente_remessa          numeric REFERENCES zelta_fin.cliente,
  situacao                        varchar(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('E', 'A', 'F', 'C', 'R')),
  fechado                         numeric(1),
  revalidar_pedido                numeric(1),
  data_emissao                    timestamp(0),
  data_entrega                    timestamp(0),
  data_embarque                   timestamp(0),
  data_chegada                    timestamp(0),
  data_criacao                    timestamp(0),
  data_alteracao                  timestamp(0),
  data_aprovacao                  timestamp(0),
  data_cancelamento               timestamp(0),
  data_faturamento                timestamp(0),
  data_agendamento                timestamp(0),
  data_impressao_nota             timestamp(0),
  data_vencimento                 timestamp(0),
  hora_chegada                    timestamp(0),
  hora_inicial                    timestamp(0),
  hora_final                      timestamp(0),
  usuario_digitacao               varchar(30),
  usuario_criacao                 varchar(30),
  usuario_alteracao               varchar(30),
  usuario_agendamento             varchar(30),
  motivo_agendamento              varchar(200),
  sequencial_categoria_pedido     numeric REFERENCES zelta_ven.categoria_pedido,
  sequencial_tabela_preco         numeric REFERENCES zelta_ven.tabela_preco,
  sequencial_condicao_pagamento   numeric REFERENCES zelta_ven.condicao_pagamento,
  id_especie_cobranca             numeric REFERENCES zelta_fin.especie_cobranca,
  id_secao_comercial              numeric REFERENCES zelta_ven.secao_comercial,
  sequencial_local_entrega        numeric REFERENCES zelta_fin.local_entrega,
  sequencial_regiao_venda         numeric REFERENCES zelta_ven.regiao_venda,
  sequencial_romaneio             numeric REFERENCES zelta_ven.romaneio,
  sequencial_motivo_cancelamento  numeric REFERENCES zelta_ven.motivo_cancelamento,
  sequencial_porto                numeric REFERENCES zelta_ven.porto,
  id_equipe_venda                 numeric REFERENCES zelta_ven.equipe_venda,
  codigo_modalidade_frete         numeric REFERENCES zelta_fis.modalidade_frete_nfe,
  nota_devolucao                  numeric REFERENCES zelta_mat.nota_entrada,
  sequencial_pedido_origem        numeric,
  sequencial_pedido_principal     numeric,
  desconto_promocional            numeric,
  desconto_especial               numeric,
  desconto_duplicata              numeric,
  condicao_desconto_valor         numeric,
  condicao_desconto_acrescer      numeric(1),
  observacao                      varchar(2000),
  observacao_nota                 varchar(2000),
  observacao_corpo_nota           varchar(2000),
  observacao_certificado          varchar(2000),
  observacao_frete                varchar(2000),
  observacao_pedido               varchar(2000),
  observacao_nota_remessa         varchar(2000),
  quantidade_prevista             numeric,
  valor_frete                     numeric,
  percentual_frete                numeric,
  cobrar_frete_venda              numeric(1),
  tipo_frete                      varchar(1),
  distribuicao_rede               numeric(1),
  cartao_situacao                 varchar(1),
  id_link                         varchar(60),
  url_link                        varchar(300),
  order_number_link               varchar(60),
  percentual_pre_autorizacao      numeric,
  mercado                         varchar(1),
  percentual_faturamento          numeric,
  percentual_recebimento          numeric,
  ordem_carregamento              numeric,
  pedido_cliente                  varchar(30),
  obs_cont                        varchar(60),
  local_entrega                   varchar(400),
  cobranca                        varchar(400),
  origem                          varchar(1),
  situacao_sintegra               varchar(1),
  reentrega                       numeric(1),
  pedido_plataforma               numeric(1),
  numero_reservado_nota           numeric,
  serie_reservado_nota            varchar(5),
  sequencial_cota                 numeric,
  sequencial_transportadora       numeric,
  sequencial_redespacho           numeric,
  comissao                        numeric,
  preferencia_faturamento         numeric,
  codigo_natureza_operacao        varchar(10),
  codigo_natureza_remessa         varchar(10),
  sequencial_fatura               numeric,
  impresso                        numeric(1),
  forma_pedido                    varchar(1),
  codigo_erro                     numeric,
  reimprimir_nota                 numeric(1),
  motivo_pendencia                varchar(400),
  id_movimento_cheque             numeric,
  formato_troca                   varchar(1),
  id_cheque_troca                 numeric,
  id_safra_cultura                numeric,
  id_propriedade_rural            numeric,
  id_tipo_faturamento             numeric,
  quantidade_itens                numeric,
  entrega_imediata                numeric(1),
  valor_negociado                 numeric,
  codigo_empresa_transferencia    numeric,
  margem_pedido                   numeric,
  id_contrato                     numeric,
  expedido                        numeric(1)
);
CREATE INDEX pedido_cliente ON zelta_ven.pedido (codigo_cliente, data_emissao);
CREATE INDEX pedido_empresa_data ON zelta_ven.pedido (codigo_empresa, data_emissao);
CREATE INDEX pedido_digitacao ON zelta_ven.pedido (usuario_digitacao, data_emissao);
CREATE INDEX pedido_representante ON zelta_ven.pedido (codigo_representante, data_emissao);
CREATE INDEX pedido_origem ON zelta_ven.pedido (sequencial_pedido_origem) WHERE sequencial_pedido_origem IS NOT NULL;
CREATE INDEX pedido_situacao ON zelta_ven.pedido (situacao, codigo_cliente) WHERE situacao IN ('A', 'E');
-- A customer's latest order that was not cancelled (the queue's last purchase).
CREATE INDEX pedido_ultima_compra ON zelta_ven.pedido (codigo_cliente, codigo_empresa, data_emissao DESC, sequencial_pedido DESC)
  WHERE situacao <> 'C';

-- Order items. TIPO_UNIDADE_MEDIDA 'U' by unit, 'P' by weight. TIPO_ACRESCIMO_DESCONTO 'AP','AV',
-- 'DP','DV'. QUANTIDADE_CORTE: not delivered; QUANTIDADE_RESGATADA: recovered into a later order;
-- DATA_DESCARTE/USUARIO_DESCARTE: cut discarded. ROTULO 'CANCELADO' marks a cancelled item.
CREATE SEQUENCE zelta_ven.sq_item_pedido;
CREATE TABLE zelta_ven.item_pedido (
  sequencial_item_pedido          numeric PRIMARY KEY,
  sequencial_pedido               numeric NOT NULL REFERENCES zelta_ven.pedido ON DELETE CASCADE,
  sequencial_produto              numeric NOT NULL REFERENCES zelta_ven.produto,
  sequencial_produto_faturamento  numeric REFERENCES zelta_ven.produto,
  sequencial_tabela_preco         numeric REFERENCES zelta_ven.tabela_preco,
  sequencial_item_pedido_origem   numeric,
  tipo_unidade_medida             varchar(1) NOT NULL DEFAULT 'U' CHECK (tipo_unidade_medida IN ('U', 'P')),
  quantidade                      numeric,
  quantidade_original             numeric,
  quantidade_peso                 numeric,
  quantidade_expedido             numeric,
  quantidade_corte                numeric,
  quantidade_resgatada            numeric,
  quantidade_faturamento          numeric,
  quantidade_auxiliar             numeric,
  valor_unitario                  numeric,
  valor_unitario_tabela           numeric,
  valor_unitario_minimo           numeric,
  valor_unitario_faturamento      numeric,
  valor_total_faturamento         numeric,
  preco_custo                     numeric,
  peso_minimo_expedicao           numeric,
  peso_minimo_negociado           numeric,
  peso_medio_estoque              numeric,
  modo_embarque                   varchar(1),
  acrescimo_desconto              numeric,
  tipo_acrescimo_desconto         varchar(2),
  desconto                        numeric,
  data_validade                   timestamp(0),
  rotulo                          varchar(15),
  observacao                      varchar(800),
  expedido                        numeric(1) DEFAULT 0,
  id_campanha_fifo                numeric REFERENCES zelta_ven.campanha_fifo,
  data_corte                      timestamp(0),
  usuario_corte                   varchar(30),
  justificativa_corte             varchar(400),
  data_descarte                   timestamp(0),
  usuario_descarte                varchar(30),
  CONSTRAINT item_pedido_produto_unico UNIQUE (sequencial_pedido, sequencial_produto)
);
CREATE INDEX item_pedido_produto ON zelta_ven.item_pedido (sequencial_produto);
CREATE INDEX item_pedido_corte ON zelta_ven.item_pedido (sequencial_pedido) WHERE quantidade_corte > 0;

-- Lots expedited for an item (an item with a lot row counts as expedited).
CREATE SEQUENCE zelta_ven.sq_item_pedido_lote;
CREATE TABLE zelta_ven.item_pedido_lote (
  id_item_pedido_lote     numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_item_pedido_lote'),
  sequencial_item_pedido  numeric NOT NULL REFERENCES zelta_ven.item_pedido ON DELETE CASCADE,
  lote                    varchar(20),
  quantidade              numeric,
  peso                    numeric
);
CREATE INDEX item_pedido_lote_item ON zelta_ven.item_pedido_lote (sequencial_item_pedido);

-- Outgoing invoices (SITUACAO 'G' generated, 'I' authorised, 'C' cancelled, 'R' denied).
CREATE SEQUENCE zelta_mat.sq_nota_saida;
CREATE TABLE zelta_mat.nota_saida (
  id_nota_saida      numeric PRIMARY KEY DEFAULT nextval('zelta_mat.sq_nota_saida'),
  codigo_empresa     numeric NOT NULL REFERENCES zelta.empresa,
  sequencial_pedido  numeric REFERENCES zelta_ven.pedido,
  codigo_cliente     numeric NOT NULL REFERENCES zelta_fin.cliente,
  numero_nota        numeric NOT NULL,
  serie              varchar(3) NOT NULL,
  modelo             varchar(2) NOT NULL DEFAULT '55',
  especie            varchar(5) NOT NULL DEFAULT 'NF-e',
  data_emissao       timestamp(0) NOT NULL,
  data_saida         timestamp(0),
  valor_total        numeric,
  situacao           varchar(1) NOT NULL DEFAULT 'I' CHECK (situacao IN ('G', 'I', 'C', 'R')),
  chave_acesso       varchar(44)
);
CREATE INDEX nota_saida_pedido ON zelta_mat.nota_saida (sequencial_pedido);
CREATE INDEX nota_saida_cliente ON zelta_mat.nota_saida (codigo_cliente, data_emissao);
CREATE INDEX nota_saida_empresa ON zelta_mat.nota_saida (codigo_empresa, data_emissao);

-- Chain-store distribution: one row per order item, 50 store slots.
CREATE SEQUENCE zelta_ven.sq_pedido_distribuicao_rede;
DO $$
DECLARE cols text := '';
BEGIN
  FOR n IN 1 .. 50 LOOP
    cols := cols || format(', codigo_cliente_%s numeric REFERENCES zelta_fin.cliente', n);
  END LOOP;
  FOR n IN 1 .. 50 LOOP
    cols := cols || format(', quantidade_%s numeric', n);
  END LOOP;
  EXECUTE 'CREATE TABLE zelta_ven.pedido_distribuicao_rede ('
       || ' id_pedido_distribuicao_rede numeric PRIMARY KEY DEFAULT nextval(''zelta_ven.sq_pedido_distribuicao_rede''),'
       || ' sequencial_item_pedido numeric NOT NULL UNIQUE REFERENCES zelta_ven.item_pedido ON DELETE CASCADE'
       || cols || ')';
END $$;

-- Platform orders' distribution (V_PEDIDO_PLATAFORMA).
CREATE SEQUENCE zelta_ven.sq_item_distribuicao_pedido;
CREATE TABLE zelta_ven.item_distribuicao_pedido (
  id_item_distribuicao_pedido numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_item_distribuicao_pedido'),
  sequencial_pedido           numeric NOT NULL REFERENCES zelta_ven.pedido ON DELETE CASCADE,
  sequencial_item_pedido      numeric REFERENCES zelta_ven.item_pedido ON DELETE CASCADE,
  codigo_cliente              numeric REFERENCES zelta_fin.cliente,
  quantidade                  numeric
);
CREATE INDEX item_distribuicao_pedido_ped ON zelta_ven.item_distribuicao_pedido (sequencial_pedido);

-- Suframa discounts by category and state region.
CREATE SEQUENCE zelta_ven.sq_item_grupo_icms;
CREATE TABLE zelta_ven.item_grupo_icms (
  id_item_grupo_icms           numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_item_grupo_icms'),
  sequencial_categoria_pedido  numeric REFERENCES zelta_ven.categoria_pedido,
  regiao                       varchar(2) NOT NULL,
  desconto_suframa             numeric
);

-- Returns and re-deliveries ----------------------------------------------------------------------
CREATE TABLE zelta_ven.motivo_devolucao_venda (
  id_motivo_devolucao_venda numeric PRIMARY KEY,
  codigo_motivo             varchar(5) NOT NULL,
  descricao                 varchar(60) NOT NULL
);
-- Return reports: OPERACAO 'D' return, 'R' re-delivery. Reports tied to an order are matched to the
-- order's invoices; those without an order name their own invoice (ID_NOTA_SAIDA).
CREATE SEQUENCE zelta_ven.sq_boletim_ocorrencia_dev;
CREATE TABLE zelta_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev  numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_boletim_ocorrencia_dev'),
  data                       timestamp(0) NOT NULL,
  codigo_cliente             numeric NOT NULL REFERENCES zelta_fin.cliente,
  sequencial_pedido          numeric REFERENCES zelta_ven.pedido,
  id_nota_saida              numeric REFERENCES zelta_mat.nota_saida,
  id_motivo_devolucao_venda  numeric REFERENCES zelta_ven.motivo_devolucao_venda,
  operacao                   varchar(1) NOT NULL DEFAULT 'D',
  observacao                 varchar(400),
  usuario                    varchar(30)
);
CREATE INDEX boletim_ocorrencia_dev_cli ON zelta_ven.boletim_ocorrencia_dev (codigo_cliente, data);
CREATE INDEX boletim_ocorrencia_dev_ped ON zelta_ven.boletim_ocorrencia_dev (sequencial_pedido);
CREATE SEQUENCE zelta_ven.sq_item_boletim_ocorrencia_dev;
CREATE TABLE zelta_ven.item_boletim_ocorrencia_dev (
  id_item_boletim_ocorrencia_dev numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_item_boletim_ocorrencia_dev'),
  id_boletim_ocorrencia_dev      numeric NOT NULL REFERENCES zelta_ven.boletim_ocorrencia_dev ON DELETE CASCADE,
  sequencial_produto             numeric REFERENCES zelta_ven.produto,
  quantidade                     numeric,
  peso                           numeric
);
CREATE INDEX item_boletim_ocorrencia_dev_b ON zelta_ven.item_boletim_ocorrencia_dev (id_boletim_ocorrencia_dev);
-- Delivery control of an order: the re-delivery load of a report.
CREATE SEQUENCE zelta_ven.sq_controle_pedido_entregas;
CREATE TABLE zelta_ven.controle_pedido_entregas (
  id_controle_pedido_entregas numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_controle_pedido_entregas'),
  sequencial_pedido           numeric NOT NULL REFERENCES zelta_ven.pedido,
  id_boletim_ocorrencia_dev   numeric REFERENCES zelta_ven.boletim_ocorrencia_dev,
  sequencial_romaneio         numeric REFERENCES zelta_ven.romaneio,
  data                        timestamp(0)
);
CREATE INDEX controle_pedido_entregas_ped ON zelta_ven.controle_pedido_entregas (sequencial_pedido);
CREATE SEQUENCE zelta_ven.sq_boletim_pedido_refaturado;
CREATE TABLE zelta_ven.boletim_pedido_refaturado (
  id_boletim_pedido_refaturado numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_boletim_pedido_refaturado'),
  sequencial_pedido            numeric NOT NULL REFERENCES zelta_ven.pedido,
  sequencial_pedido_refaturado numeric,
  data                         timestamp(0),
  motivo                       varchar(200)
);
CREATE INDEX boletim_pedido_refaturado_ped ON zelta_ven.boletim_pedido_refaturado (sequencial_pedido);

-- Card transactions of an order. OPERACAO 'A' link created, 'C' cancellation,
-- 'P' payment queried by link, 'F' payment queried by order number, 'V' value captured.
CREATE TABLE zelta_ven.motivo_autorizacao_pagamento (
  codigo_resposta varchar(10) PRIMARY KEY,
  significado     varchar(200) NOT NULL
);
CREATE SEQUENCE zelta_ven.sq_historico_transacao_cartao;
CREATE TABLE zelta_ven.historico_transacao_cartao (
  id_historico_transacao_cartao numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_historico_transacao_cartao'),
  sequencial_pedido             numeric NOT NULL REFERENCES zelta_ven.pedido ON DELETE CASCADE,
  operacao                      varchar(1) NOT NULL,
  data                          timestamp(0),
  data_evento                   timestamp(0),
  vigencia_autorizacao          timestamp(0),
  valor                         numeric,
  status                        numeric,
  link_preautorizacao           varchar(300),
  bandeira                      varchar(30),
  codigo_autorizacao            varchar(30),
  motivo                        varchar(10)
);
CREATE INDEX historico_transacao_cartao_ped ON zelta_ven.historico_transacao_cartao (sequencial_pedido);
-- Notifications to customers of a new payment link (INSERIR_NOTIFICACAO_LINK_PGTO).
CREATE SEQUENCE zelta_ven.sq_notificacao_link_pagamento;
CREATE TABLE zelta_ven.notificacao_link_pagamento (
  id_notificacao_link_pagamento numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_notificacao_link_pagamento'),
  sequencial_pedido             numeric NOT NULL REFERENCES zelta_ven.pedido ON DELETE CASCADE,
  codigo_cliente                numeric,
  e_mail                        varchar(100),
  url_link                      varchar(300),
  data                          timestamp(0),
  usuario                       varchar(30),
  enviado                       numeric(1) DEFAULT 0
);

-- Stock transfer orders; an order created by a transfer cannot be changed.
CREATE SEQUENCE zelta_pcp.sq_ordem_transferencia;
CREATE TABLE zelta_pcp.ordem_transferencia (
  id_ordem_transferencia    numeric PRIMARY KEY DEFAULT nextval('zelta_pcp.sq_ordem_transferencia'),
  codigo_empresa_origem     numeric NOT NULL REFERENCES zelta.empresa,
  codigo_empresa_destino    numeric NOT NULL REFERENCES zelta.empresa,
  data                      timestamp(0),
  transf_sequencial_pedido  numeric REFERENCES zelta_ven.pedido
);
CREATE INDEX ordem_transferencia_pedido ON zelta_pcp.ordem_transferencia (transf_sequencial_pedido);
