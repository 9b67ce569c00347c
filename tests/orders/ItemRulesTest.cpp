/*
 * Checks the rules that accept or refuse an item before it is posted: minimum, agreement, base
 * table, campaign, maximum, quantity, totals and the customer's credit. A test prices a product,
 * opens an order, stages the item and calls accepts with a unit value and perhaps a quantity, then
 * reads the last message or the fields the rules filled in. Released prices added between two
 * calls take effect on the next one, whereas a change to the order needs CDS_Pedido refreshed
 * first. The credit cases reuse the same fixture with parameters.
 */
#include "ItemsFixture.h"

#include "framework/Prompts.h"
#include "orders/PriceFunction.h"

using namespace ordtest;

namespace {

// The first argument fills both %1, because the test products carry their key as code and in their
// description.
const QString belowProduct = QStringLiteral("Valor unitário do produto (%1 - PRODUTO DE TESTE %1) não pode ser menor que %2 !");

// Adds to the order fixture the database rows that single rules depend on. They are written
// through rows, and where an existing row is changed the statement that restores it is passed
// along.
class ItemRulesTest : public OrderTest {
protected:
    QString code(double product) const { return QString::number(qint64(product)); }
    double field(const char *name) const { return dm->CDS_TempItemPedido->fieldByName(QLatin1String(name)).asFloat(); }

    // An agreement of the customer adding `percent` to its prices, for orders that carry it.
    void addAgreement(double percent)
    {
        // The flag desconto_financeiro_acrescido turns the percentage into an increase: 25 on a
        // price of 8 gives 10. The order must also have condicao_desconto_acrescer set for the
        // agreement to count.
        rows.insert(QStringLiteral("zelta_ven.condicao_desconto"), QStringLiteral("id_condicao_desconto"),
                    {{QStringLiteral("id_condicao_desconto"), AddedRows::newKey()}, {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("desconto_financeiro"), percent}, {QStringLiteral("desconto_financeiro_acrescido"), 1}});
    }
    void addReleasedPrice(double product, double price, double minimumWeight = 0)
    {
        // Valid from the day before the server's date to the day after, so the current day is
        // inside the period whatever the hour.
        rows.insert(QStringLiteral("zelta_ven.preco_liberado"), QStringLiteral("id_preco_liberado"),
                    {{QStringLiteral("id_preco_liberado"), AddedRows::newKey()}, {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("sequencial_tabela_preco"), table}, {QStringLiteral("sequencial_produto"), product},
                     {QStringLiteral("preco"), price}, {QStringLiteral("peso_minimo_negociado"), minimumWeight},
                     {QStringLiteral("data_inicial"), dmtest::serverDay(-1)}, {QStringLiteral("data_final"), dmtest::serverDay(1)}});
    }
    // Makes the order's table one with a base table, where the product costs `basePrice`.
    void addBaseTable(double product, std::optional<double> basePrice)
    {
        // Without a base price the base table exists but does not list the product, which is a
        // case of its own and not a price of zero.
        const double base = dmtest::addPriceTable(rows);
        if (basePrice)
            dmtest::addTablePrice(rows, base, product, *basePrice);
        // The second statement undoes the first, so the table loses its base again before the rows
        // it points to are of no more use.
        rows.change(QStringLiteral("UPDATE zelta_ven.tabela_preco SET tabela_preco_base = :B WHERE sequencial_tabela_preco = :T"),
                    QStringLiteral("UPDATE zelta_ven.tabela_preco SET tabela_preco_base = NULL WHERE sequencial_tabela_preco = :T"),
                    {{QStringLiteral("B"), base}, {QStringLiteral("T"), table}});
    }
};

TEST_F(ItemRulesTest, TheMinimumIsComparedAtFourPlaces)
{
    const double product = addPricedProduct(10);
    openOrder();
    stage(product, 1, 10);
    EXPECT_TRUE(accepts(9.99996)); // 10,0000 at four places
    EXPECT_EQ(field("VALOR_UNITARIO_MINIMO"), 10);
    EXPECT_FALSE(accepts(9.9999));
    EXPECT_EQ(lastMessage(), belowProduct.arg(code(product), QStringLiteral("10,0000")));
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Warning);
}

// Unlike the plain minimum, an agreement price is compared with the typed value cut to four
// places. The same 9.99996 that passes in TheMinimumIsComparedAtFourPlaces is therefore refused
// here.
TEST_F(ItemRulesTest, TheAgreementPriceIsTheFloorOfTheTruncatedValue)
{
    const double product = addPricedProduct(8); // 8 + 25 % = 10,0000
    addAgreement(25);
    openOrder({{QStringLiteral("condicao_desconto_acrescer"), 1}});
    stage(product, 1, 10);
    EXPECT_FALSE(accepts(9.99996)); // truncated to 9,9999
    EXPECT_EQ(lastMessage(), QStringLiteral("Valor unitário não pode ser menor que 10,0000 !"));
    EXPECT_TRUE(accepts(10));
}

TEST_F(ItemRulesTest, PricesTypedAsTheRulesGiveThemAreAccepted)
{
    // The floats nearest 19,99 and 6,99 lie below them: truncating the float would refuse them.
    const double agreed = addPricedProduct(15.992); // + 25 % = 19,99
    addAgreement(25);
    openOrder({{QStringLiteral("condicao_desconto_acrescer"), 1}});
    stage(agreed, 1, 19.99);
    EXPECT_TRUE(accepts(19.99)) << lastMessage().toStdString();
    // One step lower at the fourth place is enough for a refusal, so the acceptance above owes
    // nothing to a tolerance.
    EXPECT_FALSE(accepts(19.9899));

    // The price the item dialog proposes for it.
    orders::PriceArguments arguments = orders::orderPriceArguments(*dm->CDS_Pedido, dmtest::company);
    // The other arguments come from the order itself; only the product has to be filled in. The
    // price proposed this way must pass the check unchanged, or the dialog would offer a value
    // that saving refuses.
    arguments.SEQ_PRODUTO = agreed;
    const double proposed = orders::proposedUnitPrice(orders::openPriceFunction(*dm->Q_PPL_TABELA_PRECO, arguments));
    EXPECT_EQ(proposed, 19.99);
    EXPECT_TRUE(accepts(proposed));
}

TEST_F(ItemRulesTest, ThePromotionTypedAsItIsPassesTheBaseTable)
{
    const double product = addPricedProduct(5);
    // 6.99 is below the base price of 8, so the check goes on to the minimum. That is the
    // promotion price and not the table's 5, which is why 6.98 is refused.
    addBaseTable(product, 8);
    addPromotion(product, 6.99);
    openOrder();
    stage(product, 1, 6.99);
    EXPECT_TRUE(accepts(6.99)) << lastMessage().toStdString();
    EXPECT_FALSE(accepts(6.98));
    EXPECT_EQ(lastMessage(), belowProduct.arg(code(product), QStringLiteral("6,9900")));
}

TEST_F(ItemRulesTest, BaseTableRules)
{
    const double product = addPricedProduct(5);
    addBaseTable(product, 8);
    openOrder();
    stage(product, 1, 5);
    EXPECT_TRUE(accepts(8));   // not below the base price: no further check
    EXPECT_TRUE(accepts(5));   // below the base, not below the minimum
    EXPECT_FALSE(accepts(4.99));
    EXPECT_EQ(lastMessage(), belowProduct.arg(code(product), QStringLiteral("5,0000")));

    // The released price of 6 takes the place of the table's 5 as the floor, so 5.5 is now refused
    // although it is above the earlier minimum.
    addReleasedPrice(product, 6, 30);
    EXPECT_FALSE(accepts(5.5)); // the released price is the floor below the base
    EXPECT_EQ(lastMessage(), belowProduct.arg(code(product), QStringLiteral("6,0000")));
    EXPECT_TRUE(accepts(6));
    // The weight agreed with the released price is copied to the item on acceptance.
    EXPECT_EQ(field("PESO_MINIMO_NEGOCIADO"), 30);
}

TEST_F(ItemRulesTest, AProductMissingFromTheBaseTableIsRefused)
{
    const double product = addPricedProduct(5);
    // The product has a price in the order's own table but none in the base table, and that alone
    // refuses it, even at its table price.
    addBaseTable(product, std::nullopt);
    openOrder();
    stage(product, 1, 5);
    EXPECT_FALSE(accepts(5));
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("O Produto %1 não está informado na Tabela Base ").arg(code(product))));
    EXPECT_TRUE(lastMessage().endsWith(QStringLiteral(" .Verifique!")));
}

TEST_F(ItemRulesTest, ASelectedCampaignWaivesEveryCheckButTheItemsCampaignPrice)
{
    // Each limit is set so that a campaign price of 7 would break it: a minimum of 10, an
    // agreement price of 10 + 25 % = 12.5, and a maximum of 12 for the last call.
    const double product = addPricedProduct(10, {}, {{QStringLiteral("preco_maximo"), 12}});
    addAgreement(25);
    openOrder({{QStringLiteral("condicao_desconto_acrescer"), 1}});
    stage(product, 1, 10);
    const double campaign = selectCampaign(product, 7);
    // The campaign counts for the item through this key, so it is set before the first check.
    dm->CDS_TempItemPedido->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).setValue(campaign);
    EXPECT_TRUE(accepts(7));  // below the agreement price of 12,5
    EXPECT_FALSE(accepts(6.9999));
    EXPECT_EQ(lastMessage(), QStringLiteral("Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ 7,0000 ) !"));

    // With the agreement switched off, the plain minimum and maximum would apply again, which
    // shows that the campaign waives those as well.
    rows.change(QStringLiteral("UPDATE zelta_ven.pedido SET condicao_desconto_acrescer = 0 WHERE sequencial_pedido = :P"),
                QStringLiteral("UPDATE zelta_ven.pedido SET condicao_desconto_acrescer = 1 WHERE sequencial_pedido = :P"), {{QStringLiteral("P"), order}});
    // The rules read the order from this dataset, which still holds the old value until it is
    // refreshed.
    dm->CDS_Pedido->refresh();
    EXPECT_TRUE(accepts(7));    // below the minimum of 10
    EXPECT_TRUE(accepts(20));   // above the maximum of 12
}

TEST_F(ItemRulesTest, TheMaximumPrice)
{
    const double product = addPricedProduct(10, {}, {{QStringLiteral("preco_maximo"), 12}});
    openOrder();
    stage(product, 1, 10);
    EXPECT_TRUE(accepts(12));
    EXPECT_FALSE(accepts(12.0001));
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::SystemWarning);
    EXPECT_EQ(lastMessage(), QStringLiteral("O valor máximo permitido do produto (%1 - PRODUTO DE TESTE %1)  é de R$ 12,0000").arg(code(product)));

    // A released price of 13 lifts the maximum of 12 to itself and no further. Its message has one
    // space before "é" where the one above has two, so each text is compared on its own.
    addReleasedPrice(product, 13);
    EXPECT_TRUE(accepts(13));   // a released price above the maximum allows up to itself
    EXPECT_FALSE(accepts(13.5));
    EXPECT_EQ(lastMessage(), QStringLiteral("O valor máximo permitido do produto (%1 - PRODUTO DE TESTE %1) é de R$ 13,0000").arg(code(product)));
}

TEST_F(ItemRulesTest, AZeroMaximumIsNoMaximum)
{
    const double product = addPricedProduct(10, {}, {{QStringLiteral("preco_maximo"), 0}});
    openOrder();
    stage(product, 1, 10);
    // A hundred times the table price passes, as a maximum of zero sets no limit.
    EXPECT_TRUE(accepts(1000));
}

TEST_F(ItemRulesTest, AProductNotReleasedInTheTableIsRefused)
{
    // The flag decides before any price does: even the exact table price of 10 is refused.
    const double product = addPricedProduct(10, {}, {{QStringLiteral("venda_liberada"), 0}});
    openOrder();
    stage(product, 1, 10);
    EXPECT_FALSE(accepts(10));
    EXPECT_EQ(lastMessage(), QStringLiteral("Este produto não está liberado na tabela de preço ! "));
}

TEST_F(ItemRulesTest, WithItemsBelowTheTableAllowedOnlyTheTablePriceIsKept)
{
    const double product = addPricedProduct(10, {}, {{QStringLiteral("desconto_concedido"), 10}});
    // With this parameter on, 1 is accepted against a table price of 10. The item still records
    // the price after the discount granted, 10 - 10 % = 9.
    rows.change(QStringLiteral("UPDATE zelta_ven.parametros SET item_pedido_abaixo_tabela = 1 WHERE codigo_empresa = 1"),
                QStringLiteral("UPDATE zelta_ven.parametros SET item_pedido_abaixo_tabela = 0 WHERE codigo_empresa = 1"));
    openOrder();
    stage(product, 1, 10);
    EXPECT_TRUE(accepts(1));
    EXPECT_EQ(field("VALOR_UNITARIO_TABELA"), 9);
}

TEST_F(ItemRulesTest, QuantityAndUnitValueOfANewItem)
{
    const double product = addPricedProduct(10);
    openOrder();
    stage(product, 1, 10);
    int focused = 0;
    // The callback stands in for moving the focus to the quantity box and counts how often a
    // refusal asks for it.
    screen.state.focusQuantity = [&focused] { ++focused; };
    EXPECT_FALSE(accepts(10, 0));
    EXPECT_EQ(lastMessage(), QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: 0"));
    EXPECT_EQ(focused, 1);
    EXPECT_FALSE(accepts(10, -2.5));
    EXPECT_EQ(lastMessage(), QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: -2,5"));
    // A valid quantity is given here, because the quantity is checked first and would hide the
    // message about the unit value.
    EXPECT_FALSE(accepts(0, 1));
    EXPECT_EQ(lastMessage(), QStringLiteral("O item está com o valor unitário zerado. Verifique!"));
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Error);

    screen.mode = orders::OrderMode::Edit; // an order being changed keeps an item without quantity
    EXPECT_TRUE(accepts(10, 0));
}

TEST_F(ItemRulesTest, TheItemTotal)
{
    const double box = addPricedProduct(19.99);
    // Sold by the piece, billed by the kilogram of its 1,5 kg.
    const double piece = addPricedProduct(10, {{QStringLiteral("codigo_unidade_peso"), QStringLiteral("KG")},
                                               {QStringLiteral("peso_liquido"), 1.5}});
    openOrder();
    stage(box, 1, 19.99);
    EXPECT_TRUE(accepts(19.99, 3));
    EXPECT_EQ(field("VALOR_TOTAL"), 59.97);
    EXPECT_EQ(screen.state.valor_total_pedido, 59.97);
    // The quantity is 3, yet xPeso is 20, the weight of a single box.
    EXPECT_EQ(screen.state.xPeso, 20);
    // 20.005 lies halfway between 20.00 and 20.01 and goes to the even 20.00. 20.015 lies between
    // 20.01 and 20.02 and goes to 20.02.
    EXPECT_TRUE(accepts(20.005, 1)); // halves to even at two places
    EXPECT_EQ(field("VALOR_TOTAL"), 20);
    EXPECT_TRUE(accepts(20.015, 1));
    EXPECT_EQ(field("VALOR_TOTAL"), 20.02);
    // Posted so that the order has a first item of 20.02 when the second one is checked.
    dm->CDS_TempItemPedido->post();

    stage(piece, 3, 10);
    EXPECT_TRUE(accepts(10.01, 3));
    EXPECT_EQ(field("VALOR_TOTAL"), 45.04); // 3 x 1,5 kg x 10,01 = 45,045, halves to even
    // The order total takes in the posted item and the one being checked: 20.02 + 45.04 = 65.06.
    EXPECT_EQ(screen.state.valor_total_pedido, 65.06);
    // The mean of the two quantities, (1 + 3) / 2.
    EXPECT_EQ(screen.state.MediaQuantidade, 2);
    EXPECT_EQ(field("SEQUENCIAL_LINHA"), 1);
}

TEST_F(ItemRulesTest, DiscountTypeAndInvoicingProduct)
{
    const double product = addPricedProduct(10);
    openOrder();
    stage(product, 1, 10);
    dataset::DataSet &item = *dm->CDS_TempItemPedido;
    item.fieldByName(QStringLiteral("DESC_TIPO_ACRESCIMO_DESCONTO")).setValue(QStringLiteral("+%"));
    // Only the key is set and no code, so acceptance clears it: the key always follows from the
    // code. With code 10001 below, the key becomes 1.
    item.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO")).setValue(product);
    EXPECT_TRUE(accepts(10));
    EXPECT_EQ(item.fieldByName(QStringLiteral("TIPO_ACRESCIMO_DESCONTO")).asString(), QStringLiteral("AP"));
    EXPECT_TRUE(item.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO")).isNull());

    item.fieldByName(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO")).setValue(QStringLiteral("10001"));
    EXPECT_TRUE(accepts(10));
    EXPECT_EQ(item.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_FATURAMENTO")).asFloat(), 1);
}

// One credit case. The name becomes the suffix of the test's name, so it must be unique and made
// of letters and digits; the message is compared only when the item is refused.
struct Credit {
    const char *name;
    double species;
    double value;
    bool accepted;
    const char *message;
};

// ItemRulesTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ItemCreditTest : public ItemRulesTest, public ::testing::WithParamInterface<Credit> {};

// Category 2 blocks by limit with a tolerance of 10 %; the customer, blocked by limit, has a
// credit of 100 (110 available) and belongs to a chain whose head office limits orders to 100.
TEST_P(ItemCreditTest, LimitsOfACustomerBlockedByLimit)
{
    const Credit &c = GetParam();
    // A new key padded to 14 digits gives a number of its own, which ties the customer to its head
    // office: it is the cgc of one and the cgc_matriz of the other.
    const QString cnpj = QString::number(qint64(AddedRows::newKey())).rightJustified(14, u'0');
    dmtest::addCustomer(rows, {{QStringLiteral("cgc"), cnpj}, {QStringLiteral("limite_pedido"), 100}});
    // The fixture's customer is replaced before openOrder, so that the order is opened for this
    // one.
    customer = dmtest::addCustomer(rows, {{QStringLiteral("cgc_matriz"), cnpj}, {QStringLiteral("limite_credito"), 100},
                                          {QStringLiteral("limite_pedido"), 0}, {QStringLiteral("bloqueio_limite"), 1}});
    // The product costs 1, so no minimum interferes with the amounts tried and only the credit
    // rules decide.
    const double product = addPricedProduct(1);
    openOrder({{QStringLiteral("sequencial_categoria_pedido"), 2}, {QStringLiteral("id_especie_cobranca"), c.species}});
    stage(product, 1, 1);
    EXPECT_EQ(accepts(c.value), c.accepted);
    if (!c.accepted) {
        EXPECT_EQ(lastMessage(), QString::fromUtf8(c.message));
    }
}

// The amounts sit on both sides of each limit. 100 is the chain's order limit and still passes,
// and 100.01 breaks only that one. 110.01 is above both limits, and the message must be the one
// about credit, 100 + 10 %. Species 5 and 6 pass even at 5000.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemCreditTest,
    ::testing::Values(Credit{"WithinLimits", 1, 100, true, ""},
                      Credit{"AboveTheChainsOrderLimit", 1, 100.01, false, "Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"},
                      Credit{"AboveTheCredit", 1, 110.01, false, "Pedido Ultrapassou o limite de Crédito do Cliente !"},
                      Credit{"CardNeverRefused", 5, 5000, true, ""},
                      Credit{"CardOnDeliveryNeverRefused", 6, 5000, true, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

TEST_F(ItemRulesTest, TheCustomersOwnAgreementWinsOverAGenericOne)
{
    const double product = addPricedProduct(10);
    // This agreement names only the company, so it would fit any of its customers. It would give
    // 10 + 10 % = 11, against 10.5 from the customer's own.
    rows.insert(QStringLiteral("zelta_ven.condicao_desconto"), QStringLiteral("id_condicao_desconto"),
                {{QStringLiteral("id_condicao_desconto"), AddedRows::newKey()}, {QStringLiteral("codigo_empresa"), dmtest::company},
                 {QStringLiteral("desconto_financeiro"), 10}, {QStringLiteral("desconto_financeiro_acrescido"), 1}});
    addAgreement(5);
    openOrder({{QStringLiteral("condicao_desconto_acrescer"), 1}});

    reopen(*dm->CDS_AcordoComercial, *dm->Q_AcordoComercial,
           {{"codigo_empresa", dmtest::company}, {"codigo_cliente", customer}, {"codigo_representante", dmtest::agent},
            {"seq_especie_cobranca", 1.0}, {"seq_condicao_pagamento", 1.0}, {"id_secao_comercial", 0.0}});
    // Both agreements must be found, otherwise the first record would prove nothing about which
    // one comes first.
    ASSERT_EQ(dm->CDS_AcordoComercial->recordCount(), 2);
    EXPECT_EQ(dm->CDS_AcordoComercial->fieldByName(QStringLiteral("CONDICAO_DESCONTO_VALOR")).asFloat(), 5);

    stage(product, 1, 10.5); // the server's agreement price is the customer's: 10 + 5 %
    EXPECT_TRUE(accepts(10.5));
    // The price just below 10.5 is refused, so the customer's agreement is really in force and not
    // merely skipped.
    EXPECT_FALSE(accepts(10.4999));
}

} // namespace
