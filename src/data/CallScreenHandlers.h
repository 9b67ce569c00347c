#pragma once

namespace dataset {
class DataSet;
}

namespace data {

// What the call screen does at the points of the shared datasets it takes part in. The data module
// does its own work first (masks, defaults, applying) and then calls the handler of the same name,
// when the call screen owns the module. The call screen implements this interface; while one
// exists it is the live call screen.
class CallScreenHandlers {
public:
    CallScreenHandlers();
    virtual ~CallScreenHandlers();
    CallScreenHandlers(const CallScreenHandlers &) = delete;
    CallScreenHandlers &operator=(const CallScreenHandlers &) = delete;

    // The call screen that exists now, or null.
    static CallScreenHandlers *live();

    virtual void CDS_ConsultaPrecosAfterOpen(dataset::DataSet &dataSet) = 0;
    virtual void CDS_PedidoAfterInsert(dataset::DataSet &dataSet) = 0;
    virtual void CDS_PedidoBeforePost(dataset::DataSet &dataSet) = 0;
    virtual void Q_TempItemPedidoBeforeOpen(dataset::DataSet &dataSet) = 0;
    virtual void Q_TempItemPedidoAfterScroll(dataset::DataSet &dataSet) = 0;
    virtual void CDS_TempItemPedidoAfterOpen(dataset::DataSet &dataSet) = 0;
    virtual void CDS_TempItemPedidoBeforePost(dataset::DataSet &dataSet) = 0;
    virtual void CDS_TempItemPedidoAfterPost(dataset::DataSet &dataSet) = 0;
    virtual void CDS_TempItemPedidoAfterScroll(dataset::DataSet &dataSet) = 0;
    virtual void CDS_ItemPedidoEdicaoBeforePost(dataset::DataSet &dataSet) = 0;
    virtual void CDS_ItemPedidoEdicaoBeforeDelete(dataset::DataSet &dataSet) = 0;
    virtual void CDS_ItemDistribuicaoRedeBeforePost(dataset::DataSet &dataSet) = 0;
};

} // namespace data
