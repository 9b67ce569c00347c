/*
 * Reprices an order's items at the minimum price for its negotiated mix quantity. The header
 * supplies the arguments shared by all items, and each row adds its product, line, item and
 * campaign before the price function is asked. A price found goes first to the order's table, then
 * to the item list, then to the price consultation, so that the three show the same unit value.
 */
#include "orders/MixPrices.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "host/U_Global_Library.h"
#include "orders/PriceFunction.h"

namespace orders {

void recalculaPrecosMix(TDMTelemarketing &dm, dataset::ClientDataSet &items)
{
    const dataset::DataSet &pedido = *dm.CDS_Pedido;
    dataset::ClientDataSet &consulta = *dm.CDS_ConsultaPrecos;
    PriceArguments arguments = orderPriceArguments(pedido, data::openCall().codigoEmpresa);
    arguments.PESO = 0;
    // Each item is priced for the whole mix quantity, not for its own.
    arguments.QUANTIDADE_PREVISTA = pedido.fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).asFloat();
    const double order = pedido.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    // The filter is lifted so that locate can also reach consultation rows it hides; its state is
    // put back after the loop.
    const bool filtered = consulta.active() && consulta.filtered();
    if (consulta.active())
        consulta.setFiltered(false);
    for (int row = 0; row < items.recordCount(); ++row) {
        // The named field reads below, and the later edit, work on the current row, so the list
        // must be moved first.
        items.moveTo(row);
        const auto value = [&items](const char *name) { return items.fieldByName(QLatin1String(name)).asFloat(); };
        arguments.SEQ_PRODUTO = value("SEQUENCIAL_PRODUTO");
        arguments.SEQUENCIAL_LINHA = value("SEQUENCIAL_LINHA");
        arguments.SEQUENCIAL_ITEM_PEDIDO = value("SEQUENCIAL_ITEM_PEDIDO");
        arguments.ID_CAMPANHA_FIFO = value("ID_CAMPANHA_FIFO");
        const PriceRow price = openPriceFunction(*dm.Q_PPL_TABELA_PRECO, arguments);
        if (price.PRECO_MINIMO <= 0)
            continue;
        // The unit value and its minimum both take PRECO_MINIMO, while VALOR_UNITARIO_TABELA takes
        // PRECO_MINIMO_TABELA: with 9.50 and 10.00 they become 9.50, 9.50 and 10.00. The row must
        // match both item and order.
        Global_Library->DBXConnection.execute(
            QStringLiteral(
                "UPDATE ZELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = :VALOR_UNITARIO, PESO_MINIMO_NEGOCIADO = "
                ":PESO_MINIMO_NEGOCIADO,"
                " VALOR_UNITARIO_TABELA = :VALOR_UNITARIO_TABELA, VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO"
                " WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
            {{QStringLiteral("VALOR_UNITARIO"), price.PRECO_MINIMO},
             {QStringLiteral("PESO_MINIMO_NEGOCIADO"), price.PESO_MINIMO_NEGOCIADO},
             {QStringLiteral("VALOR_UNITARIO_TABELA"), price.PRECO_MINIMO_TABELA},
             {QStringLiteral("VALOR_UNITARIO_MINIMO"), price.PRECO_MINIMO},
             {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), arguments.SEQUENCIAL_ITEM_PEDIDO},
             {QStringLiteral("SEQUENCIAL_PEDIDO"), order}});
        // All four values are set within one edit, so the rules that run on post see them
        // together.
        items.edit();
        items.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(price.PRECO_MINIMO);
        items.fieldByName(QStringLiteral("PESO_MINIMO_NEGOCIADO")).setValue(price.PESO_MINIMO_NEGOCIADO);
        items.fieldByName(QStringLiteral("VALOR_UNITARIO_TABELA")).setValue(price.PRECO_MINIMO_TABELA);
        items.fieldByName(QStringLiteral("VALOR_UNITARIO_MINIMO")).setValue(price.PRECO_MINIMO);
        items.post();
        // A product absent from the consultation is passed over; its item keeps the new price.
        if (consulta.active() && consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), arguments.SEQ_PRODUTO)) {
            consulta.edit();
            consulta.fieldByName(QStringLiteral("VALOR_UNITARIO")).setValue(price.PRECO_MINIMO);
            consulta.post();
        }
    }
    if (consulta.active())
        consulta.setFiltered(filtered);
}

} // namespace orders
