#pragma once

#include "console/U_Telemarketing.h"
#include "support/AddedRows.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace contest {

// One entry of the queue function as the server returns it for the module's session.
struct QueueEntry {
    QString tipo;
    QDateTime dataAgenda;
    bool meuCliente = false;
    double codigoCliente = 0;
    QString cidade;
};

// An entry the grid shows.
struct ShownRow {
    QString tipo;
    double codigoCliente = 0;
    QDate listedUnder;
    QString cidade;
};

// The console on the demo company as agent ANA, with the server clock of the module's session
// fixed on the Wednesday of the current week at 10:00, so that the week shown has past days,
// today and days ahead. Each test starts without saved filters; rows a test adds are removed
// after it.
class ConsoleTest : public ::testing::Test {
public:
    static QDate today();
    static QDateTime now();

    TF_Telemarketing &openConsole();
    void closeConsole();

    // What the server lists for the week of `monday` (own customers or all).
    static std::vector<QueueEntry> queueEntries(const QDate &monday, bool meusClientes);
    // The day an entry is listed under: its schedule's day, or today for earlier ones and for
    // entries without a schedule.
    static QDate listedUnder(const QueueEntry &entry);
    // `count` customers of ANA that have nothing in this week's queue but an entry without a
    // schedule.
    static std::vector<double> plainCustomers(int count);

protected:
    // The module's session as `user` working for `company`, with the fixed clock.
    static void reopenSession(const QString &user, const QString &company);
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    std::vector<ShownRow> shownRows() const;
    // The customers of the rows shown, in order.
    std::vector<double> shownCustomers() const;
    // The calls the module writes from now on go after the test, their occurrences with them;
    // the last call written before.
    double removeCallsWrittenFromNow();
    // The occurrences of `customer` recorded by calls after `afterCall`.
    static int occurrencesOf(double customer, double afterCall);
    int panelCount(int day) const;
    // Waits for the kind boxes' filter to run.
    void waitForKindFilter() const;

    tmtest::AddedRows rows_;
    std::unique_ptr<TF_Telemarketing> console_;
};

} // namespace contest
