// The contacts window on a customer of the test's own.
#include "CustomerFixture.h"

#include "customers/U_TelemarketingTelefoneEntidade.h"
#include "dataset/ClientDataSet.h"
#include "framework/DBMemo.h"
#include "framework/GridView.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "support/GuiTest.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QTableView>
#include <QToolButton>
#include <memory>

using namespace custest;
using framework::PromptAnswer;
using framework::PromptKind;

namespace {

// open() has to come before the other window helpers, since grid() and cell() go through window_,
// which is empty until then. Parameters set with configura come earlier still, because the layout
// follows them.
class ContactsWindow : public CustomerTest {
protected:
    TF_TelemarketingTelefoneEntidade &open()
    {
        window_ = std::make_unique<TF_TelemarketingTelefoneEntidade>();
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot be used
        // in a function that returns a reference.
        EXPECT_TRUE(tmtest::showActive(window_.get()));
        return *window_;
    }

    QTableView *grid() const { return window_->cxGridTelefones->table(); }
    // Gives the text as displayed, so a kind reads "Principal" and not its stored code. A cell
    // outside the grid gives an empty string.
    QString cell(int row, int column) const { return grid()->model()->index(row, column).data().toString(); }

    // Picks a phone kind in the current cell's drop-down list and presses Enter.
    void pickKind(const QString &kind)
    {
        // The current cell must be in the kind column: opening its editor creates the combo box
        // that is then looked up among the grid's children.
        grid()->edit(grid()->currentIndex());
        auto *box = grid()->findChild<QComboBox *>();
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(box, nullptr);
        box->setCurrentIndex(box->findText(kind));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Types into the current cell (the first key opens its editor) and presses Enter.
    void typeCell(const QString &text)
    {
        // The text must not be empty. For "55" the first 5 goes to the grid and opens the editor,
        // which then has the focus and receives the second 5 and the Enter.
        QTest::keyClick(grid(), text.at(0).toLatin1());
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // The condition is SQL added after AND, so text values carry their own quotes. The count comes
    // from the table, so a phone still being typed in the grid is not included.
    int phones(const QString &condition) const
    {
        return count(QStringLiteral("SELECT count(*) FROM zelta_ven.telefone_entidade WHERE id_entidade = :C AND ") +
                     condition);
    }

    // Owned by the fixture, so the reference returned by open() stays valid until the test ends or
    // opens another window.
    std::unique_ptr<TF_TelemarketingTelefoneEntidade> window_;
};

TEST_F(ContactsWindow, ShowsTheEntityAndItsPhones)
{
    configura(QStringLiteral("utiliza_telemarketing"), 1);
    TF_TelemarketingTelefoneEntidade &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Contatos"));
    EXPECT_EQ(w.height(), 468);
    EXPECT_LT(w.B_Gravar->x(), w.B_Sair->x());
    EXPECT_EQ(w.B_Gravar->toolTip(), QStringLiteral("Gravar e Fechar"));
    EXPECT_EQ(w.edtEmail->text(), QStringLiteral("compras@palmeiras.com.br"));
    EXPECT_EQ(w.mmContato->toPlainText(), QStringLiteral("SRA. LUCIANA"));
    EXPECT_TRUE(w.pnlBotoes->isVisible());
    EXPECT_TRUE(w.cxGridTelefones->isVisible());
    // The cells read below belong to rows 0 and 1, so the test stops if they are not there.
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("Principal"));
    EXPECT_EQ(cell(1, 0), QStringLiteral("Celular"));
    EXPECT_EQ(cell(1, 3), QStringLiteral("991234567"));
    EXPECT_FALSE(framework::saveScreenshot(&w, QStringLiteral("contatos")).isEmpty());
}

TEST_F(ContactsWindow, WithoutTelemarketingOnlyTheEntitysOwnFields)
{
    configura(QStringLiteral("utiliza_telemarketing"), 0);
    TF_TelemarketingTelefoneEntidade &w = open();
    // Without the phone list and its buttons the window is 275 high instead of 468.
    EXPECT_EQ(w.height(), 275);
    EXPECT_FALSE(w.pnlBotoes->isVisible());
    EXPECT_FALSE(w.cxGridTelefones->isVisible());
    // The phones are not merely hidden; their dataset is never opened.
    EXPECT_FALSE(w.CDS_Telefones->active());
    EXPECT_EQ(w.edtFone->text(), QStringLiteral("6133224455"));
    EXPECT_FALSE(framework::saveScreenshot(&w, QStringLiteral("contatos_sem_telefones")).isEmpty());
}

// A new phone starts in the first cell; Enter goes from cell to cell; the chosen kind is stored
// as its code.
TEST_F(ContactsWindow, AddingAPhoneInTheGrid)
{
    configura(QStringLiteral("utiliza_telemarketing"), 1);
    framework::ScriptedPrompts prompts;
    TF_TelemarketingTelefoneEntidade &w = open();
    w.b_adiciona->click();
    ASSERT_EQ(w.CDS_Telefones->state(), dataset::DataSetState::Insert);
    // Two phones exist already, in rows 0 and 1, so the new one is row 2.
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(2, 0));
    EXPECT_TRUE(grid()->hasFocus());

    pickKind(QStringLiteral("Recado"));
    // The Enter inside pickKind has moved on to column 1, so the three texts typed next fill
    // columns 1 to 3 without the test choosing a cell.
    EXPECT_EQ(grid()->currentIndex().column(), 1);
    typeCell(QStringLiteral("55"));
    typeCell(QStringLiteral("61"));
    typeCell(QStringLiteral("32101234"));
    EXPECT_EQ(cell(2, 3), QStringLiteral("32101234"));

    // The next new phone saves this one first.
    w.b_adiciona->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(phones(QStringLiteral(
                  "tipo_telefone = 'RC' AND ddi = '55' AND ddd = '61' AND numero_telefone = '32101234'")),
              1);
    // Two phones from the start, the one just saved and the new empty one make 4.
    EXPECT_EQ(w.CDS_Telefones->recordCount(), 4);
    EXPECT_EQ(grid()->currentIndex(), grid()->model()->index(3, 0));
}

TEST_F(ContactsWindow, APhoneWithoutKindIsRefusedAndStaysInEdit)
{
    configura(QStringLiteral("utiliza_telemarketing"), 1);
    framework::ScriptedPrompts prompts;
    TF_TelemarketingTelefoneEntidade &w = open();
    w.b_adiciona->click();
    // Going straight to the number column leaves the kind empty, which is what the save must
    // refuse.
    grid()->setCurrentIndex(grid()->model()->index(2, 3));
    typeCell(QStringLiteral("32101234"));
    w.B_Sair->click(); // closing saves a phone being typed

    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Tipo de Telefone inválido!"));
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
    // The refusal also stops the closing, and the row stays in Insert, so what was typed is not
    // lost.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.CDS_Telefones->state(), dataset::DataSetState::Insert);
    EXPECT_EQ(phones(QStringLiteral("numero_telefone = '32101234'")), 0);

    grid()->setCurrentIndex(grid()->model()->index(2, 0));
    pickKind(QStringLiteral("Fax"));
    w.B_Sair->click();
    EXPECT_FALSE(w.isVisible());
    // The number was typed only once, before the refusal, so finding it with FX shows that the row
    // was kept and only completed.
    EXPECT_EQ(phones(QStringLiteral("numero_telefone = '32101234' AND tipo_telefone = 'FX'")), 1);
}

TEST_F(ContactsWindow, GravarSavesTheEntityAndDeletingAPhone)
{
    configura(QStringLiteral("utiliza_telemarketing"), 1);
    framework::ScriptedPrompts prompts;
    TF_TelemarketingTelefoneEntidade &w = open();
    w.edtCelular->setFocus();
    QTest::keyClicks(w.edtCelular, QStringLiteral("61998765432"));
    w.mmContato->setFocus();
    // Ctrl+End puts the cursor after the existing text; the new part is then appended and the old
    // contact kept.
    QTest::keyClick(w.mmContato, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(w.mmContato, QStringLiteral(" / SR. EDSON"));

    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(1, 0));
    // The answer is given before the click, because the question is asked while the click is being
    // handled.
    prompts.answer(PromptAnswer::Yes);
    w.b_exclui->click();
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Deseja excluir registro?"));
    // The phone is gone from the table before B_Gravar is clicked, so deleting does not wait for
    // the window to be saved.
    EXPECT_EQ(phones(QStringLiteral("tipo_telefone = 'CE'")), 0);

    w.B_Gravar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("celular")), QStringLiteral("61998765432"));
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("contato")), QStringLiteral("SRA. LUCIANA / SR. EDSON"));
}

TEST_F(ContactsWindow, SairLeavesTheEntityUnsaved)
{
    TF_TelemarketingTelefoneEntidade &w = open();
    w.edtFax->setFocus();
    QTest::keyClicks(w.edtFax, QStringLiteral("6130001111"));
    // B_Sair saves a phone being typed but not the entity's own fields, which need B_Gravar.
    w.B_Sair->click();
    // A null QString equals an empty one, so a fax that is NULL and one that is empty both pass.
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("fax")), QString());
}

} // namespace
