/*
 * Assembles the data module and ties its lifetime to the connection and the call screen. The
 * constructor builds the datasets group by group, hooks their events, empties the scratch items,
 * registers for reconnects and only then publishes the instance through DMTelemarketing. From then
 * on, events of the order and price datasets are forwarded to the owning screen, and a reconnect
 * stages the order's items again. The destructor unregisters, clears the scratch items and
 * withdraws the global pointer.
 */
#include "data/U_DMTelemarketing.h"

#include "data/CallScreenHandlers.h"
#include "dataset/UpdateFlags.h"
#include "host/U_Global_Library.h"

TDMTelemarketing *DMTelemarketing = nullptr;

TDMTelemarketing::TDMTelemarketing(QObject *owner) : QObject(owner), connection_(Global_Library->DBXConnection)
{
    setObjectName(QStringLiteral("DMTelemarketing"));
    createHistoryDataSets();
    createCustomerDataSets();
    createFinanceDataSets();
    createOrderDataSets();
    createDistributionDataSets();
    createPriceTableDataSets();
    createPriceDataSets();
    createPaymentDataSets();
    createParameterDataSets();
    createCreditDataSets();
    createLookupDataSets();
    // Has to follow the create calls: it dereferences dataset pointers that have no value until
    // those calls fill them.
    attachCallScreenHooks();
    // Runs at the start too, so that items left by an earlier instance in the same session do not
    // show up in a new order.
    DataModuleDestroy();
    reconnectListener_ = connection_.addReconnectListener([this] { restageOrderItems(); });
    DMTelemarketing = this;
}

TDMTelemarketing::~TDMTelemarketing()
{
    // Comes first because the listener captures this; a reconnect during the delete below must not
    // call into an object being destroyed.
    connection_.removeReconnectListener(reconnectListener_);
    // The server drops a closed session's scratch rows itself; a destructor must not throw.
    try {
        DataModuleDestroy();
    } catch (...) {
    }
    // An older instance destroyed after a newer one was created must leave the newer one's pointer
    // in place.
    if (DMTelemarketing == this)
        DMTelemarketing = nullptr;
}

void TDMTelemarketing::DataModuleDestroy()
{
    connection_.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido i"));
}

void TDMTelemarketing::SetFlagKey(dataset::DataSet &dataSet, const QStringList &keys) { dataset::SetFlagKey(dataSet, keys); }

void TDMTelemarketing::SetFlagField(dataset::DataSet &dataSet, const QStringList &fields, dataset::ProviderFlags flags)
{
    dataset::SetFlagField(dataSet, fields, flags);
}

dataset::Query *TDMTelemarketing::query(const data::StatementDefinition &definition) { return data::newQuery(connection_, definition, this); }

void TDMTelemarketing::chain(const data::ChainDefinition &definition, dataset::Query *&query, dataset::Provider *&provider,
                             dataset::ClientDataSet *&cache, dataset::DataSource *&source)
{
    data::newChain(connection_, definition, this).into(query, provider, cache, source);
}

void TDMTelemarketing::chain(const data::ChainDefinition &definition, dataset::Query *&query, dataset::Provider *&provider,
                             dataset::ClientDataSet *&cache)
{
    // Takes the data source of a chain whose caller keeps no member for it; the pointer is dropped
    // on return.
    dataset::DataSource *none = nullptr;
    chain(definition, query, provider, cache, none);
}

data::CallScreenHandlers *TDMTelemarketing::callScreen() const
{
    // Asks the parent at each event, and gives null when there is no parent or it does not
    // implement the handlers.
    return dynamic_cast<data::CallScreenHandlers *>(parent());
}

namespace {

using Handler = void (data::CallScreenHandlers::*)(dataset::DataSet &);

} // namespace

void TDMTelemarketing::attachCallScreenHooks()
{
    // The inner lambda copies this and the handler, since it outlives this function. If the owner
    // is not a call screen, the event passes without effect.
    const auto toOwner = [this](dataset::Hook<dataset::DataSet &> &hook, Handler handler) {
        hook.attach([this, handler](dataset::DataSet &dataSet) {
            if (data::CallScreenHandlers *screen = callScreen())
                (screen->*handler)(dataSet);
        });
    };
    using S = data::CallScreenHandlers;
    toOwner(CDS_ConsultaPrecos->afterOpen, &S::CDS_ConsultaPrecosAfterOpen);
    toOwner(CDS_Pedido->afterInsert, &S::CDS_PedidoAfterInsert);
    toOwner(CDS_Pedido->beforePost, &S::CDS_PedidoBeforePost);
    toOwner(Q_TempItemPedido->beforeOpen, &S::Q_TempItemPedidoBeforeOpen);
    toOwner(Q_TempItemPedido->afterScroll, &S::Q_TempItemPedidoAfterScroll);
    toOwner(CDS_TempItemPedido->afterOpen, &S::CDS_TempItemPedidoAfterOpen);
    toOwner(CDS_TempItemPedido->beforePost, &S::CDS_TempItemPedidoBeforePost);
    toOwner(CDS_TempItemPedido->afterPost, &S::CDS_TempItemPedidoAfterPost);
    toOwner(CDS_TempItemPedido->afterScroll, &S::CDS_TempItemPedidoAfterScroll);
    toOwner(CDS_ItemPedidoEdicao->beforePost, &S::CDS_ItemPedidoEdicaoBeforePost);
    toOwner(CDS_ItemPedidoEdicao->beforeDelete, &S::CDS_ItemPedidoEdicaoBeforeDelete);

    // Only the call screen edits the distribution, so its check runs whoever owns the module.
    CDS_ItemDistribuicaoRede->beforePost.attach([](dataset::DataSet &dataSet) {
        // Looks up the live screen instead of the owner; when there is none, the post goes on
        // without this check.
        if (data::CallScreenHandlers *screen = data::CallScreenHandlers::live())
            screen->CDS_ItemDistribuicaoRedeBeforePost(dataSet);
    });
}
