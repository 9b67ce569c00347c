-- Receivables: titles, their relationship to orders and invoices, post-dated cheques.

CREATE TABLE zelta_fin.especie_titulo (
  id_especie_titulo numeric PRIMARY KEY,
  codigo_especie    varchar(5) NOT NULL UNIQUE,
  descricao         varchar(60) NOT NULL
);
CREATE TABLE zelta_fin.tipo_baixa (
  id_tipo_baixa numeric PRIMARY KEY,
  descricao     varchar(60) NOT NULL
);

-- Receivable titles: open while DATA_BAIXA is null.
CREATE SEQUENCE zelta_fin.sq_titulo_receber;
CREATE TABLE zelta_fin.titulo_receber (
  sequencial_titulo_receber numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_titulo_receber'),
  codigo_empresa            numeric NOT NULL REFERENCES zelta.empresa,
  codigo_cliente            numeric NOT NULL REFERENCES zelta_fin.cliente,
  codigo_representante      numeric REFERENCES zelta_fin.representante,
  numero_titulo             varchar(20) NOT NULL,
  id_especie_titulo         numeric REFERENCES zelta_fin.especie_titulo,
  data_emissao              timestamp(0) NOT NULL,
  data_vencimento           timestamp(0) NOT NULL,
  valor                     numeric NOT NULL,
  data_baixa                timestamp(0),
  valor_recebido            numeric,
  id_tipo_baixa             numeric REFERENCES zelta_fin.tipo_baixa
);
CREATE INDEX titulo_receber_cliente ON zelta_fin.titulo_receber (codigo_cliente, data_vencimento);
CREATE INDEX titulo_receber_aberto ON zelta_fin.titulo_receber (codigo_cliente) WHERE data_baixa IS NULL;

-- A title's origin: an order and/or an invoice.
CREATE SEQUENCE zelta_fin.sq_relacionamento_titulo_receber;
CREATE TABLE zelta_fin.relacionamento_titulo_receber (
  id_relacionamento_titulo_receber numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_relacionamento_titulo_receber'),
  sequencial_titulo_receber        numeric NOT NULL REFERENCES zelta_fin.titulo_receber ON DELETE CASCADE,
  sequencial_pedido                numeric REFERENCES zelta_ven.pedido,
  id_nota_saida                    numeric REFERENCES zelta_mat.nota_saida
);
CREATE INDEX relacionamento_titulo_titulo ON zelta_fin.relacionamento_titulo_receber (sequencial_titulo_receber);
CREATE INDEX relacionamento_titulo_pedido ON zelta_fin.relacionamento_titulo_receber (sequencial_pedido);
CREATE INDEX relacionamento_titulo_nota ON zelta_fin.relacionamento_titulo_receber (id_nota_saida);

-- Post-dated cheques: open while DATA_BAIXA is null; VALOR_BAIXADO is the settled value.
CREATE SEQUENCE zelta_fin.sq_cheque_pre;
CREATE TABLE zelta_fin.cheque_pre (
  id_cheque_pre         numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_cheque_pre'),
  codigo_empresa        numeric NOT NULL REFERENCES zelta.empresa,
  codigo_cliente        numeric NOT NULL REFERENCES zelta_fin.cliente,
  codigo_representante  numeric REFERENCES zelta_fin.representante,
  id_nota_saida         numeric REFERENCES zelta_mat.nota_saida,
  numero_cheque         numeric NOT NULL,
  banco                 varchar(3),
  agencia               varchar(6),
  conta                 varchar(12),
  data_cheque           timestamp(0) NOT NULL,
  vencimento            timestamp(0) NOT NULL,
  valor                 numeric NOT NULL,
  data_baixa            timestamp(0),
  valor_baixado         numeric,
  id_tipo_baixa         numeric REFERENCES zelta_fin.tipo_baixa
);
CREATE INDEX cheque_pre_cliente ON zelta_fin.cheque_pre (codigo_cliente, vencimento);

-- Bank movements of a cheque; TIPO 1 deposit, 2 returned (with its reason), 3 re-presented.
CREATE TABLE zelta_fin.motivo_devolucao_cheque (
  id_motivo_devolucao_cheque numeric PRIMARY KEY,
  descricao                  varchar(60) NOT NULL
);
CREATE SEQUENCE zelta_fin.sq_movimento_cheque;
CREATE TABLE zelta_fin.movimento_cheque (
  id_movimento_cheque         numeric PRIMARY KEY DEFAULT nextval('zelta_fin.sq_movimento_cheque'),
  id_cheque_pre               numeric NOT NULL REFERENCES zelta_fin.cheque_pre ON DELETE CASCADE,
  data                        timestamp(0) NOT NULL,
  tipo                        numeric NOT NULL,
  id_motivo_devolucao_cheque  numeric REFERENCES zelta_fin.motivo_devolucao_cheque
);
CREATE INDEX movimento_cheque_cheque ON zelta_fin.movimento_cheque (id_cheque_pre, data);
