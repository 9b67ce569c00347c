/*
 * Checks the validation of the Brazilian CPF and CNPJ numbers, first in the plain functions and
 * then in the edit box that uses them. The table cases cover punctuation, length and check digits.
 * The edit box tests type a number and press Tab, because the check comes when the focus leaves
 * the box, then look at the prompts and at where the focus ended up.
 */
#include "framework/DocumentNumbers.h"
#include "framework/Prompts.h"
#include "framework/kwDBEdit.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct DocumentCase {
    const char *text;
    // Chooses the function under test: true for cpfValido, false for cnpjValido.
    bool cpf;
    bool valid;
};

class DocumentNumbers : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(DocumentNumbers, CheckDigits)
{
    const QString text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(GetParam().cpf ? framework::cpfValido(text) : framework::cnpjValido(text), GetParam().valid);
}

// For 529.982.247 the weights 10 down to 2 give 295, which leaves 9 when divided by 11, so the
// first check digit is 11 - 9 = 2. With that digit added, the weights 11 down to 2 give 347,
// remainder 6, so the second is 5. Spaces and missing punctuation pass, a misplaced slash does
// not, and empty text counts as valid.
INSTANTIATE_TEST_SUITE_P(
    Cpf, DocumentNumbers,
    ::testing::Values(DocumentCase{"529.982.247-25", true, true}, DocumentCase{"52998224725", true, true},
                      DocumentCase{"529 982 247 25", true, true}, DocumentCase{"", true, true},
                      DocumentCase{"529.982.247/25", true, false}, DocumentCase{"529.982.247-24", true, false},
                      DocumentCase{"529.982.247-52", true, false}, DocumentCase{"5299822472", true, false},
                      DocumentCase{"529982247250", true, false}, DocumentCase{"529.982.247-2x", true, false},
                      DocumentCase{"123.456.789-09", true, true}, DocumentCase{"111.444.777-35", true, true}));

INSTANTIATE_TEST_SUITE_P(
    Cnpj, DocumentNumbers,
    ::testing::Values(DocumentCase{"11.222.333/0001-81", false, true}, DocumentCase{"11222333000181", false, true},
                      DocumentCase{"", false, true}, DocumentCase{"11.222.333/0001-80", false, false},
                      DocumentCase{"11.222.333/0001-18", false, false}, DocumentCase{"11.222.333/0001", false, false},
                      DocumentCase{"11.222.333\\0001-81", false, false},
                      DocumentCase{"45.997.418/0001-53", false, true}));

struct DBEditWindow {
    DBEditWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        tmtest::showActive(&window);
        // Comes after showing the window, since a box can hold the focus only in an active window.
        edit->setFocus();
    }
    QWidget window;
    TkwDBEdit *edit = new TkwDBEdit(&window);
    QLineEdit *next = new QLineEdit(&window);
};

TEST(KwDBEdit, AnInvalidCpfIsReportedAndKeepsTheFocusWithTheTextSelected)
{
    framework::ScriptedPrompts prompts;
    DBEditWindow w;
    w.edit->MorvantaOptions->Types = Tmorvanta::Cpf;
    w.edit->MorvantaOptions->Validate = true;
    QTest::keyClicks(w.edit, "529.982.247-24");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    // Lets the focus change settle before the prompt and the focus are checked.
    QApplication::processEvents();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("O CPF Informado é Inválido !"));
    EXPECT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(w.edit->selectedText(), QStringLiteral("529.982.247-24"));

    // The rejected text is still selected, so typing replaces it and nothing has to be cleared
    // first.
    QTest::keyClicks(w.edit, "529.982.247-25");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QApplication::processEvents();
    // Still the one prompt from before: the corrected number raised none.
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(w.next->hasFocus());
}

TEST(KwDBEdit, AnInvalidCnpjIsReportedAndAnEmptyOnePasses)
{
    framework::ScriptedPrompts prompts;
    DBEditWindow w;
    w.edit->MorvantaOptions->Types = Tmorvanta::Cnpj;
    w.edit->MorvantaOptions->Validate = true;
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The empty box let the focus go to the next one, so it has to be brought back before typing.
    w.edit->setFocus();
    QTest::keyClicks(w.edit, "11.222.333/0001-80");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("O CNPJ Informado é Inválido !"));
    EXPECT_TRUE(w.edit->hasFocus());
}

// Setting the type alone checks nothing; "123" would fail as a CPF but leaves the box without a
// prompt.
TEST(KwDBEdit, WithoutValidateNothingIsChecked)
{
    framework::ScriptedPrompts prompts;
    DBEditWindow w;
    w.edit->MorvantaOptions->Types = Tmorvanta::Cpf;
    QTest::keyClicks(w.edit, "123");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_TRUE(w.next->hasFocus());
}

TEST(KwDBEdit, NumberModeTakesDigitsAndOneDecimalSeparator)
{
    DBEditWindow w;
    w.edit->MorvantaOptions->Number = true;
    // The letter is dropped, the point is taken as a decimal comma, and the second separator, the
    // space and the minus sign are refused, which leaves "12,53".
    QTest::keyClicks(w.edit, "12a.5,3 -");
    EXPECT_EQ(w.edit->text(), QStringLiteral("12,53"));
    // Editing keys must still get through the filter on characters.
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_EQ(w.edit->text(), QStringLiteral("12,5"));
}

} // namespace
