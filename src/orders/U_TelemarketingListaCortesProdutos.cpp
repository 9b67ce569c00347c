/*
 * Shows the customer's cut order items in a modal window and lets the agent discard pending cuts
 * or recover them into the order being taken. Two cached query chains feed the two grids, and the
 * agent's choice lives in the FLAG field of the pending cache. Both toolbar actions walk that
 * cache and pass the chosen item keys to the database through keyed lists in ZELTA.CLAUSULA_IN.
 * Discarding stamps the items at once; recovering first adds their quantities to the shared price
 * consultation, then asks the order to include the products. The data sets must exist before the
 * grids that bind to them.
 */
#include "orders/U_TelemarketingListaCortesProdutos.h"

#include "data/DataSetChain.h"
#include "data/OpenCall.h"
#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/Controls.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/PedidoEmDigitacao.h"
#include "orders/RecoveredCuts.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// Must stay equal to the literal 19 in SqlDescarte: the click handler fills the list under this
// key and the UPDATE reads it under that number.
constexpr int chaveDescarte = 19;

// The items of the customer's orders ("i" with its order "p" and product "pr") whose cut is
// pending: neither discarded, nor redeemed, nor recovered during this call (keyed list 91), and
// whose product has a row in the available stock of the order's company today.
QString sqlPendentes()
{
    // Null cut and redeemed quantities count as 0, so an item with 10 cut and 4 redeemed is listed
    // (6 left) and one with 10 and 10 is not. The nullif lets a product code without a usable
    // number sort as null, which PostgreSQL puts last, instead of failing the cast. The item key
    // at the end of the ORDER BY keeps the order of equal rows stable.
    return data::sql::expand(QStringLiteral(R"(
SELECT 0::numeric AS FLAG, PR.CODIGO_PRODUTO, PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, P.NUMERO_PEDIDO,
       {PESO_CORTE} AS PESO_CORTE, {QTDE_CORTE} AS QTDE_CORTE,
       (CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END)::varchar(2) AS CODIGO_UNIDADE_MEDIDO,
       I.VALOR_UNITARIO, S.QTDE_DISPONIVEL_PRODUCAO AS DISPONIVEL_CAIXA, S.PESO_DISPONIVEL_PRODUCAO AS DISPONIVEL_PESO,
       I.DATA_CORTE, I.USUARIO_CORTE, I.JUSTIFICATIVA_CORTE, I.DATA_DESCARTE, I.USUARIO_DESCARTE, I.SEQUENCIAL_ITEM_PEDIDO
  FROM ZELTA_VEN.ITEM_PEDIDO I
  JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  CROSS JOIN LATERAL ZELTA_MAT.PKG_SALDO_ESTOQUE__PPL_SALDO_DISPONIVEL(P.CODIGO_EMPRESA, 0, PR.CODIGO_MATERIAL, {HOJE}) S
 WHERE (P.CODIGO_CLIENTE = :CODIGO_CLIENTE OR coalesce(:CODIGO_CLIENTE::numeric, 0) = 0)
   AND S.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
   AND I.DATA_DESCARTE IS NULL AND I.USUARIO_DESCARTE IS NULL
   AND coalesce(I.QUANTIDADE_CORTE, 0) - coalesce(I.QUANTIDADE_RESGATADA, 0) > 0
   AND NOT EXISTS (SELECT 1 FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 91 AND C.NUMERO = I.SEQUENCIAL_ITEM_PEDIDO)
 ORDER BY nullif(ZELTA.SO_NUMERO(PR.CODIGO_PRODUTO), '')::numeric, I.DATA_CORTE, I.SEQUENCIAL_ITEM_PEDIDO)"),
                             {{QStringLiteral("PESO_CORTE"), data::sql::cutWeight},
                              {QStringLiteral("QTDE_CORTE"), data::sql::cutBoxes},
                              {QStringLiteral("HOJE"), data::sql::today}});
}

// Both discard fields must be filled here and both must be null in sqlPendentes, so an item with
// just one of them appears in neither list. SqlDescarte keeps to this by writing the two together.
QString sqlDescartados()
{
    // There is no join to the stock, so a discarded cut is listed even when its product has no
    // stock row today. Within a product code the latest discard comes first.
    return data::sql::expand(QStringLiteral(R"(
SELECT PR.CODIGO_PRODUTO, PR.DESCRICAO AS DESCRICAO_PRODUTO, P.NUMERO_PEDIDO,
       {PESO_CORTE} AS PESO_CORTE, {QTDE_CORTE} AS QTDE_CORTE,
       (CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN 'KG' ELSE 'UN' END)::varchar(2) AS CODIGO_UNIDADE_MEDIDO,
       I.VALOR_UNITARIO, I.DATA_DESCARTE, I.USUARIO_DESCARTE, I.SEQUENCIAL_ITEM_PEDIDO
  FROM ZELTA_VEN.ITEM_PEDIDO I
  JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
  JOIN ZELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
 WHERE (P.CODIGO_CLIENTE = :CODIGO_CLIENTE OR coalesce(:CODIGO_CLIENTE::numeric, 0) = 0)
   AND I.DATA_DESCARTE IS NOT NULL AND I.USUARIO_DESCARTE IS NOT NULL
 ORDER BY nullif(ZELTA.SO_NUMERO(PR.CODIGO_PRODUTO), '')::numeric, I.DATA_DESCARTE DESC, I.SEQUENCIAL_ITEM_PEDIDO)"),
                             {{QStringLiteral("PESO_CORTE"), data::sql::cutWeight},
                              {QStringLiteral("QTDE_CORTE"), data::sql::cutBoxes}});
}

// A cut discarded by another session keeps its first stamp.
const QString SqlDescarte = QStringLiteral(
    "UPDATE ZELTA_VEN.ITEM_PEDIDO I SET DATA_DESCARTE = zelta.sysdate(), USUARIO_DESCARTE = zelta.usuario() "
    "WHERE I.SEQUENCIAL_ITEM_PEDIDO IN (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = 19) "
    "AND I.DATA_DESCARTE IS NULL AND I.USUARIO_DESCARTE IS NULL");

// Weights are shown with three decimals in both lists, while unit prices use a four-decimal mask
// of their own.
const QString masks3 = QStringLiteral("###,##0.000");

// One grid column; `band` is the index that addBand returned for the same grid, and the texts are
// string literals, so holding bare pointers is enough.
struct Coluna {
    int band;
    const char *field;
    const char *caption;
    int width;
};

// The column's object name is the prefix followed by the field, for example
// "cxGridPendentesDBBandedTableView1" and "FLAG" joined together. Captions are decoded as UTF-8
// because they carry accents; field names are plain ASCII.
void addColumns(framework::BandedGridView &grid, const QString &prefix, std::initializer_list<Coluna> columns)
{
    for (const Coluna &c : columns) {
        const QString field = QString::fromLatin1(c.field);
        grid.addColumn(c.band, prefix + field, field, QString::fromUtf8(c.caption), c.width);
    }
}

// The footer is switched on here for both grids, and the pages then choose which columns are
// summed in it.
framework::BandedGridView *newGrid(const QString &name, dataset::DataSource &source, QWidget *parent)
{
    auto *grid = new framework::BandedGridView(parent);
    grid->setObjectName(name);
    grid->setFooterVisible(true);
    grid->setDataSource(source);
    return grid;
}

// `parent` can't be null, since the icon is taken from its style.
QToolButton *selectionButton(const QString &name, const QString &hint, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setAutoRaise(true);
    button->setFixedSize(26, 26);
    return button;
}

// Keeps the current row of a list across a walk: the row of the same key, when it is still there.
class PosicaoGuardada {
public:
    // The key is read at construction, so the object has to be created before the walk moves the
    // cursor. An empty list leaves the key invalid.
    explicit PosicaoGuardada(dataset::DataSet &lista)
        : lista_(lista),
          chave_(lista.isEmpty() ? QVariant() : lista.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).value())
    {
    }
    // Has to be called explicitly, as nothing is restored on destruction. It does nothing for a
    // list that was empty at the start or has been closed since, and the result of the search is
    // ignored because the row may be gone.
    void volta()
    {
        if (chave_.isValid() && lista_.active())
            lista_.locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), chave_);
    }

private:
    // Held by reference: the list has to outlive this object.
    dataset::DataSet &lista_;
    QVariant chave_;
};

// The price consultation without its filter while the recovered cuts are added to it (a product
// the agent filtered out is still recovered); an edit left pending by a failure is dropped.
class ConsultaSemFiltro {
public:
    // The filter state is remembered before it is switched off, so a consultation that was already
    // unfiltered stays so afterwards.
    explicit ConsultaSemFiltro(dataset::ClientDataSet &consulta) : consulta_(consulta), filtrada_(consulta.filtered())
    {
        consulta_.setFiltered(false);
    }
    // Runs on a normal exit and also when an exception leaves the block. The pending edit is
    // cancelled before the filter returns, so that the filter isn't applied over a half-written
    // row; after a normal walk each edit has already been posted and just the filter is put back.
    ~ConsultaSemFiltro()
    {
        if (consulta_.state() == dataset::DataSetState::Edit)
            consulta_.cancel();
        consulta_.setFiltered(filtrada_);
    }
    // A copy would restore the filter when it went out of scope, while the walk might still need
    // the whole consultation.
    ConsultaSemFiltro(const ConsultaSemFiltro &) = delete;
    ConsultaSemFiltro &operator=(const ConsultaSemFiltro &) = delete;

private:
    dataset::ClientDataSet &consulta_;
    bool filtrada_;
};

} // namespace

// The order of construction matters: the data sets come first because the pages bind to their
// sources, and the tab control comes before the pages because it is their parent. Nothing is
// opened here; FormShow loads the data.
TF_TelemarketingListaCortesProdutos::TF_TelemarketingListaCortesProdutos(orders::PedidoEmDigitacao &pedido,
                                                                         QWidget *owner)
    : TCF_Single_Form7(owner), pedido_(pedido)
{
    setObjectName(QStringLiteral("F_TelemarketingListaCortesProdutos"));
    setWindowTitle(QStringLiteral("Lista de Cortes de Produtos"));
    createDataSets();

    B_Recuperar = addToolButton(QStringLiteral("B_Recuperar"), QStringLiteral("&Recuperar"),
                                QStringLiteral("Recuperar Produto"), style()->standardIcon(QStyle::SP_ArrowDown));
    B_Descartar = addToolButton(QStringLiteral("B_Descartar"), QStringLiteral("&Descartar"),
                                QStringLiteral("Descartar Produto"), style()->standardIcon(QStyle::SP_TrashIcon));
    arrangeToolBar({B_Sair, nullptr, B_Recuperar, B_Descartar});
    framework::onSignal(B_Recuperar, &QToolButton::clicked, this, [this] { B_RecuperarClick(); });
    framework::onSignal(B_Descartar, &QToolButton::clicked, this, [this] { B_DescartarClick(); });

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabPendentes = createPendingPage();
    TabDescartados = createDiscardedPage();
    PageControl1->addTab(TabPendentes, QStringLiteral("Pendentes"));
    PageControl1->addTab(TabDescartados, QStringLiteral("Descartados"));
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);
    resize(1300, 520);
}

// Builds one chain per tab, owned by the form. Neither has an update statement: the marks the
// agent makes stay in the cache, and discards reach the database through SqlDescarte instead.
void TF_TelemarketingListaCortesProdutos::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    const data::Chain pendentes = data::newChain(
        connection,
        {.statement = {QStringLiteral("Q_Pendentes"), sqlPendentes(), {{QStringLiteral("CODIGO_CLIENTE")}}},
         .provider = QStringLiteral("DSP_Pendentes"),
         .cache = QStringLiteral("CDS_Pendentes"),
         .source = QStringLiteral("DS_Pendentes"),
         .masks = {{{QStringLiteral("VALOR_UNITARIO")}, QStringLiteral("###,##0.0000")},
                   {{QStringLiteral("PESO_CORTE"), QStringLiteral("DISPONIVEL_PESO")}, masks3}},
         .required = {},
         .update = std::nullopt},
        this);
    Q_Pendentes = pendentes.query;
    DSP_Pendentes = pendentes.provider;
    CDS_Pendentes = pendentes.cache;
    DS_Pendentes = pendentes.source;
    // Tied to the opening itself, so the buttons follow the list after each reload, whether it
    // comes from FormShow, a discard or a recovery. The handler uses B_Recuperar, B_Descartar and
    // pnlSelecao, which must therefore exist before the first open.
    CDS_Pendentes->afterOpen.attach([this](dataset::DataSet &) { CDS_PendentesAfterOpen(); });

    const data::Chain descartados = data::newChain(
        connection,
        {.statement = {QStringLiteral("Q_Descartados"), sqlDescartados(), {{QStringLiteral("CODIGO_CLIENTE")}}},
         .provider = QStringLiteral("DSP_Descartados"),
         .cache = QStringLiteral("CDS_Descartados"),
         .source = QStringLiteral("DS_Descartados"),
         .masks = {{{QStringLiteral("VALOR_UNITARIO")}, QStringLiteral("###,##0.0000")},
                   {{QStringLiteral("PESO_CORTE")}, masks3}},
         .required = {},
         .update = std::nullopt},
        this);
    Q_Descartados = descartados.query;
    DSP_Descartados = descartados.provider;
    CDS_Descartados = descartados.cache;
    DS_Descartados = descartados.source;
}

// The index returned by each addBand is what places the columns, so the bands have to be added
// before addColumns runs.
QWidget *TF_TelemarketingListaCortesProdutos::createPendingPage()
{
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabPendentes"));
    cxGridPendentes = newGrid(QStringLiteral("cxGridPendentes"), *DS_Pendentes, page);
    framework::BandedGridView &grid = *cxGridPendentes;
    const int pedido = grid.addBand(QString());
    const int corte = grid.addBand(QStringLiteral("Corte"));
    const int valor = grid.addBand(QString());
    const int estoque = grid.addBand(QStringLiteral("Estoque Diponível"));
    const int registro = grid.addBand(QString());
    const QString prefix = QStringLiteral("cxGridPendentesDBBandedTableView1");
    addColumns(grid, prefix,
               {{pedido, "FLAG", "...", 28},
                {pedido, "CODIGO_PRODUTO", "Código", 70},
                {pedido, "DESCRICAO_PRODUTO", "Descrição", 250},
                {pedido, "NUMERO_PEDIDO", "Pedido", 70},
                {corte, "QTDE_CORTE", "Qtde", 55},
                {corte, "PESO_CORTE", "KG", 75},
                {valor, "CODIGO_UNIDADE_MEDIDO", "Unid.", 40},
                {valor, "VALOR_UNITARIO", "Vlr. Unit.", 80},
                {estoque, "DISPONIVEL_CAIXA", "Qtde", 55},
                {estoque, "DISPONIVEL_PESO", "KG", 80},
                {registro, "DATA_CORTE", "Data Corte", 135},
                {registro, "USUARIO_CORTE", "Usuário Corte", 90},
                {registro, "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_ITEM_PEDIDO", 60},
                {registro, "JUSTIFICATIVA_CORTE", "Justificativa Corte", 200}});
    // The item key is an internal number, so its column is hidden; the handlers read the key from
    // the data set rather than from the grid.
    grid.setColumnVisible(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), false);
    // The values 1 and 0 must agree with what marcaSelecao writes and with the test for 1 in both
    // click handlers.
    grid.setCheckColumn(QStringLiteral("FLAG"), 1, 0, true, true);
    for (const QString &sum : {QStringLiteral("QTDE_CORTE"), QStringLiteral("PESO_CORTE"),
                               QStringLiteral("DISPONIVEL_CAIXA"), QStringLiteral("DISPONIVEL_PESO")})
        grid.setFooterSummary(sum, framework::GridView::Summary::Sum);

    pnlSelecao = new QWidget(page);
    pnlSelecao->setObjectName(QStringLiteral("pnlSelecao"));
    btnSelecionarTodos = selectionButton(QStringLiteral("btnSelecionarTodos"), QStringLiteral("Selecionar Todos"),
                                         QStyle::SP_DialogApplyButton, pnlSelecao);
    btnDesmarcarTodos = selectionButton(QStringLiteral("btnDesmarcarTodos"), QStringLiteral("Desmarcar Todos"),
                                        QStyle::SP_DialogCancelButton, pnlSelecao);
    btnInverterSelecao = selectionButton(QStringLiteral("btnInverterSelecao"), QStringLiteral("Inverter Seleção"),
                                         QStyle::SP_BrowserReload, pnlSelecao);
    framework::onSignal(btnSelecionarTodos, &QToolButton::clicked, this, [this] { marcaSelecao(Marca::Todos); });
    framework::onSignal(btnDesmarcarTodos, &QToolButton::clicked, this, [this] { marcaSelecao(Marca::Nenhum); });
    framework::onSignal(btnInverterSelecao, &QToolButton::clicked, this, [this] { marcaSelecao(Marca::Inverte); });
    // The stretch after the last button takes up the free height and keeps the three buttons at
    // the top.
    auto *buttons = new QVBoxLayout(pnlSelecao);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->addWidget(btnSelecionarTodos);
    buttons->addWidget(btnDesmarcarTodos);
    buttons->addWidget(btnInverterSelecao);
    buttons->addStretch(1);

    auto *row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The stretch factor gives spare width to the grid, and the button panel keeps its own size.
    row->addWidget(cxGridPendentes, 1);
    row->addWidget(pnlSelecao);
    return page;
}

// This list has no FLAG column and no selection panel, as both toolbar actions work on the pending
// list alone.
QWidget *TF_TelemarketingListaCortesProdutos::createDiscardedPage()
{
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabDescartados"));
    cxGridDescartados = newGrid(QStringLiteral("cxGridDescartados"), *DS_Descartados, page);
    framework::BandedGridView &grid = *cxGridDescartados;
    const int pedido = grid.addBand(QString());
    const int corte = grid.addBand(QStringLiteral("Corte"));
    const int registro = grid.addBand(QString());
    addColumns(grid, QStringLiteral("cxGridDescartadosDBBandedTableView1"),
               {{pedido, "CODIGO_PRODUTO", "Código", 70},
                {pedido, "DESCRICAO_PRODUTO", "Descrição", 260},
                {pedido, "NUMERO_PEDIDO", "Pedido", 70},
                {corte, "QTDE_CORTE", "Qtde", 55},
                {corte, "PESO_CORTE", "KG", 75},
                {registro, "CODIGO_UNIDADE_MEDIDO", "Unid.", 40},
                {registro, "VALOR_UNITARIO", "Vlr. Unit.", 80},
                {registro, "DATA_DESCARTE", "Data Descarte", 135},
                {registro, "USUARIO_DESCARTE", "Usuário Descarte", 110}});
    grid.setFooterSummary(QStringLiteral("QTDE_CORTE"), framework::GridView::Summary::Sum);
    grid.setFooterSummary(QStringLiteral("PESO_CORTE"), framework::GridView::Summary::Sum);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cxGridDescartados);
    return page;
}

// Loads both lists for the current call at each showing. The pending tab is selected before its
// table asks for focus, because a widget on a hidden page can't take it.
void TF_TelemarketingListaCortesProdutos::FormShow()
{
    raise();
    activateWindow();
    PageControl1->setCurrentWidget(TabPendentes);
    reabrePendentes();
    reabreDescartados();
    cxGridPendentes->table()->setFocus();
}

// Closing first makes the opening run the query with the customer code just set. FLAG comes from
// the query as a constant 0, so a reload also drops the agent's marks. A null or 0 code lifts the
// customer condition.
void TF_TelemarketingListaCortesProdutos::reabrePendentes()
{
    CDS_Pendentes->close();
    Q_Pendentes->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(data::openCall().codigo_cliente);
    CDS_Pendentes->open();
}

// Needed after a discard as well as at showing, since the discarded items move from the other list
// to this one.
void TF_TelemarketingListaCortesProdutos::reabreDescartados()
{
    CDS_Descartados->close();
    Q_Descartados->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(data::openCall().codigo_cliente);
    CDS_Descartados->open();
}

// An empty list disables both actions and the selection panel, so the handlers don't start on a
// list without a current row.
void TF_TelemarketingListaCortesProdutos::CDS_PendentesAfterOpen()
{
    const bool temCortes = !CDS_Pendentes->isEmpty();
    B_Recuperar->setEnabled(temCortes);
    B_Descartar->setEnabled(temCortes);
    P_Habilita_Controles(pnlSelecao, temCortes);
}

// Works in two passes over the rows the grid shows; a row missing from the grid's model keeps its
// mark. The keys are collected first, and each row is then found again by key, so the writes don't
// depend on row numbers staying the same.
void TF_TelemarketingListaCortesProdutos::marcaSelecao(Marca marca)
{
    dataset::TableModel &shown = *cxGridPendentes->model();
    const dataset::Field &chave = CDS_Pendentes->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
    const dataset::Field &flag = CDS_Pendentes->fieldByName(QStringLiteral("FLAG"));
    QVariantList chaves;
    // dataSetRow translates the grid's position into the data set's, which can differ once the
    // grid shows its rows in another order.
    for (int row = 0; row < shown.rowCount(); ++row)
        chaves << CDS_Pendentes->value(shown.dataSetRow(row), chave.index());
    for (const QVariant &item : chaves) {
        if (!CDS_Pendentes->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item))
            continue;
        const double atual = flag.asFloat();
        const double alvo = marca == Marca::Todos ? 1 : marca == Marca::Nenhum ? 0 : (atual == 1 ? 0 : 1);
        if (atual == alvo)
            continue;
        CDS_Pendentes->edit();
        CDS_Pendentes->fieldByName(QStringLiteral("FLAG")).setValue(alvo);
        CDS_Pendentes->post();
    }
}

// Gathers the marked items, asks for confirmation and then stamps them. The keys are already in
// list 19 when the question appears; answering no leaves them there without effect until the next
// click clears the list.
void TF_TelemarketingListaCortesProdutos::B_DescartarClick()
{
    if (!B_Descartar->isEnabled())
        return;
    PosicaoGuardada posicao(*CDS_Pendentes);
    dataset::ControlsDisabled congelada(*CDS_Pendentes);
    // Without clearing, keys left by an earlier click would be discarded together with the new
    // ones, because the UPDATE takes whatever the list holds.
    P_Limpa_Clausula_In(chaveDescarte);
    QVariantList itens;
    // The walk goes through the data set and not the grid's model, so it moves the current row;
    // this is why the position was saved above.
    for (CDS_Pendentes->first(); !CDS_Pendentes->eof(); CDS_Pendentes->next())
        if (CDS_Pendentes->fieldByName(QStringLiteral("FLAG")).asFloat() == 1)
            itens << CDS_Pendentes->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat();
    P_Insere_Clausula_In(chaveDescarte, itens);
    // Done ahead of the two early returns, so that the agent's row is kept when nothing is marked
    // or the question is declined.
    posicao.volta();
    if (itens.isEmpty()) {
        framework::showWarning(QStringLiteral("Não há itens selecionados para realizar o descarte!"));
        return;
    }
    if (framework::askYesNo(
            QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a ser "
                           "resgatado. Confirma Operação?")) != framework::PromptAnswer::Yes)
        return;
    orders::descartaCortesListados(Global_Library->DBXConnection);
    reabrePendentes();
    reabreDescartados();
}

// Depends on two cursors: the pending list stands on the cut to recover, and localizaNaConsulta
// leaves the consultation on the row to change. On false nothing has been edited.
bool TF_TelemarketingListaCortesProdutos::recuperaNaConsulta()
{
    dataset::ClientDataSet &consulta = *DMTelemarketing->CDS_ConsultaPrecos;
    if (!orders::localizaNaConsulta(consulta,
                                    CDS_Pendentes->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat(),
                                    pedido_.condicaoPagamentoSelecionada()))
        return false;
    const auto valor = [&](const char *name) {
        return CDS_Pendentes->fieldByName(QString::fromLatin1(name)).asFloat();
    };
    consulta.edit();
    dataset::Field &quantidade = consulta.fieldByName(QStringLiteral("QUANTIDADE"));
    dataset::Field &unitario = consulta.fieldByName(QStringLiteral("VALOR_UNITARIO"));
    const bool porUnidade = consulta.fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).asString() ==
                            QStringLiteral("UN");
    // The cut is added to what the row already has, so several cuts of one product accumulate.
    // With 2 in the row and a cut of 3 boxes weighing 45 kg, a row ordered by "UN" goes to 5 and
    // one in another unit goes to 47.
    quantidade.setValue(quantidade.asFloat() + (porUnidade ? valor("QTDE_CORTE") : valor("PESO_CORTE")));
    // A price already in the row wins over the one from the cut. When several cuts of a product
    // meet a row without a price, the first cut walked with a positive price supplies it and the
    // later ones leave it alone.
    if (unitario.asFloat() <= 0)
        unitario.setValue(valor("VALOR_UNITARIO"));
    // Computed from the two fields after their update, so the total covers the earlier quantity
    // too: 5 at 10.50 gives 52.50.
    consulta.fieldByName(QStringLiteral("VALOR_TOTAL")).setValue(quantidade.asFloat() * unitario.asFloat());
    consulta.post();
    return true;
}

// Works in three stages: marked cuts go into the consultation, the order includes the products
// found, and the items of the products it accepted are listed for redemption. The inner block ends
// before the second stage, so the consultation has its filter back when the order is called.
void TF_TelemarketingListaCortesProdutos::B_RecuperarClick()
{
    if (!B_Recuperar->isEnabled())
        return;
    PosicaoGuardada posicao(*CDS_Pendentes);
    QMap<double, QVariantList> itensPorProduto; // the recovered items of each product found
    QStringList foraDaTabela;
    {
        dataset::ControlsDisabled congelada(*CDS_Pendentes);
        ConsultaSemFiltro semFiltro(*DMTelemarketing->CDS_ConsultaPrecos);
        for (CDS_Pendentes->first(); !CDS_Pendentes->eof(); CDS_Pendentes->next()) {
            const auto valor = [&](const char *name) {
                return CDS_Pendentes->fieldByName(QString::fromLatin1(name)).asFloat();
            };
            // Both weight and boxes must be available, whatever the unit of the item. Stock is
            // compared with zero and not with the cut: a cut of 10 boxes passes with 1 box
            // available.
            if (valor("FLAG") != 1 || valor("DISPONIVEL_PESO") <= 0 || valor("DISPONIVEL_CAIXA") <= 0)
                continue;
            if (recuperaNaConsulta())
                itensPorProduto[valor("SEQUENCIAL_PRODUTO")] << valor("SEQUENCIAL_ITEM_PEDIDO");
            else
                foraDaTabela << CDS_Pendentes->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
        }
        posicao.volta();
    }
    // Two cuts of one product would name it twice, hence the removal of duplicates. This warning
    // doesn't stop the products that were found.
    if (!foraDaTabela.isEmpty()) {
        foraDaTabela.removeDuplicates();
        framework::showWarning(
            QStringLiteral("Os produtos %1 não estão na tabela de preço do pedido e não foram recuperados.")
                .arg(foraDaTabela.join(QStringLiteral(", "))));
    }
    // The second message covers both nothing marked and nothing in stock; it is skipped when the
    // price table warning has already explained the result.
    if (itensPorProduto.isEmpty()) {
        if (foraDaTabela.isEmpty())
            framework::showWarning(QStringLiteral("Não há itens selecionados ou estoque insuficiente para recuperar!"));
        return;
    }
    // Only the cuts whose product became an item are redeemed when the order is finalized.
    QVariantList resgatados;
    // Appending one QVariantList to another adds its elements, so the result is a flat list of
    // item keys. With items 7 and 9 under one product and 12 under another, accepting just the
    // first gives 7 and 9.
    for (double produto : pedido_.incluiProdutosRecuperados(itensPorProduto.keys()))
        resgatados << itensPorProduto.value(produto);
    // Unlike the discard, the list isn't cleared here first, so keys from an earlier recovery
    // aren't removed by this one.
    P_Insere_Clausula_In(orders::chaveResgate, resgatados);
    reabrePendentes();
    close();
}

// The form keeps a reference to `pedido`, which is valid here because the modal call returns
// before the window is destroyed.
void orders::mostraCortesProdutos(QWidget *owner, PedidoEmDigitacao &pedido)
{
    const auto window = std::make_unique<TF_TelemarketingListaCortesProdutos>(pedido, owner);
    framework::showModal(window.get());
}

// The caller fills list 19 beforehand; with an empty list the UPDATE touches no row.
int orders::descartaCortesListados(db::Connection &connection) { return connection.execute(SqlDescarte); }
