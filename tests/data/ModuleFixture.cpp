/*
 * Opens the shared database session on first use, gives each test a fresh data module on it, and
 * offers helpers that rerun a query with new parameters and read a column back.
 */
#include "ModuleFixture.h"

#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

namespace dmtest {

void openSession()
{
    // The two checks are separate so that an existing session whose connection is closed gets
    // reopened without being created again.
    if (!Global_Library) {
        Global_Library = new TGlobal_Library;
        Global_Library->defaultCompany = QStringLiteral("1");
    }
    if (!Global_Library->DBXConnection.isOpen())
        Global_Library->open(tmtest::agentSettings());
}

void DataModuleTest::SetUp()
{
    openSession();
    dm = std::make_unique<TDMTelemarketing>();
}

void DataModuleTest::TearDown() { dm.reset(); }

namespace {
void setParams(dataset::Query &query, Values values)
{
    for (const auto &[name, value] : values)
        query.paramByName(QLatin1String(name)).setValue(value);
}
} // namespace

void DataModuleTest::reopen(dataset::ClientDataSet &cache, dataset::Query &query, Values values)
{
    cache.close();
    setParams(query, values);
    cache.open();
}

void DataModuleTest::reopen(dataset::Query &query, Values values)
{
    query.close();
    setParams(query, values);
    query.open();
}

QVariantList column(const dataset::DataSet &dataSet, const QString &field)
{
    // The position is looked up once; with no rows the list stays empty.
    const int index = dataSet.fieldByName(field).index();
    QVariantList values;
    for (int row = 0; row < dataSet.recordCount(); ++row)
        values << dataSet.value(row, index);
    return values;
}

} // namespace dmtest
