// What the console shares with the screens it opens through the open call.
#include "ConsoleFixture.h"

#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace contest;

class ConsoleOpenCall : public ConsoleTest {};

TEST_F(ConsoleOpenCall, SharesTheCompanyAndTheCustomerRowTheAgentSees)
{
    TF_Telemarketing &console = openConsole();
    const data::OpenCall &call = data::openCall();
    EXPECT_EQ(call.codigoEmpresa, 1);
    dataset::ClientDataSet &queue = *console.CDS_Telemarketing;
    ASSERT_GT(queue.recordCount(), 1);
    queue.moveTo(1);
    EXPECT_EQ(call.idEntidade, queue.fieldByName(QStringLiteral("ID_ENTIDADE")).asFloat());
    EXPECT_EQ(call.cgc, queue.fieldByName(QStringLiteral("CGC")).asString());

    // A search that hides the row leaves no customer in focus.
    console.ComboBoxPesquisa->setCurrentIndex(console.ComboBoxPesquisa->findText(QStringLiteral("Código")));
    QTest::keyClicks(console.Edit2, QStringLiteral("A"));
    EXPECT_EQ(call.idEntidade, 0);
    EXPECT_TRUE(call.cgc.isEmpty());
}

TEST_F(ConsoleOpenCall, ReloadingTheQueueShowsWhatTheCallChangedWithItsCustomerInFocus)
{
    const double customer = plainCustomers(1).at(0);
    TF_Telemarketing &console = openConsole();
    const int agendados = console.lblAgendados->text().toInt();
    rows_.insert(QStringLiteral("zelta_crm.agenda_callcenter"), QStringLiteral("id_agenda_callcenter"),
                 {{QStringLiteral("id_agenda_callcenter"), tmtest::AddedRows::newKey()},
                  {QStringLiteral("codigo_empresa"), 1},
                  {QStringLiteral("codigo_cliente"), customer},
                  {QStringLiteral("id_agente_vendas"), 1},
                  {QStringLiteral("id_tipo_ocorrencia"), 3},
                  {QStringLiteral("data_agenda"), now().addSecs(3600)}});
    data::openCall().codigo_cliente = customer;
    data::openCall().reloadQueue();
    EXPECT_EQ(console.lblAgendados->text().toInt(), agendados + 1);
    EXPECT_EQ(console.CDS_Telemarketing->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), customer);

    // Once the console is gone the call screen's reload does nothing.
    closeConsole();
    data::openCall().reloadQueue();
}
