-- Price-variation views read by the price consultation.

-- One row per product of a price table: price, granted discount (percent) and volume bands.
CREATE VIEW zelta_ven.v_tabela_preco_variacao AS
  SELECT t.sequencial_tabela_preco, t.codigo_empresa, t.numero_tabela, t.tipo_preco,
         i.sequencial_produto, i.preco, i.preco_maximo,
         coalesce(i.desconto_concedido, 0) AS desconto_concedido, i.venda_liberada,
         i.faixa1, i.faixa2, i.faixa3, i.faixa4, i.faixa5, i.faixa6,
         i.vlr_desconto_faixa, i.vlr_desconto_faixa2, i.vlr_desconto_faixa3,
         i.vlr_desconto_faixa4, i.vlr_desconto_faixa5, i.vlr_desconto_faixa6
    FROM zelta_ven.tabela_preco t
    JOIN zelta_ven.item_tabela_preco i ON i.sequencial_tabela_preco = t.sequencial_tabela_preco;

-- The same rows for the products of a FIFO campaign of the table, with the campaign's company,
-- validity and price (PRECO_PROMOCAO).
CREATE VIEW zelta_ven.v_tabela_preco_variacao_fifo AS
  SELECT v.sequencial_tabela_preco, c.codigo_empresa, v.numero_tabela, v.tipo_preco,
         v.sequencial_produto, v.preco, v.preco_maximo, v.desconto_concedido,
         v.venda_liberada,
         v.faixa1, v.faixa2, v.faixa3, v.faixa4, v.faixa5, v.faixa6,
         v.vlr_desconto_faixa, v.vlr_desconto_faixa2, v.vlr_desconto_faixa3,
         v.vlr_desconto_faixa4, v.vlr_desconto_faixa5, v.vlr_desconto_faixa6,
         c.id_campanha_fifo, c.id_faixa_fifo, c.data_vigencia_inicial, c.data_vigencia_final,
         cp.preco_promocao, cp.quantidade AS quantidade_campanha, cp.peso AS peso_campanha
    FROM zelta_ven.campanha_fifo c
    JOIN zelta_ven.campanha_fifo_tabela_preco ct ON ct.id_campanha_fifo = c.id_campanha_fifo
    JOIN zelta_ven.campanha_fifo_produto cp ON cp.id_campanha_fifo = c.id_campanha_fifo
    JOIN zelta_ven.v_tabela_preco_variacao v ON v.sequencial_tabela_preco = ct.sequencial_tabela_preco
                                            AND v.sequencial_produto = cp.sequencial_produto;
