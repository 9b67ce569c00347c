#pragma once

#include "orders/ItemRules.h"

#include <QString>
#include <functional>

class TDMTelemarketing;

namespace orders {

// The statements of one item's write, in the order its transaction runs them: the consultation
// row staged, the order's item changed or included, the staged row keyed with the item. The load
// tool replays the cycle of a call through them.
struct ItemWriteStatements {
    const QString &stage;
    const QString &write;
    const QString &key;
};
ItemWriteStatements itemWriteStatements();

// The product code the server names when it refuses an item's quantity ("ATENÇÃO: A quantidade
// informada do produto " and the code); empty for any other message.
QString refusedQuantityProduct(const QString &serverMessage);

// The items of the order being taken, kept equal on both sides: each product the agent adds is
// staged in the session's scratch items (CDS_TempItemPedido) and written into the order's items
// (ZELTA_VEN.ITEM_PEDIDO) in the same transaction, so that a failure, a lost connection included,
// leaves neither a staged row nor an order item half written.
class ItemStaging {
public:
    ItemStaging(TDMTelemarketing &dm, OrderMode mode);

    // InsereProdutos: stages the price consultation's current row (one row per product), posts it
    // (the item rules run in the staged list's before-post hook) and writes it into the order. On
    // failure the product stays as it was before the attempt, except that the server's refusal of
    // its quantity removes it from staging and order; the consultation row then shows what is
    // staged. A refusal of the rules ends here (the agent was told) and answers false; any other
    // error goes on. True when the row was staged.
    bool InsereProdutos();
    // P_Incluir_item_Pedido: writes the current staged row into the order in a transaction of its own.
    void P_Incluir_item_Pedido();
    // InsereItemPedido ("Edit"): posts every staged row (the rules run for each) and writes them all
    // into the order in one transaction.
    void InsereItemPedido();
    // limpaTempItem ("Insert"): empties the staged items.
    void limpaTempItem();
    // The server part of "Excluir Registro": the staged row and the order item of the key, together.
    void excluiItem(double sequencialItemPedido);
    // sincronizaItensConsulta: copies the listed items back into the price consultation; a product
    // listed under another campaign leaves the consultation.
    void sincronizaItensConsulta();

private:
    // Runs `write` in a transaction of its own (one left open is rolled back first) and reopens
    // the staged items; a failure is recovered from (see recover) and goes on. `product` names the
    // product being written when it fails.
    void inTransaction(const double &product, const std::function<void()> &write);
    void stageConsultationRow();
    void writeStagedRow();
    void writeStagedRowKey();
    void distributeWrittenItem();
    void recover(double product, const QString &message);
    void showStagedInConsultation(double product);
    void reopenStaging();

    TDMTelemarketing &dm_;
    OrderMode mode_;
};

} // namespace orders
