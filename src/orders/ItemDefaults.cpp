/*
 * Works out starting values for an order item from a price consultation row, and how much of a
 * negotiated quantity is still open.
 */
#include "orders/ItemDefaults.h"

#include "dataset/DataSet.h"

#include <algorithm>

namespace orders {

namespace {

const dataset::Field &column(const dataset::DataSet &row, const char *name, int band)
{
    return row.fieldByName(QLatin1String(name) + QString::number(band));
}

} // namespace

int volumeBand(const dataset::DataSet &consulta, double quantity)
{
    int band = 1;
    // A limit belongs to its own band. With FAIXA1 at 10 and a titled second band, 10 stays in
    // band 1 and 11 moves to band 2; without that title, 11 stays too.
    while (band < 6 && quantity > column(consulta, "FAIXA", band).asFloat() &&
           !column(consulta, "TITULO_FAIXA", band + 1).isNull())
        ++band;
    return band;
}

double defaultUnitValue(const dataset::DataSet &consulta, bool mixTable, double desiredQuantity)
{
    double value = mixTable ? column(consulta, "PRECO_FAIXA", volumeBand(consulta, desiredQuantity)).asFloat()
                            : consulta.fieldByName(QStringLiteral("PRECO")).asFloat();
    const double promotion = consulta.fieldByName(QStringLiteral("PRECO_PROMOCIONAL")).asFloat();
    if (promotion > 0 && value > promotion)
        value = promotion;
    return value;
}

double restanteMixProduto(double quantidadePrevista, double totalQuantidadeItem)
{
    return std::max(quantidadePrevista - totalQuantidadeItem, 0.0);
}

} // namespace orders
