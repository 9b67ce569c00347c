// The items of an order reopened for change: minimum prices and the items sold below them, and
// products added to the order directly.

#include "ItemScreenFixture.h"

#include "../data/TestData.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/GridView.h"
#include "framework/Screenshot.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace attest {
namespace {

class OrderChangeItemsTest : public ItemScreenTest {
protected:
    // An order of a customer of ANA on the mix table, negotiated for 30 boxes, with the items
    // (product, boxes, unit value); the screen opened on it for change.
    TF_TelemarketingAtendimento &openOrder(const std::vector<std::tuple<double, double, double>> &items)
    {
        const double customer = addCustomerOfAna({{QStringLiteral("limite_credito"), 1000000}});
        linkTable(customer, mixTable);
        const double order = dmtest::addOrder(rows, customer,
                                              {{QStringLiteral("sequencial_tabela_preco"), mixTable},
                                               {QStringLiteral("fechado"), 0},
                                               {QStringLiteral("quantidade_prevista"), 30}});
        rows.change(QStringLiteral("SELECT 1"),
                    QStringLiteral("DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P"),
                    {{QStringLiteral("P"), order}});
        for (const auto &[product, quantity, price] : items)
            dmtest::addItem(rows, order, product,
                            {{QStringLiteral("quantidade"), quantity}, {QStringLiteral("valor_unitario"), price}});
        TF_TelemarketingAtendimento &s = openEdit(order);
        s.setWindowState(Qt::WindowNoState);
        s.resize(1366, 740);
        return s;
    }
    // The item grid's row of the product.
    int itemRow(double product) const
    {
        const dataset::TableModel &model = *screen->cxGridItens->model();
        const dataset::DataSet &itens = *screen->DM->CDS_ItemPedidoEdicao;
        const int column = itens.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index();
        for (int r = 0; r < model.rowCount(); ++r)
            if (itens.value(model.dataSetRow(r), column).toDouble() == product)
                return r;
        return -1;
    }
    QVariant itemCell(double product, const QString &column, int role = Qt::DisplayRole) const
    {
        const int c = screen->cxGridItens->columnIndex(column);
        return screen->cxGridItens->model()->index(itemRow(product), c).data(role);
    }
};

TEST_F(OrderChangeItemsTest, AnItemBelowItsMinimumIsDrawnRed)
{
    const double cheap = addMixProduct();
    const double priced = addMixProduct();
    TF_TelemarketingAtendimento &s = openOrder({{cheap, 10, 9.75}, {priced, 20, 9.90}}); // 30 boxes: 9.90
    s.PageControl1->setCurrentWidget(s.TabResumo);
    s.cxGridItens->table()->setFocus();
    s.DM->CDS_ItemPedidoEdicao->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), priced);
    s.cxGridItens->table()->viewport()->repaint(); // drawing a red item shows the panel
    QTest::qWait(50);
    EXPECT_EQ(itemCell(cheap, QStringLiteral("PRECO_MINIMO")).toString(), QStringLiteral("9,9000"));
    EXPECT_EQ(itemCell(priced, QStringLiteral("PRECO_MINIMO")).toString(), QStringLiteral("9,9000"));
    EXPECT_TRUE(s.vExisteValorAbaixoMinimo);
    EXPECT_EQ(itemCell(cheap, QStringLiteral("VALOR_UNITARIO"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_NE(itemCell(priced, QStringLiteral("VALOR_UNITARIO"), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(s.pnlPrecoMinimo->isVisible());
    EXPECT_FALSE(framework::saveScreenshot(screen.get(), QStringLiteral("itens_abaixo_minimo")).isEmpty());
}

// A product added to an order being changed goes into the order at once and shows in its items.
TEST_F(OrderChangeItemsTest, AProductAddedGoesIntoTheOrder)
{
    const double ordered = addMixProduct();
    const double added = addMixProduct();
    TF_TelemarketingAtendimento &s = openOrder({{ordered, 20, 9.90}});
    modals.then(save(QStringLiteral("10")));
    focusProduct(added);
    s.btnIncluirProduto->click();
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_EQ(orderItem(added), (QVariantList{10.0, 9.90})); // 30 boxes negotiated: the second band
    EXPECT_EQ(orderItem(ordered), (QVariantList{20.0, 9.90}));
    EXPECT_TRUE(s.DM->CDS_ItemPedidoEdicao->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), added));
    EXPECT_EQ(s.DM->CDS_ItemPedidoEdicao->recordCount(), 2);
    s.PageControl1->setCurrentWidget(s.TabResumo);
    EXPECT_EQ(s.DM->CDS_Pedido->fieldByName(QStringLiteral("RESTANTE_MIX_PRODUTO")).asFloat(), 0);
}

} // namespace
} // namespace attest
