-- Stock balances, material blocks and planned production.

-- Balance of a material in a warehouse (units and kilograms), and what is reserved for open orders.
CREATE TABLE zelta_mat.saldo_estoque (
  codigo_empresa        numeric NOT NULL REFERENCES zelta.empresa,
  codigo_almoxarifado   numeric NOT NULL REFERENCES zelta_mat.almoxarifado,
  codigo_material       numeric NOT NULL REFERENCES zelta_mat.material,
  quantidade            numeric NOT NULL DEFAULT 0,
  peso                  numeric NOT NULL DEFAULT 0,
  quantidade_reservada  numeric NOT NULL DEFAULT 0,
  peso_reservado        numeric NOT NULL DEFAULT 0,
  PRIMARY KEY (codigo_empresa, codigo_almoxarifado, codigo_material)
);
CREATE INDEX saldo_estoque_material ON zelta_mat.saldo_estoque (codigo_material, codigo_empresa);

-- Block history of materials: TIPO 'B' blocked for sale, 'D' released (the greatest id counts).
CREATE SEQUENCE zelta_mat.sq_historico_bloqueio_material;
CREATE TABLE zelta_mat.historico_bloqueio_material (
  id_historico_bloqueio_material numeric PRIMARY KEY DEFAULT nextval('zelta_mat.sq_historico_bloqueio_material'),
  codigo_material                numeric NOT NULL REFERENCES zelta_mat.material,
  data                           timestamp(0) NOT NULL,
  tipo                           varchar(1) NOT NULL CHECK (tipo IN ('B', 'D')),
  motivo                         varchar(200),
  usuario                        varchar(30)
);
CREATE INDEX historico_bloqueio_material_m ON zelta_mat.historico_bloqueio_material (codigo_material, id_historico_bloqueio_material);

-- Planned production per product and day (counted by the integrated stock until its date).
CREATE SEQUENCE zelta_pcp.sq_programacao_producao;
CREATE TABLE zelta_pcp.programacao_producao (
  id_programacao_producao numeric PRIMARY KEY DEFAULT nextval('zelta_pcp.sq_programacao_producao'),
  codigo_empresa          numeric NOT NULL REFERENCES zelta.empresa,
  sequencial_produto      numeric NOT NULL REFERENCES zelta_ven.produto,
  data_producao           timestamp(0) NOT NULL,
  quantidade              numeric NOT NULL,
  peso                    numeric NOT NULL
);
CREATE INDEX programacao_producao_emp ON zelta_pcp.programacao_producao (codigo_empresa, data_producao);
CREATE INDEX programacao_producao_produto ON zelta_pcp.programacao_producao (sequencial_produto, codigo_empresa, data_producao);
