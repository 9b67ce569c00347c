// The credit request window: what it shows of the customer and what a saved request holds.
#include "../data/TestData.h"
#include "customers/U_Solicita_Alteracao_Credito.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "support/AddedRows.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using framework::PromptKind;

// The figures of "Situação do Cliente" as the agent reads them, row by row.
struct Figures {
    // Texts in the order of the window's label list: order limit, credit limit, tolerance, debit,
    // pending orders, balance.
    QStringList cliente;
    QStringList rede; // empty when the chain's column is hidden
};

// gtest builds a fresh fixture object for each test, so rows and now are not shared between tests.
// The server clock is, which is why it is set in SetUp and released in TearDown.
class CreditRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tmtest::moduleSession();
        // Whole seconds, so the timestamp read back from the saved request can be compared for
        // equality.
        now = QDateTime(QDate::currentDate(), QTime(10, 15, 30));
        tmtest::fixServerClock(now);
    }
    // gtest also runs this after a failed ASSERT in the test body, so a fixed clock does not leak
    // into the next test.
    void TearDown() override { tmtest::fixServerClock({}); }

    // A customer of its own with a known credit situation: limit 50 000, order limit 8 000, an
    // open title of 1 200 and an approved order worth 30.
    double customerWithCredit(const db::Params &extra)
    {
        db::Params values{{QStringLiteral("limite_credito"), 50000}, {QStringLiteral("limite_pedido"), 8000},
                          {QStringLiteral("cgc"), QStringLiteral("12345678000195")}};
        // Applied after the defaults, so the caller's columns come on top of them. The figures
        // expected by the first test hold only while the callers leave the two limits alone.
        for (const auto &[name, value] : extra.items())
            values.set(name, value);
        const double customer = dmtest::addCustomer(rows, values);
        // Issued ten days ago and due in twenty, so the title is open but not overdue. Its 1 200
        // is the debit figure.
        rows.insert(QStringLiteral("zelta_fin.titulo_receber"), QStringLiteral("sequencial_titulo_receber"),
                    {{QStringLiteral("sequencial_titulo_receber"), tmtest::AddedRows::newKey()},
                     {QStringLiteral("codigo_empresa"), dmtest::company}, {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("numero_titulo"), QStringLiteral("T1")}, {QStringLiteral("data_emissao"), dmtest::serverDay(-10)},
                     {QStringLiteral("data_vencimento"), dmtest::serverDay(20)}, {QStringLiteral("valor"), 1200}});
        // Three units make the order worth 30, so the product added with default values counts at
        // 10 a unit. A change of that default price changes the pending orders and the balance
        // expected below.
        const double order = dmtest::addOrder(rows, customer);
        dmtest::addItem(rows, order, dmtest::addProduct(rows), {{QStringLiteral("quantidade"), 3}});
        return customer;
    }

    static Figures figures(TF_Solicita_Alteracao_Credito &window)
    {
        Figures shown;
        for (QLabel *label : window.lblCliente)
            shown.cliente << label->text();
        // The labels exist even for a customer without a chain, so visibility decides. isVisibleTo
        // asks whether the label would show if the window did, which does not depend on the window
        // being on screen.
        for (QLabel *label : window.lblRede)
            if (label->isVisibleTo(&window))
                shown.rede << label->text();
        return shown;
    }

    // Counts by customer. As the customer belongs to the test alone, 0 means that the window under
    // test has saved nothing.
    static int requests(double customer)
    {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT count(*) FROM zelta_fin.limite_solicitacao WHERE codigo_cliente = :C"),
                    {{QStringLiteral("C"), customer}})
            .toInt();
    }

    // Removes the requests the window saved for the test's customers.
    void forgetRequests(double customer)
    {
        // Nothing is deleted at the time of the call: the first statement changes nothing and the
        // second is kept as its undo step. Call this after the customer was added, so that the
        // requests are removed before the customer's own row.
        rows.change(QStringLiteral("SELECT 1"), QStringLiteral("DELETE FROM zelta_fin.limite_solicitacao WHERE codigo_cliente = :C"),
                    {{QStringLiteral("C"), customer}});
    }

    tmtest::AddedRows rows;
    QDateTime now;
};

// Follows a request from the entry function to the table: the scripted step works the modal window
// while solicitaAlteracaoCredito is running, and the saved row is read once it has returned.
TEST_F(CreditRequestTest, ALegalPersonWithoutHeadOfficeSavesAPendingRequest)
{
    const double customer = customerWithCredit({{QStringLiteral("razao_social"), QStringLiteral("MERCADO BOA VISTA LTDA")},
                                                {QStringLiteral("nome_fantazia"), QStringLiteral("MERCADO TESTE")}});
    forgetRequests(customer);

    framework::ScriptedModals modals;
    // Neither Rejected (0) nor Accepted (1), so the check on the result also fails when the
    // scripted step never ran.
    int result = -1;
    modals.then([&](QDialog *dialog) {
        // The cast is unchecked and holds because solicitaAlteracaoCredito opens this window; its
        // name is compared after the call.
        auto &window = *static_cast<TF_Solicita_Alteracao_Credito *>(dialog);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalhes Solicitação Limite de Crédito"));
        EXPECT_FALSE(window.B_Novo->isVisibleTo(&window));
        EXPECT_FALSE(window.Novo1->isEnabled());
        EXPECT_EQ(window.edtCodigoCliente->text(), QString::number(qint64(customer)));
        EXPECT_EQ(window.lblDocumento->text(), QStringLiteral("CNPJ "));
        EXPECT_EQ(window.lblNome->text(), QStringLiteral("Razão Social "));
        // The 14 stored digits are shown grouped as 2, 3, 3, 4 and 2.
        EXPECT_EQ(window.edtCgc->text(), QStringLiteral("12.345.678/0001-95"));
        EXPECT_EQ(window.edtRazaoSocial->text(), QStringLiteral("MERCADO BOA VISTA LTDA"));
        EXPECT_EQ(window.edtNomeFantasia->text(), QStringLiteral("MERCADO TESTE"));

        // Limit, order limit, no tolerance without a category, debit, pending orders, balance.
        const Figures shown = figures(window);
        // The order limit of 8 000 comes first, then the credit limit. The balance is 50 000 - 1
        // 200 - 30 = 48 770; the order limit takes no part in it.
        EXPECT_EQ(shown.cliente, (QStringList{QStringLiteral("8.000,00"), QStringLiteral("50.000,00"), QStringLiteral("0,00"),
                                              QStringLiteral("1.200,00"), QStringLiteral("30,00"), QStringLiteral("48.770,00")}));
        // The customer was added without a cgc_matriz, so it belongs to no chain and that column
        // stays hidden.
        EXPECT_TRUE(shown.rede.isEmpty());
        EXPECT_EQ(window.lblUsuario->text(), QStringLiteral("ANA"));

        // Typed in Brazilian notation, with a point for thousands and a comma for decimals; it
        // must reach the table as 65000.5.
        QTest::keyClicks(window.edtValorSolicitado, QStringLiteral("65.000,50"));
        QTest::keyClicks(window.memMotivo, QStringLiteral("Aumento de compras no fim de ano"));
        EXPECT_FALSE(framework::saveScreenshot(&window, QStringLiteral("solicita_alteracao_credito")).isEmpty());
        window.B_Grava->click();
        // Read here because the dialog is only within reach during this step.
        result = window.result();
    });
    // Has to exist before the call, so that a message from the window is recorded and fails the
    // check below.
    framework::ScriptedPrompts prompts;
    customers::solicitaAlteracaoCredito(nullptr, customer);

    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_Solicita_Alteracao_Credito")});
    EXPECT_EQ(result, QDialog::Accepted);
    db::Cursor saved = tmtest::admin().select(
        QStringLiteral("SELECT situacao, origem, usuario, data, valor_solicitado, motivo, data_situacao, id_limite_solicitacao "
                       "FROM zelta_fin.limite_solicitacao WHERE codigo_cliente = :C"),
        {{QStringLiteral("C"), customer}});
    // A fatal check, because the values below are read from this row by their position in the
    // SELECT.
    ASSERT_TRUE(saved.next());
    EXPECT_EQ(saved.value(0).toString(), QStringLiteral("P"));
    EXPECT_EQ(saved.value(1).toString(), QStringLiteral("TE"));
    EXPECT_EQ(saved.value(2).toString(), QStringLiteral("ANA"));
    EXPECT_EQ(saved.value(3).toDateTime(), now);
    EXPECT_DOUBLE_EQ(saved.value(4).toDouble(), 65000.5);
    EXPECT_EQ(saved.value(5).toString(), QStringLiteral("Aumento de compras no fim de ano"));
    // The request is still pending, so it carries no date of a decision yet.
    EXPECT_TRUE(saved.value(6).isNull());
    EXPECT_GT(saved.value(7).toDouble(), 0);
    // A second row would mean that one click on the save button stored the request twice.
    EXPECT_FALSE(saved.next());
}

// Uses the window directly, without the entry function or a scripted modal, so dadosCliente has to
// load the customer before the window is shown.
TEST_F(CreditRequestTest, ANaturalPersonOfAChainShowsTheChainsFigures)
{
    const QString headOfficeCnpj = QStringLiteral("99887766000110");
    // The head office is the customer whose own cgc equals its cgc_matriz. The store below names
    // the same number and so joins the chain.
    const double headOffice = dmtest::addCustomer(rows, {{QStringLiteral("cgc"), headOfficeCnpj},
                                                         {QStringLiteral("cgc_matriz"), headOfficeCnpj},
                                                         {QStringLiteral("limite_credito"), 100000},
                                                         {QStringLiteral("limite_pedido"), 20000}});
    // The store's own credit limit of 1 000 differs from the head office's 100 000, so the figures
    // reveal whose limit is used.
    const double store = dmtest::addCustomer(rows, {{QStringLiteral("cgc"), QStringLiteral("52998224725")},
                                                    {QStringLiteral("cgc_matriz"), headOfficeCnpj},
                                                    {QStringLiteral("tipo_pessoa"), QStringLiteral("F")},
                                                    {QStringLiteral("limite_credito"), 1000},
                                                    {QStringLiteral("limite_pedido"), 5000}});
    forgetRequests(store);
    ASSERT_GT(headOffice, 0);

    TF_Solicita_Alteracao_Credito window;
    window.dadosCliente(store);
    window.show();
    EXPECT_EQ(window.lblDocumento->text(), QStringLiteral("CPF "));
    EXPECT_EQ(window.lblNome->text(), QStringLiteral("Nome "));
    EXPECT_EQ(window.edtCgc->text(), QStringLiteral("529.982.247-25"));
    // The chain's credit is the head office's; only the order limit differs between the columns.
    const Figures shown = figures(window);
    // Neither customer has titles or orders, so the balance is the full 100 000. The store's 1 000
    // appears in neither column.
    EXPECT_EQ(shown.cliente, (QStringList{QStringLiteral("5.000,00"), QStringLiteral("100.000,00"), QStringLiteral("0,00"),
                                          QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("100.000,00")}));
    EXPECT_EQ(shown.rede, (QStringList{QStringLiteral("20.000,00"), QStringLiteral("100.000,00"), QStringLiteral("0,00"),
                                       QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("100.000,00")}));

    // A number without separators is accepted as well and means 1500, not 15,00.
    QTest::keyClicks(window.edtValorSolicitado, QStringLiteral("1500"));
    window.B_Grava->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(tmtest::admin()
                         .scalar(QStringLiteral("SELECT valor_solicitado FROM zelta_fin.limite_solicitacao WHERE codigo_cliente = :C"),
                                 {{QStringLiteral("C"), store}})
                         .toDouble(),
                     1500);
}

TEST_F(CreditRequestTest, ABlankOrNonNumericLimitIsRefusedAndLeavingDiscardsTheRequest)
{
    const double customer = customerWithCredit({});
    forgetRequests(customer);
    // Blank text, text that is no number and a negative number each have their own message. "12x"
    // makes sure that the leading 12 is not taken as the value.
    const struct {
        QString typed;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Informe o Limite Solicitado.")},
        {QStringLiteral("   "), QStringLiteral("Informe o Limite Solicitado.")},
        {QStringLiteral("abc"),
         QStringLiteral("O Limite Solicitado \"abc\" não é um valor válido. Informe somente números, por exemplo 15.000,00.")},
        {QStringLiteral("12x"),
         QStringLiteral("O Limite Solicitado \"12x\" não é um valor válido. Informe somente números, por exemplo 15.000,00.")},
        {QStringLiteral("-5"), QStringLiteral("O Limite Solicitado não pode ser negativo.")},
    };

    TF_Solicita_Alteracao_Credito window;
    window.dadosCliente(customer);
    window.show();
    for (const auto &c : cases) {
        // Made anew for each case, so the count of one covers this click only.
        framework::ScriptedPrompts prompts;
        // setText replaces what the previous case left in the box, which typing would add to.
        window.edtValorSolicitado->setText(c.typed);
        window.B_Grava->click();
        ASSERT_EQ(prompts.shown.size(), 1) << c.typed.toStdString();
        EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
        EXPECT_EQ(prompts.shown[0].text, c.message);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(requests(customer), 0);
    }
    // The refused "-5" is still in the box; leaving must close the window without saving it.
    window.B_Sair->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(requests(customer), 0);
}

TEST_F(CreditRequestTest, WithoutACustomerNothingOpens)
{
    framework::ScriptedModals modals;
    framework::ScriptedPrompts prompts;
    // Customer 0 stands for no selection. The error is shown first, then SilentStop ends the
    // action, and no window is opened on the way.
    EXPECT_THROW(customers::solicitaAlteracaoCredito(nullptr, 0), framework::SilentStop);
    EXPECT_TRUE(modals.shown.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Por Favor, Selecione um Cliente para Solicitar Crédito"));
}

} // namespace
