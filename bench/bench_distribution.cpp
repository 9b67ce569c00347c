// The chain distribution page of the call screen on the large company against the raw fetch of
// its rows:
//   chain_distribution  choosing the page "Distribuição Rede" of an order being changed, of a
//                       store of the chain SUPERBOM, with 200 items spread over 50 stores: the
//                       rows completed, the grid rebuilt and painted, the stock test run /
//                       the page's rows (every item with its distribution row) read to their
//                       end, forward only
#include "BenchSupport.h"
#include "attendance/U_TelemarketingAtendimento.h"
#include "data/OpenCall.h"
#include "data/SharedStatements.h"
#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int itemCount = 200;
constexpr int storeCount = 50;
constexpr double store = 1002; // a store of SUPERBOM; the chain's stores are customers 1001 and on

double order = 0;
std::unique_ptr<TF_TelemarketingAtendimento> screen;

// The order, its items (10 boxes each of the first products of table 1) and a distribution row
// per item giving every one of the 50 stores one box.
void addOrder()
{
    db::Connection &c = Global_Library->DBXConnection;
    order = F_Proximo_Sequencial(QStringLiteral("zelta_ven.sq_pedido"));
    const db::Params key{{QStringLiteral("P"), order}};
    c.execute(
        QStringLiteral(
            "INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
            " codigo_representante, situacao, fechado, distribuicao_rede, data_emissao, data_criacao,"
            " sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca)"
            " VALUES (:P::numeric, :P::numeric::text, 1, :C::numeric, 1, 'E', 0, 1, date_trunc('day', zelta.sysdate()),"
            " zelta.sysdate(), 1, 1, 1, 1)"),
        {{QStringLiteral("P"), order}, {QStringLiteral("C"), store}});
    c.execute(
        QStringLiteral(
            "INSERT INTO zelta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
            " tipo_unidade_medida, quantidade, quantidade_original, valor_unitario)"
            " SELECT nextval('zelta_ven.sq_item_pedido'), :P::numeric, t.sequencial_produto, 'U', 100, 100, t.preco"
            "   FROM zelta_ven.item_tabela_preco t"
            "  WHERE t.sequencial_tabela_preco = 1"
            "  ORDER BY t.sequencial_produto LIMIT :N"),
        {{QStringLiteral("P"), order}, {QStringLiteral("N"), itemCount}});
    c.execute(
        data::sql::expand(
            QStringLiteral(
                "INSERT INTO zelta_ven.pedido_distribuicao_rede (sequencial_item_pedido, {CLIENTES}, {QUANTIDADES})"
                " SELECT i.sequencial_item_pedido, {LOJAS}, {UNIDADES}"
                "   FROM zelta_ven.item_pedido i WHERE i.sequencial_pedido = :P"),
            {{QStringLiteral("CLIENTES"), data::sql::eachSlot(QStringLiteral("codigo_cliente_%1"))},
             {QStringLiteral("QUANTIDADES"), data::sql::eachSlot(QStringLiteral("quantidade_%1"))},
             {QStringLiteral("LOJAS"), data::sql::eachSlot(QStringLiteral("1000 + %1"))},
             {QStringLiteral("UNIDADES"), data::sql::eachSlot(QStringLiteral("1"))}}),
        key);
}

// Its items and distribution rows go with it.
void removeOrder()
{
    Global_Library->DBXConnection.execute(QStringLiteral("DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                                          {{QStringLiteral("P"), order}});
}

// The call screen in "Edit" mode on the order, shown on its products page.
void openScreen()
{
    data::OpenCall &call = data::openCall();
    call = data::OpenCall{};
    db::Cursor row = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT cgc, cgc_matriz FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
        {{QStringLiteral("C"), store}});
    row.next();
    call.codigo_cliente = store;
    call.codigoRepresentante = 1;
    call.codigoEmpresa = 1;
    call.empresa_selecionada = 1;
    call.cond_pagamento = 1;
    call.tab_preco = 1;
    call.cat_pedido = 1;
    call.cgc = row.value(0).toString();
    call.cgc_matriz = row.value(1).toString();
    call.inicio_atendimento = F_Data_Servidor();
    screen = std::make_unique<TF_TelemarketingAtendimento>();
    screen->setQueryState(QStringLiteral("Edit"), order);
    screen->show();
    QApplication::processEvents();
    screen->PageControl1->setCurrentWidget(screen->TabResumo);
    screen->PageControlItens->setCurrentWidget(screen->TabProdutos);
    QApplication::processEvents();
}

void closeScreen()
{
    screen->atendimentoFinalizado = true;
    screen->close();
    screen.reset();
}

void rawFetch(benchmark::State &state)
{
    const QString sql = data::statements::itemDistribuicaoRede().sql;
    int rows = 0;
    for (auto _ : state)
        rows = benchsupport::fetchAll(Global_Library->DBXConnection, sql,
                                      {{QStringLiteral("SEQUENCIAL_PEDIDO"), order}});
    state.counters["rows"] = rows;
}

void distributionPage(benchmark::State &state)
{
    int rows = 0;
    for (auto _ : state) {
        screen->PageControlItens->setCurrentWidget(screen->TabDistribuicaoRede);
        QApplication::processEvents(); // the page painted
        state.PauseTiming();
        rows = screen->DM->CDS_ItemDistribuicaoRede->recordCount();
        screen->PageControlItens->setCurrentWidget(screen->TabProdutos);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    state.counters["stores"] = storeCount;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchsupport::openAgentSession();
    addOrder();
    openScreen();
    benchmark::RegisterBenchmark("chain_distribution_raw_fetch", rawFetch)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchmark::RegisterBenchmark("chain_distribution", distributionPage)->Unit(benchmark::kMillisecond)->MinTime(3);
    benchsupport::runAndReportRatios({{"chain_distribution", "chain_distribution", "chain_distribution_raw_fetch"}});
    closeScreen();
    removeOrder();
    delete Global_Library;
    Global_Library = nullptr;
    tmtest::closeConnections();
    return 0;
}
