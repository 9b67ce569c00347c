#pragma once

#include "framework/C_Single_Form.h"

class QLabel;
class QPushButton;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class DBLookupComboBox;
class GridView;
} // namespace framework

// The registry check of a merchant's order: the legal-person customers of a representative (the
// order customer's own, or the order's), of which the agent ticks those to check on their state's
// registry page. An enabled customer gets the page attached to it for the order; a customer whose
// registration is not enabled is blocked. Made by the call screen for one save of the order.
class TF_TelemarketingSintegraMarchant : public TCF_Single_Form7 {
    Q_OBJECT
public:
    // The order under save: its customer, representative, key and company.
    struct Pedido {
        double codigoCliente = 0;
        double codigoRepresentante = 0;
        double sequencialPedido = 0;
        double codigoEmpresa = 0;
    };

    TF_TelemarketingSintegraMarchant(const Pedido &pedido, QWidget *parent = nullptr);

    // Read by the caller once the dialog closed: the listed customers consulted (now or already
    // for this order) and those found enabled, over every run since the dialog was shown.
    int consultou = 0;
    int habilitados = 0;

    framework::DBLookupComboBox *DBLookupComboBoxMarchant = nullptr;
    framework::ToolButton *B_Consultar = nullptr;
    QPushButton *B_SelecionaTodos = nullptr;
    QPushButton *B_DesmarcaTodos = nullptr;
    framework::GridView *cxGridClientes = nullptr;
    QLabel *lblLegenda = nullptr;
    QLabel *lblHabilitado = nullptr;
    QLabel *lblNaoHabilitado = nullptr;
    QLabel *lblBloqueados = nullptr;

    dataset::Query *Q_Marchant = nullptr;
    dataset::Provider *DSP_Marchant = nullptr;
    dataset::ClientDataSet *CDS_Marchant = nullptr;
    dataset::DataSource *DTS_Marchant = nullptr;
    dataset::Query *Q_Clientes = nullptr;
    dataset::Provider *DSP_Clientes = nullptr;
    dataset::ClientDataSet *CDS_Clientes = nullptr;
    dataset::DataSource *DTS_Clientes = nullptr;

protected:
    void FormShow() override;

private:
    void createDataSets();
    QWidget *createSelectionPanel();
    void createGrid();
    QWidget *createLegend();

    void DBLookupComboBoxMarchantCloseUp();
    void abreClientes();
    void marcaTodos(int marca);
    void B_ConsultarClick();
    // Checks the current row's customer; false when the consultation could not be made.
    bool consultaCliente();
    void incluiAnexo(double codigoCliente, const QByteArray &pagina);
    void bloqueiaCliente(double codigoCliente, const QString &codigoSituacao);
    void habilitaLegenda(bool on);

    Pedido pedido_;
};
