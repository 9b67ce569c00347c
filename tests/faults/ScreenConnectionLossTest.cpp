// The connection lost while an agent works: an item being written, an occurrence being
// registered, the queue being reloaded. The agent is told what happened, nothing is half written,
// and the screen goes on working on a new session.

#include "../attendance/ItemScreenFixture.h"
#include "../console/QueueRowFixture.h"
#include "SessionEnd.h"
#include "attendance/U_TelemarketingFinalizar.h"
#include "console/WeekdayPanel.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/DBLookupComboBox.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/ModuleSession.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using faults::lostConnectionText;
using faults::SessionEndBefore;

db::Connection &moduleConnection() { return Global_Library->DBXConnection; }

using ItemWriteLoss = attest::ItemScreenTest;

// Lost before the order's item is written (its product already staged in the same transaction),
// or before the staged row takes the item's key: the product is neither staged nor ordered, the
// items written before stay listed and ordered, and adding the product again works.
TEST_F(ItemWriteLoss, TheProductIsNeitherStagedNorOrderedAndTheListKeepsTheOrdersItems)
{
    const double first = addProduct(10);
    const double second = addProduct(12);
    TF_TelemarketingAtendimento &s = openCall();
    const auto add = [&](double product, const QString &quantity) {
        modals.then(save(quantity));
        focusProduct(product);
        s.btnIncluirProduto->click();
    };
    add(first, QStringLiteral("2"));
    ASSERT_TRUE(prompts.shown.isEmpty()) << texts();

    for (const QString &lostBefore : {QStringLiteral("pkg_atendimento_callcenter__incluir_item_pedido"),
                                      QStringLiteral("SET sequencial_item_pedido = i.sequencial_item_pedido")}) {
        SCOPED_TRACE(lostBefore.toStdString());
        {
            SessionEndBefore end(moduleConnection(), lostBefore);
            add(second, QStringLiteral("3"));
            EXPECT_TRUE(end.ended());
        }
        ASSERT_EQ(prompts.shown.size(), 1) << texts();
        EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::Error);
        EXPECT_EQ(prompts.shown[0].text, lostConnectionText());
        prompts.shown.clear();

        EXPECT_EQ(staged(second), 0);
        EXPECT_EQ(orderItem(second), QVariantList{});
        EXPECT_EQ(staged(first), 1);
        EXPECT_EQ(orderItem(first), (QVariantList{2.0, 10.0}));
        EXPECT_EQ(s.DM->CDS_TempItemPedido->recordCount(), 1);
        EXPECT_TRUE(s.DM->CDS_TempItemPedido->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), first));
        EXPECT_EQ(s.DM->CDS_TempItemPedido->fieldByName(QStringLiteral("VALOR_TOTAL")).asFloat(), 20.0);
        EXPECT_EQ(consulted(second, "QUANTIDADE").toDouble(), 0);
    }

    add(second, QStringLiteral("3"));
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_EQ(staged(second), 1);
    EXPECT_EQ(orderItem(second), (QVariantList{3.0, 12.0}));
    EXPECT_EQ(s.DM->CDS_TempItemPedido->recordCount(), 2);
    EXPECT_EQ(orderItems(), 2);
}

// The working company the host set stays the session's after a new connection.
TEST(SessionCompany, TheHostsCompanyOutlivesALostConnection)
{
    TGlobal_Library &session = tmtest::moduleSession();
    session.setCompany(2);
    faults::endSession(faults::sessionOf(session.DBXConnection));
    EXPECT_EQ(F_Empresa_Atual(), 2);
    session.setCompany(1);
}

class ConsoleLoss : public contest::QueueRowTest {
protected:
    // The call screen's tests before made the session without the console's fixed clock.
    static void SetUpTestSuite() { reopenSession(QStringLiteral("ana"), QStringLiteral("1")); }
    void SetUp() override
    {
        QueueRowTest::SetUp();
        // The console's fixed clock is a setting of the session: a new session gets it too.
        clock_ = moduleConnection().addReconnectListener([] {
            moduleConnection().execute(QStringLiteral("SELECT set_config('zelta.relogio_fixo', :M::text, false)"),
                                       {{QStringLiteral("M"), now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
        });
        lastCall_ = removeCallsWrittenFromNow();
    }
    void TearDown() override
    {
        QueueRowTest::TearDown();
        moduleConnection().removeReconnectListener(clock_);
    }
    // Calls written for the customer during the test.
    int calls(double customer) const
    {
        return contest::adminValue(QStringLiteral("SELECT count(*) FROM zelta_crm.atendimento_callcenter"
                                                  " WHERE codigo_cliente = :C AND id_atendimento_callcenter > :A"),
                                   {{QStringLiteral("C"), customer}, {QStringLiteral("A"), lastCall_}})
            .toInt();
    }

    int clock_ = 0;
    double lastCall_ = 0;
};

// Lost while the ERP records the occurrence, inside the transaction that also holds the call
// record: neither stays, the schedule is still due, the dialog closes (no "&OK" could work before
// the transaction ends) and the agent registers it again.
TEST_F(ConsoleLoss, AnOccurrenceLostOnTheWayLeavesNoCallAndIsRegisteredAgain)
{
    const double customer = ownCustomers(1).at(0);
    const double schedule = addSchedule(customer, now().addSecs(-3600));
    TF_Telemarketing &console = openConsole();
    bool openAfterOk = false;
    const auto registerOccurrence = [&] {
        ASSERT_TRUE(console.CDS_Telemarketing->locate(QStringLiteral("ID_AGENDA_CALLCENTER"), schedule));
        modals.then([&openAfterOk](QDialog *) {
            TF_TelemarketingFinalizar &d = *F_TelemarketingFinalizar;
            d.DBLookupComboBox1->choose(3); // RETORNAR LIGAÇÃO
            d.Memo1->setPlainText(QStringLiteral("LIGAR DE MANHÃ"));
            d.B_OK->click();
            openAfterOk = d.isVisible();
        });
        console.B_RegistrarOcorrencia->click();
    };
    {
        SessionEndBefore end(moduleConnection(), QStringLiteral("incluir_hist_ocorrencia_ped"));
        registerOccurrence();
        EXPECT_TRUE(end.ended());
    }
    EXPECT_FALSE(openAfterOk);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text, lostConnectionText());
    EXPECT_FALSE(moduleConnection().inTransaction());
    EXPECT_EQ(calls(customer), 0);
    EXPECT_EQ(occurrencesOf(customer, lastCall_), 0);
    EXPECT_TRUE(console.CDS_Telemarketing->locate(QStringLiteral("ID_AGENDA_CALLCENTER"), schedule));
    prompts.shown.clear();

    registerOccurrence();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(calls(customer), 1);
    EXPECT_EQ(occurrencesOf(customer, lastCall_), 1);
    newSchedules(customer); // removed after the test
}

// Lost while the queue is read: the console keeps what it showed, and the next reload works.
TEST_F(ConsoleLoss, AQueueReloadLostOnTheWayKeepsTheRowsAndTheNextOneWorks)
{
    TF_Telemarketing &console = openConsole();
    const std::vector<double> before = shownCustomers();
    ASSERT_FALSE(before.empty());
    const QString monday = console.pnlDias[1]->dateLabel()->text();
    {
        SessionEndBefore end(moduleConnection(), QStringLiteral("fila de clientes"));
        console.btnProximaSemana->click();
        EXPECT_TRUE(end.ended());
    }
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, lostConnectionText());
    EXPECT_EQ(shownCustomers(), before);
    EXPECT_EQ(console.pnlDias[1]->dateLabel()->text(), monday);
    EXPECT_TRUE(console.B_Iniciar->isEnabled());

    QTest::qWait(900); // the arrows take one click at a time
    console.btnProximaSemana->click();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(QDate::fromString(console.pnlDias[1]->dateLabel()->text(), QStringLiteral("dd/MM/yyyy")),
              QDate::fromString(monday, QStringLiteral("dd/MM/yyyy")).addDays(7));
}

} // namespace
