-- Companies, configuration, geography, staff and sales regions.

-- Companies -----------------------------------------------------------------------------------
-- zelta.empresa (00_session.sql) is the one company table; ZELTA_FIS.EMPRESA is its fiscal view.
ALTER TABLE zelta.empresa
  ADD COLUMN cnpj                        varchar(14),
  ADD COLUMN inscricao_estadual          varchar(20),
  ADD COLUMN endereco                    varchar(60),
  ADD COLUMN cidade                      varchar(40),
  ADD COLUMN uf                          varchar(2),
  ADD COLUMN participa_credito_cobranca  numeric(1) NOT NULL DEFAULT 1,
  ADD COLUMN frete_padrao                numeric,
  ADD COLUMN versao_xml_nfe              varchar(10),
  ADD COLUMN servidor_proxy              varchar(100),
  ADD COLUMN porta_proxy                 numeric,
  ADD COLUMN usuario_proxy               varchar(40),
  ADD COLUMN senha_proxy                 varchar(40),
  ADD COLUMN url_servico_sintegra        varchar(200);

CREATE VIEW zelta_fis.empresa AS
  SELECT codigo_empresa, razao_social, fantasia, cnpj, inscricao_estadual, endereco, cidade, uf,
         participa_credito_cobranca, frete_padrao, versao_xml_nfe, servidor_proxy, porta_proxy,
         usuario_proxy, senha_proxy, url_servico_sintegra
    FROM zelta.empresa;

-- The demo generator's size and the server moment it was generated at (tests fix the clock to it).
CREATE TABLE zelta.carga_demo (
  escala   varchar(10) NOT NULL,
  momento  timestamp(0) NOT NULL
);

-- The companies each database user may work for; ZELTA.EMPRESAS_PERMITIDAS is the session user's.
CREATE TABLE zelta.usuario_empresa (
  usuario         varchar(30) NOT NULL,
  codigo_empresa  numeric NOT NULL REFERENCES zelta.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);
CREATE VIEW zelta.empresas_permitidas AS
  SELECT u.codigo_empresa, u.usuario FROM zelta.usuario_empresa u WHERE u.usuario = zelta.usuario();

-- Configuration values read by the module (F_Config).
ALTER TABLE zelta.config_zelta
  ADD COLUMN utiliza_tabela_preco       numeric(1) DEFAULT 1,
  ADD COLUMN condicao_pagamento_vista   numeric,
  ADD COLUMN utiliza_estoque_reservado  numeric(1) DEFAULT 0,
  ADD COLUMN aprovacao_limite_credito   numeric(1) DEFAULT 0,
  ADD COLUMN utiliza_telemarketing      numeric(1) DEFAULT 1,
  ADD COLUMN codigo_pais_empresa        numeric DEFAULT 1058,
  ADD COLUMN moeda_estrangeira1         numeric;

-- Freight modalities of the electronic invoice (0 sender, 1 receiver, 2 third party, 3 own by
-- sender, 4 own by receiver, 9 none).
CREATE TABLE zelta_fis.modalidade_frete_nfe (
  codigo_modalidade_frete numeric PRIMARY KEY,
  descricao               varchar(150) NOT NULL
);
ALTER TABLE zelta.empresa ADD FOREIGN KEY (frete_padrao) REFERENCES zelta_fis.modalidade_frete_nfe;

-- Geography -----------------------------------------------------------------------------------
CREATE TABLE zelta_mat.estado (
  uf             varchar(2) PRIMARY KEY,
  nome           varchar(40) NOT NULL,
  regiao         varchar(2) NOT NULL,           -- N, NE, CO, SE, S; EX for abroad
  codigo_ibge    numeric,
  site_sintegra  varchar(300)                   -- address of the state's registry page
);

CREATE SEQUENCE zelta_fin.sq_cidade;
CREATE TABLE zelta_fin.cidade (
  id_cidade    numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_cidade'),
  descricao    varchar(60) NOT NULL,
  uf           varchar(2) NOT NULL REFERENCES zelta_mat.estado,
  codigo_ibge  numeric
);
CREATE INDEX cidade_uf ON zelta_fin.cidade (uf, descricao);

CREATE TABLE zelta_fin.cep (
  cep            varchar(8) PRIMARY KEY,
  logradouro     varchar(80) NOT NULL,
  bairro         varchar(40),
  codigo_cidade  numeric NOT NULL REFERENCES zelta_fin.cidade
);
CREATE INDEX cep_cidade ON zelta_fin.cep (codigo_cidade);

-- Currency indexes.
CREATE TABLE zelta_fin.indice (
  codigo_indice numeric PRIMARY KEY,
  descricao     varchar(40) NOT NULL,
  cifra         varchar(5) NOT NULL
);

-- Staff: the employee row of a database user (USERNAME in upper case, as zelta.usuario()).
CREATE SEQUENCE zelta_rh.sq_funcionario;
CREATE TABLE zelta_rh.funcionario (
  id_funcionario               numeric PRIMARY KEY DEFAULT nextval('zelta_rh.sq_funcionario'),
  username                     varchar(30) UNIQUE,
  nome                         varchar(100) NOT NULL,
  id_entidade                  numeric REFERENCES zelta_ven.entidade,
  permite_reabrir_pedido       numeric(1) DEFAULT 0,
  permite_liberar_preco_venda  numeric(1) DEFAULT 0,
  visualiza_frete_pedido       numeric(1) DEFAULT 0,
  cancelar_pedido              numeric(1) DEFAULT 0,
  visualizar_pedidos           numeric(1) DEFAULT 1,
  visualiza_pedidos_usuario    numeric(1) DEFAULT 0
);
CREATE INDEX funcionario_entidade ON zelta_rh.funcionario (id_entidade);

-- Sales sectors and regions; the users linked to a region.
CREATE TABLE zelta_ven.setor_venda (
  id_setor_venda numeric PRIMARY KEY,
  descricao      varchar(60) NOT NULL
);
CREATE TABLE zelta_ven.regiao_venda (
  sequencial_regiao_venda numeric PRIMARY KEY,
  codigo_regiao           varchar(10) NOT NULL,
  descricao               varchar(60) NOT NULL,
  id_setor_venda          numeric REFERENCES zelta_ven.setor_venda
);
CREATE TABLE zelta_fin.regiao_usuario (
  sequencial_regiao_venda numeric NOT NULL REFERENCES zelta_ven.regiao_venda,
  usuario                 varchar(30) NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, usuario)
);

-- Commercial sections, sales teams, ports.
CREATE TABLE zelta_ven.secao_comercial (
  id_secao_comercial numeric PRIMARY KEY,
  descricao          varchar(60) NOT NULL
);
CREATE TABLE zelta_ven.equipe_venda (
  id_equipe_venda      numeric PRIMARY KEY,
  codigo_equipe_venda  varchar(10) NOT NULL,
  descricao            varchar(60) NOT NULL
);
CREATE TABLE zelta_ven.equipe_venda_usuario (
  id_equipe_venda numeric NOT NULL REFERENCES zelta_ven.equipe_venda,
  usuario         varchar(30) NOT NULL,
  PRIMARY KEY (id_equipe_venda, usuario)
);
CREATE TABLE zelta_ven.porto (
  sequencial_porto numeric PRIMARY KEY,
  descricao        varchar(60) NOT NULL,
  uf               varchar(2)
);
