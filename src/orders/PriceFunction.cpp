/*
 * Calls the server's price function through a parameterised query and turns its row into plain
 * numbers, from which a unit price can be proposed. orderPriceArguments fills what an order's
 * items have in common, the caller adds what belongs to the item, and openPriceFunction runs the
 * query. proposedUnitPrice then works on the returned row alone, without the database.
 */
#include "orders/PriceFunction.h"

#include "dataset/Query.h"
#include "host/U_Global_Library.h"
#include "orders/Decimal.h"

namespace orders {

namespace {

double number(const dataset::DataSet &dataSet, const QString &field) { return dataSet.fieldByName(field).asFloat(); }

// Halves go away from zero: 0.03125 becomes 0.0313, where half-even rounding would give 0.0312.
Decimal fourPlacesHalfAway(double value) { return Decimal::fromDouble(value).roundedHalfAway(4); }

} // namespace

// Product, line, weight, quantity, item and campaign stay 0 here; the caller must set those it
// needs before pricing.
PriceArguments orderPriceArguments(const dataset::DataSet &pedido, double codigoEmpresa)
{
    PriceArguments a;
    a.SEQ_TABELA_PRECO = number(pedido, QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
    a.CODIGO_EMPRESA = codigoEmpresa;
    a.CODIGO_CLIENTE = number(pedido, QStringLiteral("CODIGO_CLIENTE"));
    a.SEQ_CONDICAO_PAGAMENTO = number(pedido, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    a.DATA = pedido.fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime();
    a.SEQUENCIAL_REGIAO_VENDA = number(pedido, QStringLiteral("SEQUENCIAL_REGIAO_VENDA"));
    a.CODIGO_REPRESENTANTE = number(pedido, QStringLiteral("CODIGO_REPRESENTANTE"));
    a.SEQ_ESPECIE_COBRANCA = number(pedido, QStringLiteral("ID_ESPECIE_COBRANCA"));
    a.ID_SECAO_COMERCIAL = number(pedido, QStringLiteral("ID_SECAO_COMERCIAL"));
    return a;
}

double priceCondition(double sequencialTabelaPreco, double orderCondition)
{
    db::Cursor cursor = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT T.TIPO_PRECO, C.CONDICAO_PAGAMENTO_VISTA FROM ZELTA_VEN.TABELA_PRECO T, ZELTA.CONFIG_ZELTA C"
                       " WHERE SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO"),
        {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), sequencialTabelaPreco}});
    if (cursor.next()) {
        const QString tipo = cursor.value(0).toString();
        const QVariant vista = cursor.value(1);
        // With a configured cash condition of 5 and an order condition of 12, a "CA" table gives 5
        // and a table of another type 12. A null or 0 setting, or a table that is not found, also
        // leaves 12.
        if ((tipo == QLatin1String("CA") || tipo == QLatin1String("CO")) && !vista.isNull() && vista.toDouble() != 0)
            return vista.toDouble();
    }
    return orderCondition;
}

PriceRow openPriceFunction(dataset::Query &q, const PriceArguments &a)
{
    // Closed before the parameters change, so that open runs the query again with the new ones.
    // The query stays open on return, but the row handed back holds its own copies.
    q.close();
    const auto set = [&q](const char *name, double value) { q.paramByName(QLatin1String(name)).setAsFloat(value); };
    set("SEQ_TABELA_PRECO", a.SEQ_TABELA_PRECO);
    set("SEQ_PRODUTO", a.SEQ_PRODUTO);
    set("CODIGO_EMPRESA", a.CODIGO_EMPRESA);
    set("CODIGO_CLIENTE", a.CODIGO_CLIENTE);
    set("SEQ_CONDICAO_PAGAMENTO", a.SEQ_CONDICAO_PAGAMENTO);
    q.paramByName(QStringLiteral("DATA")).setAsDateTime(a.DATA);
    set("SEQUENCIAL_LINHA", a.SEQUENCIAL_LINHA);
    set("SEQUENCIAL_REGIAO_VENDA", a.SEQUENCIAL_REGIAO_VENDA);
    set("CODIGO_REPRESENTANTE", a.CODIGO_REPRESENTANTE);
    set("SEQ_ESPECIE_COBRANCA", a.SEQ_ESPECIE_COBRANCA);
    set("ID_SECAO_COMERCIAL", a.ID_SECAO_COMERCIAL);
    set("PESO", a.PESO);
    set("QUANTIDADE_PREVISTA", a.QUANTIDADE_PREVISTA);
    set("SEQUENCIAL_ITEM_PEDIDO", a.SEQUENCIAL_ITEM_PEDIDO);
    set("ID_CAMPANHA_FIFO", a.ID_CAMPANHA_FIFO);
    q.open();

    PriceRow row;
    // The row's zeros then read as "no price" in callers that test for a value above 0.
    if (q.isEmpty())
        return row;
    const auto value = [&q](const char *name) { return q.fieldByName(QLatin1String(name)).asFloat(); };
    row.VENDA_LIBERADA = value("VENDA_LIBERADA");
    row.PRECO_FIFO = value("PRECO_FIFO");
    row.PRECO_TABELA = value("PRECO_TABELA");
    row.PRECO_MINIMO_TABELA = value("PRECO_MINIMO_TABELA");
    row.PRECO_LIBERADO = value("PRECO_LIBERADO");
    row.PRECO_ACORDO = value("PRECO_ACORDO");
    row.PESO_MINIMO_NEGOCIADO = value("PESO_MINIMO_NEGOCIADO");
    row.TABELA_PRECO_BASE = value("TABELA_PRECO_BASE");
    row.NUMERO_TABELA_BASE = q.fieldByName(QStringLiteral("NUMERO_TABELA_BASE")).asString();
    // Only the presence of a base product is kept, not its number.
    row.hasProdutoBase = !q.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_BASE")).isNull();
    row.PRECO_BASE = value("PRECO_BASE");
    row.PRECO_PROMOCAO = value("PRECO_PROMOCAO");
    row.PRECO_MINIMO = value("PRECO_MINIMO");
    row.PRECO_MAXIMO = value("PRECO_MAXIMO");
    return row;
}

// Takes the first price present, then lets an agreement override it. With minimum 9, promotion 8
// and agreement 7 the proposal is 7; add a released price of 9.50 and it is 9.50.
double proposedUnitPrice(const PriceRow &row)
{
    const Decimal zero;
    const Decimal minimo = fourPlacesHalfAway(row.PRECO_MINIMO);
    // The minimum wins over the table price whenever there is one, even if it is the lower of the
    // two.
    const Decimal base = minimo > zero ? minimo : fourPlacesHalfAway(row.PRECO_TABELA);
    const Decimal liberado = fourPlacesHalfAway(row.PRECO_LIBERADO);
    const Decimal promocao = fourPlacesHalfAway(row.PRECO_PROMOCAO);
    const Decimal acordo = fourPlacesHalfAway(row.PRECO_ACORDO);

    // Tested after rounding, so a released price of 0.00004 counts as none.
    const bool released = liberado > zero;
    Decimal price = released ? liberado : promocao > zero ? promocao : zero;
    if (price.isZero())
        price = base;
    if (acordo > zero && !released)
        price = acordo;
    return price.toDouble();
}

} // namespace orders
