#pragma once

#include "AttendanceFixture.h"

#include "framework/Modal.h"

#include <QStringList>
#include <QVariantList>

class QLineEdit;

namespace attest {

// The call screen taking an order of products of the test's own, added through the item dialog
// (ScriptedModals drives it). The order the screen writes and the staged items are removed after
// each test.
class ItemScreenTest : public AttendanceTest {
protected:
    void TearDown() override;

    // A product of its own (a box of 10 pieces, 20 kg, stocked) priced in a demo table; `extra`
    // columns of the product, `priceExtra` of its price.
    double addProduct(double price, const db::Params &extra = {}, double table = 1, const db::Params &priceExtra = {});
    // The demo's mix table 005, negotiating a quantity per order.
    static constexpr double mixTable = 5;
    // A product of its own in the mix table: 10.00 up to 20 boxes, 9.90 up to 50, 9.75 above.
    double addMixProduct();
    // The call of a new customer of ANA with room for credit whose only table is `table`.
    TF_TelemarketingAtendimento &openCall(double table = 1);
    double order() const;

    // Shows every product ("TODOS") and puts the consultation on the product, as a click on its row does.
    void focusProduct(double product);
    // A column of the product's consultation row (whatever the filter shows).
    QVariant consulted(double product, const char *column) const;

    // A step of the item dialog: types the quantity (and the unit value, when given), then saves.
    static framework::ScriptedModals::Step save(const QString &quantity, const QString &unitValue = {});
    // Types into the box (replacing its text) and leaves it with Tab.
    static void type(QLineEdit *box, const QString &text);

    // Staged rows of the product (the screen's session).
    int staged(double product) const;
    // The order's item of the product on the server: quantity and unit value; empty when none.
    QVariantList orderItem(double product) const;
    int orderItems() const;
    bool headerStored() const;
    // The texts of every message shown, one a line.
    std::string texts() const;

    framework::ScriptedModals modals;
};

} // namespace attest
