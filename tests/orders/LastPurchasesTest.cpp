// The last purchases of the product the price consultation stands on.
#include "ItemsFixture.h"

#include "data/OpenCall.h"
#include "framework/BandedGridView.h"
#include "framework/Modal.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "orders/U_TelemarketingUltimasComprasProduto.h"

#include <QComboBox>
#include <QTest>

using namespace ordtest;

namespace {

// Gives one customer a purchase history whose prices differ from month to month, so row counts and
// footer averages reveal which purchases were listed.
class LastPurchasesTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // These tests hand the window no customer; they set it in the shared open call instead.
        data::openCall().codigo_cliente = customer;
        product = addPricedProduct(10);
        other = addPricedProduct(12);
        // Twelve invoiced purchases, the newest first at 10.00, 11.00, ... a unit dearer each month back.
        for (int month = 0; month < 12; ++month) {
            // Month 0 is issued two days ago and delivered yesterday; month 11 is issued 332 days
            // ago. This local order hides the fixture's field of the same name, which stays 0
            // because openOrder isn't called.
            const double order = dmtest::addOrder(rows, customer,
                                                  {{QStringLiteral("situacao"), QStringLiteral("F")},
                                                   {QStringLiteral("data_emissao"), dmtest::serverDay(-30 * month - 2)},
                                                   {QStringLiteral("data_entrega"),
                                                    dmtest::serverDay(-30 * month - 1)}});
            dmtest::addItem(rows, order, product,
                            {{QStringLiteral("quantidade"), 2}, {QStringLiteral("valor_unitario"), 10 + month}});
            // The second product sits in the same orders at 99, so listing it by mistake would
            // change both the row counts and the averages.
            dmtest::addItem(rows, order, other,
                            {{QStringLiteral("quantidade"), 1}, {QStringLiteral("valor_unitario"), 99}});
        }
        // Not invoiced: not a purchase yet.
        const double aberto = dmtest::addOrder(rows, customer, {{QStringLiteral("data_emissao"), dmtest::serverDay()}});
        // Dated today at 50, this item would head the list and raise the averages if open orders
        // were counted.
        dmtest::addItem(rows, aberto, product,
                        {{QStringLiteral("quantidade"), 5}, {QStringLiteral("valor_unitario"), 50}});
    }

    // Returns the column's display text from top to bottom, as formatted for the user, so
    // comparisons need the decimal comma.
    static QStringList coluna(framework::GridView &grid, const QString &column)
    {
        QStringList cells;
        const int c = grid.columnIndex(column);
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            cells << grid.model()->index(r, c).data().toString();
        return cells;
    }

    double product = 0;
    double other = 0;
};

TEST_F(LastPurchasesTest, ListsTheLastTenThenAllOfTheCurrentProduct)
{
    openConsultation(product);
    framework::ScriptedModals modals;
    // The steps are queued before the window exists and run when mostraUltimasComprasProduto shows
    // it.
    modals.then([&](QDialog *window) {
        // The cast isn't checked at run time. It relies on this being the window opened below,
        // which the name in modals.shown confirms afterwards.
        auto &form = *static_cast<TF_TelemarketingUltimasComprasProduto *>(window);
        framework::BandedGridView &grid = *form.cxGridUltimasCompras;
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Últimas Comras Produto"));
        EXPECT_EQ(form.cmbFiltroProduto->currentText(), QStringLiteral("Últimas 10 vendas"));
        EXPECT_EQ(form.cmbFiltroProduto->count(), 4);
        EXPECT_EQ(grid.model()->rowCount(), 10);
        EXPECT_EQ(coluna(grid, QStringLiteral("Valor Unitário")).constFirst(), QStringLiteral("10,0000"));
        // The footer is an average: the ten newest prices add up to 145, and 145 / 10 = 14.50.
        EXPECT_EQ(grid.footerText(QStringLiteral("Valor Unitário")), QStringLiteral("14,50")); // 10 to 19
        // Ten pieces weigh 20 kg, so 2 pieces weigh 4 kg. Every row has that weight, and a sum
        // over ten rows would read 40,000, so this footer is an average too.
        EXPECT_EQ(grid.footerText(QStringLiteral("PESO_EXIBICAO")), QStringLiteral("4,000"));
        EXPECT_EQ(grid.model()
                      ->headerData(grid.columnIndex(QStringLiteral("QUANTIDADE_EXIBICAO")), Qt::Horizontal)
                      .toString(),
                  QStringLiteral("Quantidade"));
        EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("CODIGO_PRODUTO")));
        EXPECT_EQ(grid.styleSheetName(), QStringLiteral("Default2"));
        EXPECT_FALSE(framework::saveScreenshot(window, QStringLiteral("ultimas_compras_produto")).isEmpty());

        form.cmbFiltroProduto->setFocus();
        // Real key presses exercise the same path as the user. Three steps down lead from the
        // first of the four choices to the last.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form.cmbFiltroProduto, Qt::Key_Down); // "Todas"
        EXPECT_EQ(form.cmbFiltroProduto->currentText(), QStringLiteral("Todas"));
        EXPECT_EQ(grid.model()->rowCount(), 12); // every invoiced purchase, the open order left out
        // The prices 10 to 21 add up to 186, and 186 / 12 = 15.50. With the open order's 50 it
        // would be 236 / 13, about 18.15.
        EXPECT_EQ(grid.footerText(QStringLiteral("Valor Unitário")), QStringLiteral("15,50"));
        QTest::keyClick(form.cmbFiltroProduto, Qt::Key_Up); // "Últimas 50 vendas"
        // A limit of 50 is above the twelve purchases, so the list stays the same.
        EXPECT_EQ(grid.model()->rowCount(), 12);
        form.B_Sair->click();
    });
    orders::mostraUltimasComprasProduto(nullptr);
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingUltimasComprasProduto")});
}

// Covers two separate guards: mostraUltimasComprasProduto refuses before it creates a window, and
// the window, shown directly, copes without a product by itself.
TEST_F(LastPurchasesTest, WithoutACurrentProductTheButtonIsRefusedAndTheGridEmpty)
{
    framework::ScriptedModals modals;
    orders::mostraUltimasComprasProduto(nullptr); // the consultation is closed
    EXPECT_TRUE(modals.shown.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::Error);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Operação não permitida! É necessário selecionar um produto antes de "
                             "listar as últimas compras. Por favor verifique."));

    // The window itself, shown without a product, lists nothing.
    int linhas = -1;
    // The count starts at -1, so the 0 expected below also proves that this step ran.
    modals.then([&](QDialog *window) {
        linhas =
            static_cast<TF_TelemarketingUltimasComprasProduto *>(window)->cxGridUltimasCompras->model()->rowCount();
    });
    TF_TelemarketingUltimasComprasProduto window;
    framework::showModal(&window);
    EXPECT_EQ(linhas, 0);
    // The grid is empty because the dataset was left closed, not because a query found no rows.
    EXPECT_FALSE(dm->CDS_UltimasComprasProduto->active());
}

} // namespace
