/*
 * Runs the telemarketing data module against a live database and checks three things: what
 * building and destroying it does to the session's scratch rows, which instance the global pointer
 * designates, and which dataset events are passed on to a call screen. The hook tests share one
 * driver that opens, inserts and posts on the module's datasets, while a recording screen logs the
 * handlers it receives. The last test walks the queries found in the module and runs them with
 * made-up parameters. The tests that build their own module call openSession() first, because the
 * module works on the session held by Global_Library.
 */
#include "ModuleFixture.h"

#include "data/CallScreenHandlers.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <QObject>
#include <QStringList>

using dmtest::openSession;

namespace {

// Counts what this connection sees of the table, so two sessions can get different numbers at the
// same moment.
int scratchRows(db::Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT count(*) FROM zelta_crm.temp_item_pedido")).toInt();
}

void stage(db::Connection &connection, double product)
{
    connection.execute(QStringLiteral("INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade) VALUES (:P, 1)"),
                       {{QStringLiteral("P"), product}});
}

TEST(DataModuleLifetime, CreatingAndDestroyingEmptyTheSessionsScratchItemsOnly)
{
    openSession();
    db::Connection &session = Global_Library->DBXConnection;
    // A second connection with a row of its own shows that the emptying stops at the session's
    // border.
    db::Connection other;
    tmtest::openAsModule(other);
    stage(other, 2);
    // Staged before the module exists, so the zero checked next can only come from the
    // constructor.
    stage(session, 1);

    auto dm = std::make_unique<TDMTelemarketing>();
    EXPECT_EQ(scratchRows(session), 0);
    // Construction has just emptied the table, so a new row is needed. Without it the zero after
    // reset() would hold even if the destructor did nothing.
    stage(session, 1);
    EXPECT_EQ(scratchRows(session), 1); // the other session's row is not seen
    dm.reset();
    EXPECT_EQ(scratchRows(session), 0);
    EXPECT_EQ(scratchRows(other), 1);
}

TEST(DataModuleLifetime, TheReferenceDesignatesTheNewestLiveInstance)
{
    openSession();
    auto first = std::make_unique<TDMTelemarketing>();
    EXPECT_EQ(DMTelemarketing, first.get());
    EXPECT_EQ(first->objectName(), QStringLiteral("DMTelemarketing"));
    auto second = std::make_unique<TDMTelemarketing>();
    EXPECT_EQ(DMTelemarketing, second.get());
    // The older instance goes first. A destructor that cleared the pointer unconditionally would
    // lose the newer, still living instance here.
    first.reset();
    EXPECT_EQ(DMTelemarketing, second.get());
    second.reset();
    EXPECT_EQ(DMTelemarketing, nullptr); // never left pointing at a freed instance
}

// A call screen that records which of its handlers the module called, in order.
class RecordingCallScreen : public QObject, public data::CallScreenHandlers {
public:
    // One entry for each call, so an event passed on twice shows as a repeated name.
    QStringList calls;
    // The display format of QTDE_UN at the moment the after-open handler runs. It stays empty if
    // that handler is not called.
    QString maskSeenAfterOpen;

// The logged text is made from the method's own name, so the two cannot drift apart, and
// `override` makes the compiler reject a name that the interface does not declare.
#define RECORD(NAME) \
    void NAME(dataset::DataSet &) override { calls << QStringLiteral(#NAME); }
    RECORD(CDS_ConsultaPrecosAfterOpen)
    RECORD(CDS_PedidoAfterInsert)
    RECORD(CDS_PedidoBeforePost)
    RECORD(Q_TempItemPedidoBeforeOpen)
    RECORD(Q_TempItemPedidoAfterScroll)
    RECORD(CDS_TempItemPedidoBeforePost)
    RECORD(CDS_TempItemPedidoAfterPost)
    RECORD(CDS_TempItemPedidoAfterScroll)
    RECORD(CDS_ItemPedidoEdicaoBeforePost)
    RECORD(CDS_ItemPedidoEdicaoBeforeDelete)
#undef RECORD
    void CDS_TempItemPedidoAfterOpen(dataset::DataSet &dataSet) override
    {
        calls << QStringLiteral("CDS_TempItemPedidoAfterOpen");
        maskSeenAfterOpen = dataSet.fieldByName(QStringLiteral("QTDE_UN")).displayFormat();
    }
    // The distribution check refuses, so that nothing is written.
    void CDS_ItemDistribuicaoRedeBeforePost(dataset::DataSet &) override
    {
        // Logged before the throw, so the call is on record although the post it belongs to fails.
        calls << QStringLiteral("CDS_ItemDistribuicaoRedeBeforePost");
        throw framework::SilentStop();
    }
};

// Opens the scratch items and the header, starts a header row, and edits a distribution row of
// a demo order with items.
void driveOrderDataSets(TDMTelemarketing &dm)
{
    // Closed first so that the open() below is a real opening, with the parameter just set and
    // with the open events that the tests expect.
    dm.CDS_TempItemPedido->close();
    dm.Q_TempItemPedido->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setAsFloat(1);
    dm.CDS_TempItemPedido->open();

    dm.Q_Pedido->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(-1);
    dm.Q_Pedido->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
    dm.Q_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(0);
    dm.CDS_Pedido->open();
    // The header row comes from append(), which raises the after-insert event. cancel() drops it
    // before any post, which is why CDS_PedidoBeforePost is not among the expected calls.
    dm.CDS_Pedido->append();
    dm.CDS_Pedido->cancel();

    // Taken from the item table and not from the orders, so that the order found has at least one
    // item.
    const double order = tmtest::admin()
                             .scalar(QStringLiteral("SELECT min(sequencial_pedido) FROM zelta_ven.item_pedido"))
                             .toDouble();
    dm.Q_ItemDistribuicaoRede->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(order);
    dm.CDS_ItemDistribuicaoRede->open();
    dm.CDS_ItemDistribuicaoRede->edit();
    dm.CDS_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE_1")).setValue(1);
    EXPECT_THROW(dm.CDS_ItemDistribuicaoRede->post(), framework::SilentStop);
    // Drops the edit that the refused post did not complete, so no row is left pending in the
    // module.
    dm.CDS_ItemDistribuicaoRede->cancel();
}

TEST(DataModuleHooks, TheCallScreenThatOwnsTheModuleGetsItsHandlersAfterTheModulesOwnWork)
{
    openSession();
    // Declared before the module and so destroyed after it: the module is given its address and
    // may call it for as long as it lives.
    RecordingCallScreen screen;
    TDMTelemarketing dm(&screen);
    driveOrderDataSets(dm);
    // Whole lists are compared, so an extra call, for instance of an after-scroll handler, fails
    // the test just as a missing one or a changed order does.
    EXPECT_EQ(screen.calls, (QStringList{"Q_TempItemPedidoBeforeOpen", "CDS_TempItemPedidoAfterOpen",
                                         "CDS_PedidoAfterInsert", "CDS_ItemDistribuicaoRedeBeforePost"}));
    // The mask can be there only if the module formatted the field before it passed the event on.
    EXPECT_EQ(screen.maskSeenAfterOpen, QStringLiteral("#,###,###,##0.##"));
}

TEST(DataModuleHooks, WithAnotherOwnerOnlyTheDistributionCheckReachesTheCallScreen)
{
    openSession();
    RecordingCallScreen screen; // the live call screen, not the owner
    // A plain QObject has none of the handlers, so the module cannot reach the screen through its
    // owner.
    QObject profile;
    TDMTelemarketing dm(&profile);
    driveOrderDataSets(dm);
    // The driver raises the same events as in the test above, where four calls arrived. Here just
    // the distribution check is delivered.
    EXPECT_EQ(screen.calls, QStringList{"CDS_ItemDistribuicaoRedeBeforePost"});
}

// Every statement of the module runs on the ERP with plausible parameters: a name, a column or a
// routine the statement needs and the database lacks shows here first.
using StatementsTest = dmtest::DataModuleTest;

TEST_F(StatementsTest, EveryStatementRunsAgainstTheErp)
{
    // A customer with at least one order in situation 'F', so that statements about customers get
    // a number that exists.
    const double customer = tmtest::admin()
                                .scalar(QStringLiteral("SELECT min(codigo_cliente) FROM zelta_ven.pedido WHERE situacao = 'F'"))
                                .toDouble();
    // Failures are gathered under the query's name instead of ending the loop, so one run lists
    // all the statements that fail.
    QStringList failures;
    for (dataset::Query *query : dm->findChildren<dataset::Query *>()) {
        if (query->sql().isEmpty())
            continue; // chosen by the module's operations, below
        for (const dataset::Param &p : query->params()) {
            dataset::Param &param = query->paramByName(p.name());
            // The value follows the declared type. In the default branch the name decides:
            // CODIGO_CLIENTE gets the customer found above, while CODIGO_EMPRESA gets 1.
            switch (p.type()) {
            case dataset::Param::Type::Text: param.setAsString(QStringLiteral("001")); break;
            case dataset::Param::Type::DateTime: param.setAsDateTime(QDateTime::currentDateTime()); break;
            case dataset::Param::Type::Integer: param.setAsInteger(1); break;
            default: param.setAsFloat(p.name().contains(QStringLiteral("CLIENTE"), Qt::CaseInsensitive) ? customer : 1);
            }
        }
        try {
            // When a client dataset reads this query through its provider, that dataset is opened
            // in place of the query, so the provider's part is exercised too. If several read it,
            // the last one found is used.
            dataset::ClientDataSet *cache = nullptr;
            for (dataset::ClientDataSet *c : dm->findChildren<dataset::ClientDataSet *>())
                if (c->provider() && c->provider()->dataSet() == query)
                    cache = c;
            if (query->objectName() == QStringLiteral("Q_ClausulaInGraficos"))
                query->execSql();
            else if (cache)
                cache->open();
            else
                query->open();
        } catch (const std::exception &e) {
            failures << query->objectName() + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
    }
    EXPECT_EQ(failures, QStringList{});
    EXPECT_NO_THROW(dm->ConsultaTabelaPreco(customer, 1, 1, 1, 0));
    EXPECT_NO_THROW(dm->buscaCategoriasPedido(customer, 1, 1));
}

} // namespace
