/*
 * Turns the ticked boxes into a filter text on SEQUENCIAL_PRODUTO. Products are gathered in up to
 * three passes: rows whose quantity, promotion, cut or last-purchase columns are positive, then
 * the purchased products, then the rows not among those. The passes share one ProductList, so the
 * boxes add to each other rather than narrow each other, and a product met twice is written once.
 * The purchased list comes from a callback and is kept for the pass that follows.
 */
#include "attendance/ProductFilter.h"

#include "dataset/DataSet.h"
#include "dataset/Value.h"

#include <QSet>
#include <QStringList>
#include <optional>

namespace attendance {

namespace {

// Whole numbers are written without exponent or decimals, so 1234567 stays "1234567"; other values
// get 17 significant digits, enough to read back the same double.
QString numberText(double n)
{
    return n == double(qint64(n)) ? QString::number(qint64(n)) : QString::number(n, 'g', 17);
}

// The products chosen so far, in the order they were chosen, each once.
class ProductList {
public:
    void add(double product)
    {
        if (!seen_.contains(product)) {
            seen_.insert(product);
            order_ << product;
        }
    }
    bool isEmpty() const { return order_.isEmpty(); }
    QString joined() const
    {
        QStringList texts;
        texts.reserve(order_.size());
        for (double p : order_)
            texts << numberText(p);
        return texts.join(QStringLiteral(" , "));
    }

private:
    // seen_ finds repeats and order_ keeps the sequence: adding 12, 7 and 12 again gives "12 , 7".
    QSet<double> seen_;
    QList<double> order_;
};

// A missing column (index -1) or a value that is not a number counts as 0, so the tests for more
// than 0 simply fail.
double numberAt(const dataset::DataSet &ds, int row, int field)
{
    double n = 0;
    return field >= 0 && dataset::numberOf(ds.value(row, field), n) ? n : 0;
}

int fieldIndex(const dataset::DataSet &ds, const char *name)
{
    const dataset::Field *f = ds.findField(QLatin1String(name));
    return f ? f->index() : -1;
}

} // namespace

QString productFilterText(const dataset::DataSet &consultation, const ProductFilterBoxes &boxes,
                          const std::function<QList<double>()> &comprados)
{
    if (boxes.todos)
        return {};
    const int produto = fieldIndex(consultation, "SEQUENCIAL_PRODUTO");
    ProductList chosen;

    if (boxes.pedidoAtual || boxes.cortes || boxes.promocoes || boxes.ultimaCompra) {
        const int quantidade = fieldIndex(consultation, "QUANTIDADE");
        const int promocoes = fieldIndex(consultation, "PROMOCOES");
        const int cortes = fieldIndex(consultation, "CORTES");
        const int qtdeUltima = fieldIndex(consultation, "QUANTIDADE_ITEM_ULTIMA");
        const int pesoUltima = fieldIndex(consultation, "PESO_ITEM_ULTIMA");
        for (int row = 0; row < consultation.recordCount(); ++row) {
            const bool wanted =
                (boxes.pedidoAtual && numberAt(consultation, row, quantidade) > 0)
                || (boxes.promocoes && numberAt(consultation, row, promocoes) > 0)
                || (boxes.cortes && numberAt(consultation, row, cortes) > 0)
                || (boxes.ultimaCompra
                    && (numberAt(consultation, row, qtdeUltima) > 0 || numberAt(consultation, row, pesoUltima) > 0));
            if (wanted)
                chosen.add(numberAt(consultation, row, produto));
        }
    }

    std::optional<QList<double>> bought;
    const auto purchased = [&]() -> const QList<double> & {
        if (!bought)
            bought = comprados();
        return *bought;
    };
    if (boxes.jaComprados)
        for (double p : purchased())
            chosen.add(p);
    if (boxes.nuncaComprados) {
        const QList<double> &list = purchased();
        // Holds the products the customer has bought; a row qualifies when its product is absent
        // from it. With 8 bought and rows 5, 8 and 9, products 5 and 9 are added.
        const QSet<double> neverIn(list.begin(), list.end());
        for (int row = 0; row < consultation.recordCount(); ++row) {
            const double p = numberAt(consultation, row, produto);
            if (!neverIn.contains(p))
                chosen.add(p);
        }
    }

    // An empty text would show every product, so a key that matches none is written instead.
    if (chosen.isEmpty())
        return QStringLiteral("SEQUENCIAL_PRODUTO  IN (-1)");
    return QStringLiteral("SEQUENCIAL_PRODUTO IN (") + chosen.joined() + QStringLiteral(")");
}

} // namespace attendance
