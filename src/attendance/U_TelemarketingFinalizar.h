#pragma once

#include "framework/C_Dialog_Form7.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class DBLookupComboBox;
class TDBDateTimeEdit;
} // namespace framework

// The occurrence dialog: what came of a call (the occurrence type, notes, the call's direction,
// contact and phone) with the next schedule for types that need one. It closes the open call
// (data::openCall()): when a sale ends ("Finalizar") it also validates, closes or cancels the
// order taken; for a plain occurrence ("Registrar Ocorrência") no order belongs to it. Created
// once by the console and reused for every call; callers set `finalizar` and `sequencial_pedido`
// before showing it.
class TF_TelemarketingFinalizar : public TCF_Dialog_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingFinalizar(QWidget *parent = nullptr);
    ~TF_TelemarketingFinalizar() override;

    dataset::Query *Q_Ocorrencia = nullptr;
    dataset::Provider *DSP_Ocorrencia = nullptr;
    dataset::ClientDataSet *CDS_Ocorrencia = nullptr;
    dataset::DataSource *DS_Ocorrencia = nullptr;

    framework::DBLookupComboBox *DBLookupComboBox1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QRadioButton *rbAtiva = nullptr;
    QRadioButton *rbPassiva = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    framework::TDBDateTimeEdit *cxDBDateEdit1 = nullptr;
    framework::TDBDateTimeEdit *edthora = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QComboBox *cxLookupComboBox1 = nullptr;
    QFrame *pnlFinalizarVendaSemFecharPedido = nullptr;
    QCheckBox *ckbFinalizarVendaSemFecharPedido = nullptr;

    bool finalizar = false;
    bool ConfirmaFechamentoPedido = false;
    double sequencial_pedido = 0;
    double V_Ocorrencia_Cancelamento = 0;

    // Contacts and phones of the open call's customer again, notes cleared, the box to end a
    // sale without closing its order unticked.
    void inicializa_formulario();

protected:
    void FormShow() override;
    void B_OKClick() override;
    void B_CancelaClick() override;

private:
    void createDataSets();
    void createControls();
    // "&OK": the checks, then the call's type, the occurrence and the unsold order's
    // cancellation in one step; accepted when they were written.
    void confirma();
    void DBLookupComboBox1CloseUp();
    void mostraAgendamento(bool shown);
    void destacaContato(bool white);
    bool ocorrenciaDeVenda() const;
    void registrar_ocorrencia();
    void CancelaPedidoNaoVendido();

    int permiteFinalizarVendaSemFecharPedido_ = 0;
};

// The console's occurrence dialog, which the call screen shows too; null while no console lives.
extern TF_TelemarketingFinalizar *F_TelemarketingFinalizar;
