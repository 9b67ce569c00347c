// The call screen's life: creation, the opening sequence, the clock, the pages, the toolbar and
// closing.

#include "attendance/U_TelemarketingAtendimento.h"

#include "attendance/AttendanceWindows.h"
#include "customers/SalesCharts.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBText.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/kwDBEdit.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

// Set by the constructor and cleared by the destructor, so it can be null and must be tested
// before use. With two screens alive it refers to the one created later.
TF_TelemarketingAtendimento *F_TelemarketingAtendimento = nullptr;

namespace {

const QColor navy(10, 36, 106);
const QColor lastPurchaseBackground(193, 235, 255);
const QColor itemBackground(223, 223, 223);

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both count here.
bool isEnter(const QKeyEvent *event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

} // namespace

// The order of steps matters: the toolbar and the pages create the widgets that the code further
// down uses. The handlers are connected last, so that adding tabs and ticking boxes does not run
// them against a half-built screen.
TF_TelemarketingAtendimento::TF_TelemarketingAtendimento(QWidget *parent) : TCF_Global_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingAtendimento"));
    setWindowTitle(QStringLiteral("Atendimento"));
    F_TelemarketingAtendimento = this;
    DM = new TDMTelemarketing(this);

    createToolbar();
    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(createHeaderStrip());
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(createProfilePage(), QStringLiteral("Perfil"));
    PageControl1->addTab(createAttendancePage(), QStringLiteral("Atendimento"));
    PageControl1->addTab(createSummaryPage(), QStringLiteral("Resumo do Pedido"));
    column->addWidget(PageControl1, 1);

    TimerConsulta = new QTimer(this);
    TimerConsulta->setObjectName(QStringLiteral("TimerConsulta"));
    // Together with single shot, a start while the timer is running begins the 500 ms again, so a
    // run of quick starts ends in one timeout.
    TimerConsulta->setInterval(500);
    TimerConsulta->setSingleShot(true);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    // F_Filtros_Telemarketing receives these pairs of name and box at opening and at closing, so a
    // box left out here would take no part in the saved choice.
    for (QCheckBox *box : {ckbTodosProdutos, ckbFiltroPedidoAtual, ckbFiltroUltimaCompra, ckbFiltroJaComprados,
                           ckbFiltroNuncaComprados, ckbFiltroPromocoes, ckbFiltroCortes})
        listaDeComponentesFiltro.append({box->objectName(), box});
    // The first ticks come from ProductFilterBoxes, so that the screen and the filter share one
    // set of defaults.
    const attendance::ProductFilterBoxes defaults;
    ckbFiltroPedidoAtual->setChecked(defaults.pedidoAtual);
    ckbFiltroUltimaCompra->setChecked(defaults.ultimaCompra);
    ckbFiltroCortes->setChecked(defaults.cortes);

    permiteResize = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    IgnorarLimiteCreditoMatriz = 0;

    // The last purchase of each item on a light blue ground, the item itself on grey; prices
    // below the minimum in red where the agent may release them.
    cxGridItens->setCellStyle([this](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) {
        const QString field = cell.field.fieldName().toUpper();
        if (field == u"DATA_ULTIMA_COMPRA" || field == u"VALOR_ULTIMA_COMPRA" || field == u"QTDE_ULTIMA_COMPRA")
            style.background = lastPurchaseBackground;
        else if (field == u"DESCRICAO" || field == u"VALOR_TOTAL" || field == u"PRECO_MINIMO"
                 || field == u"QUANTIDADE_ITEM_FATOR")
            style.background = itemBackground;
        const dataset::DataSet &ds = cell.dataSet;
        const dataset::Field *unit = ds.findField(QStringLiteral("VALOR_UNITARIO"));
        const dataset::Field *minimum = ds.findField(QStringLiteral("PRECO_MINIMO"));
        const bool editing = ds.state() == dataset::DataSetState::Edit || ds.state() == dataset::DataSetState::Insert;
        // The row's values decide, not the column being drawn, so each cell of a row priced below
        // its minimum turns red. The test is skipped while the data set is in edit or insert, when
        // the price may still be changing.
        if (vPERMITE_LIBERAR_PRECO_VENDA && !editing && unit && minimum) {
            const double value = ds.value(cell.row, unit->index()).toDouble();
            // The minimum is read as Brazilian formatted text, where "12,50" means 12.5, so a
            // price of 11.9 falls below it. Text that cannot be read gives 0, and then a price of
            // 0 or more is not marked.
            const double floor = QLocale(QLocale::Portuguese, QLocale::Brazil)
                                     .toDouble(ds.value(cell.row, minimum->index()).toString());
            if (value < floor) {
                style.foreground = QColor(Qt::red);
                // Queued, because showing a panel can change the layout and this code runs while
                // the grid is drawing its cells.
                QMetaObject::invokeMethod(pnlPrecoMinimo, "setVisible", Qt::QueuedConnection, Q_ARG(bool, true));
                // Leaves before the colours of the current row are set, so a low price stays red
                // on the selected row too.
                return;
            }
        }
        if (cell.current) {
            style.foreground = QColor(Qt::white);
            style.background = navy;
        } else {
            style.foreground = QColor(Qt::black);
        }
    });

    PageControl1->installEventFilter(this); // its first paint ends the opening (eventFilter)
    cxGridConsultaPrecos->setCellStyle(
        [this](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) { pintaGradeProdutos(cell, style); });
    connectHandlers();
}

TF_TelemarketingAtendimento::~TF_TelemarketingAtendimento()
{
    // A newer screen may have taken the pointer over, and then it must stay as it is.
    if (F_TelemarketingAtendimento == this)
        F_TelemarketingAtendimento = nullptr;
}

// Builds the screen, lets `prepara` set it up or call it off, sets the mode and then stays in the
// modal loop until the screen closes. The mode has to be set before showing, since FormShow
// branches on it. False means only that `prepara` refused; true does not tell how the call ended.
// The unique_ptr destroys the screen on return, even when it has a parent.
bool TF_TelemarketingAtendimento::abreAtendimento(const QString &state, double sequencialPedido, QWidget *parent,
                                                  const std::function<bool(TF_TelemarketingAtendimento &)> &prepara)
{
    const std::unique_ptr<TF_TelemarketingAtendimento> screen(new TF_TelemarketingAtendimento(parent));
    if (prepara && !prepara(*screen))
        return false;
    screen->setQueryState(state, sequencialPedido);
    framework::showModal(screen.get());
    return true;
}

void TF_TelemarketingAtendimento::setQueryState(const QString &vQueryState, double vSequencialPedidoEdicao)
{
    if (!DM)
        return;
    // The order key is taken only with the exact text "Edit", the one modoEdicao() compares with;
    // another mode leaves SequencialPedidoEdicao as it was.
    if (vQueryState == u"Edit")
        SequencialPedidoEdicao = vSequencialPedidoEdicao;
    DM->Query_State = vQueryState;
}

double TF_TelemarketingAtendimento::codigoCliente() const { return data::openCall().codigo_cliente; }

// The call's company is used when it is above 0; otherwise F_Empresa_Atual() supplies one.
double TF_TelemarketingAtendimento::codigoEmpresa() const
{
    const double company = data::openCall().codigoEmpresa;
    return company > 0 ? company : F_Empresa_Atual();
}

// The representative of the row in CDS_Agente comes first; the one held by the open call serves
// only while that data set is closed or empty.
double TF_TelemarketingAtendimento::codigoRepresentante() const
{
    return DM->CDS_Agente->active() && !DM->CDS_Agente->isEmpty()
               ? DM->CDS_Agente->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asFloat()
               : data::openCall().codigoRepresentante;
}

bool TF_TelemarketingAtendimento::modoEdicao() const { return DM->Query_State == u"Edit"; }

// Edit mode works on CDS_ItemPedidoEdicao and a new order on the temporary items, so code that
// touches items should ask here rather than name one of the two.
dataset::ClientDataSet &TF_TelemarketingAtendimento::itensDoPedido() const
{
    return modoEdicao() ? *DM->CDS_ItemPedidoEdicao : *DM->CDS_TempItemPedido;
}

double TF_TelemarketingAtendimento::parametroVendas(const QString &field) const
{
    // Answers 0 when the parameters are closed or empty, so a caller cannot tell that apart from a
    // parameter set to 0.
    const dataset::Query &q = *DM->Q_ParametrosVendas;
    return q.active() && !q.isEmpty() ? q.fieldByName(field).asFloat() : 0;
}

// Opening -----------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::FormShow()
{
    // Timer1 first fires after a second, so Timer1Timer is also called directly to fill in the
    // elapsed time at once. Clearing atendimentoFinalizado makes FormCloseQuery validate the
    // closing again.
    Timer1->start();
    atendimentoFinalizado = false;
    Timer1Timer();

    // Only the first matching row counts. No row gives an empty list, which is tested before its
    // elements are read and leaves the permission false; otherwise a 1 in either column grants it.
    const QVariantList grant = [] {
        db::Cursor c = Global_Library->DBXConnection.select(
            QStringLiteral("SELECT i.permissao_full, i.permissao_cadastro FROM zelta_ven.setup_entidade S, "
                           "zelta_ven.item_setup_entidade i WHERE UPPER(S.username) = UPPER(:USUARIO) "
                           "AND s.id_setup_entidade = i.id_setup_entidade AND i.id_tipo_entidade = 1"),
            {{QStringLiteral("USUARIO"), F_Usuario_Atual()}});
        return c.next() ? QVariantList{c.value(0), c.value(1)} : QVariantList{};
    }();
    permissao_cadastro = !grant.isEmpty() && (grant[0].toInt() == 1 || grant[1].toInt() == 1);

    PageControl1->setCurrentWidget(TabAtendimento);
    // In edit mode the company has to be replaced before the loads below, since codigoEmpresa()
    // reads it from the open call.
    if (modoEdicao())
        data::openCall().codigoEmpresa = data::openCall().empresa_selecionada;
    lblCodigoCliente->setText(QString::number(qint64(codigoCliente())));
    lblNomeCliente->setText(data::openCall().razao_social_cliente);

    // The profile's pages load once the first page has been painted (concluiAbertura); what the
    // header needs from the profile loads now.
    carregaPerfilCabecalho();
    // From here on, the next paint of PageControl1 makes eventFilter schedule concluiAbertura,
    // which clears this flag.
    perfilPendente_ = true;
    preparaPedido();
    if (modoEdicao()) {
        carregaItensPedidoEdicao();
        configuraFrete();
    }
    organizaBarraFerramentas();
    // The 'L' call here pairs with the 'E' call in FormCloseQuery over the same boxes. The filter
    // is rebuilt only when the call answers true.
    if (F_Filtros_Telemarketing(u'L', this, listaDeComponentesFiltro))
        aplicaFiltroProdutos();
    focaPrimeiroCampoVazio();
    // The items grid reads this flag while drawing, so low prices are marked only for a user whose
    // stored value is 1; an empty value counts as 0.
    vPERMITE_LIBERAR_PRECO_VENDA =
        F_Busca_Valor(QStringLiteral("ZELTA_RH.FUNCIONARIO"), QStringLiteral("coalesce(PERMITE_LIBERAR_PRECO_VENDA,0)"),
                      QStringLiteral("USERNAME"), F_Usuario_Atual())
            .toString()
            .toInt()
        == 1;
    if (DM->cds_tabelapreco->active() && !DM->cds_tabelapreco->isEmpty())
        ajustaColunasTabelaPreco(DM->cds_tabelapreco->fieldByName(QStringLiteral("NUMERO_TABELA")).asString(),
                                 codigoEmpresa(), codigoRepresentante(), codigoCliente());
    // Hidden before the items are bound, because drawing a row below its minimum price can show
    // the panel again.
    pnlPrecoMinimo->setVisible(false);
    bindItemDataSet();
    ItemPreenchePrecoMinimo();

    // Without a current row there is no field value to read, and the order counts as not
    // distributed.
    const bool rede = DM->CDS_Pedido->active() && DM->CDS_Pedido->currentRow() >= 0
                      && DM->CDS_Pedido->fieldByName(QStringLiteral("DISTRIBUICAO_REDE")).asInteger() == 1;
    {
        // Signals are held back so that showing the stored value does not run whatever listens to
        // changes of the box.
        const QSignalBlocker quiet(ckbDistribuicaoRede);
        ckbDistribuicaoRede->setChecked(rede);
    }
    if (rede)
        data::reopen(*DM->CDS_ItemDistribuicaoRede, *DM->Q_ItemDistribuicaoRede,
                     {{"SEQUENCIAL_PEDIDO", DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()}});
    mostraPaginaDistribuicao(rede);
}

// Puts the focus on the first of the four selectors, in the order listed, that still lacks a key.
// If none qualifies, the price grid takes it, provided that its page is the one shown.
void TF_TelemarketingAtendimento::focaPrimeiroCampoVazio()
{
    for (framework::DBLookupComboBox *box :
         {DBLookupComboBoxSelecionaAgente, DBLookupComboBox3, DBLookupTabelaPreco, DBLookupComboBox1}) {
        // isVisibleTo(this) asks whether the box would show along with the window, so it answers
        // correctly even before the window is on screen, and it passes over a box on a hidden
        // page.
        if (!box->hasKey() && box->isEnabled() && box->isVisibleTo(this)) {
            box->setFocus();
            return;
        }
    }
    if (PageControl1->currentWidget() == TabAtendimento)
        cxGridConsultaPrecos->table()->setFocus();
}

void TF_TelemarketingAtendimento::Timer1Timer()
{
    // A call without a valid start time leaves the label as it is.
    const QDateTime start = data::openCall().inicio_atendimento;
    if (!start.isValid())
        return;
    // A start ahead of the server's time is held at 0 instead of giving a negative duration. For
    // 3725 seconds the parts are 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as
    // 01:02:05.
    const qint64 seconds = std::max<qint64>(0, start.secsTo(F_Data_Servidor()));
    lblTempoAtendimento->setText(QStringLiteral("%1:%2:%3")
                                     .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                                     .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(seconds % 60, 2, 10, QLatin1Char('0')));
}

// Toolbar and pages -------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::organizaBarraFerramentas()
{
    // Cuts need both the attendance page and CORTE_AUTOMATICO_PEDIDO at 1. The button and the band
    // of the price grid follow the same value, so they appear and vanish together. Closed or empty
    // parameters count as off.
    const bool atendimento = PageControl1->currentWidget() == TabAtendimento;
    const bool corteAutomatico = DM->Q_ParametrosVendas->active() && !DM->Q_ParametrosVendas->isEmpty()
                                 && DM->Q_ParametrosVendas->fieldByName(QStringLiteral("CORTE_AUTOMATICO_PEDIDO")).asInteger() == 1;
    const bool cortes = atendimento && corteAutomatico;
    B_RegistrarOcorrencia->setVisible(true);
    B_Cortes->setVisible(cortes);
    B_UltimasCompras->setVisible(atendimento);
    // In edit mode the occurrence button stays visible but cannot be used.
    B_RegistrarOcorrencia->setEnabled(!modoEdicao());
    const int bandaCortes = 6;
    cxGridConsultaPrecos->setBandVisible(bandaCortes, cortes);
}

// Work the agent does not see yet waits until the pages have been painted (the page shown with
// them, product grid included, since a window paints in one pass).
bool TF_TelemarketingAtendimento::eventFilter(QObject *watched, QEvent *event)
{
    // The zero timer runs the work after this paint has returned. Several paints may queue it
    // before it first runs; the later calls do nothing, because concluiAbertura acts only on flags
    // still set. The event itself is passed on, so the tab widget paints as usual.
    if (event->type() == QEvent::Paint && (listaProdutosPendente_ || perfilPendente_) && watched == PageControl1)
        QTimer::singleShot(0, this, [this] { framework::runHandler([this] { concluiAbertura(); }); });
    return TCF_Global_Form7::eventFilter(watched, event);
}

// Reached from the timer set in eventFilter or from opening the profile page, whichever comes
// first. Each flag is cleared before its work starts, so a second call, even one arriving during
// the load, does not repeat it.
void TF_TelemarketingAtendimento::concluiAbertura()
{
    if (listaProdutosPendente_) {
        listaProdutosPendente_ = false;
        // Emptied first, so that list 12 holds the products of produtosListados_ without leftovers
        // from an earlier fill.
        P_Limpa_Clausula_In(12);
        P_Insere_Clausula_In(12, produtosListados_);
    }
    if (perfilPendente_) {
        perfilPendente_ = false;
        carregaPaginasPerfil();
    }
}

void TF_TelemarketingAtendimento::resizeEvent(QResizeEvent *event)
{
    TCF_Global_Form7::resizeEvent(event);
    // A resize can come before the sales parameters are open; the toolbar is then left for
    // FormShow to arrange.
    if (DM && DM->Q_ParametrosVendas->active())
        organizaBarraFerramentas();
    permiteResize = false;
}

void TF_TelemarketingAtendimento::PageControl1Change()
{
    // The toolbar depends on the page shown, so it is arranged before the branches below return.
    // The summary page has no early return, since it has to reload and set up everything that
    // follows.
    organizaBarraFerramentas();
    QWidget *shown = PageControl1->currentWidget();
    if (shown == TabAtendimento) {
        aplicaFiltroProdutos();
        return;
    }
    if (shown == TabPerfil) {
        // The agent may open the profile before the scheduled call has run, so the loading is
        // finished here and that call finds nothing left to do.
        concluiAbertura();
        if (PageControlHistorico->currentWidget() == TabGraficos)
            carregaGraficos();
        return;
    }
    if (shown != TabResumo)
        return;
    PageControlItens->setCurrentWidget(TabProdutos);
    // With no current order, key 0 is used, so the items are reloaded for that key instead of
    // keeping those of an earlier order.
    const QVariant pedido = DM->CDS_Pedido->active() && DM->CDS_Pedido->currentRow() >= 0
                                ? DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()
                                : QVariant(0.0);
    data::reopen(*DM->CDS_ItemPedidoEdicao, *DM->Q_ItemPedidoEdicao, {{"SEQUENCIAL_PEDIDO", pedido}});
    const QVariant visualizaFrete = F_Busca_Valor(QStringLiteral("ZELTA_RH.FUNCIONARIO"), QStringLiteral("visualiza_frete_pedido"),
                                                  QStringLiteral("USERNAME"), F_Usuario_Atual());
    // An empty value or one that is not a number reads as 0 and hides the freight panel.
    pnlFrete->setVisible(visualizaFrete.toString().toDouble() != 0);
    // No purchase at all, or a purchase without a delivery place, means the main address. The two
    // boxes always show opposite states, and DBLookupComboBox2 can be used only when a delivery
    // place is set.
    const bool principal = !DM->CDS_UltimasCompras->active() || DM->CDS_UltimasCompras->currentRow() < 0
                           || DM->CDS_UltimasCompras->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).isNull();
    {
        // Both boxes are changed with their signals held back, so no listener reacts while they
        // briefly agree.
        const QSignalBlocker quietPrincipal(ckbEnderecoPrincipal);
        const QSignalBlocker quietOutro(ckbOutro);
        ckbEnderecoPrincipal->setChecked(principal);
        ckbOutro->setChecked(!principal);
    }
    DBLookupComboBox2->setEnabled(!principal);
    exibeSituacaoPagamento();
    if (modoEdicao()) {
        ItemPreenchePrecoMinimo();
        const dataset::Field &cliente = DM->CDS_UltimasCompras->fieldByName(QStringLiteral("CODIGO_CLIENTE"));
        const dataset::Field &empresa = DM->CDS_UltimasCompras->fieldByName(QStringLiteral("CODIGO_EMPRESA"));
        // The same parameters refill both credit data sets, with order key 0 rather than the key
        // of the order being edited.
        for (auto [cache, query] : {std::pair{DM->CDS_Credito_Cliente, DM->Q_Credito_Cliente},
                                    std::pair{DM->CDS_Credito_Rede, DM->Q_Credito_Rede}})
            data::reopen(*cache, *query,
                         {{"CODIGO_CLIENTE", cliente.value()}, {"CODIGO_EMPRESA", empresa.value()}, {"SEQUENCIAL_PEDIDO", 0.0}});
        if (DM->CDS_Pedido->currentRow() >= 0) {
            const int variacao = DM->CDS_Pedido->fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).asInteger();
            const QString tipo = DM->CDS_Pedido->fieldByName(QStringLiteral("TIPO_QTDE_NEGOCIADA")).asString();
            vExibirQtdeNegociadaMixProduto = variacao == 1 && tipo == u"P";
            vQtdeNegociadaPorItem = variacao == 1 && tipo == u"I";
        }
    }
    bindItemDataSet();
    GroupBoxMix->setVisible(vExibirQtdeNegociadaMixProduto);
    // Copies the quantity from edtQtdePretendida into the order header, but only for a new order
    // whose header is being edited; an order opened in edit mode keeps its stored quantity.
    if (vExibirQtdeNegociadaMixProduto && cabecalhoEmEdicao() && !modoEdicao())
        setCampoPedido(QStringLiteral("QUANTIDADE_PREVISTA"), edtQtdePretendida->Value());
    recalculaRestanteMix();
    atualizaBotoesItens();
    // The remittance tab appears only for a category with GERAR_NOTA_REMESSA at 1; with no current
    // category it is hidden.
    const bool remessa = DM->CDS_Categoria->active() && DM->CDS_Categoria->currentRow() >= 0
                         && DM->CDS_Categoria->fieldByName(QStringLiteral("GERAR_NOTA_REMESSA")).asInteger() == 1;
    PageControlItens->setTabVisible(PageControlItens->indexOf(TabRemessa), remessa);
}

void TF_TelemarketingAtendimento::mostraPaginaDistribuicao(bool shown)
{
    PageControlItens->setTabVisible(PageControlItens->indexOf(TabDistribuicaoRede), shown);
}

void TF_TelemarketingAtendimento::bindItemDataSet()
{
    dataset::DataSource *items = DM->DTS_Item;
    // The items grid and both groups of total labels have to move together to the source in
    // DTS_Item, or the totals would describe other rows than the grid shows. Each label keeps its
    // own field name; only the source changes.
    if (!items)
        return;
    cxGridItens->setDataSource(*items);
    for (framework::DBText *label : lblTotaisAtendimento)
        label->setDataBinding(items, label->DataField());
    for (framework::DBText *label : lblTotaisResumo)
        label->setDataBinding(items, label->DataField());
}

// Keys and buttons --------------------------------------------------------------------------------

bool TF_TelemarketingAtendimento::FormKeyDown(QKeyEvent *event)
{
    QWidget *focus = QApplication::focusWidget();
    // The focus may sit in the table itself or in another child of the grid, such as a cell
    // editor, so both are tested.
    const bool inGrid = focus && (focus == cxGridConsultaPrecos->table() || cxGridConsultaPrecos->isAncestorOf(focus));
    if (inGrid && event->key() == Qt::Key_Escape) {
        EdtPesquisa->setFocus();
        return true;
    }
    if (inGrid && isEnter(event)) {
        // With no current product the argument is true, as it is from the include buttons; with
        // one it is false.
        incluirProduto(!DM->CDS_ConsultaPrecos->active() || DM->CDS_ConsultaPrecos->currentRow() < 0);
        return true;
    }
    if (focus == EdtPesquisa && isEnter(event)) {
        EdtPesquisaEnter();
        return true;
    }
    return false;
}

void TF_TelemarketingAtendimento::EdtPesquisaEnter()
{
    // Enter adds a product only when the search has narrowed the grid to exactly one row; with
    // none or several, nothing happens, since it would not be clear which product is meant.
    const dataset::TableModel &grade = *cxGridConsultaPrecos->model();
    if (grade.rowCount() != 1)
        return;
    // The search hides rows in the grid only: the product added is the one it shows.
    DM->CDS_ConsultaPrecos->moveTo(grade.dataSetRow(0));
    incluirProduto();
}

void TF_TelemarketingAtendimento::B_RegistrarOcorrenciaClick() { attendance::abreRegistroOcorrencia(*this); }

void TF_TelemarketingAtendimento::B_CortesClick()
{
    if (B_Cortes->isEnabled())
        attendance::abreCortesProdutos(*this);
}

void TF_TelemarketingAtendimento::B_UltimasComprasClick()
{
    // The window works on the current product, so without one the agent gets the message and the
    // exception ends the handler before the window opens.
    if (!DM->CDS_ConsultaPrecos->active() || DM->CDS_ConsultaPrecos->currentRow() < 0) {
        framework::showError(QStringLiteral("Operação não permitida! É necessário selecionar um produto antes de listar as "
                                            "últimas compras. Por favor verifique."));
        throw framework::SilentStop();
    }
    attendance::abreUltimasComprasProduto(*this);
}

void TF_TelemarketingAtendimento::B_FinalizarClick()
{
    if (!validaFinalizacao())
        return;
    DM->Q_TempItemPedido->connection()->execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido i"));
    // The callback is optional, so it is tested before it is called.
    if (data::openCall().reloadQueue)
        data::openCall().reloadQueue();
    // Set before accept(), so that FormCloseQuery lets the screen go without running
    // validaFinalizacao a second time.
    atendimentoFinalizado = true;
    accept();
}

void TF_TelemarketingAtendimento::FormCloseQuery(bool &canClose)
{
    // After B_FinalizarClick the validation has already passed, and canClose keeps the value it
    // came with. Other ways of closing have to pass validaFinalizacao below, and the filter boxes
    // are handed over only when it accepts.
    if (atendimentoFinalizado)
        return;
    canClose = validaFinalizacao();
    if (canClose)
        F_Filtros_Telemarketing(u'E', this, listaDeComponentesFiltro);
}

void TF_TelemarketingAtendimento::btnHistoricoPagamentoClick()
{
    // Key 0 tells the window that there is no current order.
    const double pedido = DM->CDS_Pedido->active() && DM->CDS_Pedido->currentRow() >= 0
                              ? DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat()
                              : 0;
    attendance::abreHistoricoPagamento(*this, pedido);
}

void TF_TelemarketingAtendimento::lblEnderecosClick() { attendance::abreEnderecos(*this, permissao_cadastro); }

void TF_TelemarketingAtendimento::lblContatosClick()
{
    // Contacts need an entity, so a customer whose idEntidade is 0 or less gets the warning and no
    // window.
    if (data::openCall().idEntidade <= 0) {
        framework::showWarning(QStringLiteral("É necessário que o Cliente seja também uma Entidade! "));
        return;
    }
    attendance::abreContatos(*this, permissao_cadastro);
}

// Signals -----------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::connectHandlers()
{
    using framework::onSignal;
    onSignal(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    onSignal(TimerConsulta, &QTimer::timeout, this, [this] { TimerConsultaTimer(); });
    onSignal(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    // The charts are loaded only when their tab is opened, and again by PageControl1Change when
    // the profile page comes back with that tab showing.
    onSignal(PageControlHistorico, &QTabWidget::currentChanged, this, [this] {
        if (PageControlHistorico->currentWidget() == TabGraficos)
            carregaGraficos();
    });
    onSignal(PageControlItens, &QTabWidget::currentChanged, this, [this] { PageControlItensChange(); });

    onSignal(B_RegistrarOcorrencia, &QToolButton::clicked, this, [this] { B_RegistrarOcorrenciaClick(); });
    onSignal(B_Cortes, &QToolButton::clicked, this, [this] { B_CortesClick(); });
    onSignal(B_UltimasCompras, &QToolButton::clicked, this, [this] { B_UltimasComprasClick(); });
    onSignal(B_Finalizar, &QToolButton::clicked, this, [this] { B_FinalizarClick(); });
    onSignal(btnListarTodasCompras, &QPushButton::clicked, this, [this] { btnListarTodasComprasClick(); });
    onSignal(lblEnderecos, &QToolButton::clicked, this, [this] { lblEnderecosClick(); });
    onSignal(lblContatos, &QToolButton::clicked, this, [this] { lblContatosClick(); });
    onSignal(btnDestinos, &QPushButton::clicked, this, [this] { btnDestinosClick(); });
    onSignal(btnHistoricoPagamento, &QToolButton::clicked, this, [this] { btnHistoricoPagamentoClick(); });
    // Both include buttons pass true, while a double click on a row of the price grid calls
    // incluirProduto with its default argument.
    onSignal(btnIncluirProduto, &QPushButton::clicked, this, [this] { incluirProduto(true); });
    onSignal(btnIncluirRegistro, &QPushButton::clicked, this, [this] { incluirProduto(true); });
    onSignal(btnEditarRegistro, &QPushButton::clicked, this, [this] { btnEditarRegistroClick(); });
    onSignal(btnExcluirRegistro, &QPushButton::clicked, this, [this] { btnExcluirRegistroClick(); });
    onSignal(btnCalcular, &QPushButton::clicked, this, [this] { btnCalcularClick(); });
    // After the box has written the header (it does so once the focus has left it).
    connect(edtQuantidadePrevista, &QLineEdit::editingFinished, this, [this] {
        QTimer::singleShot(0, this, [this] { framework::runHandler([this] { recalculaRestanteMix(true); }); });
    });
    // Both item data sets are watched, because either may be the one behind itensDoPedido(),
    // depending on the mode.
    for (dataset::ClientDataSet *itens : {DM->CDS_TempItemPedido, DM->CDS_ItemPedidoEdicao}) {
        connect(itens, &dataset::DataSet::reset, this, [this] { atualizaBotoesItens(); });
        connect(itens, &dataset::DataSet::currentChanged, this, [this] { atualizaBotoesItens(); });
    }
    connect(cxGridItens->table(), &QAbstractItemView::doubleClicked, this,
            [this] { framework::runHandler([this] { btnEditarRegistroClick(); }); });
    onSignal(ckbLiquidados, &QCheckBox::clicked, this, [this] { carregaTitulosReceber(); });
    onSignal(ckbEmAberto, &QCheckBox::clicked, this, [this] { carregaTitulosReceber(); });
    // The note follows the current purchase; without an OBSERVACAO field the text is cleared
    // instead of keeping the previous note.
    onSignal(DM->CDS_UltimasCompras, &dataset::DataSet::currentChanged, this, [this] {
        const dataset::Field *note = DM->CDS_UltimasCompras->findField(QStringLiteral("OBSERVACAO"));
        memDescricaoCompra->setPlainText(note ? note->asString() : QString());
    });

    // Qt emits clicked for the user's clicks and not for setChecked(), so restoring the ticks from
    // code does not run these handlers; FormShow applies the filter itself.
    onSignal(ckbTodosProdutos, &QCheckBox::clicked, this, [this] { ckbTodosProdutosClick(); });
    for (QCheckBox *box : {ckbFiltroPedidoAtual, ckbFiltroUltimaCompra, ckbFiltroJaComprados, ckbFiltroNuncaComprados,
                           ckbFiltroPromocoes, ckbFiltroCortes})
        onSignal(box, &QCheckBox::clicked, this, [this] { ckbFiltroClick(); });
    onSignal(EdtPesquisa, &QLineEdit::textChanged, this, [this] { filtraGradeProdutos(); });
    onSignal(rbCodigo, &QRadioButton::clicked, this, [this] { rgPesquisaClick(); });
    onSignal(rbDescricao, &QRadioButton::clicked, this, [this] { rgPesquisaClick(); });
    onSignal(edtQtdePretendida, &QLineEdit::editingFinished, this, [this] { edtQtdePretendidaExit(); });
    connect(cxGridConsultaPrecos->table(), &QAbstractItemView::doubleClicked, this,
            [this] { framework::runHandler([this] { incluirProduto(); }); });

    connectSelectors();
}
