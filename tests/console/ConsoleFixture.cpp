/*
 * Gives the console tests a database session with a fixed clock, opens and closes the console, and
 * reads back what it shows. Everything hangs on now(), which the tests use for their dates and
 * reopenSession sets in the session, so both sides agree on the time. The session is kept in
 * Global_Library from test to test, while console_ belongs to one test and is closed by TearDown.
 * queueEntries asks the server directly and shownRows goes through the grid, so expected and
 * displayed rows can be compared; the functions that read the console need openConsole first.
 */
#include "ConsoleFixture.h"

#include "console/WeekdayPanel.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "support/GuiTest.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <map>
#include <set>

namespace contest {

namespace {

QString filterFile() { return QDir(QDir::tempPath()).filePath(QStringLiteral("FiltrosTelemarketing.ini")); }

} // namespace

QDateTime ConsoleTest::now()
{
    const QDate date = QDate::currentDate();
    // Wednesday of the current week at 10:00. Qt counts Monday as 1 and Sunday as 7, so a Monday
    // moves 2 days ahead and a Sunday 4 days back.
    return QDateTime(date.addDays(3 - date.dayOfWeek()), QTime(10, 0));
}

QDate ConsoleTest::today() { return now().date(); }

void ConsoleTest::SetUpTestSuite()
{
    if (!Global_Library)
        reopenSession(QStringLiteral("ana"), QStringLiteral("1"));
}

void ConsoleTest::reopenSession(const QString &user, const QString &company)
{
    if (!Global_Library)
        Global_Library = new TGlobal_Library;
    Global_Library->defaultCompany = company;
    Global_Library->open(tmtest::agentSettings(user));
    // The fixed clock is a setting of the database session, so it has to be given again each time
    // the connection is opened.
    Global_Library->DBXConnection.execute(QStringLiteral("SELECT set_config('zelta.relogio_fixo', :M::text, false)"),
                                  {{QStringLiteral("M"), now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

// Starts each test without the filter file in the temporary folder, so no filters are carried over
// from an earlier run.
void ConsoleTest::SetUp() { QFile::remove(filterFile()); }

void ConsoleTest::TearDown()
{
    if (console_)
        closeConsole();
}

TF_Telemarketing &ConsoleTest::openConsole()
{
    console_ = std::make_unique<TF_Telemarketing>();
    F_Telemarketing = console_.get();
    EXPECT_TRUE(tmtest::showActive(console_.get()));
    return *console_;
}

void ConsoleTest::closeConsole()
{
    console_->close();
    console_.reset();
}

std::vector<QueueEntry> ConsoleTest::queueEntries(const QDate &monday, bool meusClientes)
{
    db::Cursor cursor = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT tipo, data_agenda, meu_cliente, codigo_cliente, desc_cidade"
                       "  FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(:M::numeric, 'T', :D::timestamp)"),
        {{QStringLiteral("M"), meusClientes ? 1 : 0}, {QStringLiteral("D"), monday.startOfDay()}});
    std::vector<QueueEntry> entries;
    while (cursor.next())
        entries.push_back({cursor.value(0).toString(), cursor.value(1).toDateTime(), cursor.value(2).toInt() == 1,
                           cursor.value(3).toDouble(), cursor.value(4).toString()});
    return entries;
}

QDate ConsoleTest::listedUnder(const QueueEntry &entry)
{
    // Entries without a date and overdue ones count under today: with today a Wednesday, Monday's
    // entry is listed under Wednesday, Friday's under Friday.
    if (!entry.dataAgenda.isValid() || entry.dataAgenda.date() <= today())
        return today();
    return entry.dataAgenda.date();
}

std::vector<double> ConsoleTest::plainCustomers(int count)
{
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    std::map<double, int> entries;
    std::set<double> withoutSchedule;
    for (const QueueEntry &entry : queueEntries(monday, true)) {
        ++entries[entry.codigoCliente];
        if (entry.tipo == QLatin1String("N") && !entry.dataAgenda.isValid())
            withoutSchedule.insert(entry.codigoCliente);
    }
    std::vector<double> customers;
    for (double customer : withoutSchedule)
        if (entries[customer] == 1 && int(customers.size()) < count)
            customers.push_back(customer);
    return customers;
}

std::vector<double> ConsoleTest::shownCustomers() const
{
    std::vector<double> codes;
    for (const ShownRow &row : shownRows())
        codes.push_back(row.codigoCliente);
    return codes;
}

double ConsoleTest::removeCallsWrittenFromNow()
{
    const double last = tmtest::admin()
                            .scalar(QStringLiteral("SELECT coalesce(max(id_atendimento_callcenter), 0)"
                                                   "  FROM zelta_crm.atendimento_callcenter"))
                            .toDouble();
    // Nothing is changed now; the undo deletes the calls with an id above the highest one found
    // here.
    rows_.change(QStringLiteral("SELECT 1"),
                 QStringLiteral("DELETE FROM zelta_crm.atendimento_callcenter WHERE id_atendimento_callcenter > :A"),
                 {{QStringLiteral("A"), last}});
    return last;
}

int ConsoleTest::occurrencesOf(double customer, double afterCall)
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT count(*) FROM zelta_crm.historico_ocorrencia"
                               " WHERE codigo_cliente = :C AND id_atendimento_callcenter > :A"),
                {{QStringLiteral("C"), customer}, {QStringLiteral("A"), afterCall}})
        .toInt();
}

std::vector<ShownRow> ConsoleTest::shownRows() const
{
    const dataset::TableModel &model = *console_->cxGrid2DBBandedTableView1->model();
    const dataset::DataSet &queue = *console_->CDS_Telemarketing;
    const int tipo = queue.fieldByName(QStringLiteral("TIPO")).index();
    const int codigo = queue.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
    const int dia = queue.fieldByName(QStringLiteral("DATA_AGENDA_FILTRO")).index();
    const int cidade = queue.fieldByName(QStringLiteral("DESC_CIDADE")).index();
    std::vector<ShownRow> rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        // The grid's row number is translated into the queue's, since the two need not be in the
        // same order.
        const int row = model.dataSetRow(r);
        rows.push_back({queue.value(row, tipo).toString(), queue.value(row, codigo).toDouble(),
                        queue.value(row, dia).toDateTime().date(), queue.value(row, cidade).toString()});
    }
    return rows;
}

int ConsoleTest::panelCount(int day) const { return console_->pnlDias[day - 1]->countPanel()->text().toInt(); }

void ConsoleTest::waitForKindFilter() const
{
    // Waits up to 3 seconds for the timer to run out, with events still being handled. Rows read
    // earlier could still be the unfiltered ones.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !console_->TimerConsulta->isActive(); }, 3000));
}

} // namespace contest
