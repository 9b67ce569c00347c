/*
 * Checks the financial figures that the data module returns for a customer: the latest block, the
 * receivables and the credit. Most tests add their own customer with entries, titles, cheques or
 * orders, open the query with its parameters and compare fields with figures worked out by hand.
 * Two tests instead run over customers already in the database and compare the results with SQL
 * written out here as a reference. Rows have to be added before the dataset is opened, and a later
 * change shows only after it is closed and opened again.
 */
#include "ModuleFixture.h"
#include "TestData.h"

#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QSet>

using namespace dmtest;

namespace {

// Reads the same field, ULTIMO_BLOQUIEO, from CDS_Financeiro and CDS_FinanceiroRede, so that both
// queries are held to the same rule for the latest block.
class LatestBlockTest : public DataModuleTest {
protected:
    // Adds one history entry, with kind "B" for a block and "D" for a release. Each entry has a
    // key of its own, so two of them can share customer, moment and kind.
    void block(double customer, const char *moment, const char *kind)
    {
        rows.insert(QStringLiteral("zelta_fin.historico_bloqueio_cliente"), QStringLiteral("id_historico_bloqueio"),
                    {{QStringLiteral("id_historico_bloqueio"), AddedRows::newKey()}, {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("data"), QString::fromLatin1(moment)}, {QStringLiteral("tipo"), QString::fromLatin1(kind)}});
    }
    // Both datasets are opened with the same customer and company 1. Call it after the entries are
    // added, or they will be missing from the results.
    void openFinance(double customer)
    {
        reopen(*dm->CDS_Financeiro, *dm->Q_Financeiro, {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", 1.0}});
        reopen(*dm->CDS_FinanceiroRede, *dm->Q_FinanceiroRede, {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", 1.0}});
    }
};

TEST_F(LatestBlockTest, IsEmptyForACustomerNeverBlocked)
{
    const double customer = addCustomer(rows);
    // The only entry is a release, so a query that took the latest entry of any kind would show
    // this date instead of null.
    block(customer, "2024-03-06 09:00:00", "D");
    openFinance(customer);
    EXPECT_TRUE(dm->CDS_Financeiro->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).isNull());
    EXPECT_TRUE(dm->CDS_FinanceiroRede->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).isNull());
}

TEST_F(LatestBlockTest, ShowsTheLatestBlockingMomentSharedByTwoEntries)
{
    const double customer = addCustomer(rows);
    block(customer, "2023-11-20 08:30:00", "B");
    // Two blocks at the same moment must still give one value; a lookup that expects a single row
    // for the latest date would find two. The older block shows that the latest one is chosen.
    block(customer, "2024-03-05 14:07:00", "B");
    block(customer, "2024-03-05 14:07:00", "B");
    block(customer, "2024-03-06 09:00:00", "D"); // a release is not a block
    openFinance(customer);
    // The text form leaves out the seconds, while the check after it compares the full date and
    // time.
    EXPECT_EQ(dm->CDS_Financeiro->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).asString(), QStringLiteral("05/03/2024 14:07"));
    EXPECT_EQ(dm->CDS_FinanceiroRede->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).asDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
}

// Receivables by the two flags: settled rows with LIQUIDADOS, open rows with ABERTOS.
struct ReceivablesCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits or underscores.
    const char *name;
    // Passed on as LIQUIDADOS and ABERTOS, where 1 asks for that group and 0 leaves it out.
    int settled;
    int open;
    QSet<QString> expected; // "TIPO:number"
};

// Each case builds the same titles and the same cheque; only the two flags and the expected set
// differ.
class ReceivablesTest : public DataModuleTest, public ::testing::WithParamInterface<ReceivablesCase> {};

TEST_P(ReceivablesTest, ListedByTheSettledAndOpenFlags)
{
    const double customer = addCustomer(rows);
    // Adds a title of 100 that fell due ten days ago. The due date is the same for settled and
    // open titles, so only the settlement can tell them apart.
    const auto title = [&](const char *number, double company, bool settled) {
        db::Params values{{QStringLiteral("sequencial_titulo_receber"), AddedRows::newKey()},
                          {QStringLiteral("codigo_empresa"), company}, {QStringLiteral("codigo_cliente"), customer},
                          {QStringLiteral("numero_titulo"), QString::fromLatin1(number)},
                          {QStringLiteral("data_emissao"), serverDay(-40)}, {QStringLiteral("data_vencimento"), serverDay(-10)},
                          {QStringLiteral("valor"), 100}};
        // A settled title carries both a settlement date and the full amount received; an open one
        // has neither.
        if (settled)
            values.set(QStringLiteral("data_baixa"), serverDay(-5)).set(QStringLiteral("valor_recebido"), 100);
        rows.insert(QStringLiteral("zelta_fin.titulo_receber"), QStringLiteral("sequencial_titulo_receber"), values);
    };
    title("T-OPEN", 1, false);
    title("T-PAID", 1, true);
    // This title belongs to company 2 while the query is opened for company 1, so it is in none of
    // the expected sets.
    title("T-OTHER-COMPANY", 2, false);
    // The key is kept because the movement added below has to refer to this cheque.
    const double cheque = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_fin.cheque_pre"), QStringLiteral("id_cheque_pre"),
                {{QStringLiteral("id_cheque_pre"), cheque}, {QStringLiteral("codigo_empresa"), 1},
                 {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("numero_cheque"), 777},
                 {QStringLiteral("data_cheque"), serverDay(-20)}, {QStringLiteral("vencimento"), serverDay(10)},
                 {QStringLiteral("valor"), 50}});
    // This movement gives the cheque the return date and reason 11 that are checked in the loop.
    // The cheque has no settlement date and so is expected among the open rows.
    rows.insert(QStringLiteral("zelta_fin.movimento_cheque"), QStringLiteral("id_movimento_cheque"),
                {{QStringLiteral("id_movimento_cheque"), AddedRows::newKey()}, {QStringLiteral("id_cheque_pre"), cheque},
                 {QStringLiteral("data"), serverDay(-3)}, {QStringLiteral("tipo"), 2},
                 {QStringLiteral("id_motivo_devolucao_cheque"), 11}});

    reopen(*dm->CDS_TitulosReceber, *dm->Q_TitulosReceber,
           {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", 1.0}, {"LIQUIDADOS", GetParam().settled}, {"ABERTOS", GetParam().open}});
    dataset::ClientDataSet &cds = *dm->CDS_TitulosReceber;
    // A set is used because the order of the rows is not part of what is tested.
    QSet<QString> listed;
    for (int row = 0; row < cds.recordCount(); ++row) {
        cds.moveTo(row);
        listed << cds.fieldByName(QStringLiteral("TIPO")).asString() + u':' + cds.fieldByName(QStringLiteral("NUMERO_TITULO")).asString();
        // The total is repeated in each row: with both flags set there are three rows, and each
        // must say 3. With neither flag the loop does not run, and the comparison of the sets
        // alone decides.
        EXPECT_EQ(cds.fieldByName(QStringLiteral("QUANTIDADE_TITULO")).asInteger(), cds.recordCount());
        if (cds.fieldByName(QStringLiteral("TIPO")).asString() == QStringLiteral("CHE")) {
            EXPECT_EQ(cds.fieldByName(QStringLiteral("MOTIVO_DEVOLUCAO")).asString(),
                      QStringLiteral("11 - CHEQUE SEM FUNDOS (1ª APRESENTAÇÃO)"));
            EXPECT_FALSE(cds.fieldByName(QStringLiteral("DATA_DEVOLUCAO")).isNull());
        }
    }
    EXPECT_EQ(listed, GetParam().expected);
}

// Covers the four combinations of the flags. Asking for neither group has to give an empty list,
// not an unfiltered one.
INSTANTIATE_TEST_SUITE_P(
    Flags, ReceivablesTest,
    ::testing::Values(ReceivablesCase{"Neither", 0, 0, {}},
                      ReceivablesCase{"Both", 1, 1, {"TIT:T-OPEN", "TIT:T-PAID", "CHE:777"}},
                      ReceivablesCase{"SettledOnly", 1, 0, {"TIT:T-PAID"}},
                      ReceivablesCase{"OpenOnly", 0, 1, {"TIT:T-OPEN", "CHE:777"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Credit figures of the order checks.
class CreditFiguresTest : public DataModuleTest {};

// Works out the available credit from one approved order with three kinds of items, next to two
// orders that must not count: the current one and one that is not approved.
TEST_F(CreditFiguresTest, AvailableCreditLessTheOtherApprovedOrdersValuedByTheirUnits)
{
    const double customer = addCustomer(rows, {{QStringLiteral("limite_credito"), 1000}, {QStringLiteral("bloqueio_limite"), 1}});
    const double approved = addOrder(rows, customer);
    // The quantity is multiplied by the price alone, without the weight of the box: 2 x 10 = 20.
    addItem(rows, approved, addProduct(rows), {{QStringLiteral("quantidade"), 2}});  // 2 boxes of 20 kg at 10
    // With KG as the weight unit, an item sold by the piece is valued by its net weight: 2 x 1.5
    // kg x 10 = 30.
    const double kilograms = addProduct(rows, {{QStringLiteral("codigo_unidade_peso"), QStringLiteral("KG")},
                                               {QStringLiteral("peso_liquido"), 1.5}});
    addItem(rows, approved, kilograms, {{QStringLiteral("quantidade"), 2}});        // 3 kg at 10
    // For type "P" the quantity is already a weight, so the product's own weight is not applied: 3
    // x 10 = 30.
    addItem(rows, approved, addProduct(rows),
            {{QStringLiteral("tipo_unidade_medida"), QStringLiteral("P")}, {QStringLiteral("quantidade"), 3}}); // 3 kg at 10
    // The order being checked is approved too, but it is named in SEQUENCIAL_PEDIDO and left out.
    // If it counted, its items would take another 100 from the credit.
    const double current = addOrder(rows, customer);
    addItem(rows, current, addProduct(rows), {{QStringLiteral("quantidade"), 10}});
    // Situation "E" is not approved, so these 50 boxes must leave the figure unchanged.
    const double pending = addOrder(rows, customer, {{QStringLiteral("situacao"), QStringLiteral("E")}});
    addItem(rows, pending, addProduct(rows), {{QStringLiteral("quantidade"), 50}});

    reopen(*dm->Q_LimiteCliente, {{"TOLERANCIA", 10.0}, {"SEQUENCIAL_PEDIDO", current}, {"CLIENTE", customer}});
    // The tolerance is a percentage of the limit: 10 percent of 1000 adds 100. Less the 80 of the
    // approved order, 1020 remains.
    EXPECT_DOUBLE_EQ(dm->Q_LimiteCliente->fieldByName(QStringLiteral("DISPONIVEL")).asFloat(), 1000 + 100 - (20 + 30 + 30));
    EXPECT_EQ(dm->Q_LimiteCliente->fieldByName(QStringLiteral("BLOQUEIO_LIMITE")).asInteger(), 1);
}

// The largest purchase and the greatest delay of the credit data cover the listed customers, or the
// customer's whole chain when it has a head office: the same rows as with the two cases tested one
// by one, for customers of each kind listed together and alone.
const QString coveredFiguresReference = QStringLiteral(R"(
WITH listados AS (SELECT DISTINCT k.numero AS codigo_cliente FROM zelta.clausula_in k WHERE k.chave = 1),
titulos AS (
  SELECT t.* FROM zelta_fin.titulo_receber t
    JOIN zelta_fis.empresa e ON e.codigo_empresa = t.codigo_empresa AND e.participa_credito_cobranca = 1),
cheques AS (
  SELECT ch.* FROM zelta_fin.cheque_pre ch
    JOIN zelta_fis.empresa e ON e.codigo_empresa = ch.codigo_empresa AND e.participa_credito_cobranca = 1)
SELECT c.codigo_cliente, coalesce(mc.valor, 0) AS maior_compra, mc.data_emissao AS data_maior_compra, atr.atraso
  FROM listados l
  JOIN zelta_fin.cliente c ON c.codigo_cliente = l.codigo_cliente
  LEFT JOIN LATERAL (
        SELECT t.valor, t.data_emissao FROM titulos t
         WHERE (c.cgc_matriz IS NULL AND t.codigo_cliente IN (SELECT codigo_cliente FROM listados))
            OR (c.cgc_matriz IS NOT NULL AND t.codigo_cliente IN (SELECT m.codigo_cliente FROM zelta_fin.cliente m
                                                                   WHERE m.cgc_matriz = c.cgc_matriz))
         ORDER BY t.valor DESC, t.data_emissao DESC LIMIT 1) mc ON true
  LEFT JOIN LATERAL (
        SELECT max(d.dias) AS atraso
          FROM (SELECT extract(epoch FROM t.data_baixa
                         - zelta_fin.pkg_financeiro__vencimento_prorrogado(t.codigo_empresa, t.data_vencimento)) / 86400 AS dias
                  FROM titulos t
                 WHERE t.data_baixa IS NOT NULL
                   AND ((c.cgc_matriz IS NULL AND t.codigo_cliente IN (SELECT codigo_cliente FROM listados))
                        OR (c.cgc_matriz IS NOT NULL AND t.codigo_cliente IN (SELECT m.codigo_cliente FROM zelta_fin.cliente m
                                                                               WHERE m.cgc_matriz = c.cgc_matriz)))
                UNION ALL
                SELECT extract(epoch FROM ch.data_baixa
                         - zelta_fin.pkg_financeiro__vencimento_prorrogado(ch.codigo_empresa, ch.data_cheque)) / 86400
                  FROM cheques ch
                 WHERE ch.data_baixa IS NOT NULL
                   AND ((c.cgc_matriz IS NULL AND ch.codigo_cliente IN (SELECT codigo_cliente FROM listados))
                        OR (c.cgc_matriz IS NOT NULL AND ch.codigo_cliente IN (SELECT m.codigo_cliente FROM zelta_fin.cliente m
                                                                                WHERE m.cgc_matriz = c.cgc_matriz)))) d) atr ON true
 ORDER BY c.codigo_cliente)");

TEST_F(CreditFiguresTest, TheCreditDataCoverTheListedCustomersOrTheWholeChain)
{
    // Both sides are compared as text, and a null gets a word of its own so that it cannot pass
    // for an empty value or a zero.
    const auto text = [](const QVariant &value) { return value.isNull() ? QStringLiteral("null") : value.toString(); };
    const QStringList columns{QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("MAIOR_COMPRA"),
                              QStringLiteral("DATA_MAIOR_COMPRA"), QStringLiteral("ATRASO")};
    // Stores of both chains and customers outside chains together (1020 to 1045); a head office, one
    // of its stores, a store that ignores its head office's limit and a customer outside chains alone.
    QVariantList together;
    // Puts 26 customers in one list. A customer without a head office gets the figures of all the
    // listed customers, so its values can differ from those it shows when listed alone.
    for (int customer = 1020; customer <= 1045; ++customer)
        together << double(customer);
    for (const QVariantList &listed : {together, QVariantList{1001.0}, QVariantList{1002.0}, QVariantList{1036.0},
                                       QVariantList{1040.0}}) {
        // The dataset and the reference query both depend on clause list 1. It is emptied before
        // each pass, or the customers of the previous pass would still count.
        P_Limpa_Clausula_In(1);
        P_Insere_Clausula_In(1, listed);
        // Closing and opening makes the dataset read the new list; otherwise it would keep the
        // rows of the previous pass.
        dm->CDS_DadosCredito->close();
        dm->CDS_DadosCredito->open();
        QStringList ours, reference;
        // The rows are compared by position, and the reference sorts by customer code, so the
        // dataset has to deliver that order too.
        for (int row = 0; row < dm->CDS_DadosCredito->recordCount(); ++row) {
            QStringList values;
            for (const QString &name : columns)
                values << text(dm->CDS_DadosCredito->value(row, dm->CDS_DadosCredito->fieldByName(name).index()));
            ours << values.join(u'|');
        }
        // Reads the same four columns in the same order as above, so that each joined line can be
        // compared directly.
        db::Cursor cursor = Global_Library->DBXConnection.select(coveredFiguresReference);
        while (cursor.next()) {
            QStringList values;
            for (const QString &name : columns)
                values << text(cursor.value(name));
            reference << values.join(u'|');
        }
        // Each listed customer must have a row, even without titles or cheques. This also keeps
        // two empty results from passing as equal.
        EXPECT_EQ(ours.size(), listed.size());
        EXPECT_EQ(ours, reference) << listed.size() << " listed";
    }
    // Leaves the list empty, so that a later test does not start with these customers in it.
    P_Limpa_Clausula_In(1);
}

// The other approved orders that reduce the available credit are the customer's, or its whole chain's
// when it has a head office: the same figure as with the two cases tested apart, for customers of
// both chains and outside them.
TEST_F(CreditFiguresTest, TheOtherApprovedOrdersAreTheCustomersOrItsChains)
{
    // Values items as the test with hand-made orders does: by net weight when a kilogram product
    // is sold by the piece, otherwise by quantity and price. It counts each approved order and
    // leaves none out as the current one.
    const QString reference = QStringLiteral(R"(
SELECT coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'U' AND coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'
                         THEN i.quantidade * pr.peso_liquido * i.valor_unitario
                         ELSE i.quantidade * i.valor_unitario END), 0)
  FROM zelta_fin.cliente c, zelta_ven.pedido p
  JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
  JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
 WHERE c.codigo_cliente = :C AND p.situacao = 'A'
   AND ((c.cgc_matriz IS NULL AND p.codigo_cliente = c.codigo_cliente)
        OR (c.cgc_matriz IS NOT NULL AND p.codigo_cliente IN (SELECT m.codigo_cliente FROM zelta_fin.cliente m
                                                               WHERE m.cgc_matriz = c.cgc_matriz))))");
    // Counts the customers whose approved orders really lower the credit.
    int withOrders = 0;
    for (int customer = 1001; customer <= 1060; ++customer) {
        const double approved = Global_Library->DBXConnection.scalar(reference, {{QStringLiteral("C"), customer}}).toDouble();
        // This is the credit before the orders are taken off: the limit less the debt, both from
        // the database's own functions, with a null read as zero.
        const double credit = Global_Library->DBXConnection
                                  .scalar(QStringLiteral("SELECT coalesce(zelta_fin.pkg_cliente__limite_credito(:C), 0)"
                                                         " - coalesce(zelta_fin.pkg_cliente__valor_debito(:C), 0)"),
                                          {{QStringLiteral("C"), customer}})
                                  .toDouble();
        // With a tolerance of 0 nothing is added to the limit, and with order 0 no approved order
        // is left out, so the figure can be compared with credit less approved orders.
        reopen(*dm->Q_LimiteCliente, {{"TOLERANCIA", 0.0}, {"SEQUENCIAL_PEDIDO", 0.0}, {"CLIENTE", double(customer)}});
        // The small margin allows for rounding, since the two sides reach the figure through
        // different sums and conversions.
        EXPECT_NEAR(dm->Q_LimiteCliente->fieldByName(QStringLiteral("DISPONIVEL")).asFloat(), credit - approved, 1e-6)
            << "customer " << customer;
        withOrders += approved > 0 ? 1 : 0;
    }
    // If hardly any of the 60 customers had approved orders, the comparisons would hold without
    // testing the rule, so more than ten must have them.
    EXPECT_GT(withOrders, 10);
}

TEST_F(CreditFiguresTest, TheCustomersOwnDebtAndBalance)
{
    // The state registration is given with blanks, punctuation and a small letter on purpose: "
    // 12.345-678/9x " has to come back as "123456789X".
    const double customer = addCustomer(rows, {{QStringLiteral("limite_credito"), 1000},
                                               {QStringLiteral("inscricao_estadual"), QStringLiteral(" 12.345-678/9x ")}});
    // Part of this title has been received, so only 100 - 30 = 70 counts as debt.
    rows.insert(QStringLiteral("zelta_fin.titulo_receber"), QStringLiteral("sequencial_titulo_receber"),
                {{QStringLiteral("sequencial_titulo_receber"), AddedRows::newKey()}, {QStringLiteral("codigo_empresa"), 1},
                 {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("numero_titulo"), QStringLiteral("T1")},
                 {QStringLiteral("data_emissao"), serverDay(-10)}, {QStringLiteral("data_vencimento"), serverDay(10)},
                 {QStringLiteral("valor"), 100}, {QStringLiteral("valor_recebido"), 30}});
    // The cheque has not been settled and counts in full, which brings the debt to 70 + 50 = 120.
    rows.insert(QStringLiteral("zelta_fin.cheque_pre"), QStringLiteral("id_cheque_pre"),
                {{QStringLiteral("id_cheque_pre"), AddedRows::newKey()}, {QStringLiteral("codigo_empresa"), 1},
                 {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("numero_cheque"), 1},
                 {QStringLiteral("data_cheque"), serverDay(-10)}, {QStringLiteral("vencimento"), serverDay(20)},
                 {QStringLiteral("valor"), 50}});
    reopen(*dm->CDS_Credito_Cliente, *dm->Q_Credito_Cliente,
           {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", company}, {"SEQUENCIAL_PEDIDO", 0.0}});
    dataset::ClientDataSet &credit = *dm->CDS_Credito_Cliente;
    // The checks below read fields of the current row, so the test stops here if there is none.
    ASSERT_EQ(credit.recordCount(), 1);
    EXPECT_EQ(credit.fieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).asString(), QStringLiteral("123456789X"));
    EXPECT_EQ(credit.fieldByName(QStringLiteral("LIMITE_DEBITO")).asFloat(), 120);
    // The balance is the limit less the debt: 1000 - 120 = 880.
    EXPECT_EQ(credit.fieldByName(QStringLiteral("SALDO")).asFloat(), 880);
    // The display text adds two decimals after a comma, which the plain number above does not
    // show.
    EXPECT_EQ(credit.fieldByName(QStringLiteral("SALDO")).displayText(), QStringLiteral("880,00"));

    // Without a situation the customer has no credit row.
    rows.change(QStringLiteral("UPDATE zelta_fin.cliente SET sequencial_situacao_cliente = NULL WHERE codigo_cliente = :C"),
                QStringLiteral("SELECT 1"), {{QStringLiteral("C"), customer}});
    // The situation was removed in the database only; the dataset still holds the row it read
    // before, so it has to be read again. The reversing statement of that change does nothing,
    // because the customer itself was added by this test.
    credit.close();
    credit.open();
    EXPECT_TRUE(credit.isEmpty());
}

} // namespace
