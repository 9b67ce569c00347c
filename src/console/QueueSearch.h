#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace console {

// Search modes of the console, in the order of "Pesquisar por". "Data" browses the week strip;
// the others search the whole week shown by one column.
enum class SearchMode { Codigo, Cnpj, NomeFantasia, RazaoSocial, AgenteUltimaCompra, Cidade, Data };

const QStringList &searchModeCaptions();
SearchMode searchModeAt(int index); // an index out of range reads as "Data"

// The grid's search criterion for a text typed in a mode: the customer code equal to the text,
// or the mode's column containing it. None in "Data" mode, for an empty text and for the code 0.
struct SearchCriterion {
    QString field;
    bool contains = false; // false: equal
    QString value;         // trimmed, without wildcards
};
std::optional<SearchCriterion> searchCriterion(SearchMode mode, const QString &text);

// Which of the two name columns the grid shows: the one searched by, else the one the company
// names its customers by (TIPO_NOME_CLIENTE 'R' company name, otherwise trade name).
enum class NameColumn { NomeFantasia, RazaoSocial };
NameColumn visibleNameColumn(SearchMode mode, const QString &tipoNomeCliente);

} // namespace console
