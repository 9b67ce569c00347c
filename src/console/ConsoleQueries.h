#pragma once

#include <QString>

namespace console {

// Statements of the console's queue page.

// Q_Telemarketing: the week's queue from the ERP's queue function, with the day each entry is
// listed under, its legend code and the per-day counters. Parameters :MEUS_CLIENTES (1 own
// customers only, 0 all), :P_TIPO_VISUALIZACAO, :P_DATA_INICIO_SEMANA (the Monday of the week).
const QString &sqlTelemarketing();

// Q_Empresa: the companies the database user may work for.
const QString &sqlEmpresa();

// Q_parametroCRM: the call-centre parameters of :p_codigo_empresa.
const QString &sqlParametroCRM();

// Q_ValidaUsuario: whether the user may request credit changes for :CODIGO_EMPRESA.
const QString &sqlValidaUsuario();

// Q_CardHOJE: today's orders typed by the user for :CODIGO_EMPRESA that count as sales.
const QString &sqlCardHoje();

} // namespace console
