// Starting a call from the queue and registering an occurrence without one, with the occurrence
// dialog, against the demo company.
#include "QueueRowFixture.h"

#include "attendance/U_TelemarketingAtendimento.h"
#include "attendance/U_TelemarketingFinalizar.h"
#include "console/DueScheduleNotice.h"
#include "console/WeekStrip.h"
#include "console/WeekdayPanel.h"
#include "data/CustomerContacts.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Field.h"
#include "framework/BandedGridView.h"
#include "framework/DBControls.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace contest;
using framework::PromptKind;

namespace {

// One call as callsOf reads it. The members are filled by position from the query's columns, so a
// member added or moved here has to be matched in the SELECT and in the push_back.
struct CallRecord {
    double id = 0;
    // Zero stands for a call without a schedule, because the query turns a null
    // id_agenda_callcenter into 0.
    double agenda = 0;
    double agente = 0;
    QDateTime inicio;
    // Stays an invalid date as long as the call has not been ended, which the tests check with
    // isValid().
    QDateTime final;
    QString tipo;
    QString contato;
};

// The calls the module started for the customer during the test.
std::vector<CallRecord> callsOf(double customer, double after)
{
    // Read through the admin connection, so a call the console's session has not committed yet is
    // not in the result. The id bound is exclusive and the start must not lie before now(), which
    // also leaves out calls that a test inserts with an earlier start.
    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT id_atendimento_callcenter, coalesce(id_agenda_callcenter, 0), id_agente_vendas,"
                       "       inicio_atendimento, final_atendimento, tipo_atendimento, nome_contato"
                       "  FROM zelta_crm.atendimento_callcenter"
                       " WHERE codigo_cliente = :C AND id_atendimento_callcenter > :A"
                       "   AND inicio_atendimento >= :N ORDER BY 1"),
        {{QStringLiteral("C"), customer},
         {QStringLiteral("A"), after},
         {QStringLiteral("N"), contest::ConsoleTest::now()}});
    std::vector<CallRecord> calls;
    while (c.next())
        calls.push_back({c.value(0).toDouble(), c.value(1).toDouble(), c.value(2).toDouble(), c.value(3).toDateTime(),
                         c.value(4).toDateTime(), c.value(5).toString(), c.value(6).toString()});
    return calls;
}

bool scheduleExists(double id)
{
    // The id is the key of a single schedule, so the count is 1 while the row exists and 0 once it
    // is deleted.
    return adminValue(QStringLiteral(
                          "SELECT count(*) FROM zelta_crm.agenda_callcenter WHERE id_agenda_callcenter = :I"),
                      {{QStringLiteral("I"), id}})
               .toInt() == 1;
}

} // namespace

// Adds to the queue fixture the ways to focus a row and to await the call screen. Set-up remembers
// the highest call id before a test acts, and callsOf and occurrencesOf then take that id as their
// lower bound. The ASSERTs inside the helpers leave only the helper, so a test goes on after a
// failed focus.
class ConsoleCall : public QueueRowTest {
protected:
    void SetUp() override
    {
        QueueRowTest::SetUp();
        // Has to run before the test starts a call: it reads the highest id so far and also
        // registers the deletion of whatever gets a higher one.
        lastCall_ = removeCallsWrittenFromNow();
    }
    // The customer's entry without a schedule, focused.
    void focusPlainEntry(double customer)
    {
        // The customer alone would not do, since the same customer can also have rows for
        // schedules. The kind N together with the null schedule checked below singles out the
        // plain entry.
        ASSERT_TRUE(console_->CDS_Telemarketing->locate(QStringLiteral("CODIGO_CLIENTE;TIPO"),
                                                        {customer, QStringLiteral("N")}));
        ASSERT_TRUE(console_->CDS_Telemarketing->fieldByName(QStringLiteral("ID_AGENDA_CALLCENTER")).isNull());
    }
    // The row of the schedule `id`, focused.
    void focusSchedule(double id)
    {
        ASSERT_TRUE(console_->CDS_Telemarketing->locate(QStringLiteral("ID_AGENDA_CALLCENTER"), id));
    }
    // The call screen's run: it records the mode it was opened in and is closed.
    void expectCallScreen(QString *mode)
    {
        // Registered before the action that opens the screen, because a modal dialog holds the
        // caller until it closes. The pointer is written during that time, so the caller's string
        // has to outlive the click.
        modals.then([mode](QDialog *w) {
            // The name is checked before the cast, which is valid for that form only. On a
            // mismatch the lambda returns, the mode stays empty and the caller's comparison with
            // Insert fails as well.
            ASSERT_EQ(w->objectName(), QStringLiteral("F_TelemarketingAtendimento"));
            *mode = static_cast<TF_TelemarketingAtendimento *>(w)->DM->Query_State;
        });
    }

    double lastCall_ = 0;
};

// Four schedules of one customer separate the cases: the one being served (3 days late), another
// late one (10 days), a late one that already has a call (5 days) and one still ahead (2 days).
// Only the 10-day one may disappear.
TEST_F(ConsoleCall, StartingACallWritesTheCallRecordDeletesOtherOverdueSchedulesAndOpensTheCallScreenToInsert)
{
    const double customer = ownCustomers(1).at(0);
    const double served = addSchedule(customer, now().addDays(-3));
    const double otherOverdue = addSchedule(customer, now().addDays(-10));
    const double overdueButServed = addSchedule(customer, now().addDays(-5));
    const double ahead = addSchedule(customer, now().addDays(2));
    // Ties a call to the schedule that is 5 days late, which is what keeps it from being deleted.
    // The call starts 5 days before now(), so callsOf does not return it and the count of one
    // below still holds.
    rows_.insert(QStringLiteral("zelta_crm.atendimento_callcenter"), QStringLiteral("id_atendimento_callcenter"),
                 {{QStringLiteral("id_atendimento_callcenter"), tmtest::AddedRows::newKey()},
                  {QStringLiteral("codigo_empresa"), 1},
                  {QStringLiteral("id_agenda_callcenter"), overdueButServed},
                  {QStringLiteral("codigo_cliente"), customer},
                  {QStringLiteral("id_agente_vendas"), 1},
                  {QStringLiteral("inicio_atendimento"), now().addDays(-5)}});
    // The queue is read on opening, so the schedules have to exist before this line for their rows
    // to be found.
    TF_Telemarketing &console = openConsole();
    focusSchedule(served);

    QString mode;
    expectCallScreen(&mode);
    console.cxGrid2DBBandedTableView1->table()->setFocus();
    // Return on the grid takes the same path as B_Iniciar, which the other tests click.
    QTest::keyClick(console.cxGrid2DBBandedTableView1->table(), Qt::Key_Return);

    EXPECT_EQ(mode, QStringLiteral("Insert"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    const std::vector<CallRecord> calls = callsOf(customer, lastCall_);
    ASSERT_EQ(calls.size(), 1u);
    // Starting a call leaves its id and customer in the shared openCall(), where the screens that
    // follow find them. It has to name the very row that was written.
    EXPECT_EQ(calls[0].id, data::openCall().id_atendimento_callcenter);
    EXPECT_EQ(calls[0].agenda, served);
    EXPECT_EQ(calls[0].agente, 1);
    EXPECT_EQ(calls[0].inicio, now());
    EXPECT_EQ(calls[0].contato, QStringLiteral("JOAO"));
    EXPECT_FALSE(calls[0].final.isValid()); // the call screen ends the call
    EXPECT_EQ(data::openCall().codigo_cliente, customer);

    EXPECT_FALSE(scheduleExists(otherOverdue));
    EXPECT_TRUE(scheduleExists(served));
    EXPECT_TRUE(scheduleExists(overdueButServed));
    EXPECT_TRUE(scheduleExists(ahead));
    // The queue was read again: the deleted schedule is gone from it, the customer still focused.
    EXPECT_FALSE(console.CDS_Telemarketing->locate(QStringLiteral("ID_AGENDA_CALLCENTER"), otherOverdue));
}

// The counterpart of the test before: the customer does have an overdue schedule, but the call
// starts from a row without one, so the clean-up of overdue schedules must not happen.
TEST_F(ConsoleCall, ACallFromARowWithoutScheduleWritesNoScheduleAndDeletesNone)
{
    const double customer = ownCustomers(1).at(0);
    TF_Telemarketing &console = openConsole();
    focusPlainEntry(customer);
    // Made after the queue was read, so that the customer's row still has no schedule.
    const double overdue = addSchedule(customer, now().addDays(-3));

    QString mode;
    expectCallScreen(&mode);
    console.B_Iniciar->click();

    const std::vector<CallRecord> calls = callsOf(customer, lastCall_);
    ASSERT_EQ(calls.size(), 1u);
    // Zero is the null of the call record's schedule column, as callsOf reads it.
    EXPECT_EQ(calls[0].agenda, 0);
    EXPECT_TRUE(scheduleExists(overdue));
}

TEST_F(ConsoleCall, ABlockedCustomerIsServedOnlyWithACardBillingKind)
{
    // One of the user's customers without a card billing kind.
    double customer = 0;
    // Keeps the first of up to 20 customers with no billing kind of type CT. Once one is found,
    // the test on customer == 0 fails first and the query is no longer run for the rest.
    for (double own : ownCustomers(20))
        if (customer == 0 && adminValue(QStringLiteral("SELECT count(*) FROM zelta_fin.especie_cobranca_cliente e"
                                                       "  JOIN zelta_fin.especie_cobranca t"
                                                       "    ON t.id_especie_cobranca = e.id_especie_cobranca"
                                                       " WHERE e.codigo_cliente = :C AND t.tipo = 'CT'"),
                                        {{QStringLiteral("C"), own}})
                                     .toInt() == 0)
            customer = own;
    ASSERT_GT(customer, 0);
    const double schedule = addSchedule(customer, now().addSecs(3600));
    // Dated a day after the machine's real clock, not the fixture's now(), so it is later than any
    // entry in the customer's history dated up to the present.
    rows_.insert(QStringLiteral("zelta_fin.historico_bloqueio_cliente"), QStringLiteral("id_historico_bloqueio"),
                 {{QStringLiteral("id_historico_bloqueio"), tmtest::AddedRows::newKey()},
                  {QStringLiteral("codigo_cliente"), customer},
                  {QStringLiteral("data"), QDateTime::currentDateTime().addSecs(3600 * 24)},
                  {QStringLiteral("tipo"), QStringLiteral("B")}});
    TF_Telemarketing &console = openConsole();
    focusSchedule(schedule);
    // Makes sure the inserted row really blocks the customer. Without this, a missing prompt below
    // could come from the test data and not from the console.
    ASSERT_EQ(console.CDS_Telemarketing->fieldByName(QStringLiteral("STATUS")).asString(), QStringLiteral("Bloqueado"));

    console.B_Iniciar->click();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Atenção! Esse Cliente encontra-se bloqueado no Sistema.Por favor verifique! "));
    EXPECT_TRUE(modals.shown.isEmpty());
    EXPECT_TRUE(callsOf(customer, lastCall_).empty());

    // The first statement adds the billing kind and the second is its undo. The console is not
    // reopened and the focused row stays the same, so the second click shows that the billing
    // kinds are looked up when the call starts.
    rows_.change(QStringLiteral("INSERT INTO zelta_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca)"
                                " VALUES (:C, 6)"),
                 QStringLiteral("DELETE FROM zelta_fin.especie_cobranca_cliente"
                                " WHERE codigo_cliente = :C AND id_especie_cobranca = 6"),
                 {{QStringLiteral("C"), customer}});
    // The refusal of the first click is dropped, so that the empty list expected below speaks for
    // the second click alone.
    prompts.shown.clear();
    QString mode;
    expectCallScreen(&mode);
    console.B_Iniciar->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(mode, QStringLiteral("Insert"));
    EXPECT_EQ(callsOf(customer, lastCall_).size(), 1u);
}

TEST_F(ConsoleCall, AnInactiveCustomerOrAgentIsRefusedWithItsTextForACallAndForAnOccurrence)
{
    const double customer = ownCustomers(1).at(0);
    const double schedule = addSchedule(customer, now().addSecs(3600));
    // Where to find the entity to switch off and the text the console must then show. Customer and
    // agent both lead to a row of entidade, through different tables and key columns.
    struct Case {
        QString table;
        QString keyColumn;
        double key;
        QString text;
    };
    const Case cases[] = {
        {QStringLiteral("zelta_fin.cliente"), QStringLiteral("codigo_cliente"), customer,
         QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {QStringLiteral("zelta_fin.representante"), QStringLiteral("codigo_representante"), 1,
         QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
    };
    TF_Telemarketing &console = openConsole();
    for (const Case &c : cases) {
        // Lives for one turn of the loop, and its undo runs when it goes out of scope. The
        // customer is therefore active again when the agent's turn comes; otherwise two reasons
        // for refusal would overlap.
        tmtest::AddedRows inactive;
        // Table and column names cannot be bound as parameters, so they are put into the text;
        // only the key is bound. For the customer this gives (SELECT id_entidade FROM
        // zelta_fin.cliente WHERE codigo_cliente = :K).
        const QString entity = QStringLiteral("(SELECT id_entidade FROM %1 WHERE %2 = :K)").arg(c.table, c.keyColumn);
        inactive.change(QStringLiteral("UPDATE zelta_ven.entidade SET ativa = 0 WHERE id_entidade = ") + entity,
                        QStringLiteral("UPDATE zelta_ven.entidade SET ativa = 1 WHERE id_entidade = ") + entity,
                        {{QStringLiteral("K"), c.key}});
        // The casts give both buttons one common type, which the braced list of the loop needs.
        for (QToolButton *button : {static_cast<QToolButton *>(console.B_Iniciar),
                                    static_cast<QToolButton *>(console.B_RegistrarOcorrencia)}) {
            // Prompts and focus are set anew for each button, so each of the four refusals is
            // counted by itself and starts from the same row.
            prompts.shown.clear();
            focusSchedule(schedule);
            button->click();
            ASSERT_EQ(prompts.shown.size(), 1) << button->objectName().toStdString();
            EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
            EXPECT_EQ(prompts.shown[0].text, c.text);
        }
    }
    EXPECT_TRUE(modals.shown.isEmpty());
    EXPECT_TRUE(callsOf(customer, lastCall_).empty());
    // Registering an occurrence works inside a transaction, so a refusal must not leave one open
    // on the shared connection.
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
}

// Goes through three clicks on one console: refused without a schedule, cancelled in the dialog,
// and confirmed. The confirmed one comes last, so the single call found then also shows that the
// cancelled one left nothing behind.
TEST_F(ConsoleCall, AnOccurrenceFromTheConsoleIsWrittenWithOkAndLeavesNothingWithCancela)
{
    const double customer = ownCustomers(1).at(0);
    const double schedule = addSchedule(customer, now().addSecs(-3600));
    TF_Telemarketing &console = openConsole();

    // Without a schedule the agent is told that occurrences need one.
    focusPlainEntry(ownCustomers(2).at(1));
    // The focused row belongs to the second of the user's customers, as the first was given a
    // schedule above.
    console.B_RegistrarOcorrencia->click();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Atenção! Não é permitido registrar Ocorrências para Clientes sem Agendamento! "));
    EXPECT_TRUE(modals.shown.isEmpty());
    prompts.shown.clear();

    // "&Cancela": neither the call record nor its end remains.
    focusSchedule(schedule);
    // Capturing by reference is sound here because the handler runs while the click further down
    // is still waiting for the dialog.
    modals.then([&](QDialog *w) {
        ASSERT_EQ(w, F_TelemarketingFinalizar);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Registrar Ocorrência"));
        // The transaction is begun before the dialog appears and stays open as long as the agent
        // decides. Cancela has to end it, which is checked once the click returns.
        EXPECT_TRUE(Global_Library->DBXConnection.inTransaction());
        EXPECT_EQ(callsOf(customer, lastCall_).size(), 0u); // not committed: the admin does not see it
        F_TelemarketingFinalizar->B_Cancela->click();
    });
    console.B_RegistrarOcorrencia->click();
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
    EXPECT_TRUE(callsOf(customer, lastCall_).empty());
    EXPECT_EQ(occurrencesOf(customer, lastCall_), 0);

    // "&OK" with a type that needs a schedule: the call ends now, passive, and the ERP records
    // the occurrence with the next schedule.
    newSchedules(customer);
    focusSchedule(schedule);
    modals.then([&](QDialog *) {
        TF_TelemarketingFinalizar &d = *F_TelemarketingFinalizar;
        d.DBLookupComboBox1->choose(3); // RETORNAR LIGAÇÃO
        EXPECT_TRUE(d.GroupBox1->isVisible());
        d.Memo1->setPlainText(QStringLiteral("LIGAR DE MANHÃ"));
        d.ComboBox1->setEditText(QStringLiteral("MARIA"));
        // An empty result counts as a screenshot that was not saved. It is taken before OK, while
        // the dialog still shows the entered values.
        EXPECT_FALSE(framework::saveScreenshot(&d, QStringLiteral("ocorrencia")).isEmpty());
        d.B_OK->click();
    });
    console.B_RegistrarOcorrencia->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
    const std::vector<CallRecord> calls = callsOf(customer, lastCall_);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].agenda, schedule);
    // Equality to the second is possible because reopenSession fixes the session's clock at now().
    EXPECT_EQ(calls[0].final, now());
    // P marks the passive call; the test that ends a sale chooses rbAtiva and expects A in the
    // same column.
    EXPECT_EQ(calls[0].tipo, QStringLiteral("P"));
    EXPECT_EQ(occurrencesOf(customer, lastCall_), 1);
    // Joins three columns so that one comparison covers them all. In SQL a null in any of them
    // makes the whole result null, so a missing value fails too.
    EXPECT_EQ(adminValue(QStringLiteral("SELECT observacao || '|' || nome_contato || '|' || id_tipo_ocorrencia"
                                        "  FROM zelta_crm.historico_ocorrencia WHERE id_atendimento_callcenter = :A"),
                         {{QStringLiteral("A"), calls[0].id}})
                  .toString(),
              QStringLiteral("LIGAR DE MANHÃ|MARIA|3"));
    const std::vector<double> next = newSchedules(customer);
    ASSERT_EQ(next.size(), 1u);
    // The stored date is compared with the suggestion for the same type and customer, since
    // neither was changed in the dialog.
    EXPECT_EQ(adminValue(QStringLiteral(
                             "SELECT data_agenda FROM zelta_crm.agenda_callcenter WHERE id_agenda_callcenter = :I"),
                         {{QStringLiteral("I"), next[0]}})
                  .toDateTime(),
              data::dataAgendamentoSugerida(3, customer));
}

TEST_F(ConsoleCall, ATypeWithoutScheduleClearsTheNotesAndHidesTheScheduleGroup)
{
    const double customer = ownCustomers(1).at(0);
    openConsole();
    // No call is started in this test, so the customer is set by hand; the suggested date expected
    // below is worked out for this same customer.
    data::openCall().codigo_cliente = customer;
    modals.then([&](QDialog *) {
        TF_TelemarketingFinalizar &d = *F_TelemarketingFinalizar;
        d.DBLookupComboBox1->choose(3); // RETORNAR LIGAÇÃO needs a schedule
        EXPECT_FALSE(d.GroupBox1->isHidden());
        EXPECT_EQ(d.cxDBDateEdit1->text(),
                  data::dataAgendamentoSugerida(3, customer).toString(QStringLiteral("dd/MM/yyyy")));
        // Gives the notes some content, as otherwise the empty field after the change of type
        // would prove nothing.
        d.Memo1->setPlainText(QStringLiteral("NOTAS"));
        d.DBLookupComboBox1->choose(2); // CLIENTE SEM INTERESSE does not
        EXPECT_TRUE(d.Memo1->toPlainText().isEmpty());
        // isHidden() looks at the group's own state and not at that of its parents, so it tells
        // whether the dialog itself hid the group.
        EXPECT_TRUE(d.GroupBox1->isHidden());
        EXPECT_FALSE(framework::saveScreenshot(&d, QStringLiteral("ocorrencia_sem_agendamento")).isEmpty());
    });
    // Selects the occurrence mode and has to be set before the dialog is shown. The test that ends
    // a sale sets it to true and gets the title Finalizar.
    F_TelemarketingFinalizar->finalizar = false;
    framework::showModal(F_TelemarketingFinalizar);
    // Proves that the dialog was shown once. If it had not opened, the checks inside the handler
    // would have been passed over in silence.
    ASSERT_EQ(modals.shown.size(), 1);
}

// Ends a sale directly in the dialog, without the queue or the call screen. The call row and the
// values of openCall() that those would have supplied are therefore prepared by hand, and the
// handler then ticks the box, picks the active kind and confirms.
TEST_F(ConsoleCall, EndingASaleWithoutClosingItsOrderSkipsTheValidationAndTellsTheErp)
{
    // Company 1 lets a sale end with its order left open (PERMITIR_SALVAR_PED_SEM_FECHAR = 1).
    const double order = 6607;
    const double customer = 1001;
    // SELECT 1 changes nothing; the call is there for its second statement, the undo, which sets
    // the order back to open without a pending reason, whatever the test did to it.
    rows_.change(QStringLiteral("SELECT 1"),
                 QStringLiteral("UPDATE zelta_ven.pedido SET fechado = 0, motivo_pendencia = NULL"
                                " WHERE sequencial_pedido = :P"),
                 {{QStringLiteral("P"), order}});
    const double call = tmtest::AddedRows::newKey();
    rows_.insert(QStringLiteral("zelta_crm.atendimento_callcenter"), QStringLiteral("id_atendimento_callcenter"),
                 {{QStringLiteral("id_atendimento_callcenter"), call},
                  {QStringLiteral("codigo_empresa"), 1},
                  {QStringLiteral("codigo_cliente"), customer},
                  {QStringLiteral("id_agente_vendas"), 1},
                  {QStringLiteral("inicio_atendimento"), now()}});
    openConsole();
    data::OpenCall &open = data::openCall();
    // These three have to agree with the call row inserted above, since the dialog ends the call
    // named here.
    open.codigo_cliente = customer;
    open.codigoRepresentante = 1;
    open.id_atendimento_callcenter = call;
    F_TelemarketingFinalizar->finalizar = true;
    F_TelemarketingFinalizar->sequencial_pedido = order;
    modals.then([&](QDialog *) {
        TF_TelemarketingFinalizar &d = *F_TelemarketingFinalizar;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Finalizar"));
        EXPECT_FALSE(d.pnlFinalizarVendaSemFecharPedido->isHidden());
        // The sale types come first when a sale ends.
        EXPECT_EQ(d.CDS_Ocorrencia->fieldByName(QStringLiteral("OCORRENCIA_DE_VENDA")).asInteger(), 1)
            << d.DBLookupComboBox1->currentText().toStdString();
        d.ckbFinalizarVendaSemFecharPedido->setChecked(true);
        d.rbAtiva->setChecked(true);
        EXPECT_FALSE(framework::saveScreenshot(&d, QStringLiteral("finalizar")).isEmpty());
        d.B_OK->click();
    });
    // Accepted means that OK went through with the order still open; the check of fechado that
    // follows shows the order was not closed on the way.
    EXPECT_EQ(framework::showModal(F_TelemarketingFinalizar), QDialog::Accepted);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(adminValue(QStringLiteral("SELECT fechado FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                         {{QStringLiteral("P"), order}})
                  .toInt(),
              0);
    // The expected 1|6607 is the ticked box followed by the order number, both handed on with the
    // occurrence.
    EXPECT_EQ(adminValue(QStringLiteral("SELECT finalizar_venda_sem_fechar || '|' || sequencial_pedido"
                                        "  FROM zelta_crm.historico_ocorrencia WHERE id_atendimento_callcenter = :A"),
                         {{QStringLiteral("A"), call}})
                  .toString(),
              QStringLiteral("1|6607"));
    EXPECT_EQ(adminValue(QStringLiteral("SELECT tipo_atendimento FROM zelta_crm.atendimento_callcenter"
                                        " WHERE id_atendimento_callcenter = :A"),
                         {{QStringLiteral("A"), call}})
                  .toString(),
              QStringLiteral("A"));
    newSchedules(customer); // the sale type chosen schedules the next contact
}

// Takes down rows, labels and counters, breaks the connection, and compares after two failed
// reloads. A reload that emptied the queue or moved the week before it had new data would show
// here.
TEST_F(ConsoleCall, AQueueThatCannotBeReadAgainKeepsItsRowsCountersAndWeek)
{
    TF_Telemarketing &console = openConsole();
    const std::vector<double> before = shownCustomers();
    ASSERT_FALSE(before.empty());
    // The panels are indexed from 0 while panelCount counts days from 1, so index 1 is day number
    // 2.
    const QString monday = console.pnlDias[1]->dateLabel()->text();
    const QString atrasados = console.lblAtrasados->text();
    const int todayCount = panelCount(console::WeekStrip::weekdayNumber(today()));

    // The connection is lost under the console: every reload fails.
    Global_Library->DBXConnection.close();
    // Each of the two clicks asks for a reload and must give one error, hence the two prompts
    // expected below.
    console.btnProximaSemana->click();
    console.ckbTodosClientes->click();
    // Reconnects before the first check, because a failed ASSERT leaves the test at once and the
    // closed session is shared with the tests after it.
    reopenSession(QStringLiteral("ana"), QStringLiteral("1"));

    ASSERT_EQ(prompts.shown.size(), 2);
    for (const auto &shown : prompts.shown)
        EXPECT_EQ(shown.kind, PromptKind::Error);
    EXPECT_EQ(shownCustomers(), before);
    EXPECT_EQ(console.pnlDias[1]->dateLabel()->text(), monday);
    EXPECT_EQ(console.lblAtrasados->text(), atrasados);
    EXPECT_EQ(panelCount(console::WeekStrip::weekdayNumber(today())), todayCount);
    // The click on the other box has to be taken back, as the rows still shown are those of the
    // former choice.
    EXPECT_TRUE(console.ckbMeusClientes->isChecked());
    EXPECT_FALSE(console.ckbTodosClientes->isChecked());
    EXPECT_TRUE(console.B_Iniciar->isEnabled());
}

// Moves the server's clock past a schedule instead of waiting for it. The schedule is due at
// 10:01:30; the clock stands at 10:00:00 first, when no notice may appear, and then at 10:02:00.
TEST_F(ConsoleCall, AScheduleFallingDueIsNamedInTheConsoleAndAClickPicksItsRow)
{
    const double customer = ownCustomers(1).at(0);
    const double due = addSchedule(customer, now().addSecs(90));
    TF_Telemarketing &console = openConsole();
    // With an interval of one millisecond the timer gets many chances to fire within the 20 ms
    // wait, so a notice that came too early would be seen.
    console.TimerAgenda->setInterval(1);
    // Nothing is due yet by the server's clock.
    QTest::qWait(20);
    EXPECT_TRUE(console.pnlAvisoAgenda->isHidden());

    // Two minutes later by the server's clock the schedule is due.
    const auto setClock = [](const QDateTime &at) {
        // The last argument, false, makes the setting last for the session and not just for the
        // current transaction.
        Global_Library->DBXConnection.execute(
            QStringLiteral("SELECT set_config('zelta.relogio_fixo', :M::text, false)"),
            {{QStringLiteral("M"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    };
    setClock(now().addSecs(120));
    // Sets the clock back in its destructor, so it also happens when a check returns early. The
    // session outlives the test, and later tests expect it to stand at now().
    struct RestoreClock {
        std::function<void()> restore;
        ~RestoreClock() { restore(); }
    } restore{[setClock] { setClock(now()); }};
    // Runs the event loop while it waits, which the timer needs in order to fire.
    QTRY_VERIFY(!console.pnlAvisoAgenda->isHidden());
    // Stopped so that no further tick changes the notice while its text is compared and the
    // screenshot taken.
    console.TimerAgenda->stop();
    const QString name = adminValue(QStringLiteral("SELECT coalesce(nullif(nome_fantazia, ''), razao_social)"
                                                   "  FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                                    {{QStringLiteral("C"), customer}})
                             .toString();
    const QString text = console.pnlAvisoAgenda->text()->text();
    EXPECT_TRUE(text.contains(now().addSecs(90).toString(QStringLiteral("HH:mm")))) << text.toStdString();
    // The notice is rich text with a link, so a name with a character such as & appears in its
    // escaped form.
    EXPECT_TRUE(text.contains(name.toHtmlEscaped())) << text.toStdString();
    EXPECT_TRUE(prompts.shown.isEmpty()) << "the notice does not stop the agent";
    console.resize(1366, 740);
    EXPECT_FALSE(framework::saveScreenshot(&console, QStringLiteral("aviso_agenda")).isEmpty());

    console.cxGrid2DBBandedTableView1->table()->setFocus();
    console.CDS_Telemarketing->first();
    // Stands in for the click by sending the link's target, the schedule id. The format 'f' with
    // no decimals matters: by default 1234567 would become 1.23457e+06 and match no schedule.
    emit console.pnlAvisoAgenda->text()->linkActivated(QString::number(due, 'f', 0));
    EXPECT_EQ(console.CDS_Telemarketing->fieldByName(QStringLiteral("ID_AGENDA_CALLCENTER")).asFloat(), due);
}
