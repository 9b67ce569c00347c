/*
 * Drives the search button and its dialogs through real key and mouse events against a small
 * customer table. Dialogs are modal, so a test first queues a script in modals and then triggers
 * the search; the script runs while the dialog is open, and control comes back to the test once it
 * closes. Messages are recorded in prompts instead of waiting for an answer. The SearchButton
 * fixture wires a code box, button and description as a screen would, and the filter cases reuse
 * it. Looking up a typed code takes another path, through the loss of focus and the event loop.
 */
#include "ScratchTables.h"
#include "framework/C_PesquisaGlobal7.h"
#include "framework/C_PesquisaGlobal_kw.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/kwPesquisa.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

using framework::PromptKind;
using framework::TOperador;

// Kept in pieces so that tests can insert a WHERE line before the ORDER BY. Column positions in
// the options count from 1: codigo is 1, nome 2 and cidade 3.
const QStringList customersSql{QStringLiteral("SELECT codigo \"Código\", nome \"Razão Social\", cidade \"Cidade\""),
                               QStringLiteral("FROM teste_framework.cliente_pesquisa"),
                               QStringLiteral("ORDER BY codigo")};

// The codes the dialog's grid shows, in order.
QStringList shownCodes(TF_PesquisaGlobal_kw *dialog)
{
    // Column 0 holds codigo, the first column of customersSql, so the result depends on that
    // column order.
    auto *grid = dialog->findChild<framework::GridView *>();
    QStringList codes;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        codes << grid->model()->index(row, 0).data().toString();
    return codes;
}

// Gives null for a window of another class, and the callers use the result directly, so a script
// must be queued for this dialog only.
TF_PesquisaGlobal_kw *searchDialog(QDialog *window) { return qobject_cast<TF_PesquisaGlobal_kw *>(window); }

// A code box with its search button and description, as a screen places them.
class SearchButton : public ::testing::Test {
protected:
    // Once per suite is enough because the tests of this fixture only read the table.
    static void SetUpTestSuite()
    {
        scratch::createCustomers();
        tmtest::moduleSession();
    }

    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *w : std::initializer_list<QWidget *>{code, button, description, next})
            layout->addWidget(w);
        button->setObjectName(QStringLiteral("btnPesquisaCliente"));
        code->setObjectName(QStringLiteral("edtCodigo"));
        next->setObjectName(QStringLiteral("edtSeguinte"));
        TMorvanta &options = *button->MorvantaOptions;
        options.Connection = &Global_Library->DBXConnection;
        options.setSQL(customersSql);
        options.setReturn(code);
        options.Description = description;
        // With these positions a chosen row puts its codigo in the box and its nome in the label,
        // and the dialog starts on the nome column.
        options.Result = 1;
        options.ResultDesc = 2;
        options.Default = 2;
        options.Operator = TOperador::Contendo;
        options.MsgNotFound = QStringLiteral("Cliente Não Encontrado");
        // The three counters let a test tell apart the screen's exit handler, the request for
        // parameters and the click itself.
        button->ReturnExit = [this] { ++exits; };
        QObject::connect(button, &TkwPesquisa::OnParam, button, [this] { ++params; });
        QObject::connect(button, &TkwPesquisa::OnClick, button, [this] { ++clicks; });
        // Focus and key events need an active window; if it cannot be had, the fatal failure keeps
        // the test body from running.
        ASSERT_TRUE(tmtest::showActive(&window));
    }

    // Leaves the code box with the keyboard and lets the lookup run.
    void leaveCode()
    {
        // The box must have the focus before the Tab, or there would be no focus loss to start the
        // lookup. The second round of events picks up what the first one may have queued.
        code->setFocus();
        QTest::keyClick(code, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // Must stay the first member: the widgets below are created with it as their parent, and it
    // deletes them, which is why they are plain pointers.
    QWidget window;
    QLineEdit *code = new QLineEdit(&window);
    TkwPesquisa *button = new TkwPesquisa(&window);
    QLabel *description = new QLabel(&window);
    QLineEdit *next = new QLineEdit(&window);
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
    int exits = 0, params = 0, clicks = 0;
};

TEST_F(SearchButton, EscapeCancelsAndLeavesTheBoxAndDescriptionAsTheyWere)
{
    code->setText(QStringLiteral("5"));
    description->setText(QStringLiteral("anterior"));
    // Queued before the click because the click does not return until the dialog has closed.
    modals.then([](QDialog *w) {
        QTest::keyClicks(searchDialog(w)->edtPesquisa, "PAD");
        QTest::keyClick(searchDialog(w)->edtPesquisa, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_PesquisaGlobal_kw")});
    EXPECT_EQ(code->text(), QStringLiteral("5"));
    EXPECT_EQ(description->text(), QStringLiteral("anterior"));
    EXPECT_EQ(clicks, 1);
}

// Follows one search from end to end: typing "pad" with the upper-case option selects PADARIA XYZ,
// and confirming that row must put 12 in the box, its name in the label and the focus back on the
// box.
TEST_F(SearchButton, ChoosingARowWritesItsCodeShowsItsDescriptionAndFocusesTheBox)
{
    modals.then([](QDialog *w) {
        TF_PesquisaGlobal_kw *dialog = searchDialog(w);
        EXPECT_EQ(dialog->cbCampo->currentText(), QStringLiteral("Razão Social")); // Default 2
        EXPECT_EQ(dialog->cbOperador->currentText(), QStringLiteral("Contendo"));
        EXPECT_TRUE(dialog->edtPesquisa->hasFocus());
        QTest::keyClicks(dialog->edtPesquisa, "pad");
        EXPECT_TRUE(dialog->btnLocalizar->isEnabled());
        QTest::keyClick(dialog->edtPesquisa, Qt::Key_Return); // searches and moves to the grid
        EXPECT_TRUE(dialog->findChild<framework::GridView *>()->table()->hasFocus());
        framework::saveScreenshot(w, QStringLiteral("framework_search_dialog"));
        // Sent to whichever widget has the focus, since the first Return has moved it from the
        // edit into the grid.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // confirms
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(code->text(), QStringLiteral("12"));
    EXPECT_EQ(description->text(), QStringLiteral("PADARIA XYZ"));
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(params, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Both handlers append to one list, so the comparison proves the order and not just that both ran.
// The screen goes first and can still react to the key before the dialog opens.
TEST_F(SearchButton, F3InTheBoxOpensTheSearchAfterTheScreensOwnKeyHandler)
{
    QStringList order;
    button->ReturnKeyDown = [&](QKeyEvent *) { order << QStringLiteral("screen"); };
    modals.then([&](QDialog *) { order << QStringLiteral("search"); });
    code->setFocus();
    QTest::keyClick(code, Qt::Key_F3);
    EXPECT_EQ(order, (QStringList{QStringLiteral("screen"), QStringLiteral("search")}));
}

struct FilterCase {
    const char *name;
    int campo; // 1-based entry of "Campo"
    TOperador op;
    const char *caseOption; // objectName of the case option
    const char *word;
    QStringList codes;
};

// Takes WithParamInterface rather than TestWithParam because SearchButton already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class SearchDialogFilter : public SearchButton, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(SearchDialogFilter, TheGridShowsTheRowsTheWordSelects)
{
    const FilterCase &c = GetParam();
    modals.then([&](QDialog *w) {
        TF_PesquisaGlobal_kw *dialog = searchDialog(w);
        dialog->cbCampo->setCurrentIndex(c.campo - 1);
        // Works only while the enumeration starts at 1 and follows the order of the entries in the
        // operator box.
        dialog->cbOperador->setCurrentIndex(int(c.op) - 1);
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QString::fromUtf8(c.caseOption)), Qt::LeftButton);
        // Clicking the option may have taken the focus, so it is given back before typing.
        dialog->edtPesquisa->setFocus();
        QTest::keyClicks(dialog->edtPesquisa, c.word);
        // Checked without pressing Return: the grid has to follow the word as it is typed.
        EXPECT_EQ(shownCodes(dialog), c.codes);
        QTest::keyClick(dialog->edtPesquisa, Qt::Key_Escape);
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

// The case option converts the typed word, not the stored text: "abc" in upper case finds only row
// 1, and "ABC" in lower case only row 2. On the numeric column "contains" and "starts with" mean
// equality, so 12 finds neither 112 nor 120, and "1" finds just code 1. Greater than 100 gives 112
// and 120. Letters typed for a number give an empty grid and not an error, whereas an empty word
// leaves the five rows.
INSTANTIATE_TEST_SUITE_P(
    Search, SearchDialogFilter,
    ::testing::Values(
        FilterCase{"UpperCaseOptionContainsFindsUpperCaseText", 2, TOperador::Contendo, "rbMaiusculas", "abc", {"1"}},
        FilterCase{"LowerCaseOption", 2, TOperador::Contendo, "rbMinusculas", "ABC", {"2"}},
        FilterCase{"ExactOption", 2, TOperador::Contendo, "rbIdentico", "abc", {"2"}},
        FilterCase{"NumericColumnContainsMeansEqual", 1, TOperador::Contendo, "rbMaiusculas", "12", {"12"}},
        FilterCase{"NumericColumnStartsWithMeansEqualToo", 1, TOperador::Iniciado, "rbMaiusculas", "1", {"1"}},
        FilterCase{"NumericColumnGreater", 1, TOperador::Maior, "rbMaiusculas", "100", {"112", "120"}},
        FilterCase{"NumericColumnWithLettersFindsNothing", 1, TOperador::Contendo, "rbMaiusculas", "abc", {}},
        FilterCase{"StartsWith", 2, TOperador::Iniciado, "rbMaiusculas", "pad", {"12"}},
        FilterCase{"EndsWith", 2, TOperador::Finalizado, "rbMaiusculas", "ltda", {"120"}},
        FilterCase{"AQuoteInTheWordIsJustText", 2, TOperador::Contendo, "rbMaiusculas", "o'brien", {"120"}},
        FilterCase{"DifferentFrom", 3, TOperador::Diferente, "rbIdentico", "Curitiba", {"2", "12", "120"}},
        FilterCase{"NoWordNoFilter", 2, TOperador::Contendo, "rbMaiusculas", "", {"1", "2", "12", "112", "120"}}),
    [](const auto &info) { return std::string(info.param.name); });

// A window that goes with the code box focused (the box made first, so it goes first): the box
// loses the focus on its way out and the button neither reads it nor looks anything up.
TEST_F(SearchButton, AWindowThatGoesWithTheBoxFocusedLooksNothingUp)
{
    auto *other = new QWidget;
    auto *box = new QLineEdit(other);
    auto *searchButton = new TkwPesquisa(other);
    new QVBoxLayout(other);
    other->layout()->addWidget(box);
    other->layout()->addWidget(searchButton);
    searchButton->MorvantaOptions->Connection = &Global_Library->DBXConnection;
    searchButton->MorvantaOptions->setSQL(customersSql);
    searchButton->MorvantaOptions->setReturn(box);
    searchButton->MorvantaOptions->Result = 1;
    // Shared with the handler so that the counter stays valid even if the assertion below ends the
    // test while the window still exists.
    const auto lookups = std::make_shared<int>(0);
    QObject::connect(searchButton, &TkwPesquisa::OnParam, searchButton, [lookups] { ++*lookups; });
    ASSERT_TRUE(tmtest::showActive(other));
    box->setFocus();
    box->setText(QStringLiteral("999"));
    delete other;
    // Lets anything queued during the deletion run before the counter is read; without this a late
    // lookup would go unnoticed.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(*lookups, 0);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// The label shows the name for code 12, the Tab still lands on the next box, and both the
// parameter handler and the exit handler run exactly once.
TEST_F(SearchButton, ATypedCodeThatExistsShowsItsDescriptionAndTheScreensExitHandlerRuns)
{
    code->setText(QStringLiteral("12"));
    leaveCode();
    EXPECT_EQ(description->text(), QStringLiteral("PADARIA XYZ"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(next->hasFocus());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(params, 1);
}

// The message appears both as an error prompt and in the description. The exit handler still runs
// once although the code is refused, so a screen's handler must cope with a code that has no row.
TEST_F(SearchButton, ATypedCodeThatDoesNotExistIsRefusedAndTheFocusReturns)
{
    code->setText(QStringLiteral("999"));
    leaveCode();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Cliente Não Encontrado"));
    EXPECT_EQ(description->text(), QStringLiteral("Cliente Não Encontrado"));
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(exits, 1);
}

// Leaving an empty box asks for no parameters and skips the screen's exit handler as well.
TEST_F(SearchButton, AnEmptyBoxIsNotLookedUp)
{
    leaveCode();
    EXPECT_EQ(params, 0);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Result 2 makes the typed text match against nome, and ResultDesc 3 shows the city. Pasted into
// the SQL, the first text would make the condition true for every row; bound, it is merely a name
// nobody has.
TEST_F(SearchButton, TheTypedTextIsBoundAndCannotWidenTheLookup)
{
    button->MorvantaOptions->Result = 2; // look names up
    button->MorvantaOptions->ResultDesc = 3;
    code->setText(QStringLiteral("x' OR 'a'='a"));
    leaveCode();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Cliente Não Encontrado"));

    // A name with a real quote must still be found. The prompt count stays at 1 from the first
    // attempt, so this lookup raised no message.
    code->setText(QStringLiteral("O'BRIEN LTDA"));
    leaveCode();
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(description->text(), QStringLiteral("Cascavel"));
}

TEST_F(SearchButton, ParametersAreFilledByTheScreenBeforeEachSearch)
{
    button->MorvantaOptions->setSQL(
        {customersSql[0], customersSql[1], QStringLiteral("WHERE cidade = :CIDADE AND codigo > :MINIMO"), customersSql[2]});
    // The parameter list comes from the tokens in the SQL, so setSQL has to run before ParamByName
    // is used.
    ASSERT_EQ(button->MorvantaOptions->Params.size(), 2u);
    QString city = QStringLiteral("Curitiba");
    QObject cityInUse; // ends the connection before `city` goes
    // Captures city by reference, so the second click searches with the text assigned after the
    // first one.
    QObject::connect(button, &TkwPesquisa::OnParam, &cityInUse, [&](TkwPesquisa *sender) {
        TMorvanta &options = *sender->MorvantaOptions;
        options.ParamByName(QStringLiteral("CIDADE")).setAsString(city); // clazy:exclude=lambda-in-connect
        options.ParamByName(QStringLiteral("MINIMO")).setAsFloat(0);
    });
    QStringList seen;
    auto record = [&](QDialog *w) {
        seen << shownCodes(searchDialog(w)).join(u',');
        QTest::keyClick(searchDialog(w)->edtPesquisa, Qt::Key_Escape);
    };
    // One script for each of the two clicks below.
    modals.then(record).then(record);
    QTest::mouseClick(button, Qt::LeftButton);
    city = QStringLiteral("Curitiba' OR cidade <> '");
    QTest::mouseClick(button, Qt::LeftButton);
    // Curitiba gives codes 1 and 112. The second text is compared as a city name as a whole, so it
    // matches no row and causes no error.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1,112"), QString()}));
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// Only the first :MINIMO is replaced by 100; the second stays in the statement, which then fails.
// No dialog opens, and the error prompt names the token left over.
TEST_F(SearchButton, ATokenLeftAfterTheFirstOccurrenceReachesTheAgentAsAnError)
{
    button->MorvantaOptions->setSQL({customersSql[0], customersSql[1],
                                     QStringLiteral("WHERE codigo >= :MINIMO AND codigo < :MINIMO + 100")});
    button->MorvantaOptions->ParamByName(QStringLiteral("MINIMO")).setAsFloat(100);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(modals.shown.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("MINIMO"))) << prompts.shown[0].text.toStdString();
}

// Does not use the fixture, so it prepares the table and the session itself.
TEST(OlderSearchDialogs, ShowFieldNamesAndSortByAClickOnAColumnTitle)
{
    scratch::createCustomers();
    tmtest::moduleSession();
    framework::ScriptedModals modals;
    QVariant chosen;
    modals.then([](QDialog *w) {
        auto *grid = w->findChild<QTableView *>(QStringLiteral("DBGrid1"));
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Razão Social"));
        QHeaderView *header = grid->horizontalHeader();
        // Aims five pixels inside the second title at half its height. The section position is
        // relative to the viewport, so the click must go there and not to the header widget.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
        EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("ABC COMERCIO"));
        grid->setFocus();
        // Row 4 is the last of the five. Upper-case names come before lower-case ones in this
        // order, so "abc minusculo" follows PADARIA XYZ.
        grid->setCurrentIndex(grid->model()->index(4, 1));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    TF_PesquisaGlobal7 dialog;
    dialog.setConnection(&Global_Library->DBXConnection);
    // Open blocks until the script has confirmed a row, and gives back that row's code even though
    // the current cell was in the name column.
    chosen = dialog.Open({customersSql.join(u'\n'), {}}, 1);
    EXPECT_EQ(chosen.toDouble(), 2.0); // "abc minusculo" sorts last
}

} // namespace
