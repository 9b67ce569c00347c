#include "OrderFixture.h"

#include "../data/TestData.h"
#include "payment/Cielo.API.Checkout.h"
#include "support/TestDatabase.h"

namespace paytest {

void OrderPaymentTest::SetUp()
{
    PaymentTest::SetUp();
    customer_ = dmtest::addCustomer(rows);
    const double product = dmtest::addProduct(rows);
    order_ = dmtest::addOrder(rows, customer_, {{QStringLiteral("id_especie_cobranca"), especie()},
                                                {QStringLiteral("sequencial_condicao_pagamento"), 9},
                                                {QStringLiteral("data_entrega"), dmtest::serverDay(1)}});
    // Uses order_, so it can only follow the insertion of the order.
    setOrder(QStringLiteral("numero_pedido = :N"), {{QStringLiteral("N"), numeroPedido()}});
    // Three units at 10 make an item total of 30.
    dmtest::addItem(rows, order_, product, {{QStringLiteral("quantidade"), 3}, {QStringLiteral("valor_unitario"), 10}});
}

QVariant OrderPaymentTest::orderColumn(const QString &column) const
{
    // A column name cannot be a bound parameter, so it is placed in the text; only the order key
    // is bound.
    return tmtest::admin().scalar(
        QStringLiteral("SELECT %1 FROM zelta_ven.pedido WHERE sequencial_pedido = :P").arg(column),
        {{QStringLiteral("P"), order_}});
}

std::vector<std::string> OrderPaymentTest::serviceRequests()
{
    std::vector<std::string> sent;
    // Token requests are left out, so the list does not depend on whether a token had to be
    // fetched. An entry reads like "POST /api/public/v1/products".
    for (const payment::Json &request : standin().requests())
        if (request["path"] != "/api/public/v2/token")
            sent.push_back(request["method"].get<std::string>() + " " + request["path"].get<std::string>());
    return sent;
}

OrderRow OrderPaymentTest::orderRow() const
{
    db::Cursor c = tmtest::admin().select(QStringLiteral("SELECT id_link, url_link, order_number_link, situacao, cartao_situacao, "
                                                         "data_alteracao FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                                          {{QStringLiteral("P"), order_}});
    OrderRow row;
    // If the order is gone, the row keeps its default values instead of failing.
    if (c.next()) {
        row.idLink = c.value(0).toString();
        row.urlLink = c.value(1).toString();
        row.orderNumberLink = c.value(2).toString();
        row.situacao = c.value(3).toString();
        row.cartaoSituacao = c.value(4).toString();
        row.dataAlteracao = c.value(5).toDateTime();
    }
    return row;
}

std::vector<HistoryRow> OrderPaymentTest::history() const
{
    // Sorting by the key gives the order of insertion, and the fields below are read by their
    // position in this list.
    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT operacao, data, data_evento, vigencia_autorizacao, valor, status, link_preautorizacao, bandeira, "
                       "codigo_autorizacao FROM zelta_ven.historico_transacao_cartao WHERE sequencial_pedido = :P "
                       "ORDER BY id_historico_transacao_cartao"),
        {{QStringLiteral("P"), order_}});
    std::vector<HistoryRow> rows;
    while (c.next()) {
        HistoryRow row;
        row.operacao = c.value(0).toString();
        row.data = c.value(1).toDateTime();
        row.dataEvento = c.value(2).toDateTime();
        row.vigencia = c.value(3).toDateTime();
        // Kept as a QVariant so a test can tell a null amount from zero; the status, converted to
        // int, turns null into 0.
        row.valor = c.value(4);
        row.status = c.value(5).toInt();
        row.link = c.value(6).toString();
        row.bandeira = c.value(7).toString();
        row.codigoAutorizacao = c.value(8).toString();
        rows.push_back(row);
    }
    return rows;
}

int OrderPaymentTest::notifications() const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT count(*) FROM zelta_ven.notificacao_link_pagamento WHERE sequencial_pedido = :P"),
                {{QStringLiteral("P"), order_}})
        .toInt();
}

void OrderPaymentTest::setOrder(const QString &assignments, const db::Params &params)
{
    // The caller's parameters are copied and the order key added under a name of its own, so an
    // assignment may use :P or :N freely.
    db::Params all = params;
    all.set(QStringLiteral("P_ORDER"), order_);
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_ven.pedido SET %1 WHERE sequencial_pedido = :P_ORDER").arg(assignments),
                            all);
}

void OrderPaymentTest::addHistory(const QString &operacao, double valor, const QDateTime &vigencia)
{
    // The status is always 1, and an invalid vigencia is stored as null.
    tmtest::admin().execute(QStringLiteral("INSERT INTO zelta_ven.historico_transacao_cartao (sequencial_pedido, operacao, data, "
                                           "vigencia_autorizacao, valor, status) VALUES (:P, :O, zelta.sysdate(), :V, :VALOR, 1)"),
                            {{QStringLiteral("P"), order_},
                             {QStringLiteral("O"), operacao},
                             {QStringLiteral("V"), vigencia.isValid() ? QVariant(vigencia) : db::nullDateTime()},
                             {QStringLiteral("VALOR"), valor}});
}

void OrderPaymentTest::addTitle(double valor)
{
    const double title = AddedRows::newKey();
    // The title goes in before the row that ties it to the order. Its number is built from the key
    // as an integer, because a double such as 1234567 would be formatted as 1.23457e+06.
    rows.insert(QStringLiteral("zelta_fin.titulo_receber"), QStringLiteral("sequencial_titulo_receber"),
                {{QStringLiteral("sequencial_titulo_receber"), title},
                 {QStringLiteral("codigo_empresa"), 1},
                 {QStringLiteral("codigo_cliente"), customer_},
                 {QStringLiteral("numero_titulo"), QStringLiteral("T%1").arg(qint64(title))},
                 {QStringLiteral("data_emissao"), dmtest::serverDay()},
                 {QStringLiteral("data_vencimento"), dmtest::serverDay(30)},
                 {QStringLiteral("valor"), valor}});
    rows.insert(QStringLiteral("zelta_fin.relacionamento_titulo_receber"), QStringLiteral("sequencial_titulo_receber"),
                {{QStringLiteral("sequencial_titulo_receber"), title}, {QStringLiteral("sequencial_pedido"), order_}});
}

QString OrderPaymentTest::createLink()
{
    QString answer;
    EXPECT_EQ(TCieloCheckout().CriarLinkPagamento(key(), answer), QStringLiteral("OK")) << answer.toStdString();
    // The id is read from the order's row, not from the answer, so it also shows that the link was
    // saved.
    return orderRow().idLink;
}

} // namespace paytest
