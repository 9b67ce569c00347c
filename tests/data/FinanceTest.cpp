#include "ModuleFixture.h"
#include "TestData.h"

#include <QSet>

using namespace dmtest;

namespace {

class LatestBlockTest : public DataModuleTest {
protected:
    void block(double customer, const char *moment, const char *kind)
    {
        rows.insert(QStringLiteral("zelta_fin.historico_bloqueio_cliente"), QStringLiteral("id_historico_bloqueio"),
                    {{QStringLiteral("id_historico_bloqueio"), AddedRows::newKey()}, {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("data"), QString::fromLatin1(moment)}, {QStringLiteral("tipo"), QString::fromLatin1(kind)}});
    }
    void openFinance(double customer)
    {
        reopen(*dm->CDS_Financeiro, *dm->Q_Financeiro, {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", 1.0}});
        reopen(*dm->CDS_FinanceiroRede, *dm->Q_FinanceiroRede, {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", 1.0}});
    }
};

TEST_F(LatestBlockTest, IsEmptyForACustomerNeverBlocked)
{
    const double customer = addCustomer(rows);
    block(customer, "2024-03-06 09:00:00", "D");
    openFinance(customer);
    EXPECT_TRUE(dm->CDS_Financeiro->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).isNull());
    EXPECT_TRUE(dm->CDS_FinanceiroRede->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).isNull());
}

TEST_F(LatestBlockTest, ShowsTheLatestBlockingMomentSharedByTwoEntries)
{
    const double customer = addCustomer(rows);
    block(customer, "2023-11-20 08:30:00", "B");
    block(customer, "2024-03-05 14:07:00", "B");
    block(customer, "2024-03-05 14:07:00", "B");
    block(customer, "2024-03-06 09:00:00", "D"); // a release is not a block
    openFinance(customer);
    EXPECT_EQ(dm->CDS_Financeiro->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).asString(), QStringLiteral("05/03/2024 14:07"));
    EXPECT_EQ(dm->CDS_FinanceiroRede->fieldByName(QStringLiteral("ULTIMO_BLOQUIEO")).asDateTime(),
              QDateTime(QDate(2024, 3, 5), QTime(14, 7)));
}

// Receivables by the two flags: settled rows with LIQUIDADOS, open rows with ABERTOS.
struct ReceivablesCase {
    const char *name;
    int settled;
    int open;
    QSet<QString> expected; // "TIPO:number"
};

class ReceivablesTest : public DataModuleTest, public ::testing::WithParamInterface<ReceivablesCase> {};

TEST_P(ReceivablesTest, ListedByTheSettledAndOpenFlags)
{
    const double customer = addCustomer(rows);
    const auto title = [&](const char *number, double company, bool settled) {
        db::Params values{{QStringLiteral("sequencial_titulo_receber"), AddedRows::newKey()},
                          {QStringLiteral("codigo_empresa"), company}, {QStringLiteral("codigo_cliente"), customer},
                          {QStringLiteral("numero_titulo"), QString::fromLatin1(number)},
                          {QStringLiteral("data_emissao"), serverDay(-40)}, {QStringLiteral("data_vencimento"), serverDay(-10)},
                          {QStringLiteral("valor"), 100}};
        if (settled)
            values.set(QStringLiteral("data_baixa"), serverDay(-5)).set(QStringLiteral("valor_recebido"), 100);
        rows.insert(QStringLiteral("zelta_fin.titulo_receber"), QStringLiteral("sequencial_titulo_receber"), values);
    };
    title("T-OPEN", 1, false);
    title("T-PAID", 1, true);
    title("T-OTHER-COMPANY", 2, false);
    const double cheque = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_fin.cheque_pre"), QStringLiteral("id_cheque_pre"),
                {{QStringLiteral("id_cheque_pre"), cheque}, {QStringLiteral("codigo_empresa"), 1},
                 {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("numero_cheque"), 777},
                 {QStringLiteral("data_cheque"), serverDay(-20)}, {QStringLiteral("vencimento"), serverDay(10)},
                 {QStringLiteral("valor"), 50}});
    rows.insert(QStringLiteral("zelta_fin.movimento_cheque"), QStringLiteral("id_movimento_cheque"),
                {{QStringLiteral("id_movimento_cheque"), AddedRows::newKey()}, {QStringLiteral("id_cheque_pre"), cheque},
                 {QStringLiteral("data"), serverDay(-3)}, {QStringLiteral("tipo"), 2},
                 {QStringLiteral("id_motivo_devolucao_cheque"), 11}});

    reopen(*dm->CDS_TitulosReceber, *dm->Q_TitulosReceber,
           {{"CODIGO_CLIENTE", customer}, {"CODIGO_EMPRESA", 1.0}, {"LIQUIDADOS", GetParam().settled}, {"ABERTOS", GetParam().open}});
    dataset::ClientDataSet &cds = *dm->CDS_TitulosReceber;
    QSet<QString> listed;
    for (int row = 0; row < cds.recordCount(); ++row) {
        cds.moveTo(row);
        listed << cds.fieldByName(QStringLiteral("TIPO")).asString() + u':' + cds.fieldByName(QStringLiteral("NUMERO_TITULO")).asString();
        EXPECT_EQ(cds.fieldByName(QStringLiteral("QUANTIDADE_TITULO")).asInteger(), cds.recordCount());
        if (cds.fieldByName(QStringLiteral("TIPO")).asString() == QStringLiteral("CHE")) {
            EXPECT_EQ(cds.fieldByName(QStringLiteral("MOTIVO_DEVOLUCAO")).asString(),
                      QStringLiteral("11 - CHEQUE SEM FUNDOS (1ª APRESENTAÇÃO)"));
            EXPECT_FALSE(cds.fieldByName(QStringLiteral("DATA_DEVOLUCAO")).isNull());
        }
    }
    EXPECT_EQ(listed, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ReceivablesTest,
    ::testing::Values(ReceivablesCase{"Neither", 0, 0, {}},
                      ReceivablesCase{"Both", 1, 1, {"TIT:T-OPEN", "TIT:T-PAID", "CHE:777"}},
                      ReceivablesCase{"SettledOnly", 1, 0, {"TIT:T-PAID"}},
                      ReceivablesCase{"OpenOnly", 0, 1, {"TIT:T-OPEN", "CHE:777"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
