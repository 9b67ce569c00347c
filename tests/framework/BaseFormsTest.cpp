/*
 * Drives the base forms with simulated key presses and mouse clicks and checks what the user would
 * notice: focus, visibility, dialog results, captions and the handlers that ran. Small sample
 * subclasses put a few controls on each kind of form, and the detail sample records its handler
 * calls in a list. Forms have to be shown and active before input is sent, since focus and
 * shortcuts depend on it. Where a message box or a modal dialog is expected, a scripted object
 * declared at the top of the test stands in for the user.
 */
#include "framework/C_DetailGrid7.h"
#include "framework/C_Dialog_Form7.h"
#include "framework/C_Single_Form.h"
#include "framework/DBGrid.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "db/Error.h"
#include "support/GuiTest.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

using framework::PromptKind;

// A screen with two edit boxes, a grid view of the usual kind, a plain data grid and a last box.
class SampleSingle : public TCF_Single_Form7 {
public:
    SampleSingle()
    {
        setObjectName(QStringLiteral("F_Amostra"));
        model.setRowCount(2);
        model.setColumnCount(3);
        auto *layout = new QVBoxLayout(clientArea());
        // The layout order matches the order in which the members are created, and the Enter tests
        // count on it: second comes after first, and grid comes after view.
        for (QWidget *w : std::initializer_list<QWidget *>{first, second, view, grid, last})
            layout->addWidget(w);
        view->setModel(&model);
        grid->setModel(&model);
    }
    QStandardItemModel model;
    QLineEdit *first = new QLineEdit(this);
    QLineEdit *second = new QLineEdit(this);
    QTableView *view = new QTableView(this);
    framework::DBGrid *grid = new framework::DBGrid(this);
    QLineEdit *last = new QLineEdit(this);
};

class SilentKeysSingle : public SampleSingle {
protected:
    // Returns false without calling the base handler, so the base class's treatment of Enter is
    // left out and the key goes on to the control.
    bool FormKeyPress(QKeyEvent *) override { return false; }
};

class SampleDetail : public TCF_DetailGrid7 {
public:
    SampleDetail()
    {
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(edit);
    }
    QLineEdit *edit = new QLineEdit(this);
    // Handler calls in the order they happened. Showing the form already adds "show", so a test
    // either clears the list first or counts that entry.
    QStringList ran;
    std::function<void()> onSave;

protected:
    void FormShow() override { ran << QStringLiteral("show"); }
    void B_GravaClick() override
    {
        ran << QStringLiteral("grava");
        // Calling an empty std::function throws, and most tests leave onSave unset. The entry in
        // ran is made before the call, so it stays even when onSave throws.
        if (onSave)
            onSave();
    }
    void Adiciona1Click() override { ran << QStringLiteral("adiciona"); }
    void Modifica1Click() override { ran << QStringLiteral("modifica"); }
    void Exclui1Click() override { ran << QStringLiteral("exclui"); }
};

// Pages within pages, as the call screen has them.
class SamplePages : public TCF_Single_Form7 {
public:
    SamplePages()
    {
        auto *layout = new QVBoxLayout(clientArea());
        layout->addWidget(outer);
        auto *summary = new QWidget;
        auto *column = new QVBoxLayout(summary);
        column->addWidget(new QLabel(QStringLiteral("Pedido")));
        column->addWidget(new QCheckBox(QStringLiteral("Distribuição Rede")));
        column->addWidget(inner);
        outer->addTab(summary, QStringLiteral("Resumo do Pedido"));
        outer->addTab(new QLabel(QStringLiteral("Perfil")), QStringLiteral("Perfil"));
        inner->addTab(new QLabel(QStringLiteral("Itens")), QStringLiteral("Produtos"));
        auto *stores = new QWidget;
        auto *row = new QHBoxLayout(stores);
        row->addWidget(new QLabel(QStringLiteral("Lojas")));
        row->addWidget(new QPushButton(QStringLiteral("Destinos")));
        inner->addTab(stores, QStringLiteral("Distribuição Rede"));
    }
    QTabWidget *outer = new QTabWidget(this);
    // Created as a child of the form, then moved into the summary page by that page's layout,
    // which makes it a page set inside a page of outer.
    QTabWidget *inner = new QTabWidget(this);
};

// What the window shows, as painted, against the window drawn afresh.
void expectShownAsDrawn(QWidget &window, const char *when)
{
    // Paint requests wait in the event queue. Without this the screen would still hold the picture
    // from before the change.
    QApplication::processEvents();
    const QImage drawn = window.grab().toImage();
    // Images of different formats do not compare equal, so the screen's picture is first converted
    // to the format of the fresh drawing. The text in when tells which step failed.
    EXPECT_EQ(window.screen()->grabWindow(window.winId()).toImage().convertToFormat(drawn.format()), drawn) << when;
}

// Every step changes an area that has to be repainted: the page, the tab bar when a longer caption
// pushes the next tab aside, or the outer page with the inner one in it. A part left stale shows
// up as a difference between the two pictures.
TEST(BaseFormsPages, ChangingPagesOrTheirCaptionsShowsWhatDrawingAfreshWould)
{
    SamplePages form;
    form.resize(500, 300);
    ASSERT_TRUE(tmtest::showActive(&form));
    form.inner->setCurrentIndex(1);
    expectShownAsDrawn(form, "another page");
    form.inner->setCurrentIndex(0);
    expectShownAsDrawn(form, "the first page again");
    form.inner->setTabText(0, QStringLiteral("Produtos do pedido em andamento"));
    expectShownAsDrawn(form, "a wider tab");
    form.outer->setCurrentIndex(1);
    expectShownAsDrawn(form, "the outer page");
}

class BaseForms : public ::testing::Test {
protected:
    SampleSingle form;
    // A fatal failure in SetUp keeps the test body from running, so no test sends keys to a window
    // that did not become active.
    void SetUp() override { ASSERT_TRUE(tmtest::showActive(&form)); }
};

TEST_F(BaseForms, EnterInAnEditBoxMovesToTheNextControlWithoutReachingIt)
{
    // The form belongs to the fixture and outlives the test body, so the slot shares ownership of
    // the counter instead of referring to a local variable.
    const auto returns = std::make_shared<int>(0);
    QObject::connect(form.first, &QLineEdit::returnPressed, &form, [returns] { ++*returns; });
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_TRUE(form.second->hasFocus());
    EXPECT_EQ(*returns, 0);
}

TEST_F(BaseForms, EnterInAGridViewMovesTheFocusToTheNextControl)
{
    form.view->setFocus();
    // The last of the three columns in the first row. Enter is expected to leave the view from
    // here, not to go on to another cell.
    form.view->setCurrentIndex(form.model.index(0, 2));
    QTest::keyClick(form.view, Qt::Key_Enter);
    EXPECT_TRUE(form.grid->hasFocus());
}

// With columns 0 to 2, the first Enter goes from column 1 to 2 and the second from 2 back to 0.
// The row stays 1 and the focus stays in the grid.
TEST_F(BaseForms, EnterInThePlainDataGridMovesTheColumnAndWrapsInTheSameRow)
{
    form.grid->setFocus();
    form.grid->setCurrentIndex(form.model.index(1, 1));
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(1, 2));
    QTest::keyClick(form.grid, Qt::Key_Return);
    EXPECT_EQ(form.grid->currentIndex(), form.model.index(1, 0));
    EXPECT_TRUE(form.grid->hasFocus());
}

// Counterpart of the first Enter test: same key, same box, but with the form's handler replaced.
// The box now keeps the focus and reports the key once.
TEST(BaseFormsKeys, AScreensOwnKeyPressHandlerReplacesEnterAsTab)
{
    SilentKeysSingle form;
    ASSERT_TRUE(tmtest::showActive(&form));
    int returns = 0;
    QObject::connect(form.first, &QLineEdit::returnPressed, [&] { ++returns; });
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Return);
    EXPECT_TRUE(form.first->hasFocus());
    EXPECT_EQ(returns, 1);
}

TEST_F(BaseForms, CtrlF4ClosesTheWindowAsTheLeaveButtonDoes)
{
    form.second->setFocus();
    QTest::keyClick(form.second, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);

    // Closing only hid the form, so the same object can be shown again to try the second way out.
    ASSERT_TRUE(tmtest::showActive(&form));
    QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

// A plain QDialog rejects itself on Escape. These forms must not, or a stray key press would throw
// the user out of the screen.
TEST_F(BaseForms, EscapeDoesNotCloseTheWindow)
{
    form.first->setFocus();
    QTest::keyClick(form.first, Qt::Key_Escape);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(BaseForms, ToolbarAndMainMenuOfASingleForm)
{
    EXPECT_EQ(form.B_Sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(form.B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(form.Panel_ToolBar->palette().color(QPalette::Window), QColor(Qt::white));
    // Both actions exist on the form but start out hidden; the search action has its F9 shortcut
    // even so.
    EXPECT_FALSE(form.Localizar->isVisible());
    EXPECT_FALSE(form.LimparFiltro->isVisible());
    EXPECT_EQ(form.Localizar->shortcut(), QKeySequence(Qt::Key_F9));
    EXPECT_EQ(form.Sair1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));

    // A screen's buttons come before the leave button.
    auto *start = form.addToolButton(QStringLiteral("B_Iniciar"), QStringLiteral("&Iniciar"), QStringLiteral("Iniciar"),
                                     framework::glyph(framework::Glyph::New));
    // The layout places the new button while events are processed. Before that the two x positions
    // could not be compared.
    QApplication::processEvents();
    EXPECT_LT(start->x(), form.B_Sair->x());
    EXPECT_EQ(form.findChild<QWidget *>(QStringLiteral("B_Iniciar")), start);
    framework::saveScreenshot(&form, QStringLiteral("framework_single_form"));
}

struct ShortcutCase {
    // Becomes the last part of the test's name through the generator below, so it has to be unique
    // and made of letters and digits.
    const char *name;
    QKeyCombination keys;
    QStringList expected; // handlers run after the window was shown
};

class DetailShortcuts : public ::testing::TestWithParam<ShortcutCase> {};

TEST_P(DetailShortcuts, RunTheirHandlersFromInsideAnEditBox)
{
    SampleDetail form;
    ASSERT_TRUE(tmtest::showActive(&form));
    form.edit->setFocus();
    // Drops the "show" that came from opening the window. A "show" found afterwards can only come
    // from the key press.
    form.ran.clear();
    QTest::keyClick(form.edit, GetParam().keys.key(), GetParam().keys.keyboardModifiers());
    EXPECT_EQ(form.ran, GetParam().expected);
    EXPECT_TRUE(form.isVisible());
}

// Insert is expected to run the show handler, as the New button does. Ctrl+F4 expects an empty
// list, and the test also requires the window to stay open, unlike on a single form.
INSTANTIATE_TEST_SUITE_P(
    BaseForms, DetailShortcuts,
    ::testing::Values(ShortcutCase{"InsIsNewAndPreparesAgain", Qt::Key_Insert, {QStringLiteral("show")}},
                      ShortcutCase{"CtrlSSaves", Qt::CTRL | Qt::Key_S, {QStringLiteral("grava")}},
                      ShortcutCase{"CtrlInsAddsARow", Qt::CTRL | Qt::Key_Insert, {QStringLiteral("adiciona")}},
                      ShortcutCase{"CtrlEnterChangesARow", Qt::CTRL | Qt::Key_Return, {QStringLiteral("modifica")}},
                      ShortcutCase{"CtrlDelDeletesARow", Qt::CTRL | Qt::Key_Delete, {QStringLiteral("exclui")}},
                      ShortcutCase{"CtrlF4HasNoActionOfItsOwn", Qt::CTRL | Qt::Key_F4, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BaseFormsDetail, NewRunsTheShowHandlerAgainAndTheWindowOffersOnlyMinimize)
{
    SampleDetail form;
    ASSERT_TRUE(tmtest::showActive(&form));
    EXPECT_EQ(form.ran, QStringList{QStringLiteral("show")});
    QTest::mouseClick(form.B_Novo, Qt::LeftButton);
    // One entry from opening the window and one from the click on New.
    EXPECT_EQ(form.ran, (QStringList{QStringLiteral("show"), QStringLiteral("show")}));
    EXPECT_EQ(form.B_Novo->toolTip(), QStringLiteral("Gravar e inserir um registro"));
    EXPECT_EQ(form.B_Grava->toolTip(), QStringLiteral("Gravar e fechar a tela"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    framework::saveScreenshot(&form, QStringLiteral("framework_detail_form"));
}

// The save button is clicked twice but one prompt is expected. The database error is shown with
// its own text, while SilentStop ends the handler without a message. Neither exception closes the
// form.
TEST(BaseFormsDetail, AHandlerErrorIsShownWithItsTextAndASilentStopShowsNothing)
{
    framework::ScriptedPrompts prompts;
    SampleDetail form;
    ASSERT_TRUE(tmtest::showActive(&form));
    form.onSave = [] { throw db::Error(QStringLiteral("ORA-20001: Pedido bloqueado")); };
    QTest::mouseClick(form.B_Grava, Qt::LeftButton);
    form.onSave = [] { throw framework::SilentStop(); };
    QTest::mouseClick(form.B_Grava, Qt::LeftButton);
    // Fatal on purpose, because the next lines index the list.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("ORA-20001: Pedido bloqueado"));
    EXPECT_TRUE(form.isVisible());
}

class SampleDialog : public TCF_Dialog_Form7 {
public:
    // The scripted modals log windows by object name, which is what the test below compares.
    SampleDialog() { setObjectName(QStringLiteral("F_Dialogo")); }
    bool refuseClosing = false;

protected:
    void FormCloseQuery(bool &canClose) override { canClose = !refuseClosing; }
};

TEST(BaseFormsDialog, OkAndCancelEndTheModalDialog)
{
    framework::ScriptedModals modals;
    // The scripts are used up in order, one for each showModal call: the first clicks OK, the
    // second tries Escape and then clicks Cancel. The casts hold because SampleDialog is the one
    // kind of window shown here.
    modals.then([](QDialog *w) { QTest::mouseClick(static_cast<SampleDialog *>(w)->B_OK, Qt::LeftButton); })
        .then([](QDialog *w) {
            QTest::keyClick(w, Qt::Key_Escape); // not a way out by itself
            EXPECT_TRUE(w->isVisible());
            QTest::mouseClick(static_cast<SampleDialog *>(w)->B_Cancela, Qt::LeftButton);
        });
    SampleDialog dialog;
    EXPECT_EQ(framework::showModal(&dialog), QDialog::Accepted);
    EXPECT_EQ(framework::showModal(&dialog), QDialog::Rejected);
    EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("F_Dialogo"), QStringLiteral("F_Dialogo")}));
    EXPECT_EQ(dialog.B_OK->toolTip(), QStringLiteral("Confirma a operação"));
    EXPECT_EQ(dialog.B_Cancela->toolTip(), QStringLiteral("Cancelar a operação"));
}

// The same click on OK is made twice, with only the close query's answer changed. Refused, the
// dialog stays visible; allowed, it closes as accepted.
TEST(BaseFormsDialog, ARefusingCloseQueryKeepsTheWindowOpen)
{
    SampleDialog dialog;
    dialog.refuseClosing = true;
    ASSERT_TRUE(tmtest::showActive(&dialog));
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    dialog.refuseClosing = false;
    QTest::mouseClick(dialog.B_OK, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

} // namespace
