// What the console shares with the screens it opens through the open call.
#include "ConsoleFixture.h"

#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/ToolButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace contest;

// Checks the record that the console shares with the screens it opens. The tests move the focus in
// CDS_Telemarketing or type a search, then read data::openCall() to see whether it follows the row
// the agent has in focus. In the other direction, reloadQueue() on that record has to make the
// open console read its queue again. The fixture opens and closes the console, so each test starts
// from a newly loaded queue.
class ConsoleOpenCall : public ConsoleTest {};

TEST_F(ConsoleOpenCall, SharesTheCompanyAndTheCustomerRowTheAgentSees)
{
    TF_Telemarketing &console = openConsole();
    const data::OpenCall &call = data::openCall();
    EXPECT_EQ(call.codigoEmpresa, 1);
    dataset::ClientDataSet &queue = *console.CDS_Telemarketing;
    ASSERT_GT(queue.recordCount(), 1);
    queue.moveTo(1);
    // call is a reference taken before the move, so it shows the customer of row 1 without being
    // fetched again.
    EXPECT_EQ(call.idEntidade, queue.fieldByName(QStringLiteral("ID_ENTIDADE")).asFloat());
    EXPECT_EQ(call.cgc, queue.fieldByName(QStringLiteral("CGC")).asString());

    // A search that hides the row leaves no customer in focus, and nothing to act on.
    console.ComboBoxPesquisa->setCurrentIndex(console.ComboBoxPesquisa->findText(QStringLiteral("Nome Fantasia")));
    // The search text must not be the name of the focused row: a row named ZZZ is searched for as
    // YYY, and other names as ZZZ.
    const QString other = queue.fieldByName(QStringLiteral("NOME_FANTASIA")).asString() == QStringLiteral("ZZZ")
                              ? QStringLiteral("YYY")
                              : QStringLiteral("ZZZ");
    QTest::keyClicks(console.Edit2, other);
    EXPECT_EQ(call.idEntidade, 0);
    EXPECT_TRUE(call.cgc.isEmpty());
    for (QToolButton *button :
         {static_cast<QToolButton *>(console.B_Iniciar), static_cast<QToolButton *>(console.B_RegistrarOcorrencia),
          static_cast<QToolButton *>(console.B_NovoAgendamento), static_cast<QToolButton *>(console.B_Perfil),
          static_cast<QToolButton *>(console.B_AgendaSemanal)})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    // A search that shows rows but not the focused one: the agent picks one before acting.
    console.Edit2->clear();
    // Reading the name of row 0 moves the cursor, so it is put back on row 1 before that name is
    // typed.
    queue.moveTo(0);
    const QString first = queue.fieldByName(QStringLiteral("NOME_FANTASIA")).asString();
    queue.moveTo(1);
    QTest::keyClicks(console.Edit2, first);
    ASSERT_GT(console.cxGrid2DBBandedTableView1->model()->rowCount(), 0);
    // A negative model row means the search hid the focused row. Two customers may match the same
    // text; then row 1 stays shown and no click is needed.
    if (console.cxGrid2DBBandedTableView1->model()->modelRow(queue.currentRow()) < 0) {
        EXPECT_FALSE(console.B_Iniciar->isEnabled());
        QTableView *grid = console.cxGrid2DBBandedTableView1->table();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 2)).center());
    }
    EXPECT_TRUE(console.B_Iniciar->isEnabled());
    EXPECT_EQ(queue.fieldByName(QStringLiteral("NOME_FANTASIA")).asString(), first);
}

TEST_F(ConsoleOpenCall, ReloadingTheQueueShowsWhatTheCallChangedWithItsCustomerInFocus)
{
    const double customer = plainCustomers(1).at(0);
    TF_Telemarketing &console = openConsole();
    const int agendados = console.lblAgendados->text().toInt();
    // Added after the console loaded its queue, so only a reload can bring it in. It is scheduled
    // for 11:00 today, an hour after the fixed clock, which makes the scheduled counter rise by
    // one.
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
    // There is no expectation after this call; the check is that it returns with the console
    // already closed.
    data::openCall().reloadQueue();
}
