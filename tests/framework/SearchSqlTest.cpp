/*
 * Checks how a search statement is prepared, without needing a database. The tests cover finding
 * the parameter names in the SQL, putting values in place of them, and taking quoted column titles
 * out. The substitution cases compare both the resulting text and the binds, since a value may end
 * up in either.
 */
#include "framework/SearchSql.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using framework::substituteSearchParams;

// Builds a parameter that has a value; the case for a missing value constructs dataset::Param
// directly instead.
dataset::Param param(const QString &name, const QVariant &value)
{
    dataset::Param p(name);
    p.setValue(value);
    return p;
}

TEST(SearchSql, ParameterNamesRunToABlankLineBreakParenthesisOrComma)
{
    // The names here end at a blank, a comma, a closing parenthesis, a line break or the end of
    // the text, and no blank is needed before the colon, as in e=:E.
    EXPECT_EQ(framework::searchParamNames(QStringLiteral("SELECT * FROM t WHERE a = :A AND b IN (:B,:C)\r\nAND d = :D\nAND e=:E")),
              (QStringList{"A", "B", "C", "D", "E"}));
    // Names that differ only in case count as one, kept in the spelling met first.
    EXPECT_EQ(framework::searchParamNames(QStringLiteral("WHERE a = :X OR b = :x")), QStringList{"X"});
}

struct SubstitutionCase {
    const char *name;
    const char *sql;
    std::vector<dataset::Param> params;
    const char *expectedText;
    db::Params expectedBinds;
};

class SearchSqlSubstitution : public ::testing::TestWithParam<SubstitutionCase> {};

TEST_P(SearchSqlSubstitution, NumbersAreWrittenTextsAndDatesBound)
{
    const framework::SearchStatement s = substituteSearchParams(QString::fromUtf8(GetParam().sql), GetParam().params);
    EXPECT_EQ(s.text, QString::fromUtf8(GetParam().expectedText));
    // Sizes are compared first because the loop only visits expected binds and would not notice an
    // extra one.
    ASSERT_EQ(s.binds.items().size(), GetParam().expectedBinds.items().size());
    for (const auto &[name, value] : GetParam().expectedBinds.items())
        EXPECT_EQ(s.binds.value(name), value) << name.toStdString();
}

const QDateTime monday(QDate(2026, 12, 14), QTime(0, 0));

// Numbers are written as whole numbers with halves going to the even side, so 2.5 becomes 2. Only
// the first :X is replaced, and the later :x stays. CODIGO is listed before CODIGO_CLIENTE on
// purpose: a plain text replacement would turn the longer token into 3_CLIENTE. Texts and dates
// become the placeholder PESQUISA_VALOR_1 with the value in the binds. -1e20 does not fit in 64
// bits and is still written in full, while NaN and infinity become NULL.
INSTANTIATE_TEST_SUITE_P(
    SearchSql, SearchSqlSubstitution,
    ::testing::Values(
        SubstitutionCase{"FloatAsWholeNumber", "WHERE c = :CODIGO", {param("CODIGO", 12.0)}, "WHERE c = 12", {}},
        SubstitutionCase{
            "IntegerAndHalvesToEven", "a = :A AND b = :B", {param("A", 7), param("B", 2.5)}, "a = 7 AND b = 2", {}},
        SubstitutionCase{"OnlyTheFirstOccurrence", "a = :X OR b = :x", {param("X", 5.0)}, "a = 5 OR b = :x", {}},
        SubstitutionCase{"WholeNamesOnly",
                         "a = :CODIGO_CLIENTE AND b = :CODIGO",
                         {param("CODIGO", 3.0), param("CODIGO_CLIENTE", 4.0)},
                         "a = 4 AND b = 3",
                         {}},
        SubstitutionCase{"TextIsBoundNeverWritten",
                         "nome = :NOME",
                         {param("NOME", QStringLiteral("O'Brien\" --"))},
                         "nome = :PESQUISA_VALOR_1",
                         {{"PESQUISA_VALOR_1", QStringLiteral("O'Brien\" --")}}},
        SubstitutionCase{"DateIsBound",
                         "d >= :DIA",
                         {param("DIA", monday)},
                         "d >= :PESQUISA_VALOR_1",
                         {{"PESQUISA_VALOR_1", monday}}},
        SubstitutionCase{"WithoutValueStaysAToken", "a = :A", {dataset::Param("A")}, "a = :A", {}},
        SubstitutionCase{"BeyondSixtyFourBitsAndNoNumberAtAll",
                         "a = :A AND b = :B AND c = :C",
                         {param("A", -1e20), param("B", qQNaN()), param("C", qInf())},
                         "a = -100000000000000000000 AND b = NULL AND c = NULL",
                         {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The repeated title is listed once but removed in both places. Only the quoted part goes, so the
// blanks around it remain, which is why two stand before FROM.
TEST(SearchSql, TitlesAreCollectedOnceInOrderAndRemoved)
{
    const auto titled = framework::extractTitles(
        QStringLiteral("SELECT c.codigo \"Código\", c.nome \"Razão Social\", c.nome \"Código\" FROM cliente c"));
    EXPECT_EQ(titled.titles, (QStringList{QStringLiteral("Código"), QStringLiteral("Razão Social")}));
    EXPECT_EQ(titled.sql, QStringLiteral("SELECT c.codigo , c.nome , c.nome  FROM cliente c"));
}

} // namespace
