#pragma once

#include <QString>
#include <utility>
#include <vector>

// Expressions several statements of the data module share, so that a rule is written once.
// Item expressions read the order item as "i" and its product as "pr".
namespace data::sql {

// `text` with every "{NAME}" replaced by its fragment.
QString expand(QString text, const std::vector<std::pair<QString, QString>> &fragments);

// A product sold in kilograms: its weight unit, else its unit, is 'KG'.
extern const QString kgProduct;

// Invoiced quantity of an item: what was weighed or dispatched when known, else what was ordered.
// A missing weighed or dispatched quantity counts as none (zero).
extern const QString invoicedQuantity;

// Kilograms of an item in the sales graphs, from its invoiced quantity.
extern const QString graphWeight;

// Cut of an item in kilograms and in boxes (through the item's average stock weight).
extern const QString cutWeight;
extern const QString cutBoxes;

// Value, weight and count of an order item: what was dispatched for an expedited item, else what
// was ordered, weighed by the average stock weight (or the net weight) for unit items.
extern const QString itemValue;
extern const QString itemWeight;
extern const QString itemCount;

// The situation of a price table "t" after its latest occurrence; 'L' (released) without one.
extern const QString latestTableSituation;

// The order limit of the head office of the customer "c" (the customer whose CGC is its CGC_MATRIZ).
extern const QString headOfficeOrderLimit;

// Display weight and quantity of a purchase line, over the columns QUANTIDADE_FATURADA,
// TIPO_UNIDADE_MEDIDA ("Unidade" or "Peso"), CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA,
// PESO_LIQUIDO and QUANTIDADE_EMBALAGEM of an inner select.
extern const QString displayWeight;
extern const QString displayQuantity;

// An address as one text ("Endereço: ... Bairro: ... Cidade: ... UF: ...") from the columns
// ENDERECO, NUMERO, BAIRRO, CIDADE, UF of `alias`, each followed by `suffix` ("_cobranca" for the
// billing address). Missing parts add nothing.
QString addressText(const QString &alias, const QString &suffix = {});

// A number as the screens write it in texts: no trailing zeros, "," before the decimals.
QString numberText(const QString &expression);

// A number written into statement text: digits, a "." before the decimals, whole numbers without
// decimals and negative ones in parentheses. Anything but a finite number is refused.
QString numberLiteral(double value);

// Today at midnight on the server's clock.
extern const QString today;

// The store slots of a chain distribution row (ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE).
inline constexpr int storeSlots = 50;
// `pattern` ("%1" is the slot number) for slots 1 to `count`, joined by `separator`.
QString eachSlot(const QString &pattern, const QString &separator = QStringLiteral(", "), int count = storeSlots);

} // namespace data::sql
