// The chain distribution of an order on the call screen: the stores dialog (limit, blocked stores,
// held given and freed, confirming none), the page's grid (captions, quantities and their checks)
// and the rows of items added later, on a store of the demo's chain of 24 stores.
#include "AttendanceFixture.h"

#include "../data/TestData.h"
#include "attendance/U_TelemarketingAtendimentoRede.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "db/StatementObserver.h"
#include "framework/BandedGridView.h"
#include "framework/Modal.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "orders/ChainDistribution.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace attest {
namespace {

using dmtest::addItem;
using dmtest::addOrder;
using framework::PromptKind;

constexpr double loja = 1002; // SUPERBOM, the chain of 61585412000125
const QString matriz = QStringLiteral("61585412000125");
const QString excesso = QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
                                       "quantidade do pedido. Por favor verifique.");

class DistributionTest : public AttendanceTest {
protected:
    // An order of the store with two items, 10 and 5 boxes, marked for distribution.
    void SetUp() override
    {
        AttendanceTest::SetUp();
        order = addOrder(rows, loja,
                         {{QStringLiteral("distribuicao_rede"), 1},
                          {QStringLiteral("sequencial_tabela_preco"), 1},
                          {QStringLiteral("sequencial_condicao_pagamento"), 1},
                          {QStringLiteral("sequencial_categoria_pedido"), 1}});
        items << addItem(rows, order, 10,
                         {{QStringLiteral("quantidade"), 10}, {QStringLiteral("valor_unitario"), 11.5}})
              << addItem(rows, order, 104, {{QStringLiteral("quantidade"), 5}, {QStringLiteral("valor_unitario"), 7}});
    }

    // The order on the call screen with its distribution page shown.
    TF_TelemarketingAtendimento &openPage()
    {
        TF_TelemarketingAtendimento &s = screen ? *screen : openEdit(order);
        EXPECT_TRUE(s.ckbDistribuicaoRede->isChecked());
        s.PageControl1->setCurrentWidget(s.TabResumo);
        s.PageControlItens->setCurrentWidget(s.TabProdutos);
        s.PageControlItens->setCurrentWidget(s.TabDistribuicaoRede);
        return s;
    }

    // "Destinos": the dialog shown to `step`.
    void destinos(const std::function<void(TF_TelemarketingAtendimentoRede &)> &step)
    {
        framework::ScriptedModals modals;
        modals.then([&](QDialog *window) {
            auto *dialog = qobject_cast<TF_TelemarketingAtendimentoRede *>(window);
            ASSERT_NE(dialog, nullptr);
            step(*dialog);
        });
        QTest::mouseClick(screen->btnDestinos, Qt::LeftButton);
        EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingAtendimentoRede")});
    }

    // Clicks the check box of each store in the dialog.
    static void toggle(TF_TelemarketingAtendimentoRede &dialog, const QList<double> &stores)
    {
        QTableView *table = dialog.cxGridRedesLojas->table();
        const dataset::ClientDataSet &lojas = *dialog.CDS_RedesLojas;
        const int codigo = lojas.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
        const int check = dialog.cxGridRedesLojas->columnIndex(QStringLiteral("SELECIONADO"));
        for (double store : stores) {
            int row = 0;
            while (row < lojas.recordCount() && lojas.value(row, codigo).toDouble() != store)
                ++row;
            ASSERT_LT(row, lojas.recordCount()) << store;
            const QModelIndex cell =
                dialog.cxGridRedesLojas->model()->index(dialog.cxGridRedesLojas->model()->modelRow(row), check);
            table->scrollTo(cell);
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
        }
    }
    static bool checked(TF_TelemarketingAtendimentoRede &dialog, double store)
    {
        dataset::ClientDataSet &lojas = *dialog.CDS_RedesLojas;
        const int codigo = lojas.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
        const int selecionado = lojas.fieldByName(QStringLiteral("SELECIONADO")).index();
        for (int row = 0; row < lojas.recordCount(); ++row)
            if (lojas.value(row, codigo).toDouble() == store)
                return lojas.value(row, selecionado).toInt() == 1;
        return false;
    }

    // Chooses `stores` (clicking each once) and confirms.
    void choose(const QList<double> &stores)
    {
        destinos([&](TF_TelemarketingAtendimentoRede &dialog) {
            toggle(dialog, stores);
            QTest::mouseClick(dialog.B_Adicionar, Qt::LeftButton);
        });
    }

    // Slot n (1 to 50) of every distribution row of the order: the store, or 0 when free.
    QList<double> slotsOf(double item) const
    {
        QStringList columns;
        for (int n = 1; n <= orders::distribuicao::maxLojas; ++n)
            columns << QStringLiteral("coalesce(codigo_cliente_%1, 0)").arg(n);
        db::Cursor row = tmtest::admin().select(
            QStringLiteral("SELECT %1 FROM zelta_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido = :I")
                .arg(columns.join(u',')),
            {{QStringLiteral("I"), item}});
        QList<double> held;
        if (row.next())
            for (int n = 0; n < orders::distribuicao::maxLojas; ++n)
                held << row.value(n).toDouble();
        return held;
    }
    double quantityOf(double item, int slot) const
    {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT coalesce(quantidade_%1, 0) FROM zelta_ven.pedido_distribuicao_rede WHERE "
                                   "sequencial_item_pedido = :I")
                        .arg(slot),
                    {{QStringLiteral("I"), item}})
            .toDouble();
    }
    int distributionRows() const
    {
        return tmtest::admin()
            .scalar(QStringLiteral(
                        "SELECT count(*) FROM zelta_ven.pedido_distribuicao_rede d JOIN zelta_ven.item_pedido i "
                        "USING (sequencial_item_pedido) WHERE i.sequencial_pedido = :P"),
                    {{QStringLiteral("P"), order}})
            .toInt();
    }
    // A store of the chain of its own; `extra` columns of its customer row.
    double addStore(const db::Params &extra = {})
    {
        const double code = tmtest::AddedRows::newKey();
        db::Params values{{QStringLiteral("cgc_matriz"), matriz},
                          {QStringLiteral("cgc"),
                           QStringLiteral("9%1").arg(qint64(code) % 10000000000000LL, 13, 10, QLatin1Char('0'))},
                          {QStringLiteral("razao_social"), QStringLiteral("SUPERBOM SUPERMERCADOS LTDA")},
                          {QStringLiteral("nome_fantazia"), QStringLiteral("SUPERBOM TESTE %1").arg(qint64(code))}};
        for (const auto &[name, value] : extra.items())
            values.set(name, value);
        return dmtest::addCustomer(rows, values);
    }
    void block(double store, const QString &tipo, int minutesAgo)
    {
        rows.insert(QStringLiteral("zelta_fin.historico_bloqueio_cliente"), QStringLiteral("id_historico_bloqueio"),
                    {{QStringLiteral("id_historico_bloqueio"), tmtest::AddedRows::newKey()},
                     {QStringLiteral("codigo_cliente"), store},
                     {QStringLiteral("data"), QDateTime::currentDateTime().addSecs(-60 * minutesAgo)},
                     {QStringLiteral("tipo"), tipo},
                     {QStringLiteral("motivo"), QStringLiteral("TESTE")}});
    }

    // Types `text` into the cell of the item's row and slot, and leaves it with Enter.
    void type(int itemRow, int slot, const QString &text)
    {
        QTableView *table = screen->cxGridDistribuicaoRede->table();
        const QModelIndex cell = screen->cxGridDistribuicaoRede->model()->index(
            itemRow, screen->cxGridDistribuicaoRede->columnIndex(QStringLiteral("QUANTIDADE_%1").arg(slot)));
        table->setFocus();
        table->setCurrentIndex(cell);
        QTest::keyClick(table, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    double order = 0;
    QList<double> items;
};

TEST_F(DistributionTest, AnOrderWithoutStoresShowsTheItemColumnsOnly)
{
    TF_TelemarketingAtendimento &s = openPage();
    EXPECT_EQ(distributionRows(), 2); // made when the page opened
    const dataset::ClientDataSet &rede = *s.DM->CDS_ItemDistribuicaoRede;
    ASSERT_EQ(rede.recordCount(), 2);
    EXPECT_FALSE(s.cxGridDistribuicaoRede->isBandVisible(s.bandaDistribuicao));
    EXPECT_EQ(s.cxGridDistribuicaoRede->bandWidth(s.bandaItemDistribuicao), 531);
    EXPECT_EQ(s.cxGridDistribuicaoRede->model()->headerData(5, Qt::Horizontal).toString(),
              QStringLiteral("Total   Distribuido"));
    EXPECT_EQ(rede.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat(), 0);
    EXPECT_EQ(s.btnDestinos->toolTip(), QStringLiteral("Adicionar Clientes Distribuição"));
}

TEST_F(DistributionTest, ChosenStoresTakeSlotsOfTheirOwnAndCaptionTheirColumns)
{
    TF_TelemarketingAtendimento &s = openPage();
    destinos([&](TF_TelemarketingAtendimentoRede &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rede Lojas"));
        EXPECT_EQ(dialog.B_Adicionar->text(), QStringLiteral("&Confirmar"));
        EXPECT_EQ(dialog.B_Adicionar->toolTip(), QStringLiteral("Adicionar Lojas Selecionadas"));
        EXPECT_EQ(dialog.CDS_RedesLojas->recordCount(), 24);
        EXPECT_EQ(dialog.qtdeAdicionada, 0);
        toggle(dialog, {1004, 1002});
        EXPECT_EQ(dialog.qtdeAdicionada, 2);
        EXPECT_EQ(dialog.CDS_RedesLojas->state(), dataset::DataSetState::Browse); // each click posted
        QTest::mouseClick(dialog.B_Adicionar, Qt::LeftButton);
    });
    // In list order (by corporate name, then code): 1002 before 1004.
    for (double item : items) {
        const QList<double> held = slotsOf(item);
        EXPECT_EQ(held.mid(0, 3), (QList<double>{1002, 1004, 0})) << item;
    }
    EXPECT_TRUE(s.cxGridDistribuicaoRede->isBandVisible(s.bandaDistribuicao));
    EXPECT_TRUE(s.cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_1")));
    EXPECT_TRUE(s.cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_2")));
    EXPECT_FALSE(s.cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_3")));
    const auto caption = [&](int slot) {
        return s.cxGridDistribuicaoRede->model()
            ->headerData(s.cxGridDistribuicaoRede->columnIndex(QStringLiteral("QUANTIDADE_%1").arg(slot)),
                         Qt::Horizontal)
            .toString();
    };
    // The code and the first 11 characters of "SUPERBOM INDUSTRIAL - LOJA 02".
    EXPECT_EQ(caption(1), QStringLiteral("1002\nSUPERBOM IN"));
    EXPECT_EQ(caption(2), QStringLiteral("1004\nSUPERBOM IN"));

    // Opened again, the stores come first and checked, in slot order.
    destinos([&](TF_TelemarketingAtendimentoRede &dialog) {
        EXPECT_EQ(dialog.qtdeAdicionada, 2);
        dialog.CDS_RedesLojas->first();
        EXPECT_EQ(dialog.CDS_RedesLojas->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), 1002);
        EXPECT_TRUE(checked(dialog, 1002));
        EXPECT_TRUE(checked(dialog, 1004));
        EXPECT_FALSE(checked(dialog, 1005));
        s.resize(1200, 700);
        QTest::qWait(20);
        EXPECT_FALSE(framework::saveScreenshot(&dialog, QStringLiteral("rede_lojas")).isEmpty());
    });
}

TEST_F(DistributionTest, QuantitiesUpToTheItemsAreAcceptedAndMoreAreRefused)
{
    TF_TelemarketingAtendimento &s = openPage();
    choose({1002, 1004});
    // 10 split 4 + 6 is accepted; then 7 for the second store would make 11.
    type(0, 1, QStringLiteral("4"));
    type(0, 2, QStringLiteral("6"));
    EXPECT_TRUE(prompts.shown.isEmpty());
    type(0, 2, QStringLiteral("7"));
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().kind, PromptKind::Error);
    EXPECT_EQ(prompts.shown.first().text, excesso);
    dataset::ClientDataSet &rede = *s.DM->CDS_ItemDistribuicaoRede;
    EXPECT_EQ(quantityOf(items[0], 2), 6); // Enter went on to the next item, posting the row
    // An empty cell counts as nothing.
    type(0, 1, QString());
    EXPECT_TRUE(rede.fieldByName(QStringLiteral("QUANTIDADE_1")).isNull());
    type(0, 1, QStringLiteral("4"));

    // Moving to the next item posts the row, with its total.
    s.cxGridDistribuicaoRede->table()->setCurrentIndex(s.cxGridDistribuicaoRede->model()->index(1, 0));
    EXPECT_EQ(quantityOf(items[0], 1), 4);
    rede.first();
    EXPECT_EQ(rede.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat(), 10);
    EXPECT_EQ(rede.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO")).displayText(), QStringLiteral("10,000"));

    // Leaving the grid posts what was typed.
    type(1, 2, QStringLiteral("2,5"));
    s.edtPedidoCliente->setFocus();
    EXPECT_EQ(rede.state(), dataset::DataSetState::Browse);
    EXPECT_EQ(quantityOf(items[1], 2), 2.5);

    s.setWindowState(Qt::WindowNoState);
    s.resize(1366, 740);
    QTest::qWait(20);
    EXPECT_FALSE(framework::saveScreenshot(&s, QStringLiteral("atendimento_distribuicao_rede")).isEmpty());
}

TEST_F(DistributionTest, TheRowCheckRefusesATotalAboveTheItem)
{
    TF_TelemarketingAtendimento &s = openPage();
    choose({1002, 1004});
    dataset::ClientDataSet &rede = *s.DM->CDS_ItemDistribuicaoRede;
    rede.first();
    rede.edit();
    rede.fieldByName(QStringLiteral("QUANTIDADE_1")).setValue(5.5);
    rede.fieldByName(QStringLiteral("QUANTIDADE_2")).setValue(5);
    EXPECT_THROW(rede.post(), framework::SilentStop);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.first().text, excesso);
    EXPECT_EQ(rede.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(quantityOf(items[0], 1), 0); // nothing reached the server
    // Equal to the item's quantity is fine.
    rede.fieldByName(QStringLiteral("QUANTIDADE_1")).setValue(5);
    rede.post();
    EXPECT_EQ(quantityOf(items[0], 1), 5);
    EXPECT_EQ(rede.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO")).asFloat(), 10);
}

TEST_F(DistributionTest, RemovingAStoreFreesItsSlotAndKeepsTheOthersQuantities)
{
    TF_TelemarketingAtendimento &s = openPage();
    choose({1002, 1004, 1005});
    type(0, 1, QStringLiteral("2"));
    type(0, 2, QStringLiteral("3"));
    type(0, 3, QStringLiteral("4"));
    s.edtPedidoCliente->setFocus();
    ASSERT_EQ(quantityOf(items[0], 3), 4);

    // 1005 leaves alone: its column goes, its quantities stay in the free slot, the others stay.
    choose({1005});
    EXPECT_EQ(slotsOf(items[0]).mid(0, 4), (QList<double>{1002, 1004, 0, 0}));
    EXPECT_EQ(slotsOf(items[1]).mid(0, 4), (QList<double>{1002, 1004, 0, 0}));
    EXPECT_EQ(quantityOf(items[0], 1), 2);
    EXPECT_EQ(quantityOf(items[0], 2), 3);
    EXPECT_EQ(quantityOf(items[0], 3), 4);
    EXPECT_FALSE(s.cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_3")));
    EXPECT_TRUE(s.cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_2")));

    // 1004 leaves and 1006 comes in the same confirmation: 1006 takes the first free slot, 2,
    // without the quantities 1004 had there.
    choose({1004, 1006});
    EXPECT_EQ(slotsOf(items[0]).mid(0, 4), (QList<double>{1002, 1006, 0, 0}));
    EXPECT_EQ(slotsOf(items[1]).mid(0, 4), (QList<double>{1002, 1006, 0, 0}));
    EXPECT_EQ(quantityOf(items[0], 1), 2);
    EXPECT_EQ(quantityOf(items[0], 2), 0);
    EXPECT_EQ(quantityOf(items[0], 3), 4);
}

TEST_F(DistributionTest, ConfirmingWithNoStoreRemovesTheOrdersDistribution)
{
    TF_TelemarketingAtendimento &s = openPage();
    choose({1002, 1004});
    type(0, 1, QStringLiteral("4"));
    s.edtPedidoCliente->setFocus();
    ASSERT_EQ(quantityOf(items[0], 1), 4);
    choose({1002, 1004});
    // The rows went, quantities included; the page made them again, empty.
    EXPECT_EQ(distributionRows(), 2);
    EXPECT_EQ(slotsOf(items[0]), QList<double>(50, 0));
    EXPECT_EQ(quantityOf(items[0], 1), 0);
    // The page shows the items again, without stores, and "Sair" writes nothing.
    EXPECT_EQ(s.DM->CDS_ItemDistribuicaoRede->recordCount(), 2);
    EXPECT_FALSE(s.cxGridDistribuicaoRede->isBandVisible(s.bandaDistribuicao));
    destinos([&](TF_TelemarketingAtendimentoRede &dialog) {
        toggle(dialog, {1002});
        QTest::mouseClick(dialog.B_Sair, Qt::LeftButton);
    });
    EXPECT_EQ(slotsOf(items[0]).constFirst(), 0);
}

TEST_F(DistributionTest, BlockedStoresAreRedAndCannotBeChecked)
{
    openPage();
    choose({1002});
    // The demo blocked 1003; 1002 is blocked after taking its slot; 1005 was blocked and released.
    block(1002, QStringLiteral("B"), 5);
    block(1005, QStringLiteral("B"), 10);
    block(1005, QStringLiteral("D"), 5);
    destinos([&](TF_TelemarketingAtendimentoRede &dialog) {
        EXPECT_TRUE(checked(dialog, 1002)); // still listed with its slot
        dataset::ClientDataSet &lojas = *dialog.CDS_RedesLojas;
        ASSERT_TRUE(lojas.locate(QStringLiteral("CODIGO_CLIENTE"), 1003.0));
        EXPECT_EQ(lojas.fieldByName(QStringLiteral("DESCRICAO_SIT_CLIENTE")).asString(), QStringLiteral("Bloqueado"));
        ASSERT_TRUE(lojas.locate(QStringLiteral("CODIGO_CLIENTE"), 1005.0));
        EXPECT_EQ(lojas.fieldByName(QStringLiteral("DESCRICAO_SIT_CLIENTE")).asString(),
                  QStringLiteral("Desbloqueado"));
        lojas.first(); // the focused row is drawn white on navy
        dataset::TableModel &model = *dialog.cxGridRedesLojas->model();
        const auto colour = [&](double store) {
            const int codigo = lojas.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
            for (int row = 0; row < lojas.recordCount(); ++row)
                if (lojas.value(row, codigo).toDouble() == store)
                    return model.data(model.index(model.modelRow(row), 1), Qt::ForegroundRole).value<QColor>();
            return QColor();
        };
        EXPECT_EQ(colour(1003), QColor(Qt::red));
        EXPECT_EQ(colour(1005), QColor(Qt::black));
        EXPECT_EQ(colour(1002), QColor(Qt::white));

        toggle(dialog, {1003});
        EXPECT_FALSE(checked(dialog, 1003));
        EXPECT_EQ(dialog.qtdeAdicionada, 1);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.first().text,
                  QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique."));
        toggle(dialog, {1005});
        EXPECT_TRUE(checked(dialog, 1005));
        QTest::mouseClick(dialog.B_Adicionar, Qt::LeftButton);
    });
    EXPECT_EQ(slotsOf(items[0]).mid(0, 3), (QList<double>{1002, 1005, 0}));
}

TEST_F(DistributionTest, TheFiftiethStoreCanBeCheckedAndTheFiftyFirstCannot)
{
    // With the demo's 23 unblocked stores, 51 that can be chosen.
    for (int n = 0; n < 28; ++n)
        addStore();
    // The order's slots let the stores go before they are removed.
    rows.change(QStringLiteral("SELECT 1"),
                QStringLiteral(
                    "DELETE FROM zelta_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido IN "
                    "(SELECT sequencial_item_pedido FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P)"),
                {{QStringLiteral("P"), order}});
    openPage();
    destinos([&](TF_TelemarketingAtendimentoRede &dialog) {
        QList<double> all;
        const dataset::ClientDataSet &lojas = *dialog.CDS_RedesLojas;
        const int codigo = lojas.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index();
        const int situacao = lojas.fieldByName(QStringLiteral("SITUACAO_CLIENTE")).index();
        for (int row = 0; row < lojas.recordCount(); ++row)
            if (lojas.value(row, situacao).toString() != u"B")
                all << lojas.value(row, codigo).toDouble();
        ASSERT_EQ(all.size(), 51);
        toggle(dialog, all.mid(0, 50));
        EXPECT_EQ(dialog.qtdeAdicionada, 50);
        EXPECT_TRUE(prompts.shown.isEmpty());
        toggle(dialog, {all.last()});
        EXPECT_FALSE(checked(dialog, all.last()));
        EXPECT_EQ(dialog.qtdeAdicionada, 50);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.first().text,
                  QStringLiteral(
                      "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
        // Unchecking one makes room again.
        toggle(dialog, {all.first(), all.last()});
        EXPECT_TRUE(checked(dialog, all.last()));
        QTest::mouseClick(dialog.B_Adicionar, Qt::LeftButton);
    });
    // Fifty stores, each in a slot of its own.
    const QList<double> held = slotsOf(items[0]);
    EXPECT_FALSE(held.contains(0));
    EXPECT_EQ(QSet<double>(held.begin(), held.end()).size(), 50);
    EXPECT_EQ(slotsOf(items[1]), held);
    EXPECT_TRUE(screen->cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_50")));
}

TEST_F(DistributionTest, AnItemAddedLaterReceivesTheOrdersStores)
{
    TF_TelemarketingAtendimento &s = openPage();
    choose({1002, 1004});
    // Written straight into the order, as the item's save in "Insert" mode does: the page gives it
    // the stores when it opens again.
    const double later = addItem(rows, order, 4, {{QStringLiteral("quantidade"), 3}});
    s.PageControlItens->setCurrentWidget(s.TabProdutos);
    s.PageControlItens->setCurrentWidget(s.TabDistribuicaoRede);
    EXPECT_EQ(slotsOf(later).mid(0, 3), (QList<double>{1002, 1004, 0}));
    EXPECT_EQ(s.DM->CDS_ItemDistribuicaoRede->recordCount(), 3);

    // Saved in "Edit" mode, an item gets its row at once, with the stores of the order's rows.
    const double another = addItem(rows, order, 5, {{QStringLiteral("quantidade"), 1}});
    orders::distribuicao::incluiItem(order, another);
    EXPECT_EQ(slotsOf(another).mid(0, 3), (QList<double>{1002, 1004, 0}));
    EXPECT_EQ(quantityOf(another, 1), 0);
    orders::distribuicao::incluiItem(order, another); // an item with a row keeps it
    EXPECT_EQ(distributionRows(), 4);
}

// Opening the page again reads the rows first: rows already complete are only read, and a slot
// that lost its store in a row (a change from outside) gets it back, the captions following.
TEST_F(DistributionTest, OpeningThePageAgainWritesOnlyWhereTheRowsNeedCompleting)
{
    TF_TelemarketingAtendimento &s = openPage();
    choose({1002, 1004});
    const auto reopenPage = [&s] {
        QStringList writes;
        db::setStatementObserver([&writes](const QString &sql, const db::Params &) {
            if (sql.contains(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"), Qt::CaseInsensitive) ||
                sql.contains(QStringLiteral("INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"), Qt::CaseInsensitive))
                writes << sql;
        });
        s.PageControlItens->setCurrentWidget(s.TabProdutos);
        s.PageControlItens->setCurrentWidget(s.TabDistribuicaoRede);
        db::setStatementObserver({});
        return writes.size();
    };
    EXPECT_EQ(reopenPage(), 0);

    tmtest::admin().execute(QStringLiteral(
                                "UPDATE zelta_ven.pedido_distribuicao_rede SET codigo_cliente_2 = NULL WHERE "
                                "sequencial_item_pedido = :I"),
                            {{QStringLiteral("I"), items[0]}});
    EXPECT_EQ(reopenPage(), 1);
    EXPECT_EQ(slotsOf(items[0]).mid(0, 3), (QList<double>{1002, 1004, 0}));
    EXPECT_TRUE(s.cxGridDistribuicaoRede->isColumnVisible(QStringLiteral("QUANTIDADE_2")));
    EXPECT_TRUE(s.cxGridDistribuicaoRede->model()
                    ->headerData(s.cxGridDistribuicaoRede->columnIndex(QStringLiteral("QUANTIDADE_2")), Qt::Horizontal)
                    .toString()
                    .startsWith(QStringLiteral("1004\n")));
}

// "&Finalizar" on the changed order: one closed order per store with quantities, holding them,
// and the order keeps what no store took. The split runs in the server's validation of the order,
// and again for a changed order, also where the company lets orders stay open.
TEST_F(DistributionTest, AnOrderSplitIntoStoreOrdersAtFinalization)
{
    rows.change(QStringLiteral("UPDATE zelta_ven.pedido SET data_entrega = :D WHERE sequencial_pedido = :P"),
                QStringLiteral(
                    "WITH lojas AS (SELECT sequencial_pedido FROM zelta_ven.pedido"
                    "                WHERE sequencial_pedido_origem = :P),"
                    "     itens AS (DELETE FROM zelta_ven.item_pedido"
                    "                WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM lojas))"
                    " DELETE FROM zelta_ven.pedido WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM lojas)"),
                {{QStringLiteral("P"), order}, {QStringLiteral("D"), dmtest::serverDay(2)}});
    const auto storeOrders = [this] {
        db::Cursor c = tmtest::admin().select(
            QStringLiteral("SELECT p.codigo_cliente || ':' || p.fechado || ':'"
                           "       || string_agg(i.sequencial_produto || 'x' || i.quantidade::float8, ','"
                           "                     ORDER BY i.sequencial_produto)"
                           "  FROM zelta_ven.pedido p JOIN zelta_ven.item_pedido i USING (sequencial_pedido)"
                           " WHERE p.sequencial_pedido_origem = :P GROUP BY p.codigo_cliente, p.fechado"
                           " ORDER BY p.codigo_cliente"),
            {{QStringLiteral("P"), order}});
        QStringList split;
        while (c.next())
            split << c.value(0).toString();
        return split;
    };
    const auto left = [](double item) {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT quantidade FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = :I"),
                    {{QStringLiteral("I"), item}})
            .toDouble();
    };
    for (const int permiteSemFechar : {0, 1}) {
        SCOPED_TRACE(permiteSemFechar);
        tmtest::AddedRows parametro;
        parametro.change(QStringLiteral("UPDATE zelta_crm.parametro_callcenter SET permitir_salvar_ped_sem_fechar = :V"
                                        " WHERE codigo_empresa = 1"),
                         QStringLiteral("UPDATE zelta_crm.parametro_callcenter SET permitir_salvar_ped_sem_fechar = 1"
                                        " WHERE codigo_empresa = 1"),
                         {{QStringLiteral("V"), permiteSemFechar}});
        TF_TelemarketingAtendimento &s = openPage();
        if (permiteSemFechar == 0) {
            choose({1002, 1004});
            type(0, 1, QStringLiteral("4")); // 10 boxes of product 10: 4 and 3, 3 stay
            type(0, 2, QStringLiteral("3"));
            type(1, 2, QStringLiteral("5")); // the 5 of product 104 all to the second store
        } else {
            // The split of the first round undone: the order holds everything again.
            tmtest::admin().execute(QStringLiteral("SELECT zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede(:P)"),
                                    {{QStringLiteral("P"), order}});
        }
        s.edtPedidoCliente->setFocus();

        s.B_Finalizar->click();
        EXPECT_FALSE(s.isVisible()) << prompts.shown.value(0).text.toStdString();
        EXPECT_EQ(storeOrders(), (QStringList{QStringLiteral("1002:1:10x4"), QStringLiteral("1004:1:10x3,104x5")}));
        EXPECT_EQ(left(items[0]), 3);
        EXPECT_EQ(left(items[1]), 0);
        closeScreen();
    }
}

TEST_F(DistributionTest, AnItemOfAnOrderWithoutDistributionGetsAnEmptyRow)
{
    orders::distribuicao::incluiItem(order, items[0]);
    EXPECT_EQ(distributionRows(), 1);
    EXPECT_EQ(slotsOf(items[0]), QList<double>(50, 0));
}

} // namespace
} // namespace attest
