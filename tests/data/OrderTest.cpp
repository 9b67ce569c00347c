/*
 * Checks the order header and the chain-store distribution as the data module reads and writes
 * them. Each test creates its customer, order and items first and opens the cached dataset
 * afterwards, because totals and texts arrive with the fetched rows. Two tests then edit and post
 * a record and read the table through the admin connection, so that they see what was stored and
 * not what the cache holds.
 */
#include "ModuleFixture.h"
#include "TestData.h"

#include "support/TestDatabase.h"

using namespace dmtest;

namespace {

class OrderHeaderTest : public DataModuleTest {
protected:
    void openOrder(double customer, double order)
    {
        reopen(*dm->CDS_Pedido, *dm->Q_Pedido, {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", company}, {"SEQUENCIAL_PEDIDO", order}});
    }
    dataset::Field &field(const char *name) const { return dm->CDS_Pedido->fieldByName(QLatin1String(name)); }
};

// A box item of 3, a weight item of 45 kg and an expedited box item of 5 of which 4 were dispatched;
// boxes weigh 20 kg.
TEST_F(OrderHeaderTest, TotalsOfTheItemsAndTheAddressTextsOfTheCustomer)
{
    const double customer = addCustomer(rows, {{QStringLiteral("endereco_cobranca"), QStringLiteral("RUA A")},
                                               {QStringLiteral("numero_cobranca"), QStringLiteral("10")},
                                               {QStringLiteral("cidade_cobranca"), QStringLiteral("CAMPINAS")},
                                               {QStringLiteral("uf_cobranca"), QStringLiteral("SP")}});
    const double order = addOrder(rows, customer, {{QStringLiteral("quantidade_prevista"), 20},
                                                   {QStringLiteral("cartao_situacao"), QStringLiteral("P")}});
    // This item keeps the default unit of addItem(), which the totals below count as boxes.
    addItem(rows, order, addProduct(rows), {{QStringLiteral("quantidade"), 3}, {QStringLiteral("valor_unitario"), 10}});
    addItem(rows, order, addProduct(rows),
            {{QStringLiteral("tipo_unidade_medida"), QStringLiteral("P")}, {QStringLiteral("quantidade"), 45},
             {QStringLiteral("valor_unitario"), 2}});
    addItem(rows, order, addProduct(rows),
            {{QStringLiteral("quantidade"), 5}, {QStringLiteral("quantidade_expedido"), 4}, {QStringLiteral("expedido"), 1},
             {QStringLiteral("valor_unitario"), 10}});
    openOrder(customer, order);
    ASSERT_EQ(dm->CDS_Pedido->recordCount(), 1);
    // 3 x 10 = 30, 45 x 2 = 90 and 4 x 10 = 40: the expedited item is valued by the 4 dispatched,
    // not by the 5 ordered.
    EXPECT_DOUBLE_EQ(field("VALOR_TOTAL").asFloat(), 30 + 90 + 40);
    EXPECT_DOUBLE_EQ(field("PESO_TOTAL").asFloat(), 60 + 45 + 5);
    // Counted in boxes: the weight item's 45 kg at 20 kg a box make 2.25, and the expedited item
    // counts its 4 dispatched, which gives 9.25 in all.
    EXPECT_DOUBLE_EQ(field("QTDE_TOTAL").asFloat(), 3 + 2.25 + 4);
    // The planned quantity of 20 less the 9.25 boxes above leaves 10.75.
    EXPECT_DOUBLE_EQ(field("RESTANTE_MIX_PRODUTO").asFloat(), 20 - 9.25);
    EXPECT_EQ(field("COBRANCA").asString(), QStringLiteral("Endereço: RUA A 10 Cidade: CAMPINAS UF: SP"));
    // The customer was given a billing address but no delivery address, so this text is a single
    // blank rather than a row of empty labels.
    EXPECT_EQ(field("LOCAL_ENTREGA").asString(), QStringLiteral(" "));
    EXPECT_EQ(field("DESCRICAO_CARTAO_SITUACAO").asString(), QStringLiteral("Aguardando Aprovação Financeira"));
    EXPECT_EQ(field("PED_DESCRICAO_CATEGORIA").asString(), QStringLiteral("1 - VENDA NORMAL"));
    // The sum of 160 is shown with two decimals and a decimal comma.
    EXPECT_EQ(field("VALOR_TOTAL").displayText(), QStringLiteral("160,00"));
}

TEST_F(OrderHeaderTest, AnOrderWithoutItemsTotalsNothingAndKeepsItsOwnAddressTexts)
{
    const double customer = addCustomer(rows, {{QStringLiteral("endereco"), QStringLiteral("RUA B")}});
    const double order = addOrder(rows, customer, {{QStringLiteral("local_entrega"), QStringLiteral("DEPÓSITO 2")}});
    openOrder(customer, 0); // every order of the customer in the company
    ASSERT_EQ(dm->CDS_Pedido->recordCount(), 1);
    // The order number was not used as a filter, so this confirms that the one row is the order
    // just added.
    EXPECT_EQ(field("SEQUENCIAL_PEDIDO").asFloat(), order);
    // With no item rows to add up, the totals and the remaining quantity must still read as 0.
    EXPECT_EQ(field("VALOR_TOTAL").asFloat(), 0);
    EXPECT_EQ(field("QTDE_TOTAL").asFloat(), 0);
    EXPECT_EQ(field("RESTANTE_MIX_PRODUTO").asFloat(), 0);
    // The customer has an address as well, but the text stored in the order takes precedence over
    // it.
    EXPECT_EQ(field("LOCAL_ENTREGA").asString(), QStringLiteral("DEPÓSITO 2"));
}

TEST_F(OrderHeaderTest, APostedHeaderWritesItsChangedColumnsButNeverTheReservedOnes)
{
    const double customer = addCustomer(rows);
    const double order = addOrder(rows, customer);
    openOrder(customer, order);
    dm->CDS_Pedido->edit();
    field("OBSERVACAO").setValue(QStringLiteral("entregar pela manhã"));
    field("EXPEDIDO").setValue(1);          // never written by this chain
    field("DESCRICAO_TABELA").setValue(QStringLiteral("X")); // not a column of the order
    dm->CDS_Pedido->post();
    // Posting sends the change to the database at once, so no change is left pending in the cache.
    EXPECT_EQ(dm->CDS_Pedido->changeCount(), 0);
    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT observacao, expedido FROM zelta_ven.pedido WHERE sequencial_pedido = :P"), {{QStringLiteral("P"), order}});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), QStringLiteral("entregar pela manhã"));
    // The field was set to 1 before posting, yet the column is still null: the edit was accepted
    // in the cache and left out of the update.
    EXPECT_TRUE(c.value(1).isNull());
}

// Chain-store distribution -----------------------------------------------------------------------

class DistributionTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since it opens the session on which the rows and the
        // module depend.
        DataModuleTest::SetUp();
        store = addCustomer(rows, {{QStringLiteral("nome_fantazia"), QStringLiteral("LOJA CENTRO")}});
        order = addOrder(rows, addCustomer(rows));
        addItem(rows, order, addProduct(rows), {{QStringLiteral("quantidade"), 8}});
        // The key of this item is kept because a test attaches a distribution row to it and
        // locates it again; the first item stays without one.
        second = addItem(rows, order, addProduct(rows), {{QStringLiteral("quantidade"), 2}});
    }
    void openDistribution() { reopen(*dm->CDS_ItemDistribuicaoRede, *dm->Q_ItemDistribuicaoRede, {{"SEQUENCIAL_PEDIDO", order}}); }
    dataset::Field &field(const QString &name) const { return dm->CDS_ItemDistribuicaoRede->fieldByName(name); }
    double store = 0, order = 0, second = 0;
};

TEST_F(DistributionTest, ItemsWithoutADistributionRowShowEmptySlots)
{
    openDistribution();
    ASSERT_EQ(dm->CDS_ItemDistribuicaoRede->recordCount(), 2);
    // Both items must appear although neither has a distribution row, so each record is visited in
    // turn.
    for (int row = 0; row < 2; ++row) {
        dm->CDS_ItemDistribuicaoRede->moveTo(row);
        EXPECT_TRUE(field(QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE")).isNull());
        EXPECT_EQ(field(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat(), 0);
        for (int n = 1; n <= 50; ++n)
            EXPECT_TRUE(field(QStringLiteral("QUANTIDADE_%1").arg(n)).isNull());
        EXPECT_EQ(field(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString(), QStringLiteral("UN"));
    }
    // With no distribution row there is no store column to find, so this query comes back empty.
    reopen(*dm->Q_LocalizaColuna, {{"SEQUENCIAL_PEDIDO", order}});
    EXPECT_TRUE(dm->Q_LocalizaColuna->isEmpty());
}

TEST_F(DistributionTest, StoresInTheirSlotsAndTheDistributedTotal)
{
    const double id = AddedRows::newKey();
    // Slot 17 has a store and a quantity, slot 3 a quantity without a store. Both count in the
    // total, 1.5 + 0.25 = 1.75, but the column search at the end finds slot 17 alone.
    rows.insert(QStringLiteral("zelta_ven.pedido_distribuicao_rede"), QStringLiteral("id_pedido_distribuicao_rede"),
                {{QStringLiteral("id_pedido_distribuicao_rede"), id}, {QStringLiteral("sequencial_item_pedido"), second},
                 {QStringLiteral("codigo_cliente_17"), store}, {QStringLiteral("quantidade_17"), 1.5},
                 {QStringLiteral("quantidade_3"), 0.25}});
    openDistribution();
    // The dataset holds both items of the order, so the record of the second one has to be made
    // current before its fields are read or edited.
    ASSERT_TRUE(dm->CDS_ItemDistribuicaoRede->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), second));
    EXPECT_EQ(field(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat(), 1.75);
    EXPECT_EQ(field(QStringLiteral("NOME_FANTASIA_17")).asString(), QStringLiteral("LOJA CENTRO"));

    // The screen's quantities are written to the distribution row, located by its key.
    dm->CDS_ItemDistribuicaoRede->edit();
    field(QStringLiteral("QUANTIDADE_17")).setValue(2);
    // The new total is set by the test itself: 2 in slot 17 plus the 0.25 still in slot 3.
    field(QStringLiteral("TOTAL_DISTRIBUIDO")).setValue(2.25);
    dm->CDS_ItemDistribuicaoRede->post();
    EXPECT_EQ(tmtest::admin()
                  .scalar(QStringLiteral("SELECT quantidade_17 FROM zelta_ven.pedido_distribuicao_rede WHERE id_pedido_distribuicao_rede = :I"),
                          {{QStringLiteral("I"), id}})
                  .toDouble(),
              2);

    reopen(*dm->Q_LocalizaColuna, {{"SEQUENCIAL_PEDIDO", order}});
    // One row for the one slot that names a store.
    ASSERT_EQ(dm->Q_LocalizaColuna->recordCount(), 1);
    EXPECT_EQ(dm->Q_LocalizaColuna->fieldByName(QStringLiteral("COLUNA")).asInteger(), 17);
    EXPECT_EQ(dm->Q_LocalizaColuna->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), store);
}

} // namespace
