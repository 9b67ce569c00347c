-- Demo company, part 1: reference data of both sizes: states, cities, postcodes, companies,
-- configuration, situations, species, conditions, lines, categories, occurrence types, parameters,
-- the payment integration and the three agents with their logins.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;

-- Local stand-in services: payment checkout on 127.0.0.1:18443, state registry pages on 127.0.0.1:18444.
INSERT INTO zelta_mat.estado (uf, nome, regiao, codigo_ibge, site_sintegra)
SELECT uf, nome, regiao, ibge, 'http://127.0.0.1:18444/sintegra/' || lower(uf)
  FROM (VALUES ('AC','Acre','N',12), ('AL','Alagoas','NE',27), ('AP','Amapá','N',16), ('AM','Amazonas','N',13),
               ('BA','Bahia','NE',29), ('CE','Ceará','NE',23), ('DF','Distrito Federal','CO',53),
               ('ES','Espírito Santo','SE',32), ('GO','Goiás','CO',52), ('MA','Maranhão','NE',21),
               ('MT','Mato Grosso','CO',51), ('MS','Mato Grosso do Sul','CO',50), ('MG','Minas Gerais','SE',31),
               ('PA','Pará','N',15), ('PB','Paraíba','NE',25), ('PR','Paraná','S',41), ('PE','Pernambuco','NE',26),
               ('PI','Piauí','NE',22), ('RJ','Rio de Janeiro','SE',33), ('RN','Rio Grande do Norte','NE',24),
               ('RS','Rio Grande do Sul','S',43), ('RO','Rondônia','N',11), ('RR','Roraima','N',14),
               ('SC','Santa Catarina','S',42), ('SP','São Paulo','SE',35), ('SE','Sergipe','NE',28),
               ('TO','Tocantins','N',17)) e(uf, nome, regiao, ibge);
INSERT INTO zelta_mat.estado (uf, nome, regiao, codigo_ibge, site_sintegra) VALUES ('EX', 'Exterior', 'EX', 99, NULL);

-- Cities (the first 13 in São Paulo carry most of company 1's customers) and five postcodes each.
INSERT INTO zelta_fin.cidade (id_cidade, descricao, uf, codigo_ibge)
SELECT row_number() OVER (), d, uf, ibge
  FROM (VALUES ('São Paulo','SP',3550308), ('Campinas','SP',3509502), ('Santos','SP',3548500),
               ('Ribeirão Preto','SP',3543402), ('Sorocaba','SP',3552205), ('São José dos Campos','SP',3549904),
               ('Guarulhos','SP',3518800), ('Osasco','SP',3534401), ('Santo André','SP',3547809),
               ('Jundiaí','SP',3525904), ('Piracicaba','SP',3538709), ('Bauru','SP',3506003),
               ('São José do Rio Preto','SP',3549805), ('Curitiba','PR',4106902), ('Londrina','PR',4113700),
               ('Maringá','PR',4115200), ('Ponta Grossa','PR',4119905), ('Cascavel','PR',4104808),
               ('Joinville','SC',4209102), ('Florianópolis','SC',4205407), ('Blumenau','SC',4202404),
               ('Porto Alegre','RS',4314902), ('Caxias do Sul','RS',4305108), ('Belo Horizonte','MG',3106200),
               ('Uberlândia','MG',3170206), ('Juiz de Fora','MG',3136702), ('Rio de Janeiro','RJ',3304557),
               ('Niterói','RJ',3303302), ('Campo Grande','MS',5002704), ('Goiânia','GO',5208707),
               ('Brasília','DF',5300108), ('Salvador','BA',2927408), ('Recife','PE',2611606),
               ('Fortaleza','CE',2304400), ('Manaus','AM',1302603), ('Belém','PA',1501402),
               ('Cuiabá','MT',5103403), ('Vitória','ES',3205309), ('Porto Velho','RO',1100205)) c(d, uf, ibge);

INSERT INTO zelta_fin.cep (cep, logradouro, bairro, codigo_cidade)
SELECT lpad((c.codigo_ibge % 100000)::text, 5, '0') || lpad((n * 111)::text, 3, '0'),
       (ARRAY['Rua das Palmeiras','Avenida Brasil','Rua XV de Novembro','Rua Sete de Setembro','Avenida Independência'])[n],
       (ARRAY['Centro','Vila Nova','Jardim América','Santa Cruz','Industrial'])[n],
       c.id_cidade
  FROM zelta_fin.cidade c CROSS JOIN generate_series(1, 5) n;

-- Companies, their fiscal data and the companies each login may work for.
INSERT INTO zelta_fis.modalidade_frete_nfe VALUES
  (0, 'Contratação do Frete por conta do Remetente (CIF)'),
  (1, 'Contratação do Frete por conta do Destinatário (FOB)'),
  (2, 'Contratação do Frete por conta de Terceiros'),
  (3, 'Transporte Próprio por conta do Remetente'),
  (4, 'Transporte Próprio por conta do Destinatário'),
  (9, 'Sem Ocorrência de Transporte');
INSERT INTO zelta.empresa (codigo_empresa, razao_social, fantasia, cnpj, inscricao_estadual, endereco, cidade, uf,
                           participa_credito_cobranca, frete_padrao, versao_xml_nfe, url_servico_sintegra)
VALUES (1, 'FRIGORÍFICO ZELTA ALIMENTOS LTDA', 'ZELTA ALIMENTOS', zelta_demo.cnpj(12345678, 1), '123456789110',
        'Rodovia Anhanguera, km 102', 'Campinas', 'SP', 1, 0, '4.00', 'http://127.0.0.1:18444/sintegra'),
       (2, 'ZELTA DISTRIBUIDORA SUL LTDA', 'ZELTA SUL', zelta_demo.cnpj(12345678, 2), '9041234567',
        'Rua Pedro Ivo, 800', 'Curitiba', 'PR', 1, 1, '3.10', 'http://127.0.0.1:18444/sintegra');
INSERT INTO zelta.usuario_empresa (usuario, codigo_empresa) VALUES
  ('ANA', 1), ('ANA', 2), ('BRUNO', 1), ('BRUNO', 2), ('CARLA', 1), ('POSTGRES', 1), ('POSTGRES', 2);

UPDATE zelta.config_zelta
   SET nome_sistema = 'ZELTA ERP', utiliza_replicacao = 1, utiliza_tabela_preco = 1, condicao_pagamento_vista = 1,
       utiliza_estoque_reservado = 0, aprovacao_limite_credito = 1, utiliza_telemarketing = 1,
       codigo_pais_empresa = 1058, moeda_estrangeira1 = 2;

INSERT INTO zelta_fin.indice VALUES (1, 'REAL', 'R$'), (2, 'DÓLAR AMERICANO', 'USD');

-- Regions, sections, teams, ports.
INSERT INTO zelta_ven.setor_venda VALUES (1, 'SETOR CAPITAL E GRANDE SÃO PAULO'), (2, 'SETOR INTERIOR E OUTROS ESTADOS');
INSERT INTO zelta_ven.regiao_venda VALUES
  (1, 'SPC-N', 'SÃO PAULO CAPITAL - ZONA NORTE', 1), (2, 'SPC-S', 'SÃO PAULO CAPITAL - ZONA SUL', 1),
  (3, 'GSP', 'GRANDE SÃO PAULO', 1), (4, 'INT-SP', 'INTERIOR DE SÃO PAULO', 2), (5, 'SUL', 'REGIÃO SUL', 2),
  (6, 'OUTROS', 'OUTROS ESTADOS', 2);
INSERT INTO zelta_fin.regiao_usuario VALUES (1,'ANA'), (2,'ANA'), (3,'ANA'), (4,'ANA'), (5,'ANA'), (6,'ANA'),
  (1,'BRUNO'), (2,'BRUNO'), (3,'BRUNO'), (4,'CARLA');
INSERT INTO zelta_ven.secao_comercial VALUES (1, 'VAREJO'), (2, 'FOOD SERVICE'), (3, 'ATACADO');
INSERT INTO zelta_ven.equipe_venda VALUES (1, 'EQ01', 'EQUIPE TELEVENDAS CAPITAL'), (2, 'EQ02', 'EQUIPE TELEVENDAS INTERIOR');
INSERT INTO zelta_ven.equipe_venda_usuario VALUES (1, 'ANA'), (2, 'ANA'), (1, 'BRUNO');
INSERT INTO zelta_ven.porto VALUES (1, 'PORTO DE SANTOS', 'SP'), (2, 'PORTO DE PARANAGUÁ', 'PR');

-- Customer situations, kinds, credit analysis, commission types.
INSERT INTO zelta_fin.situacao_cliente VALUES
  (1, 'ATIVO', 'CLIENTE ATIVO'), (2, 'ESPEC', 'CLIENTE ESPECIAL'), (3, 'INAD', 'INADIMPLENTE'),
  (4, 'NOVO', 'CLIENTE NOVO - PAGAMENTO À VISTA'), (5, 'BLOQ', 'BLOQUEADO PELO FINANCEIRO');
INSERT INTO zelta_fin.tipo_cliente VALUES
  (1, 'SUPERMERCADO'), (2, 'AÇOUGUE'), (3, 'RESTAURANTE'), (4, 'PADARIA'), (5, 'MERCEARIA'),
  (6, 'ATACADISTA'), (7, 'LANCHONETE'), (8, 'CONSUMIDOR FINAL');
INSERT INTO zelta_fin.tipo_analise_credito VALUES
  (1, 'SERASA EXPERIAN', decode('89504e470d0a1a0a0000000d4948445200000001000000010806000000'
                               || '1f15c4890000000d49444154789c6360f8cfc0f01f0005000201a5a6c6ea0000000049454e44ae426082', 'hex')),
  (2, 'ANÁLISE INTERNA', NULL);
INSERT INTO zelta_fin.tipo_comissao VALUES (1, 'COMISSÃO PADRÃO', 'P'), (2, 'REPRESENTAÇÃO DE REDES', 'R');

-- Entities of staff and agents; the agents; the employees linked to the demo logins.
INSERT INTO zelta_ven.tipo_entidade VALUES (1, 'CLIENTE'), (2, 'AGENTE DE VENDAS'), (3, 'FORNECEDOR'), (4, 'FUNCIONÁRIO');
INSERT INTO zelta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, cep, endereco,
                                numero, bairro, cidade, uf, fone, celular, e_mail, contato, data_cadastro, ativa)
SELECT a.cod, a.cod, a.nome, a.fantasia, 'F', zelta_demo.cpf(312000000 + a.cod * 7919), '13010111', 'Rua das Palmeiras',
       (100 + a.cod)::text, 'Centro', 'Campinas', 'SP', zelta_demo.fone('19', a.cod, 11), zelta_demo.fone('19', a.cod, 12, true),
       lower(a.login) || '@zelta.example', a.nome, (SELECT hoje FROM zelta_demo.param) - interval '3 years', a.ativa
  FROM (VALUES (1, 'ANA PAULA FERREIRA', 'ANA', 'ANA', 1), (2, 'BRUNO CARVALHO SANTOS', 'BRUNO', 'BRUNO', 1),
               (3, 'CARLA MENDES OLIVEIRA', 'CARLA', 'CARLA', 1), (4, 'DIEGO ALVES RIBEIRO', 'DIEGO', 'DIEGO', 0),
               (5, 'VENDA DIRETA ZELTA', 'CASA', 'CASA', 1)) a(cod, nome, fantasia, login, ativa);
INSERT INTO zelta_fin.representante (codigo_representante, id_entidade, razao_social, nome_fantasia, percentual_limite_pedido,
                                     id_tipo_comissao, desconto_promocional, desconto_concedido, desconto_especial, ativo)
VALUES (1, 1, 'ANA PAULA FERREIRA', 'ANA', 20, 1, 1, 1, 1, 1),
       (2, 2, 'BRUNO CARVALHO SANTOS', 'BRUNO', 10, 1, 0, 1, 0, 1),
       (3, 3, 'CARLA MENDES OLIVEIRA', 'CARLA', 10, 1, 0, 0, 0, 1),
       (4, 4, 'DIEGO ALVES RIBEIRO', 'DIEGO', 10, 1, 0, 0, 0, 0),
       (5, 5, 'VENDA DIRETA ZELTA', 'CASA', 0, 2, 0, 0, 0, 1);
INSERT INTO zelta_rh.funcionario (id_funcionario, username, nome, id_entidade, permite_reabrir_pedido,
                                  permite_liberar_preco_venda, visualiza_frete_pedido, cancelar_pedido,
                                  visualizar_pedidos, visualiza_pedidos_usuario)
VALUES (1, 'ANA', 'ANA PAULA FERREIRA', 1, 1, 1, 1, 1, 1, 0),
       (2, 'BRUNO', 'BRUNO CARVALHO SANTOS', 2, 1, 0, 0, 1, 0, 0),
       (3, 'CARLA', 'CARLA MENDES OLIVEIRA', 3, 0, 0, 0, 0, 1, 1);
INSERT INTO zelta_ven.setup_entidade (id_setup_entidade, username) VALUES (1, 'ANA'), (2, 'BRUNO'), (3, 'CARLA');
INSERT INTO zelta_ven.item_setup_entidade (id_setup_entidade, id_tipo_entidade, permissao_full, permissao_cadastro)
VALUES (1, 1, 1, 1), (2, 1, 0, 1), (3, 1, 0, 0);

-- Payment conditions and installments (condition 11 has none: refused by the header checks).
INSERT INTO zelta_ven.condicao_pagamento VALUES
  (1, '000', 'À VISTA', 1), (2, '007', '07 DIAS', 1), (3, '014', '14 DIAS', 1), (4, '021', '21 DIAS', 1),
  (5, '028', '28 DIAS', 1), (6, '1428', '14/28 DIAS', 1), (7, '283542', '28/35/42 DIAS', 1),
  (8, '306090', '30/60/90 DIAS', 1), (9, 'C1X', 'CARTÃO 1X', 1), (10, 'C3X', 'CARTÃO 3X', 1),
  (11, '999', 'CONDIÇÃO SEM PARCELAS', 1);
INSERT INTO zelta_ven.parcela_condicao VALUES
  (1, 1, 0, 100), (2, 1, 7, 100), (3, 1, 14, 100), (4, 1, 21, 100), (5, 1, 28, 100),
  (6, 1, 14, 50), (6, 2, 28, 50), (7, 1, 28, 33.34), (7, 2, 35, 33.33), (7, 3, 42, 33.33),
  (8, 1, 30, 33.34), (8, 2, 60, 33.33), (8, 3, 90, 33.33), (9, 1, 30, 100),
  (10, 1, 30, 33.34), (10, 2, 60, 33.33), (10, 3, 90, 33.33);
INSERT INTO zelta_fin.condicao_situacao (sequencial_situacao_cliente, sequencial_condicao_pagamento, codigo_empresa, principal)
SELECT s, c, NULL::numeric, CASE WHEN (s, c) IN ((1, 5), (2, 8), (3, 1), (4, 1), (5, 1)) THEN 1 ELSE 0 END
  FROM (VALUES (1), (2)) x(s), generate_series(1, 11) c
UNION ALL SELECT s, c, NULL::numeric, CASE WHEN c = 1 THEN 1 ELSE 0 END FROM (VALUES (3), (4), (5)) x(s), (VALUES (1), (9)) y(c);

-- Billing species: 5 is the card species paid through the checkout integration 1.
INSERT INTO zelta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, id_integracao_api, tipo_integracao_api,
                                        id_auto_texto_integracao, prec_acresc_pre_autorizado, ativo) VALUES
  (1, 'BOLETO BANCÁRIO', 'BO', NULL, 0, NULL, NULL, 1),
  (2, 'DINHEIRO', 'DI', NULL, 0, NULL, NULL, 1),
  (3, 'CHEQUE PRÉ-DATADO', 'CH', NULL, 0, NULL, NULL, 1),
  (4, 'DEPÓSITO EM CONTA', 'DP', NULL, 0, NULL, NULL, 1),
  (5, 'CARTÃO DE CRÉDITO - LINK CIELO', 'CT', 1, 1, 1, 5, 1),
  (6, 'CARTÃO NA ENTREGA', 'CT', NULL, 0, NULL, NULL, 1);
INSERT INTO zelta_fin.especie_cobranca_condicao VALUES (2, 1), (5, 9), (5, 10), (6, 9), (6, 10), (6, 1);
INSERT INTO zelta_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo)
SELECT r, e, CASE e WHEN 1 THEN 300 WHEN 3 THEN 500 WHEN 5 THEN 150 ELSE 0 END
  FROM generate_series(1, 5) r, generate_series(1, 6) e WHERE NOT (r = 3 AND e IN (5, 6));

INSERT INTO zelta_fin.especie_titulo VALUES (1, 'DP', 'DUPLICATA'), (2, 'BOL', 'BOLETO'), (3, 'CHE', 'CHEQUE'), (4, 'CT', 'CARTÃO');
INSERT INTO zelta_fin.tipo_baixa VALUES (1, 'PAGAMENTO EM BANCO'), (2, 'PAGAMENTO EM CAIXA'), (3, 'COMPENSAÇÃO DE CHEQUE'),
  (4, 'CRÉDITO DE CARTÃO'), (5, 'RENEGOCIAÇÃO');
INSERT INTO zelta_fin.motivo_devolucao_cheque VALUES (11, '11 - CHEQUE SEM FUNDOS (1ª APRESENTAÇÃO)'),
  (12, '12 - CHEQUE SEM FUNDOS (2ª APRESENTAÇÃO)'), (21, '21 - CONTRAORDEM OU SUSTAÇÃO'), (31, '31 - ERRO FORMAL');

-- Product lines and the lines each agent sells (CARLA does not sell pork, frozen goods or offal).
INSERT INTO zelta_ven.linha VALUES
  (1, '01', 'BOVINOS'), (2, '02', 'SUÍNOS'), (3, '03', 'AVES'), (4, '04', 'EMBUTIDOS'),
  (5, '05', 'FRIOS E LATICÍNIOS'), (6, '06', 'CONGELADOS'), (7, '07', 'MIÚDOS'), (8, '08', 'MERCEARIA');
INSERT INTO zelta_ven.linha_representante
SELECT r, l FROM generate_series(1, 8) l, (VALUES (1), (5)) x(r)
UNION ALL SELECT 2, l FROM generate_series(1, 6) l
UNION ALL SELECT 3, l FROM unnest(ARRAY[1, 3, 4, 5, 8]) l
UNION ALL SELECT 4, l FROM generate_series(1, 8) l;

-- Warehouses.
INSERT INTO zelta_mat.almoxarifado VALUES (1, 1, 'CÂMARA FRIA 1 - CAMPINAS', 1), (2, 1, 'EXPEDIÇÃO - CAMPINAS', 1),
  (3, 2, 'DEPÓSITO CURITIBA', 1), (4, 1, 'ALMOXARIFADO DESATIVADO', 0);

-- Order categories: 3 only for company 1; 6 inactive.
INSERT INTO zelta_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, permissao_empresa, bloqueio_por_limite,
  gerar_nota_remessa, categoria_default, tolerancia, necessita_aprovacao, sub_operacao, informar_qtde_aux_mov_estoque,
  utiliza_cota_estoque, utiliza_numeracao_nf_reservada) VALUES
  (1, 'VENDA NORMAL', 1, 0, 0, 0, 1, 0, 0, 'VEN', 0, 0, 0),
  (2, 'VENDA COM LIMITE DE CRÉDITO', 1, 0, 1, 0, 0, 10, 0, 'VEN', 0, 0, 0),
  (3, 'BONIFICAÇÃO', 1, 1, 0, 0, 0, 0, 1, 'BON', 0, 0, 0),
  (4, 'VENDA CONTA E ORDEM', 1, 0, 1, 1, 0, 5, 0, 'VCO', 0, 0, 0),
  (5, 'EXPORTAÇÃO', 1, 0, 0, 0, 0, 0, 1, 'EXP', 0, 0, 1),
  (6, 'VENDA ANTIGA (INATIVA)', 0, 0, 0, 0, 0, 0, 0, 'VEN', 0, 0, 0);
INSERT INTO zelta_ven.categoria_pedido_empresa VALUES (3, 1);
INSERT INTO zelta_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante, "default") VALUES
  (1, 1, 1), (2, 1, 0), (3, 1, 0), (4, 1, 0), (5, 1, 0),
  (2, 2, 1), (1, 2, 0),
  (1, 3, 1), (2, 3, 0),
  (1, 5, 1), (4, 5, 0);
INSERT INTO zelta_ven.item_grupo_icms (sequencial_categoria_pedido, regiao, desconto_suframa) VALUES (1, 'N', 7), (2, 'N', 7);

-- Reasons.
INSERT INTO zelta_ven.motivo_cancelamento VALUES
  (1, 'CANCELAMENTO AUTOMÁTICO DO SISTEMA'), (2, 'CLIENTE DESISTIU DA COMPRA'),
  (3, 'OCORRÊNCIA SEM VENDA NO TELEMARKETING'), (4, 'PREÇO NÃO ACEITO'), (5, 'PRAZO DE ENTREGA'),
  (6, 'PEDIDO EM DUPLICIDADE');
INSERT INTO zelta_ven.motivo_devolucao_venda VALUES
  (1, 'AV', 'AVARIA NO TRANSPORTE'), (2, 'TE', 'TEMPERATURA INADEQUADA'), (3, 'PE', 'PRODUTO ERRADO'),
  (4, 'AU', 'CLIENTE AUSENTE NA ENTREGA'), (5, 'VE', 'PRODUTO VENCIDO');
INSERT INTO zelta_ven.motivo_autorizacao_pagamento VALUES
  ('00', 'Transação autorizada com sucesso.'), ('05', 'Não autorizada.'), ('57', 'Cartão expirado.'),
  ('77', 'Cartão cancelado.'), ('78', 'Cartão bloqueado.'), ('99', 'Tempo esgotado na comunicação com o banco.');
INSERT INTO zelta_ven.faixa_fifo VALUES (1, 'VALIDADE ATÉ 15 DIAS'), (2, 'VALIDADE ATÉ 30 DIAS');

-- Call centre: occurrence types (1 and 9 are sales, 6 the cancellation, 3, 4, 5, 8, 9 need a schedule).
INSERT INTO zelta_crm.tipo_ocorrencia (id_tipo_ocorrencia, descricao, exige_agendamento, ocorrencia_venda, acao,
                                       dias_agendamento, ativo) VALUES
  (1, 'VENDA REALIZADA', 0, 1, 'VENDA', NULL, 1),
  (2, 'CLIENTE SEM INTERESSE', 0, 0, NULL, NULL, 1),
  (3, 'RETORNAR LIGAÇÃO', 1, 0, 'AGENDAR', 1, 1),
  (4, 'CLIENTE ABASTECIDO', 1, 0, 'AGENDAR', 3, 1),
  (5, 'CLIENTE NÃO ATENDEU', 1, 0, 'AGENDAR', 0, 1),
  (6, 'PEDIDO CANCELADO', 0, 0, 'CANCELAR', NULL, 1),
  (7, 'PREÇO ACIMA DO CONCORRENTE', 0, 0, NULL, NULL, 1),
  (8, 'AGENDAR VISITA DO REPRESENTANTE', 1, 0, 'AGENDAR', 7, 1),
  (9, 'VENDA PROGRAMADA', 1, 1, 'VENDA', 7, 1);

-- Payment integration (Cielo Checkout through the local stand-in service).
INSERT INTO zelta_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token) VALUES
  (1, 'CIELO CHECKOUT', 'http://127.0.0.1:18443/', 'zelta-demo-client-id', 'zelta-demo-client-secret', NULL, NULL),
  (2, 'API SEM ENDEREÇO', NULL, NULL, NULL, NULL, NULL);
INSERT INTO zelta_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure,
                                          frequencia, resolve_automatico) VALUES
  (1, 1, 'Token', 'api/public/v2/token', NULL, 0),
  (2, 1, 'CriarLinkPagamento', 'api/public/v1/products', NULL, 0),
  (3, 1, 'AtualizarLinkPagamento', 'api/public/v1/products', NULL, 0),
  (4, 1, 'ConsultarLinkPagamento', 'api/public/v1/products', NULL, 0),
  (5, 1, 'ExcluirLinkPagamento', 'api/public/v1/products', NULL, 0),
  (6, 1, 'ConsultarPagamentoIDLink', 'api/public/v1/products', NULL, 0),
  (7, 1, 'ConsultarPagamentoCheckoutOrderNumber', 'api/public/v2/orders', NULL, 0),
  (8, 1, 'CapturarTransacao', 'api/public/v2/orders', NULL, 0),
  (9, 1, 'CancelarTransacao', 'api/public/v2/orders', NULL, 0);
