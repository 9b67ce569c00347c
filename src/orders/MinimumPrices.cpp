/*
 * Prices each row of an item list through the server's price function, shows the result as text in
 * the row, and later compares that text with the row's unit value. ItemPreenchePrecoMinimo builds
 * the order's arguments and passes them to fillMinimumPrices, which completes them row by row.
 * verificaPrecoMinimo calls no price function: belowMinimum parses PRECO_MINIMO as it stands, so
 * its answer is only as fresh as the last fill.
 */
#include "orders/MinimumPrices.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/NumberFormat.h"
#include "framework/ModuleLocale.h"
#include "orders/Decimal.h"
#include "orders/PriceFunction.h"

#include <algorithm>

namespace orders {

bool showsMinimumPrices(const dataset::DataSet &pedido)
{
    if (!pedido.active() || pedido.isEmpty())
        return false;
    const dataset::Field &fechado = pedido.fieldByName(QStringLiteral("FECHADO"));
    // Null is tested apart from the number: a null FECHADO hides the minimum prices, while 0 or a
    // negative one shows them.
    return !fechado.isNull() && fechado.asFloat() <= 0;
}

void fillMinimumPrices(dataset::DataSet &items, dataset::Query &Q_PPL_TABELA_PRECO, PriceArguments arguments,
                       double quantidadePrevista, bool mix, MinimumPriceRows rows)
{
    const auto column = [&items](const char *name) { return items.fieldByName(QLatin1String(name)).index(); };
    // Indexes are resolved once, ahead of the loop. The -1 for tabela is never used, as the column
    // is read only under rows.ownTable.
    const int produto = column("SEQUENCIAL_PRODUTO"), linha = column("SEQUENCIAL_LINHA"),
              itemPedido = column("SEQUENCIAL_ITEM_PEDIDO"), campanha = column("ID_CAMPANHA_FIFO"),
              tabela = rows.ownTable ? column("SEQUENCIAL_TABELA_PRECO") : -1,
              totalItens = column("TOTAL_QUANTIDADE_ITEM"), fator = column("QUANTIDADE_ITEM_FATOR"),
              precoMinimo = column("PRECO_MINIMO");
    const dataset::NumberFormat format = dataset::NumberFormat::parse(QStringLiteral("###,##0.0000"));
    // Kept because the loop overwrites the argument. With order table 7, a row of table 12
    // followed by a row without one prices by 12 and then by 7.
    const double orderTable = arguments.SEQ_TABELA_PRECO;
    dataset::ControlsDisabled quiet(items);
    for (int row = 0; row < items.recordCount(); ++row) {
        arguments.SEQ_PRODUTO = items.value(row, produto).toDouble();
        arguments.SEQUENCIAL_LINHA = items.value(row, linha).toDouble();
        arguments.SEQUENCIAL_ITEM_PEDIDO = items.value(row, itemPedido).toDouble();
        if (rows.ownTable) {
            const double own = items.value(row, tabela).toDouble();
            arguments.SEQ_TABELA_PRECO = own != 0 ? own : orderTable;
        }
        if (rows.ownCampaign)
            arguments.ID_CAMPANHA_FIFO = items.value(row, campanha).toDouble();
        arguments.PESO = 0;
        // With a mix quantity of 50, a row total of 30 is priced at 50 and a total of 80 at 80.
        arguments.QUANTIDADE_PREVISTA = mix ? std::max(items.value(row, totalItens).toDouble(), quantidadePrevista)
                                            : items.value(row, fator).toDouble();
        const PriceRow price = openPriceFunction(Q_PPL_TABELA_PRECO, arguments);
        if (price.PRECO_MINIMO > 0)
            items.setShownValue(row, precoMinimo, format.format(price.PRECO_MINIMO));
    }
}

void ItemPreenchePrecoMinimo(TDMTelemarketing &dm, dataset::DataSet &items, const MinimumPriceContext &context)
{
    const dataset::DataSet &pedido = *dm.CDS_Pedido;
    if (!showsMinimumPrices(pedido) || !items.active() || items.state() != dataset::DataSetState::Browse)
        return;
    PriceArguments arguments = orderPriceArguments(pedido,
                                                   pedido.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    // A new order prices every row with the screen's campaign; in Edit the value set here would be
    // replaced by each row's ID_CAMPANHA_FIFO.
    if (context.mode == OrderMode::Insert) {
        arguments.SEQ_TABELA_PRECO = context.selectedTable;
        arguments.ID_CAMPANHA_FIFO = context.selectedCampaign;
    }
    fillMinimumPrices(items, *dm.Q_PPL_TABELA_PRECO, arguments,
                      pedido.fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).asFloat(),
                      context.vExibirQtdeNegociadaMixProduto, MinimumPriceRows{false, context.mode == OrderMode::Edit});
}

bool belowMinimum(const dataset::DataSet &items, int row)
{
    bool ok = false;
    const double minimum = framework::moduleLocale().toDouble(
        items.value(row, items.fieldByName(QStringLiteral("PRECO_MINIMO")).index()).toString(), &ok);
    // Text that is no number, such as an empty cell, means there is no minimum to fall below.
    if (!ok)
        return false;
    const double unit = items.value(row, items.fieldByName(QStringLiteral("VALOR_UNITARIO")).index()).toDouble();
    // A unit value of 9.99996 rounds to 10.0000 and passes a minimum of 10; 9.9999 does not.
    return Decimal::fromDouble(unit).roundedHalfEven(4) < Decimal::fromDouble(minimum);
}

bool verificaPrecoMinimo(const dataset::DataSet &pedido, const dataset::DataSet &items, bool current)
{
    if (!showsMinimumPrices(pedido))
        return current;
    if (!items.active())
        return false;
    for (int row = 0; row < items.recordCount(); ++row)
        if (belowMinimum(items, row))
            return true;
    return false;
}

} // namespace orders
