/*
 * Loads one customer's credit, titles, blocks, occurrences and purchases into a data module held
 * by the window, then runs the window modally. carregaTelemarketingPerfilCliente stores the
 * customer's codes before anything else, because the reload helpers read them from the members,
 * and shows the window last. FormShow then sets the starting page and focus, and the handlers
 * reopen single datasets as the agent filters, lists more or cancels an order. The charts load on
 * demand, when their page is shown. mostraPerfilCliente wraps the window's whole life in one call.
 */
#include "customers/U_TelemarketingPerfilCliente.h"

#include "customers/PurchaseColours.h"
#include "customers/SalesCharts.h"
#include "data/DataSetChain.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/DBText.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "host/GridStyleSheet.h"
#include "host/U_ZELTA7.h"
#include "orders/U_TelemarketingPedidoCancelamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <memory>

namespace {

const QString waiting = QStringLiteral("Aguarde carregando dados...");

} // namespace

TF_TelemarketingPerfilCliente::TF_TelemarketingPerfilCliente(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingPerfilCliente"));
    setWindowTitle(QStringLiteral("Perfil do Cliente"));
    // The profile's own data module; it lives as long as the window.
    DM = new TDMTelemarketing(qApp);
    // The order matters: the controls bind to the data sources of DM, so DM must exist first, and
    // connectHandlers needs the finished controls.
    createControls();
    DM->Q_UltimasCompras->paramByName(QStringLiteral("QTD")).setAsFloat(10);
    DM->Q_UltimasCompras->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(0);
    connectHandlers();
}

// Qt would delete the child widgets after this body, when DM is already gone, so the client area
// is deleted by hand first. DM has the application as its parent and would otherwise stay until
// the program ends.
TF_TelemarketingPerfilCliente::~TF_TelemarketingPerfilCliente()
{
    // The grids let go of the datasets before they go.
    delete clientArea();
    delete DM;
}

// Loading ----------------------------------------------------------------------------------------

void TF_TelemarketingPerfilCliente::carregaTelemarketingPerfilCliente(double codigoCliente, int quantidade,
                                                                      double codigoEmpresa, const QString &cnpj,
                                                                      const QString &cnpjMatriz)
{
    // Kept before any load: reabreUltimasCompras, carregaTitulosReceber and
    // carregaClientesGraficos take the customer from these members, also when a click calls for a
    // reload later.
    codigoCliente_ = codigoCliente;
    codigoEmpresa_ = codigoEmpresa;
    cnpj_ = cnpj;
    cnpjMatriz_ = cnpjMatriz;

    // Fills the screen's free area in width but is at most 780 pixels high: 1040 free rows give
    // 780, 728 give 728. Without a screen the geometry stays as it was.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        setGeometry(area.left(), area.top(), area.width(), std::min(area.height(), 780));
    }
    reabreUltimasCompras(quantidade);
    // Both the customer's and the chain's figures are opened, whichever will be shown;
    // exibeLimiteCredito just picks the source.
    for (auto [cache, query] :
         {std::pair{DM->CDS_Financeiro, DM->Q_Financeiro}, std::pair{DM->CDS_FinanceiroRede, DM->Q_FinanceiroRede}})
        data::reopen(*cache, *query, {{"CODIGO_CLIENTE", codigoCliente}, {"CODIGO_EMPRESA", codigoEmpresa}});
    carregaTitulosReceber();
    exibeLimiteCredito();

    // The credit data stays closed while lists 1 and 19 are rewritten and opens once both name the
    // new customer.
    DM->CDS_DadosCredito->close();
    P_Limpa_Clausula_In(1);
    P_Insere_Clausula_In(1, codigoCliente);
    carregaClientesGraficos();
    DM->CDS_DadosCredito->open();

    for (auto [cache, query] :
         {std::pair{DM->CDS_Bloqueio, DM->Q_Bloqueio}, std::pair{DM->CDS_Ocorrencias, DM->Q_Ocorrencias}})
        data::reopen(*cache, *query, {{"CODIGO_CLIENTE", codigoCliente}});
    // The registration's customer name is the company's choice of name.
    data::reopen(*DM->CDS_Cliente, *DM->Q_Cliente,
                 {{"CODIGO_CLIENTE", codigoCliente}, {"CODIGO_EMPRESA", codigoEmpresa}});
    // Without a registration row the title is left empty; otherwise it reads code and name, as in
    // "123 - NOME".
    lblTitulo->setText(DM->CDS_Cliente->isEmpty()
                           ? QString()
                           : QStringLiteral("%1 - %2").arg(
                                 DM->CDS_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE")).displayText(),
                                 DM->CDS_Cliente->fieldByName(QStringLiteral("NOME")).asString()));

    // Qt hides a visible window when its flags change, so this comes before the modal show. The
    // flags listed leave out the minimise and maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    raise();
    activateWindow();
    framework::showModal(this);
}

// Needs codigoCliente_ to be set. The QTD passed here stays in the query's parameters, where
// atualizaTituloCompras reads it back.
void TF_TelemarketingPerfilCliente::reabreUltimasCompras(double qtd)
{
    data::reopen(*DM->CDS_UltimasCompras, *DM->Q_UltimasCompras,
                 {{"CODIGO_CLIENTE", codigoCliente_}, {"QTD", qtd}, {"SEQUENCIAL_PEDIDO", 0.0}});
}

// The check boxes travel as 1 or 0. At first only open titles are ticked, so LIQUIDADOS is 0 and
// ABERTOS is 1; with both cleared the query gets two zeros.
void TF_TelemarketingPerfilCliente::carregaTitulosReceber()
{
    data::reopen(*DM->CDS_TitulosReceber, *DM->Q_TitulosReceber,
                 {{"CODIGO_EMPRESA", codigoEmpresa_},
                  {"CODIGO_CLIENTE", codigoCliente_},
                  {"LIQUIDADOS", ckbLiquidados->isChecked() ? 1.0 : 0.0},
                  {"ABERTOS", ckbEmAberto->isChecked() ? 1.0 : 0.0}});
}

// A customer of a chain is shown with the chain's (head office's) limits.
void TF_TelemarketingPerfilCliente::exibeLimiteCredito()
{
    const bool rede = !cnpjMatriz_.isEmpty();
    GroupBoxLimiteCredito->setTitle(rede ? QStringLiteral("Limite Crédito - Rede")
                                         : QStringLiteral("Limite Crédito - Cliente"));
    // Only the source changes. Each label passes its own field name back in, so both sources must
    // offer the same six fields.
    for (framework::DBText *figure : lblLimites)
        figure->setDataBinding(rede ? DM->DTS_FinanceiroRede : DM->DTS_Financeiro, figure->DataField());
}

// Keyed list 19: the customers whose sales the charts count, the whole chain for a chain's store.
void TF_TelemarketingPerfilCliente::carregaClientesGraficos()
{
    // Cleared first so that codes from an earlier load don't stay in the list.
    P_Limpa_Clausula_In(19);
    QVariantList clientes;
    if (!cnpjMatriz_.trimmed().isEmpty()) {
        data::reopen(*DM->Q_MatrizFilial, {{"CGC", cnpj_}, {"CGC_MATRIZ", cnpjMatriz_}});
        // One code is gathered per row, so a chain with three rows gives three codes; the query is
        // closed as soon as they are read.
        for (DM->Q_MatrizFilial->first(); !DM->Q_MatrizFilial->eof(); DM->Q_MatrizFilial->next())
            clientes << DM->Q_MatrizFilial->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        DM->Q_MatrizFilial->close();
    } else {
        clientes << codigoCliente_;
    }
    // When the chain query finds no rows nothing is inserted and the list stays cleared.
    if (!clientes.isEmpty())
        P_Insere_Clausula_In(19, clientes);
}

// Showing ----------------------------------------------------------------------------------------

void TF_TelemarketingPerfilCliente::FormShow()
{
    ajustaTitulo(ToolBar1->width());
    // Opened again on showing, with the parameters left by the last reabreUltimasCompras, so the
    // title set next matches the rows.
    DM->CDS_UltimasCompras->close();
    DM->CDS_UltimasCompras->open();
    atualizaTituloCompras();
    edtDescricaoProduto->clear();
    if (edtDescricaoProduto->isEnabled())
        edtDescricaoProduto->setFocus();

    data::reopen(*DM->Q_ParametroVenda, {{"CODIGO_EMPRESA", double(F_Empresa_Atual())}});
    // The cuts band shows only if the current company has a parameter row and its
    // CORTE_AUTOMATICO_PEDIDO is 1. The isEmpty test comes first so that no field is read without
    // a row.
    cxGridUltimasCompras->setBandVisible(
        bandaCortes, !DM->Q_ParametroVenda->isEmpty() &&
                         DM->Q_ParametroVenda->fieldByName(QStringLiteral("CORTE_AUTOMATICO_PEDIDO")).asInteger() == 1);
    PageControlPerfil->setCurrentWidget(TabCreditos);
}

// Keeps 80 pixels of the bar free: a 1024 pixel bar gives a 944 pixel title, and one narrower than
// 80 gives 0 rather than a negative width.
void TF_TelemarketingPerfilCliente::ajustaTitulo(int larguraBarra)
{
    lblTitulo->setFixedWidth(std::max(0, larguraBarra - 80));
}

void TF_TelemarketingPerfilCliente::resizeEvent(QResizeEvent *event)
{
    TCF_Single_Form7::resizeEvent(event);
    ajustaTitulo(event->size().width()); // the toolbar spans the window
}

void TF_TelemarketingPerfilCliente::changeEvent(QEvent *event)
{
    TCF_Single_Form7::changeEvent(event);
    // Each time the window becomes active again it starts from the list and the first chart.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Closing a dialog that lay over the window, such as the cancel question, also counts as
        // an activation. The tab widgets signal currentChanged only on a real change of page, so
        // nothing is reloaded if both are already in place.
        Graficos->setCurrentIndex(0);
        PageControlCompras->setCurrentWidget(TabUltimasCompras);
    }
}

void TF_TelemarketingPerfilCliente::atualizaTituloCompras()
{
    // Read from the query rather than from a member, so the title follows the quantity last asked
    // for: 10 gives "10 Últimas Compras", 0 or 25 the plain title.
    const double qtd = DM->Q_UltimasCompras->paramByName(QStringLiteral("QTD")).value().toDouble();
    GroupBoxUltimasCompras->setTitle(qtd == 10 ? QStringLiteral("10 Últimas Compras")
                                               : QStringLiteral("Últimas Compras"));
}

// Enter in the description field moves to the grid; Enter elsewhere, or Escape anywhere, returns
// to the field with its text selected, ready to be typed over. These keys return before the base
// form's handler, so it doesn't see Escape.
bool TF_TelemarketingPerfilCliente::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && edtDescricaoProduto->hasFocus()) {
        cxGridUltimasCompras->table()->setFocus();
        return true;
    }
    if (enter || event->key() == Qt::Key_Escape) {
        edtDescricaoProduto->setFocus();
        edtDescricaoProduto->selectAll();
        return true;
    }
    return TCF_Single_Form7::FormKeyDown(event);
}

// Last purchases ---------------------------------------------------------------------------------

void TF_TelemarketingPerfilCliente::filtraUltimasCompras()
{
    dataset::TableModel *model = cxGridUltimasCompras->model();
    // Old criteria go first, or each keystroke would add one more. An empty text or "0" adds none,
    // and "ARROZ" becomes "%ARROZ%", which matches anywhere in the description.
    model->clearSearchCriteria();
    const QString text = edtDescricaoProduto->text();
    if (!text.isEmpty() && text != u"0")
        model->addSearchCriterion(QStringLiteral("DESCRICAO_PRODUTO"), dataset::TableModel::SearchOperator::Like,
                                  QStringLiteral("%") + text + QStringLiteral("%"));
    model->setSearchCriteriaActive(true);
}

void TF_TelemarketingPerfilCliente::btnListarTodasComprasClick()
{
    // Clearing a filled field fires textChanged, and with it filtraUltimasCompras, so the full
    // list isn't narrowed by an old text.
    edtDescricaoProduto->clear();
    reabreUltimasCompras(0);
    GroupBoxUltimasCompras->setTitle(QStringLiteral("Últimas Compras"));
}

void TF_TelemarketingPerfilCliente::btnCancelarPedidosClick()
{
    if (framework::askYesNo(QStringLiteral("Deseja cancelar o pedido selecionado ?")) != framework::PromptAnswer::Yes)
        return;
    dataset::ClientDataSet &compras = *DM->CDS_UltimasCompras;
    // The number is read before the dialog opens; an empty list gives 0.
    const double pedido = compras.isEmpty() ? 0 : compras.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    // The list shows the outcome, also when the cancellation failed.
    const auto reabre = [&compras] {
        // Closing and opening keeps the query's parameters, so after "Listar Todas as Compras" the
        // list still holds all orders.
        compras.close();
        compras.open();
    };
    try {
        orders::mostraCancelamentoPedido(this, pedido);
    } catch (...) {
        // The list is refreshed before the cancellation's own exception is passed on by the bare
        // throw.
        framework::runHandler(reabre);
        throw;
    }
    reabre();
}

void TF_TelemarketingPerfilCliente::pintaUltimasCompras(const dataset::TableModel::Cell &cell,
                                                        dataset::TableModel::CellStyle &style) const
{
    // The current cell takes the selection colours and returns at once, so the situation colour
    // can't override them.
    if (cell.current) {
        const host::CellStyle &selected = host::defaultStyleSheet2().selection;
        style.foreground = selected.text;
        style.background = selected.background;
        return;
    }
    const dataset::Field *situacao = cell.dataSet.findField(QStringLiteral("Situação"));
    if (!situacao)
        return;
    // The value is read from the row being painted, not from the dataset's current row. A
    // situation without a colour leaves the style as it came; the background isn't touched here.
    if (const std::optional<QColor> colour = customers::corSituacaoCompra(
            cell.dataSet.value(cell.row, situacao->index()).toString()))
        style.foreground = *colour;
}

// Charts -----------------------------------------------------------------------------------------

void TF_TelemarketingPerfilCliente::carregaGraficos()
{
    // Both tab widgets call this, so a chart loads when its page is really in view and opening the
    // profile doesn't wait for the charts.
    if (PageControlCompras->currentWidget() == TabGraficos)
        Graficos->carregaGraficos();
}

namespace customers {

void mostraPerfilCliente(double codigoCliente, const QString &cnpj, const QString &cnpjMatriz)
{
    // The unique_ptr deletes the window, and with it the data module, on a normal return and on an
    // exception alike.
    const std::unique_ptr<TF_TelemarketingPerfilCliente> perfil = std::make_unique<TF_TelemarketingPerfilCliente>();
    perfil->carregaTelemarketingPerfilCliente(codigoCliente, 10, F_Empresa_Atual(), cnpj, cnpjMatriz);
}

} // namespace customers
