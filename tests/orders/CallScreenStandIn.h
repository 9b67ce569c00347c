#pragma once

#include "data/CallScreenHandlers.h"
#include "data/U_DMTelemarketing.h"
#include "orders/ItemDialogOwner.h"
#include "orders/ItemRules.h"

#include <QObject>

namespace ordtest {

// The call screen's part in the order items, as far as they need one: the save rules before each
// post of an item, and what the item dialog asks of its opener.
class CallScreenStandIn : public QObject, public data::CallScreenHandlers, public orders::ItemDialogOwner {
public:
    orders::ItemRuleState state;
    orders::OrderMode mode = orders::OrderMode::Insert;
    double acrescer = 0;
    bool mix = false;
    int minimumPricesFilled = 0;

    void CDS_TempItemPedidoBeforePost(dataset::DataSet &item) override
    {
        orders::checkItem(*DMTelemarketing, item, mode, state);
    }
    void CDS_ItemPedidoEdicaoBeforePost(dataset::DataSet &item) override
    {
        orders::checkItem(*DMTelemarketing, item, orders::OrderMode::Edit, state);
    }
    void CDS_ConsultaPrecosAfterOpen(dataset::DataSet &) override {}
    void CDS_PedidoAfterInsert(dataset::DataSet &) override {}
    void CDS_PedidoBeforePost(dataset::DataSet &) override {}
    void Q_TempItemPedidoBeforeOpen(dataset::DataSet &) override {}
    void Q_TempItemPedidoAfterScroll(dataset::DataSet &) override {}
    void CDS_TempItemPedidoAfterOpen(dataset::DataSet &) override {}
    void CDS_TempItemPedidoAfterPost(dataset::DataSet &) override {}
    void CDS_TempItemPedidoAfterScroll(dataset::DataSet &) override {}
    void CDS_ItemPedidoEdicaoBeforeDelete(dataset::DataSet &) override {}
    void CDS_ItemDistribuicaoRedeBeforePost(dataset::DataSet &) override {}

    double condicaoDescontoAcrescer() const override { return acrescer; }
    bool exibirQtdeNegociadaMixProduto() const override { return mix; }
    void ItemPreenchePrecoMinimo() override { ++minimumPricesFilled; }
};

} // namespace ordtest
