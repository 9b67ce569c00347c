#pragma once

#include "framework/C_Single_Form.h"

#include <QDateTime>

class QLabel;
class QLineEdit;
class TkwDBEdit;
class TkwPesquisa;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class TDBComboBox;
class TDBDateTimeEdit;
class ToolButton;
} // namespace framework

// The schedule editor: the next contact with a customer (agent, occurrence type, date and time,
// contact and phone), new or existing. A schedule is checked before it is posted and written to
// the server at once.
class TF_AgendamentoTelemarketing : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_AgendamentoTelemarketing(QWidget *parent = nullptr);

    dataset::Query *Q_Agenda = nullptr;
    dataset::Provider *Main_DSP = nullptr;
    dataset::ClientDataSet *CDS_Agenda = nullptr;
    dataset::DataSource *DS_Agenda = nullptr;

    framework::ToolButton *B_Gravar = nullptr;
    framework::ToolButton *B_Cancelar = nullptr;
    QLineEdit *edtCodigo = nullptr;
    QLineEdit *edtCliente = nullptr;
    QLabel *lblCliente = nullptr;
    TkwPesquisa *kwPesquisaCliente = nullptr;
    TkwDBEdit *edtAgente = nullptr;
    QLabel *lblAgente = nullptr;
    TkwPesquisa *kwPesquisaAgente = nullptr;
    TkwDBEdit *edtTipoOcorrencia = nullptr;
    QLabel *lblTipoOcorrencia = nullptr;
    TkwPesquisa *kwPesquisaTipoOcorrencia = nullptr;
    framework::TDBDateTimeEdit *edtDataAgenda = nullptr;
    framework::TDBDateTimeEdit *edtHoraAgenda = nullptr;
    framework::TDBComboBox *cbxContato = nullptr;
    framework::TDBComboBox *cbxTelefone = nullptr;

    double codigoCliente = 0;
    double codigoRepresentante = 0;
    QString nomeCliente;
    QString nomeRepresentante;

    // Opens the schedule `vidAgendaCallcenter` for change, or a new one when it is 0, and shows
    // the editor modally.
    void incluirAgendamento(double vidAgendaCallcenter, double vcodigoCliente, const QString &vnomeCliente,
                            double vcodigoRepresentante, const QString &vnomeRepresentante);
    // Editing: "&Gravar" and "&Cancelar" on, "&Sair" off; browsing: the reverse.
    void habilitaBotoes(bool habilitar);

protected:
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;

private:
    void createDataSets();
    void createControls();
    void CDS_AgendaBeforePost();
    void edtTipoOcorrenciaExit();
    void B_GravarClick();
    void B_CancelarClick();
    void loadPhones();
    // Refuses the post with a warning and the focus on the box to mend.
    [[noreturn]] void refuse(const QString &message, QWidget *focus);
    bool editing() const;

    QDateTime dataAgendaGravada_;
};
