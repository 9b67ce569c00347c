// Taking items, on the large company:
//   item_add   one product added with its quantity: the item dialog shown, the quantity typed (the
//              price proposed for it), saved, the product staged and written into the order (the
//              item rules run) up to the refreshed item list with the order's totals /
//              the server statements this sends, run as they are (recorded from our own run)
#include "BenchSupport.h"
#include "CallScreenStandIn.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "db/StatementObserver.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/ItemStaging.h"
#include "orders/U_TelemarketingPedidoItem.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int itemsAdded = 40;

struct Statement {
    QString sql;
    db::Params params;
};

// The call screen's module with a price consultation of the company's largest table for agent ANA's
// busiest customer, and an order of that customer being taken.
struct Setup {
    ordtest::CallScreenStandIn screen;
    TDMTelemarketing *dm = nullptr;
    double table = 0;
    double customer = 0;
    double order = 0;
    std::vector<double> products; // with stock, in the consultation

    Setup()
    {
        benchsupport::openAgentSession();
        db::Connection &session = Global_Library->DBXConnection;
        data::openCall().codigoEmpresa = 1;
        table =
            session
                .scalar(QStringLiteral(
                    "SELECT i.sequencial_tabela_preco FROM zelta_ven.item_tabela_preco i"
                    " JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = i.sequencial_tabela_preco"
                    " WHERE t.codigo_empresa = 1 AND t.tipo_preco = 'UN' GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
                .toDouble();
        customer =
            session
                .scalar(QStringLiteral(
                    "SELECT codigo_cliente FROM zelta_ven.pedido WHERE codigo_empresa = 1 AND codigo_representante = 1"
                    " GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
                .toDouble();
        dm = new TDMTelemarketing(&screen);
        dm->CDS_Item = dm->CDS_TempItemPedido;
        dm->Q_TempItemPedido->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setAsFloat(table);
        dataset::Query &q = *dm->Q_ConsultaPrecos;
        const std::pair<const char *, double> params[] = {
            {"CONDICAO_DESCONTO_ACRESCER", 0}, {"CONDICAO_DESCONTO_VALOR", 0}, {"sequencial_tabela_preco", table},
            {"ID_CAMPANHA_FIFO", 0},           {"CODIGO_EMPRESA", 1},          {"sequencial_condicao_pagamento", 1},
            {"codigo_representante", 1},       {"CODIGO_CLIENTE", customer}};
        for (const auto &[name, value] : params)
            q.paramByName(QLatin1String(name)).setAsFloat(value);
        dataset::ClientDataSet &consulta = *dm->CDS_ConsultaPrecos;
        consulta.open();
        for (int row = 0; row < consulta.recordCount() && int(products.size()) < 3 * itemsAdded; ++row) {
            consulta.moveTo(row);
            if (consulta.fieldByName(QStringLiteral("QTDE_DISPONIVEL_PRODUCAO")).asFloat() > 10)
                products.push_back(consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
        }
    }
    ~Setup()
    {
        dropOrder();
        delete dm;
        delete Global_Library;
        Global_Library = nullptr;
    }

    // A new order of the customer, open as the header, with nothing staged.
    void newOrder()
    {
        dropOrder();
        db::Connection &session = Global_Library->DBXConnection;
        order = F_Proximo_Sequencial(QStringLiteral("ZELTA_VEN.SQ_PEDIDO"));
        session.execute(
            QStringLiteral(
                "INSERT INTO zelta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                " codigo_representante, situacao, data_emissao, data_criacao, sequencial_categoria_pedido,"
                " sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca)"
                " VALUES (:P::numeric, (:P::numeric)::text, 1, :C, 1, 'A', date_trunc('day', zelta.sysdate()), "
                "zelta.sysdate(), 1, :T, 1, 1)"),
            {{QStringLiteral("P"), order}, {QStringLiteral("C"), customer}, {QStringLiteral("T"), table}});
        dataset::Query &q = *dm->Q_Pedido;
        dm->CDS_Pedido->close();
        q.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(customer);
        q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(1);
        q.paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(order);
        dm->CDS_Pedido->open();
        session.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
        dm->CDS_TempItemPedido->close();
        dm->CDS_TempItemPedido->open();
    }
    void dropOrder()
    {
        if (order == 0)
            return;
        db::Connection &session = Global_Library->DBXConnection;
        session.execute(QStringLiteral("DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P"),
                        {{QStringLiteral("P"), order}});
        session.execute(QStringLiteral("DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                        {{QStringLiteral("P"), order}});
        order = 0;
    }

    // The agent adds the product: the dialog over its consultation row, 2 typed as the quantity
    // (the price proposed for it is kept), saved, and the product staged.
    void addProduct(double product)
    {
        dataset::ClientDataSet &consulta = *dm->CDS_ConsultaPrecos;
        consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product);
        consulta.edit();
        TF_TelemarketingPedidoItem dialog(screen);
        dialog.DS_TempItem = dm->DTS_ConsultaPrecos;
        dialog.FieldCodigoProduto = QStringLiteral("CODIGO_PRODUTO");
        dialog.FieldDescricao = QStringLiteral("DESCRICAO");
        dialog.FieldTipoMedida = QStringLiteral("UNIDADE_MEDIDA_PEDIDO");
        dialog.FieldQuantidade = QStringLiteral("QUANTIDADE");
        dialog.FieldValorUnitario = QStringLiteral("VALOR_UNITARIO");
        dialog.FieldValorTotal = QStringLiteral("VALOR_TOTAL");
        dialog.FieldUnidadeEstoque = QStringLiteral("QTDE_DISPONIVEL_PRODUCAO");
        dialog.FieldPesoEstoque = QStringLiteral("PESO_DISPONIVEL_PRODUCAO");
        dialog.FieldObservacoes = QStringLiteral("OBSERVACAO_ITEM");
        dialog.edtCodigoProduto->setReadOnly(true);
        // Shown as showModal shows it, without waiting for the window system's activation.
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        QCoreApplication::processEvents();
        QTest::keyClicks(dialog.edtQuantidade, QStringLiteral("2"));
        QTest::keyClick(dialog.edtQuantidade, Qt::Key_Tab);
        dialog.B_Grava->click();
        if (!dialog.gravar)
            throw std::runtime_error("the item dialog did not save");
        orders::ItemStaging(*dm, orders::OrderMode::Insert).InsereProdutos();
        if (!prompts.shown.isEmpty())
            throw std::runtime_error("the agent was told: " + prompts.shown.last().text.toStdString());
    }

    framework::ScriptedPrompts prompts; // a benchmark shows no message box
};

Setup *setup = nullptr;

void itemAdd(benchmark::State &state)
{
    setup->newOrder();
    std::size_t next = 0;
    for (auto _ : state)
        setup->addProduct(setup->products.at(next++));
    state.counters["items"] = double(setup->dm->CDS_TempItemPedido->recordCount());
}

// Records what adding `product` sends to the server.
std::vector<Statement> recordAdd(double product)
{
    std::vector<Statement> sent;
    db::setStatementObserver([&sent](const QString &sql, const db::Params &params) { sent.push_back({sql, params}); });
    setup->addProduct(product);
    db::setStatementObserver({});
    return sent;
}

// The recorded statements for another product: its key and code in place of the recorded one's.
std::vector<Statement> forProduct(std::vector<Statement> statements, double recorded, double product)
{
    const auto codeOf = [](double key) {
        return Global_Library->DBXConnection
            .scalar(QStringLiteral("SELECT codigo_produto FROM zelta_ven.produto WHERE sequencial_produto = :P"),
                    {{QStringLiteral("P"), key}})
            .toString();
    };
    const QString recordedCode = codeOf(recorded);
    const QString code = codeOf(product);
    for (Statement &s : statements)
        for (const auto &[name, value] : s.params.items()) {
            if (value.typeId() == QMetaType::Double && value.toDouble() == recorded)
                s.params.set(name, product);
            else if (value.typeId() == QMetaType::QString && value.toString() == recordedCode)
                s.params.set(name, code);
        }
    return statements;
}

void rawItemAdd(benchmark::State &state)
{
    setup->newOrder();
    const double recorded = setup->products.back();
    const std::vector<Statement> sent = recordAdd(recorded); // on the same order, one item ahead
    db::Connection &session = Global_Library->DBXConnection;
    std::size_t next = itemsAdded;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<Statement> statements = forProduct(sent, recorded, setup->products.at(next++));
        state.ResumeTiming();
        session.begin();
        for (const Statement &s : statements)
            benchsupport::fetchAll(session, s.sql, s.params);
        session.commit();
    }
    state.counters["statements"] = double(sent.size());
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    setup = new Setup;
    benchmark::RegisterBenchmark("raw_item_add", rawItemAdd)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(itemsAdded)
        ->UseRealTime();
    benchmark::RegisterBenchmark("item_add", itemAdd)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(itemsAdded)
        ->UseRealTime();
    benchsupport::runAndReportRatios({{"item_add", "item_add", "raw_item_add"}});
    delete setup;
    tmtest::closeConnections();
    return 0;
}
