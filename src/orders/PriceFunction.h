#pragma once

#include <QDateTime>
#include <QString>

namespace dataset {
class DataSet;
class Query;
} // namespace dataset

namespace orders {

// The arguments of the server's price function, in its order.
struct PriceArguments {
    double SEQ_TABELA_PRECO = 0;
    double SEQ_PRODUTO = 0;
    double CODIGO_EMPRESA = 0;
    double CODIGO_CLIENTE = 0;
    double SEQ_CONDICAO_PAGAMENTO = 0;
    QDateTime DATA;
    double SEQUENCIAL_LINHA = 0;
    double SEQUENCIAL_REGIAO_VENDA = 0;
    double CODIGO_REPRESENTANTE = 0;
    double SEQ_ESPECIE_COBRANCA = 0;
    double ID_SECAO_COMERCIAL = 0;
    double PESO = 0;
    double QUANTIDADE_PREVISTA = 0;
    double SEQUENCIAL_ITEM_PEDIDO = 0;
    double ID_CAMPANHA_FIFO = 0;
};

// The order's share of the arguments: its table, customer, condition, issue date, region, agent,
// billing species and commercial section, for the working company.
PriceArguments orderPriceArguments(const dataset::DataSet &pedido, double codigoEmpresa);

// The condition a table prices by: the configured cash condition for tables priced by condition
// ("CA", "CO") when one is configured, else the order's own.
double priceCondition(double sequencialTabelaPreco, double orderCondition);

// The row of the price function the rules read.
struct PriceRow {
    double VENDA_LIBERADA = 0;
    double PRECO_FIFO = 0;
    double PRECO_TABELA = 0;
    double PRECO_MINIMO_TABELA = 0;
    double PRECO_LIBERADO = 0;
    double PRECO_ACORDO = 0;
    double PESO_MINIMO_NEGOCIADO = 0;
    double TABELA_PRECO_BASE = 0;
    QString NUMERO_TABELA_BASE;
    bool hasProdutoBase = false; // SEQUENCIAL_PRODUTO_BASE is not null
    double PRECO_BASE = 0;
    double PRECO_PROMOCAO = 0;
    double PRECO_MINIMO = 0;
    double PRECO_MAXIMO = 0;
};

// Reopens Q_PPL_TABELA_PRECO with the arguments and reads its row (zeros when it gives none).
PriceRow openPriceFunction(dataset::Query &Q_PPL_TABELA_PRECO, const PriceArguments &arguments);

// The unit price the item dialog proposes: the released price, else the promotion, else the
// minimum (or the table price without one), each rounded to four places with halves away from
// zero; an agreement price replaces any but a released one.
double proposedUnitPrice(const PriceRow &row);

} // namespace orders
