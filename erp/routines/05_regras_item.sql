-- Value, weight and count of an order item (value, weight and unit count), shared by the server
-- routines. PME is the item's PESO_MEDIO_ESTOQUE, PL the product's PESO_LIQUIDO; a 'KG' product is
-- one whose NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) is 'KG'.

-- Item value, rounded to 2 decimals (0 when null).
CREATE FUNCTION zelta_ven.pkg_pedido__valor_item(i zelta_ven.item_pedido, p zelta_ven.produto)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT coalesce(round(
    CASE WHEN i.expedido = 1 THEN
           CASE WHEN i.tipo_unidade_medida = 'U' AND coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'
                THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0))
                WHEN i.tipo_unidade_medida = 'U'
                THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
                ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade)
           END * i.valor_unitario
         WHEN i.tipo_unidade_medida = 'U' AND coalesce(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'
         THEN i.quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0) * i.valor_unitario
         ELSE i.quantidade * i.valor_unitario
    END, 2), 0)
$$;

-- Weight in kilograms.
CREATE FUNCTION zelta_ven.pkg_pedido__peso_item(i zelta_ven.item_pedido, p zelta_ven.produto)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade)
              WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(i.peso_medio_estoque, p.peso_liquido, 0)
              ELSE coalesce(i.quantidade, 0) END
$$;

-- Count of units.
CREATE FUNCTION zelta_ven.pkg_pedido__quantidade_item(i zelta_ven.item_pedido, p zelta_ven.produto)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
              WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 1)
              ELSE greatest(coalesce(i.quantidade / nullif(coalesce(i.peso_medio_estoque, p.peso_liquido, 0), 0), 1), 1) END
$$;

-- Value of an order: the sum of the item values over its items.
CREATE FUNCTION zelta_ven.pkg_pedido__valor_pedido(p_sequencial_pedido numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(zelta_ven.pkg_pedido__valor_item(i, p)), 0)
    FROM zelta_ven.item_pedido i JOIN zelta_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = p_sequencial_pedido
$$;
