// Taking items on the call screen, on the large company:
//   item_add    one product added with its quantity: Enter on its consultation row, the item dialog
//               shown, the quantity typed (the price proposed for it), saved, the product staged and
//               written into the order (the item rules run) up to the refreshed item list with the
//               order's totals and credit / the server statements this sends, run as they are
//               (recorded from our own run)
//   search_key  one key typed into the consultation's search box (description search over every
//               product of the table) up to the grid repainted: reported as time per key, to hold
//               under one frame (16.7 ms)
#include "BenchSupport.h"
#include "attendance/U_TelemarketingAtendimento.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "db/StatementObserver.h"
#include "framework/BandedGridView.h"
#include "framework/Modal.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/U_TelemarketingPedidoItem.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int itemsAdded = 40;

struct Statement {
    QString sql;
    db::Params params;
};

// The call screen of ANA's busiest customer outside any chain, in "Insert" mode, every product of
// its table shown, and products with stock to add.
struct Setup {
    std::unique_ptr<TF_TelemarketingAtendimento> screen;
    framework::ScriptedPrompts prompts; // a benchmark shows no message box
    framework::ScriptedModals modals;   // the item dialog is driven, not waited for
    std::vector<double> products;

    Setup()
    {
        benchsupport::openAgentSession();
        db::Connection &session = Global_Library->DBXConnection;
        session.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
        data::OpenCall &call = data::openCall();
        call.codigo_cliente =
            session
                .scalar(QStringLiteral(
                    "SELECT p.codigo_cliente FROM zelta_ven.pedido p"
                    "  JOIN zelta_fin.cliente_representante cr ON cr.codigo_cliente = p.codigo_cliente"
                    "   AND cr.codigo_representante = 1"
                    "  JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente AND c.cgc_matriz IS NULL"
                    " WHERE p.codigo_empresa = 1 GROUP BY 1 ORDER BY count(*) DESC LIMIT 1"))
                .toDouble();
        call.codigoRepresentante = 1;
        call.codigoEmpresa = 1;
        call.cgc = session
                       .scalar(QStringLiteral("SELECT cgc FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                               {{QStringLiteral("C"), call.codigo_cliente}})
                       .toString();
        call.razao_social_cliente = QStringLiteral("CLIENTE");
        call.inicio_atendimento = F_Data_Servidor();
        screen = std::make_unique<TF_TelemarketingAtendimento>();
        screen->setQueryState(QStringLiteral("Insert"), 0);
        screen->show();
        QApplication::setActiveWindow(screen.get());
        QCoreApplication::processEvents();
        screen->ckbTodosProdutos->click();
        dataset::ClientDataSet &consulta = *screen->DM->CDS_ConsultaPrecos;
        for (int row = 0; row < consulta.recordCount() && int(products.size()) < 2 * itemsAdded + 2; ++row) {
            consulta.moveTo(row);
            if (consulta.fieldByName(QStringLiteral("QTDE_DISPONIVEL_PRODUCAO")).asFloat() > 10)
                products.push_back(consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
        }
    }
    ~Setup()
    {
        const double order = screen->DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
        screen->atendimentoFinalizado = true;
        screen->close();
        screen.reset();
        db::Connection &session = Global_Library->DBXConnection;
        session.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
        for (const char *table : {"zelta_ven.item_pedido", "zelta_ven.pedido"})
            session.execute(QStringLiteral("DELETE FROM %1 WHERE sequencial_pedido = :P").arg(QLatin1String(table)),
                            {{QStringLiteral("P"), order}});
    }

    // The agent adds the product: Enter on its row, 2 typed as the quantity in the dialog (the
    // price proposed for it is kept), saved.
    void addProduct(double product)
    {
        screen->DM->CDS_ConsultaPrecos->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product);
        QTableView *grid = screen->cxGridConsultaPrecos->table();
        grid->setFocus();
        modals.then([](QDialog *window) {
            auto *dialog = static_cast<TF_TelemarketingPedidoItem *>(window);
            QTest::keyClicks(dialog->edtQuantidade, QStringLiteral("2"));
            QTest::keyClick(dialog->edtQuantidade, Qt::Key_Tab);
            dialog->B_Grava->click();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        if (!prompts.shown.isEmpty())
            throw std::runtime_error("the agent was told: " + prompts.shown.last().text.toStdString());
    }
};

Setup *setup = nullptr;

void itemAdd(benchmark::State &state)
{
    std::size_t next = 2;
    for (auto _ : state)
        setup->addProduct(setup->products.at(next++));
    state.counters["items"] = double(setup->screen->DM->CDS_TempItemPedido->recordCount());
}

// What adding the product sends to the server.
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

// The statements of one add replayed for products the screen does not add; their rows are taken
// out afterwards, so that the screen's lists stay its own.
void rawItemAdd(benchmark::State &state)
{
    setup->addProduct(setup->products.at(0)); // the first product also writes the order's header
    const double recorded = setup->products.at(1);
    const std::vector<Statement> sent = recordAdd(recorded);
    db::Connection &session = Global_Library->DBXConnection;
    std::size_t next = 2 + itemsAdded;
    QStringList replayed; // product keys, numbers only
    for (auto _ : state) {
        state.PauseTiming();
        const double product = setup->products.at(next++);
        replayed << QString::number(qint64(product));
        const std::vector<Statement> statements = forProduct(sent, recorded, product);
        state.ResumeTiming();
        session.begin(); // the item write's savepoints need it
        for (const Statement &s : statements)
            benchsupport::fetchAll(session, s.sql, s.params);
        session.commit();
    }
    state.counters["statements"] = double(sent.size());
    const QString products = replayed.join(u',');
    session.execute(
        QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido WHERE sequencial_produto IN (%1)").arg(products));
    session.execute(QStringLiteral(
                        "DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P AND sequencial_produto IN (%1)")
                        .arg(products),
                    {{QStringLiteral("P"),
                      setup->screen->DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()}});
}

// One key into the search box, by description, up to the grid repainted: a letter typed, then
// taken back, in turns.
void searchKey(benchmark::State &state)
{
    TF_TelemarketingAtendimento &screen = *setup->screen;
    screen.rbDescricao->click();
    QLineEdit *box = screen.EdtPesquisa;
    QWidget *grid = screen.cxGridConsultaPrecos->table()->viewport();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("CO"));
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::keyClick(box, Qt::Key_S);
        typed = !typed;
        grid->repaint();
    }
    state.counters["products"] = double(screen.DM->CDS_ConsultaPrecos->recordCount());
    box->clear();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
    benchmark::RegisterBenchmark("search_key", searchKey)->Unit(benchmark::kMillisecond)->Iterations(40)->UseRealTime();
    benchsupport::runAndReportRatios({{"item_add", "item_add", "raw_item_add"}});
    delete setup;
    delete Global_Library;
    Global_Library = nullptr;
    tmtest::closeConnections();
    return 0;
}
