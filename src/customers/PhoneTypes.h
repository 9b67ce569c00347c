#pragma once

#include <QString>
#include <QStringList>

namespace customers {

// The kinds of an entity's phone numbers: code kept in TIPO_TELEFONE, description shown.
QStringList descricoesTipoTelefone();
// The code of a description; empty for any other text.
QString codigoTipoTelefone(const QString &descricao);

} // namespace customers
