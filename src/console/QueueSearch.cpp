/*
 * Maps the console's search box to a grid column: the index of the chosen caption becomes a mode,
 * and the mode with the typed text becomes a criterion or nothing. It also picks the name column
 * to show. Captions and enum are matched by position alone, so a new mode has to take the same
 * place in both.
 */
#include "console/QueueSearch.h"

namespace console {

const QStringList &searchModeCaptions()
{
    static const QStringList captions{QStringLiteral("Código"),       QStringLiteral("CNPJ"),
                                      QStringLiteral("Nome Fantasia"), QStringLiteral("Razão Social"),
                                      QStringLiteral("Agente última Compra"), QStringLiteral("Cidade"),
                                      QStringLiteral("Data")};
    return captions;
}

SearchMode searchModeAt(int index)
{
    // Data has to stay the last enumerator, since it serves here as the upper bound: 6 is the
    // highest index converted as it is.
    if (index < 0 || index > int(SearchMode::Data))
        return SearchMode::Data;
    return SearchMode(index);
}

std::optional<SearchCriterion> searchCriterion(SearchMode mode, const QString &text)
{
    // Trimming comes first, so a text of spaces counts as empty and " 0 " as the code 0.
    const QString value = text.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    switch (mode) {
    case SearchMode::Codigo:
        if (value == QLatin1String("0"))
            return std::nullopt;
        return SearchCriterion{QStringLiteral("CODIGO_CLIENTE"), false, value};
    case SearchMode::Cnpj:
        return SearchCriterion{QStringLiteral("CGC"), true, value};
    case SearchMode::NomeFantasia:
        return SearchCriterion{QStringLiteral("NOME_FANTASIA"), true, value};
    case SearchMode::RazaoSocial:
        return SearchCriterion{QStringLiteral("RAZAO_SOCIAL"), true, value};
    case SearchMode::AgenteUltimaCompra:
        return SearchCriterion{QStringLiteral("NOME_AGENTE_ULTIMA_COMPRA"), true, value};
    case SearchMode::Cidade:
        return SearchCriterion{QStringLiteral("DESC_CIDADE"), true, value};
    case SearchMode::Data:
        break;
    }
    return std::nullopt;
}

NameColumn visibleNameColumn(SearchMode mode, const QString &tipoNomeCliente)
{
    if (mode == SearchMode::NomeFantasia)
        return NameColumn::NomeFantasia;
    if (mode == SearchMode::RazaoSocial)
        return NameColumn::RazaoSocial;
    // Reached in the modes that search neither name; a setting other than 'R', empty included,
    // shows the trade name.
    return tipoNomeCliente == QLatin1String("R") ? NameColumn::RazaoSocial : NameColumn::NomeFantasia;
}

} // namespace console
