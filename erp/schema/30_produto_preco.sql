-- Products, stock places, payment conditions, price tables, categories, campaigns, promotions,
-- commercial agreements and the sales parameters of each company.

-- Product lines and the lines each agent sells.
CREATE TABLE zelta_ven.linha (
  sequencial_linha numeric PRIMARY KEY,
  codigo_linha     varchar(10) NOT NULL UNIQUE,
  descricao        varchar(60) NOT NULL
);
CREATE TABLE zelta_ven.linha_representante (
  codigo_representante numeric NOT NULL REFERENCES zelta_fin.representante,
  sequencial_linha     numeric NOT NULL REFERENCES zelta_ven.linha,
  PRIMARY KEY (codigo_representante, sequencial_linha)
);

-- Stock materials (one per product) and warehouses.
CREATE TABLE zelta_mat.material (
  codigo_material numeric PRIMARY KEY,
  descricao       varchar(60) NOT NULL,
  codigo_unidade  varchar(3) NOT NULL
);
CREATE TABLE zelta_mat.almoxarifado (
  codigo_almoxarifado numeric PRIMARY KEY,
  codigo_empresa      numeric NOT NULL REFERENCES zelta.empresa,
  descricao           varchar(60) NOT NULL,
  ativo               numeric(1) DEFAULT 1
);
CREATE VIEW zelta_mat.v_almoxarifado AS
  SELECT codigo_almoxarifado, codigo_empresa, descricao FROM zelta_mat.almoxarifado WHERE ativo = 1;

-- Products. CODIGO_PRODUTO holds digits. CODIGO_UNIDADE_MEDIDA 'UN' or 'KG'; CODIGO_UNIDADE_PESO
-- 'KG' (sold by weight), 'CX' (box of QUANTIDADE_EMBALAGEM pieces) or null; PESO_LIQUIDO is the
-- net weight of one unit (kg). FORMA_EXPEDICAO_PADRAO 'U' dispatched by unit, 'P' by weight.
-- MULTIPLO_VENDA: unit quantities must be multiples of it (INCLUIR_ITEM_PEDIDO).
CREATE SEQUENCE zelta_ven.sq_produto;
CREATE TABLE zelta_ven.produto (
  sequencial_produto      numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_produto'),
  codigo_produto          varchar(10) NOT NULL UNIQUE,
  descricao               varchar(60) NOT NULL,
  sequencial_linha        numeric REFERENCES zelta_ven.linha,
  codigo_material         numeric REFERENCES zelta_mat.material,
  codigo_unidade_medida   varchar(3) NOT NULL,
  codigo_unidade_peso     varchar(3),
  quantidade_embalagem    numeric,
  peso_liquido            numeric,
  peso_bruto              numeric,
  forma_expedicao_padrao  varchar(1) NOT NULL DEFAULT 'U' CHECK (forma_expedicao_padrao IN ('U', 'P')),
  embalagem               varchar(1),
  multiplo_venda          numeric DEFAULT 1,
  ativo                   numeric(1) DEFAULT 1
);
CREATE INDEX produto_linha ON zelta_ven.produto (sequencial_linha);
CREATE INDEX produto_material ON zelta_ven.produto (codigo_material);

-- Payment conditions and their installments.
CREATE TABLE zelta_ven.condicao_pagamento (
  sequencial_condicao_pagamento numeric PRIMARY KEY,
  codigo_condicao_pagamento     varchar(10) NOT NULL UNIQUE,
  descricao                     varchar(60) NOT NULL,
  ativo                         numeric(1) DEFAULT 1
);
CREATE TABLE zelta_ven.parcela_condicao (
  sequencial_condicao_pagamento numeric NOT NULL REFERENCES zelta_ven.condicao_pagamento,
  numero_parcela                numeric NOT NULL,
  dias                          numeric NOT NULL,
  percentual                    numeric NOT NULL,
  PRIMARY KEY (sequencial_condicao_pagamento, numero_parcela)
);
ALTER TABLE zelta_fin.especie_cobranca_condicao
  ADD FOREIGN KEY (sequencial_condicao_pagamento) REFERENCES zelta_ven.condicao_pagamento;
-- Conditions allowed by a customer situation (company null = every company).
CREATE TABLE zelta_fin.condicao_situacao (
  sequencial_situacao_cliente    numeric NOT NULL REFERENCES zelta_fin.situacao_cliente,
  sequencial_condicao_pagamento  numeric NOT NULL REFERENCES zelta_ven.condicao_pagamento,
  codigo_empresa                 numeric REFERENCES zelta.empresa,
  principal                      numeric(1) DEFAULT 0
);
CREATE INDEX condicao_situacao_sit ON zelta_fin.condicao_situacao (sequencial_situacao_cliente);

-- Price tables -----------------------------------------------------------------------------------
-- TIPO_PRECO 'UN' one price per product, 'CA' price adjusted per payment condition
-- (TABELA_PRECO_CONDICAO), 'CO' price per product and condition (ITEM_PRECO).
-- VARIACAO_UNIDADE_VENDIDA 1: prices vary with the quantity sold (volume bands FAIXA1..6 of the
-- items); TIPO_QTDE_NEGOCIADA 'I' per item, 'P' per order ("mix": QUANTIDADE_PREVISTA of the order).
CREATE TABLE zelta_ven.tabela_preco (
  sequencial_tabela_preco   numeric PRIMARY KEY,
  codigo_empresa            numeric NOT NULL REFERENCES zelta.empresa,
  numero_tabela             varchar(10) NOT NULL,
  codigo_tabela_preco       varchar(10) NOT NULL,
  descricao                 varchar(60) NOT NULL,
  tipo_preco                varchar(2) NOT NULL CHECK (tipo_preco IN ('UN', 'CA', 'CO')),
  variacao_unidade_vendida  numeric(1) DEFAULT 0,
  tipo_qtde_negociada       varchar(1),
  tabela_preco_base         numeric REFERENCES zelta_ven.tabela_preco,
  codigo_indice             numeric REFERENCES zelta_fin.indice,
  data_validade             timestamp(0),
  cancelado                 numeric(1) DEFAULT 0,
  UNIQUE (codigo_empresa, numero_tabela)
);
CREATE INDEX tabela_preco_numero ON zelta_ven.tabela_preco (numero_tabela);

-- Situation history of a table: 'L' released, 'B' blocked (the latest by DATA counts).
CREATE SEQUENCE zelta_ven.sq_ocorrencia_tabela_preco;
CREATE TABLE zelta_ven.ocorrencia_tabela_preco (
  id_ocorrencia_tabela_preco numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_ocorrencia_tabela_preco'),
  sequencial_tabela_preco    numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  data                       timestamp(0) NOT NULL,
  situacao                   varchar(1) NOT NULL CHECK (situacao IN ('L', 'B')),
  usuario                    varchar(30),
  motivo                     varchar(200)
);
CREATE INDEX ocorrencia_tabela_preco_tab ON zelta_ven.ocorrencia_tabela_preco (sequencial_tabela_preco, data);

-- Products of a table with price, maximum, granted discount (the minimum price is the price less
-- DESCONTO_CONCEDIDO percent), sale release, the item-count factor (CALCULA_FATOR) and volume bands
-- (FAIXAn: upper quantity limit of band n; VLR_DESCONTO_FAIXAn: amount added to the price in band n).
CREATE TABLE zelta_ven.item_tabela_preco (
  sequencial_tabela_preco  numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  sequencial_produto       numeric NOT NULL REFERENCES zelta_ven.produto,
  preco                    numeric NOT NULL,
  preco_maximo             numeric,
  desconto_concedido       numeric DEFAULT 0,
  venda_liberada           numeric(1) DEFAULT 1,
  fator_quantidade         numeric DEFAULT 1,
  faixa1 numeric, faixa2 numeric, faixa3 numeric, faixa4 numeric, faixa5 numeric, faixa6 numeric,
  vlr_desconto_faixa numeric, vlr_desconto_faixa2 numeric, vlr_desconto_faixa3 numeric,
  vlr_desconto_faixa4 numeric, vlr_desconto_faixa5 numeric, vlr_desconto_faixa6 numeric,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_produto)
);
CREATE INDEX item_tabela_preco_produto ON zelta_ven.item_tabela_preco (sequencial_produto);

-- 'CA' tables: rule per condition, for one line or (SEQUENCIAL_LINHA null) for every line.
-- TIPO_REGRA 'P' percent ROUND(PRECO + PRECO * ACRESCIMO / 100, PRECISAO), else value added.
CREATE SEQUENCE zelta_ven.sq_tabela_preco_condicao;
CREATE TABLE zelta_ven.tabela_preco_condicao (
  id_tabela_preco_condicao       numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_tabela_preco_condicao'),
  sequencial_tabela_preco        numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  sequencial_condicao_pagamento  numeric NOT NULL REFERENCES zelta_ven.condicao_pagamento,
  sequencial_linha               numeric REFERENCES zelta_ven.linha,
  tipo_regra                     varchar(1) DEFAULT 'P',
  acrescimo                      numeric,
  precisao                       numeric DEFAULT 4
);
CREATE INDEX tabela_preco_condicao_tab ON zelta_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento);

-- 'CO' tables: price per product and condition.
CREATE TABLE zelta_ven.item_preco (
  sequencial_tabela_preco        numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  sequencial_produto             numeric NOT NULL REFERENCES zelta_ven.produto,
  sequencial_condicao_pagamento  numeric NOT NULL REFERENCES zelta_ven.condicao_pagamento,
  preco                          numeric NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_produto, sequencial_condicao_pagamento)
);
CREATE INDEX item_preco_condicao ON zelta_ven.item_preco (sequencial_tabela_preco, sequencial_condicao_pagamento);

CREATE TABLE zelta_ven.tabela_preco_representante (
  codigo_representante     numeric NOT NULL REFERENCES zelta_fin.representante,
  sequencial_tabela_preco  numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  PRIMARY KEY (codigo_representante, sequencial_tabela_preco)
);
CREATE TABLE zelta_fin.cliente_tabela_preco (
  codigo_cliente           numeric NOT NULL REFERENCES zelta_fin.cliente,
  sequencial_tabela_preco  numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  padrao                   numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_cliente, sequencial_tabela_preco)
);

-- Prices released for one customer (PRECO_LIBERADO of PPL_TABELA_PRECO).
CREATE SEQUENCE zelta_ven.sq_preco_liberado;
CREATE TABLE zelta_ven.preco_liberado (
  id_preco_liberado        numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_preco_liberado'),
  codigo_cliente           numeric NOT NULL REFERENCES zelta_fin.cliente,
  sequencial_tabela_preco  numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  sequencial_produto       numeric NOT NULL REFERENCES zelta_ven.produto,
  preco                    numeric NOT NULL,
  peso_minimo_negociado    numeric,
  data_inicial             timestamp(0) NOT NULL,
  data_final               timestamp(0) NOT NULL,
  usuario                  varchar(30)
);
CREATE INDEX preco_liberado_cli ON zelta_ven.preco_liberado (codigo_cliente, sequencial_tabela_preco, sequencial_produto);

-- Order categories ---------------------------------------------------------------------------------
-- PERMISSAO_EMPRESA 1: only for the companies of CATEGORIA_PEDIDO_EMPRESA. The link tables carry the
-- column "default" (the link's default flag, a reserved word: quote it).
CREATE TABLE zelta_ven.categoria_pedido (
  sequencial_categoria_pedido     numeric PRIMARY KEY,
  descricao                       varchar(60) NOT NULL,
  ativa                           numeric(1) DEFAULT 1,
  permissao_empresa               numeric(1) DEFAULT 0,
  bloqueio_por_limite             numeric(1) DEFAULT 0,
  gerar_nota_remessa              numeric(1) DEFAULT 0,
  categoria_default               numeric(1) DEFAULT 0,
  tolerancia                      numeric DEFAULT 0,
  necessita_aprovacao             numeric(1) DEFAULT 0,
  sub_operacao                    varchar(5),
  informar_qtde_aux_mov_estoque   numeric(1) DEFAULT 0,
  utiliza_cota_estoque            numeric(1) DEFAULT 0,
  utiliza_numeracao_nf_reservada  numeric(1) DEFAULT 0
);
CREATE TABLE zelta_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido numeric NOT NULL REFERENCES zelta_ven.categoria_pedido,
  codigo_empresa              numeric NOT NULL REFERENCES zelta.empresa,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_empresa)
);
CREATE TABLE zelta_ven.categoria_pedido_representante (
  sequencial_categoria_pedido numeric NOT NULL REFERENCES zelta_ven.categoria_pedido,
  codigo_representante        numeric NOT NULL REFERENCES zelta_fin.representante,
  "default"                   numeric(1) DEFAULT 0,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_representante)
);
CREATE INDEX categoria_pedido_repr ON zelta_ven.categoria_pedido_representante (codigo_representante);
CREATE TABLE zelta_ven.categoria_pedido_cliente (
  sequencial_categoria_pedido numeric NOT NULL REFERENCES zelta_ven.categoria_pedido,
  codigo_cliente              numeric NOT NULL REFERENCES zelta_fin.cliente,
  "default"                   numeric(1) DEFAULT 0,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_cliente)
);
CREATE INDEX categoria_pedido_cli ON zelta_ven.categoria_pedido_cliente (codigo_cliente);

-- FIFO campaigns (stock to be sold first at campaign prices) ----------------------------------------
CREATE TABLE zelta_ven.faixa_fifo (
  id_faixa_fifo numeric PRIMARY KEY,
  descricao     varchar(60) NOT NULL
);
CREATE TABLE zelta_ven.campanha_fifo (
  id_campanha_fifo       numeric PRIMARY KEY,
  codigo_empresa         numeric NOT NULL REFERENCES zelta.empresa,
  id_faixa_fifo          numeric REFERENCES zelta_ven.faixa_fifo,
  descricao              varchar(60) NOT NULL,
  data_vigencia_inicial  timestamp(0) NOT NULL,
  data_vigencia_final    timestamp(0) NOT NULL
);
-- Agents of a campaign, by their entity code (CODIGO_ENTIDADE = CODIGO_REPRESENTANTE).
CREATE TABLE zelta_ven.campanha_fifo_representante (
  id_campanha_fifo numeric NOT NULL REFERENCES zelta_ven.campanha_fifo,
  codigo_entidade  numeric NOT NULL,
  PRIMARY KEY (id_campanha_fifo, codigo_entidade)
);
CREATE TABLE zelta_ven.campanha_fifo_tabela_preco (
  id_campanha_fifo        numeric NOT NULL REFERENCES zelta_ven.campanha_fifo,
  sequencial_tabela_preco numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  PRIMARY KEY (id_campanha_fifo, sequencial_tabela_preco)
);
-- Products of a campaign: campaign price and the stock reserved for it.
CREATE TABLE zelta_ven.campanha_fifo_produto (
  id_campanha_fifo    numeric NOT NULL REFERENCES zelta_ven.campanha_fifo,
  sequencial_produto  numeric NOT NULL REFERENCES zelta_ven.produto,
  preco_promocao      numeric NOT NULL,
  quantidade          numeric NOT NULL DEFAULT 0,
  peso                numeric NOT NULL DEFAULT 0,
  PRIMARY KEY (id_campanha_fifo, sequencial_produto)
);

-- Promotions (CODIGO_REPRESENTANTE null: for every agent).
CREATE SEQUENCE zelta_ven.sq_promocao;
CREATE TABLE zelta_ven.promocao (
  id_promocao              numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_promocao'),
  codigo_empresa           numeric REFERENCES zelta.empresa,
  sequencial_tabela_preco  numeric NOT NULL REFERENCES zelta_ven.tabela_preco,
  sequencial_produto       numeric NOT NULL REFERENCES zelta_ven.produto,
  codigo_representante     numeric REFERENCES zelta_fin.representante,
  preco_promocional        numeric NOT NULL,
  data_inicial             timestamp(0) NOT NULL,
  data_final               timestamp(0) NOT NULL
);
CREATE INDEX promocao_datas ON zelta_ven.promocao (data_inicial, data_final);
CREATE INDEX promocao_produto ON zelta_ven.promocao (sequencial_tabela_preco, sequencial_produto);

-- Commercial agreements (discount conditions). Null company, customer, agent, species or condition
-- match anything. *_ACRESCIDO 1: the percentage is added to the price instead of discounted.
CREATE SEQUENCE zelta_ven.sq_condicao_desconto;
CREATE TABLE zelta_ven.condicao_desconto (
  id_condicao_desconto            numeric PRIMARY KEY DEFAULT nextval('zelta_ven.sq_condicao_desconto'),
  codigo_empresa                  numeric REFERENCES zelta.empresa,
  codigo_cliente                  numeric REFERENCES zelta_fin.cliente,
  codigo_representante            numeric REFERENCES zelta_fin.representante,
  sequencial_especie_cobranca     numeric REFERENCES zelta_fin.especie_cobranca,
  sequencial_condicao_pagamento   numeric REFERENCES zelta_ven.condicao_pagamento,
  id_secao_comercial              numeric REFERENCES zelta_ven.secao_comercial,
  incluir_rede                    numeric(1) DEFAULT 0,
  desconto_financeiro             numeric,
  desconto_financeiro_acrescido   numeric(1) DEFAULT 0,
  desconto_financeiro_ate         numeric,
  desconto_instrucao              numeric,
  desconto_instrucao_acrescido    numeric(1) DEFAULT 0,
  desconto_promocional            numeric,
  desconto_promocional_ate        numeric,
  desconto_especial               numeric,
  desconto_especial_ate           numeric,
  data_inicial                    timestamp(0),
  data_final                      timestamp(0)
);
CREATE INDEX condicao_desconto_cliente ON zelta_ven.condicao_desconto (codigo_cliente);

-- Sales parameters of each company (ZELTA_VEN.PARAMETROS, one row per company) -----------------------
-- TIPO_NOME_CLIENTE 'F' trade name, 'R' company name; FILTRO_CATEGORIA_PEDIDO 0 agent's categories,
-- 1 customer's, 2 both (agent first), 3 both (customer first); FILTRO_DIGITACAO_PEDIDO 'E' sales teams.
CREATE TABLE zelta_ven.parametros (
  codigo_empresa                 numeric PRIMARY KEY REFERENCES zelta.empresa,
  tipo_nome_cliente              varchar(1) DEFAULT 'F',
  filtro_categoria_pedido        numeric DEFAULT 0,
  filtro_digitacao_pedido        varchar(1),
  tabela_preco_descentralizada   numeric(1) DEFAULT 0,
  habilita_criterio_faturamento  numeric(1) DEFAULT 0,
  consulta_sintegra              numeric(1) DEFAULT 0,
  consulta_sintegra_marchant     numeric(1) DEFAULT 0,
  corte_automatico_pedido        numeric(1) DEFAULT 0,
  utiliza_frete_pedido           numeric(1) DEFAULT 0,
  almoxarifado_padrao            numeric REFERENCES zelta_mat.almoxarifado,
  layout_exportacao_dados        numeric DEFAULT 0,
  busca_especie_cobranca_venda   numeric(1) DEFAULT 0,
  id_especie_cobranca_padrao     numeric REFERENCES zelta_fin.especie_cobranca,
  item_pedido_abaixo_tabela      numeric(1) DEFAULT 0,
  dias_maximo_entrega            numeric DEFAULT 30,
  ativar_controle_anali_credito  numeric(1) DEFAULT 0
);
-- Users allowed to request credit changes, per company (Q_ValidaUsuario).
CREATE TABLE zelta_ven.permissao_analise_credito (
  codigo_empresa     numeric NOT NULL REFERENCES zelta.empresa,
  usuario            varchar(30) NOT NULL,
  solicitar_credito  numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_empresa, usuario)
);
