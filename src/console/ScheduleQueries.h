#pragma once

#include <QString>

namespace console {

// Statements of the agent choice, the schedule editor, the purchase days and the future schedules.

// Q_SelecionaAgente: the agents of :codigo_cliente, the user's own first (PRIORIDADE 1), then the
// agent of the last purchase :codigo_agente_ultima_venda (2), then the others (3).
const QString &sqlSelecionaAgente();

// Q_Agenda: the schedule :ID_AGENDA_CALLCENTER with the names of its customer, agent and
// occurrence type, and ALTERAR 1 while its date is still ahead.
const QString &sqlAgenda();

// Lists of the schedule editor's search buttons: the customers, the agents of :CODIGO_CLIENTE and
// the occurrence types that need a schedule, each with "Código" and its name.
const QString &sqlBuscaCliente();
const QString &sqlBuscaAgenteCliente();
const QString &sqlBuscaTipoOcorrenciaAgenda();

// Q_Cliente: the purchase weekdays of :CODIGO_CLIENTE and their preferred hours.
const QString &sqlDiaCompra();

// Q_Agentamentos: schedules still ahead and never served, of :codigo_empresa (0 every company)
// and, unless :codigo_representante is 0, of that agent's customers.
const QString &sqlAgendamentosFuturos();

} // namespace console
