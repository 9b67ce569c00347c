#pragma once

#include "framework/C_Single_Form.h"

#include <array>

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class TDBCheckBox;
class TDBDateTimeEdit;
class ToolButton;
} // namespace framework

// The weekdays a customer buys on (Monday to Saturday) and the hour to call on each.
class TF_TelemarketingDiaCompra : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingDiaCompra(QWidget *parent = nullptr);

    dataset::Query *Q_Cliente = nullptr;
    dataset::Provider *DataSetProviderCliente = nullptr;
    dataset::ClientDataSet *CDS_Cliente = nullptr;
    dataset::DataSource *DS_Cliente = nullptr;
    framework::ToolButton *B_Gravar = nullptr;
    framework::ToolButton *B_Cancelar = nullptr;
    std::array<framework::TDBCheckBox *, 6> ckbDias{};         // Monday ... Saturday
    std::array<framework::TDBDateTimeEdit *, 6> edtHorarios{}; // their hours

    bool alterado = false;

    // Shows the customer's purchase days for change; true when they were saved.
    bool setarDiaCompra(double codigoCliente);

private:
    void B_GravarClick();
    void B_CancelarClick();
};
