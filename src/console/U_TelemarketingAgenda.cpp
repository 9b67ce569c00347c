// The console's schedules: a new or changed schedule, the customer's purchase days and the list of
// schedules ahead.

#include "console/U_AgendamentoTelemarketing.h"
#include "console/U_Telemarketing.h"
#include "console/U_TelemarketingAgendamentos.h"
#include "console/U_TelemarketingDiaCompra.h"
#include "console/U_TelemarketingSelecionaAgente.h"
#include "console/WeekdayPanel.h"
#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"

#include <QCheckBox>

// Copies what the editor needs out of the focused row and asks which agent it is for before
// opening the editor. A cancelled choice leaves before the editor and the reload.
void TF_Telemarketing::B_NovoAgendamentoClick()
{
    if (!hasFocusedRow())
        return;
    const double cliente = linha(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    // A reference, not a copy: the assignment below puts the row's agent into the open call, and
    // the choice that follows works on that same field.
    double &agente = data::openCall().codigoRepresentante;
    agente = linha(QStringLiteral("ID_AGENTE_VENDAS")).asFloat();
    const QString nomeCliente = linha(nameColumn() == console::NameColumn::NomeFantasia
                                          ? QStringLiteral("NOME_FANTASIA")
                                          : QStringLiteral("RAZAO_SOCIAL"))
                                    .asString();
    const double agenda = linha(QStringLiteral("ID_AGENDA_CALLCENTER")).asFloat();
    QString nomeAgente;
    if (!escolheAgente(this, cliente, linha(QStringLiteral("CODIGO_AGENTE_ULTIMA_COMPRA")).asFloat(), agente,
                       nomeAgente))
        return;
    {
        TF_AgendamentoTelemarketing editor(this);
        editor.incluirAgendamento(agenda, cliente, nomeCliente, agente, nomeAgente);
    }
    // The editor's outcome is not looked at, so the queue is read again even when nothing was
    // changed.
    CarregaClientes();
}

void TF_Telemarketing::B_AgendaSemanalClick()
{
    if (!hasFocusedRow())
        return;
    {
        TF_TelemarketingDiaCompra editor(this);
        if (editor.setarDiaCompra(linha(QStringLiteral("CODIGO_CLIENTE")).asFloat()))
            CarregaClientes();
    }
    // Days count from 1 and the array from 0, so day 3 is pnlDias[2]. The range check keeps any
    // other value from indexing outside the array.
    if (V_SemanaSelecionada >= 1 && V_SemanaSelecionada <= 7)
        SelecionaDia(pnlDias[V_SemanaSelecionada - 1]);
}

void TF_Telemarketing::B_ConsultaAgendamentosClick()
{
    // The agent comes from the focused row, not from the user; 0 lifts the limit to one agent.
    const double agente = ckbMeusClientes->isChecked() && hasFocusedRow()
                              ? linha(QStringLiteral("ID_AGENTE_VENDAS")).asFloat()
                              : 0;
    TF_TelemarketingAgendamentos lista(this);
    // The rows are read before the screen is shown, so an empty list ends in a message instead.
    if (lista.abre(selectedCompany(), agente, nameColumn()))
        framework::showModal(&lista);
    else
        framework::showInformation(QStringLiteral("Não existe(m) agendamento(s) para a empresa selecionada! "));
}
