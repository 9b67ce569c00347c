/*
 * Checks the decisions behind the console's queue as plain functions, with no window or database.
 * The rules cover the filter text made from the ticked kinds, the box that must be ticked again,
 * the colour of a row, the search criterion and the name column shown. Most tests walk a table of
 * inputs and expected results, so a new rule is usually one more row. The tests share no state and
 * can run in any order.
 */
#include "console/QueueKinds.h"
#include "console/QueueSearch.h"

#include <gtest/gtest.h>

using namespace console;

namespace {

// Ticks are given in the order Agendados, Atrasados, SemAgenda, Vendas, SemVendas and stand for A;
// B; N and C; M, X and Z; L. The text is compared character by character, spaces included.
TEST(QueueFilterText, TicksMapToKindsAndTheDayIsAddedOnlyWhenGiven)
{
    struct Case {
        KindSelection kinds;
        std::optional<QDate> day;
        QString text;
    };
    // Without a tick the list holds '0', a kind no box stands for, so the IN list is never empty.
    // A missing day adds no condition, but noDay is a real date, 01/01/1800, and does add one.
    const Case cases[] = {
        {{}, std::nullopt, QStringLiteral(" TIPO IN ( '0' ) ")},
        {{true, true, true, true, true}, QDate(2026, 12, 16),
         QStringLiteral(" TIPO IN ( 'A' , 'B' , 'N' , 'C' , 'M' , 'X' , 'Z' , 'L' ) AND DATA_AGENDA_FILTRO = '16/12/2026'")},
        {{false, false, true, false, false}, std::nullopt, QStringLiteral(" TIPO IN ( 'N' , 'C' ) ")},
        {{false, true, false, false, true}, noDay,
         QStringLiteral(" TIPO IN ( 'B' , 'L' ) AND DATA_AGENDA_FILTRO = '01/01/1800'")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(queueFilterText(c.kinds, c.day), c.text);
}

TEST(KindBoxes, OneOfTheFirstThreeAlwaysStaysTicked)
{
    struct Case {
        KindBox clicked;
        KindSelection after;
        std::optional<KindBox> tickAgain;
    };
    // Both sales boxes are ticked here, which shows that they do not count towards the one box
    // that must stay on.
    const KindSelection noneOfThree{false, false, false, true, true};
    // The box ticked again is never the one just clicked: Agendados and Atrasados hand over to
    // SemAgenda, and SemAgenda to Agendados. If one of the three is still on, as Atrasados is in
    // the fourth case, nothing is ticked.
    const Case cases[] = {
        {KindBox::Agendados, noneOfThree, KindBox::SemAgenda},
        {KindBox::Atrasados, noneOfThree, KindBox::SemAgenda},
        {KindBox::SemAgenda, noneOfThree, KindBox::Agendados},
        {KindBox::Agendados, {false, true, false, false, false}, std::nullopt},
        {KindBox::SemAgenda, {false, false, true, false, false}, std::nullopt},
        // The sales boxes may all be unticked.
        {KindBox::Vendas, {false, false, false, false, false}, std::nullopt},
        {KindBox::SemVendas, {false, false, false, false, false}, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(boxToTickAgain(c.clicked, c.after), c.tickAgain) << int(c.clicked);
}

TEST(QueueRowColor, KindsHaveTheirColoursAndBlockedCustomersAreRedUnlessAlreadyServed)
{
    struct Case {
        const char *tipo;
        const char *status;
        QColor colour;
    };
    // The numbers read 0xRRGGBB, so 0xFF0000 is red and 0x0000FF blue. "Bloqueado" turns A, N and
    // X red, while L and M keep the colour of their kind.
    const Case cases[] = {
        {"A", "", QColor(0x006200)},        {"C", "", QColor(0x006200)},
        {"B", "", QColor(0x8000FF)},        {"N", "", QColor(Qt::black)},
        {"L", "", QColor(0xC09601)},        {"M", "", QColor(0x0000FF)},
        {"X", "", QColor(Qt::black)},       {"Z", "", QColor(Qt::black)},
        {"A", "Bloqueado", QColor(0xFF0000)}, {"N", "Bloqueado", QColor(0xFF0000)},
        {"X", "Bloqueado", QColor(0xFF0000)}, {"L", "Bloqueado", QColor(0xC09601)},
        {"M", "Bloqueado", QColor(0x0000FF)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(queueRowColor(QString::fromLatin1(c.tipo), QString::fromLatin1(c.status)), c.colour)
            << c.tipo << " " << c.status;
}

TEST(SearchCriterion, EachModeSearchesItsColumnAndEmptyOrZeroCodeSearchesNothing)
{
    struct Case {
        SearchMode mode;
        QString text;
        std::optional<SearchCriterion> criterion;
    };
    // Only the code is trimmed to a whole-value match, " 1042 " becoming "1042"; the other columns
    // are searched for text they contain. Zero means no search for a code but is ordinary text for
    // Cnpj, and Data gives no criterion even when a date is typed.
    const Case cases[] = {
        {SearchMode::Codigo, QStringLiteral(" 1042 "), SearchCriterion{QStringLiteral("CODIGO_CLIENTE"), false, QStringLiteral("1042")}},
        {SearchMode::Codigo, QStringLiteral("0"), std::nullopt},
        {SearchMode::Codigo, QStringLiteral(" "), std::nullopt},
        {SearchMode::Cnpj, QStringLiteral("0"), SearchCriterion{QStringLiteral("CGC"), true, QStringLiteral("0")}},
        {SearchMode::NomeFantasia, QStringLiteral("MERC"), SearchCriterion{QStringLiteral("NOME_FANTASIA"), true, QStringLiteral("MERC")}},
        {SearchMode::RazaoSocial, QStringLiteral("LTDA"), SearchCriterion{QStringLiteral("RAZAO_SOCIAL"), true, QStringLiteral("LTDA")}},
        {SearchMode::AgenteUltimaCompra, QStringLiteral("ANA"), SearchCriterion{QStringLiteral("NOME_AGENTE_ULTIMA_COMPRA"), true, QStringLiteral("ANA")}},
        {SearchMode::Cidade, QStringLiteral("SANTOS"), SearchCriterion{QStringLiteral("DESC_CIDADE"), true, QStringLiteral("SANTOS")}},
        {SearchMode::Cidade, QString(), std::nullopt},
        {SearchMode::Data, QStringLiteral("16/12/2026"), std::nullopt},
    };
    for (const Case &c : cases) {
        const auto criterion = searchCriterion(c.mode, c.text);
        // Stops on a mismatch, because the lines below read c.criterion, and reading an empty
        // optional is undefined.
        ASSERT_EQ(criterion.has_value(), c.criterion.has_value()) << int(c.mode) << " " << c.text.toStdString();
        if (criterion) {
            EXPECT_EQ(criterion->field, c.criterion->field);
            EXPECT_EQ(criterion->contains, c.criterion->contains);
            EXPECT_EQ(criterion->value, c.criterion->value);
        }
    }
    // The enum value is used as the position in the captions, so both must keep the same order.
    EXPECT_EQ(searchModeCaptions().at(int(SearchMode::Data)), QStringLiteral("Data"));
    // An index outside the list falls back to Data instead of failing.
    EXPECT_EQ(searchModeAt(99), SearchMode::Data);
}

TEST(NameColumns, TheSearchedNameWinsOtherwiseTheCompanysChoice)
{
    // The letter R asks for RazaoSocial and F for NomeFantasia, but it decides only when the
    // search is not by one of these two names, as with Data and Codigo below.
    EXPECT_EQ(visibleNameColumn(SearchMode::NomeFantasia, QStringLiteral("R")), NameColumn::NomeFantasia);
    EXPECT_EQ(visibleNameColumn(SearchMode::RazaoSocial, QStringLiteral("F")), NameColumn::RazaoSocial);
    EXPECT_EQ(visibleNameColumn(SearchMode::Data, QStringLiteral("R")), NameColumn::RazaoSocial);
    EXPECT_EQ(visibleNameColumn(SearchMode::Codigo, QStringLiteral("F")), NameColumn::NomeFantasia);
}

} // namespace
