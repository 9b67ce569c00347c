/*
 * Checks what a cached dataset does when PostgreSQL refuses one of its changes. The fixture opens
 * an item chain that applies on post, and its hook records the refusal and returns the action held
 * in `answer`, so a test sets `answer` and `correction` before it posts. The assertions then
 * compare three places: the recorded calls, the cache through `field` and `changeCount`, and the
 * table through `serverValue`, which reads over the admin connection.
 */
#include "ScratchTables.h"

#include "dataset/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using dataset::ReconcileAction;
using dataset::UpdateKind;
using dstest::ids;

namespace {

// Reading through the admin connection shows just what was committed. The cast to text keeps the
// column's scale, which is why tests compare with "10.00" or "7.000"; a NULL comes back as "-".
QString serverValue(const char *column, int id)
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT coalesce(%1::text, '-') FROM teste_dataset.item WHERE id = %2")
                    .arg(QLatin1String(column))
                    .arg(id))
        .toString();
}

// A refused change reaches the reconcile hook with what the server said; the hook's action
// decides what the cache keeps.
class ReconcileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows go back before the chain opens, because open() loads them into the cache.
        dstest::resetItems();
        tmtest::openAsModule(connection);
        chain = std::make_unique<dstest::ItemChain>(connection);
        // The lambda reads `answer` and `correction` through `this` at the moment of a refusal, so
        // a test may change them between two applies.
        chain->cds.reconcileError.attach([this](dataset::ClientDataSet &ds, dataset::ReconcileError &e, UpdateKind kind,
                                                ReconcileAction &action) {
            calls.push_back({e.message(), kind});
            if (correction.isValid())
                e.setNewValue(ds.fieldByName(QStringLiteral("VALOR")).index(), correction);
            action = answer;
        });
        chain->cds.open();
    }
    dataset::Field &field(const char *name) { return chain->cds.fieldByName(QString::fromLatin1(name)); }
    // Gives row `id` a value the server refuses (valor must not be negative).
    void refuseValue(int id, double value = -1)
    {
        // A failed ASSERT ends this helper, not the test that called it.
        ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), id));
        chain->cds.edit();
        field("VALOR").setValue(value);
        // With auto-apply on, post() sends the change and the hook has run by the time it returns;
        // with it off, the change just joins the pending ones.
        chain->cds.post();
    }

    struct Call {
        QString message;
        UpdateKind kind;
    };
    // Declared before the chain, so it is destroyed after the objects built on it.
    db::Connection connection;
    std::unique_ptr<dstest::ItemChain> chain;
    std::vector<Call> calls;
    ReconcileAction answer = ReconcileAction::Skip;
    // While this is an invalid QVariant the hook leaves the new values alone.
    QVariant correction;
};

TEST_F(ReconcileTest, SkipKeepsTheChangePending)
{
    refuseValue(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].message.contains(QStringLiteral("check constraint"))) << calls[0].message.toStdString();
    EXPECT_EQ(calls[0].kind, UpdateKind::Modify);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), -1);
    EXPECT_EQ(chain->cds.changeCount(), 1);
    EXPECT_EQ(serverValue("valor", 1), QStringLiteral("10.00"));
}

TEST_F(ReconcileTest, CancelPutsBackWhatTheServerHas)
{
    answer = ReconcileAction::Cancel;
    refuseValue(1);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10);
    EXPECT_EQ(chain->cds.changeCount(), 0);
}

TEST_F(ReconcileTest, CorrectKeepsTheCorrectedValuesForTheNextApply)
{
    answer = ReconcileAction::Correct;
    correction = 11.0;
    refuseValue(1);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 11);
    // The corrected 11 is not sent in the pass that refused -1: it stays pending until the next
    // applyUpdates, whose 0 means nothing was refused.
    EXPECT_EQ(chain->cds.changeCount(), 1);
    EXPECT_EQ(chain->cds.applyUpdates(), 0);
    EXPECT_EQ(serverValue("valor", 1), QStringLiteral("11.00"));
    EXPECT_EQ(chain->cds.changeCount(), 0);
}

TEST_F(ReconcileTest, RefreshReadsTheRowAgain)
{
    // Changed behind the cache, so that reading the row again can be told apart from restoring the
    // old cached values.
    tmtest::admin().execute(QStringLiteral("UPDATE teste_dataset.item SET observacao = 'servidor' WHERE id = 1"));
    answer = ReconcileAction::Refresh;
    refuseValue(1);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10);
    EXPECT_EQ(field("OBSERVACAO").asString(), QStringLiteral("servidor"));
    EXPECT_EQ(field("NOME_PRODUTO").asString(), QStringLiteral("Produto Cem")); // not a table column: kept
    EXPECT_EQ(chain->cds.changeCount(), 0);
}

TEST_F(ReconcileTest, MergeLaysTheChangeOverTheServersRow)
{
    tmtest::admin().execute(QStringLiteral("UPDATE teste_dataset.item SET quantidade = 7 WHERE id = 1"));
    answer = ReconcileAction::Merge;
    refuseValue(1);
    // The 7 comes from the server's row and the -1 below from the refused change, which stays
    // pending.
    EXPECT_DOUBLE_EQ(field("QUANTIDADE").asFloat(), 7);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), -1);
    EXPECT_EQ(chain->cds.changeCount(), 1);

    // Corrected in the cache, the merged change applies against the server's row.
    chain->cds.edit();
    field("VALOR").setValue(3);
    chain->cds.post();
    EXPECT_EQ(chain->cds.changeCount(), 0);
    EXPECT_EQ(serverValue("quantidade", 1), QStringLiteral("7.000"));
    EXPECT_EQ(serverValue("valor", 1), QStringLiteral("3.00"));
}

TEST_F(ReconcileTest, EveryChangeIsTriedUnlessTheHookAborts)
{
    // Without auto-apply the three posts pile up and one applyUpdates takes them together. It
    // returns the number refused: rows 1 and 3 break the check, row 2 goes through.
    chain->cds.setAutoApply(false);
    refuseValue(1);
    refuseValue(2, 6); // accepted
    refuseValue(3);
    EXPECT_EQ(chain->cds.applyUpdates(), 2);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(serverValue("valor", 2), QStringLiteral("6.00"));
    EXPECT_EQ(chain->cds.changeCount(), 2);

    calls.clear();
    // Drops the two refused changes left from the first pass, so that the second starts with
    // exactly three.
    chain->cds.cancelUpdates();
    refuseValue(1);
    refuseValue(2, 7);
    refuseValue(3);
    answer = ReconcileAction::Abort;
    // Abort at row 1 ends the pass: one refusal, one call, and all three changes still pending.
    EXPECT_EQ(chain->cds.applyUpdates(), 1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(serverValue("valor", 2), QStringLiteral("6.00")); // not tried
    EXPECT_EQ(chain->cds.changeCount(), 3);
}

TEST_F(ReconcileTest, InsideTheCallersTransactionARefusalSpoilsNothingElse)
{
    chain->cds.setAutoApply(false);
    refuseValue(1);
    refuseValue(2, 6);
    refuseValue(3);
    // In PostgreSQL a failed statement normally aborts the whole transaction. Row 2 sits between
    // two refusals, so its 6.00 surviving the commit shows that each refusal was contained.
    db::Transaction transaction(connection);
    EXPECT_EQ(chain->cds.applyUpdates(), 2);
    transaction.commit();
    EXPECT_EQ(serverValue("valor", 2), QStringLiteral("6.00"));
}

TEST_F(ReconcileTest, RefusedInsertAndDeleteReachTheHookWithTheirKind)
{
    answer = ReconcileAction::Cancel;
    chain->cds.append();
    field("ID").setValue(3); // the key exists
    field("GRUPO").setValue(10);
    field("DESCRICAO").setValue(QStringLiteral("Repetido"));
    chain->cds.post();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, UpdateKind::Insert);
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 2, 3})); // cancelled: no phantom row

    // Deleting the row on the server first makes the cache's own delete match nothing, which
    // counts as a refusal.
    tmtest::admin().execute(QStringLiteral("DELETE FROM teste_dataset.item WHERE id = 2"));
    ASSERT_TRUE(chain->cds.locate(QStringLiteral("ID"), 2));
    chain->cds.deleteRecord();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, UpdateKind::Delete);
    EXPECT_EQ(calls[1].message, QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 2, 3})); // cancelled: the row is back
}

TEST_F(ReconcileTest, RefreshOfARowGoneFromTheServerDropsIt)
{
    answer = ReconcileAction::Refresh;
    tmtest::admin().execute(QStringLiteral("DELETE FROM teste_dataset.item WHERE id = 2"));
    // The value 8 satisfies the check constraint, so the missing row is the sole cause of the
    // refusal.
    refuseValue(2, 8); // the update finds no row
    EXPECT_EQ(ids(chain->cds), (std::vector<int>{1, 3}));
    EXPECT_EQ(chain->cds.changeCount(), 0);
}

TEST_F(ReconcileTest, WithoutAnyHandlerTheRefusalIsRaisedAndTheChangeKept)
{
    chain->cds.reconcileError.clear();
    try {
        refuseValue(1);
        FAIL() << "a refused change went unnoticed";
    } catch (const dataset::Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("check constraint"))) << e.what();
    }
    EXPECT_EQ(chain->cds.changeCount(), 1);
    EXPECT_EQ(chain->cds.state(), dataset::DataSetState::Browse);

    // The default handler is set through a free function, not on this dataset, so it is emptied
    // again below to keep it from reaching other tests.
    dataset::setDefaultReconcileHandler([](dataset::ClientDataSet &, dataset::ReconcileError &, UpdateKind) {
        return ReconcileAction::Cancel;
    });
    EXPECT_EQ(chain->cds.applyUpdates(), 1);
    dataset::setDefaultReconcileHandler({});
    EXPECT_EQ(chain->cds.changeCount(), 0);
    EXPECT_DOUBLE_EQ(field("VALOR").asFloat(), 10);
}

TEST_F(ReconcileTest, AChainWithoutKeyRefusesToWrite)
{
    chain->cds.close();
    // The key flag is set by the chain's afterOpen handler; clearing it and opening again gives
    // the same rows without a key.
    chain->cds.afterOpen.clear();
    chain->cds.open();
    refuseValue(1, 3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].message, QStringLiteral("CDS_Teste: nenhum campo chave definido para gravar em teste_dataset.item."));
    EXPECT_EQ(serverValue("valor", 1), QStringLiteral("10.00"));
}

} // namespace
