/*
 * Checks how edits made in a client dataset reach the database and what the cache holds
 * afterwards. Each test starts from reset rows and a newly opened chain, changes rows through it,
 * and where the stored result matters reads the table back over the admin connection, so the
 * comparison is with what was written and not with the cache. Until a test turns auto apply off,
 * post() and deleteRecord() write at once. Without it, changes wait in a log that changeCount()
 * measures until they are applied or undone.
 */
#include "ScratchTables.h"

#include "dataset/Error.h"
#include "dataset/UpdateFlags.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using dstest::ids;

namespace {

// The item rows on the server, as "id:descricao:quantidade:valor:observacao:alterado_por:situacao".
QStringList serverItems()
{
    // concat_ws skips nulls, so without coalesce an empty column would vanish and shift the ones
    // after it. A null shows as '-', as in "2:Feijão:1.000:5.50:-:sistema:A". The order by id lets
    // tests compare whole lists and take the first or last row.
    db::Cursor c = tmtest::admin().select(QStringLiteral(
        "SELECT concat_ws(':', id, descricao, coalesce(quantidade::text, '-'), coalesce(valor::text, '-'),"
        " coalesce(observacao, '-'), coalesce(alterado_por, '-'), situacao) FROM teste_dataset.item ORDER BY id"));
    QStringList rows;
    while (c.next())
        rows << c.value(0).toString();
    return rows;
}

class ApplyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows are reset before the chain opens, because opening loads them into the cache.
        dstest::resetItems();
        tmtest::openAsModule(connection);
        chain = std::make_unique<dstest::ItemChain>(connection);
        chain->cds.open();
    }
    // Looks the field up by name at each call and gives its value in the current row, so the
    // result follows the cursor.
    dataset::Field &field(const char *name) { return chain->cds.fieldByName(QString::fromLatin1(name)); }

    // Declared before the chain, which is built on it, so that the chain is destroyed first.
    db::Connection connection;
    std::unique_ptr<dstest::ItemChain> chain;
};

TEST_F(ApplyTest, PostWritesOnlyChangedTableColumnsLocatedByTheKeyAlone)
{
    // Someone else changes another column of the row meanwhile: the key alone finds the row and
    // the other change survives, since only changed columns are written.
    tmtest::admin().execute(QStringLiteral("UPDATE teste_dataset.item SET quantidade = 99 WHERE id = 1"));
    ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), 1));
    chain->cds.edit();
    field("VALOR").setValue(12.5);
    field("OBSERVACAO").setValue(QStringLiteral("novo"));
    field("ALTERADO_POR").setValue(QStringLiteral("ana"));   // never written
    field("NOME_PRODUTO").setValue(QStringLiteral("outro")); // not a column of the table
    chain->cds.post();
    // Zero pending changes means that the post has already been applied, with no separate
    // applyUpdates().
    EXPECT_EQ(chain->cds.changeCount(), 0);
    EXPECT_EQ(serverItems(), (QStringList{"1:Arroz:99.000:12.50:novo:sistema:A", "2:Feijão:1.000:5.50:-:sistema:A",
                                          "3:Café:3.000:20.00:o3:sistema:A", "4:Sal:1.000:1.00:-:sistema:A"}));
    EXPECT_EQ(field("ALTERADO_POR").asString(), QStringLiteral("ana")); // the cache keeps what was typed
}

TEST_F(ApplyTest, DeleteRemovesTheRowFoundByItsKey)
{
    ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), 2));
    chain->cds.deleteRecord();
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 3}));
    // The cursor moves on to the row that followed the deleted one.
    EXPECT_EQ(chain->cds.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    // The server began with four rows. Row 4 is not in the chain's result, which is why the chain
    // now holds two rows and the table three.
    EXPECT_EQ(serverItems().size(), 3);
    EXPECT_FALSE(serverItems().join(u' ').contains(QStringLiteral("Feijão")));
}

TEST_F(ApplyTest, AppendInsertsTheValuesGivenAndLeavesTheRestToTheServer)
{
    chain->cds.append();
    field("ID").setValue(50);
    field("GRUPO").setValue(10);
    field("DESCRICAO").setValue(QStringLiteral("Macarrão com nome longo demais para a coluna"));
    field("ALTERADO_POR").setValue(QStringLiteral("ana"));
    chain->cds.post();
    EXPECT_EQ(chain->cds.changeCount(), 0);
    // The text is cut to the column's size; situacao takes its default; alterado_por is not written.
    EXPECT_EQ(serverItems().constLast(), QStringLiteral("50:Macarrão com nome longo demais:-:-:-:-:A"));
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 2, 3, 50}));
}

TEST_F(ApplyTest, RequiredFieldsComeFromTheTargetTableAndSetFlagFieldClearsThem)
{
    EXPECT_TRUE(field("DESCRICAO").required());
    EXPECT_TRUE(field("GRUPO").required());
    EXPECT_FALSE(field("SITUACAO").required()); // it has a default
    EXPECT_FALSE(field("OBSERVACAO").required());
    chain->cds.append();
    field("ID").setValue(51);
    field("GRUPO").setValue(10);
    try {
        chain->cds.post();
        FAIL() << "posted without DESCRICAO";
    } catch (const dataset::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("CDS_Teste: o campo descricao precisa ter um valor."));
    }
    // The refused row stays in insert mode, where it could still be completed. cancel() then
    // removes it and leaves nothing in the change log.
    EXPECT_EQ(chain->cds.state(), dataset::DataSetState::Insert);
    chain->cds.cancel();
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(chain->cds.changeCount(), 0);

    // An empty flag set takes the field out of the updates and also lifts the demand for a value.
    dataset::SetFlagField(chain->cds, {QStringLiteral("DESCRICAO")}, {});
    EXPECT_FALSE(field("DESCRICAO").required());
    EXPECT_EQ(field("DESCRICAO").providerFlags(), dataset::ProviderFlags());
    EXPECT_THROW(dataset::SetFlagField(chain->cds, {QStringLiteral("NADA")}, {}), dataset::Error);
}

TEST_F(ApplyTest, SetFlagKeyMovesTheKeyAndClearsInWhereElsewhere)
{
    using dataset::ProviderFlag;
    // Only the key field takes part in finding the row. VALOR is merely written, so a change of it
    // by another session does not stop a post.
    EXPECT_EQ(field("ID").providerFlags(), ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
    EXPECT_EQ(field("VALOR").providerFlags(), dataset::ProviderFlags(ProviderFlag::InUpdate));
    EXPECT_THROW(dataset::SetFlagKey(chain->cds, {QStringLiteral("NADA")}), dataset::Error);
    EXPECT_TRUE(field("ID").providerFlags() & ProviderFlag::InKey); // nothing changed by the refusal
}

TEST_F(ApplyTest, AKeyThatFindsSeveralRowsChangesNothing)
{
    // GRUPO is not unique: three rows share the value of the current one, so an update located by
    // it would touch all three.
    dataset::SetFlagKey(chain->cds, {QStringLiteral("GRUPO")});
    // ID must lose its part in finding the row. If it still helped, the update would find one row
    // and go through.
    field("ID").setProviderFlags(dataset::ProviderFlag::InUpdate);
    QString refusal;
    // The handler keeps the message for the checks below and chooses Cancel, which gives up the
    // change instead of leaving it pending.
    chain->cds.reconcileError.attach([&refusal](dataset::ClientDataSet &, dataset::ReconcileError &e, dataset::UpdateKind,
                                                dataset::ReconcileAction &action) {
        refusal = e.message();
        action = dataset::ReconcileAction::Cancel;
    });
    chain->cds.edit();
    field("OBSERVACAO").setValue(QStringLiteral("todos?"));
    chain->cds.post();
    EXPECT_TRUE(refusal.contains(QStringLiteral("encontrou 3 registros"))) << refusal.toStdString();
    EXPECT_FALSE(serverItems().join(u' ').contains(QStringLiteral("todos?")));
    // Cancel also sets the cached row back, so the text typed is gone from the screen's side as
    // well.
    EXPECT_EQ(field("OBSERVACAO").asString(), QStringLiteral("o1"));
}

TEST_F(ApplyTest, ChangesWithoutAutoApplyWaitForApplyUpdatesOrAreUndone)
{
    chain->cds.setAutoApply(false);
    chain->cds.edit();
    field("VALOR").setValue(1);
    chain->cds.post();
    ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), 2));
    chain->cds.deleteRecord();
    chain->cds.append();
    field("ID").setValue(60);
    field("GRUPO").setValue(10);
    field("DESCRICAO").setValue(QStringLiteral("Novo"));
    chain->cds.post();
    // One update, one delete and one insert, each counted once.
    EXPECT_EQ(chain->cds.changeCount(), 3);
    // A refresh is refused while changes wait, since rereading the rows would lose them.
    EXPECT_THROW(chain->cds.refresh(), dataset::Error);

    chain->cds.cancelUpdates();
    EXPECT_EQ(chain->cds.changeCount(), 0);
    // Undoing works in both directions: the deleted row 2 is back and the appended row 60 is gone.
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), 1));
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10);

    chain->cds.edit();
    field("VALOR").setValue(2);
    chain->cds.post();
    // One change was pending and is written, yet the result is 0, so the number returned is not a
    // count of rows applied.
    EXPECT_EQ(chain->cds.applyUpdates(), 0);
    EXPECT_TRUE(serverItems().constFirst().startsWith(QStringLiteral("1:Arroz:2.000:2.00")));
}

TEST_F(ApplyTest, AnEditThatChangesNothingLogsNothing)
{
    chain->cds.setAutoApply(false);
    chain->cds.edit();
    // The row already holds 10. The log depends on the value differing, not on the field having
    // been set.
    field("VALOR").setValue(10);
    chain->cds.post();
    EXPECT_EQ(chain->cds.changeCount(), 0);
}

TEST_F(ApplyTest, ValuesOfTheWrongTypeAreRefusedAndEditsNeedEditMode)
{
    EXPECT_THROW(field("VALOR").setValue(1), dataset::Error); // browsing
    chain->cds.edit();
    // A refused value leaves the field as it was and the row still in edit mode, so the next
    // assignment works.
    EXPECT_THROW(field("VALOR").setValue(QStringLiteral("dez")), dataset::Error);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10);
    // Text is converted to the field's type, with a comma as the decimal sign: "10,75" becomes
    // 10.75.
    field("VALOR").setValue(QStringLiteral("10,75"));
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10.75);
    chain->cds.cancel();
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10);
}

} // namespace

namespace {

TEST_F(ApplyTest, AShownValueIsNeitherAnEditNorAChange)
{
    // A screen fills a column of its own for display (NOME_PRODUTO is no column of the table).
    chain->cds.setShownValue(2, field("NOME_PRODUTO").index(), QStringLiteral("mostrado"));
    EXPECT_EQ(chain->cds.displayText(2, field("NOME_PRODUTO").index()), QStringLiteral("mostrado"));
    EXPECT_EQ(chain->cds.state(), dataset::DataSetState::Browse);
    EXPECT_EQ(chain->cds.changeCount(), 0);

    chain->cds.moveTo(2);
    chain->cds.edit();
    // While the row is being edited, a shown value is refused, even for a column that is never
    // written.
    EXPECT_THROW(chain->cds.setShownValue(2, field("NOME_PRODUTO").index(), QStringLiteral("outro")), dataset::Error);
    chain->cds.cancel();
    // cancel() goes back to the row as it was before edit(), and the shown value is part of that.
    EXPECT_EQ(field("NOME_PRODUTO").asString(), QStringLiteral("mostrado"));
}

} // namespace
