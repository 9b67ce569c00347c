/*
 * Checks the numeric edit box by typing into a real window. A table of single key presses covers
 * the typing rules: decimals limit, separator, sign and refused characters. The separate tests
 * cover what depends on focus: the text is reformatted on leaving, shown as plain digits and fully
 * selected on entering, and the focus is kept when the value is out of range. All of them use
 * NumEditWindow, whose second box is the place to leave to.
 */
#include "framework/NumEdit.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A box with a neighbour to leave to, in a plain window (no Enter-as-Tab in front of it).
struct NumEditWindow {
    NumEditWindow()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(next);
        tmtest::showActive(&window);
    }
    // Must stay the first member: the two boxes below take it as their parent while they are being
    // initialised. It also owns them, so they need no delete.
    QWidget window;
    TNumEdit *edit = new TNumEdit(&window);
    QLineEdit *next = new QLineEdit(&window);
};

struct KeyCase {
    const char *name;
    int decimals;
    const char *text;
    int selectionStart; // -1: no selection, caret at `cursor`
    int selectionLength;
    int cursor;
    // Values below 0x100 are sent as characters, larger ones as Qt::Key, whose special keys such
    // as Return and Left lie far above that.
    int key; // a character, or a Qt::Key
    const char *expectedText;
    // A negative value leaves the caret unchecked.
    int expectedCursor;
};

class NumEditKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(NumEditKeys, TypingFollowsTheRules)
{
    const KeyCase &c = GetParam();
    NumEditWindow w;
    w.edit->setDecimals(c.decimals);
    // The focus comes before the text, caret and selection, because gaining it reformats and
    // selects the text and would undo them.
    w.edit->setFocus();
    w.edit->setText(QString::fromUtf8(c.text));
    if (c.selectionStart >= 0)
        w.edit->setSelection(c.selectionStart, c.selectionLength);
    else
        w.edit->setCursorPosition(c.cursor);
    if (c.key < 0x100)
        QTest::keyClick(w.edit, char(c.key));
    else
        QTest::keyClick(w.edit, Qt::Key(c.key));
    EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.expectedText));
    if (c.expectedCursor >= 0) {
        EXPECT_EQ(w.edit->cursorPosition(), c.expectedCursor);
    }
}

constexpr int none = -1;

// Two cases traced: 9 typed after the comma of 1,23 would give 1,923, so the last digit drops out
// and 1,92 remains with the caret at 3. A comma typed after the 1 of 12345 would give 1,2345,
// which is cut to two decimals, 1,23. The minus shifts the caret by one so that it stays beside
// the same digit. The names become part of the test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    NumEdit, NumEditKeys,
    ::testing::Values(
        KeyCase{"NoDecimalsRefusesTheSeparator", 0, "12", none, 0, 2, ',', "12", 2},
        KeyCase{"NoDecimalsRefusesTheDotToo", 0, "12", none, 0, 2, '.', "12", 2},
        KeyCase{"DotBecomesTheDecimalComma", 2, "12", none, 0, 2, '.', "12,", 3},
        KeyCase{"ThirdDecimalInTheMiddleReplacesTheLast", 2, "1,23", none, 0, 2, '9', "1,92", 3},
        KeyCase{"ThirdDecimalAtTheEndIsRefused", 2, "1,23", none, 0, 4, '9', "1,23", 4},
        KeyCase{"DecimalDigitsBelowTheLimitAreTyped", 2, "1,2", none, 0, 3, '3', "1,23", 4},
        KeyCase{"IntegerDigitsAreNotLimited", 2, "1,23", none, 0, 1, '4', "14,23", 2},
        KeyCase{"ASelectedDecimalIsReplaced", 2, "1,23", 3, 1, 4, '7', "1,27", 4},
        KeyCase{"SecondSeparatorMovesBehindTheFirst", 2, "12,50", none, 0, 1, ',', "12,50", 3},
        KeyCase{"FirstSeparatorCutsTheDigitsAfterIt", 2, "12345", none, 0, 1, ',', "1,23", 2},
        KeyCase{"SeparatorOverAllTheTextReplacesIt", 2, "12,50", 0, 5, 5, ',', ",", 1},
        KeyCase{"MinusMakesNegativeAndKeepsTheDigit", 2, "12,50", none, 0, 1, '-', "-12,50", 2},
        KeyCase{"MinusMakesPositiveAgain", 2, "-12,50", none, 0, 2, '-', "12,50", 1},
        KeyCase{"ZeroGetsNoSign", 2, "0,00", none, 0, 4, '-', "0,00", 4},
        KeyCase{"MinusOverAllTheTextReplacesIt", 2, "12,50", 0, 5, 5, '-', "-", 1},
        KeyCase{"NothingButMinusInFrontOfTheSign", 2, "-12", none, 0, 0, '5', "-12", 0},
        KeyCase{"LettersAreRefused", 2, "12", none, 0, 2, 'a', "12", 2},
        KeyCase{"BlanksAreRefused", 2, "12", none, 0, 2, ' ', "12", 2},
        KeyCase{"EnterIsRefused", 2, "12", none, 0, 2, Qt::Key_Return, "12", 2},
        KeyCase{"BackspaceIsNeverLimited", 2, "1,23", none, 0, 4, Qt::Key_Backspace, "1,2", 3},
        KeyCase{"ArrowsStillMoveTheCaret", 2, "1,23", none, 0, 4, Qt::Key_Left, "1,23", 3}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(NumEdit, ShowsSeparatorsWhileNotFocusedAndPlainDigitsAllSelectedWhileTyping)
{
    NumEditWindow w;
    w.next->setFocus();
    w.edit->setValue(1234567.891);
    EXPECT_EQ(w.edit->text(), QStringLiteral("1.234.567,89"));
    EXPECT_TRUE(w.edit->alignment() & Qt::AlignRight);

    QTest::keyClick(w.next, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(w.edit->hasFocus());
    EXPECT_EQ(w.edit->text(), QStringLiteral("1234567,89"));
    EXPECT_EQ(w.edit->selectedText(), w.edit->text());

    // All the text is selected, so the first key replaces it. While typing the text stays as
    // typed, -5,5, and leaving the box completes it to -5,50.
    QTest::keyClicks(w.edit, "-5,5");
    EXPECT_EQ(w.edit->text(), QStringLiteral("-5,5"));
    EXPECT_DOUBLE_EQ(w.edit->Value(), -5.5);
    w.next->setFocus();
    EXPECT_EQ(w.edit->text(), QStringLiteral("-5,50"));

    w.edit->setShowSeparator(false);
    w.edit->setDecimals(0);
    w.edit->setValue(12345);
    EXPECT_EQ(w.edit->text(), QStringLiteral("12345"));
}

TEST(NumEdit, AClickSelectsAll)
{
    NumEditWindow w;
    w.edit->setValue(42);
    // A click in a plain line edit sets the caret and drops the selection; here it must end with
    // all the text selected.
    QTest::mouseClick(w.edit, Qt::LeftButton, {}, QPoint(5, w.edit->height() / 2));
    EXPECT_EQ(w.edit->selectedText(), QStringLiteral("42,00"));
}

TEST(NumEdit, AValueOutOfRangeKeepsTheFocusAllSelected)
{
    int reported = 0; // outlives the window, which may still report while it closes
    NumEditWindow w;
    w.edit->MinValue = 1;
    w.edit->MaxValue = 10;
    // Adds 1 only when the signal names this box as its sender, so a wrong sender would show as a
    // count of 0.
    QObject::connect(w.edit, &TNumEdit::OnOutOfRange, w.edit, [&](TNumEdit *sender) { reported += sender == w.edit; });
    w.edit->setFocus();
    QTest::keyClicks(w.edit, "20");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    // Runs the pending events first, so that the focus is checked after it has settled.
    QApplication::processEvents();
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(w.edit->hasFocus());
    // The refused value is formatted and selected, so the 7 typed next replaces it instead of
    // being added to it.
    EXPECT_EQ(w.edit->selectedText(), QStringLiteral("20,00"));

    QTest::keyClicks(w.edit, "7");
    QTest::keyClick(w.edit, Qt::Key_Tab);
    QApplication::processEvents();
    // Still 1: a value within 1 to 10 is not reported, and Tab now reaches the neighbour.
    EXPECT_EQ(reported, 1);
    EXPECT_TRUE(w.next->hasFocus());
    EXPECT_DOUBLE_EQ(w.edit->Value(), 7);
}

} // namespace
