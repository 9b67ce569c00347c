-- The demo company is what the issue asks for: two companies, call-centre parameters for company 1 only,
-- three agents linked to the demo logins, customers with valid CPF/CNPJ, two chains, products, price
-- tables of the three kinds (with a volume-band and a mix table), conditions, species (a card species
-- on the payment integration), twelve months of orders with invoices and receivables, cuts, schedules
-- over the current week (some late), occurrence types and the local stand-in service addresses.
\set ON_ERROR_STOP 1
SET client_min_messages = warning;
SELECT set_config('zelta.relogio_fixo', momento::text, false) FROM zelta.carga_demo;

CREATE FUNCTION pg_temp.cnpj_valido(c text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE p1 int[] := ARRAY[5,4,3,2,9,8,7,6,5,4,3,2]; p2 int[] := ARRAY[6,5,4,3,2,9,8,7,6,5,4,3,2]; s int := 0; d1 int; d2 int;
BEGIN
  IF c !~ '^[0-9]{14}$' THEN RETURN false; END IF;
  FOR i IN 1 .. 12 LOOP s := s + substr(c, i, 1)::int * p1[i]; END LOOP;
  d1 := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  s := 0;
  FOR i IN 1 .. 13 LOOP s := s + substr(c, i, 1)::int * p2[i]; END LOOP;
  d2 := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  RETURN substr(c, 13, 1)::int = d1 AND substr(c, 14, 1)::int = d2;
END $$;
CREATE FUNCTION pg_temp.cpf_valido(c text) RETURNS boolean LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE s int := 0; d1 int; d2 int;
BEGIN
  IF c !~ '^[0-9]{11}$' OR c ~ '^(.)\1{10}$' THEN RETURN false; END IF;
  FOR i IN 1 .. 9 LOOP s := s + substr(c, i, 1)::int * (11 - i); END LOOP;
  d1 := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  s := 0;
  FOR i IN 1 .. 10 LOOP s := s + substr(c, i, 1)::int * (12 - i); END LOOP;
  d2 := CASE WHEN s % 11 < 2 THEN 0 ELSE 11 - s % 11 END;
  RETURN substr(c, 10, 1)::int = d1 AND substr(c, 11, 1)::int = d2;
END $$;

DO $$
DECLARE
  grande boolean := (SELECT escala = 'large' FROM zelta.carga_demo);
  hoje timestamp := date_trunc('day', zelta.sysdate());
  n numeric; dias numeric; esp record;
BEGIN
  -- companies and parameters
  ASSERT (SELECT array_agg(codigo_empresa ORDER BY 1) FROM zelta_fis.empresa) = ARRAY[1, 2]::numeric[];
  ASSERT (SELECT count(*) FROM zelta_ven.parametros) = 2;
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.parametro_callcenter WHERE codigo_empresa = 1), 'empresa 1 com parâmetros de call center';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_crm.parametro_callcenter WHERE codigo_empresa = 2), 'empresa 2 sem parâmetros de call center';
  -- agents of the logins
  ASSERT (SELECT array_agg(f.username || ':' || r.codigo_representante ORDER BY f.username)
            FROM zelta_rh.funcionario f JOIN zelta_fin.representante r ON r.id_entidade = f.id_entidade) = ARRAY['ANA:1', 'BRUNO:2', 'CARLA:3'];
  ASSERT (SELECT count(*) FROM zelta_fin.representante r JOIN zelta_ven.entidade e ON e.id_entidade = r.id_entidade
           WHERE r.codigo_representante = e.codigo_entidade) = (SELECT count(*) FROM zelta_fin.representante), 'código do agente = código da entidade';

  -- customers
  SELECT count(*) INTO n FROM zelta_fin.cliente;
  ASSERT CASE WHEN grande THEN n >= 20000 ELSE n BETWEEN 250 AND 400 END, format('%s clientes', n);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_fin.cliente WHERE NOT CASE tipo_pessoa WHEN 'J' THEN pg_temp.cnpj_valido(cgc)
                                                                                   ELSE pg_temp.cpf_valido(cgc) END), 'CPF/CNPJ válidos';
  ASSERT (SELECT count(DISTINCT cgc) FROM zelta_fin.cliente) = n, 'CPF/CNPJ distintos';
  ASSERT (SELECT count(*) FILTER (WHERE tipo_pessoa = 'F') FROM zelta_fin.cliente) BETWEEN n * 0.15 AND n * 0.4, 'pessoas físicas';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_fin.cliente c JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
                      WHERE c.codigo_cliente <> e.codigo_entidade OR c.cgc <> e.cpf_cnpj), 'cliente = entidade';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_fin.cliente WHERE endereco IS NULL OR cep IS NULL OR cidade IS NULL OR uf IS NULL OR fone IS NULL);
  ASSERT (SELECT count(*) FROM zelta_fin.cliente WHERE '1' IN (compra_seg, compra_ter, compra_qua, compra_qui, compra_sex, compra_sab)) > n * 0.8,
         'dias de compra';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.cep ce JOIN zelta_fin.cliente c ON c.cep = ce.cep), 'CEPs dos clientes cadastrados';
  ASSERT (SELECT count(DISTINCT codigo_cliente) FROM zelta_ven.telefone_entidade t JOIN zelta_fin.cliente c ON c.id_entidade = t.id_entidade) = n;
  SELECT count(*) INTO n FROM zelta_fin.cliente c
   WHERE (SELECT h.tipo FROM zelta_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = c.codigo_cliente
           ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1) = 'B';
  ASSERT n > 0, 'clientes bloqueados';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.historico_bloqueio_cliente GROUP BY codigo_cliente HAVING count(*) >= 2), 'bloqueados e liberados';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.cliente c JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade WHERE e.ativa = 0), 'inativos';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.cliente WHERE limite_credito > 0), 'limites de crédito';
  -- two chains of 10 to 60 stores with their head office, all stores under the head office's CNPJ root
  ASSERT (SELECT count(*) FROM (SELECT cgc_matriz FROM zelta_fin.cliente WHERE cgc_matriz IS NOT NULL GROUP BY cgc_matriz
                                 HAVING count(*) BETWEEN 10 AND 60) x) = 2, 'duas redes';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_fin.cliente c WHERE c.cgc_matriz IS NOT NULL
                       AND (left(c.cgc, 8) <> left(c.cgc_matriz, 8)
                            OR NOT EXISTS (SELECT 1 FROM zelta_fin.cliente m WHERE m.cgc = c.cgc_matriz))), 'matriz e raiz do CNPJ';

  -- products and prices
  SELECT count(*) INTO n FROM zelta_ven.produto;
  ASSERT CASE WHEN grande THEN n >= 20000 ELSE n BETWEEN 400 AND 600 END, format('%s produtos', n);
  ASSERT (SELECT count(DISTINCT sequencial_linha) FROM zelta_ven.produto) >= 6, 'linhas';
  ASSERT (SELECT count(DISTINCT codigo_unidade_medida) FROM zelta_ven.produto) = 2;
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.produto WHERE peso_liquido IS NULL OR peso_liquido <= 0), 'pesos';
  ASSERT (SELECT count(*) FROM zelta_ven.produto WHERE quantidade_embalagem > 1) > 0, 'embalagens';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.produto p WHERE coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'UN' AND coalesce(p.quantidade_embalagem, 0) = 0),
         'um produto por unidade sem quantidade por embalagem (recusado ao entrar no pedido)';
  ASSERT (SELECT array_agg(DISTINCT tipo_preco ORDER BY tipo_preco) FROM zelta_ven.tabela_preco) = ARRAY['CA', 'CO', 'UN']::varchar[];
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.tabela_preco t JOIN zelta_ven.item_tabela_preco i USING (sequencial_tabela_preco)
                  WHERE t.variacao_unidade_vendida = 1 AND t.tipo_qtde_negociada = 'I' AND i.faixa2 IS NOT NULL), 'tabela de faixas';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.tabela_preco t WHERE t.variacao_unidade_vendida = 1 AND t.tipo_qtde_negociada = 'P'), 'tabela mix';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.tabela_preco_condicao) AND EXISTS (SELECT 1 FROM zelta_ven.item_preco);
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.campanha_fifo c JOIN zelta_ven.campanha_fifo_produto p USING (id_campanha_fifo)
                  WHERE zelta.sysdate() BETWEEN c.data_vigencia_inicial AND c.data_vigencia_final), 'campanha FIFO vigente';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.promocao WHERE zelta.sysdate() BETWEEN data_inicial AND data_final), 'promoções vigentes';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.condicao_pagamento c WHERE EXISTS (SELECT 1 FROM zelta_ven.parcela_condicao p
                  WHERE p.sequencial_condicao_pagamento = c.sequencial_condicao_pagamento GROUP BY 1 HAVING count(*) >= 3));
  SELECT * INTO esp FROM zelta_fin.especie_cobranca e JOIN zelta_mat.integracao_api a ON a.id_integracao_api = e.id_integracao_api
   WHERE e.tipo = 'CT' AND e.tipo_integracao_api = 1;
  ASSERT esp.url LIKE 'http://127.0.0.1:%', 'espécie de cartão na integração local';
  ASSERT (SELECT count(*) FROM zelta_mat.integracao_recurso WHERE id_integracao_api = esp.id_integracao_api) >= 9, 'recursos do checkout';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_mat.estado WHERE site_sintegra IS NOT NULL AND site_sintegra NOT LIKE 'http://127.0.0.1:%');
  ASSERT (SELECT count(*) FROM zelta_ven.categoria_pedido) >= 4 AND (SELECT count(*) FROM zelta_fis.modalidade_frete_nfe) >= 5;

  -- call centre
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.tipo_ocorrencia WHERE exige_agendamento = 1);
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.tipo_ocorrencia WHERE ocorrencia_venda = 1);
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.parametro_callcenter p JOIN zelta_crm.tipo_ocorrencia t
                  ON t.id_tipo_ocorrencia = p.id_tipo_ocorrenciacancelamento), 'tipo de cancelamento';
  -- schedules pending from now to the end of the week, on at least two days unless the week is nearly over,
  -- and some late ones
  SELECT count(*), count(DISTINCT date_trunc('day', data_agenda)) INTO n, dias
    FROM zelta_crm.agenda_callcenter a
   WHERE a.data_agenda >= zelta.sysdate() AND a.data_agenda < hoje + (7 - extract(isodow FROM hoje)::int % 7) * interval '1 day'
     AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter x WHERE x.id_agenda_callcenter = a.id_agenda_callcenter);
  ASSERT n >= 5, format('%s agendas pendentes na semana', n);
  ASSERT dias >= least(2, 7 - extract(isodow FROM hoje)::int % 7), format('agendas em %s dias', dias);
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.agenda_callcenter a WHERE a.data_agenda < hoje
                    AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter x WHERE x.id_agenda_callcenter = a.id_agenda_callcenter)),
         'agendas atrasadas';
  ASSERT EXISTS (SELECT 1 FROM zelta_crm.historico_ocorrencia WHERE sequencial_pedido IS NOT NULL), 'vendas por telemarketing';

  -- twelve months of orders, with items, invoices, receivables, cheques and cuts
  ASSERT (SELECT count(DISTINCT date_trunc('month', data_emissao)) FROM zelta_ven.pedido
           WHERE data_emissao >= hoje - interval '365 days') >= 12, 'doze meses';
  ASSERT (SELECT min(data_emissao) FROM zelta_ven.pedido) >= hoje - interval '366 days';
  ASSERT (SELECT max(data_emissao) FROM zelta_ven.pedido) <= hoje;
  SELECT count(*) INTO n FROM zelta_ven.item_pedido;
  ASSERT CASE WHEN grande THEN n >= 1000000 ELSE n > 20000 END, format('%s itens', n);
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pedido p WHERE p.situacao = 'F'
                       AND NOT EXISTS (SELECT 1 FROM zelta_mat.nota_saida n WHERE n.sequencial_pedido = p.sequencial_pedido)), 'faturados com nota';
  ASSERT NOT EXISTS (SELECT 1 FROM zelta_ven.pedido p
                      WHERE NOT EXISTS (SELECT 1 FROM zelta_ven.item_pedido i WHERE i.sequencial_pedido = p.sequencial_pedido)), 'pedidos com itens';
  ASSERT (SELECT count(DISTINCT situacao) FROM zelta_ven.pedido) = 5, 'todas as situações';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.titulo_receber WHERE data_baixa IS NULL AND data_vencimento < hoje), 'títulos vencidos';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.titulo_receber WHERE data_baixa IS NOT NULL), 'títulos liquidados';
  ASSERT EXISTS (SELECT 1 FROM zelta_fin.movimento_cheque WHERE tipo = 2), 'cheques devolvidos';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.item_pedido WHERE quantidade_corte > coalesce(quantidade_resgatada, 0) AND data_descarte IS NULL),
         'cortes pendentes';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.item_pedido WHERE data_descarte IS NOT NULL), 'cortes descartados';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE data_emissao = hoje AND usuario_digitacao = 'ANA' AND situacao <> 'C'),
         'vendas de hoje da ana';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido_origem IS NOT NULL), 'pedido de rede distribuído';
  ASSERT EXISTS (SELECT 1 FROM zelta_ven.historico_transacao_cartao), 'transações de cartão';
END $$;
