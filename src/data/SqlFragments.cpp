/*
 * Holds the SQL pieces that statements splice in through expand, and the helpers that turn
 * numbers, addresses and slot lists into SQL text. The constants are built from top to bottom when
 * the program starts: kgProduct has to stand before invoicedQuantity, and both before graphWeight,
 * because their text is copied in at that moment. Initialisation order between source files is not
 * fixed, so other files should read these constants inside functions, as customerPriceTables does,
 * and not in constants of their own.
 */
#include "data/SqlFragments.h"

#include <QStringList>

#include "dataset/Error.h"

#include <QLocale>
#include <cmath>

namespace data::sql {

QString expand(QString text, const std::vector<std::pair<QString, QString>> &fragments)
{
    // Pairs are applied in list order over the whole text, so a fragment may contain the
    // placeholder of a later pair but not rely on an earlier one. A placeholder without a pair
    // stays in the text.
    for (const auto &[name, fragment] : fragments)
        text.replace(u'{' + name + u'}', fragment);
    return text;
}

// The weight unit wins when present: 'CX' with unit 'KG' is not a kilogram product. With both
// units NULL the test is NULL, and a CASE goes on to its next branch.
const QString kgProduct = QStringLiteral("coalesce(pr.codigo_unidade_peso, pr.codigo_unidade_medida) = 'KG'");

// nullif turns a zero into NULL so that coalesce moves on to the next quantity. A 'U' item in KG
// with no weighed quantity, 10 ordered and a net weight of 2.5 gives 25.
const QString invoicedQuantity = expand(QStringLiteral(R"(
CASE WHEN i.tipo_unidade_medida = 'U'
     THEN CASE WHEN {KG}
               THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * pr.peso_liquido)
               ELSE coalesce(nullif(i.quantidade_expedido, 0), i.quantidade) END
     ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END)"),
                                        {{QStringLiteral("KG"), kgProduct}});

// Only unit items of products not sold in KG still hold a count here, so only they are multiplied:
// 10 units of 2.5 net give 25.
const QString graphWeight = expand(QStringLiteral(R"(
CASE WHEN i.tipo_unidade_medida <> 'U' OR {KG} THEN {Q} ELSE ({Q}) * pr.peso_liquido END)"),
                                   {{QStringLiteral("KG"), kgProduct}, {QStringLiteral("Q"), invoicedQuantity}});

const QString cutWeight = QStringLiteral(
    "CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade_corte"
    " ELSE round(i.quantidade_corte * i.peso_medio_estoque, 3) END");

// Adding 0.499 before rounding takes a part box up to a whole one: 10 / 4 = 2.5 becomes 2.999 and
// gives 3, while 8 / 4 = 2 becomes 2.499 and stays 2. A zero average weight gives NULL instead of
// a division error.
const QString cutBoxes = QStringLiteral(
    "CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade_corte"
    " ELSE round(i.quantidade_corte / nullif(i.peso_medio_estoque, 0) + 0.499) END");

// KG products are priced per kilogram, so a unit count is turned into weight first: 10 units at an
// average of 2.4 and a price of 5 give 120. The outer coalesce makes a missing price or quantity
// count as 0.
const QString itemValue = expand(QStringLiteral(R"(
coalesce(CASE WHEN i.expedido = 1 THEN
                CASE WHEN i.tipo_unidade_medida = 'U' AND {KG}
                     THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0))
                     WHEN i.tipo_unidade_medida = 'U'
                     THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
                     ELSE coalesce(nullif(i.quantidade_peso, 0), i.quantidade) END * i.valor_unitario
              WHEN i.tipo_unidade_medida = 'U' AND {KG}
              THEN i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0) * i.valor_unitario
              ELSE i.quantidade * i.valor_unitario END, 0))"),
                                 {{QStringLiteral("KG"), kgProduct}});

const QString itemWeight = QStringLiteral(R"(
CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_peso, 0), i.quantidade)
     WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)
     ELSE coalesce(i.quantidade, 0) END)");

// An item ordered by weight is divided by its unit weight and counts as at least 1: 24 / 2.4 gives
// 10, 1 / 2.4 gives 1, and an unknown or zero weight also gives 1.
const QString itemCount = QStringLiteral(R"(
CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
     WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 1)
     ELSE greatest(coalesce(i.quantidade / nullif(coalesce(i.peso_medio_estoque, pr.peso_liquido, 0), 0), 1), 1) END)");

// Two occurrences at the same latest moment are told apart by the newer entry.
const QString latestTableSituation = QStringLiteral(R"(
coalesce((SELECT o.situacao FROM zelta_ven.ocorrencia_tabela_preco o
           WHERE o.sequencial_tabela_preco = t.sequencial_tabela_preco
           ORDER BY o.data DESC, o.id_ocorrencia_tabela_preco DESC LIMIT 1), 'L'))");

// max keeps the subquery to one row when several customers share that CGC; without a match it
// yields NULL.
const QString headOfficeOrderLimit =
    QStringLiteral("(SELECT max(m.limite_pedido) FROM zelta_fin.cliente m WHERE m.cgc = c.cgc_matriz)");

// For 'CX' the net weight is spread over the packaging quantity: 12 / 6 = 2 per unit, so 5 units
// weigh 10.
const QString displayWeight = QStringLiteral(R"(
CASE WHEN tipo_unidade_medida = 'Peso' OR coalesce(codigo_unidade_peso, codigo_unidade_medida) = 'KG'
     THEN quantidade_faturada
     ELSE quantidade_faturada * CASE WHEN upper(codigo_unidade_peso) = 'CX'
                                     THEN peso_liquido / nullif(quantidade_embalagem, 0)
                                     ELSE peso_liquido END END)");

// The inner CASE has no ELSE, so a 'Peso' line whose weight unit is not 'CX' shows NULL. Rounding
// goes up as in cutBoxes.
const QString displayQuantity = QStringLiteral(R"(
CASE WHEN tipo_unidade_medida = 'Peso'
     THEN CASE WHEN upper(codigo_unidade_peso) = 'CX'
               THEN round(quantidade_faturada / nullif(peso_liquido / nullif(quantidade_embalagem, 0), 0) + 0.499) END
     WHEN coalesce(codigo_unidade_peso, codigo_unidade_medida) = 'KG'
     THEN round(quantidade_faturada / nullif(peso_liquido, 0) + 0.499)
     ELSE quantidade_faturada END)");

QString addressText(const QString &alias, const QString &suffix)
{
    const auto part = [&](const QString &column) { return alias + u'.' + column + suffix; };
    // Yields two arguments for concat, which skips NULLs, so a label disappears together with its
    // missing column. An empty string is not NULL and keeps its label.
    const auto labelled = [&](const QString &label, const QString &column) {
        return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN '%2' END, %1").arg(part(column), label);
    };
    return QStringLiteral("concat(%1, ' ', %2, %3, %4, %5)")
        .arg(labelled(QStringLiteral("Endereço: "), QStringLiteral("endereco")), part(QStringLiteral("numero")),
             labelled(QStringLiteral(" Bairro: "), QStringLiteral("bairro")),
             labelled(QStringLiteral(" Cidade: "), QStringLiteral("cidade")),
             labelled(QStringLiteral(" UF: "), QStringLiteral("uf")));
}

QString numberText(const QString &expression)
{
    // trim_scale has to run before the cast to text, while the value is still numeric: 12.50
    // becomes 12.5 and then '12,5'.
    return QStringLiteral("replace(trim_scale(%1)::text, '.', ',')").arg(expression);
}

QString numberLiteral(double value)
{
    // Checked first because converting NaN or an infinity to qint64 below would be undefined.
    if (!std::isfinite(value))
        throw dataset::Error(QStringLiteral("Valor numérico inválido para a consulta."));
    // Neither branch produces an exponent: 1500.0 gives "1500" and 0.1 gives "0.1". The 1e15 bound
    // keeps the cast well within qint64.
    const QString digits = value == std::trunc(value) && std::abs(value) < 1e15
                               ? QString::number(qint64(value))
                               : QString::number(value, 'f', QLocale::FloatingPointShortest);
    // The parentheses keep the sign with the number: a minus before -5 would otherwise start an
    // SQL comment, and a following ::numeric binds tighter than the minus.
    return value < 0 ? u'(' + digits + u')' : digits;
}

// Kept as an expression so that the day is worked out when a statement runs, not when the program
// starts.
const QString today = QStringLiteral("date_trunc('day', zelta.sysdate())");

QString eachSlot(const QString &pattern, const QString &separator, int count)
{
    QStringList parts;
    // Slot numbers start at 1: "c%1" with a count of 3 gives "c1, c2, c3". A count below 1 gives
    // an empty text.
    for (int n = 1; n <= count; ++n)
        parts << pattern.arg(n);
    return parts.join(separator);
}

} // namespace data::sql
