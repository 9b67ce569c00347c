/*
 * Checks how db::toPositional turns :name parameters into $1, $2 and so on, while colons in quoted
 * text, comments, dollar-quoted bodies, casts and := stay as they are. Each row of the value list
 * runs the one test body, which compares both the rewritten text and the collected names.
 */
#include "db/SqlText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char *sql;
    const char *expected;
    // Entry n-1 belongs to $n, in upper case and once per distinct name: ":X or :x" gives $1 twice
    // and the single entry "X".
    QStringList names;
};

class ToPositional : public ::testing::TestWithParam<Case> {};

TEST_P(ToPositional, RewritesOnlyRealParameters)
{
    const Case &c = GetParam();
    // Decoded as UTF-8 so that "ação$x$" arrives with its accented letters, which must count as
    // part of a name.
    const db::PositionalSql out = db::toPositional(QString::fromUtf8(c.sql));
    EXPECT_EQ(out.text.toStdString(), c.expected);
    EXPECT_EQ(out.names, c.names);
}

// In most rows :NAO sits where nothing may be replaced, and a later :SIM shows that scanning
// resumed at the right place. In "nome'a\\'" the backslash is plain text, so the string ends there
// and :SIM becomes $1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToPositional,
    ::testing::Values(
        Case{"select * from t where a = :A and b = :b", "select * from t where a = $1 and b = $2", {"A", "B"}},
        Case{"where a = :X or c = :x", "where a = $1 or c = $1", {"X"}},
        Case{"select ':NAO' from t where a = :SIM", "select ':NAO' from t where a = $1", {"SIM"}},
        Case{"select 'it''s :NAO' , :SIM", "select 'it''s :NAO' , $1", {"SIM"}},
        Case{"select \"a:b\" from t", "select \"a:b\" from t", {}},
        Case{"select :V::text, x::numeric", "select $1::text, x::numeric", {"V"}},
        Case{"begin x := :V; end;", "begin x := $1; end;", {"V"}},
        Case{"/*PRG# 7630 :NAO*/ select :SIM -- :NAO\n, 1", "/*PRG# 7630 :NAO*/ select $1 -- :NAO\n, 1", {"SIM"}},
        Case{"do $$ begin perform :NAO; end $$", "do $$ begin perform :NAO; end $$", {}},
        Case{"select $1 from t where k = :1", "select $1 from t where k = $1", {"1"}},
        Case{"select :id_entidade, :CODIGO_EMPRESA", "select $1, $2", {"ID_ENTIDADE", "CODIGO_EMPRESA"}},
        // "$" continues a name, so "$x$" inside one opens no dollar quote.
        Case{"select a$x$ , :SIM , b$x$ from t", "select a$x$ , $1 , b$x$ from t", {"SIM"}},
        Case{"select valor$ from t$1 where k = :K", "select valor$ from t$1 where k = $1", {"K"}},
        Case{"select ação$x$ , :SIM", "select ação$x$ , $1", {"SIM"}},
        Case{"do $corpo$ perform :NAO $x$ $corpo$; select :SIM",
             "do $corpo$ perform :NAO $x$ $corpo$; select $1",
             {"SIM"}},
        // Block comments nest.
        Case{"/* a /* b */ :NAO */ select :SIM", "/* a /* b */ :NAO */ select $1", {"SIM"}},
        Case{"select /*/ :NAO */ :SIM", "select /*/ :NAO */ $1", {"SIM"}},
        Case{"select 1 /* /* :NAO */", "select 1 /* /* :NAO */", {}},
        // E'...' strings escape with backslashes; other prefixes and names ending in "e" do not.
        Case{"select E'it\\'s :NAO' , :SIM", "select E'it\\'s :NAO' , $1", {"SIM"}},
        Case{"select e'\\\\' , :SIM", "select e'\\\\' , $1", {"SIM"}},
        Case{"select nome'a\\' , :SIM", "select nome'a\\' , $1", {"SIM"}},
        Case{"select U&'d\\0061' , :SIM", "select U&'d\\0061' , $1", {"SIM"}}));

} // namespace
