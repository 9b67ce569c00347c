// The agent choice and the schedule windows opened from the console, against the demo company.
#include "QueueRowFixture.h"

#include "console/U_AgendamentoTelemarketing.h"
#include "console/U_TelemarketingAgendamentos.h"
#include "console/U_TelemarketingDiaCompra.h"
#include "console/U_TelemarketingSelecionaAgente.h"
#include "console/WeekdayPanel.h"
#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/DBControls.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace contest;
using framework::PromptKind;

namespace {

// Selecting the old text first makes the typed keys replace it. The focus stays in the box
// afterwards, which later focus checks rely on.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

// Callers check the looked-up label and the suggested date straight after this, so the pending
// events have to be handled before it returns.
void leave(QWidget *box)
{
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents(); // the code's lookup runs once the focus has moved
}

// The cast is unchecked: use it only in a handler for a click that opens the scheduling window.
TF_AgendamentoTelemarketing *editor(QDialog *window) { return static_cast<TF_AgendamentoTelemarketing *>(window); }

// The field order matches the column order of the SELECT in scheduleOf, because the struct is
// filled by position.
struct Schedule {
    double empresa = 0;
    double agente = 0;
    double tipo = 0;
    QDateTime data;
    QString contato;
    QString telefone;
};

// Reads the stored row through the admin connection instead of the window's own datasets, so a
// test sees what was really written. The result is empty when no row has that id.
std::optional<Schedule> scheduleOf(double id)
{
    db::Cursor c = tmtest::admin().select(
        QStringLiteral(
            "SELECT codigo_empresa, id_agente_vendas, id_tipo_ocorrencia, data_agenda, nome_contato, telefone"
            "  FROM zelta_crm.agenda_callcenter WHERE id_agenda_callcenter = :ID"),
        {{QStringLiteral("ID"), id}});
    if (!c.next())
        return std::nullopt;
    return Schedule{c.value(0).toDouble(),   c.value(1).toDouble(), c.value(2).toDouble(),
                    c.value(3).toDateTime(), c.value(4).toString(), c.value(5).toString()};
}

} // namespace

// Adds nothing to the shared fixture; it gives these tests their suite name. GoogleTest builds a
// fresh fixture object for each of them.
class ConsoleSchedule : public QueueRowTest {};

// Runs the choice once per table row. With one agent it is taken silently, whatever the last
// purchase says; with two, a window opens and its first entry is accepted unchanged.
TEST_F(ConsoleSchedule, TheAgentChoiceAsksOnlyWhenTheCustomerHasSeveralAgentsAndOffersTheUsersOwnFirst)
{
    struct Case {
        const char *agents;  // the customer's agents
        double lastPurchase; // agent of the last purchase
        bool asks;
        double first; // the agent offered first (or taken)
    };
    // Agent 1 is the user's own. For "{1,2}" with last purchase 2 the answer is still 1; for
    // "{2,3}" the user's agent is absent, so last purchase 3 moves ahead of 2.
    const Case cases[] = {
        {"{1}", 2, false, 1},  // only the user's own agent, though another sold last
        {"{2}", 0, false, 2},  // one agent that is not the user
        {"{1,2}", 2, true, 1}, // the user's own agent before the last purchase's
        {"{2,3}", 3, true, 3}, // without the user's, the last purchase's first
    };
    for (const Case &c : cases) {
        const double customer = customerWithAgents(QString::fromLatin1(c.agents));
        ASSERT_NE(customer, 0) << c.agents;
        // Filled by the handler while escolheAgente is still running, and compared after it
        // returns.
        QStringList offered;
        // A handler is queued only where a window is expected; the count of shown windows below
        // proves that the other cases opened none.
        if (c.asks)
            modals.then([&](QDialog *w) {
                auto *dialog = static_cast<TF_TelemarketingSelecionaAgente *>(w);
                for (int i = 0; i < dialog->DBLookupComboBox1->count(); ++i)
                    offered << dialog->DBLookupComboBox1->itemText(i);
                EXPECT_FALSE(framework::saveScreenshot(w, QStringLiteral("seleciona_agente")).isEmpty());
                // Return accepts the entry already selected, so the agent handed back is the one
                // the window proposed by itself.
                QTest::keyClick(dialog->DBLookupComboBox1, Qt::Key_Return);
            });
        // Cleared for each case so that the size checked below counts this call alone.
        modals.shown.clear();
        double agent = 0;
        QString name;
        EXPECT_TRUE(escolheAgente(nullptr, customer, c.lastPurchase, agent, name)) << c.agents;
        EXPECT_EQ(agent, c.first) << c.agents;
        EXPECT_EQ(modals.shown.size(), c.asks ? 1 : 0) << c.agents;
        if (c.asks) {
            EXPECT_EQ(offered.size(), 2) << c.agents;
            EXPECT_EQ(offered.value(0), name) << c.agents;
        }
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Covers three ways to get false: the cancel button, the close button, and a customer whose only
// agent link is marked as excluded. Only the last one warns the user.
TEST_F(ConsoleSchedule, TheAgentChoiceStopsWhenCancelledOrWhenTheCustomerHasNoAgent)
{
    const double twoAgents = customerWithAgents(QStringLiteral("{1,2}"));
    modals.then([](QDialog *w) {
        auto *dialog = static_cast<TF_TelemarketingSelecionaAgente *>(w);
        // Moves off the proposed entry first, so the false result shows that even a deliberate
        // choice is dropped on cancel.
        dialog->DBLookupComboBox1->setCurrentIndex(1);
        QTest::mouseClick(dialog->B_Cancelar, Qt::LeftButton);
    });
    double agent = 0;
    QString name;
    EXPECT_FALSE(escolheAgente(nullptr, twoAgents, 0, agent, name));
    // Closing the window without "&Ok" gives up as well.
    modals.then([](QDialog *w) { static_cast<TF_TelemarketingSelecionaAgente *>(w)->B_Sair->click(); });
    EXPECT_FALSE(escolheAgente(nullptr, twoAgents, 0, agent, name));

    const double oneAgent = customerWithAgents(QStringLiteral("{1}"));
    // The first statement marks the agent link as excluded without deleting it, and the second
    // reverses that. Both take the same customer parameter.
    rows_.change(
        QStringLiteral("UPDATE zelta_fin.cliente_representante SET data_exclusao = now() WHERE codigo_cliente = :C"),
        QStringLiteral("UPDATE zelta_fin.cliente_representante SET data_exclusao = NULL WHERE codigo_cliente = :C"),
        {{QStringLiteral("C"), oneAgent}});
    // Starts from a non-zero agent so that the 0 expected below proves the failed call resets it.
    agent = 1;
    EXPECT_FALSE(escolheAgente(nullptr, oneAgent, 0, agent, name));
    EXPECT_EQ(agent, 0);
    EXPECT_TRUE(name.isEmpty());
    // Exactly one prompt in the whole test also shows that the two abandoned choices above raised
    // none.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Atenção! Não existe nenhum agente de vendas configurado para o cliente selecionado!\r"
                             "Para configurar acesse o Cadastro de Entidades - Clientes - Aba \"Agente de Vendas\""));
}

// Keeps one window open through three refused saves and a fourth that succeeds, then checks the
// stored row and the console's counter.
TEST_F(ConsoleSchedule, ANewScheduleIsRefusedWithoutTypeWithoutTimeOrInThePastThenSavedWithTheSuggestedDate)
{
    const double customer = ownCustomers(1).at(0);
    TF_Telemarketing &console = openConsole();
    focus(customer);
    // Taken before the window opens, as the base for the "one more" comparison at the end.
    const int agendados = console.lblAgendados->text().toInt();
    // Asks the database function for type 3 and this customer directly, to compare with the date
    // and time the window fills in once that type is entered.
    const QDateTime suggested =
        Global_Library->DBXConnection
            .scalar(QStringLiteral("SELECT zelta_crm.pkg_historico_ocorrencia__retorna_data_agendamento(3, :C)"),
                    {{QStringLiteral("C"), customer}})
            .toDateTime();

    // The handler runs while the click on B_NovoAgendamento further down is still waiting for the
    // window, so the captured locals are alive throughout.
    modals.then([&](QDialog *w) {
        TF_AgendamentoTelemarketing &e = *editor(w);
        EXPECT_TRUE(e.edtTipoOcorrencia->hasFocus());
        // A new schedule opens as an unsaved change: saving is possible and leaving by the button
        // is not. An existing one starts with B_Sair enabled.
        EXPECT_FALSE(e.B_Sair->isEnabled());
        EXPECT_TRUE(e.B_Gravar->isEnabled());
        EXPECT_EQ(e.edtCliente->text().toDouble(), customer);
        EXPECT_FALSE(e.lblAgente->text().isEmpty());

        // Without a type.
        QTest::mouseClick(e.B_Gravar, Qt::LeftButton);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Tipo Ocorrência não informado!"));
        EXPECT_TRUE(e.isVisible());

        typeInto(e.edtTipoOcorrencia, QStringLiteral("3"));
        leave(e.edtTipoOcorrencia);
        EXPECT_FALSE(e.lblTipoOcorrencia->text().isEmpty());
        EXPECT_EQ(e.edtDataAgenda->text(), suggested.toString(QStringLiteral("dd/MM/yyyy")));
        EXPECT_EQ(e.edtHoraAgenda->text(), suggested.toString(QStringLiteral("HH:mm")));

        // Today at 00:00 lacks its time; earlier today is past.
        typeInto(e.edtDataAgenda, today().toString(QStringLiteral("ddMMyyyy")));
        // Midnight counts as no time given. It is also in the past, yet the missing-time message
        // appears, so that check comes before the past-date one.
        typeInto(e.edtHoraAgenda, QStringLiteral("0000"));
        QTest::mouseClick(e.B_Gravar, Qt::LeftButton);
        EXPECT_EQ(prompts.shown.last().text, QStringLiteral("É necessário informar o Horário do Agendamento!"));
        // The expected results need the current time the window compares with to lie after 09:30
        // and before 16:30 of the same day.
        typeInto(e.edtHoraAgenda, QStringLiteral("0930"));
        QTest::mouseClick(e.B_Gravar, Qt::LeftButton);
        EXPECT_EQ(prompts.shown.last().text,
                  QStringLiteral("Data do Agendamento tem que ser maior que a data e hora atual!"));
        // One prompt for each refused save, with none added by typing or by the type lookup.
        EXPECT_EQ(prompts.shown.size(), 3);
        for (const auto &shown : prompts.shown) {
            EXPECT_EQ(shown.kind, PromptKind::Warning);
            EXPECT_EQ(shown.title, QStringLiteral("Atenção"));
        }
        // The last typing left the focus in the time box, so finding it in the date box shows that
        // the refusal moved it there.
        EXPECT_TRUE(e.edtDataAgenda->hasFocus());

        // Only the time is retyped; the date typed earlier stays, which gives today at 16:30 in
        // the stored row.
        typeInto(e.edtHoraAgenda, QStringLiteral("1630"));
        e.cbxContato->setFocus();
        // Typed in lower case on purpose: the row is expected to hold "MARIA".
        QTest::keyClicks(e.cbxContato, QStringLiteral("maria"));
        EXPECT_FALSE(framework::saveScreenshot(w, QStringLiteral("agendamento_novo")).isEmpty());
        QTest::mouseClick(e.B_Gravar, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    });
    console.B_NovoAgendamento->click();
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_AgendamentoTelemarketing")});

    const std::vector<double> written = newSchedules(customer);
    // Save was clicked four times, so a single row also proves that the three refusals wrote
    // nothing.
    ASSERT_EQ(written.size(), 1u);
    const auto schedule = scheduleOf(written[0]);
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->empresa, 1);
    EXPECT_EQ(schedule->agente, 1);
    EXPECT_EQ(schedule->tipo, 3);
    EXPECT_EQ(schedule->data, QDateTime(today(), QTime(16, 30)));
    EXPECT_EQ(schedule->contato, QStringLiteral("MARIA"));
    // The queue was loaded again: one more schedule today.
    EXPECT_EQ(console.lblAgendados->text().toInt(), agendados + 1);
}

// The same button that creates a schedule opens the existing one when the focused row carries its
// id.
TEST_F(ConsoleSchedule, ARowWithAScheduleEditsItAndAnOldScheduleTakesAContactChange)
{
    const double customer = ownCustomers(1).at(0);
    // Three days back would be refused for a new schedule. Saving a contact change must still
    // pass, with the old date left untouched.
    const QDateTime late = now().addDays(-3);
    const double id = addSchedule(customer, late);
    TF_Telemarketing &console = openConsole();
    focus(customer);
    EXPECT_EQ(console.CDS_Telemarketing->fieldByName(QStringLiteral("ID_AGENDA_CALLCENTER")).asFloat(), id);

    modals.then([&](QDialog *w) {
        TF_AgendamentoTelemarketing &e = *editor(w);
        EXPECT_EQ(e.edtCodigo->text().toDouble(), id);
        EXPECT_EQ(e.edtTipoOcorrencia->text(), QStringLiteral("3"));
        EXPECT_TRUE(e.B_Sair->isEnabled()) << "nothing changed yet";
        EXPECT_EQ(e.cbxContato->currentText(), QStringLiteral("JOAO"));
        e.cbxContato->setFocus();
        // Without the selection the typed letters would be added to "JOAO" instead of replacing
        // it.
        e.cbxContato->lineEdit()->selectAll();
        QTest::keyClicks(e.cbxContato, QStringLiteral("PEDRO"));
        EXPECT_TRUE(e.B_Gravar->isEnabled());
        EXPECT_FALSE(e.B_Sair->isEnabled());
        QTest::mouseClick(e.B_Gravar, Qt::LeftButton);
        EXPECT_FALSE(e.isVisible());
    });
    console.B_NovoAgendamento->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    const auto schedule = scheduleOf(id);
    ASSERT_TRUE(schedule);
    EXPECT_EQ(schedule->contato, QStringLiteral("PEDRO"));
    EXPECT_EQ(schedule->data, late);
    // The edit must change the existing row in place and not add a second one.
    EXPECT_TRUE(newSchedules(customer).empty());
}

// Closes the window twice without pressing save: the edited schedule keeps its new time, while the
// new one leaves no row and raises no prompt.
TEST_F(ConsoleSchedule, ClosingKeepsAChangeToAScheduleAndDropsANewOneNeverSaved)
{
    const std::vector<double> customers = ownCustomers(2);
    const double id = addSchedule(customers[0], now().addSecs(7200));
    TF_Telemarketing &console = openConsole();

    focus(customers[0]);
    modals.then([](QDialog *w) {
        TF_AgendamentoTelemarketing &e = *editor(w);
        typeInto(e.edtHoraAgenda, QStringLiteral("1745"));
        e.close();
    });
    console.B_NovoAgendamento->click();
    EXPECT_EQ(scheduleOf(id)->data, QDateTime(today(), QTime(17, 45)));

    focus(customers[1]);
    modals.then([](QDialog *w) {
        TF_AgendamentoTelemarketing &e = *editor(w);
        // Entering the type also brings in the suggested date, so the schedule dropped on closing
        // is more than an empty form.
        typeInto(e.edtTipoOcorrencia, QStringLiteral("3"));
        leave(e.edtTipoOcorrencia);
        e.close();
    });
    console.B_NovoAgendamento->click();
    EXPECT_TRUE(newSchedules(customers[1]).empty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(ConsoleSchedule, PurchaseDaysAreSavedWithTheirHoursOrLeftAsTheyWere)
{
    const double customer = ownCustomers(1).at(0);
    rows_.change(
        QStringLiteral("SELECT 1"),
        QStringLiteral(
            "UPDATE zelta_fin.cliente c SET compra_seg = o.compra_seg, compra_seg_horario = o.compra_seg_horario,"
            " compra_sab = o.compra_sab, compra_sab_horario = o.compra_sab_horario"
            "  FROM (SELECT * FROM zelta_fin.cliente WHERE codigo_cliente = :C) o"
            " WHERE c.codigo_cliente = :C"),
        {{QStringLiteral("C"), customer}});
    // Joins the four columns into one text so that a single comparison covers them all. concat_ws
    // skips nulls, so an unset hour does not blank the result.
    const QString before =
        adminValue(QStringLiteral(
                       "SELECT concat_ws('|', compra_seg, compra_seg_horario, compra_sab, compra_sab_horario)"
                       "  FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                   {{QStringLiteral("C"), customer}})
            .toString();
    TF_Telemarketing &console = openConsole();
    focus(customer);

    // Index 5 is Saturday in both arrays. Flipping the box guarantees a change whatever was
    // stored, which makes the cancel check meaningful.
    auto setSaturday = [](QDialog *w) {
        auto &e = *static_cast<TF_TelemarketingDiaCompra *>(w);
        e.ckbDias[5]->setChecked(!e.ckbDias[5]->isChecked());
        typeInto(e.edtHorarios[5], QStringLiteral("0815"));
        return &e;
    };
    modals.then([&](QDialog *w) { setSaturday(w)->B_Cancelar->click(); });
    console.B_AgendaSemanal->click();
    EXPECT_EQ(adminValue(QStringLiteral(
                             "SELECT concat_ws('|', compra_seg, compra_seg_horario, compra_sab, compra_sab_horario)"
                             "  FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                         {{QStringLiteral("C"), customer}})
                  .toString(),
              before);

    modals.then([&](QDialog *w) {
        auto *e = setSaturday(w);
        // The flip may have unticked Saturday, so it is ticked outright here and the stored flag
        // must be "1" from either starting state.
        e->ckbDias[5]->setChecked(true);
        EXPECT_FALSE(framework::saveScreenshot(w, QStringLiteral("dia_compra")).isEmpty());
        e->B_Gravar->click();
    });
    // F5 on the grid opens the same window as B_AgendaSemanal; the count of two includes the
    // cancelled one.
    QTest::keyClick(console.cxGrid2DBBandedTableView1->table(), Qt::Key_F5);
    EXPECT_EQ(modals.shown.size(), 2);
    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT compra_sab, compra_sab_horario FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
        {{QStringLiteral("C"), customer}});
    ASSERT_TRUE(c.next());
    EXPECT_EQ(c.value(0).toString(), QStringLiteral("1"));
    EXPECT_EQ(c.value(1).toDateTime().time(), QTime(8, 15));
    // Qt numbers Monday 1 to Sunday 7, so the remainder puts Sunday at 0 and Saturday at 6. These
    // panels are therefore indexed differently from ckbDias, where Saturday is 5.
    EXPECT_TRUE(console.pnlDias[today().dayOfWeek() % 7]->isSelected()) << "the day picked is picked again";
}

TEST_F(ConsoleSchedule, FutureSchedulesAreListedOrTheAgentIsToldThereIsNone)
{
    const double customer = ownCustomers(1).at(0);
    const double id = addSchedule(customer, now().addDays(1));
    TF_Telemarketing &console = openConsole();
    // Set inside the handler and checked after the click, so the test also fails if the window
    // never opens.
    bool listed = false;
    modals.then([&](QDialog *w) {
        auto &list = *static_cast<TF_TelemarketingAgendamentos *>(w);
        // The search has to come before B_Sair is clicked, because leaving closes the dataset.
        listed = list.CDS_Agentamentos->locate(QStringLiteral("ID_AGENDA_CALLCENTER"), id);
        EXPECT_TRUE(list.cxGrid1DBBandedTableView1->isColumnVisible(QStringLiteral("NOME_FANTASIA_CLIENTE")));
        EXPECT_FALSE(list.cxGrid1DBBandedTableView1->isColumnVisible(QStringLiteral("RAZAO_SOCIAL_CLIENTE")));
        list.resize(1000, 420);
        EXPECT_FALSE(framework::saveScreenshot(w, QStringLiteral("agendamentos_futuros")).isEmpty());
        list.B_Sair->click();
        EXPECT_FALSE(list.CDS_Agentamentos->active());
    });
    console.B_ConsultaAgendamentos->click();
    EXPECT_TRUE(listed);

    // A company without schedules ahead.
    TF_TelemarketingAgendamentos list;
    EXPECT_FALSE(list.abre(-1, 0, console::NameColumn::NomeFantasia));
    // The entry's data holds the company code, -1, and being added last it sits at count() - 1.
    console.DBLookupComboBox1->addItem(QStringLiteral("(99) SEM AGENDA"), -1.0);
    console.DBLookupComboBox1->setCurrentIndex(console.DBLookupComboBox1->count() - 1);
    console.B_ConsultaAgendamentos->click();
    // Calling abre directly and then clicking the button gives one prompt in total, so abre only
    // returns false and the console tells the user.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Information);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Não existe(m) agendamento(s) para a empresa selecionada! "));
}
