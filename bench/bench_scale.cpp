// Per-call work against the size of the company: the same statements on the large company and on the
// demo one, in the same run; "ratio NAME_scale" = time on the large company / time on the demo one.
//   item_add_insert_scale    one product added to a new order that has eleven: staged, the item
//                            rules' lookups and credit rows, the price function, written into the
//                            order, the staging list reopened, the credit figures refreshed
//   order_change_open_scale  an order opened for change: its header, its items (Q_ItemPedidoEdicao)
//                            and the credit rows of the summary page
//   credit_figures_scale     the call screen's credit figures of a customer
// Each company's case is chosen by the same rule: agent ANA's open order with the most items of a
// customer outside chains, and that customer. Nothing is compared without the large company.
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "BenchSupport.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace {

// The company and agent numbers are doubles, like the other keys in this file, and go into the
// query parameters as they are. The SQL text below writes the same company, agent and price table
// as a literal 1, so a change here must be made there too.
constexpr double company = 1;
constexpr double agent = 1;
// The product query asks for one more than this, twelve in all: the constructor adds the first
// eleven, and the twelfth is left for the benchmark.
constexpr int stagedBefore = 11; // the new order's items before the one added

// The parameters go on the query while the cache is what gets closed and opened. Closing comes
// first, so that the open fetches rows for the new values instead of keeping those of the pass
// before. Parameters missing from values are not touched here.
void reopen(dataset::ClientDataSet &cache, dataset::Query &query, const db::Params &values)
{
    cache.close();
    for (const auto &[name, value] : values.items())
        query.paramByName(name).setValue(value);
    cache.open();
}

// The same order of close, set and open, for queries that are read directly, with no client cache
// on top.
void reopen(dataset::Query &query, const db::Params &values)
{
    query.close();
    for (const auto &[name, value] : values.items())
        query.paramByName(name).setValue(value);
    query.open();
}

// One company's session, data module and case.
struct Company {
    // The struct owns both objects: the destructor deletes the data module first and then the
    // library, whose session the module works on.
    TGlobal_Library *library = nullptr;
    TDMTelemarketing *dm = nullptr;
    double customer = 0;
    double orderToChange = 0;
    // Key of the order made for this run. It is the one that addItem writes to, while
    // orderToChange is an existing order that is merely read and copied.
    double newOrder = 0;
    QVariantList products; // sold by weight, in table 1 with stock; the last one is the product added

    // Global_Library is switched before anything else, since F_Proximo_Sequencial and the data
    // module are handed no connection. The steps then build on one another: the chosen order gives
    // the customer and the row to copy, the copy gives newOrder, and addItem needs newOrder, the
    // products and dm.
    explicit Company(const QString &database)
    {
        library = benchsupport::openAgentLibrary(database);
        Global_Library = library;
        db::Connection &c = library->DBXConnection;
        // The join to the items gives one row per item, so count(*) after grouping is the order's
        // number of items. Equal counts are settled by the lowest order key, which makes the
        // choice repeatable from run to run.
        db::Cursor chosen = c.select(QStringLiteral(
            "SELECT p.sequencial_pedido, p.codigo_cliente FROM zelta_ven.pedido p"
            "  JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente AND c.cgc_matriz IS NULL"
            "  JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido"
            " WHERE p.codigo_empresa = 1 AND p.codigo_representante = 1 AND p.situacao IN ('E', 'A')"
            " GROUP BY 1, 2 ORDER BY count(*) DESC, 1 LIMIT 1"));
        chosen.next();
        orderToChange = chosen.value(0).toDouble();
        customer = chosen.value(1).toDouble();
        // Sorting by key before the limit gives the same products on each run over the same data.
        // The first eleven are indexed below, so at least that many must be found, and a twelfth
        // for the measured product to be a new one.
        db::Cursor found = c.select(QStringLiteral(
            "SELECT p.sequencial_produto FROM zelta_ven.produto p"
            " JOIN zelta_ven.item_tabela_preco t ON t.sequencial_produto = p.sequencial_produto AND t.sequencial_tabela_preco = 1"
            " WHERE p.forma_expedicao_padrao = 'P'"
            "   AND p.sequencial_linha IN (SELECT sequencial_linha FROM zelta_ven.linha_representante WHERE codigo_representante = 1)"
            "   AND EXISTS (SELECT 1 FROM zelta_mat.saldo_estoque s WHERE s.codigo_material = p.codigo_material AND s.codigo_empresa = 1)"
            " ORDER BY p.sequencial_produto LIMIT :N"),
            {{QStringLiteral("N"), stagedBefore + 1}});
        while (found.next())
            products << found.value(0);
        // A new order of the customer, like the one taken during a call, with eleven items staged and written.
        newOrder = F_Proximo_Sequencial(QStringLiteral("zelta_ven.sq_pedido"));
        // jsonb_populate_record starts from the source row and replaces just the columns named in
        // the object. The copy therefore keeps the customer, region, category and payment terms
        // that the price and credit lookups read later, but has its own key and number, today's
        // date and price table 1.
        c.execute(QStringLiteral(
                      "INSERT INTO zelta_ven.pedido SELECT (jsonb_populate_record(p, jsonb_build_object("
                      " 'sequencial_pedido', :N::numeric, 'numero_pedido', :N::numeric::text, 'situacao', 'E', 'fechado', 0,"
                      " 'sequencial_tabela_preco', 1, 'data_emissao', date_trunc('day', zelta.sysdate())))).*"
                      " FROM zelta_ven.pedido p WHERE p.sequencial_pedido = :O"),
                  {{QStringLiteral("N"), newOrder}, {QStringLiteral("O"), orderToChange}});
        // The eleven items go through addItem, the same path that is measured, so the order and
        // the staging list are filled just as the timed pass will find them.
        dm = new TDMTelemarketing;
        for (int i = 0; i < stagedBefore; ++i)
            addItem(products[i].toDouble());
    }
    ~Company()
    {
        // Both companies live in one process, and Global_Library may point at the other one or be
        // null by now. It is set back to this company while the module is deleted, and cleared at
        // the end because the library it points to is gone.
        Global_Library = library;
        delete dm;
        library->DBXConnection.execute(QStringLiteral("DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = :N"),
                                       {{QStringLiteral("N"), newOrder}});
        delete library;
        Global_Library = nullptr;
    }

    // The column name is put into the text because a name cannot be bound as a parameter; callers
    // pass literals from this file. Nothing is cached: addItem calls this five times, and those
    // five round trips are part of the measured time.
    QVariant order(const char *column) const
    {
        return library->DBXConnection.scalar(QStringLiteral("SELECT %1 FROM zelta_ven.pedido WHERE sequencial_pedido = :N")
                                                 .arg(QLatin1String(column)),
                                             {{QStringLiteral("N"), newOrder}});
    }

    // The statements of one product added to the new order (10 kg at the table price).
    void addItem(double product)
    {
        // All the statements go through this one session, so the write further down sees what the
        // staging did. The steps keep their order: price, staging, rules, write into the order,
        // refreshed credit figures.
        db::Connection &c = library->DBXConnection;
        const db::Params productKey{{QStringLiteral("P"), product}};
        // The price is read first because both the staging statement and the item written into the
        // order take it as :V. The staging statement tries an UPDATE and inserts when that touched
        // no row, so a product staged twice still has one row.
        const QVariant price = c.scalar(QStringLiteral("SELECT preco FROM zelta_ven.item_tabela_preco"
                                                       " WHERE sequencial_tabela_preco = 1 AND sequencial_produto = :P"),
                                        productKey);
        // staged
        c.execute(QStringLiteral(
                      "WITH alterado AS (UPDATE zelta_crm.temp_item_pedido SET quantidade = 10, valor_unitario = :V::numeric,"
                      " valor_total = 10 * :V::numeric, tipo_unidade_medida = 'P' WHERE sequencial_produto = :P::numeric RETURNING 1)"
                      " INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, valor_unitario, modo_embarque,"
                      " tipo_unidade_medida, valor_total, id_campanha_fifo)"
                      " SELECT :P::numeric, 10, :V::numeric, 'P', 'P', 10 * :V::numeric, 0 WHERE NOT EXISTS (SELECT 1 FROM alterado)"),
                  {{QStringLiteral("P"), product}, {QStringLiteral("V"), price}});
        // The list is fetched again after the staging so that it holds the new row, which the
        // locate further down has to find.
        reopen(*dm->CDS_TempItemPedido, *dm->Q_TempItemPedido, {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), 1.0}});
        // the item rules: product, category, credit and price
        const QString codigo = c.scalar(QStringLiteral("SELECT codigo_produto FROM zelta_ven.produto WHERE sequencial_produto = :P"),
                                        productKey).toString();
        // Three columns are selected, but scalar hands back a single value, the first one, which
        // is passed on below as SEQUENCIAL_LINHA. The column order in this statement therefore
        // matters.
        const QVariant line = c.scalar(QStringLiteral("SELECT sequencial_linha, sequencial_produto, peso_liquido"
                                                      " FROM zelta_ven.produto WHERE codigo_produto = :C"),
                                       {{QStringLiteral("C"), codigo}});
        const QVariant category = order("sequencial_categoria_pedido");
        // The result is dropped here and in the next lookup: these statements are run for their
        // cost. Removing them as unused would make the measured add lighter than the work it
        // stands for.
        c.scalar(QStringLiteral("SELECT tolerancia FROM zelta_ven.categoria_pedido WHERE sequencial_categoria_pedido = :S"),
                 {{QStringLiteral("S"), category}});
        c.scalar(QStringLiteral("SELECT peso_liquido, codigo_unidade_medida FROM zelta_ven.produto WHERE sequencial_produto = :P"),
                 productKey);
        reopen(*dm->Q_ValorTotalPedido, {{QStringLiteral("SEQUENCIAL_PRODUTO"), product}});
        reopen(*dm->Q_LimiteCliente, {{QStringLiteral("TOLERANCIA"), 0.0}, {QStringLiteral("SEQUENCIAL_PEDIDO"), newOrder},
                                      {QStringLiteral("CLIENTE"), customer}});
        reopen(*dm->Q_Categoria_Limite, {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), category}});
        // The credit rows are asked for with the new order's key. openOrderForChange uses the same
        // two queries with 0 in that place, so the two sets of parameters are not interchangeable.
        const db::Params credit{{QStringLiteral("CODIGO_CLIENTE"), customer}, {QStringLiteral("CODIGO_EMPRESA"), company},
                                {QStringLiteral("SEQUENCIAL_PEDIDO"), newOrder}};
        reopen(*dm->CDS_Credito_Cliente, *dm->Q_Credito_Cliente, credit);
        reopen(*dm->CDS_Credito_Rede, *dm->Q_Credito_Rede, credit);
        c.scalar(QStringLiteral("SELECT t.tipo_preco, c.condicao_pagamento_vista FROM zelta_ven.tabela_preco t, zelta.config_zelta c"
                                " WHERE t.sequencial_tabela_preco = 1"));
        // The price query takes its inputs from the order row, read through order(), from the line
        // key found above and from the fixed 10 kg, given as PESO. Its answer is not used: the
        // item is written at the table price.
        reopen(*dm->Q_PPL_TABELA_PRECO,
               {{QStringLiteral("SEQ_TABELA_PRECO"), 1.0}, {QStringLiteral("SEQ_PRODUTO"), product},
                {QStringLiteral("CODIGO_EMPRESA"), company}, {QStringLiteral("CODIGO_CLIENTE"), customer},
                {QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), order("sequencial_condicao_pagamento")},
                {QStringLiteral("DATA"), order("data_emissao")}, {QStringLiteral("SEQUENCIAL_LINHA"), line},
                {QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), order("sequencial_regiao_venda")},
                {QStringLiteral("CODIGO_REPRESENTANTE"), agent}, {QStringLiteral("SEQ_ESPECIE_COBRANCA"), order("id_especie_cobranca")},
                {QStringLiteral("ID_SECAO_COMERCIAL"), 0.0}, {QStringLiteral("PESO"), 10.0},
                {QStringLiteral("QUANTIDADE_PREVISTA"), 0.0}, {QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), 0.0},
                {QStringLiteral("ID_CAMPANHA_FIFO"), 0.0}});
        // The edits below work on the current row, so the locate has to come first. The total
        // agrees with what the staging statement wrote: at a price of 3.50, ten units give 35.00.
        dataset::ClientDataSet &staged = *dm->CDS_TempItemPedido;
        staged.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product);
        staged.edit();
        staged.fieldByName(QStringLiteral("VALOR_TOTAL")).setValue(10 * price.toDouble());
        staged.post();
        // written into the order, in a transaction of its own
        c.begin();
        const db::Params item{{QStringLiteral("PEDIDO"), newOrder}, {QStringLiteral("P"), product}, {QStringLiteral("V"), price}};
        // execute returns the number of rows touched. Zero means the order does not have the
        // product yet, and the server function then inserts it. Because the benchmark removes the
        // product after each pass, the next pass goes the insert way again, as the name of the
        // case says.
        if (c.execute(QStringLiteral("UPDATE zelta_ven.item_pedido SET quantidade = 10, valor_unitario = :V, tipo_unidade_medida = 'P'"
                                     " WHERE sequencial_pedido = :PEDIDO AND sequencial_produto = :P"),
                      item) == 0)
            c.execute(QStringLiteral(
                          "SELECT zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(1, :P, p.codigo_empresa, p.codigo_cliente,"
                          " p.sequencial_condicao_pagamento, p.data_emissao, pr.sequencial_linha, p.sequencial_regiao_venda,"
                          " p.codigo_representante, p.sequencial_pedido, NULL, 'P', 'P', :V, 10, 0, 'DV', NULL, NULL, NULL, 0)"
                          " FROM zelta_ven.pedido p, zelta_ven.produto pr WHERE p.sequencial_pedido = :PEDIDO AND pr.sequencial_produto = :P"),
                      item);
        const QVariant key = c.scalar(QStringLiteral("select sequencial_item_pedido from zelta_ven.item_pedido"
                                                     " where sequencial_pedido = :PEDIDO and sequencial_produto = :P"),
                                      item);
        // The list still stands on the row located above, as nothing since then has moved it. The
        // key ties the staged row to the order item just written.
        staged.edit();
        staged.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).setValue(key);
        staged.post();
        c.commit();
        // The list is reopened twice on purpose, once for the write and once for the staging.
        // Folding the two into one would drop a fetch from the measured work.
        staged.close(); // after the write
        staged.open();
        staged.close(); // after the staging
        staged.open();
        // the credit figures after the change
        const db::Params finance{{QStringLiteral("CODIGO_CLIENTE"), customer}, {QStringLiteral("CODIGO_EMPRESA"), company}};
        reopen(*dm->CDS_Financeiro, *dm->Q_Financeiro, finance);
        reopen(*dm->CDS_FinanceiroRede, *dm->Q_FinanceiroRede, finance);
    }

    // Takes the product out of both tables so that the next pass again starts from eleven items.
    // It works on the server directly and leaves the client list alone, and it is called with the
    // clock stopped.
    void removeItem(double product)
    {
        db::Connection &c = library->DBXConnection;
        const db::Params item{{QStringLiteral("PEDIDO"), newOrder}, {QStringLiteral("P"), product}};
        c.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido WHERE sequencial_produto = :P"), item);
        c.execute(QStringLiteral("DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :PEDIDO AND sequencial_produto = :P"),
                  item);
    }

    // Four caches are filled: the header, the items and the two credit ones. Nothing is written,
    // so passes can follow one another with no clean-up between them.
    void openOrderForChange()
    {
        reopen(*dm->CDS_Pedido, *dm->Q_Pedido,
               {{QStringLiteral("CODIGO_CLIENTE"), customer}, {QStringLiteral("CODIGO_EMPRESA"), company},
                {QStringLiteral("SEQUENCIAL_PEDIDO"), orderToChange}});
        reopen(*dm->CDS_ItemPedidoEdicao, *dm->Q_ItemPedidoEdicao, {{QStringLiteral("SEQUENCIAL_PEDIDO"), orderToChange}});
        const db::Params credit{{QStringLiteral("CODIGO_CLIENTE"), customer}, {QStringLiteral("CODIGO_EMPRESA"), company},
                                {QStringLiteral("SEQUENCIAL_PEDIDO"), 0.0}};
        reopen(*dm->CDS_Credito_Cliente, *dm->Q_Credito_Cliente, credit);
        reopen(*dm->CDS_Credito_Rede, *dm->Q_Credito_Rede, credit);
    }

    void openCreditFigures()
    {
        const db::Params finance{{QStringLiteral("CODIGO_CLIENTE"), customer}, {QStringLiteral("CODIGO_EMPRESA"), company}};
        reopen(*dm->CDS_Financeiro, *dm->Q_Financeiro, finance);
        reopen(*dm->CDS_FinanceiroRede, *dm->Q_FinanceiroRede, finance);
        // The cache is closed before list 1 is cleared and given this customer, and opened after
        // it, so the open runs with the list as set in this pass. Moving the open up would run it
        // on an earlier content.
        dm->CDS_DadosCredito->close();
        P_Limpa_Clausula_In(1);
        P_Insere_Clausula_In(1, customer);
        dm->CDS_DadosCredito->open();
    }
};

// Made in main after the application object and deleted there before it goes, since their sessions
// and data modules must not outlive it.
Company *large = nullptr;
Company *demo = nullptr;

void itemAddInsert(benchmark::State &state, Company *company)
{
    // The companies take turns in one process and the last one built leaves its own library here,
    // so each benchmark selects its company before it does anything.
    Global_Library = company->library;
    const double product = company->products.last().toDouble();
    for (auto _ : state) {
        company->addItem(product);
        // The removal is kept out of the time, but it must happen in each pass: without it the
        // second pass would find the product in the order and measure an update.
        state.PauseTiming();
        company->removeItem(product);
        state.ResumeTiming();
    }
    // Shows twelve when all products were found: eleven from the constructor and the added one,
    // which is still in the client list because removeItem does not refresh it.
    state.counters["items"] = company->dm->CDS_TempItemPedido->recordCount();
}

void orderChangeOpen(benchmark::State &state, Company *company)
{
    Global_Library = company->library;
    for (auto _ : state)
        company->openOrderForChange();
    state.counters["items"] = company->dm->CDS_ItemPedidoEdicao->recordCount();
}

void creditFigures(benchmark::State &state, Company *company)
{
    Global_Library = company->library;
    for (auto _ : state)
        company->openCreditFigures();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Takes the benchmark library's own options out of argc and argv before the cases are
    // registered.
    benchmark::Initialize(&argc, argv);
    // With no large company there is nothing to compare, so the program says so and ends with 0,
    // which a calling script does not take for a failure.
    if (benchsupport::benchDatabase() != QStringLiteral("zelta_large")) {
        std::printf("bench_scale: the large company is not loaded (ERP_SCALE=large tools/cluster.sh ensure)\n");
        tmtest::closeConnections();
        return 0;
    }
    large = new Company(QStringLiteral("zelta_large"));
    demo = new Company(QStringLiteral("zelta"));
    // Each case on both companies one after the other, so that both meet the same load of the machine.
    using Case = void (*)(benchmark::State &, Company *);
    // The inner loop runs over the companies, which gives the order item_add_insert_large,
    // item_add_insert_demo, order_change_open_large and so on, six in all. The company pointer is
    // bound as an extra argument at registration, so both companies must already exist.
    for (const auto &[name, run] : {std::pair<const char *, Case>{"item_add_insert", itemAddInsert},
                                    std::pair<const char *, Case>{"order_change_open", orderChangeOpen},
                                    std::pair<const char *, Case>{"credit_figures", creditFigures}})
        for (const auto &[size, companyCase] : {std::pair{"_large", large}, std::pair{"_demo", demo}})
            benchmark::RegisterBenchmark((std::string(name) + size).c_str(), run, companyCase)
                ->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
    // The names have to match the registered ones letter by letter: case name plus _large or
    // _demo. The large company comes first as the numerator, so 6 ms against 4 ms on the demo one
    // reads as 1.5.
    benchsupport::runAndReportRatios({{"item_add_insert_scale", "item_add_insert_large", "item_add_insert_demo"},
                                      {"order_change_open_scale", "order_change_open_large", "order_change_open_demo"},
                                      {"credit_figures_scale", "credit_figures_large", "credit_figures_demo"}});
    // The companies go first because their destructors still send a DELETE over their own
    // sessions.
    delete large;
    delete demo;
    tmtest::closeConnections();
    return 0;
}
