/*
 * Shows a customer's past purchases of one product in a grid, limited to the number of rows picked
 * in a combo box. mostraUltimasComprasProduto checks that the price consultation has a current
 * row, then builds the window and runs it modally. Showing the window selects the first choice and
 * calls cmbFiltroProdutoCloseUp, the same step a pick in the combo box runs. That step reopens the
 * data set with the customer, row limit and product as parameters. The data sets belong to the
 * shared data module DMTelemarketing, not to the window, so a null module has to be allowed for.
 */
#include "orders/U_TelemarketingUltimasComprasProduto.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// The choices of the combo box with the number of rows each one lists (0: all).
struct Filtro {
    const char *texto;
    int linhas;
};
// The first entry is the one FormShow selects, so the order here also decides the initial limit.
constexpr Filtro filtros[] = {{"Últimas 10 vendas", 10},
                              {"Últimas 20 vendas", 20},
                              {"Últimas 50 vendas", 50},
                              {"Todas", 0}};

// The consultation stands on a product.
bool temProdutoAtual()
{
    // The data module pointer is tested before the data set is taken from it, so the check also
    // answers false when no module exists.
    const dataset::ClientDataSet *consulta = DMTelemarketing ? DMTelemarketing->CDS_ConsultaPrecos : nullptr;
    // A data set can be open and still have no current row; the row test keeps fieldByName from
    // being read without a record.
    return consulta && consulta->active() && consulta->currentRow() >= 0;
}

} // namespace

TF_TelemarketingUltimasComprasProduto::TF_TelemarketingUltimasComprasProduto(QWidget *owner) : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_TelemarketingUltimasComprasProduto"));
    setWindowTitle(QStringLiteral("Últimas Comras Produto"));

    auto *topo = new QWidget(clientArea());
    topo->setObjectName(QStringLiteral("pnlTopo"));
    cmbFiltroProduto = new QComboBox(topo);
    cmbFiltroProduto->setObjectName(QStringLiteral("cmbFiltroProduto"));
    // The row limit travels as the item's data, so cmbFiltroProdutoCloseUp reads the number and
    // never parses the caption.
    for (const Filtro &filtro : filtros)
        cmbFiltroProduto->addItem(QString::fromUtf8(filtro.texto), filtro.linhas);
    // The activated signal comes from a user's pick, even of the choice already shown, but not
    // from setCurrentIndex; FormShow therefore has to load the data itself.
    framework::onSignal(cmbFiltroProduto, &QComboBox::activated, this, [this] { cmbFiltroProdutoCloseUp(); });
    auto *vendas = new QLabel(QStringLiteral("Vendas"), topo);
    vendas->setBuddy(cmbFiltroProduto);
    auto *linha = new QHBoxLayout(topo);
    linha->setContentsMargins(0, 0, 0, 0);
    linha->addWidget(vendas);
    linha->addWidget(cmbFiltroProduto);
    linha->addStretch(1);

    cxGridUltimasCompras = new framework::BandedGridView(clientArea());
    cxGridUltimasCompras->setObjectName(QStringLiteral("cxGridUltimasCompras"));
    framework::BandedGridView &grid = *cxGridUltimasCompras;
    const int band = grid.addBand(QString());
    const QString prefix = QStringLiteral("cxGridUltimasComprasDBBandedTableView1");
    struct Coluna {
        const char *field;
        const char *caption;
        int width;
    };
    for (const Coluna &c : {Coluna{"Data", "Data", 80}, Coluna{"Pedido", "Pedido", 70},
                            Coluna{"Condição de Pagamento", "Condição de Pagamento", 150},
                            Coluna{"QUANTIDADE_EXIBICAO", "Quantidade", 70}, Coluna{"PESO_EXIBICAO", "Peso", 80},
                            Coluna{"Valor Unitário", "Valor Unitário", 85}, Coluna{"Total", "Total", 85},
                            Coluna{"CODIGO_PRODUTO", "CODIGO_PRODUTO", 60}}) {
        const QString field = QString::fromUtf8(c.field);
        // The column's object name drops spaces while the field name keeps them: "Valor Unitário"
        // gives a name ending in "ValorUnitário" but still binds to "Valor Unitário". The removal
        // works on a copy for that reason.
        grid.addColumn(band, prefix + QString(field).remove(u' '), field, QString::fromUtf8(c.caption), c.width);
    }
    grid.setColumnVisible(QStringLiteral("CODIGO_PRODUTO"), false);
    grid.setColumnAutoWidth(true);
    grid.setFooterSummary(QStringLiteral("Valor Unitário"), framework::GridView::Summary::Average,
                          QStringLiteral("#,###0.00"));
    grid.setFooterSummary(QStringLiteral("PESO_EXIBICAO"), framework::GridView::Summary::Average,
                          QStringLiteral("#,###0.000"));
    grid.setFooterVisible(true);
    if (DMTelemarketing)
        grid.setDataSource(*DMTelemarketing->DS_UltimasComprasProduto);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(topo);
    layout->addWidget(cxGridUltimasCompras, 1);
    resize(760, 400);
}

void TF_TelemarketingUltimasComprasProduto::FormShow()
{
    cmbFiltroProduto->setCurrentIndex(0);
    cmbFiltroProdutoCloseUp();
    cmbFiltroProduto->setFocus();
}

void TF_TelemarketingUltimasComprasProduto::cmbFiltroProdutoCloseUp()
{
    if (!DMTelemarketing)
        return;
    TDMTelemarketing &dm = *DMTelemarketing;
    const int linhas = cmbFiltroProduto->currentData().toInt();
    // Closed before the product check, so rows of an earlier query do not stay in the grid when
    // there is no product to list.
    dm.CDS_UltimasComprasProduto->close();
    if (!temProdutoAtual())
        return;
    dataset::Query &query = *dm.Q_UltimasComprasProduto;
    query.paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(data::openCall().codigo_cliente);
    // "Todas" passes 0 here, and the query has to take that as no limit.
    query.paramByName(QStringLiteral("NUMERO_LINHAS")).setAsFloat(linhas);
    query.paramByName(QStringLiteral("CODIGO_PRODUTO"))
        .setAsFloat(dm.CDS_ConsultaPrecos->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asFloat());
    dm.CDS_UltimasComprasProduto->open();
}

void orders::mostraUltimasComprasProduto(QWidget *owner)
{
    // Checked before the window is built, since the window itself would only stay empty without a
    // message.
    if (!temProdutoAtual()) {
        framework::showError(
            QStringLiteral("Operação não permitida! É necessário selecionar um produto antes de listar as "
                           "últimas compras. Por favor verifique."));
        return;
    }
    const auto window = std::make_unique<TF_TelemarketingUltimasComprasProduto>(owner);
    framework::showModal(window.get());
}
