/*
 * Translates phone type descriptions to codes and lists the descriptions, both from one table, so
 * the choices offered and the lookup cannot drift apart.
 */
#include "customers/PhoneTypes.h"

#include <utility>

namespace customers {

namespace {

const std::pair<const char *, const char *> Types[] = {
    {"PR", "Principal"}, {"CO", "Comercial"}, {"RS", "Residencial"}, {"CE", "Celular"},
    {"OU", "Outros"},    {"RC", "Recado"},    {"FX", "Fax"},
};

} // namespace

QStringList descricoesTipoTelefone()
{
    QStringList descriptions;
    for (const auto &[code, description] : Types)
        descriptions << QString::fromUtf8(description);
    return descriptions;
}

QString codigoTipoTelefone(const QString &descricao)
{
    // The comparison is exact and case-sensitive: "Celular" gives "CE", "celular" gives an empty
    // code.
    for (const auto &[code, description] : Types)
        if (descricao == QString::fromUtf8(description))
            return QString::fromUtf8(code);
    return {};
}

} // namespace customers
