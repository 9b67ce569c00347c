// The queue page against the demo company: what is loaded for the week, the counters, the kind
// boxes and the week strip.
#include "ConsoleFixture.h"

#include "console/WeekdayPanel.h"
#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/ToolButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <map>
#include <set>

using namespace contest;
using console::WeekdayPanel;

namespace {

// Sales, like "L" entries, are calls already made, so expectedFor keeps them out of the schedule
// and late counts.
bool isSale(const QString &tipo) { return tipo == "M" || tipo == "X" || tipo == "Z"; }

// What the page should show for one week, worked out from the server's rows and not from the
// console. One entry can raise several numbers: with today a Wednesday, an own "B" entry of Monday
// counts in atrasados, faltaAtender and listedToday.
struct Expected {
    std::map<QDate, int> schedulesPerDay; // own, from today on, listed under their day
    int atrasados = 0;
    int faltaAtender = 0;
    int semVendas = 0;
    int listedToday = 0;
};

// Tests each entry against each counter separately, because the counters overlap. A day without
// schedules gets no key in schedulesPerDay, so callers check count() before at().
Expected expectedFor(const std::vector<QueueEntry> &entries, const QDate &today)
{
    Expected e;
    for (const QueueEntry &entry : entries) {
        // Counted before the filter below, so that entries without a schedule, which are listed
        // under today, are included.
        if (ConsoleTest::listedUnder(entry) == today)
            ++e.listedToday;
        if (!entry.meuCliente || !entry.dataAgenda.isValid())
            continue;
        const QDate day = entry.dataAgenda.date();
        const bool callOrSale = entry.tipo == "L" || isSale(entry.tipo);
        if (day >= today && !callOrSale)
            ++e.schedulesPerDay[day];
        if (day < today && !callOrSale)
            ++e.atrasados;
        // Today belongs here as well as the days before it: an "A" entry of today raises both this
        // counter and schedulesPerDay for today.
        if (day <= today && (entry.tipo == "A" || entry.tipo == "B"))
            ++e.faltaAtender;
        if (entry.tipo == "L")
            ++e.semVendas;
    }
    return e;
}

// Clicks 6 pixels from the left edge, on the tick itself. The centre of a check box wider than its
// label can lie outside the area that reacts to the mouse.
void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

} // namespace

// Compares the queue page with what the server lists. Expected numbers come from queueEntries
// through expectedFor, or from a counter read before the test adds its own rows. The console reads
// the queue when it opens, so rows have to be inserted before openConsole; tests that need a
// starting count open the console, read it, close it, insert and open it again. Filters set by the
// kind boxes run after a delay, hence waitForKindFilter before the rows are read.
class ConsoleQueue : public ConsoleTest {};

TEST_F(ConsoleQueue, ShowsTodaysEntriesWithTheWeeksCountsAndTodaysCounters)
{
    TF_Telemarketing &console = openConsole();
    // dayOfWeek() is 1 for Monday, so for Wednesday, 3, this goes back two days.
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    const Expected expected = expectedFor(queueEntries(monday, true), today());
    // These three make sure the demo data has something to count; with zeros everywhere the
    // comparisons below would prove little.
    ASSERT_GT(expected.listedToday, 0);
    ASSERT_GT(expected.atrasados, 0);
    ASSERT_GT(expected.schedulesPerDay.size(), 1u);

    for (int day = 1; day <= 7; ++day) {
        // The strip starts on Sunday: day 1 is the day before monday, day 2 is monday itself and
        // day 7 is the Saturday, monday plus 5.
        const QDate date = monday.addDays(day - 2);
        EXPECT_EQ(console.pnlDias[day - 1]->dateLabel()->text(), date.toString("dd/MM/yyyy"));
        EXPECT_EQ(panelCount(day), expected.schedulesPerDay.count(date) ? expected.schedulesPerDay.at(date) : 0)
            << date.toString().toStdString();
        // Days before today cannot be picked.
        EXPECT_EQ(console.pnlDias[day - 1]->isEnabled(), date >= today()) << date.toString().toStdString();
    }
    // The remainder turns Qt's weekday into the strip's index: Wednesday, 3, stays 3 and Sunday,
    // 7, becomes 0.
    EXPECT_TRUE(console.pnlDias[today().dayOfWeek() % 7]->isSelected());
    EXPECT_EQ(console.lblAtrasados->text().toInt(), expected.atrasados);
    EXPECT_EQ(console.lblAgendados->text().toInt(), expected.schedulesPerDay.at(today()));
    EXPECT_EQ(console.lblFaltaAtender->text().toInt(), expected.faltaAtender);
    EXPECT_EQ(console.lblNegativados->text().toInt(), expected.semVendas);

    const auto rows = shownRows();
    EXPECT_EQ(int(rows.size()), expected.listedToday);
    for (const ShownRow &row : rows)
        EXPECT_EQ(row.listedUnder, today());
    EXPECT_EQ(console.cxGrid2DBBandedTableView1->footerText("CODIGO_CLIENTE"), QString::number(rows.size()));
    EXPECT_TRUE(console.B_Iniciar->isEnabled());
    EXPECT_TRUE(console.B_Perfil->isEnabled());
    EXPECT_FALSE(console.btnSemanaAnterior->isEnabled());
}

TEST_F(ConsoleQueue, ALateScheduleFromLastMonthIsListedUnderTodayAndCountedAsLate)
{
    const double customer = plainCustomers(1).at(0);
    // A pointer, because the console is closed and opened again below and the second one is
    // another object.
    TF_Telemarketing *console = &openConsole();
    const int atrasados = console->lblAtrasados->text().toInt();
    const int faltaAtender = console->lblFaltaAtender->text().toInt();
    closeConsole();

    // A month back lies outside the week shown, so the entry can reach the list only by being
    // carried over to today. The customer had no schedule before, which makes this row the sole
    // cause of the two counters rising by one.
    rows_.insert(QStringLiteral("zelta_crm.agenda_callcenter"), QStringLiteral("id_agenda_callcenter"),
                 {{QStringLiteral("id_agenda_callcenter"), tmtest::AddedRows::newKey()},
                  {QStringLiteral("codigo_empresa"), 1},
                  {QStringLiteral("codigo_cliente"), customer},
                  {QStringLiteral("id_agente_vendas"), 1},
                  {QStringLiteral("id_tipo_ocorrencia"), 3},
                  {QStringLiteral("data_agenda"), now().addMonths(-1)}});
    console = &openConsole();
    const auto rows = shownRows();
    const auto late = std::find_if(rows.begin(), rows.end(), [&](const ShownRow &r) { return r.codigoCliente == customer; });
    ASSERT_NE(late, rows.end());
    EXPECT_EQ(late->tipo, "B");
    EXPECT_EQ(late->listedUnder, today());
    EXPECT_EQ(console->lblAtrasados->text().toInt(), atrasados + 1);
    EXPECT_EQ(console->lblFaltaAtender->text().toInt(), faltaAtender + 1);
}

TEST_F(ConsoleQueue, KindBoxesNarrowTheListAndOneOfTheFirstThreeStaysTicked)
{
    // Two calls of today: one that sold, one that did not.
    const std::vector<double> customers = plainCustomers(2);
    ASSERT_EQ(customers.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        // The same key goes into the call and its occurrence; that is what ties the two rows
        // together.
        const double call = tmtest::AddedRows::newKey();
        rows_.insert(QStringLiteral("zelta_crm.atendimento_callcenter"), QStringLiteral("id_atendimento_callcenter"),
                     {{QStringLiteral("id_atendimento_callcenter"), call},
                      {QStringLiteral("codigo_empresa"), 1},
                      {QStringLiteral("codigo_cliente"), customers[i]},
                      {QStringLiteral("id_agente_vendas"), 1},
                      {QStringLiteral("inicio_atendimento"), now().addSecs(-3600)}});
        // Occurrence type 1 goes to the first customer and type 2 to the second. The call starts
        // at 09:00 and the occurrence follows at 09:10, both before the fixed 10:00.
        rows_.insert(QStringLiteral("zelta_crm.historico_ocorrencia"), QStringLiteral("id_historico_ocorrencia"),
                     {{QStringLiteral("id_historico_ocorrencia"), tmtest::AddedRows::newKey()},
                      {QStringLiteral("id_atendimento_callcenter"), call},
                      {QStringLiteral("id_tipo_ocorrencia"), i == 0 ? 1 : 2},
                      {QStringLiteral("codigo_empresa"), 1},
                      {QStringLiteral("codigo_cliente"), customers[i]},
                      {QStringLiteral("data"), now().addSecs(-3000)}});
    }
    TF_Telemarketing &console = openConsole();
    // Reads the grid anew at each use, so it gives the kinds left by the latest filter.
    auto kinds = [&] {
        std::set<QString> shown;
        for (const ShownRow &row : shownRows())
            shown.insert(row.tipo);
        return shown;
    };
    // Both kinds must be there beforehand, or their absence after the boxes are unticked would
    // show nothing.
    ASSERT_TRUE(kinds().count("M") && kinds().count("L"));

    clickBox(console.ckbVendas);
    clickBox(console.ckbSemVendas);
    waitForKindFilter();
    for (const QString &tipo : kinds())
        EXPECT_TRUE(tipo == "A" || tipo == "B" || tipo == "C" || tipo == "N") << tipo.toStdString();

    // Unticking the first three one by one: the last one gives its place back.
    struct Step {
        QCheckBox *click;
        bool agendados, atrasados, semAgenda;
    };
    // All three boxes start ticked. The first two clicks leave only ckbSemAgenda. The third takes
    // that last tick away and ckbAgendados comes back; the fourth takes away ckbAgendados and
    // ckbSemAgenda comes back. So the box that returns depends on the one that was unticked.
    const Step steps[] = {
        {console.ckbAgendados, false, true, true},
        {console.ckbAtrasados, false, false, true},
        {console.ckbSemAgenda, true, false, false},
        {console.ckbAgendados, false, false, true},
    };
    // The ticks are compared right after each click, without waiting: they must be right at once,
    // while only the filter is delayed.
    for (const Step &step : steps) {
        clickBox(step.click);
        EXPECT_EQ(console.ckbAgendados->isChecked(), step.agendados) << step.click->objectName().toStdString();
        EXPECT_EQ(console.ckbAtrasados->isChecked(), step.atrasados) << step.click->objectName().toStdString();
        EXPECT_EQ(console.ckbSemAgenda->isChecked(), step.semAgenda) << step.click->objectName().toStdString();
    }
    // Several quick clicks filter once, after the last one.
    waitForKindFilter();
    // The steps end with ckbSemAgenda alone among the first three and both sale boxes still
    // unticked, which leaves "C" and "N".
    for (const QString &tipo : kinds())
        EXPECT_TRUE(tipo == "C" || tipo == "N") << tipo.toStdString();
}

TEST_F(ConsoleQueue, NextWeekShowsNothingUntilADayIsPickedAndPastDaysCannotBePicked)
{
    TF_Telemarketing &console = openConsole();
    const int todayCount = int(shownRows().size());
    // A past day of this week does not answer.
    WeekdayPanel *monday = console.pnlDias[1];
    ASSERT_FALSE(monday->isEnabled());
    QTest::mouseClick(monday, Qt::LeftButton);
    EXPECT_FALSE(monday->isSelected());
    EXPECT_EQ(int(shownRows().size()), todayCount);

    console.btnProximaSemana->click();
    // The Monday after today: from a Wednesday, 8 - 3 gives five days on.
    const QDate nextMonday = today().addDays(8 - today().dayOfWeek());
    EXPECT_EQ(console.pnlDias[1]->dateLabel()->text(), nextMonday.toString("dd/MM/yyyy"));
    EXPECT_TRUE(shownRows().empty());
    EXPECT_TRUE(console.btnSemanaAnterior->isEnabled());
    for (WeekdayPanel *panel : console.pnlDias) {
        EXPECT_TRUE(panel->isEnabled());
        EXPECT_FALSE(panel->isSelected());
    }
    // A kind box does not bring a day back while none is picked.
    clickBox(console.ckbVendas);
    waitForKindFilter();
    EXPECT_TRUE(shownRows().empty());
    // Ticks the box again, because the count below takes entries of every kind.
    clickBox(console.ckbVendas);
    waitForKindFilter();

    // The comparison adds 1 for each entry listed under that Monday.
    int expected = 0;
    for (const QueueEntry &entry : queueEntries(nextMonday, true))
        expected += listedUnder(entry) == nextMonday;
    ASSERT_GT(expected, 0);
    QTest::mouseClick(console.pnlDias[1], Qt::LeftButton);
    EXPECT_TRUE(console.pnlDias[1]->isSelected());
    EXPECT_EQ(console.V_SemanaSelecionada, 2);
    const auto rows = shownRows();
    EXPECT_EQ(int(rows.size()), expected);
    for (const ShownRow &row : rows)
        EXPECT_EQ(row.listedUnder, nextMonday);
}

TEST_F(ConsoleQueue, QuickClicksOnTheWeekArrowsMoveOneWeek)
{
    TF_Telemarketing &console = openConsole();
    const QString thisMonday = console.pnlDias[1]->dateLabel()->text();
    auto mondayShown = [&] { return QDate::fromString(console.pnlDias[1]->dateLabel()->text(), "dd/MM/yyyy"); };

    QTest::mouseClick(console.btnProximaSemana, Qt::LeftButton);
    // This second click follows at once and must be ignored: the Monday shown moves 7 days, not
    // 14.
    QTest::mouseClick(console.btnProximaSemana, Qt::LeftButton);
    EXPECT_EQ(mondayShown(), QDate::fromString(thisMonday, "dd/MM/yyyy").addDays(7));

    // The pause sets the click back apart from the quick pair above, so that it is not swallowed
    // as a repeat.
    QTest::qWait(900);
    QTest::mouseClick(console.btnSemanaAnterior, Qt::LeftButton);
    EXPECT_EQ(console.pnlDias[1]->dateLabel()->text(), thisMonday);
    EXPECT_FALSE(console.btnSemanaAnterior->isEnabled());
    // Going back to the current week picks today again without a click on its panel.
    EXPECT_TRUE(console.pnlDias[today().dayOfWeek() % 7]->isSelected());
    for (const ShownRow &row : shownRows())
        EXPECT_EQ(row.listedUnder, today());
}

TEST_F(ConsoleQueue, TheSalesCounterCountsTodaysOrdersOfTheUserThatAreNeitherCancelledNorIncomplete)
{
    TF_Telemarketing *console = &openConsole();
    const int before = console->lblVendas->text().toInt();
    closeConsole();

    // One order to insert; counts tells whether the sales counter should include it.
    struct Order {
        const char *situacao;
        int fechado;
        bool withItem;
        const char *typedBy;
        bool counts;
    };
    // Each order that should not count differs from a counting one in a single respect, so a wrong
    // total points to one rule. Two of the six count, and the label must rise by 2.
    const Order orders[] = {
        {"A", 1, true, "ANA", true},    // approved
        {"E", 1, true, "ANA", true},    // pending approval
        {"C", 1, true, "ANA", false},   // cancelled
        {"E", 0, true, "ANA", false},   // still being taken: incomplete
        {"A", 1, false, "ANA", false},  // without items: incomplete
        {"A", 1, true, "BRUNO", false}, // another user's
    };
    const double customer = plainCustomers(1).at(0);
    int counted = 0;
    for (const Order &order : orders) {
        const double key = tmtest::AddedRows::newKey();
        rows_.insert(QStringLiteral("zelta_ven.pedido"), QStringLiteral("sequencial_pedido"),
                     {{QStringLiteral("sequencial_pedido"), key},
                      {QStringLiteral("codigo_empresa"), 1},
                      {QStringLiteral("codigo_cliente"), customer},
                      {QStringLiteral("codigo_representante"), 1},
                      {QStringLiteral("situacao"), QString::fromLatin1(order.situacao)},
                      {QStringLiteral("fechado"), order.fechado},
                      {QStringLiteral("data_emissao"), today().startOfDay()},
                      {QStringLiteral("usuario_digitacao"), QString::fromLatin1(order.typedBy)}});
        // An order without an item row is treated as incomplete even when it is approved and
        // closed.
        if (order.withItem)
            rows_.insert(QStringLiteral("zelta_ven.item_pedido"), QStringLiteral("sequencial_item_pedido"),
                         {{QStringLiteral("sequencial_item_pedido"), tmtest::AddedRows::newKey()},
                          {QStringLiteral("sequencial_pedido"), key},
                          {QStringLiteral("sequencial_produto"), 3},
                          {QStringLiteral("tipo_unidade_medida"), QStringLiteral("U")},
                          {QStringLiteral("quantidade"), 2},
                          {QStringLiteral("valor_unitario"), 10}});
        counted += order.counts;
    }
    console = &openConsole();
    EXPECT_EQ(console->lblVendas->text().toInt(), before + counted);
}
