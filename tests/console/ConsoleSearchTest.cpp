// Searching the queue and the console's keys.
#include "ConsoleFixture.h"

#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <set>

using namespace contest;

namespace {

// The caption must match an entry exactly, accents and case included: findText gives -1 for an
// unknown one, and setCurrentIndex(-1) then leaves the box without a selection instead of failing
// here.
void chooseSearchMode(TF_Telemarketing &console, const QString &mode)
{
    console.ComboBoxPesquisa->setCurrentIndex(console.ComboBoxPesquisa->findText(mode));
}

} // namespace

class ConsoleSearch : public ConsoleTest {};

TEST_F(ConsoleSearch, OneCharacterSearchesTheWholeWeekAndAnEmptyBoxBringsTodayBack)
{
    TF_Telemarketing &console = openConsole();
    // Counted before the mode changes, as the figure the list has to return to once the search box
    // is empty again.
    const int todayCount = int(shownRows().size());
    chooseSearchMode(console, QStringLiteral("Cidade"));
    EXPECT_FALSE(console.pnlSemana->isVisible());
    EXPECT_TRUE(console.Edit2->hasFocus());

    QTest::keyClicks(console.Edit2, QStringLiteral("s"));
    EXPECT_EQ(console.Edit2->text(), QStringLiteral("S"));
    // dayOfWeek() runs from 1 for Monday, so on a Wednesday 1 - 3 steps back two days to Monday.
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    int expected = 0;
    for (const QueueEntry &entry : queueEntries(monday, true))
        expected += entry.cidade.contains(QLatin1Char('S'), Qt::CaseInsensitive);
    const auto rows = shownRows();
    EXPECT_EQ(int(rows.size()), expected);
    // A set keeps each day once, so a size above 1 proves that the rows come from different days,
    // however many rows one day has.
    std::set<QDate> days;
    for (const ShownRow &row : rows) {
        EXPECT_TRUE(row.cidade.contains(QLatin1Char('S'), Qt::CaseInsensitive)) << row.cidade.toStdString();
        days.insert(row.listedUnder);
    }
    EXPECT_GT(days.size(), 1u) << "the whole week is searched";

    // Removing the only character drops the criterion although the mode is still Cidade, and the
    // list falls back to today's rows rather than to the whole week.
    QTest::keyClick(console.Edit2, Qt::Key_Backspace);
    EXPECT_EQ(int(shownRows().size()), todayCount);
    for (const ShownRow &row : shownRows())
        EXPECT_EQ(row.listedUnder, today());

    QTest::mouseClick(console.SpBVoltar, Qt::LeftButton);
    EXPECT_TRUE(console.pnlSemana->isVisible());
    EXPECT_FALSE(console.pnlPesquisa->isVisible());
}

TEST_F(ConsoleSearch, TheCodeFindsOneCustomerAndZeroRemovesTheCriterion)
{
    TF_Telemarketing &console = openConsole();
    const double customer = shownRows().at(0).codigoCliente;
    chooseSearchMode(console, QStringLiteral("Código"));

    // Codes are held as doubles. Format 'f' without decimals types plain digits, where the default
    // format would turn 1234567 into 1.23457e+06.
    QTest::keyClicks(console.Edit2, QString::number(customer, 'f', 0));
    auto rows = shownRows();
    // The loop below would pass on an empty list, so finding at least one row is required first.
    ASSERT_FALSE(rows.empty());
    for (const ShownRow &row : rows)
        EXPECT_EQ(row.codigoCliente, customer);

    // With the old code selected, the 0 replaces it. Without the selection it would be added at
    // the end and search for another code, 10420 instead of 1042.
    console.Edit2->selectAll();
    QTest::keyClicks(console.Edit2, QStringLiteral("0"));
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    // A zero lists every entry of the week, unlike the emptied city box, which brings back today
    // only.
    EXPECT_EQ(shownRows().size(), queueEntries(monday, true).size());

    // Letters in the code box match no customer.
    QTest::keyClicks(console.Edit2, QStringLiteral("A"));
    EXPECT_TRUE(shownRows().empty());
}

TEST_F(ConsoleSearch, EnterStartsOneCallTabSwitchesBetweenSearchAndGridEscGoesBackToTheSearch)
{
    // The calls started are of a customer without a schedule; the windows they open are closed
    // and their records removed.
    framework::ScriptedPrompts prompts;
    // Both scripts exist before the first Enter, because the prompts and windows of a call appear
    // while the key event is still being handled.
    framework::ScriptedModals modals;
    removeCallsWrittenFromNow();
    const double customer = plainCustomers(1).at(0);
    TF_Telemarketing &console = openConsole();
    chooseSearchMode(console, QStringLiteral("Código"));
    QTest::keyClicks(console.Edit2, QString::number(customer, 'f', 0));
    console.CDS_Telemarketing->locate(QStringLiteral("CODIGO_CLIENTE"), customer); // the row the agent picks
    console.Edit2->setFocus();
    QTableView *grid = console.cxGrid2DBBandedTableView1->table();
    // The spy counts clicks of B_Iniciar, so the checks show that Enter goes through the button,
    // not how far the call gets.
    QSignalSpy starts(console.B_Iniciar, &QToolButton::clicked);

    QTest::keyClick(console.Edit2, Qt::Key_Return);
    EXPECT_EQ(starts.count(), 1);
    EXPECT_TRUE(console.Edit2->hasFocus()) << "Enter does not move the focus on";
    // Holding the key down starts no further call.
    QTest::sendKeyEvent(QTest::Press, console.Edit2, Qt::Key_Return, QString(), Qt::NoModifier);
    // The last argument marks this event as an auto-repeat, which is how a held key reports
    // itself. The press before it is a genuine one and starts the second call; this one has to
    // leave the count at 2.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(console.Edit2, &repeat);
    EXPECT_EQ(starts.count(), 2);

    QTest::keyClick(console.Edit2, Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(starts.count(), 3);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(console.Edit2->hasFocus());

    QTest::keyClick(console.Edit2, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(console.Edit2->hasFocus());
    // Esc selects the whole code as well as moving the focus, so the next key typed replaces the
    // old search.
    EXPECT_EQ(console.Edit2->selectedText(), QString::number(customer, 'f', 0));
    EXPECT_TRUE(console.isVisible()) << "Esc does not close the console";
}

TEST_F(ConsoleSearch, InDateModeTheConsoleOpensOnTheSearchBoxAndTabAndEscReachIt)
{
    TF_Telemarketing &console = openConsole();
    // The remaining checks hold for date mode, where the week strip and the search box are visible
    // together, so another starting mode ends the test here.
    ASSERT_EQ(console.ComboBoxPesquisa->currentText(), QStringLiteral("Data"));
    EXPECT_TRUE(console.pnlSemana->isVisible());
    EXPECT_TRUE(console.Edit2->isVisible());
    EXPECT_TRUE(console.Edit2->hasFocus());
    QTableView *grid = console.cxGrid2DBBandedTableView1->table();
    QTest::keyClick(console.Edit2, Qt::Key_Tab);
    EXPECT_TRUE(grid->hasFocus());
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_TRUE(console.Edit2->hasFocus());
    QTest::keyClick(console.Edit2, Qt::Key_Tab);
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(console.Edit2->hasFocus());
}

TEST_F(ConsoleSearch, LeavingTheSearchShowsTheCurrentWeekAgainAfterAVisitToTheNextOne)
{
    TF_Telemarketing &console = openConsole();
    const int todayCount = int(shownRows().size());
    // The counts are read while the current week is still shown; after the move to the next week
    // there would be nothing to compare with.
    std::vector<int> counts;
    for (int day = 1; day <= 7; ++day)
        counts.push_back(panelCount(day));

    console.btnProximaSemana->click();
    // The search is entered while the strip stands on the next week, so going back must restore
    // the current week and not simply the one last shown.
    chooseSearchMode(console, QStringLiteral("Cidade"));
    QTest::mouseClick(console.SpBVoltar, Qt::LeftButton);

    // Panels are numbered from 1 and the vector from 0, so Sunday's panel 1 is compared with
    // counts[0].
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(panelCount(day), counts[day - 1]) << day;
    EXPECT_EQ(int(shownRows().size()), todayCount);
    for (const ShownRow &row : shownRows())
        EXPECT_EQ(row.listedUnder, today());
}
