-- Customers, sales agents and what the finance side keeps about them.

-- Customer situations and the payment conditions each allows (Q_CondicaoPagamento).
CREATE TABLE zelta_fin.situacao_cliente (
  sequencial_situacao_cliente numeric PRIMARY KEY,
  codigo_situacao             varchar(5) NOT NULL UNIQUE,
  descricao                   varchar(60) NOT NULL
);

CREATE TABLE zelta_fin.tipo_cliente (
  id_tipo_cliente numeric PRIMARY KEY,
  descricao       varchar(60) NOT NULL
);

CREATE TABLE zelta_fin.tipo_analise_credito (
  id_tipo_analise_credito numeric PRIMARY KEY,
  descricao               varchar(60) NOT NULL,
  supplier_logotipo       bytea
);

-- Commission types; COMPOSICAO 'R' marks a chain ("rede") representation.
CREATE TABLE zelta_fin.tipo_comissao (
  id_tipo_comissao numeric PRIMARY KEY,
  descricao        varchar(60) NOT NULL,
  composicao       varchar(1)
);

-- Sales agents ----------------------------------------------------------------------------------
CREATE TABLE zelta_fin.representante (
  codigo_representante      numeric PRIMARY KEY,
  id_entidade               numeric NOT NULL REFERENCES zelta_ven.entidade,
  razao_social              varchar(100) NOT NULL,
  nome_fantasia             varchar(60),
  percentual_limite_pedido  numeric,
  id_tipo_comissao          numeric REFERENCES zelta_fin.tipo_comissao,
  desconto_promocional      numeric(1) DEFAULT 0,
  desconto_concedido        numeric(1) DEFAULT 0,
  desconto_especial         numeric(1) DEFAULT 0,
  ativo                     numeric(1) DEFAULT 1
);
CREATE INDEX representante_entidade ON zelta_fin.representante (id_entidade);

-- Customers -------------------------------------------------------------------------------------
-- CGC holds the digits of the CNPJ (legal person, 14) or CPF (natural person, 11). CGC_MATRIZ is the
-- head office's CNPJ for every store of a chain, the head office included; null outside chains.
-- COMPRA_SEG .. COMPRA_SAB: '1' buys on that weekday; COMPRA_*_HORARIO: preferred hour (time part).
CREATE TABLE zelta_fin.cliente (
  codigo_cliente                 numeric PRIMARY KEY,
  id_entidade                    numeric NOT NULL REFERENCES zelta_ven.entidade,
  razao_social                   varchar(100) NOT NULL,
  nome_fantazia                  varchar(60),
  tipo_pessoa                    varchar(1) NOT NULL CHECK (tipo_pessoa IN ('F', 'J')),
  cgc                            varchar(14),
  cgc_matriz                     varchar(14),
  inscricao_estadual             varchar(20),
  id_tipo_cliente                numeric REFERENCES zelta_fin.tipo_cliente,
  sequencial_situacao_cliente    numeric REFERENCES zelta_fin.situacao_cliente,
  sequencial_regiao_venda        numeric REFERENCES zelta_ven.regiao_venda,
  -- main address
  cep                            varchar(8),
  endereco                       varchar(60),
  numero                         varchar(10),
  bairro                         varchar(40),
  cidade                         varchar(40),
  uf                             varchar(2) REFERENCES zelta_mat.estado,
  codigo_cidade                  numeric REFERENCES zelta_fin.cidade,
  ponto_referencia               varchar(100),
  fone                           varchar(20),
  fax                            varchar(20),
  e_mail                         varchar(100),
  caixa_postal                   varchar(10),
  -- billing address
  cep_cobranca                   varchar(8),
  endereco_cobranca              varchar(60),
  numero_cobranca                varchar(10),
  bairro_cobranca                varchar(40),
  cidade_cobranca                varchar(40),
  uf_cobranca                    varchar(2),
  ponto_referencia_cobranca      varchar(100),
  fone_cobranca                  varchar(20),
  fax_cobranca                   varchar(20),
  e_mail_cobranca                varchar(100),
  caixa_postal_cobranca          varchar(10),
  cnpj_cobranca                  varchar(14),
  -- credit
  limite_credito                 numeric,
  limite_pedido                  numeric,
  tipo_limite_pedido             varchar(1) DEFAULT 'P',      -- 'P' per order, 'D' per day
  bloqueio_limite                numeric(1) DEFAULT 0,
  ignorar_limite_credito_matriz  numeric(1) DEFAULT 0,
  forma_analise_credito          numeric DEFAULT 1,
  id_tipo_analise_credito        numeric REFERENCES zelta_fin.tipo_analise_credito,
  -- sales
  codigo_modalidade_frete        numeric REFERENCES zelta_fis.modalidade_frete_nfe,
  cobrar_frete_venda             numeric(1) DEFAULT 0,
  permitir_desconto_especial     numeric(1) DEFAULT 0,
  suframa                        varchar(12),
  data_validade_suframa          timestamp(0),
  exige_inf_pedido_compra_xml    numeric(1) DEFAULT 0,
  compra_seg                     varchar(1) DEFAULT '0',
  compra_ter                     varchar(1) DEFAULT '0',
  compra_qua                     varchar(1) DEFAULT '0',
  compra_qui                     varchar(1) DEFAULT '0',
  compra_sex                     varchar(1) DEFAULT '0',
  compra_sab                     varchar(1) DEFAULT '0',
  compra_seg_horario             timestamp(0),
  compra_ter_horario             timestamp(0),
  compra_qua_horario             timestamp(0),
  compra_qui_horario             timestamp(0),
  compra_sex_horario             timestamp(0),
  compra_sab_horario             timestamp(0),
  data_cadastro                  timestamp(0)
);
CREATE INDEX cliente_entidade ON zelta_fin.cliente (id_entidade);
CREATE INDEX cliente_cgc ON zelta_fin.cliente (cgc);
CREATE INDEX cliente_cgc_matriz ON zelta_fin.cliente (cgc_matriz);
CREATE INDEX cliente_regiao ON zelta_fin.cliente (sequencial_regiao_venda);

-- Agents of a customer (DATA_EXCLUSAO set: link ended).
CREATE TABLE zelta_fin.cliente_representante (
  codigo_cliente        numeric NOT NULL REFERENCES zelta_fin.cliente,
  codigo_representante  numeric NOT NULL REFERENCES zelta_fin.representante,
  data_inclusao         timestamp(0),
  data_exclusao         timestamp(0),
  PRIMARY KEY (codigo_cliente, codigo_representante)
);
CREATE INDEX cliente_representante_repr ON zelta_fin.cliente_representante (codigo_representante, codigo_cliente);

-- Delivery places of a customer.
CREATE SEQUENCE zelta_fin.sq_local_entrega;
CREATE TABLE zelta_fin.local_entrega (
  sequencial_local_entrega numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_local_entrega'),
  codigo_cliente           numeric NOT NULL REFERENCES zelta_fin.cliente,
  codigo_local             varchar(5),
  endereco                 varchar(40),
  numero                   varchar(10),
  bairro                   varchar(30),
  cidade                   varchar(30),
  uf                       varchar(2),
  cep                      varchar(8),
  telefone                 varchar(20),
  codigo_cidade            numeric REFERENCES zelta_fin.cidade,
  cnpj_cobranca            varchar(14),
  inscricao_estadual       varchar(20),
  numero_matricula         varchar(20),
  itinerario               varchar(60)
);
CREATE INDEX local_entrega_cliente ON zelta_fin.local_entrega (codigo_cliente);

-- Block and unblock history of customers: TIPO 'B' blocked, 'D' unblocked.
CREATE SEQUENCE zelta_fin.sq_historico_bloqueio_cliente;
CREATE TABLE zelta_fin.historico_bloqueio_cliente (
  id_historico_bloqueio         numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_historico_bloqueio_cliente'),
  codigo_cliente                numeric NOT NULL REFERENCES zelta_fin.cliente,
  data                          timestamp(0) NOT NULL,
  tipo                          varchar(1) NOT NULL CHECK (tipo IN ('B', 'D')),
  motivo                        varchar(400),
  tipo_motivo                   numeric,
  usuario                       varchar(30),
  sequencial_situacao_anterior  numeric REFERENCES zelta_fin.situacao_cliente,
  codigo_empresa                numeric REFERENCES zelta.empresa
);
CREATE INDEX historico_bloqueio_cliente_cli ON zelta_fin.historico_bloqueio_cliente (codigo_cliente, data, id_historico_bloqueio);

-- Customer attachments (registry pages).
CREATE SEQUENCE zelta_fin.sq_anexo_cliente;
CREATE TABLE zelta_fin.anexo_cliente (
  id_anexo           numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_anexo_cliente'),
  codigo_cliente     numeric NOT NULL REFERENCES zelta_fin.cliente,
  anexo              bytea,
  nome_anexo         varchar(100),
  data               timestamp(0),
  usuario            varchar(30),
  observacao         varchar(400),
  situacao_sintegra  varchar(40)
);
CREATE INDEX anexo_cliente_cliente ON zelta_fin.anexo_cliente (codigo_cliente);

-- Credit limit change requests: SITUACAO 'P' pending, 'E' under evaluation,
-- 'A' approved, 'C' refused.
CREATE SEQUENCE zelta_fin.sq_limite_solicitacao;
CREATE TABLE zelta_fin.limite_solicitacao (
  id_limite_solicitacao        numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_limite_solicitacao'),
  codigo_cliente               numeric NOT NULL REFERENCES zelta_fin.cliente,
  data                         timestamp(0),
  usuario                      varchar(30),
  valor_solicitado             numeric,
  situacao                     varchar(1) NOT NULL DEFAULT 'P' CHECK (situacao IN ('P', 'E', 'A', 'C')),
  data_situacao                timestamp(0),
  valor_anterior               numeric,
  motivo                       varchar(2000),
  valor_aprovado               numeric,
  valor_recomendado            numeric,
  observacao                   varchar(2000),
  sequencial_situacao_cliente  numeric REFERENCES zelta_fin.situacao_cliente,
  situacao_aprovada            numeric,
  usuario_aprovacao            varchar(30),
  origem                       varchar(2)
);
CREATE INDEX limite_solicitacao_cliente ON zelta_fin.limite_solicitacao (codigo_cliente);

-- Billing species -------------------------------------------------------------------------------
-- TIPO: 'BO' bank slip, 'CH' cheque, 'DI' cash, 'DP' deposit, 'CT' card. TIPO_INTEGRACAO_API 1 =
-- card checkout through the integration ID_INTEGRACAO_API.
CREATE TABLE zelta_fin.especie_cobranca (
  id_especie_cobranca         numeric PRIMARY KEY,
  descricao                   varchar(60) NOT NULL,
  tipo                        varchar(2) NOT NULL,
  id_integracao_api           numeric,
  tipo_integracao_api         numeric(1),
  id_auto_texto_integracao    numeric,
  prec_acresc_pre_autorizado  numeric,
  ativo                       numeric(1) DEFAULT 1
);
-- Payment conditions a species accepts; a species without rows accepts every condition.
CREATE TABLE zelta_fin.especie_cobranca_condicao (
  id_especie_cobranca            numeric NOT NULL REFERENCES zelta_fin.especie_cobranca,
  sequencial_condicao_pagamento  numeric NOT NULL,
  PRIMARY KEY (id_especie_cobranca, sequencial_condicao_pagamento)
);
CREATE TABLE zelta_fin.especie_cobranca_cliente (
  codigo_cliente       numeric NOT NULL REFERENCES zelta_fin.cliente,
  id_especie_cobranca  numeric NOT NULL REFERENCES zelta_fin.especie_cobranca,
  padrao               numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_cliente, id_especie_cobranca)
);
CREATE TABLE zelta_fin.especie_cobranca_repres (
  codigo_representante  numeric NOT NULL REFERENCES zelta_fin.representante,
  id_especie_cobranca   numeric NOT NULL REFERENCES zelta_fin.especie_cobranca,
  pedido_minimo         numeric DEFAULT 0,
  PRIMARY KEY (codigo_representante, id_especie_cobranca)
);

-- Commercial sections a customer belongs to (TEM_SECAO).
CREATE TABLE zelta_ven.secao_comercial_cliente (
  codigo_cliente      numeric NOT NULL REFERENCES zelta_fin.cliente,
  id_secao_comercial  numeric NOT NULL REFERENCES zelta_ven.secao_comercial,
  PRIMARY KEY (codigo_cliente, id_secao_comercial)
);
