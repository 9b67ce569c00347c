#pragma once

#include <QColor>
#include <QString>
#include <optional>

namespace customers {

// The text colour of a last-purchases row by its "Situação": one colour per situation the
// order can be in, black for an invoiced order whatever invoice numbers follow; none (the grid's
// default) for any other text.
std::optional<QColor> corSituacaoCompra(const QString &situacao);

} // namespace customers
