/*
 * Lets the agent edit one product of an order directly on the consultation row behind DS_TempItem.
 * Typing goes into the row at once and showRow copies the row back to the controls, so the rules
 * compute from the row. Focus changes caught by eventFilter drive those rules: leaving the
 * quantity asks the server for a price through calculaPrecoItem, which first runs calculaTotalItem
 * to get the unit weight into FPesoMedio. productWeights reads that weight and keeps it until the
 * product changes or the dialog is shown again. B_GravaClick and B_SairClick leave the outcome in
 * gravar before the dialog closes.
 */
#include "orders/U_TelemarketingPedidoItem.h"

#include "data/OpenCall.h"
#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/NumberFormat.h"
#include "dataset/Query.h"
#include "framework/FormParts.h"
#include "framework/Handlers.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "framework/kwPesquisa.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/Decimal.h"
#include "orders/ItemDialogOwner.h"
#include "orders/PriceFunction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The grouping makes the query return no row at all when nothing matches the product, and
// showStock turns that into blank labels. {HOJE} is filled in here, once, while the named
// parameters are set anew by AtualizarEstoqueVendas before each opening. A null campaign is passed
// as 0.
QString estoqueVendas()
{
    return data::sql::expand(QStringLiteral(R"(
SELECT estoque.sequencial_produto, sum(estoque.quantidade) qtde_disponivel_producao, sum(estoque.peso) peso_disponivel_producao
  FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(:codigo_empresa::numeric, {HOJE} + interval '90 days', 2,
         :sequencial_produto::numeric, 0, coalesce(:id_campanha_fifo::numeric, 0)) estoque
 WHERE estoque.sequencial_produto = :sequencial_produto::numeric
 GROUP BY estoque.sequencial_produto)"),
                             {{QStringLiteral("HOJE"), data::sql::today}});
}

// The search offers only products whose numbers stand in CLAUSULA_IN under this key; with no rows
// there it finds nothing.
const QString productSearch = QStringLiteral(
    "SELECT PR.CODIGO_PRODUTO \"Código\", PR.DESCRICAO \"Descrição\" FROM ZELTA_VEN.PRODUTO PR"
    " WHERE PR.SEQUENCIAL_PRODUTO IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 12)");

db::Connection &connection() { return Global_Library->DBXConnection; }

// Read-only boxes take the colour of a button face, as every screen shows them.
void setLocked(QLineEdit *edit, bool locked)
{
    edit->setReadOnly(locked);
    QPalette palette = edit->palette();
    // The locked colour comes from the box's own palette, so it follows the desktop theme.
    // Unlocking sets plain white, not the colour the box had before.
    palette.setColor(QPalette::Base, locked ? edit->palette().color(QPalette::Button) : QColor(Qt::white));
    edit->setPalette(palette);
}

QString numberText(double value, const QString &mask) { return dataset::NumberFormat::parse(mask).format(value); }

} // namespace

// The reference to the owner is kept for the life of the dialog, so the owner must outlive it. No
// row is touched here: DS_TempItem and the column names are set by the opener after construction
// and must be in place before the dialog is shown.
TF_TelemarketingPedidoItem::TF_TelemarketingPedidoItem(orders::ItemDialogOwner &owner, QWidget *parent)
    : TCF_DetailGrid7(parent), owner_(owner)
{
    setObjectName(QStringLiteral("F_TelemarketingPedidoItem"));
    setWindowTitle(QStringLiteral("Detalhes Itens"));
    // The dialog works on the one row the opener chose, so the base window's means of starting a
    // new record are taken away.
    B_Novo->hide();
    Novo1->setEnabled(false);
    Q_EstoqueVendas = new dataset::Query(connection(), QStringLiteral("Q_EstoqueVendas"), this);
    Q_EstoqueVendas->setSql(estoqueVendas());
    // The handler runs at each opening, so the three decimals survive the close and reopen in
    // AtualizarEstoqueVendas; showStock relies on them through displayText.
    Q_EstoqueVendas->afterOpen.attach([](dataset::DataSet &q) {
        q.fieldByName(QStringLiteral("PESO_DISPONIVEL_PRODUCAO")).setDisplayFormat(QStringLiteral("#,###,###,##0.000"));
    });
    DTS_EstoqueVendas = new dataset::DataSource(*Q_EstoqueVendas, QStringLiteral("DTS_EstoqueVendas"), this);
    buildControls();
}

// Closes the stock query while the dialog is still whole; the query object itself is a child and
// is deleted later by QObject.
TF_TelemarketingPedidoItem::~TF_TelemarketingPedidoItem() { Q_EstoqueVendas->close(); }

// Creates the controls, lays them out and connects them. Only typing and clicking are connected
// here; the rules that run on entering or leaving a control are in eventFilter, which recognises
// the controls by their pointers.
void TF_TelemarketingPedidoItem::buildControls()
{
    QWidget *area = clientArea();
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);

    edtCodigoProduto = new QLineEdit(area);
    edtCodigoProduto->setObjectName(QStringLiteral("edtCodigoProduto"));
    edtCodigoProduto->setFixedWidth(90);
    btnProduto = new TkwPesquisa(area);
    btnProduto->setObjectName(QStringLiteral("btnProduto"));
    txtDescricaoProduto = new QLabel(area);
    txtDescricaoProduto->setObjectName(QStringLiteral("txtDescricaoProduto"));
    QFont bold = txtDescricaoProduto->font();
    bold.setBold(true);
    txtDescricaoProduto->setFont(bold);
    auto *product = new QHBoxLayout;
    product->setSpacing(2);
    product->addWidget(edtCodigoProduto);
    product->addWidget(btnProduto);
    product->addSpacing(6);
    product->addWidget(txtDescricaoProduto, 1);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Produto"), area), 0, 0);
    grid->addLayout(product, 0, 1, 1, 3);

    edtQuantidade = new TNumEdit(area);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    grid->addWidget(framework::fieldCaption(QStringLiteral("Quantidade"), area), 1, 0);
    grid->addWidget(edtQuantidade, 1, 1);

    rgTipoDeMedida = new QGroupBox(QStringLiteral("Tipo de Medida"), area);
    rgTipoDeMedida->setObjectName(QStringLiteral("rgTipoDeMedida"));
    rbUnidade = new QRadioButton(QStringLiteral("Unidade"), rgTipoDeMedida);
    rbUnidade->setObjectName(QStringLiteral("rbUnidade"));
    rbQuilos = new QRadioButton(QStringLiteral("Quilos"), rgTipoDeMedida);
    rbQuilos->setObjectName(QStringLiteral("rbQuilos"));
    auto *units = new QHBoxLayout(rgTipoDeMedida);
    units->addWidget(rbUnidade);
    units->addWidget(rbQuilos);
    grid->addWidget(rgTipoDeMedida, 1, 2, 2, 2);

    edtValorUnitario = new TNumEdit(area);
    edtValorUnitario->setObjectName(QStringLiteral("edtValorUnitario"));
    edtValorUnitario->setDecimals(4);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Valor Unitário"), area), 2, 0);
    grid->addWidget(edtValorUnitario, 2, 1);

    edtValorTotal = new TNumEdit(area);
    edtValorTotal->setObjectName(QStringLiteral("edtValorTotal"));
    edtValorTotal->setDecimals(2);
    setLocked(edtValorTotal, true);
    // The total is computed, never typed, so the box also stays out of the focus chain.
    edtValorTotal->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Total do Item"), area), 3, 0);
    grid->addWidget(edtValorTotal, 3, 1);

    lblPesoMedioDescricao = framework::fieldCaption(QStringLiteral("Peso Médio"), area);
    lblPesoMedioDescricao->setObjectName(QStringLiteral("lblPesoMedioDescricao"));
    lblPesoMedio = new QLabel(QStringLiteral("0.000"), area);
    lblPesoMedio->setObjectName(QStringLiteral("lblPesoMedio"));
    lblPesoMedio->setFont(bold);
    grid->addWidget(lblPesoMedioDescricao, 3, 2);
    grid->addWidget(lblPesoMedio, 3, 3);

    dbmObservacoes = new QPlainTextEdit(area);
    dbmObservacoes->setObjectName(QStringLiteral("dbmObservacoes"));
    // Tab leaves the remark instead of inserting a tab character. That matters because leaving it
    // runs dbmObservacoesExit, which saves a complete item.
    dbmObservacoes->setTabChangesFocus(true);
    dbmObservacoes->setFixedHeight(60);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Observações"), area), 4, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(dbmObservacoes, 4, 1, 1, 3);

    cxGroupBox1 = new QGroupBox(QStringLiteral("Estoque Vendas"), area);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    cxGroupBox1->setStyleSheet(QStringLiteral("QGroupBox#cxGroupBox1 { font-weight: bold; }"));
    lblQtdeUnidade = new QLabel(cxGroupBox1);
    lblQtdeUnidade->setObjectName(QStringLiteral("lblQtdeUnidade"));
    lblQtdePeso = new QLabel(cxGroupBox1);
    lblQtdePeso->setObjectName(QStringLiteral("lblQtdePeso"));
    auto *stock = new QGridLayout(cxGroupBox1);
    stock->addWidget(new QLabel(QStringLiteral("Qtde Unidade"), cxGroupBox1), 0, 0);
    stock->addWidget(lblQtdeUnidade, 0, 1, Qt::AlignRight);
    stock->addWidget(new QLabel(QStringLiteral("Qtde Peso"), cxGroupBox1), 1, 0);
    stock->addWidget(lblQtdePeso, 1, 1, Qt::AlignRight);
    stock->setColumnMinimumWidth(1, 90);

    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(10, 10, 10, 10);
    column->addLayout(grid);
    column->addWidget(cxGroupBox1);
    resize(560, 330);

    // The order follows the usual entry: product, quantity, price, unit of measure, remark. Since
    // the remark comes last, tabbing through the dialog ends in a save.
    setTabOrder(edtCodigoProduto, edtQuantidade);
    setTabOrder(edtQuantidade, edtValorUnitario);
    setTabOrder(edtValorUnitario, rbUnidade);
    setTabOrder(rbUnidade, rbQuilos);
    setTabOrder(rbQuilos, dbmObservacoes);

    TMorvanta &search = *btnProduto->MorvantaOptions;
    search.Connection = &connection();
    search.setSQL({productSearch});
    search.setReturn(edtCodigoProduto);
    search.Description = txtDescricaoProduto;
    search.Result = 1;
    search.ResultDesc = 2;
    search.Default = 2;
    search.Operator = framework::TOperador::Iniciado;
    search.MsgNotFound = QStringLiteral(
        "Atenção! Código Produto não localizados. Verifique se o produto está cadastrado na tabela de preços ou se a "
        "Condição Pagamento está vinculada a tabela de preços.");
    // This callback is the one way into edtCodigoProdutoExit; eventFilter does not handle the code
    // box.
    btnProduto->ReturnExit = [this] { edtCodigoProdutoExit(); };

    // The bound controls write what the agent types into the row at once.
    using framework::runHandler;
    // textEdited is emitted for the user's typing but not when the program sets the text, so
    // showRow can refill the box without writing back into the row.
    connect(edtQuantidade, &QLineEdit::textEdited, this, [this] {
        runHandler([this] {
            editRow();
            field(FieldQuantidade).setValue(edtQuantidade->Value());
        });
    });
    connect(edtValorUnitario, &QLineEdit::textEdited, this, [this] {
        runHandler([this] {
            editRow();
            field(FieldValorUnitario).setValue(edtValorUnitario->Value());
        });
    });
    // Unlike textEdited, textChanged is also emitted when showRow sets the text. The showing_ flag
    // keeps that from being taken as typing and written back.
    connect(dbmObservacoes, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_)
            return;
        runHandler([this] {
            editRow();
            field(FieldObservacoes).setValue(dbmObservacoes->toPlainText());
        });
    });
    // buttonClicked comes from the user's clicks and not from setChecked. This keeps showRow from
    // running rgTipoDeMedidaClick, which would clear the quantity each time the row is shown.
    auto *unitGroup = new QButtonGroup(this);
    unitGroup->addButton(rbUnidade);
    unitGroup->addButton(rbQuilos);
    connect(unitGroup, &QButtonGroup::buttonClicked, this,
            [this](QAbstractButton *button) { runHandler([this, button] { rgTipoDeMedidaClick(button == rbQuilos); }); });

}

// The row is whatever record the consultation stands on at the moment, so moving that dataset
// changes what every helper here reads. DS_TempItem must not be null.
dataset::DataSet &TF_TelemarketingPedidoItem::row() const { return *DS_TempItem->dataSet(); }

dataset::Field &TF_TelemarketingPedidoItem::field(const QString &name) const { return row().fieldByName(name); }

// A row being inserted counts as editable too, so editRow does not call edit() on it.
bool TF_TelemarketingPedidoItem::rowEditing() const
{
    const dataset::DataSetState state = row().state();
    return state == dataset::DataSetState::Edit || state == dataset::DataSetState::Insert;
}

// Call this before writing a field; it does nothing when the row is already open for editing. The
// cast is not checked at run time, so DS_TempItem must point to a ClientDataSet.
void TF_TelemarketingPedidoItem::editRow()
{
    if (!rowEditing())
        static_cast<dataset::ClientDataSet &>(row()).edit();
}

bool TF_TelemarketingPedidoItem::quilos() const { return rbQuilos->isChecked(); }

double TF_TelemarketingPedidoItem::workingCompany() const { return data::openCall().codigoEmpresa; }

// Units are whole numbers without a separator. Any measure other than exactly UN, a null one
// included, gets three decimals.
void TF_TelemarketingPedidoItem::setQuantityFormat()
{
    const bool byUnit = field(FieldTipoMedida).asString() == QLatin1String("UN");
    edtQuantidade->setDecimals(byUnit ? 0 : 3);
    edtQuantidade->setShowSeparator(!byUnit);
}

// Copies the row into the controls and must be called after each computed change, since the
// controls do not follow the row by themselves. A measure other than KG, also a null one, selects
// Unidade.
void TF_TelemarketingPedidoItem::showRow()
{
    showing_ = true;
    txtDescricaoProduto->setText(field(FieldDescricao).asString());
    (field(FieldTipoMedida).asString() == QLatin1String("KG") ? rbQuilos : rbUnidade)->setChecked(true);
    setQuantityFormat();
    const auto show = [this](TNumEdit *edit, const QString &name) {
        const dataset::Field &value = field(name);
        // A null value reads as a number here, so the box is cleared afterwards to show blank
        // instead of a zero that nobody entered.
        edit->setValue(value.asFloat());
        if (value.isNull())
            edit->clear();
    };
    show(edtQuantidade, FieldQuantidade);
    show(edtValorUnitario, FieldValorUnitario);
    show(edtValorTotal, FieldValorTotal);
    // Setting the text moves the cursor to the start and drops the undo history, so it is done
    // only when the text really differs.
    if (dbmObservacoes->toPlainText() != field(FieldObservacoes).asString())
        dbmObservacoes->setPlainText(field(FieldObservacoes).asString());
    showing_ = false;
}

// Blank labels mean that the query returned no row, which is different from a stock of zero.
void TF_TelemarketingPedidoItem::showStock()
{
    const bool found = Q_EstoqueVendas->active() && !Q_EstoqueVendas->isEmpty();
    lblQtdeUnidade->setText(found ? Q_EstoqueVendas->fieldByName(QStringLiteral("QTDE_DISPONIVEL_PRODUCAO")).displayText() : QString());
    lblQtdePeso->setText(found ? Q_EstoqueVendas->fieldByName(QStringLiteral("PESO_DISPONIVEL_PRODUCAO")).displayText() : QString());
}

void TF_TelemarketingPedidoItem::FormShow()
{
    raise();
    activateWindow();
    // Both caches start afresh at each showing, so a changed configuration or product weight is
    // picked up the next time the dialog opens.
    reservedStock_ = -1;
    weights_.reset();
    const dataset::Field &code = field(FieldCodigoProduto);
    // A numeric code is shown as a whole number, so 1234.0 appears as 1234; a text code is shown
    // as it stands.
    edtCodigoProduto->setText(code.isNull() ? QString()
                              : code.isNumeric() ? QString::number(qint64(code.asFloat()))
                                                 : code.asString());
    // Cleared at the start so that closing the dialog in any way other than a successful save
    // counts as not saved.
    gravar = false;
    // The first showRow sets the radio buttons, which calculaTotalItem reads through quilos() to
    // decide whether the weight is shown. The second one displays the total just computed.
    showRow();
    calculaTotalItem();
    showRow();
    if (!edtCodigoProduto->text().trimmed().isEmpty()) {
        // With the product already known, entry starts at the quantity, selected so that the first
        // key replaces it.
        edtQuantidade->setFocus();
        edtQuantidade->selectAll();
    } else {
        edtCodigoProduto->clear();
        edtCodigoProduto->setFocus();
    }
    setLocked(edtValorUnitario, owner_.condicaoDescontoAcrescer() == 1);
    AtualizarEstoqueVendas();
    // The starting quantity is the baseline for edtQuantidadeExit: as long as it does not change,
    // a price already in the row is kept.
    FQuantidadeOLD = field(FieldQuantidade).asFloat();
}

// Uses the product and campaign of the current row, so it must run after the dataset has moved to
// the right one, as edtCodigoProdutoExit does.
void TF_TelemarketingPedidoItem::AtualizarEstoqueVendas()
{
    Q_EstoqueVendas->close();
    Q_EstoqueVendas->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(workingCompany());
    Q_EstoqueVendas->paramByName(QStringLiteral("id_campanha_fifo")).setAsFloat(field(QStringLiteral("ID_CAMPANHA_FIFO")).asFloat());
    Q_EstoqueVendas->paramByName(QStringLiteral("sequencial_produto")).setAsFloat(field(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat());
    Q_EstoqueVendas->open();
    showStock();
}

// The product's weight per unit and billing unit, read once per product while the dialog shows.
const TF_TelemarketingPedidoItem::ProductWeights &TF_TelemarketingPedidoItem::productWeights()
{
    // The reference returned points into weights_ and holds until the next product is read or
    // FormShow resets it. A product that is not found is cached as well, with zero weight and
    // package, so it is not queried again.
    const double product = field(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat();
    if (weights_ && weights_->product == product)
        return *weights_;
    // A value of -1 means the configuration has not been read since the dialog was shown.
    if (reservedStock_ < 0)
        reservedStock_ = F_Config(QStringLiteral("utiliza_estoque_reservado")).toInt();
    // The average weight of the stock (in the company's default warehouse) when stock is reserved,
    // else the product's net weight.
    QString weight = QStringLiteral("P.PESO_LIQUIDO");
    db::Params params{{QStringLiteral("SEQUENCIAL_PRODUTO"), product}};
    if (reservedStock_ == 1) {
        // The default warehouse counts only if it belongs to the working company. When the query
        // yields none, 0 is passed to the weight function below.
        const QVariant warehouse = connection().scalar(
            QStringLiteral("SELECT P.ALMOXARIFADO_PADRAO FROM ZELTA_VEN.PARAMETROS P WHERE EXISTS (SELECT 1 FROM ZELTA_MAT.V_ALMOXARIFADO A"
                           " WHERE A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_PADRAO AND CODIGO_EMPRESA = :CODIGO_EMPRESA)"),
            {{QStringLiteral("CODIGO_EMPRESA"), workingCompany()}});
        weight = QStringLiteral("zelta_ven.pkg_item_pedido__peso_medio(P.SEQUENCIAL_PRODUTO, :codigo_empresa::numeric,"
                                " :data_emissao::timestamp, :codigo_almoxarifado::numeric)");
        // These parameters are added only in this branch, because only the expression put into the
        // query here names them.
        params.set(QStringLiteral("codigo_empresa"), workingCompany());
        params.set(QStringLiteral("data_emissao"), F_Data_Servidor());
        params.set(QStringLiteral("codigo_almoxarifado"), warehouse.isValid() ? warehouse.toDouble() : 0.0);
    }
    db::Cursor cursor =
        connection().select(QStringLiteral("SELECT %1 AS PESO_LIQUIDO, coalesce(P.CODIGO_UNIDADE_PESO, "
                                           "P.CODIGO_UNIDADE_MEDIDA) AS CODIGO_UNIDADE_FATURAMENTO,"
                                           " P.CODIGO_UNIDADE_PESO, P.QUANTIDADE_EMBALAGEM FROM ZELTA_VEN.PRODUTO P"
                                           " WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO")
                                .arg(weight),
                            params);
    ProductWeights w;
    w.product = product;
    // The values are read by position, so reordering the columns of the SELECT would mix up
    // weight, unit and package.
    if (cursor.next()) {
        w.pesoLiquido = cursor.value(0).toDouble();
        w.billedInKilograms = cursor.value(1).toString() == QLatin1String("KG");
        w.package = cursor.value(3).toDouble();
    }
    weights_ = w;
    return *weights_;
}

// Computes the total from the row's quantity and price, not from the text in the boxes. It writes
// the total into the row but leaves the total box as it is, so callers follow it with showRow
// where the result must be visible.
void TF_TelemarketingPedidoItem::calculaTotalItem()
{
    // Reset first, so that a failing weight lookup leaves 0 here and not the weight of the
    // previous product.
    FPesoMedio = 0;
    const ProductWeights &weights = productWeights();
    const orders::Decimal P = orders::Decimal::fromDouble(weights.pesoLiquido);
    const bool billedInKilograms = weights.billedInKilograms;
    const double package = weights.package;
    const orders::Decimal quantity = orders::Decimal::fromDouble(field(FieldQuantidade).asFloat());
    const orders::Decimal unit = orders::Decimal::fromDouble(field(FieldValorUnitario).asFloat());

    // The weight of the pieces ordered: a package quantity of 0 leaves it unknown.
    const bool weightKnown = !quilos() && (billedInKilograms || package > 0);
    lblPesoMedio->setVisible(weightKnown);
    lblPesoMedioDescricao->setVisible(weightKnown);
    if (weightKnown) {
        // With 2.5 kg per unit and 4 units, a product billed in kilograms shows 10.000. Billed
        // otherwise, with a package quantity of 2, it shows 5.000. The division is reached only
        // with a package above 0.
        const double average = billedInKilograms ? (P * quantity).toDouble() : (P * quantity).toDouble() / package;
        lblPesoMedio->setText(numberText(average, QStringLiteral("#,##0.000")));
    }
    // A unit item of a product billed in kilograms is priced per kilogram of its weight.
    const bool byWeight = field(FieldTipoMedida).asString() != QLatin1String("KG") && billedInKilograms;
    editRow();
    // For 4 units at 10.00 and 2.5 kg each, a product billed in kilograms gives 10 x 4 x 2.5 =
    // 100, and any other gives 40. An item measured in KG is always quantity times price, since
    // its quantity already is the weight.
    field(FieldValorTotal).setValue((byWeight ? unit * quantity * P : quantity * unit).toDouble());
    FPesoMedio = P.toDouble();
}

// Asks the server's price function for the current product and quantity. The price is returned and
// recorded as the minimum, but not put into the row's price; the caller decides whether it
// replaces what is there.
double TF_TelemarketingPedidoItem::calculaPrecoItem()
{
    // Must come first: the weight sent to the price function below is built from the FPesoMedio
    // that this call sets.
    calculaTotalItem();
    const dataset::DataSet &pedido = *DMTelemarketing->CDS_Pedido;
    orders::PriceArguments arguments = orders::orderPriceArguments(pedido, workingCompany());
    // The consultation may lack these columns, so they are looked up with findField and have a
    // fallback.
    const dataset::Field *item = row().findField(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    arguments.SEQUENCIAL_ITEM_PEDIDO = item ? item->asFloat() : 0;
    const dataset::Field *campaign = row().findField(QStringLiteral("ID_CAMPANHA_FIFO"));
    const dataset::DataSet &campaigns = *DMTelemarketing->CDS_Campanha;
    // The row's own campaign wins whenever the column exists. Otherwise the open campaign list is
    // used, and 0 if that list is closed.
    arguments.ID_CAMPANHA_FIFO = campaign ? campaign->asFloat()
                                 : campaigns.active() ? campaigns.fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).asFloat()
                                                      : 0;
    arguments.SEQ_CONDICAO_PAGAMENTO = orders::priceCondition(arguments.SEQ_TABELA_PRECO, arguments.SEQ_CONDICAO_PAGAMENTO);

    bool isNumber = false;
    // The product is taken from the code box, not from the row. Text that is not a whole number is
    // looked up as 0, and leading zeros drop out, so 00123 is searched as 123.
    const qint64 code = edtCodigoProduto->text().trimmed().toLongLong(&isNumber);
    db::Cursor product = connection().select(
        QStringLiteral("SELECT SEQUENCIAL_PRODUTO, SEQUENCIAL_LINHA FROM ZELTA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO_PRODUTO"),
        {{QStringLiteral("CODIGO_PRODUTO"), QString::number(isNumber ? code : 0)}});
    if (product.next()) {
        arguments.SEQ_PRODUTO = product.value(0).toDouble();
        arguments.SEQUENCIAL_LINHA = product.value(1).toDouble();
    }
    const double quantity = field(FieldQuantidade).asFloat();
    // For a mix table the price depends on the quantity planned for the whole order, so the weight
    // is sent as 0. Otherwise the item's own weight counts: 4 units of 2.5 kg send 10, while an
    // item in KG sends its quantity unchanged.
    if (owner_.exibirQtdeNegociadaMixProduto()) {
        arguments.PESO = 0;
        arguments.QUANTIDADE_PREVISTA = pedido.fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).asFloat();
    } else {
        arguments.PESO = field(FieldTipoMedida).asString() == QLatin1String("KG")
                             ? quantity
                             : (orders::Decimal::fromDouble(quantity) * orders::Decimal::fromDouble(FPesoMedio)).toDouble();
        arguments.QUANTIDADE_PREVISTA = 0;
    }
    const double price = orders::proposedUnitPrice(orders::openPriceFunction(*DMTelemarketing->Q_PPL_TABELA_PRECO, arguments));
    // This changes nothing while the product has no staged item; FValorUnitarioMinimo keeps the
    // price in either case.
    connection().execute(QStringLiteral("UPDATE ZELTA_CRM.TEMP_ITEM_PEDIDO SET VALOR_UNITARIO_MINIMO = :VALOR_UNITARIO_MINIMO"
                                        " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                         {{QStringLiteral("VALOR_UNITARIO_MINIMO"), price}, {QStringLiteral("SEQUENCIAL_PRODUTO"), arguments.SEQ_PRODUTO}});
    FValorUnitarioMinimo = price;
    return price;
}

void TF_TelemarketingPedidoItem::edtQuantidadeEnter() { FQuantidadeOLD = field(FieldQuantidade).asFloat(); }

// Leaving the quantity may replace the price. With 12.00 typed and the quantity still 10, the
// 12.00 stays; changing the quantity to 20 puts the proposed price in its place, except for a mix
// table. A price of zero or less is replaced in any case.
void TF_TelemarketingPedidoItem::edtQuantidadeExit()
{
    // The price is requested even when the row keeps its own, because the call also refreshes the
    // minimum.
    const double proposed = calculaPrecoItem();
    const double quantity = field(FieldQuantidade).asFloat();
    // A price the agent typed stays while the quantity stays (and always for a mix table).
    if (field(FieldValorUnitario).asFloat() <= 0 ||
        (quantity != FQuantidadeOLD && !owner_.exibirQtdeNegociadaMixProduto())) {
        editRow();
        field(FieldValorUnitario).setValue(proposed);
    }
    // The total was already computed inside calculaPrecoItem, but with the price from before the
    // replacement above.
    calculaTotalItem();
    // Makes the new quantity the baseline, so leaving the box again without a change does not
    // overwrite a price typed in between.
    FQuantidadeOLD = quantity;
    showRow();
}

void TF_TelemarketingPedidoItem::edtValorUnitarioExit()
{
    // The typed price is already in the row, so only the total has to follow. The price function
    // is not asked again, which would not change the agent's price anyway.
    calculaTotalItem();
    showRow();
}

void TF_TelemarketingPedidoItem::rgTipoDeMedidaClick(bool quilosChosen)
{
    editRow();
    field(FieldTipoMedida).setValue(quilosChosen ? QStringLiteral("KG") : QStringLiteral("UN"));
    // The description is kept in step with the measure only while that dataset is itself being
    // edited; writing to it in another state is avoided.
    dataset::ClientDataSet &edicao = *DMTelemarketing->CDS_ItemPedidoEdicao;
    if (edicao.state() == dataset::DataSetState::Edit)
        edicao.fieldByName(QStringLiteral("DESC_TIPO_UNIDADE_MEDIDA")).setValue(quilosChosen ? QStringLiteral("Peso") : QStringLiteral("Unidade"));
    // A number of units says nothing about kilograms, so the quantity must be entered again;
    // B_GravaClick refuses the item until it is.
    field(FieldQuantidade).clear();
    showRow();
}

void TF_TelemarketingPedidoItem::rgTipoDeMedidaExit() { setQuantityFormat(); }

// A code typed here switches the dialog to that product's consultation row, adding the product
// to the consultation's filter when it is not shown.
void TF_TelemarketingPedidoItem::edtCodigoProdutoExit()
{
    const QString code = edtCodigoProduto->text().trimmed();
    if (edtCodigoProduto->isReadOnly() || code.isEmpty())
        return;
    auto &consulta = static_cast<dataset::ClientDataSet &>(row());
    // Drops the pending changes of the row being left before the dataset moves to another one.
    consulta.cancel();
    const QVariant current = field(QStringLiteral("SEQUENCIAL_PRODUTO")).value();
    const QString filter = consulta.filter();
    const bool filtered = consulta.filtered();
    // The filter hides products that are not in the agent's list, so it is switched off to search
    // all loaded rows.
    consulta.setFiltered(false);
    if (!consulta.locate(FieldCodigoProduto, code)) {
        // Back on the product the dialog was on (switching the filter moved the consultation).
        edtCodigoProduto->setFocus();
        consulta.setFiltered(filtered);
        consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), current);
        consulta.edit();
        // showRow would put the row's own description in the label, so the text the label held is
        // saved and set again afterwards.
        const QString notFound = txtDescricaoProduto->text();
        showRow();
        txtDescricaoProduto->setText(notFound);
        return;
    }
    const QString key = QString::number(qint64(field(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat()));
    QString widened = filter;
    // Whole numbers are compared, so key 1 is not mistaken for a part of 10. With a list of (10 ,
    // 20) and key 30 the filter becomes (10 , 20 , 30). Each closing parenthesis receives the key,
    // so the filter must consist of a single list.
    static const QRegularExpression numbers(QStringLiteral("-?\\d+"));
    QStringList listed;
    for (const QRegularExpressionMatch &m : numbers.globalMatch(filter))
        listed << m.captured();
    if (!listed.contains(key))
        widened.replace(u')', QStringLiteral(" , ") + key + u')');
    consulta.setFilter(widened);
    consulta.setFiltered(true);
    // Applying the filter can move the dataset, so the product is located again before the row is
    // opened for editing.
    consulta.locate(FieldCodigoProduto, code);
    consulta.edit();
    // A price already in the row is kept. calculaPrecoItem looks up the code box, which holds the
    // new code by now.
    if (field(FieldValorUnitario).asFloat() <= 0)
        field(FieldValorUnitario).setValue(calculaPrecoItem());
    showRow();
    AtualizarEstoqueVendas();
}

void TF_TelemarketingPedidoItem::dbmObservacoesExit()
{
    // Leaving the remark saves and closes the dialog once quantity and price are filled; until
    // then it does nothing, so no warning appears for an unfinished item.
    if (field(FieldQuantidade).asFloat() > 0 && field(FieldValorUnitario).asFloat() > 0)
        B_GravaClick();
}

void TF_TelemarketingPedidoItem::B_GravaClick()
{
    // When the save comes while the focus is still in the quantity box, its exit rules have not
    // run yet, and the item would be saved with an outdated price and total.
    if (edtQuantidade->hasFocus()) {
        edtQuantidadeExit();
        if (!edtValorUnitario->isReadOnly())
            edtValorUnitarioExit();
    }
    auto &consulta = static_cast<dataset::ClientDataSet &>(row());
    editRow();
    // A row without a measure takes the one the radio buttons show, which is Unidade unless the
    // agent chose otherwise.
    if (field(FieldTipoMedida).isNull())
        field(FieldTipoMedida).setValue(quilos() ? QStringLiteral("KG") : QStringLiteral("UN"));
    // The row is stored and reopened at once, so the total can be written and the agent can go on
    // if a check below refuses the item. A refusal leaves the dialog open with gravar still false.
    consulta.post();
    consulta.edit();
    calculaTotalItem();
    showRow();
    if (field(FieldQuantidade).asFloat() <= 0) {
        framework::showWarning(QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: [") + edtQuantidade->text() +
                               u']');
        edtQuantidade->setFocus();
        return;
    }
    if (field(FieldValorUnitario).asFloat() <= 0) {
        framework::showError(QStringLiteral("O item está com o valor unitário [") + edtValorUnitario->text() +
                             QStringLiteral("] zerado. Verifique!"));
        edtValorUnitario->setFocus();
        return;
    }
    // Set before accept(), so the flag is already right when closing begins.
    gravar = true;
    accept();
}

// What was typed is already in the row and is not undone here; gravar set to false is what tells
// the opener not to stage the item.
void TF_TelemarketingPedidoItem::B_SairClick()
{
    gravar = false;
    reject();
}

bool TF_TelemarketingPedidoItem::FormKeyDown(QKeyEvent *event)
{
    // Escape is consumed here so that it goes through B_SairClick and clears gravar; with a
    // modifier key held it is left to the base window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        B_SairClick();
        return true;
    }
    return TCF_DetailGrid7::FormKeyDown(event);
}

void TF_TelemarketingPedidoItem::FormClose()
{
    // Closing can happen without a bound row, or with one that is no longer being edited; then
    // there is nothing to complete.
    if (!DS_TempItem || !row().active() || !rowEditing())
        return;
    for (const QString &name : {FieldQuantidade, FieldValorUnitario})
        if (field(name).asFloat() == 0)
            field(name).setValue(0.0);
    owner_.ItemPreenchePrecoMinimo();
}

// The window sees the focus changes of its controls (the base window filters every event of the
// application): entering and leaving the bound controls runs their rules.
bool TF_TelemarketingPedidoItem::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && watched == edtQuantidade) {
        framework::runHandler([this] { edtQuantidadeEnter(); });
    } else if (event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup is not treated as leaving the control.
        // Otherwise changing to another application from the remark would save and close the item.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool leavingWindow = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        // Needed for the radio buttons: moving from one to the other stays inside the group and
        // must not count as leaving it.
        QWidget *next = QApplication::focusWidget();
        // Hiding the dialog also takes the focus away; the visibility check keeps the exit rules
        // from running again at that point.
        if (!leavingWindow && isVisible()) {
            if (watched == edtQuantidade)
                framework::runHandler([this] { edtQuantidadeExit(); });
            else if (watched == edtValorUnitario)
                framework::runHandler([this] { edtValorUnitarioExit(); });
            else if (watched == dbmObservacoes)
                framework::runHandler([this] { dbmObservacoesExit(); });
            else if ((watched == rbUnidade || watched == rbQuilos) && next != rbUnidade && next != rbQuilos)
                framework::runHandler([this] { rgTipoDeMedidaExit(); });
        }
    }
    // The event is passed on in every case, so the rules above add to the normal handling and
    // never swallow an event.
    return TCF_DetailGrid7::eventFilter(watched, event);
}
