#pragma once

#include "support/AddedRows.h"
#include "data/U_DMTelemarketing.h"
#include "framework/Prompts.h"

#include <gtest/gtest.h>
#include <QVariant>
#include <memory>
#include <utility>

namespace dmtest {

using tmtest::AddedRows;

// The module's session as the host opens it: agent ANA on company 1.
void openSession();

using Values = std::initializer_list<std::pair<const char *, QVariant>>;

// A data module on the open session, with scripted prompts and the rows the test added (removed
// after the module is gone).
class DataModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the dataset, gives its statement the parameters and opens it again.
    static void reopen(dataset::ClientDataSet &cache, dataset::Query &query, Values values);
    static void reopen(dataset::Query &query, Values values);

    AddedRows rows;
    framework::ScriptedPrompts prompts;
    std::unique_ptr<TDMTelemarketing> dm;
};

// The values of `field` in every row of the dataset, in order.
QVariantList column(const dataset::DataSet &dataSet, const QString &field);

} // namespace dmtest
