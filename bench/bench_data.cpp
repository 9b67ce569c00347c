// The shared data module against a hand-made reference, on the large company:
//   price_consultation_20000   opening CDS_ConsultaPrecos for the company's largest price table /
//                              a raw forward-only fetch of the same statement with the same values
//   keyed_list_20000           the products of that consultation listed under a keyed list in one
//                              statement / the same list filled one value at a time
#include "data/U_DMTelemarketing.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "BenchSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

// The module's session as agent ANA on company 1, and the price consultation of the company's
// largest table for ANA's busiest customer.
struct Setup {
    TDMTelemarketing *dm = nullptr;
    db::Params values;

    Setup()
    {
        benchsupport::openAgentSession();
        db::Connection &session = Global_Library->DBXConnection;
        const QVariant table = session.scalar(QStringLiteral(
            "SELECT i.sequencial_tabela_preco FROM zelta_ven.item_tabela_preco i"
            " JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = i.sequencial_tabela_preco"
            " WHERE t.codigo_empresa = 1 AND t.tipo_preco = 'UN' GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"));
        const QVariant customer = session.scalar(QStringLiteral(
            "SELECT codigo_cliente FROM zelta_ven.pedido WHERE codigo_empresa = 1 AND codigo_representante = 1"
            " GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"));
        dm = new TDMTelemarketing;
        dataset::Query &q = *dm->Q_ConsultaPrecos;
        const std::pair<const char *, QVariant> params[] = {
            {"CONDICAO_DESCONTO_ACRESCER", 1.0}, {"CONDICAO_DESCONTO_VALOR", 2.5}, {"sequencial_tabela_preco", table},
            {"ID_CAMPANHA_FIFO", 0.0},           {"CODIGO_EMPRESA", 1.0},          {"sequencial_condicao_pagamento", 5.0},
            {"codigo_representante", 1.0},       {"CODIGO_CLIENTE", customer}};
        for (const auto &[name, value] : params)
            q.paramByName(QLatin1String(name)).setAsFloat(value.toDouble());
        for (const dataset::Param &p : q.params())
            values.set(p.name(), p.value());
    }
    ~Setup()
    {
        delete dm;
        delete Global_Library;
        Global_Library = nullptr;
    }
};

Setup *setup = nullptr;

void rawFetch(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state)
        rows = benchsupport::fetchAll(Global_Library->DBXConnection, setup->dm->Q_ConsultaPrecos->sql(), setup->values);
    state.counters["rows"] = rows;
}

void priceConsultation(benchmark::State &state)
{
    dataset::ClientDataSet &cds = *setup->dm->CDS_ConsultaPrecos;
    for (auto _ : state) {
        state.PauseTiming();
        cds.close();
        state.ResumeTiming();
        cds.open();
    }
    state.counters["rows"] = cds.recordCount();
}

// The consultation's products, as the call screen lists them for the product search.
QVariantList consultationProducts()
{
    dataset::ClientDataSet &cds = *setup->dm->CDS_ConsultaPrecos;
    if (!cds.active())
        cds.open();
    QVariantList products;
    const int column = cds.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index();
    for (int row = 0; row < cds.recordCount(); ++row)
        products << cds.value(row, column);
    return products;
}

void keyedListOneByOne(benchmark::State &state)
{
    const QVariantList products = consultationProducts();
    for (auto _ : state) {
        P_Limpa_Clausula_In(12);
        for (const QVariant &product : products)
            P_Insere_Clausula_In(12, product);
    }
    state.counters["rows"] = double(products.size());
}

void keyedListInOneStatement(benchmark::State &state)
{
    const QVariantList products = consultationProducts();
    for (auto _ : state) {
        P_Limpa_Clausula_In(12);
        P_Insere_Clausula_In(12, products);
    }
    state.counters["rows"] = double(products.size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setup = new Setup;
    benchmark::RegisterBenchmark("raw_fetch_price_consultation", rawFetch)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("price_consultation_20000", priceConsultation)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("keyed_list_one_by_one", keyedListOneByOne)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
    benchmark::RegisterBenchmark("keyed_list_20000", keyedListInOneStatement)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
    benchsupport::runAndReportRatios({{"price_consultation_20000", "price_consultation_20000", "raw_fetch_price_consultation"},
                                      {"keyed_list_20000", "keyed_list_20000", "keyed_list_one_by_one"}});
    delete setup;
    tmtest::closeConnections();
    return 0;
}
