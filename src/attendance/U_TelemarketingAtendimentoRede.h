#pragma once

#include "dataset/TableModel.h"
#include "framework/C_Single_Form.h"

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class GridView;
}

// The stores of the order customer's chain that receive the order ("Rede Lojas"): the agent
// checks up to 50 unblocked stores; "&Confirmar" gives each newly checked store a slot of its own
// in every distribution row of the order and frees the slots of the unchecked ones (confirming
// with none checked removes the order's distribution). "&Sair" leaves without writing. The order
// is the data module's current order.
class TF_TelemarketingAtendimentoRede : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingAtendimentoRede(QWidget *owner = nullptr);

    framework::ToolButton *B_Adicionar = nullptr;
    framework::GridView *cxGridRedesLojas = nullptr;

    dataset::Query *Q_RedesLojas = nullptr;
    dataset::Provider *DSP_RedesLojas = nullptr;
    dataset::ClientDataSet *CDS_RedesLojas = nullptr;
    dataset::DataSource *DTS_RedesLojas = nullptr;
    dataset::Query *Q_LocalizaColuna = nullptr;

    // The stores checked now.
    int qtdeAdicionada = 0;

    // Writes the choice: slots for the new stores, freed slots for the unchecked ones.
    void gravaLojasSelecionadas();

protected:
    void FormShow() override;

private:
    void createDataSets();
    void createControls();
    void B_AdicionarClick();
    // The rule of a store's check box, run when its new value is posted.
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange(dataset::DataSet &lojas);
    void cxGridRedesLojasDBTVCustomDrawCell(const dataset::TableModel::Cell &cell,
                                            dataset::TableModel::CellStyle &style) const;

    double pedido_ = 0;
};
