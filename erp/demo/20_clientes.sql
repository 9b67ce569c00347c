-- Demo company, part 2: customers (entity, customer, phones, agents, billing species, categories,
-- delivery places, block history). Customer k (1 .. n) has code 1000 + k; keys 1 .. lojas_rede_a are
-- the stores of the chain "SUPERBOM" (k = 1 its head office), the next lojas_rede_b those of the chain
-- "ECONOMIA ATACAREJO"; about 70 % of the others are legal persons.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;

CREATE TABLE zelta_demo.cliente AS
WITH p AS (SELECT * FROM zelta_demo.param),
k AS (
  SELECT g AS k,
         CASE WHEN g <= p.lojas_rede_a THEN 'A' WHEN g <= p.lojas_rede_a + p.lojas_rede_b THEN 'B' END AS rede,
         CASE WHEN g <= p.lojas_rede_a THEN g WHEN g <= p.lojas_rede_a + p.lojas_rede_b THEN g - p.lojas_rede_a END AS loja
    FROM p, generate_series(1, p.n_clientes) g
),
b AS (
  SELECT k.*, 1000 + k.k AS codigo,
         CASE WHEN k.rede IS NOT NULL OR zelta_demo.r(k.k, 1) < 0.70 THEN 'J' ELSE 'F' END AS tipo_pessoa,
         -- city: three quarters in the state of São Paulo (São Paulo city weighted), the rest elsewhere
         CASE WHEN zelta_demo.r(k.k, 2) < 0.30 THEN 1
              WHEN zelta_demo.r(k.k, 2) < 0.75 THEN zelta_demo.ri(k.k, 3, 2, 13)
              ELSE zelta_demo.ri(k.k, 3, 14, 39) END AS id_cidade
    FROM k
)
SELECT b.*,
       CASE WHEN b.rede = 'A' THEN zelta_demo.cnpj(61585412, b.loja)
            WHEN b.rede = 'B' THEN zelta_demo.cnpj(73420981, b.loja)
            WHEN b.tipo_pessoa = 'J' THEN zelta_demo.cnpj(20000000 + b.k * 37, 1)
            ELSE zelta_demo.cpf(100000000 + b.k * 4111) END AS cgc,
       CASE WHEN b.rede = 'A' THEN zelta_demo.cnpj(61585412, 1)
            WHEN b.rede = 'B' THEN zelta_demo.cnpj(73420981, 1) END AS cgc_matriz,
       CASE WHEN b.rede = 'A' THEN 1 WHEN b.rede = 'B' THEN 6
            WHEN b.tipo_pessoa = 'J' THEN zelta_demo.ri(b.k, 4, 1, 7)
            ELSE (ARRAY[2, 5, 7, 8])[zelta_demo.ri(b.k, 4, 1, 4)] END AS id_tipo_cliente
  FROM b;

ALTER TABLE zelta_demo.cliente
  ADD COLUMN razao_social varchar(100), ADD COLUMN fantasia varchar(60), ADD COLUMN ddd varchar(2),
  ADD COLUMN cep varchar(8), ADD COLUMN endereco varchar(60), ADD COLUMN bairro varchar(40), ADD COLUMN numero varchar(10),
  ADD COLUMN cidade varchar(40), ADD COLUMN uf varchar(2), ADD COLUMN regiao numeric;

UPDATE zelta_demo.cliente c
   SET ddd = (ARRAY['11','19','13','16','15','12','11','11','11','11','19','14','17','41','43','44','42','45','47','48',
                    '47','51','54','31','34','32','21','21','67','62','61','71','81','85','92','91','65','27','69'])[c.id_cidade],
       cep = x.cep, endereco = x.logradouro, bairro = x.bairro, cidade = x.descricao, uf = x.uf,
       numero = zelta_demo.ri(c.k, 5, 10, 3999)::text,
       regiao = CASE WHEN c.id_cidade = 1 THEN 1 + zelta_demo.ri(c.k, 6, 0, 1) WHEN c.id_cidade IN (7, 8, 9) THEN 3
                     WHEN c.id_cidade <= 13 THEN 4 WHEN x.uf IN ('PR', 'SC', 'RS') THEN 5 ELSE 6 END
  FROM (SELECT ci.id_cidade, ci.descricao, ci.uf, ce.cep, ce.logradouro, ce.bairro,
               row_number() OVER (PARTITION BY ci.id_cidade ORDER BY ce.cep) AS n
          FROM zelta_fin.cidade ci JOIN zelta_fin.cep ce ON ce.codigo_cidade = ci.id_cidade) x
 WHERE x.id_cidade = c.id_cidade AND x.n = zelta_demo.ri(c.k, 7, 1, 5);

UPDATE zelta_demo.cliente c
   SET razao_social = CASE
         WHEN c.rede = 'A' THEN 'SUPERBOM SUPERMERCADOS LTDA'
         WHEN c.rede = 'B' THEN 'ECONOMIA ATACAREJO COMÉRCIO DE ALIMENTOS S.A.'
         WHEN c.tipo_pessoa = 'J' THEN
           (ARRAY['SUPERMERCADO','AÇOUGUE','RESTAURANTE','PADARIA E CONFEITARIA','MERCEARIA','ATACADO','LANCHONETE'])[c.id_tipo_cliente]
           || ' ' || zelta_demo.um(ARRAY['BOI DE OURO','SÃO JORGE','BOA VISTA','DO POVO','PRIMAVERA','ESTRELA','NOVA ERA',
                                          'BOM PREÇO','DA VILA','SABOR MINEIRO','DOIS IRMÃOS','PARAÍSO','CENTRAL','UNIÃO',
                                          'PROGRESSO','SANTA LUZIA','BELA VISTA','DO BAIRRO','FAMÍLIA','TRADIÇÃO',
                                          'SILVA','SANTOS','OLIVEIRA','SOUZA','PEREIRA','COSTA','RIBEIRO','ALMEIDA'], c.k, 8)
           || ' ' || zelta_demo.um(ARRAY['LTDA','EIRELI','LTDA ME','COMÉRCIO DE ALIMENTOS LTDA','& CIA LTDA'], c.k, 9)
         ELSE zelta_demo.um(ARRAY['JOÃO','MARIA','JOSÉ','ANTÔNIO','FRANCISCO','ANA','LUIZ','PAULO','CARLOS','MANOEL',
                                  'PEDRO','FRANCISCA','MARCOS','RAIMUNDO','SEBASTIÃO','ANTÔNIA','MARCELO','JORGE',
                                  'MÁRCIA','GERALDO','ADRIANA','SANDRA','FERNANDO','FÁBIO','ROSÂNGELA'], c.k, 10)
           || ' ' || zelta_demo.um(ARRAY['APARECIDO','DE JESUS','DA SILVA','DOS SANTOS','DE SOUZA','BATISTA','DE LIMA'], c.k, 11)
           || ' ' || zelta_demo.um(ARRAY['SILVA','SANTOS','OLIVEIRA','SOUZA','RODRIGUES','FERREIRA','ALVES','PEREIRA','LIMA',
                                          'GOMES','COSTA','RIBEIRO','MARTINS','CARVALHO','ALMEIDA','LOPES','SOARES',
                                          'FERNANDES','VIEIRA','BARBOSA','ROCHA','DIAS','NASCIMENTO','MOREIRA'], c.k, 12)
       END;
UPDATE zelta_demo.cliente c
   SET fantasia = left(CASE
         WHEN c.rede = 'A' THEN 'SUPERBOM ' || upper(c.bairro) || ' - LOJA ' || lpad(c.loja::text, 2, '0')
         WHEN c.rede = 'B' THEN 'ATACAREJO ECONOMIA ' || upper(c.cidade) || ' - LOJA ' || lpad(c.loja::text, 2, '0')
         WHEN c.tipo_pessoa = 'J' THEN regexp_replace(c.razao_social, ' (LTDA|EIRELI|LTDA ME|COMÉRCIO DE ALIMENTOS LTDA|& CIA LTDA)$', '')
         WHEN c.id_tipo_cliente = 8 THEN c.razao_social
         ELSE (ARRAY['AÇOUGUE','MERCEARIA','LANCHONETE']) [array_position(ARRAY[2, 5, 7], c.id_tipo_cliente::integer)]
              || CASE WHEN split_part(c.razao_social, ' ', 1) LIKE '%A' THEN ' DA ' ELSE ' DO ' END
              || split_part(c.razao_social, ' ', 1)
       END, 60);
UPDATE zelta_demo.cliente SET fantasia = trim(fantasia);

INSERT INTO zelta_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, tipo_entidade, cpf_cnpj, rg_inscricao,
  inscricao_municipal, cep, endereco, numero, bairro, cidade, uf, fone, fax, celular, e_mail, contato, caixa_postal,
  data_cadastro, ativa)
SELECT c.codigo, c.codigo, c.razao_social, c.fantasia, c.tipo_pessoa, c.cgc,
       CASE WHEN c.tipo_pessoa = 'J' THEN lpad((zelta_demo.ri(c.k, 13, 100000, 999999) * 1000 + c.k % 1000)::text, 12, '0')
            ELSE lpad(zelta_demo.ri(c.k, 13, 10000000, 49999999)::text, 9, '0') END,
       CASE WHEN c.tipo_pessoa = 'J' THEN lpad(zelta_demo.ri(c.k, 14, 1000000, 9999999)::text, 8, '0') END,
       c.cep, c.endereco, c.numero, c.bairro, c.cidade, c.uf,
       zelta_demo.fone(c.ddd, c.k, 15),
       CASE WHEN zelta_demo.r(c.k, 16) < 0.2 THEN zelta_demo.fone(c.ddd, c.k, 17) END,
       zelta_demo.fone(c.ddd, c.k, 18, true),
       lower(regexp_replace(translate(split_part(c.fantasia, ' ', 1) || split_part(c.fantasia, ' ', 2),
                                      'ÁÀÂÃÉÊÍÓÔÕÚÇ', 'AAAAEEIOOOUC'), '[^A-Za-z0-9]', '', 'g'))
         || c.k || '@' || zelta_demo.um(ARRAY['gmail.com','hotmail.com','uol.com.br','terra.com.br','empresa.com.br'], c.k, 19),
       zelta_demo.um(ARRAY['SR. ','SRA. ','','GERENTE ','COMPRADOR '], c.k, 20)
         || zelta_demo.um(ARRAY['ROBERTO','CLÁUDIA','MÁRIO','PATRÍCIA','EDSON','LUCIANA','RENATO','SIMONE','WAGNER','DÉBORA'], c.k, 21),
       NULL,
       (SELECT hoje FROM zelta_demo.param) - zelta_demo.ri(c.k, 22, 30, 3650) * interval '1 day',
       CASE WHEN c.k IN ((SELECT lojas_rede_a + lojas_rede_b FROM zelta_demo.param) + 7,
                         (SELECT lojas_rede_a + lojas_rede_b FROM zelta_demo.param) + 8) THEN 0 ELSE 1 END
  FROM zelta_demo.cliente c;

INSERT INTO zelta_fin.cliente (codigo_cliente, id_entidade, razao_social, nome_fantazia, tipo_pessoa, cgc, cgc_matriz,
  inscricao_estadual, id_tipo_cliente, sequencial_situacao_cliente, sequencial_regiao_venda, cep, endereco, numero, bairro,
  cidade, uf, codigo_cidade, ponto_referencia, fone, fax, e_mail, caixa_postal, cep_cobranca, endereco_cobranca,
  numero_cobranca, bairro_cobranca, cidade_cobranca, uf_cobranca, fone_cobranca, e_mail_cobranca, cnpj_cobranca,
  limite_credito, limite_pedido, tipo_limite_pedido, bloqueio_limite, ignorar_limite_credito_matriz,
  forma_analise_credito, id_tipo_analise_credito, codigo_modalidade_frete, cobrar_frete_venda,
  permitir_desconto_especial, suframa, data_validade_suframa, exige_inf_pedido_compra_xml,
  compra_seg, compra_ter, compra_qua, compra_qui, compra_sex, compra_sab,
  compra_seg_horario, compra_ter_horario, compra_qua_horario, compra_qui_horario, compra_sex_horario, compra_sab_horario,
  data_cadastro)
SELECT c.codigo, c.codigo, c.razao_social, c.fantasia, c.tipo_pessoa, c.cgc, c.cgc_matriz,
       CASE WHEN c.tipo_pessoa = 'F' THEN 'ISENTO' ELSE e.rg_inscricao END,
       c.id_tipo_cliente,
       CASE WHEN c.rede IS NOT NULL THEN 2
            WHEN zelta_demo.r(c.k, 23) < 0.05 THEN 3 WHEN zelta_demo.r(c.k, 23) < 0.08 THEN 4
            WHEN zelta_demo.r(c.k, 23) < 0.15 THEN 2 ELSE 1 END,
       c.regiao, c.cep, c.endereco, c.numero, c.bairro, c.cidade, c.uf, c.id_cidade,
       CASE WHEN zelta_demo.r(c.k, 24) < 0.3 THEN zelta_demo.um(ARRAY['PRÓXIMO À PRAÇA','EM FRENTE AO POSTO','AO LADO DA IGREJA','ESQUINA COM A AVENIDA'], c.k, 25) END,
       e.fone, e.fax, e.e_mail, NULL,
       -- a fifth of the customers are billed at another address
       CASE WHEN zelta_demo.r(c.k, 26) < 0.2 THEN '01310100' ELSE c.cep END,
       CASE WHEN zelta_demo.r(c.k, 26) < 0.2 THEN 'Avenida Paulista' ELSE c.endereco END,
       CASE WHEN zelta_demo.r(c.k, 26) < 0.2 THEN zelta_demo.ri(c.k, 27, 100, 2000)::text ELSE c.numero END,
       CASE WHEN zelta_demo.r(c.k, 26) < 0.2 THEN 'Bela Vista' ELSE c.bairro END,
       CASE WHEN zelta_demo.r(c.k, 26) < 0.2 THEN 'São Paulo' ELSE c.cidade END,
       CASE WHEN zelta_demo.r(c.k, 26) < 0.2 THEN 'SP' ELSE c.uf END,
       e.fone, 'financeiro.' || e.e_mail, CASE WHEN c.tipo_pessoa = 'J' THEN c.cgc END,
       CASE WHEN c.rede = 'A' AND c.loja = 1 THEN 800000 WHEN c.rede = 'B' AND c.loja = 1 THEN 500000
            WHEN c.rede = 'B' AND c.loja = (SELECT lojas_rede_b FROM zelta_demo.param) THEN 30000
            WHEN c.rede IS NOT NULL THEN NULL
            WHEN c.tipo_pessoa = 'J' THEN zelta_demo.ri(c.k, 28, 10, 300) * 500
            ELSE zelta_demo.ri(c.k, 28, 2, 16) * 500 END,
       CASE WHEN c.rede = 'A' AND c.loja = 1 THEN 60000 WHEN c.rede = 'B' AND c.loja = 1 THEN 40000
            WHEN c.rede IS NOT NULL THEN 0
            WHEN zelta_demo.r(c.k, 29) < 0.3 THEN zelta_demo.ri(c.k, 30, 4, 40) * 500 ELSE NULL END,
       CASE WHEN zelta_demo.r(c.k, 31) < 0.1 THEN 'D' ELSE 'P' END,
       CASE WHEN c.rede IS NOT NULL OR (c.tipo_pessoa = 'J' AND zelta_demo.r(c.k, 32) < 0.35) THEN 1 ELSE 0 END,
       CASE WHEN c.rede = 'B' AND c.loja = (SELECT lojas_rede_b FROM zelta_demo.param) THEN 1 ELSE 0 END,
       CASE WHEN zelta_demo.r(c.k, 33) < 0.1 THEN 2 ELSE 1 END,
       CASE WHEN zelta_demo.r(c.k, 33) < 0.1 THEN 1 END,
       CASE WHEN zelta_demo.r(c.k, 34) < 0.1 THEN 1 WHEN zelta_demo.r(c.k, 34) < 0.2 THEN 0 END,
       CASE WHEN zelta_demo.r(c.k, 34) < 0.2 AND zelta_demo.r(c.k, 35) < 0.5 THEN 1 ELSE 0 END,
       CASE WHEN zelta_demo.r(c.k, 36) < 0.15 THEN 1 ELSE 0 END,
       CASE WHEN c.uf IN ('AM', 'RO') AND c.tipo_pessoa = 'J' THEN lpad(zelta_demo.ri(c.k, 37, 10000000, 99999999)::text, 9, '0') END,
       CASE WHEN c.uf IN ('AM', 'RO') AND c.tipo_pessoa = 'J' THEN (SELECT hoje FROM zelta_demo.param) + interval '1 year' END,
       CASE WHEN c.rede IS NOT NULL THEN 1 ELSE 0 END,
       d.seg, d.ter, d.qua, d.qui, d.sex, d.sab,
       CASE WHEN d.seg = '1' THEN d.hora END, CASE WHEN d.ter = '1' THEN d.hora END, CASE WHEN d.qua = '1' THEN d.hora END,
       CASE WHEN d.qui = '1' THEN d.hora END, CASE WHEN d.sex = '1' THEN d.hora END, CASE WHEN d.sab = '1' THEN d.hora END,
       e.data_cadastro
  FROM zelta_demo.cliente c
  JOIN zelta_ven.entidade e ON e.id_entidade = c.codigo
  CROSS JOIN LATERAL (
    SELECT max(CASE WHEN w = 1 THEN '1' ELSE '0' END) AS seg, max(CASE WHEN w = 2 THEN '1' ELSE '0' END) AS ter,
           max(CASE WHEN w = 3 THEN '1' ELSE '0' END) AS qua, max(CASE WHEN w = 4 THEN '1' ELSE '0' END) AS qui,
           max(CASE WHEN w = 5 THEN '1' ELSE '0' END) AS sex, max(CASE WHEN w = 6 THEN '1' ELSE '0' END) AS sab,
           CASE WHEN zelta_demo.r(c.k, 40) < 0.4
                THEN timestamp '1899-12-30' + zelta_demo.ri(c.k, 41, 16, 33) * interval '30 minutes' END AS hora
      FROM (SELECT zelta_demo.ri(c.k, 42, 1, 6) AS w WHERE zelta_demo.r(c.k, 43) >= 0.08
            UNION SELECT (zelta_demo.ri(c.k, 42, 1, 6) + zelta_demo.ri(c.k, 44, 1, 4) - 1) % 6 + 1
             WHERE zelta_demo.r(c.k, 43) >= 0.08 AND zelta_demo.r(c.k, 45) < 0.35) dias) d;

-- Phones of the entities.
INSERT INTO zelta_ven.telefone_entidade (id_entidade, tipo_telefone, ddi, ddd, numero_telefone)
SELECT * FROM (
SELECT c.codigo, t.tipo, '55', c.ddd,
       CASE WHEN t.tipo = 'CE' THEN '9' || zelta_demo.ri(c.k, 50 + t.n, 6000, 9999) ELSE zelta_demo.ri(c.k, 50 + t.n, 2000, 5999)::text END
         || lpad(zelta_demo.ri(c.k, 60 + t.n, 0, 9999)::text, 4, '0')
  FROM zelta_demo.cliente c
  CROSS JOIN (VALUES (1, 'PR'), (2, 'CE'), (3, 'CO'), (4, 'RC'), (5, 'FX')) t(n, tipo)
 WHERE t.n <= 1 + zelta_demo.ri(c.k, 49, 0, 2) OR (t.n = 5 AND zelta_demo.r(c.k, 16) < 0.2)
) ordem ORDER BY 1, 2, 3, 4, 5;

-- Agents of the customers: chains belong to ANA (1) and the house (5); the others to ANA 40 %, BRUNO
-- 30 %, CARLA 25 %, the house 5 %, a fifth also to a second agent; a few only to the inactive DIEGO (4);
-- some ended links of DIEGO.
CREATE TABLE zelta_demo.cliente_agente AS
SELECT c.k, c.codigo,
       CASE WHEN c.rede IS NOT NULL THEN 1
            WHEN c.k IN (SELECT lojas_rede_a + lojas_rede_b + 11 FROM zelta_demo.param
                         UNION ALL SELECT lojas_rede_a + lojas_rede_b + 12 FROM zelta_demo.param) THEN 4
            WHEN zelta_demo.r(c.k, 70) < 0.40 THEN 1 WHEN zelta_demo.r(c.k, 70) < 0.70 THEN 2
            WHEN zelta_demo.r(c.k, 70) < 0.95 THEN 3 ELSE 5 END AS agente1,
       CASE WHEN c.rede IS NOT NULL THEN 5 WHEN zelta_demo.r(c.k, 71) < 0.2 THEN zelta_demo.ri(c.k, 72, 1, 3) END AS agente2
  FROM zelta_demo.cliente c;
UPDATE zelta_demo.cliente_agente SET agente2 = NULL WHERE agente2 = agente1 OR agente1 = 4;
INSERT INTO zelta_fin.cliente_representante (codigo_cliente, codigo_representante, data_inclusao, data_exclusao)
SELECT a.codigo, a.agente1, e.data_cadastro, NULL::timestamp FROM zelta_demo.cliente_agente a JOIN zelta_ven.entidade e ON e.id_entidade = a.codigo
UNION ALL
SELECT a.codigo, a.agente2, e.data_cadastro + interval '30 days', NULL FROM zelta_demo.cliente_agente a
  JOIN zelta_ven.entidade e ON e.id_entidade = a.codigo WHERE a.agente2 IS NOT NULL
UNION ALL
SELECT a.codigo, 4, e.data_cadastro, (SELECT hoje FROM zelta_demo.param) - interval '200 days' FROM zelta_demo.cliente_agente a
  JOIN zelta_ven.entidade e ON e.id_entidade = a.codigo
 WHERE a.agente1 <> 4 AND coalesce(a.agente2, 0) <> 4 AND zelta_demo.r(a.k, 73) < 0.05;

-- Billing species of the customers: most pay by bank slip; some by cheque, cash or card (5: link).
INSERT INTO zelta_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao)
SELECT c.codigo, e.id, e.padrao
  FROM zelta_demo.cliente c
  JOIN zelta_fin.cliente fc ON fc.codigo_cliente = c.codigo
  CROSS JOIN LATERAL (
    SELECT 1 AS id, CASE WHEN fc.sequencial_situacao_cliente IN (3, 4) THEN 0 ELSE 1 END AS padrao
     WHERE fc.sequencial_situacao_cliente NOT IN (3, 4) OR c.rede IS NOT NULL
    UNION ALL SELECT 2, 1 WHERE fc.sequencial_situacao_cliente IN (3, 4)
    UNION ALL SELECT 3, 0 WHERE zelta_demo.r(c.k, 80) < 0.12
    UNION ALL SELECT 2, 0 WHERE c.tipo_pessoa = 'F' AND fc.sequencial_situacao_cliente NOT IN (3, 4)
    UNION ALL SELECT 5, 0 WHERE zelta_demo.r(c.k, 81) < 0.10
    UNION ALL SELECT 6, 0 WHERE zelta_demo.r(c.k, 82) < 0.05) e;

-- Categories of some customers (the chains buy under the limit category).
INSERT INTO zelta_ven.categoria_pedido_cliente (sequencial_categoria_pedido, codigo_cliente, "default")
SELECT 2, c.codigo, 1 FROM zelta_demo.cliente c WHERE c.rede IS NOT NULL OR zelta_demo.r(c.k, 85) < 0.12
UNION ALL SELECT 1, c.codigo, 0 FROM zelta_demo.cliente c WHERE c.rede IS NOT NULL OR zelta_demo.r(c.k, 85) < 0.12
UNION ALL SELECT 4, c.codigo, 0 FROM zelta_demo.cliente c WHERE c.rede = 'A' AND c.loja = 1;

-- Delivery places of a fifth of the customers.
INSERT INTO zelta_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, bairro, cidade,
  uf, cep, telefone, codigo_cidade, cnpj_cobranca, inscricao_estadual, numero_matricula, itinerario)
SELECT row_number() OVER (ORDER BY c.k, n), c.codigo, NULL, left(ce.logradouro, 40), zelta_demo.ri(c.k, 90 + n, 10, 999)::text,
       ce.bairro, left(ci.descricao, 30), ci.uf, ce.cep, zelta_demo.fone(c.ddd, c.k, 92 + n), ci.id_cidade,
       CASE WHEN c.tipo_pessoa = 'J' THEN zelta_demo.cnpj(20000000 + c.k * 37, 1 + n) END,
       NULL, NULL, zelta_demo.um(ARRAY['ROTA 01 - CENTRO','ROTA 02 - ZONA NORTE','ROTA 03 - ZONA SUL','ROTA 04 - INTERIOR'], c.k, 94)
  FROM zelta_demo.cliente c
  CROSS JOIN generate_series(1, 2) n
  JOIN zelta_fin.cidade ci ON ci.id_cidade = c.id_cidade
  JOIN zelta_fin.cep ce ON ce.codigo_cidade = ci.id_cidade AND ce.cep <> c.cep
                       AND right(ce.cep, 3)::integer = 111 * zelta_demo.ri(c.k, 95 + n, 1, 5)
 WHERE c.rede IS NULL AND zelta_demo.r(c.k, 96) < 0.2 AND (n = 1 OR zelta_demo.r(c.k, 97) < 0.3);
UPDATE zelta_fin.local_entrega SET codigo_local = sequencial_local_entrega::text;

-- Block history: about 4 % blocked now, 6 % blocked and released; one store of each chain blocked;
-- some blocked customers pay by card (and can still be served).
INSERT INTO zelta_fin.historico_bloqueio_cliente (codigo_cliente, data, tipo, motivo, tipo_motivo, usuario,
                                                  sequencial_situacao_anterior, codigo_empresa)
SELECT * FROM (
SELECT c.codigo, p.agora - (zelta_demo.ri(c.k, 100, 40, 400) - 30 * h.n) * interval '1 day'
                 - zelta_demo.ri(c.k, 101 + h.n, 0, 600) * interval '1 minute',
       CASE WHEN h.n % 2 = 0 THEN 'B' ELSE 'D' END,
       CASE WHEN h.n % 2 = 0 THEN zelta_demo.um(ARRAY['TÍTULOS VENCIDOS HÁ MAIS DE 30 DIAS','CHEQUE DEVOLVIDO',
                                                      'LIMITE DE CRÉDITO EXCEDIDO','CADASTRO DESATUALIZADO'], c.k, 105 + h.n)
            ELSE 'DÉBITOS REGULARIZADOS' END,
       CASE WHEN h.n % 2 = 0 THEN 1 ELSE 2 END, 'FINANCEIRO', 1, 1
  FROM zelta_demo.cliente c CROSS JOIN zelta_demo.param p
  CROSS JOIN LATERAL (SELECT n FROM generate_series(0, 2) n
                       WHERE n < CASE WHEN c.rede IS NOT NULL AND c.loja = 3 THEN 1
                                      WHEN c.rede IS NOT NULL THEN 0
                                      WHEN zelta_demo.r(c.k, 99) < 0.03 THEN 1
                                      WHEN zelta_demo.r(c.k, 99) < 0.04 THEN 3
                                      WHEN zelta_demo.r(c.k, 99) < 0.10 THEN 2 ELSE 0 END) h
) ordem ORDER BY 1, 2, 3, 4, 5, 6, 7, 8;
INSERT INTO zelta_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao)
SELECT DISTINCT h.codigo_cliente, 5, 0 FROM zelta_fin.historico_bloqueio_cliente h
 WHERE h.tipo = 'B' AND h.codigo_cliente % 3 = 0
ON CONFLICT DO NOTHING;

-- Commercial sections of a tenth of the customers (the chains are retail).
INSERT INTO zelta_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial)
SELECT c.codigo, CASE WHEN c.rede IS NOT NULL THEN 1 ELSE zelta_demo.ri(c.k, 110, 1, 3) END
  FROM zelta_demo.cliente c WHERE c.rede IS NOT NULL OR zelta_demo.r(c.k, 111) < 0.1;
