#pragma once

#include "framework/C_Single_Form.h"

class QComboBox;

namespace framework {
class BandedGridView;
}

// The call's customer's last invoiced purchases of the product the price consultation stands on,
// the last 10, 20 or 50 or all of them, with the average unit value and weight.
class TF_TelemarketingUltimasComprasProduto : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingUltimasComprasProduto(QWidget *owner = nullptr);

    QComboBox *cmbFiltroProduto = nullptr;
    framework::BandedGridView *cxGridUltimasCompras = nullptr;

protected:
    void FormShow() override;

private:
    void cmbFiltroProdutoCloseUp();
};

namespace orders {
// What the call screen's "&Últimas Compras" does: refused with a message while the price
// consultation stands on no product, else the window shown modally over `owner`.
void mostraUltimasComprasProduto(QWidget *owner);
} // namespace orders
