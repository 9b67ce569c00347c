/*
 * Checks in which order a client dataset runs its hooks, and what the server already holds when
 * they run. The fixture attaches to nine hooks a recorder that appends the hook's name to a shared
 * list; a test then opens, posts, deletes or moves and compares the list with the expected
 * sequence. The list only grows, so a test clears it, or cuts it, to look at a single step. Stored
 * rows are read through tmtest::admin() and not through the fixture's connection, which shows the
 * table itself and not the dataset's cache.
 */
#include "ScratchTables.h"

#include "dataset/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Called from inside hooks, where it tells whether a change has reached the table at that very
// moment.
int serverRows(int id)
{
    return tmtest::admin().scalar(QStringLiteral("SELECT count(*) FROM teste_dataset.item WHERE id = %1").arg(id)).toInt();
}

class HookOrderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests insert and edit rows, so each one has to start from the same contents.
        dstest::resetItems();
        tmtest::openAsModule(connection);
        chain = std::make_unique<dstest::ItemChain>(connection);
        // The inner lambda keeps only the pointer, so pass string literals: they outlive the
        // dataset.
        const auto record = [this](const char *name) {
            return [this, name](dataset::DataSet &) { events << QString::fromLatin1(name); };
        };
        dataset::ClientDataSet &cds = chain->cds;
        cds.beforeOpen.attach(record("BeforeOpen"));
        cds.afterOpen.attach(record("AfterOpen"));
        cds.afterScroll.attach(record("AfterScroll"));
        cds.afterInsert.attach(record("AfterInsert"));
        cds.beforePost.attach(record("BeforePost"));
        cds.afterPost.attach(record("AfterPost"));
        cds.updateRecord.attach(record("UpdateRecord")); // attached late, runs first
        cds.beforeDelete.attach(record("BeforeDelete"));
        cds.afterDelete.attach(record("AfterDelete"));
    }
    dataset::Field &field(const char *name) { return chain->cds.fieldByName(QString::fromLatin1(name)); }

    // Declared before chain and therefore destroyed after it, since the chain is built on this
    // connection.
    db::Connection connection;
    std::unique_ptr<dstest::ItemChain> chain;
    QStringList events;
};

TEST_F(HookOrderTest, FireAsAClientDatasetFiresThem)
{
    chain->cds.open();
    EXPECT_EQ(events, (QStringList{"BeforeOpen", "AfterOpen", "AfterScroll"}));

    events.clear();
    chain->cds.append();
    EXPECT_EQ(events, (QStringList{"AfterInsert", "AfterScroll"}));

    events.clear();
    field("ID").setValue(70);
    field("GRUPO").setValue(10);
    field("DESCRICAO").setValue(QStringLiteral("Novo"));
    // A count is never negative, so -1 left here would show that the handler did not run at all.
    int rowsWhenAfterPostRan = -1;
    chain->cds.afterPost.attach([&](dataset::DataSet &) { rowsWhenAfterPostRan = serverRows(70); });
    chain->cds.post();
    EXPECT_EQ(events, (QStringList{"UpdateRecord", "BeforePost", "AfterPost"}));
    EXPECT_EQ(rowsWhenAfterPostRan, 1); // applied before the screen's AfterPost handlers

    events.clear();
    int rowsWhenAfterDeleteRan = -1;
    chain->cds.afterDelete.attach([&](dataset::DataSet &) { rowsWhenAfterDeleteRan = serverRows(70); });
    chain->cds.deleteRecord();
    // UpdateRecord belongs to the post sequence and is not expected for a delete. AfterScroll
    // comes last because the deleted row cannot stay current.
    EXPECT_EQ(events, (QStringList{"BeforeDelete", "AfterDelete", "AfterScroll"}));
    EXPECT_EQ(rowsWhenAfterDeleteRan, 0);
}

TEST_F(HookOrderTest, HandlersRunInTheOrderAttachedWhileTheirOwnerLives)
{
    chain->cds.open();
    chain->cds.edit();
    field("OBSERVACAO").setValue(QStringLiteral("x"));
    // A plain QObject plays the screen; its lifetime bounds the handler attached with it below.
    auto screen = std::make_unique<QObject>();
    chain->cds.beforePost.attach([this](dataset::DataSet &) { events << QStringLiteral("module"); });
    chain->cds.beforePost.attach([this](dataset::DataSet &) { events << QStringLiteral("screen"); }, screen.get());
    chain->cds.post();
    // Cutting at BeforePost drops what opening recorded and the UpdateRecord that comes before it.
    EXPECT_EQ(events.mid(events.indexOf(QStringLiteral("BeforePost"))),
              (QStringList{"BeforePost", "module", "screen", "AfterPost"}));

    events.clear();
    // Destroying the owner must detach its handler. "module" was attached without an owner and
    // still runs in the next post.
    screen.reset();
    chain->cds.edit();
    field("OBSERVACAO").setValue(QStringLiteral("y"));
    chain->cds.post();
    EXPECT_EQ(events, (QStringList{"UpdateRecord", "BeforePost", "module", "AfterPost"}));
}

TEST_F(HookOrderTest, ABeforePostThatRefusesLeavesTheRowInEditAndUnapplied)
{
    chain->cds.open();
    chain->cds.beforePost.attach([](dataset::DataSet &) { throw dataset::Error(QStringLiteral("Quantidade inválida.")); });
    chain->cds.edit();
    field("OBSERVACAO").setValue(QStringLiteral("recusado"));
    // The exception leaves post() before the row is logged as a change: the edit stays open,
    // nothing is pending, and cancel() can still bring back the stored "o1".
    EXPECT_THROW(chain->cds.post(), dataset::Error);
    EXPECT_EQ(chain->cds.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(chain->cds.changeCount(), 0);
    EXPECT_FALSE(events.contains(QStringLiteral("AfterPost")));
    chain->cds.cancel();
    EXPECT_EQ(field("OBSERVACAO").asString(), QStringLiteral("o1"));
}

TEST_F(HookOrderTest, MovingPostsAPendingEditFirst)
{
    chain->cds.open();
    chain->cds.edit();
    field("OBSERVACAO").setValue(QStringLiteral("ao mover"));
    // Cleared after the edit began, so the list holds only what next() causes.
    events.clear();
    chain->cds.next();
    EXPECT_EQ(events, (QStringList{"UpdateRecord", "BeforePost", "AfterPost", "AfterScroll"}));
    // The post made by moving goes as far as the server, just as an explicit post() does.
    EXPECT_EQ(tmtest::admin().scalar(QStringLiteral("SELECT observacao FROM teste_dataset.item WHERE id = 1")).toString(),
              QStringLiteral("ao mover"));
}

} // namespace
