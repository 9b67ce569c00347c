/*
 * Checks which price tables, order categories and billing species the data module offers for a
 * customer, an agent and a company. Each test first adds its links and orders through the
 * fixture's rows, then calls one lookup and compares the result. Price tables are read back from
 * cds_tabelapreco and categories from CDS_Categoria, which the lookup leaves open; the species
 * lookup is judged by its return value alone. The category tests also change a parameter of
 * company 1, so that change is registered with the statement that puts the old value back.
 */
#include "ModuleFixture.h"
#include "TestData.h"

#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <QRegularExpression>

using namespace dmtest;

namespace {

// Price tables ------------------------------------------------------------------------------------

class PriceTablesTest : public DataModuleTest {
protected:
    // "table:PADRAO" of every listed table, in order.
    QStringList listed() const
    {
        QStringList result;
        dataset::ClientDataSet &cds = *dm->cds_tabelapreco;
        // A null PADRAO would show as 0 here, because toInt() gives 0 for it.
        for (int row = 0; row < cds.recordCount(); ++row)
            result << QStringLiteral("%1:%2").arg(cds.value(row, cds.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).index()).toLongLong())
                                             .arg(cds.value(row, cds.fieldByName(QStringLiteral("PADRAO")).index()).toInt());
        return result;
    }
};

struct NewCustomerCase {
    const char *name;
    double decentralized;
    QStringList expected;
};

class NewCustomerTablesTest : public PriceTablesTest, public ::testing::WithParamInterface<NewCustomerCase> {};

TEST_P(NewCustomerTablesTest, ListsTheAgentsTablesThatAreNotCancelled)
{
    const double customer = addCustomer(rows);
    const double agent = addAgent(rows, {1});
    // Table 1 of company 1, table 8 of company 1 (cancelled), table 11 of company 2.
    for (int table : {11, 8, 1})
        rows.insert(QStringLiteral("zelta_ven.tabela_preco_representante"), QStringLiteral("codigo_representante"),
                    {{QStringLiteral("codigo_representante"), agent}, {QStringLiteral("sequencial_tabela_preco"), table}});
    // The new customer has no price tables of its own, so the agent's links decide. With the flag
    // 0 table 11 of the other company stays in the list, with 1 it drops out; the cancelled table
    // 8 is missing both times.
    dm->ConsultaTabelaPreco(customer, agent, GetParam().decentralized, company, 0);
    QStringList tables = listed();
    // Membership matters here, not order. Sorted as text, "11:0" stands before "1:0" because the
    // character '1' is lower than ':', and the expected lists are written that way.
    tables.sort();
    EXPECT_EQ(tables, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Decentralized, NewCustomerTablesTest,
                         ::testing::Values(NewCustomerCase{"EveryCompany", 0, {"11:0", "1:0"}},
                                           NewCustomerCase{"OnlyTheWorkingCompany", 1, {"1:0"}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The screen takes the first acceptable table of the list: the agent's tables come in the order a
// set union sorts them (number, then description), not in the order the server happens to produce.
TEST_F(PriceTablesTest, TheAgentsTablesComeInTheOrderOfTheirNumbers)
{
    const double customer = addCustomer(rows);
    const QString text = dm->ConsultaTabelaPreco(customer, 1, 0, company, 0);
    // This is not ascending numeric order: 11 stands before 1, and 12 before 2.
    EXPECT_EQ(listed(), (QStringList{"11:0", "1:0", "12:0", "2:0", "3:0", "4:0", "5:0", "6:0", "7:0"}));

    // Here the server's own order of the union differs (another company's table first).
    QStringList unordered;
    // Runs the same statement without its final ORDER BY. If that marker were not found,
    // lastIndexOf() would give -1 and left() would return the whole text, so the sorted statement
    // would run again and the last check would fail.
    db::Cursor cursor = Global_Library->DBXConnection.select(text.left(text.lastIndexOf(QStringLiteral("\n ORDER BY"))));
    while (cursor.next())
        unordered << QStringLiteral("%1:0").arg(cursor.value(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).toLongLong());
    // Shows that the sort has an effect: if both orders agreed, the first expectation would pass
    // even without an ORDER BY.
    EXPECT_NE(unordered, listed());
}

TEST_F(PriceTablesTest, ACustomerTableThatIsAlsoTheCurrentOneIsListedOnceWithTheCustomersDefault)
{
    const double customer = addCustomer(rows);
    for (auto [table, standard] : {std::pair{2, 1}, std::pair{4, 0}})
        rows.insert(QStringLiteral("zelta_fin.cliente_tabela_preco"), QStringLiteral("codigo_cliente"),
                    {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("sequencial_tabela_preco"), table},
                     {QStringLiteral("padrao"), standard}});
    // Table 2 is both linked to the customer and passed as the current one. It must come out as a
    // single row with the link's PADRAO of 1, not also as "2:0".
    dm->ConsultaTabelaPreco(customer, agent, 0, company, 2);
    EXPECT_EQ(listed(), (QStringList{"2:1", "4:0"}));
    // Table 1 is current but not linked to the customer, so it joins the two linked tables with
    // PADRAO 0.
    dm->ConsultaTabelaPreco(customer, agent, 0, company, 1);
    EXPECT_EQ(listed(), (QStringList{"1:0", "2:1", "4:0"}));
}

TEST_F(PriceTablesTest, TheStatementCarriesItsValuesAsNumbersOnly)
{
    const double customer = addCustomer(rows);
    const QString text = dm->ConsultaTabelaPreco(customer, -3, 1, 1, 0); // no table of the customer: the agent's
    // The placeholder pattern below looks for upper-case names, so it relies on the text having no
    // lower-case letters.
    EXPECT_EQ(text, text.toUpper());
    // Matches a colon that begins a parameter name, but not a cast such as ::INTEGER: its first
    // colon is followed by another colon, and the lookbehind rules out the second.
    static const QRegularExpression placeholder(QStringLiteral("(?<!:):[A-Z_]"));
    EXPECT_FALSE(text.contains(placeholder)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("= (-3)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(" WHERE TMP.CODIGO_EMPRESA = 1\n ORDER BY "))) << text.toStdString();
    // The returned text must be the very statement the query holds, since other tests rerun that
    // text to study its result.
    EXPECT_EQ(dm->Q_TabelaPreco->sql(), text);
    EXPECT_TRUE(dm->cds_tabelapreco->active());
    // Nothing is linked to agent -3, so the dataset is open but has no rows.
    EXPECT_TRUE(dm->cds_tabelapreco->isEmpty());
}

// Order categories ----------------------------------------------------------------------------------

// The category filter of company 1 for one test.
void setCategoryFilter(AddedRows &rows, const QVariant &mode)
{
    // The present value is read before the change, because the second statement needs it to
    // restore the company's row, which the test did not add. Both statements draw on one parameter
    // list: the first uses :M, the second :O.
    const QVariant original = tmtest::admin().scalar(
        QStringLiteral("SELECT filtro_categoria_pedido FROM zelta_ven.parametros WHERE codigo_empresa = 1"));
    rows.change(QStringLiteral("UPDATE zelta_ven.parametros SET filtro_categoria_pedido = :M WHERE codigo_empresa = 1"),
                QStringLiteral("UPDATE zelta_ven.parametros SET filtro_categoria_pedido = :O WHERE codigo_empresa = 1"),
                {{QStringLiteral("M"), mode}, {QStringLiteral("O"), original}});
}

void linkCategory(AddedRows &rows, const QString &table, const QString &column, double owner, int category, int standard)
{
    // A link is identified by owner and category together, so the insert is paired with a delete
    // on both columns. Table and column names go in through arg() because SQL parameters can stand
    // for values but not for names, and "default" is quoted because it is a reserved word.
    rows.change(QStringLiteral("INSERT INTO %1 (%2, sequencial_categoria_pedido, \"default\") VALUES (:O, :C, :D)").arg(table, column),
                QStringLiteral("DELETE FROM %1 WHERE %2 = :O AND sequencial_categoria_pedido = :C").arg(table, column),
                {{QStringLiteral("O"), owner}, {QStringLiteral("C"), category}, {QStringLiteral("D"), standard}});
}

void linkToAgent(AddedRows &rows, double agent, int category, int standard)
{
    linkCategory(rows, QStringLiteral("zelta_ven.categoria_pedido_representante"), QStringLiteral("codigo_representante"), agent,
                 category, standard);
}

void linkToCustomer(AddedRows &rows, double customer, int category, int standard)
{
    linkCategory(rows, QStringLiteral("zelta_ven.categoria_pedido_cliente"), QStringLiteral("codigo_cliente"), customer,
                 category, standard);
}

struct CategoryCase {
    const char *name;
    QVariant mode;
    // In the listed order; the first entry is also the category the lookup must return.
    QList<int> categories;
    int standardOfCategory2; // "Padrão" listed for the category both link
};

class CategoryTest : public DataModuleTest, public ::testing::WithParamInterface<CategoryCase> {};

// The agent links categories 1 (its default) and 2; the customer links 2 (its default) and 4.
TEST_P(CategoryTest, TheFilterChoosesWhoseCategoriesAreOfferedAndInWhichOrder)
{
    setCategoryFilter(rows, GetParam().mode);
    const double agentCode = addAgent(rows, {1});
    const double customer = addCustomer(rows);
    linkToAgent(rows, agentCode, 1, 1);
    linkToAgent(rows, agentCode, 2, 0);
    linkToCustomer(rows, customer, 2, 1);
    linkToCustomer(rows, customer, 4, 0);

    const double standard = dm->buscaCategoriasPedido(customer, agentCode, company);
    QList<int> offered;
    for (const QVariant &v : column(*dm->CDS_Categoria, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")))
        offered << v.toInt();
    // Category 2 is linked by both sides but listed once. In mode 2 the agent's 1 and 2 come first
    // and the customer's 4 follows; in mode 3 the customer's 2 and 4 come first and the agent's 1
    // follows.
    EXPECT_EQ(offered, GetParam().categories);
    EXPECT_EQ(standard, GetParam().categories.first());
    // Moves to the row of category 2, which the field checks after it read.
    ASSERT_TRUE(dm->CDS_Categoria->locate(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), 2));
    // Category 2 is the customer's default but not the agent's, so this flag tells whose link
    // supplied the row: 1 for the customer's, 0 for the agent's.
    EXPECT_EQ(dm->CDS_Categoria->fieldByName(QStringLiteral("Padrão")).asInteger(), GetParam().standardOfCategory2);
    // The expected text has 31 characters, so the cut at 35 leaves it whole.
    EXPECT_EQ(dm->CDS_Categoria->fieldByName(QStringLiteral("DESCRICAO")).asString(),
              QStringLiteral("2 - VENDA COM LIMITE DE CRÉDITO").left(35));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A null filter and the unknown value 7 must both give the same result as mode 0, the agent's
// categories alone.
INSTANTIATE_TEST_SUITE_P(
    Modes, CategoryTest,
    ::testing::Values(CategoryCase{"Agent", 0, {1, 2}, 0}, CategoryCase{"Customer", 1, {2, 4}, 1},
                      CategoryCase{"AgentFirst", 2, {1, 2, 4}, 0}, CategoryCase{"CustomerFirst", 3, {2, 4, 1}, 1},
                      CategoryCase{"NoFilter", QVariant(QMetaType::fromType<double>()), {1, 2}, 0},
                      CategoryCase{"UnknownFilter", 7, {1, 2}, 0}),
    [](const auto &info) { return std::string(info.param.name); });

struct MissingCategoryCase {
    const char *name;
    int mode;
    const char *whose;
};

class MissingCategoryTest : public DataModuleTest, public ::testing::WithParamInterface<MissingCategoryCase> {};

TEST_P(MissingCategoryTest, WarnsAndGivesNoCategory)
{
    setCategoryFilter(rows, GetParam().mode);
    // Neither the new customer nor the new agent has a category link, so every mode ends without a
    // match and returns 0.
    EXPECT_EQ(dm->buscaCategoriasPedido(addCustomer(rows), addAgent(rows, {}), company), 0);
    // An assertion rather than an expectation, because the checks after it index the first prompt.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].buttons, framework::PromptButtons::Ok);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Categoria de Pedido não localizada! \rVerifique: \r1) Se a Categoria está ativa\r"
                             "2) Se existe Categoria parametrizada %1\r3) Se a Categoria é permitida para a empresa do Pedido")
                  .arg(QString::fromUtf8(GetParam().whose)));
    // The dataset stays open after the warning, even though no category was found.
    EXPECT_TRUE(dm->CDS_Categoria->active());
}

INSTANTIATE_TEST_SUITE_P(Modes, MissingCategoryTest,
                         ::testing::Values(MissingCategoryCase{"Agent", 0, "para o Agente."},
                                           MissingCategoryCase{"Customer", 1, "para o Cliente."},
                                           MissingCategoryCase{"AgentFirst", 2, "para o Cliente ou Agente."},
                                           MissingCategoryCase{"CustomerFirst", 3, "para o Cliente ou Agente."}),
                         [](const auto &info) { return std::string(info.param.name); });

// Billing species ---------------------------------------------------------------------------------

class BillingSpeciesTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The base class must run first: it creates the module whose query is opened next.
        DataModuleTest::SetUp();
        reopen(*dm->Q_ParametrosVendas, {{"CODIGO_EMPRESA", company}});
        customer = addCustomer(rows);
    }
    void ownSpecies(int species, int standard)
    {
        rows.insert(QStringLiteral("zelta_fin.especie_cobranca_cliente"), QStringLiteral("codigo_cliente"),
                    {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("id_especie_cobranca"), species},
                     {QStringLiteral("padrao"), standard}});
    }
    void invoicedOrder(int category, int species, int daysAgo)
    {
        // The day is counted back from the server's date, so daysAgo 5 makes a later order than
        // daysAgo 30.
        addOrder(rows, customer,
                 {{QStringLiteral("situacao"), QStringLiteral("F")}, {QStringLiteral("sequencial_categoria_pedido"), category},
                  {QStringLiteral("id_especie_cobranca"), species}, {QStringLiteral("data_criacao"), serverDay(-daysAgo)}});
    }
    static constexpr double everyDayCondition = 5;   // "28 DIAS"
    static constexpr double cashOnlySpecies = 2;     // accepts the cash condition alone
    double customer = 0;
};

TEST_F(BillingSpeciesTest, TheCustomersDefaultSpeciesThatTheConditionAccepts)
{
    // Species 3 is not a default, and species 2 is a default that the condition does not accept.
    // Species 4 alone meets both demands.
    ownSpecies(3, 0);
    ownSpecies(4, 1);
    ownSpecies(cashOnlySpecies, 1);
    EXPECT_EQ(dm->buscaEspecieCobrancaPadrao(everyDayCondition, 1, customer, company), 4);
}

TEST_F(BillingSpeciesTest, ElseTheSpeciesOfTheLatestInvoicedOrderOfTheCategory)
{
    // The customer's one species is not accepted by the condition, so the orders decide. Within
    // category 2 the order of 5 days ago beats the one of 30 days ago, giving species 3. The order
    // of category 1 is the newest of all and would give species 1 if the category were ignored.
    ownSpecies(cashOnlySpecies, 1);
    invoicedOrder(2, 4, 30);
    invoicedOrder(2, 3, 5);
    invoicedOrder(1, 1, 1); // another category
    EXPECT_EQ(dm->buscaEspecieCobrancaPadrao(everyDayCondition, 2, customer, company), 3);
}

TEST_F(BillingSpeciesTest, ElseTheCompanysDefault)
{
    const double companyDefault =
        tmtest::admin()
            .scalar(QStringLiteral("SELECT id_especie_cobranca_padrao FROM zelta_ven.parametros WHERE codigo_empresa = 1"))
            .toDouble();
    // With a company default of 0, the last check would also pass for a lookup that returned 0
    // because it found nothing.
    ASSERT_NE(companyDefault, 0);
    // Both earlier choices are closed off: the customer's default is not accepted by the
    // condition, and the one invoiced order belongs to category 1 while category 2 is asked for.
    ownSpecies(cashOnlySpecies, 1);
    invoicedOrder(1, 1, 1); // another category
    EXPECT_EQ(dm->buscaEspecieCobrancaPadrao(everyDayCondition, 2, customer, company), companyDefault);
}

} // namespace
