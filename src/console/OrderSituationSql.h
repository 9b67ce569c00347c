#pragma once

#include <QString>

namespace console {

// The agent's orders with their situation, as the sales page and the sales counter classify
// them: a SELECT over ZELTA_VEN.PEDIDO restricted by `orderCondition` (SQL over the alias "p",
// with named parameters only), giving every column of the order plus VALOR_TOTAL, PEDIDO_MINIMO,
// QUANTIA_ITENS, COUNT_EXPEDIDO, QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, PESO (net weight),
// PEDIDO_MIX and the situation code SITUACAO_PED_FILTRO ('P' pending, 'I' incomplete, 'E'
// expedited, 'X' being expedited, 'A' approved, 'C' cancelled, 'F' invoiced, 'R' rejected).
QString orderSituationSql(const QString &orderCondition);

} // namespace console
