#pragma once

#include <QString>

namespace console {

// Q_MinhasVendas: the orders of :CODIGO_EMPRESA issued from :DATA to :DATA_FINAL (the whole of
// both days) that the database user typed, for himself as the agent or, with :MINHAVENDAAGENTE 1,
// also in another agent's name; with their situation (SITUACAO_PED_FILTRO code and SITUACAO_PED
// text), value, weight, discounts, descriptions, invoice and the page's totals. Newest number first.
const QString &sqlMinhasVendas();

} // namespace console
