#pragma once

#include "framework/C_DetailGrid7.h"

#include <QString>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class TkwPesquisa;
class TNumEdit;

namespace dataset {
class DataSet;
class DataSource;
class Field;
class Query;
} // namespace dataset

namespace orders {
class ItemDialogOwner;
}

// "Detalhes Itens": quantity, unit of measure, unit value and remark of one product of the order
// being taken, edited in place on the price consultation's row that the opener put in edit. It
// shows the product's stock, an average weight and the item total, and proposes the unit price
// the server's price function gives for the quantity. The opener stages the item afterwards when
// `gravar` is set.
class TF_TelemarketingPedidoItem : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingPedidoItem(orders::ItemDialogOwner &owner, QWidget *parent = nullptr);
    ~TF_TelemarketingPedidoItem() override;

    // Set by the opener: the row's binding point and the names of its columns.
    dataset::DataSource *DS_TempItem = nullptr;
    QString FieldCodigoProduto, FieldDescricao, FieldTipoMedida, FieldQuantidade, FieldValorUnitario, FieldValorTotal,
        FieldUnidadeEstoque, FieldPesoEstoque, FieldObservacoes;

    bool gravar = false;          // the agent saved
    double FPesoMedio = 0;        // kilograms of one unit, from the last total computation
    double FValorUnitarioMinimo = 0; // the last price proposed
    double FQuantidadeOLD = 0;    // the quantity when the quantity edit was entered or recomputed

    QLineEdit *edtCodigoProduto = nullptr;
    TkwPesquisa *btnProduto = nullptr;
    QLabel *txtDescricaoProduto = nullptr;
    TNumEdit *edtQuantidade = nullptr;
    TNumEdit *edtValorUnitario = nullptr;
    QGroupBox *rgTipoDeMedida = nullptr;
    QRadioButton *rbUnidade = nullptr;
    QRadioButton *rbQuilos = nullptr;
    TNumEdit *edtValorTotal = nullptr;
    QLabel *lblPesoMedio = nullptr;
    QLabel *lblPesoMedioDescricao = nullptr;
    QPlainTextEdit *dbmObservacoes = nullptr;
    QGroupBox *cxGroupBox1 = nullptr;
    QLabel *lblQtdeUnidade = nullptr;
    QLabel *lblQtdePeso = nullptr;

    dataset::Query *Q_EstoqueVendas = nullptr;
    dataset::DataSource *DTS_EstoqueVendas = nullptr;

    // Reopens the stock of the current consultation row.
    void AtualizarEstoqueVendas();
    // Average weight and total of the row.
    void calculaTotalItem();
    // The unit price the price function gives for the row's quantity (also kept as the staged
    // item's minimum).
    double calculaPrecoItem();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void FormClose() override;
    void B_GravaClick() override;
    void B_SairClick() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void edtQuantidadeEnter();
    void edtQuantidadeExit();
    void edtValorUnitarioExit();
    void rgTipoDeMedidaClick(bool quilos);
    void rgTipoDeMedidaExit();
    void edtCodigoProdutoExit();
    void dbmObservacoesExit();

    dataset::DataSet &row() const;
    dataset::Field &field(const QString &name) const;
    void editRow();
    bool rowEditing() const;
    void showRow(); // the bound controls show the row
    void showStock();
    void setQuantityFormat();
    bool quilos() const;
    double workingCompany() const;

    struct ProductWeights {
        double product = 0;
        double pesoLiquido = 0;         // kilograms per unit, 0 when unknown
        bool billedInKilograms = false; // NVL(CODIGO_UNIDADE_PESO, CODIGO_UNIDADE_MEDIDA) = 'KG'
        double package = 0;             // QUANTIDADE_EMBALAGEM
    };
    const ProductWeights &productWeights();

    orders::ItemDialogOwner &owner_;
    bool showing_ = false; // the controls are being filled from the row
    int reservedStock_ = -1; // configuration utiliza_estoque_reservado, read once per showing
    std::optional<ProductWeights> weights_;
};
