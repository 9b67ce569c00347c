-- Stock: ZELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL, ZELTA_VEN.PKG_ESTOQUE_INTEGRADO.PPL_ESTOQUE_INTEGRADO
-- and ZELTA_VEN.PKG_ITEM_PEDIDO.PESO_MEDIO.

-- Available stock of one product of a material in the company (warehouse 0 = all of it): its
-- balance less reserved, plus the production planned for the day of P_DATA; no row when the material
-- has no balance there. Each part is read through its index.
CREATE FUNCTION zelta_mat.saldo_disponivel_produto(p_sequencial_produto numeric, p_codigo_material numeric,
                                                   p_codigo_empresa numeric, p_codigo_almoxarifado numeric,
                                                   p_data timestamp)
RETURNS TABLE (sequencial_produto numeric, codigo_material numeric, codigo_empresa numeric,
               qtde_disponivel_producao numeric, peso_disponivel_producao numeric)
LANGUAGE sql STABLE AS $$
  SELECT p_sequencial_produto, p_codigo_material, p_codigo_empresa,
         s.quantidade + coalesce(pp.quantidade, 0), s.peso + coalesce(pp.peso, 0)
    FROM (SELECT sum(e.quantidade - e.quantidade_reservada) AS quantidade, sum(e.peso - e.peso_reservado) AS peso
            FROM zelta_mat.saldo_estoque e
           WHERE e.codigo_material = p_codigo_material AND e.codigo_empresa = p_codigo_empresa
             AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR e.codigo_almoxarifado = p_codigo_almoxarifado)
          HAVING count(*) > 0) s
   CROSS JOIN (SELECT sum(x.quantidade) AS quantidade, sum(x.peso) AS peso
                 FROM zelta_pcp.programacao_producao x
                WHERE x.sequencial_produto = p_sequencial_produto AND x.codigo_empresa = p_codigo_empresa
                  AND x.data_producao >= date_trunc('day', p_data)
                  AND x.data_producao < date_trunc('day', p_data) + interval '1 day') pp
$$;

-- The available stock of every product (see SALDO_DISPONIVEL_PRODUTO), for PPL_SALDO_DISPONIVEL
-- without a material. A function of its own, so that its estimate does not weigh on the plans of the
-- callers that name a material.
CREATE FUNCTION zelta_mat.saldo_disponivel_todos(p_codigo_empresa numeric, p_codigo_almoxarifado numeric,
                                                 p_data timestamp)
RETURNS TABLE (sequencial_produto numeric, codigo_material numeric, codigo_empresa numeric,
               qtde_disponivel_producao numeric, peso_disponivel_producao numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY SELECT d.* FROM zelta_ven.produto p
                CROSS JOIN LATERAL zelta_mat.saldo_disponivel_produto(p.sequencial_produto, p.codigo_material,
                                     p_codigo_empresa, p_codigo_almoxarifado, p_data) d;
END $$;

-- PPL_SALDO_DISPONIVEL (company, warehouse (0 = all of the company), material (0 or null = all), date):
-- one row per product of the material that has a balance in the company: balance less reserved,
-- plus the production planned for that day.
-- Screens call it once per item with the item's material: the statement takes in the first branch,
-- which finds the material's products through their index; the second only runs without a material.
CREATE FUNCTION zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
  p_codigo_empresa numeric, p_codigo_almoxarifado numeric, p_codigo_material numeric, p_data timestamp)
RETURNS TABLE (sequencial_produto numeric, codigo_material numeric, codigo_empresa numeric,
               qtde_disponivel_producao numeric, peso_disponivel_producao numeric)
LANGUAGE sql STABLE AS $$
  SELECT d.* FROM zelta_ven.produto p
   CROSS JOIN LATERAL zelta_mat.saldo_disponivel_produto(p.sequencial_produto, p.codigo_material,
                        p_codigo_empresa, p_codigo_almoxarifado, p_data) d
   WHERE p.codigo_material = p_codigo_material AND p_codigo_material <> 0
  UNION ALL
  SELECT t.* FROM zelta_mat.saldo_disponivel_todos(p_codigo_empresa, p_codigo_almoxarifado, p_data) t
   WHERE coalesce(p_codigo_material, 0) = 0
$$;

-- PPL_ESTOQUE_INTEGRADO (company, date, kind, product (0 = all), warehouse (0 = all), FIFO campaign):
-- rows of stock per product: without a campaign, the balance less reserved (ORIGEM 'E') and, for
-- kind 2, the production planned from today up to the date (ORIGEM 'P'); with a campaign, the
-- quantities reserved for the campaign (ORIGEM 'C'). Callers sum QUANTIDADE and PESO per product.
CREATE FUNCTION zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(
  p_codigo_empresa numeric, p_data timestamp, p_tipo numeric, p_sequencial_produto numeric,
  p_codigo_almoxarifado numeric, p_id_campanha_fifo numeric)
RETURNS TABLE (sequencial_produto numeric, codigo_material numeric, origem varchar, data timestamp,
               quantidade numeric, peso numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.sequencial_produto, p.codigo_material, 'E'::varchar, date_trunc('day', zelta.sysdate()),
         sum(s.quantidade - s.quantidade_reservada), sum(s.peso - s.peso_reservado)
    FROM zelta_ven.produto p
    JOIN zelta_mat.saldo_estoque s ON s.codigo_material = p.codigo_material
   WHERE coalesce(p_id_campanha_fifo, 0) = 0
     AND s.codigo_empresa = p_codigo_empresa
     AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
     AND (coalesce(p_sequencial_produto, 0) = 0 OR p.sequencial_produto = p_sequencial_produto)
   GROUP BY p.sequencial_produto, p.codigo_material
  UNION ALL
  SELECT pp.sequencial_produto, p.codigo_material, 'P', pp.data_producao, pp.quantidade, pp.peso
    FROM zelta_pcp.programacao_producao pp
    JOIN zelta_ven.produto p ON p.sequencial_produto = pp.sequencial_produto
   WHERE coalesce(p_id_campanha_fifo, 0) = 0 AND p_tipo = 2
     AND pp.codigo_empresa = p_codigo_empresa
     AND pp.data_producao >= date_trunc('day', zelta.sysdate()) AND pp.data_producao <= p_data
     AND (coalesce(p_sequencial_produto, 0) = 0 OR pp.sequencial_produto = p_sequencial_produto)
  UNION ALL
  SELECT cp.sequencial_produto, p.codigo_material, 'C', c.data_vigencia_final, cp.quantidade, cp.peso
    FROM zelta_ven.campanha_fifo_produto cp
    JOIN zelta_ven.campanha_fifo c ON c.id_campanha_fifo = cp.id_campanha_fifo
    JOIN zelta_ven.produto p ON p.sequencial_produto = cp.sequencial_produto
   WHERE cp.id_campanha_fifo = p_id_campanha_fifo AND coalesce(p_id_campanha_fifo, 0) <> 0
     AND c.codigo_empresa = p_codigo_empresa
     AND (coalesce(p_sequencial_produto, 0) = 0 OR cp.sequencial_produto = p_sequencial_produto)
$$;

-- PKG_ITEM_PEDIDO.PESO_MEDIO (product, company, date, warehouse (0 = all)): kilograms per unit in the
-- company's stock of the product's material (balance weight / balance units), else the product's
-- PESO_LIQUIDO; 3 decimals.
CREATE FUNCTION zelta_ven.pkg_item_pedido__peso_medio(p_sequencial_produto numeric, p_codigo_empresa numeric,
                                                      p_data_emissao timestamp, p_codigo_almoxarifado numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(
           (SELECT sum(s.peso) / nullif(sum(s.quantidade), 0)
              FROM zelta_mat.saldo_estoque s
             WHERE s.codigo_material = p.codigo_material AND s.codigo_empresa = p_codigo_empresa
               AND (coalesce(p_codigo_almoxarifado, 0) = 0 OR s.codigo_almoxarifado = p_codigo_almoxarifado)
               AND s.quantidade > 0 AND s.peso > 0),
           p.peso_liquido), 3)
    FROM zelta_ven.produto p WHERE p.sequencial_produto = p_sequencial_produto
$$;
