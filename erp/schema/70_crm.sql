-- Call centre: parameters, occurrence types, schedules, calls, occurrence history, scratch items.

-- Occurrence types: EXIGE_AGENDAMENTO 1 needs a next schedule, placed DIAS_AGENDAMENTO days ahead
-- by RETORNA_DATA_AGENDAMENTO; OCORRENCIA_VENDA 1 means a sale.
CREATE TABLE zelta_crm.tipo_ocorrencia (
  id_tipo_ocorrencia  numeric PRIMARY KEY,
  descricao           varchar(60) NOT NULL,
  exige_agendamento   numeric(1) DEFAULT 0,
  ocorrencia_venda    numeric(1) DEFAULT 0,
  acao                varchar(40),
  dias_agendamento    numeric,
  ativo               numeric(1) DEFAULT 1
);

-- Call-centre parameters of a company (a company may have none).
-- TIPO_VISUALIZACAO of the queue: 'T' every customer, 'D' schedules, calls and purchase days,
-- 'A' schedules and calls only (PPL_CLIENTES_TELEMARKETING).
CREATE TABLE zelta_crm.parametro_callcenter (
  codigo_empresa                  numeric PRIMARY KEY REFERENCES zelta.empresa,
  visualizar_todos_clientes       numeric(1) DEFAULT 0,
  permitir_salvar_ped_sem_fechar  numeric(1) DEFAULT 0,
  id_tipo_ocorrenciacancelamento  numeric REFERENCES zelta_crm.tipo_ocorrencia,
  id_tipo_ocorrencia_venda        numeric REFERENCES zelta_crm.tipo_ocorrencia,
  tipo_visualizacao               varchar(1) DEFAULT 'T',
  sequencial_tabela_preco         numeric REFERENCES zelta_ven.tabela_preco,
  sequencial_categoria_pedido     numeric REFERENCES zelta_ven.categoria_pedido,
  sequencial_condicao_pagamento   numeric REFERENCES zelta_ven.condicao_pagamento,
  id_especie_cobranca             numeric REFERENCES zelta_fin.especie_cobranca,
  altera_tabela_preco             numeric(1) DEFAULT 1,
  altera_condicao_pagamento       numeric(1) DEFAULT 1,
  altera_especie_cobranca         numeric(1) DEFAULT 1,
  altera_categoria_pedido         numeric(1) DEFAULT 1,
  especie_cobranca_cliente        numeric(1) DEFAULT 1,
  condicao_pagamento_cliente      numeric(1) DEFAULT 1,
  tabela_preco_regiao_venda       numeric(1) DEFAULT 0,
  hora_agendamento_padrao         numeric DEFAULT 9
);

-- A customer's call-centre price table.
CREATE TABLE zelta_crm.cliente_callcenter (
  codigo_cliente           numeric PRIMARY KEY REFERENCES zelta_fin.cliente,
  sequencial_tabela_preco  numeric REFERENCES zelta_ven.tabela_preco
);

-- Schedules: pending until a call record refers to them.
CREATE SEQUENCE zelta_crm.sq_agenda_callcenter;
CREATE TABLE zelta_crm.agenda_callcenter (
  id_agenda_callcenter  numeric PRIMARY KEY DEFAULT nextval('zelta_crm.sq_agenda_callcenter'),
  codigo_empresa        numeric NOT NULL REFERENCES zelta.empresa,
  codigo_cliente        numeric NOT NULL REFERENCES zelta_fin.cliente,
  id_agente_vendas      numeric REFERENCES zelta_fin.representante,
  id_tipo_ocorrencia    numeric REFERENCES zelta_crm.tipo_ocorrencia,
  data_agenda           timestamp(0),
  nome_contato          varchar(60),
  telefone              varchar(30),
  data_criacao          timestamp(0)
);
CREATE INDEX agenda_callcenter_data ON zelta_crm.agenda_callcenter (codigo_empresa, data_agenda);
CREATE INDEX agenda_callcenter_cliente ON zelta_crm.agenda_callcenter (codigo_cliente, data_agenda);

-- Calls. TIPO_ATENDIMENTO 'A' active (the agent called), 'P' passive.
CREATE SEQUENCE zelta_crm.sq_atendimento_callcenter;
CREATE TABLE zelta_crm.atendimento_callcenter (
  id_atendimento_callcenter  numeric PRIMARY KEY DEFAULT nextval('zelta_crm.sq_atendimento_callcenter'),
  codigo_empresa             numeric NOT NULL REFERENCES zelta.empresa,
  id_agenda_callcenter       numeric REFERENCES zelta_crm.agenda_callcenter ON DELETE SET NULL,
  codigo_cliente             numeric NOT NULL REFERENCES zelta_fin.cliente,
  id_agente_vendas           numeric REFERENCES zelta_fin.representante,
  inicio_atendimento         timestamp(0),
  final_atendimento          timestamp(0),
  nome_contato               varchar(60),
  telefone                   varchar(30),
  tipo_atendimento           varchar(1) CHECK (tipo_atendimento IN ('A', 'P'))
);
CREATE INDEX atendimento_callcenter_agenda ON zelta_crm.atendimento_callcenter (id_agenda_callcenter);
CREATE INDEX atendimento_callcenter_cliente ON zelta_crm.atendimento_callcenter (codigo_cliente, inicio_atendimento);
CREATE INDEX atendimento_callcenter_inicio ON zelta_crm.atendimento_callcenter (codigo_empresa, inicio_atendimento);

-- Occurrence history: what came of a call, its order (sale occurrences) and the next schedule.
CREATE SEQUENCE zelta_crm.sq_historico_ocorrencia;
CREATE TABLE zelta_crm.historico_ocorrencia (
  id_historico_ocorrencia    numeric PRIMARY KEY DEFAULT nextval('zelta_crm.sq_historico_ocorrencia'),
  id_atendimento_callcenter  numeric REFERENCES zelta_crm.atendimento_callcenter ON DELETE CASCADE,
  id_tipo_ocorrencia         numeric NOT NULL REFERENCES zelta_crm.tipo_ocorrencia,
  codigo_empresa             numeric NOT NULL REFERENCES zelta.empresa,
  codigo_cliente             numeric NOT NULL REFERENCES zelta_fin.cliente,
  id_agente_vendas           numeric REFERENCES zelta_fin.representante,
  data                       timestamp(0) NOT NULL,
  observacao                 varchar(4000),
  nome_contato               varchar(60),
  telefone                   varchar(30),
  sequencial_pedido          numeric REFERENCES zelta_ven.pedido ON DELETE SET NULL,
  id_agenda_callcenter       numeric REFERENCES zelta_crm.agenda_callcenter ON DELETE SET NULL,
  finalizar_venda_sem_fechar numeric(1) DEFAULT 0,
  usuario                    varchar(30)
);
CREATE INDEX historico_ocorrencia_cliente ON zelta_crm.historico_ocorrencia (codigo_cliente, data);
CREATE INDEX historico_ocorrencia_pedido ON zelta_crm.historico_ocorrencia (sequencial_pedido);
CREATE INDEX historico_ocorrencia_atendimento ON zelta_crm.historico_ocorrencia (id_atendimento_callcenter);

-- Scratch items of the order being taken, one row per product, private to the database session.
CREATE TABLE zelta_crm.temp_item_pedido (
  sequencial_produto              numeric NOT NULL REFERENCES zelta_ven.produto,
  quantidade                      numeric,
  valor_unitario                  numeric,
  valor_total                     numeric,
  tipo_unidade_medida             varchar(1),
  modo_embarque                   varchar(1),
  id_campanha_fifo                numeric,
  observacao                      varchar(800),
  sequencial_item_pedido          numeric,
  sequencial_produto_faturamento  numeric,
  acrescimo_desconto              numeric,
  tipo_acrescimo_desconto         varchar(2),
  peso_minimo_negociado           numeric,
  valor_unitario_minimo           numeric,
  data_ultima_compra              timestamp(0),
  valor_ultima_compra             numeric,
  quantidade_ultima_compra        numeric
);
DO $$ BEGIN PERFORM zelta.torna_privada_da_sessao('zelta_crm.temp_item_pedido'); END $$;
CREATE UNIQUE INDEX temp_item_pedido_produto ON zelta_crm.temp_item_pedido (sessao, sequencial_produto);
