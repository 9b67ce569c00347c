#pragma once

#include "attendance/U_TelemarketingAtendimento.h"
#include "framework/Prompts.h"
#include "support/AddedRows.h"

#include <QList>
#include <gtest/gtest.h>
#include <memory>

namespace attest {

using tmtest::AddedRows;

// The call screen on the demo company, agent ANA working for company 1. Each test starts without
// saved filters; rows a test adds are removed after it.
class AttendanceTest : public ::testing::Test {
protected:
    // A customer of ANA outside any chain, without tables of its own, with invoiced orders.
    static constexpr double clienteComCompras = 1164;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The open call of `customer` with ANA, started a minute ago, and the screen opened on it.
    TF_TelemarketingAtendimento &openInsert(double customer, const QString &cgcMatriz = {});
    // The screen opened on order `order` for change, with the console's fields taken from it.
    TF_TelemarketingAtendimento &openEdit(double order);
    void closeScreen();

    // Products the grid shows, in order.
    QList<double> shownProducts() const;
    // A customer of ANA of its own, active, in company 1's region; `extra` columns of its customer row.
    double addCustomerOfAna(const db::Params &extra = {});
    // Tables of the customer's own (its price list then holds only these, and the current one).
    void linkTable(double customer, double table);
    // The call record the console would have written for the screen's call; the occurrence that
    // ends it may schedule the customer's next contact, removed after the test.
    void registerCall();

    AddedRows rows;
    framework::ScriptedPrompts prompts;
    std::unique_ptr<TF_TelemarketingAtendimento> screen;

private:
    void show();
};

} // namespace attest
