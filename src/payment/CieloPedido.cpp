/*
 * Reads from the database what the checkout operations need to know of an order. TPedido runs one
 * query that gathers the order, its billing species, its latest card transaction and its titles,
 * and copies the row into a PedidoCheckout. The query itself does the rounding and formatting, so
 * amounts arrive as digit strings ready to send. linkVigente answers separately whether the
 * order's link can still be used.
 */
#include "payment/CieloPedido.h"

namespace payment {

namespace {

// Per item: the order's weight and value (the ERP's own rules), and the weight the description
// shows (an expedited item of a product whose EMBALAGEM is 'L' shows its weighed quantity).
const QString SqlPedido = QStringLiteral(R"(
WITH item AS (
  SELECT ip.sequencial_item_pedido, pr.descricao,
         zelta_ven.pkg_pedido__peso_item(ip, pr) AS peso_pedido,
         zelta_ven.pkg_pedido__valor_item(ip, pr) AS valor_item,
         CASE WHEN ip.expedido = 1 AND pr.embalagem = 'L' THEN coalesce(nullif(ip.quantidade_peso, 0), ip.quantidade)
              WHEN ip.tipo_unidade_medida = 'U' THEN ip.quantidade * coalesce(ip.peso_medio_estoque, pr.peso_liquido, 0)
              ELSE ip.quantidade END AS peso_item
    FROM zelta_ven.item_pedido ip
    JOIN zelta_ven.produto pr ON pr.sequencial_produto = ip.sequencial_produto
   WHERE ip.sequencial_pedido = :SEQUENCIAL_PEDIDO
)
SELECT p.numero_pedido, p.sequencial_pedido, p.id_link, p.order_number_link, p.situacao, p.cartao_situacao,
       e.prec_acresc_pre_autorizado, e.tipo_integracao_api, e.id_integracao_api, e.id_auto_texto_integracao,
       round(coalesce(zelta_ven.pkg_pedido__busca_valor_pre_autorizacao(p.sequencial_pedido), 0) * 100)::bigint::varchar
         AS valor_total,
       round(coalesce(h.valor, 0) * 100)::bigint::varchar AS valor_enviado,
       round(coalesce(t.valor, h.valor, 0) * 100)::bigint::varchar AS valor_total_nota,
       round(coalesce((SELECT sum(peso_pedido) FROM item), 0) * 1000)::bigint::varchar AS peso,
       (SELECT left(string_agg(rpad(substr(descricao, 1, 20), 20) || ' - '
                               || translate(to_char(peso_item, '9,999.000'), ',.', '.,') || '(KG) - R$'
                               || ltrim(translate(to_char(valor_item, '999,999.00'), ',.', '.,')) || '|',
                               '' ORDER BY sequencial_item_pedido), 512)
          FROM item) AS descricao_produtos,
       (SELECT count(*) FROM zelta_ven.parcela_condicao pc
         WHERE pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento) AS parcelas
  FROM zelta_ven.pedido p
  LEFT JOIN zelta_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca
  LEFT JOIN LATERAL (SELECT h.valor FROM zelta_ven.historico_transacao_cartao h
                      WHERE h.sequencial_pedido = p.sequencial_pedido
                      ORDER BY h.id_historico_transacao_cartao DESC LIMIT 1) h ON true
  LEFT JOIN LATERAL (SELECT sum(tr.valor) AS valor
                       FROM zelta_fin.relacionamento_titulo_receber r
                       JOIN zelta_fin.titulo_receber tr ON tr.sequencial_titulo_receber = r.sequencial_titulo_receber
                      WHERE r.sequencial_pedido = p.sequencial_pedido) t ON true
 WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO)");

// Looks only at history rows with operation 'A', the ones gravaLink writes. Without such a row the
// grouping yields nothing, so the delivery date stands in only for a missing validity, not for a
// missing row. The HAVING compares the full moment, and a validity equal to the server's time
// still counts.
const QString SqlVigencia = QStringLiteral(R"(
SELECT coalesce(max(date_trunc('day', h.vigencia_autorizacao)), p.data_entrega) vigencia_autorizacao
  FROM zelta_ven.historico_transacao_cartao h, zelta_ven.pedido p
 WHERE p.sequencial_pedido = h.sequencial_pedido AND h.sequencial_pedido = :p_sequencial_pedido AND h.operacao = 'A'
 GROUP BY p.data_entrega
HAVING coalesce(max(h.vigencia_autorizacao), p.data_entrega) >= zelta.sysdate())");

} // namespace

std::optional<PedidoCheckout> TPedido(db::Connection &connection, double sequencialPedido)
{
    // The billing species, last transaction and titles are outer joined, so an order lacking them
    // is still found, with those columns null or defaulted to 0.
    db::Cursor cursor = connection.select(SqlPedido, {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}});
    if (!cursor.next())
        return std::nullopt;
    // A null column reads as an empty string, which is what the checks on idLink and the other
    // texts rely on.
    const auto text = [&cursor](const char *column) { return cursor.value(QLatin1String(column)).toString(); };
    PedidoCheckout pedido;
    pedido.sequencialPedido = cursor.value(QStringLiteral("sequencial_pedido")).toDouble();
    pedido.numeroPedido = text("numero_pedido");
    pedido.idLink = text("id_link");
    pedido.orderNumberLink = text("order_number_link");
    pedido.situacao = text("situacao");
    pedido.cartaoSituacao = text("cartao_situacao");
    // Null without a billing species, which reads as 0 and is refused by the checkout.
    pedido.tipoIntegracaoApi = cursor.value(QStringLiteral("tipo_integracao_api")).toInt();
    const QVariant api = cursor.value(QStringLiteral("id_integracao_api"));
    // Null is tested because it would otherwise turn into the key "0". The fixed format writes all
    // digits: 1234567 stays "1234567", where the default format would give "1.23457e+06".
    pedido.idIntegracaoApi = api.isNull() ? QString() : QString::number(api.toDouble(), 'f', 0);
    // Scaled by 100 and rounded in the query, so 150.75 arrives as "15075" and a missing value as
    // "0".
    pedido.valorTotal = text("valor_total");
    pedido.valorEnviado = text("valor_enviado");
    // The sum of the order's titles, or the latest transaction's value when there are none. In
    // that case it equals valorEnviado, and a capture or void goes out without an explicit amount.
    pedido.valorTotalNota = text("valor_total_nota");
    // Scaled by 1000, so 2.5 kg arrives as "2500"; an order without items gives "0".
    pedido.peso = text("peso");
    // One entry per item in item order, each ending in "|", with the product name cut or padded to
    // 20 characters. The query swaps points and commas, so 1234.5 shows as 1.234,500. The whole
    // text is cut at 512 characters, possibly in the middle of an item, and is empty without
    // items.
    pedido.descricaoProdutos = text("descricao_produtos");
    return pedido;
}

bool linkVigente(db::Connection &connection, double sequencialPedido)
{
    // The existence of a row is the whole answer, since the HAVING clause has already compared the
    // date; the selected value is not read.
    return connection.select(SqlVigencia, {{QStringLiteral("p_sequencial_pedido"), sequencialPedido}}).next();
}

} // namespace payment
