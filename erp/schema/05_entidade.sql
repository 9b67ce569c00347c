-- ERP entities: customers, sales agents, employees and suppliers share one entity record.
-- A customer's CODIGO_CLIENTE and an agent's CODIGO_REPRESENTANTE are the CODIGO_ENTIDADE of their
-- entity (the schedule editor and the order lookups find entities by those codes).
CREATE SEQUENCE zelta_ven.sq_entidade;
CREATE TABLE zelta_ven.entidade (
  id_entidade          numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_entidade'),
  codigo_entidade      numeric NOT NULL UNIQUE,
  nome                 varchar(100) NOT NULL,
  fantasia             varchar(60),
  tipo_entidade        varchar(1) NOT NULL DEFAULT 'J' CHECK (tipo_entidade IN ('F', 'J')),
  cpf_cnpj             varchar(14),
  rg_inscricao         varchar(20),
  inscricao_municipal  varchar(20),
  cep                  varchar(8),
  endereco             varchar(60),
  numero               varchar(10),
  bairro               varchar(40),
  cidade               varchar(40),
  uf                   varchar(2),
  fone                 varchar(20),
  fax                  varchar(20),
  celular              varchar(20),
  e_mail               varchar(100),
  contato              varchar(200),
  caixa_postal         varchar(10),
  data_cadastro        timestamp(0),
  ativa                numeric(1)
);
CREATE INDEX entidade_cpf_cnpj ON zelta_ven.entidade (cpf_cnpj);

-- Phones of an entity.
CREATE SEQUENCE zelta_ven.sq_telefone_entidade;
CREATE TABLE zelta_ven.telefone_entidade (
  id_telefone_entidade numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_telefone_entidade'),
  id_entidade          numeric NOT NULL REFERENCES zelta_ven.entidade ON DELETE CASCADE,
  tipo_telefone        varchar(2) NOT NULL CHECK (tipo_telefone IN ('PR', 'CO', 'RS', 'CE', 'OU', 'RC', 'FX')),
  ddi                  varchar(4),
  ddd                  varchar(4),
  numero_telefone      varchar(15) NOT NULL
);
CREATE INDEX telefone_entidade_entidade ON zelta_ven.telefone_entidade (id_entidade);

-- Entity kinds (1 = customer) and the registration permissions of database users.
CREATE TABLE zelta_ven.tipo_entidade (
  id_tipo_entidade numeric PRIMARY KEY,
  descricao        varchar(40) NOT NULL
);
CREATE SEQUENCE zelta_ven.sq_setup_entidade;
CREATE TABLE zelta_ven.setup_entidade (
  id_setup_entidade numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_setup_entidade'),
  username          varchar(30) NOT NULL UNIQUE
);
CREATE SEQUENCE zelta_ven.sq_item_setup_entidade;
CREATE TABLE zelta_ven.item_setup_entidade (
  id_item_setup_entidade numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_item_setup_entidade'),
  id_setup_entidade      numeric NOT NULL REFERENCES zelta_ven.setup_entidade ON DELETE CASCADE,
  id_tipo_entidade       numeric NOT NULL REFERENCES zelta_ven.tipo_entidade,
  permissao_full         numeric(1) NOT NULL DEFAULT 0,
  permissao_cadastro     numeric(1) NOT NULL DEFAULT 0,
  UNIQUE (id_setup_entidade, id_tipo_entidade)
);
