// The chain distribution page of the call screen: for every item of the order, the quantity each
// chosen store of the chain receives; "Destinos" chooses the stores.

#include "attendance/U_TelemarketingAtendimento.h"

#include "attendance/AttendanceWindows.h"
#include "data/DataSetChain.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/FormParts.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "orders/ChainDistribution.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

using orders::distribuicao::maxLojas;

// An en-US paraphrase is not needed to use it: this one text serves both the check of a typed cell
// and the check of the whole row before posting, so both refusals read the same.
const QString excesso = QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
                                       "quantidade do pedido. Por favor verifique.");

// Field name of a store slot, counted from 1: quantidade(3) gives "QUANTIDADE_3". The grid columns
// are looked up by the same name.
QString quantidade(int coluna) { return QStringLiteral("QUANTIDADE_%1").arg(coluna); }

// Quantities have three decimals: totals are compared at that precision.
qint64 thousandths(double value) { return std::llround(value * 1000); }

// The stores' columns share this width each, never narrower than their minimum.
constexpr int larguraLoja = 80;
// The larger of the two widths wins, so with 80 and 100 each store gets 100.
constexpr int larguraMinimaLoja = 100;

} // namespace

// Builds the page once, with a column for each of the maxLojas slots. montarGridDistribuicaoRede
// later only shows, hides and captions these columns, so it relies on both bands and all slot
// columns existing.
QWidget *TF_TelemarketingAtendimento::createDistributionPage()
{
    TabDistribuicaoRede = framework::namedPage(QStringLiteral("TabDistribuicaoRede"), PageControlItens);
    auto *column = new QVBoxLayout(TabDistribuicaoRede);
    auto *top = new QHBoxLayout;
    btnDestinos = new QPushButton(QStringLiteral("Destinos"), TabDistribuicaoRede);
    btnDestinos->setObjectName(QStringLiteral("btnDestinos"));
    btnDestinos->setToolTip(QStringLiteral("Adicionar Clientes Distribuição"));
    top->addStretch(1);
    top->addWidget(btnDestinos);
    column->addLayout(top);

    cxGridDistribuicaoRede = new framework::BandedGridView(TabDistribuicaoRede);
    cxGridDistribuicaoRede->setObjectName(QStringLiteral("cxGridDistribuicaoRede"));
    framework::BandedGridView &grid = *cxGridDistribuicaoRede;
    // 531 is the sum of the six widths below (60 + 250 + 50 + 70 + 35 + 66). A changed width must
    // be carried over here and to the setBandWidth call in montarGridDistribuicaoRede.
    bandaItemDistribuicao = grid.addBand(QString(), 531, true);
    const std::pair<const char *, const char *> itemColumns[] = {
        {"CODIGO_PRODUTO", "Produto"}, {"DESCRICAO", "Descrição"},      {"QUANTIDADE_ITEM", "Qtde"},
        {"PESO_ITEM", "Peso"},         {"TIPO_UNIDADE_MEDIDA", "Und."}, {"TOTAL_DISTRIBUIDO", "Total   Distribuido"}};
    const int widths[] = {60, 250, 50, 70, 35, 66};
    for (std::size_t i = 0; i < std::size(itemColumns); ++i) {
        const QString field = QLatin1String(itemColumns[i].first);
        // Captions such as "Descrição" hold accented letters and are decoded as UTF-8; the field
        // names are plain ASCII.
        grid.addColumn(bandaItemDistribuicao, QStringLiteral("cxGridDistribuicaoRedeDBBTV") + field, field,
                       QString::fromUtf8(itemColumns[i].second), widths[i]);
    }
    bandaDistribuicao = grid.addBand(QStringLiteral("Distribuição"));
    for (int n = 1; n <= maxLojas; ++n)
        grid.addColumn(bandaDistribuicao, QStringLiteral("cxGridDistribuicaoRedeDBBTV") + quantidade(n), quantidade(n),
                       QString(), larguraMinimaLoja);
    grid.setDataSource(*DM->DTS_ItemDistribuicaoRede);
    for (int n = 1; n <= maxLojas; ++n) {
        // The slot number is captured by value, because the loop variable is gone by the time a
        // cell is edited. The validator answers with an error text, or an empty string to accept.
        grid.setNumberEditColumn(quantidade(n),
                                 [this, n](const QVariant &typed) { return validaQuantidadeDistribuida(n, typed); });
        grid.setColumnAlignment(quantidade(n), Qt::AlignCenter);
    }
    grid.setHeaderHeight(32);
    grid.setEnterMovesToNextCell(true);
    grid.setStyleSheetName(QStringLiteral("Default2"));
    column->addWidget(cxGridDistribuicaoRede, 1);

    // The signal fires for every focus change in the application, so the handler filters for focus
    // going from inside the grid to outside it. A move between two cell editors is ignored, while
    // a null new widget, as when the application loses focus, counts as leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (old && cxGridDistribuicaoRede->isAncestorOf(old) && !(now && cxGridDistribuicaoRede->isAncestorOf(now)))
            framework::runHandler([this] { cxGridDistribuicaoRedeExit(); });
    });
    return TabDistribuicaoRede;
}

// Rebuilds the grid each time this page becomes current; changes to other tabs do nothing here.
// The balance check comes second, after the rows have been read again.
void TF_TelemarketingAtendimento::PageControlItensChange()
{
    if (PageControlItens->currentWidget() != TabDistribuicaoRede)
        return;
    montarGridDistribuicaoRede();
    verificaSaldoDistribuicao();
}

void TF_TelemarketingAtendimento::montarGridDistribuicaoRede()
{
    framework::BandedGridView &grid = *cxGridDistribuicaoRede;
    // It must stay a named local: its scope spans the whole method, including the early returns
    // below.
    const framework::GridView::ColumnChanges mudancas(grid); // laid out once, at the end
    dataset::ClientDataSet &rede = *DM->CDS_ItemDistribuicaoRede;

    // Completing the rows writes only where an item has no row or a slot differs between rows, and
    // the rows read show both. So, unless items came or went since the rows were last read
    // complete, they are read first, and completed and read again only when they are not.
    const dataset::ClientDataSet &itens = itensDoPedido();
    // With 5 rows remembered and 6 items now, the rows are completed before the read. With 5 and
    // 5, they are only read, then checked.
    const bool mesmosItens = itens.active() && itens.recordCount() == linhasDistribuicaoCompletas_;
    if (!mesmosItens)
        inserePedidoDistribuicao();
    reabreDistribuicao();
    if (mesmosItens && !orders::distribuicao::linhasCompletas(rede)) {
        inserePedidoDistribuicao();
        reabreDistribuicao();
    }
    linhasDistribuicaoCompletas_ = rede.recordCount();

    // Every slot is hidden first, so that stores of a previously shown order do not linger.
    for (int n = 1; n <= maxLojas; ++n) {
        grid.setColumnVisible(quantidade(n), false);
        rede.fieldByName(quantidade(n)).setDisplayFormat(QStringLiteral("#,##0.000"));
    }
    grid.setBandWidth(bandaItemDistribuicao, 531);
    grid.setBandVisible(bandaDistribuicao, false);
    if (!rede.active() || rede.isEmpty())
        return;

    // The stores shown are those of the first item's row: a slot is the same store in every row.
    rede.first();
    // Counts filled slots, which need not be adjacent: with slots 1 and 3 filled, columns 1 and 3
    // show and the band is 200 wide.
    int lojas = 0;
    for (int n = 1; n <= maxLojas; ++n) {
        const dataset::Field &loja = rede.fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n));
        if (loja.isNull())
            continue;
        // The caption has two lines, the store code without decimals and the first 11 characters
        // of its name.
        grid.setColumnCaption(quantidade(n),
                              QStringLiteral("%1\n%2")
                                  .arg(qint64(loja.asFloat()))
                                  .arg(
                                      rede.fieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(n)).asString().left(11)));
        grid.setColumnVisible(quantidade(n), true);
        ++lojas;
    }
    if (lojas == 0)
        return;
    grid.setBandVisible(bandaDistribuicao, true);
    grid.setColumnAutoWidth(false);
    grid.setBandWidth(bandaDistribuicao, std::max(larguraLoja, larguraMinimaLoja) * lojas);
}

void TF_TelemarketingAtendimento::reabreDistribuicao()
{
    data::reopen(*DM->CDS_ItemDistribuicaoRede, *DM->Q_ItemDistribuicaoRede,
                 {{"SEQUENCIAL_PEDIDO", DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()}});
}

void TF_TelemarketingAtendimento::inserePedidoDistribuicao()
{
    orders::distribuicao::completaLinhas(DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat());
}

// Sums the current row with novoValor standing in for slot coluna, whose field still holds the old
// quantity. With 4 and 3 stored, typing 5 in slot 2 gives 9, not 12. A null value counts as 0.
double TF_TelemarketingAtendimento::calculaTotalDistribuido(const QVariant &novoValor, int coluna) const
{
    const dataset::ClientDataSet &rede = *DM->CDS_ItemDistribuicaoRede;
    if (!rede.active() || rede.isEmpty())
        return 0;
    double total = 0;
    for (int n = 1; n <= maxLojas; ++n)
        total += n == coluna ? novoValor.toDouble() : rede.fieldByName(quantidade(n)).asFloat();
    return total;
}

// Returns the error text when the row would exceed the order's quantity, otherwise an empty
// string. An exact match is accepted.
QString TF_TelemarketingAtendimento::validaQuantidadeDistribuida(int coluna, const QVariant &novoValor) const
{
    const double total = calculaTotalDistribuido(novoValor, coluna);
    const double pedido = DM->CDS_ItemDistribuicaoRede->fieldByName(QStringLiteral("QUANTIDADE")).asFloat();
    // Rounding absorbs binary fractions: 0.1 + 0.2 is slightly above 0.3 as doubles, but both
    // sides become 300 here.
    return thousandths(total) > thousandths(pedido) ? excesso : QString();
}

// Checks the row as a whole from its stored fields, then writes the sum to TOTAL_DISTRIBUIDO, so
// the total always follows the quantities being posted.
void TF_TelemarketingAtendimento::CDS_ItemDistribuicaoRedeBeforePost(dataset::DataSet &dataSet)
{
    double total = 0;
    for (int n = 1; n <= maxLojas; ++n)
        total += dataSet.fieldByName(quantidade(n)).asFloat();
    if (thousandths(dataSet.fieldByName(QStringLiteral("QUANTIDADE")).asFloat()) < thousandths(total)) {
        framework::showError(excesso);
        // The message has already been shown; throwing leaves before the total is written.
        throw framework::SilentStop();
    }
    dataSet.fieldByName(QStringLiteral("TOTAL_DISTRIBUIDO")).setValue(total);
}

// Posts a row left in edit when focus leaves the grid; without pending edits it does nothing.
void TF_TelemarketingAtendimento::cxGridDistribuicaoRedeExit()
{
    dataset::ClientDataSet &rede = *DM->CDS_ItemDistribuicaoRede;
    if (rede.active() && rede.state() == dataset::DataSetState::Edit)
        rede.post();
}

void TF_TelemarketingAtendimento::btnDestinosClick()
{
    dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
    // Pending changes of the order are posted first, then it is put back in edit, so the dialog
    // always opens with the order in edit state.
    if (pedido.state() != dataset::DataSetState::Browse)
        pedido.post();
    pedido.edit();
    // The grid shows what the server holds now, also after a failure of the dialog.
    try {
        attendance::abreDestinosRede(*this);
    } catch (...) {
        // The rebuild comes before the rethrow, so the caller still receives the dialog's own
        // exception.
        framework::runHandler([this] { montarGridDistribuicaoRede(); });
        throw;
    }
    montarGridDistribuicaoRede();
}
