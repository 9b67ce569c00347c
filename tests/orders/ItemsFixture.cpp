/*
 * Creates the database rows an order test needs and opens the data module's datasets on them.
 * SetUp makes the customer and price table, addPricedProduct prices products in that table, and
 * openOrder opens a header for both. From there a test either stages a row directly and checks it
 * with accepts, or positions the price consultation and fills in a choice there. The keys held in
 * customer, table and order tie these steps together, so SetUp must run first and openOrder before
 * the order's items are counted.
 */
#include "ItemsFixture.h"

#include "data/OpenCall.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

namespace ordtest {

void OrderTest::SetUp()
{
    DataModuleTest::SetUp();
    dm = std::make_unique<TDMTelemarketing>(&screen);
    // The open call is shared state outside the fixture, so the company is set again for each
    // test.
    data::openCall().codigoEmpresa = dmtest::company;
    customer = dmtest::addCustomer(rows, {{QStringLiteral("limite_credito"), 1000000}});
    table = dmtest::addPriceTable(rows);
}

double OrderTest::addPricedProduct(double price, const db::Params &productExtra, const db::Params &priceExtra)
{
    // The product is added first because its stock and price rows both carry its key.
    const double product = dmtest::addProduct(rows, productExtra);
    dmtest::addStock(rows, product, 100, 2000);
    dmtest::addTablePrice(rows, table, product, price, priceExtra);
    return product;
}

void OrderTest::openOrder(const db::Params &extra)
{
    db::Params values{{QStringLiteral("sequencial_tabela_preco"), table}};
    // The caller's values are applied after the table's key, so an extra sequencial_tabela_preco
    // wins. The field table keeps its own value even then.
    for (const auto &[name, value] : extra.items())
        values.set(name, value);
    order = dmtest::addOrder(rows, customer, values);
    reopen(*dm->CDS_Pedido, *dm->Q_Pedido,
           {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", dmtest::company}, {"SEQUENCIAL_PEDIDO", order}});
    // A failed ASSERT leaves only this helper, not the test that called it, so the test would go
    // on without an open order.
    ASSERT_EQ(dm->CDS_Pedido->recordCount(), 1);
}

void OrderTest::stage(double product, double quantity, double unitValue)
{
    // The row goes in through the application's own connection, since the scratch items belong to
    // its session. The server computes the total from the numeric casts: 2 at 10 gives 20.
    Global_Library->DBXConnection.execute(
        QStringLiteral(
            "INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, valor_unitario, valor_total,"
            " tipo_unidade_medida) VALUES (:P, :Q::numeric, :V::numeric, :Q::numeric * :V::numeric, 'U')"),
        {{QStringLiteral("P"), product}, {QStringLiteral("Q"), quantity}, {QStringLiteral("V"), unitValue}});
    // The dataset is reopened so that it shows the row just inserted.
    reopen(*dm->CDS_TempItemPedido, *dm->Q_TempItemPedido, {{"SEQUENCIAL_TABELA_PRECO", table}});
    ASSERT_TRUE(dm->CDS_TempItemPedido->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
    // The row is left in edit because accepts() writes to its fields directly. If the product
    // isn't found, the ASSERT above returns first and staged keeps its earlier value.
    dm->CDS_TempItemPedido->edit();
    staged = product;
}

// Needs a row left in edit by stage(). Only SilentStop counts as a refusal; another exception
// passes through to the test. Nothing here posts or restores the row, so a later call starts from
// the values this one set.
bool OrderTest::accepts(double unitValue, double quantity)
{
    dataset::DataSet &item = *dm->CDS_TempItemPedido;
    item.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(unitValue);
    item.fieldByName(QStringLiteral("QUANTIDADE")).setValue(quantity);
    try {
        orders::checkItem(*dm, item, screen.mode, screen.state);
        return true;
    } catch (const framework::SilentStop &) {
        return false;
    }
}

QString OrderTest::lastMessage() const { return prompts.shown.isEmpty() ? QString() : prompts.shown.last().text; }

double OrderTest::selectCampaign(double product, double price)
{
    // The campaign row is inserted before the agent, table and product rows that carry its key.
    // Its dates run from yesterday to tomorrow, so it is current today.
    const double campaign = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_ven.campanha_fifo"), QStringLiteral("id_campanha_fifo"),
                {{QStringLiteral("id_campanha_fifo"), campaign},
                 {QStringLiteral("codigo_empresa"), dmtest::company},
                 {QStringLiteral("descricao"), QStringLiteral("CAMPANHA DE TESTE")},
                 {QStringLiteral("data_vigencia_inicial"), dmtest::serverDay(-1)},
                 {QStringLiteral("data_vigencia_final"), dmtest::serverDay(1)}});
    rows.insert(QStringLiteral("zelta_ven.campanha_fifo_representante"), QStringLiteral("id_campanha_fifo"),
                {{QStringLiteral("id_campanha_fifo"), campaign}, {QStringLiteral("codigo_entidade"), dmtest::agent}});
    rows.insert(QStringLiteral("zelta_ven.campanha_fifo_tabela_preco"), QStringLiteral("id_campanha_fifo"),
                {{QStringLiteral("id_campanha_fifo"), campaign}, {QStringLiteral("sequencial_tabela_preco"), table}});
    rows.insert(QStringLiteral("zelta_ven.campanha_fifo_produto"), QStringLiteral("id_campanha_fifo"),
                {{QStringLiteral("id_campanha_fifo"), campaign},
                 {QStringLiteral("sequencial_produto"), product},
                 {QStringLiteral("preco_promocao"), price}});
    // Keeps the last nine digits of the table's key: 123456789012 would give 456789012, and a
    // shorter key stays whole.
    const QString number = QString::number(qint64(table)).right(9);
    reopen(*dm->CDS_Campanha, *dm->Q_Campanha,
           {{"CODIGO_ENTIDADE_REPRESENTANTE", dmtest::agent},
            {"NUMERO_TABELA", number},
            {"CODIGO_EMPRESA", dmtest::company}});
    // EXPECT is used because ASSERT can't appear in a function that returns a value.
    EXPECT_TRUE(dm->CDS_Campanha->locate(QStringLiteral("ID_CAMPANHA_FIFO"), campaign));
    return campaign;
}

void OrderTest::openConsultation(double product)
{
    // The campaign parameter is fixed at 0, so a campaign chosen with selectCampaign isn't passed
    // on to this query.
    reopen(*dm->CDS_ConsultaPrecos, *dm->Q_ConsultaPrecos,
           {{"CONDICAO_DESCONTO_ACRESCER", 0.0},
            {"CONDICAO_DESCONTO_VALOR", 0.0},
            {"sequencial_tabela_preco", table},
            {"ID_CAMPANHA_FIFO", 0.0},
            {"CODIGO_EMPRESA", dmtest::company},
            {"sequencial_condicao_pagamento", 1.0},
            {"codigo_representante", dmtest::agent},
            {"CODIGO_CLIENTE", customer}});
    ASSERT_TRUE(dm->CDS_ConsultaPrecos->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
}

// Writes to whichever consultation row is current, so openConsultation must have located the
// product first. The total is computed here (2.5 at 10 gives 25), and the row is left in edit,
// without a post, for the code under test to pick up.
void OrderTest::chooseInConsultation(double quantity, double unitValue, const QString &unit)
{
    dataset::ClientDataSet &row = *dm->CDS_ConsultaPrecos;
    row.edit();
    row.fieldByName(QStringLiteral("QUANTIDADE")).setValue(quantity);
    row.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(unitValue);
    row.fieldByName(QStringLiteral("VALOR_TOTAL")).setValue(quantity * unitValue);
    row.fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).setValue(unit);
}

// Only inserts the row; datasets that are already open aren't refreshed here.
void OrderTest::addPromotion(double product, double price)
{
    rows.insert(QStringLiteral("zelta_ven.promocao"), QStringLiteral("id_promocao"),
                {{QStringLiteral("id_promocao"), AddedRows::newKey()},
                 {QStringLiteral("codigo_empresa"), dmtest::company},
                 {QStringLiteral("sequencial_tabela_preco"), table},
                 {QStringLiteral("sequencial_produto"), product},
                 {QStringLiteral("preco_promocional"), price},
                 {QStringLiteral("data_inicial"), dmtest::serverDay(-1)},
                 {QStringLiteral("data_final"), dmtest::serverDay(1)}});
}

int OrderTest::orderItems(double product) const
{
    // Reads through the admin connection, not the application's session, so it still works after
    // that session has ended.
    return tmtest::admin()
        .scalar(
            QStringLiteral(
                "SELECT count(*) FROM zelta_ven.item_pedido WHERE sequencial_pedido = :O AND sequencial_produto = :P"),
            {{QStringLiteral("O"), order}, {QStringLiteral("P"), product}})
        .toInt();
}

int OrderTest::stagedRows(double product) const
{
    // Asks on the application's own connection, the one stage() inserts with. The count is by
    // product alone, without the order.
    return Global_Library->DBXConnection
        .scalar(QStringLiteral("SELECT count(*) FROM zelta_crm.temp_item_pedido WHERE sequencial_produto = :P"),
                {{QStringLiteral("P"), product}})
        .toInt();
}

} // namespace ordtest
