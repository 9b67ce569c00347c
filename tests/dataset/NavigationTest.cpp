/*
 * Checks moving, searching, summing, reloading and signal muting on a client dataset over the six
 * rows of dstest::FilaSql. The tables are created once for a suite because no test here writes to
 * them, while each test gets a new connection and an opened chain, so position, filter and
 * handlers start fresh. Positions given to moveTo() count from 0 and recNo() from 1, which the
 * expected numbers depend on. Wrong use is expected to raise dataset::Error, and a lost connection
 * db::Error.
 */
#include "ScratchTables.h"

#include "dataset/Error.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using dataset::LocateOption;

namespace {

class NavigationTest : public ::testing::Test {
protected:
    // Locate inherits this, so it runs once for the plain tests and once more for the
    // parameterised ones.
    static void SetUpTestSuite() { dstest::createScratchTables(); }
    void SetUp() override
    {
        tmtest::openAsModule(connection);
        chain = std::make_unique<dstest::Chain>(connection, QString::fromLatin1(dstest::FilaSql));
        chain->cds.open();
    }

    int currentId() const { return chain->cds.fieldByName(QStringLiteral("ID")).asInteger(); }

    db::Connection connection;
    std::unique_ptr<dstest::Chain> chain;
};

// One search: field names separated by semicolons, with one value for each. The expected result is
// the id of the row, not its position.
struct LocateCase {
    const char *fields;
    QVariantList values;
    dataset::LocateOptions options;
    int found; // 0: not found
};

class Locate : public NavigationTest, public ::testing::WithParamInterface<LocateCase> {};

TEST_P(Locate, FindsTheFirstMatchingRowOrStaysPut)
{
    const LocateCase &c = GetParam();
    // Starting on the last row proves that the search begins at the top, since the other matches
    // lie behind it. Staying put also means id 6, so in the last case only the returned true tells
    // a hit from a miss.
    chain->cds.moveTo(5); // id 6
    EXPECT_EQ(chain->cds.locate(QString::fromLatin1(c.fields), c.values, c.options), c.found != 0);
    EXPECT_EQ(currentId(), c.found ? c.found : 6);
}

// The cases fix the matching rules. 3.0 and the text "3" both find the integer 3, and a date may
// be given as day/month/year text. A null value matches a null field: TIPO A with no QTD passes
// over id 1, whose quantity is 3, and stops at id 4. Without options, text must agree in case and
// in full; "ALFA &" needs PartialKey to reach id 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, Locate,
    ::testing::Values(LocateCase{"ID", {3}, {}, 3},
                      LocateCase{"id", {3.0}, {}, 3},
                      LocateCase{"ID", {QStringLiteral("3")}, {}, 3},
                      LocateCase{"ID", {99}, {}, 0},
                      LocateCase{"TIPO", {QStringLiteral("A")}, {}, 1},
                      LocateCase{"TIPO;QTD", {QStringLiteral("A"), QVariant()}, {}, 4},
                      LocateCase{"NOME", {QStringLiteral("gama")}, {}, 0},
                      LocateCase{"NOME", {QStringLiteral("gama")}, LocateOption::CaseInsensitive, 3},
                      LocateCase{"NOME", {QStringLiteral("ALFA")}, {}, 0},
                      LocateCase{"NOME", {QStringLiteral("ALFA &")}, LocateOption::PartialKey, 5},
                      LocateCase{"NOME", {QStringLiteral("beta")}, LocateOption::PartialKey | LocateOption::CaseInsensitive, 2},
                      LocateCase{"DATA_FILTRO", {QDate(2026, 12, 16)}, {}, 3},
                      LocateCase{"DATA_FILTRO", {QStringLiteral("17/12/2026")}, {}, 5},
                      LocateCase{"DATA_AGENDA", {QDateTime(QDate(2026, 12, 15), QTime(14, 0))}, {}, 6}),
    [](const ::testing::TestParamInfo<LocateCase> &info) { return "case" + std::to_string(info.index); });

TEST_F(NavigationTest, LocateLooksOnlyAtRowsTheFilterLetsThrough)
{
    chain->cds.setFilter(QStringLiteral("TIPO <> 'C'"));
    chain->cds.setFiltered(true);
    EXPECT_FALSE(chain->cds.locate(QStringLiteral("ID"), 3));
    EXPECT_TRUE(chain->cds.locate(QStringLiteral("ID"), 5));
    // The filter hides id 3, so id 5 is the fourth row shown: 1, 2, 4, 5.
    EXPECT_EQ(chain->cds.recNo(), 4);
}

TEST_F(NavigationTest, LocateRefusesUnknownFieldsAndValuesOfTheWrongType)
{
    EXPECT_THROW(chain->cds.locate(QStringLiteral("NADA"), 1), dataset::Error);
    EXPECT_THROW(chain->cds.locate(QStringLiteral("ID"), QStringLiteral("três")), dataset::Error);
    // Two fields but a single value: the counts must agree. After the three refusals the cursor is
    // still on the first row.
    EXPECT_THROW(chain->cds.locate(QStringLiteral("ID;TIPO"), QVariantList{1}), dataset::Error);
    EXPECT_EQ(currentId(), 1);
}

TEST_F(NavigationTest, WalksForwardAndBackWithEofAndBof)
{
    std::vector<int> seen;
    // eof() turns true only when next() is tried on the last row, not on arriving there; otherwise
    // id 6 would be missed. bof() mirrors this on the way back.
    for (chain->cds.first(); !chain->cds.eof(); chain->cds.next())
        seen.push_back(currentId());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    seen.clear();
    for (chain->cds.last(); !chain->cds.bof(); chain->cds.prior())
        seen.push_back(currentId());
    EXPECT_EQ(seen, (std::vector<int>{6, 5, 4, 3, 2, 1}));
    // Six rows give positions 0 to 5, so 6 is the first one out of range.
    EXPECT_THROW(chain->cds.moveTo(6), dataset::Error);
    chain->cds.close();
    EXPECT_THROW(chain->cds.next(), dataset::Error);
}

TEST_F(NavigationTest, SumsOverTheRowsShown)
{
    // Four amounts for six rows: a null one, such as that of id 4, adds nothing.
    EXPECT_DOUBLE_EQ(chain->cds.sum(QStringLiteral("VALOR")), 1500.5 + 20 - 5.25 + 1234567.89);
    EXPECT_DOUBLE_EQ(chain->cds.sum(QStringLiteral("qtd")), 27);
    chain->cds.setFilter(QStringLiteral("TIPO IN ('A','B')"));
    chain->cds.setFiltered(true);
    // With only types A and B shown, 1500.5 + 20 remains. A text field such as NOME cannot be
    // summed and throws.
    EXPECT_DOUBLE_EQ(chain->cds.sum(QStringLiteral("VALOR")), 1520.5);
    EXPECT_THROW(chain->cds.sum(QStringLiteral("NOME")), dataset::Error);
}

TEST_F(NavigationTest, AReloadThatFailsKeepsTheRowsFilterAndPosition)
{
    chain->cds.setFilter(QStringLiteral("TIPO <> 'C'"));
    chain->cds.setFiltered(true);
    chain->cds.moveTo(2);
    const std::vector<int> shown = dstest::ids(chain->cds);
    // Created after the filter is set, so it counts only resets caused by the reload.
    QSignalSpy resets(&chain->cds, &dataset::DataSet::reset);

    connection.close(); // the server is gone
    // This holds only if the old rows are kept until the new ones have arrived. Dropping them
    // first would leave an empty dataset after a failed fetch.
    EXPECT_THROW(chain->cds.reload(), db::Error);
    EXPECT_TRUE(chain->cds.active());
    EXPECT_EQ(dstest::ids(chain->cds), shown);
    EXPECT_EQ(chain->cds.recNo(), 3);
    EXPECT_EQ(resets.count(), 0) << "the grids saw nothing change";

    tmtest::openAsModule(connection);
    chain->cds.reload();
    EXPECT_EQ(dstest::ids(chain->cds), shown);
    // A reload that succeeds keeps the filter but goes back to the first row, unlike the failed
    // one, which stayed on the third.
    EXPECT_EQ(chain->cds.recNo(), 1);
    chain->cds.close();
    chain->cds.reload(); // a closed dataset opens
    EXPECT_TRUE(chain->cds.active());
}

TEST_F(NavigationTest, DisabledControlsHearNothingUntilEnabledAgain)
{
    QSignalSpy resets(&chain->cds, &dataset::DataSet::reset);
    QSignalSpy moves(&chain->cds, &dataset::DataSet::currentChanged);
    int scrolls = 0;
    chain->cds.afterScroll.attach([&scrolls](dataset::DataSet &) { ++scrolls; });
    {
        dataset::ControlsDisabled quiet(chain->cds);
        chain->cds.disableControls(); // nested
        for (chain->cds.first(); !chain->cds.eof(); chain->cds.next()) {
        }
        // Undoes only the nested call. The guard still holds the controls disabled, so the spies
        // must remain at zero.
        chain->cds.enableControls();
        EXPECT_EQ(moves.count(), 0);
        EXPECT_EQ(resets.count(), 0);
    }
    EXPECT_EQ(scrolls, 6); // the dataset's own hooks still run
    // Once the guard ends, the held-back signals arrive as one reset and one currentChanged, which
    // carries the final position: 5, counted from 0.
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.front().front().toInt(), 5);
}

} // namespace
