/*
 * Checks the filter expressions of a client dataset: which rows they let through, which texts are
 * refused and with what message, and where the cursor stands when a filter is switched on or off.
 * The tests share one open chain, so they only read its rows, and the filter is cleared before
 * each of them. Two tables of cases feed parameterized tests, and the remaining tests cover
 * message text, nesting depth, empty results and filters set before opening. Syntax is checked as
 * soon as the text is set, while field names need the open dataset.
 */
#include "ScratchTables.h"

#include "dataset/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using dstest::ids;

namespace {

// One chain over the queue, opened once for all filter cases.
class FilterTest : public ::testing::Test {
protected:
    // GoogleTest runs this once for each suite, so FilterTest, FilterForms and BadFilters each
    // build the tables and the chain anew. They use the same static pointers, one suite after
    // another.
    static void SetUpTestSuite()
    {
        dstest::createScratchTables();
        connection = new db::Connection;
        tmtest::openAsModule(*connection);
        chain = new dstest::Chain(*connection, QString::fromLatin1(dstest::FilaSql));
        chain->cds.open();
    }
    static void TearDownTestSuite()
    {
        // The chain is built on the connection and has to go before it.
        delete chain;
        delete connection;
    }
    void SetUp() override
    {
        // The chain is shared, so a filter left by one test would otherwise hide rows from the
        // next.
        chain->cds.setFiltered(false);
        chain->cds.setFilter({});
    }

    // Returns the ids of the rows let through and leaves the filter on, so a test can go on
    // examining the filtered dataset. A refused text throws before the filter is switched on.
    static std::vector<int> filtered(const QString &text)
    {
        chain->cds.setFilter(text);
        chain->cds.setFiltered(true);
        return ids(chain->cds);
    }

    static inline db::Connection *connection = nullptr;
    static inline dstest::Chain *chain = nullptr;
};

// The text is read as UTF-8, since some cases hold accented letters. `expected` lists ids in the
// dataset's order, and an empty list means that no row passes.
struct FilterCase {
    const char *text;
    std::vector<int> expected;
};

// FilterTest is already a test class, so only the parameter interface is added. TestWithParam
// would bring in a second ::testing::Test base.
class FilterForms : public FilterTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterForms, LetThroughExactlyTheRowsThatMatch)
{
    EXPECT_EQ(filtered(QString::fromUtf8(GetParam().text)), GetParam().expected) << GetParam().text;
}

// Some rules that these cases fix: field names ignore case but LIKE does not, so 'ALFA%' finds
// rows 1 and 5 and 'alfa%' none. AND binds tighter than OR, so the form without parentheses gives
// the same rows as the one with them. Unlike in SQL, `= NULL` means the same as IS NULL. A whole
// day of date-times needs a range: the bare date finds row 2, the range rows 1, 2 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterForms,
    ::testing::Values(
        // The console's own filter: kinds of the day, dates compared as date-times.
        FilterCase{" TIPO IN ( 'A' , 'B' ) AND DATA_FILTRO = '15/12/2026' ", {1, 2}},
        FilterCase{" TIPO IN ( '0' ) ", {}},
        FilterCase{"TIPO = 'A'", {1, 4}},
        FilterCase{"tipo = 'A'", {1, 4}},
        FilterCase{"[Tipo] = 'A'", {1, 4}},
        FilterCase{"TIPO <> 'A'", {2, 3, 5, 6}},
        FilterCase{"VALOR > 20", {1, 5}},
        FilterCase{"VALOR >= 20", {1, 2, 5}},
        FilterCase{"VALOR < 0", {3}},
        FilterCase{"VALOR <= 0", {3, 6}},
        FilterCase{"VALOR = -5.25", {3}},
        FilterCase{"QTD = 0", {2}},
        FilterCase{"ID = '3'", {3}},
        FilterCase{"QTD > ID", {1, 3, 5}},
        // A time after midnight is not the bare date.
        FilterCase{"DATA_AGENDA = '15/12/2026'", {2}},
        FilterCase{"DATA_AGENDA = '15/12/2026 09:30'", {1}},
        FilterCase{"DATA_AGENDA >= '15/12/2026' AND DATA_AGENDA < '16/12/2026'", {1, 2, 6}},
        FilterCase{"'15/12/2026' = DATA_FILTRO", {1, 2, 6}},
        FilterCase{"DATA_FILTRO > '15/12/2026'", {3, 5}},
        FilterCase{"NOT TIPO IN ('A','B')", {3, 5, 6}},
        FilterCase{"TIPO NOT IN ('A','B')", {3, 5, 6}},
        FilterCase{"NOT (TIPO = 'A' OR TIPO = 'B')", {3, 5, 6}},
        FilterCase{"NOME LIKE 'ALFA%'", {1, 5}},
        FilterCase{"NOME LIKE '%a'", {4}},
        FilterCase{"NOME LIKE 'alfa%'", {}},
        FilterCase{"NOME LIKE '%Comér%'", {2}},
        FilterCase{"NOME LIKE 'A%A%A'", {1, 5}},
        FilterCase{"NOME LIKE 'A%Z'", {}},
        FilterCase{"NOME LIKE 'A%CIA'", {5}},
        FilterCase{"NOME NOT LIKE '%A%'", {2, 4, 6}},
        FilterCase{"NOME = 'GAMA' OR (VALOR > 1000 AND QTD < 5)", {1, 3}},
        FilterCase{"NOME = 'GAMA' OR VALOR > 1000 AND QTD < 5", {1, 3}},
        FilterCase{"OBS = 'O''Brien'", {3}},
        FilterCase{"OBS = ''", {4}},
        FilterCase{"OBS IS NULL", {2, 5}},
        FilterCase{"OBS = NULL", {2, 5}},
        FilterCase{"OBS IS NOT NULL", {1, 3, 4, 6}},
        FilterCase{"ID IN (1 , 3 , 5)", {1, 3, 5}},
        FilterCase{"TIPO = 'A' AND 1 = 0", {}},
        FilterCase{"ID  IN (-1)", {}},
        FilterCase{"1 = 1", {1, 2, 3, 4, 5, 6}},
        FilterCase{"   ", {1, 2, 3, 4, 5, 6}}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return "case" + std::to_string(info.index); });

// `problem` is a fragment that the message must contain, not the whole message.
struct BadFilter {
    const char *text;
    const char *problem;
};

class BadFilters : public FilterTest, public ::testing::WithParamInterface<BadFilter> {};

TEST_P(BadFilters, AreRefusedWithTheProblemNamedAndThePreviousFilterStays)
{
    // A working filter comes first, so that there is something to be kept when the bad one is
    // refused.
    ASSERT_EQ(filtered(QStringLiteral("TIPO = 'A'")), (std::vector<int>{1, 4}));
    try {
        chain->cds.setFilter(QString::fromUtf8(GetParam().text));
        // Reached only if the text was accepted. An exception of another type is not caught here
        // and fails the test too.
        FAIL() << "accepted " << GetParam().text;
    } catch (const dataset::Error &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("CDS_Teste: "))) << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(GetParam().problem))) << e.what();
    }
    // Both the text and its effect must be the old ones, so a filter may replace the previous one
    // only after it has passed its checks.
    EXPECT_EQ(chain->cds.filter(), QStringLiteral("TIPO = 'A'"));
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 4}));
}

// Positions count from 1. "TIPO = " has seven characters, so the missing value is reported at 8,
// one past the end. In "TIPO = 'A" position 8 is the opening apostrophe. Cases are named by their
// index, since test names cannot hold the filter's characters, and a case put in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadFilters,
    ::testing::Values(BadFilter{"TIPO = ", "esperado um campo ou um valor na posição 8"},
                      BadFilter{"TIPO = 'A' AND", "esperado um campo ou um valor"},
                      BadFilter{"TIPO IN ('A', 'B'", "esperado ')' ou ',' na lista do IN"},
                      BadFilter{"TIPO IN 'A'", "esperado '(' depois de IN"},
                      BadFilter{"TIPO = 'A", "texto sem o apóstrofo de fechamento na posição 8"},
                      BadFilter{"(TIPO = 'A'", "esperado ')'"},
                      BadFilter{"TIPO 'A'", "esperado um operador de comparação"},
                      BadFilter{"TIPO = 'A' TIPO = 'B'", "texto inesperado após o fim da expressão"},
                      BadFilter{"TIPO @ 'A'", "caractere inesperado '@'"},
                      BadFilter{"TIPO IS 'A'", "esperado NULL depois de IS"},
                      BadFilter{"NADA = 1", "campo 'NADA' não encontrado"},
                      BadFilter{"VALOR = 'abc'", "o campo valor é do tipo número e 'abc' não é um número"},
                      BadFilter{"DATA_FILTRO = '32/12/2026'", "'32/12/2026' não é uma data"},
                      BadFilter{"DATA_FILTRO = 15", "não é uma data"},
                      BadFilter{"VALOR LIKE '1%'", "LIKE só se aplica a campos de texto"},
                      BadFilter{"TIPO > VALOR", "não podem ser comparados"},
                      BadFilter{"VALOR > NULL", "NULL só se compara com um campo"}),
    [](const ::testing::TestParamInfo<BadFilter> &info) { return "case" + std::to_string(info.index); });

// A "%1" typed in the filter is shown as typed, never taken for a slot of the message.
TEST_F(FilterTest, TheMessageQuotesTheFilterAsTyped)
{
    try {
        chain->cds.setFilter(QStringLiteral("NOME LIKE '%1%' AND"));
        FAIL() << "accepted";
    } catch (const dataset::Error &e) {
        // The text is 19 characters long and ends with AND, so the missing operand is reported at
        // position 20.
        EXPECT_EQ(e.message(), QStringLiteral("CDS_Teste: Filtro inválido \"NOME LIKE '%1%' AND\": esperado um campo "
                                              "ou um valor na posição 20."));
    }
    try {
        // The brackets let a name with such characters pass the syntax check, so the error is
        // about the unknown field. Switching the filter on is inside the try as well, because a
        // name is checked no later than that.
        chain->cds.setFilter(QStringLiteral("[%1%2] = 1"));
        chain->cds.setFiltered(true);
        FAIL() << "accepted";
    } catch (const dataset::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("CDS_Teste: Filtro \"[%1%2] = 1\": campo '%1%2' não encontrado."));
    }
}

// Nesting is bounded: a hostile text is refused with the usual message instead of exhausting
// the stack, and the deepest accepted filter still works.
TEST_F(FilterTest, NestingDeeperThanAHundredLevelsIsRefused)
{
    // Puts `depth` copies of the opening and closing texts around one comparison: depth 2 with
    // parentheses gives ((TIPO = 'A')).
    const auto nested = [](int depth, const QString &open, const QString &close) {
        return open.repeated(depth) + QStringLiteral("TIPO = 'A'") + close.repeated(depth);
    };
    EXPECT_EQ(filtered(nested(100, QStringLiteral("("), QStringLiteral(")"))), (std::vector<int>{1, 4}));
    // An even number of NOTs cancels out, so the rows are those of the plain comparison.
    EXPECT_EQ(filtered(nested(100, QStringLiteral("NOT "), QString())), (std::vector<int>{1, 4}));
    // Each "NOT (" counts as two levels, one for NOT and one for the parenthesis, so 50 of them
    // reach exactly 100.
    EXPECT_EQ(filtered(nested(50, QStringLiteral("NOT ("), QStringLiteral(")"))), (std::vector<int>{1, 4}));
    // 101 is the first depth over the limit. The last text never closes its parentheses and must
    // still be refused for its depth, which shows that the limit acts while reading and not after
    // the whole text is parsed.
    for (const QString &hostile :
         {nested(101, QStringLiteral("("), QStringLiteral(")")),
          nested(200000, QStringLiteral("("), QStringLiteral(")")), nested(200000, QStringLiteral("NOT "), QString()),
          QStringLiteral("(").repeated(200000)}) {
        try {
            chain->cds.setFilter(hostile);
            FAIL() << "accepted " << hostile.size() << " characters";
        } catch (const dataset::Error &e) {
            // The message quotes the filter, which can be hundreds of thousands of characters
            // long, so only its end is printed on failure.
            EXPECT_TRUE(e.message().contains(QStringLiteral("aninhados em mais de 100 níveis na posição ")))
                << e.message().right(120).toStdString();
        }
    }
    // The last filter accepted, the one with 50 levels of "NOT (", is still in force after all the
    // refusals.
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 4}));
}

TEST_F(FilterTest, NothingMatchingLeavesNoCurrentRow)
{
    EXPECT_TRUE(filtered(QStringLiteral("TIPO = 'Z'")).empty());
    EXPECT_TRUE(chain->cds.isEmpty());
    EXPECT_TRUE(chain->cds.eof());
    // With no row to stand on, both ends are true at once and the record number is 0, below the
    // first valid one.
    EXPECT_TRUE(chain->cds.bof());
    EXPECT_EQ(chain->cds.recNo(), 0);
    // Reading a field without a current row gives null and does not throw.
    EXPECT_TRUE(chain->cds.fieldByName(QStringLiteral("NOME")).isNull());
    // Row 1 is loaded but hidden, and locate() searches only the rows let through.
    EXPECT_FALSE(chain->cds.locate(QStringLiteral("ID"), 1));
    EXPECT_EQ(chain->cds.sum(QStringLiteral("VALOR")), 0);
    // The filter hid the rows and did not drop them, so all six are back without reopening.
    chain->cds.setFiltered(false);
    EXPECT_EQ(chain->cds.recordCount(), 6);
}

TEST_F(FilterTest, EmptyResultStaysEmptyUnderAnyFilter)
{
    dstest::Chain empty(*connection, QStringLiteral("SELECT * FROM teste_dataset.fila WHERE id < 0"));
    empty.cds.setFilter(QStringLiteral("TIPO IN ('A','B') AND DATA_FILTRO = '15/12/2026'"));
    empty.cds.setFiltered(true);
    // The filter is checked against the fields at this point, which works although the result has
    // no rows.
    empty.cds.open();
    EXPECT_EQ(empty.cds.recordCount(), 0);
    EXPECT_TRUE(empty.cds.eof());
    empty.cds.setFiltered(false);
    EXPECT_EQ(empty.cds.recordCount(), 0);
}

TEST_F(FilterTest, SwitchingOnAndOffMovesToTheFirstRowLetThrough)
{
    chain->cds.setFilter(QStringLiteral("TIPO = 'C'"));
    EXPECT_EQ(chain->cds.recordCount(), 6); // set but not switched on
    // Moves off the first row, so the checks below show that switching the filter really
    // repositions the cursor.
    chain->cds.last();
    chain->cds.setFiltered(true);
    EXPECT_EQ(chain->cds.recordCount(), 1);
    EXPECT_EQ(chain->cds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    chain->cds.setFiltered(false);
    // Switching off goes back to the first row and does not stay on the row with ID 3.
    EXPECT_EQ(chain->cds.recNo(), 1);
    EXPECT_EQ(chain->cds.fieldByName(QStringLiteral("ID")).asInteger(), 1);
}

TEST_F(FilterTest, AFilterSetWhileClosedIsCheckedWhenOpening)
{
    // A chain of its own is needed, because the shared one is already open.
    dstest::Chain other(*connection, QString::fromLatin1(dstest::FilaSql));
    EXPECT_THROW(other.cds.setFilter(QStringLiteral("TIPO = ")), dataset::Error); // syntax: at once
    other.cds.setFilter(QStringLiteral("NADA = 1")); // names: only the open dataset knows them
    other.cds.setFiltered(true);
    EXPECT_THROW(other.cds.open(), dataset::Error);
    // The failed opening leaves the dataset closed, not half open, so it can be given another
    // filter and opened again.
    EXPECT_FALSE(other.cds.active());
    other.cds.setFilter(QStringLiteral("TIPO = 'M'"));
    // The filter was left switched on, so this opening shows only row 5.
    other.cds.open();
    EXPECT_EQ(ids(other.cds), std::vector<int>{5});
}

} // namespace
