/*
 * Drives the dialog that answers a change the server refused, from the failing post or delete to
 * the action picked by the user. The fixture installs the dialog as the default reconcile handler
 * and alters a row behind the dataset's back to create a conflict. The dialog opens inside post()
 * or deleteRecord(), so a test must queue its scripted answer first; the script inspects the form,
 * picks an action and clicks a button. Afterwards the test looks at what the cache shows, how many
 * changes are still pending and, in some cases, what the server stores.
 */
#include "ScratchTables.h"

#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/ReconcileErrorForm.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using dstest::ids;

namespace {

// Cast to text so that the comparison sees the stored decimals, as in "10.00".
QString serverValue(int id)
{
    return tmtest::admin().scalar(QStringLiteral("SELECT valor::text FROM teste_dataset.item WHERE id = %1").arg(id)).toString();
}

// Rows of the field grid, as "name|modified|conflicting|original".
QStringList gridRows(const TReconcileErrorForm &form)
{
    QStringList rows;
    for (int r = 0; r < form.UpdateData->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < form.UpdateData->columnCount(); ++c)
            cells << form.UpdateData->item(r, c)->text();
        rows << cells.join(u'|');
    }
    return rows;
}

// Picks the action by its caption. An unknown caption changes nothing and raises no failure, so a
// misspelt one shows up only in later checks.
void choose(QDialog *dialog, const QString &action)
{
    for (QRadioButton *button : dialog->findChildren<QRadioButton *>())
        if (button->text() == action)
            button->setChecked(true);
}

// Looks the button up by object name, not by caption.
void click(QDialog *dialog, const char *button)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QString::fromLatin1(button)), Qt::LeftButton);
}

QStringList actionsOffered(QDialog *dialog)
{
    QStringList captions;
    for (QRadioButton *button : dialog->findChildren<QRadioButton *>())
        captions << button->text();
    return captions;
}

// The dialog answers refused changes of caches without a reconcile hook of their own.
class ReconcileErrorFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dstest::resetItems();
        installReconcileErrorForm();
        tmtest::openAsModule(connection);
        chain = std::make_unique<dstest::ItemChain>(connection);
        // Opened before the update below, so the cache keeps quantidade 2 as the original while
        // the server already has 5.
        chain->cds.open();
        // Someone else changed the row's quantity meanwhile: a conflicting value.
        tmtest::admin().execute(QStringLiteral("UPDATE teste_dataset.item SET quantidade = 5 WHERE id = 1"));
    }
    // The default handler is shared by the whole process; clearing it keeps the dialog from
    // appearing in other tests.
    void TearDown() override { dataset::setDefaultReconcileHandler({}); }

    // Posts a negative amount, which a check constraint on the table rejects. The row's original
    // amount is 10.
    void refuse()
    {
        chain->cds.edit();
        chain->cds.fieldByName(QStringLiteral("VALOR")).setValue(-1);
        chain->cds.post();
    }

    db::Connection connection;
    std::unique_ptr<dstest::ItemChain> chain;
};

TEST_F(ReconcileErrorFormTest, ShowsTheRefusalAndReturnsTheChosenAction)
{
    framework::ScriptedModals modals;
    modals.then([](QDialog *dialog) {
        auto *form = qobject_cast<TReconcileErrorForm *>(dialog);
        // ASSERT leaves only this lambda, not the test around it.
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Erro na Atualização - CDS_Teste"));
        EXPECT_EQ(form->UpdateType->text(), QStringLiteral("Modificado"));
        EXPECT_TRUE(form->ErrorMsg->toPlainText().contains(QStringLiteral("check constraint")));
        EXPECT_EQ(actionsOffered(dialog),
                  (QStringList{"Ignorar", "Cancelar", "Corrigir", "Atualizar", "Mesclar"}));
        const QStringList rows = gridRows(*form);
        // Changed here but not on the server, so the conflicting column reads as unchanged. The
        // quantity is the reverse: untouched here, 5 on the server, 2 when it was read.
        EXPECT_TRUE(rows.contains(QStringLiteral("valor|-1|<Inalterado>|10")));
        EXPECT_TRUE(rows.contains(QStringLiteral("quantidade|<Inalterado>|5|2")));
        EXPECT_TRUE(rows.contains(QStringLiteral("descricao|<Inalterado>|<Inalterado>|Arroz")));

        form->ChangedOnly->setChecked(true);
        EXPECT_EQ(gridRows(*form), QStringList{"valor|-1|<Inalterado>|10"});
        // Switched off before the other filter goes on, because no row is both changed here and in
        // conflict.
        form->ChangedOnly->setChecked(false);
        form->ConflictsOnly->setChecked(true);
        EXPECT_EQ(gridRows(*form), QStringList{"quantidade|<Inalterado>|5|2"});

        choose(dialog, QStringLiteral("Cancelar"));
        click(dialog, "OKBtn");
    });
    refuse();
    EXPECT_EQ(modals.shown, QStringList{"ReconcileErrorForm"});
    // The chosen action discards the change: the amount is 10 again and nothing is pending.
    EXPECT_DOUBLE_EQ(chain->cds.fieldByName(QStringLiteral("VALOR")).asFloat(), 10);
    EXPECT_EQ(chain->cds.changeCount(), 0);
}

TEST_F(ReconcileErrorFormTest, CancelarAbortsAndKeepsTheChange)
{
    framework::ScriptedModals modals;
    // This is the dialog's cancel button, not the action "Cancelar" of the test above. It decides
    // nothing, so the refused change stays in the cache and the server keeps its value.
    modals.then([](QDialog *dialog) { click(dialog, "CancelBtn"); });
    refuse();
    EXPECT_EQ(chain->cds.changeCount(), 1);
    EXPECT_EQ(serverValue(1), QStringLiteral("10.00"));
}

TEST_F(ReconcileErrorFormTest, TypedCorrectionsAreWrittenOnTheNextApply)
{
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
    modals.then([](QDialog *dialog) {
        auto *form = qobject_cast<TReconcileErrorForm *>(dialog);
        // With only changed fields listed, row 0 is valor, and column 1 holds the modified value
        // that can be typed over.
        form->ChangedOnly->setChecked(true);
        choose(dialog, QStringLiteral("Corrigir"));
        form->UpdateData->item(0, 1)->setText(QStringLiteral("doze"));
        click(dialog, "OKBtn"); // refused: not a number; the dialog stays
        EXPECT_TRUE(dialog->isVisible());
        // Typed numbers take a decimal comma: "12,5" is stored as 12.5.
        form->UpdateData->item(0, 1)->setText(QStringLiteral("12,5"));
        click(dialog, "OKBtn");
    });
    refuse();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("'doze' não é um valor válido para o campo valor")));
    EXPECT_DOUBLE_EQ(chain->cds.fieldByName(QStringLiteral("VALOR")).asFloat(), 12.5);
    // The correction has only replaced the value in the cache; this call is what writes it to the
    // server.
    EXPECT_EQ(chain->cds.applyUpdates(), 0);
    EXPECT_EQ(serverValue(1), QStringLiteral("12.50"));
}

TEST_F(ReconcileErrorFormTest, ARowGoneFromTheServerShowsNoRecords)
{
    // Removed on the server while the cache still has it, so the later local delete finds no row
    // to remove and is refused.
    tmtest::admin().execute(QStringLiteral("DELETE FROM teste_dataset.item WHERE id = 2"));
    ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), 2));
    framework::ScriptedModals modals;
    modals.then([](QDialog *dialog) {
        auto *form = qobject_cast<TReconcileErrorForm *>(dialog);
        EXPECT_EQ(form->UpdateType->text(), QStringLiteral("Excluído"));
        // With no server row to compare against, the conflicting column shows a marker instead of
        // a value, and the filter on conflicts is disabled.
        EXPECT_TRUE(gridRows(*form).contains(QStringLiteral("descricao|<Inalterado>|<Sem Registros>|Feijão")));
        EXPECT_FALSE(form->ConflictsOnly->isEnabled());
        // Refreshing and merging would need the server's row, so those two actions are not
        // offered.
        EXPECT_EQ(actionsOffered(dialog), (QStringList{"Ignorar", "Cancelar", "Corrigir"}));
        click(dialog, "OKBtn"); // Ignorar
    });
    chain->cds.deleteRecord();
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 3}));
    // Ignoring the refusal keeps the row hidden but leaves its delete pending.
    EXPECT_EQ(chain->cds.changeCount(), 1);
}

} // namespace
