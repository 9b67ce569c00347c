#pragma once

#include "ModuleFixture.h"
#include "TestData.h"

#include "CallScreenStandIn.h"

namespace ordtest {

using dmtest::AddedRows;

// An order being taken on the demo company: a customer, a price table and an order header of
// their own, open in the data module's CDS_Pedido, with products the test prices in the table and
// stages among the session's scratch items.
class OrderTest : public dmtest::DataModuleTest {
protected:
    void SetUp() override;

    // A product of its own (a box of 10 pieces weighing 20 kg, stocked) priced in `table`.
    double addPricedProduct(double price, const db::Params &productExtra = {}, const db::Params &priceExtra = {});
    // The order header (`extra` replaces the defaults of dmtest::addOrder), opened in CDS_Pedido.
    void openOrder(const db::Params &extra = {});
    // Stages the product with the quantity and unit value and opens CDS_TempItemPedido on its row,
    // in edit.
    void stage(double product, double quantity, double unitValue);
    // Runs the save rules on the staged row with the given unit value; false when refused.
    bool accepts(double unitValue, double quantity = 1);
    // The text of the last message shown.
    QString lastMessage() const;
    // Selects a FIFO campaign of its own among the screen's campaigns (CDS_Campanha), pricing
    // `product` at `price` in it; returns its id.
    double selectCampaign(double product, double price);

    // Opens the price consultation of the order's table (agent ANA, condition 1) on the product.
    void openConsultation(double product);
    // The agent's choice in the item dialog: quantity, unit ("UN" or "KG") and unit value of the
    // consultation row, with its total.
    void chooseInConsultation(double quantity, double unitValue, const QString &unit = QStringLiteral("UN"));
    // A promotion of the product in the table, valid today for every agent.
    void addPromotion(double product, double price);
    // Rows of the order's items / the staged items of the product, on the server.
    int orderItems(double product) const;
    int stagedRows(double product) const;

    CallScreenStandIn screen;
    double customer = 0;
    double table = 0;
    double order = 0;
    double staged = 0; // the product on the staged row
};

} // namespace ordtest
