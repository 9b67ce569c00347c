// The controls of the order consultation window: header, credit panel and the pages.

#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/FormParts.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "orders/U_TelemarketingConsultaPedido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A plain QFrame draws no border, so the panel is an invisible container. Hiding it hides its
// children and gives its place in the layout back. The object name is set on each panel so that it
// can be found by name as well as through its member.
QFrame *panel(const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

// The tab is created without a parent because addTab hands it to the tab widget, which then owns
// it. It comes back empty and without a layout, so the caller has to install one before anything
// shows in it. Pages appear in the order of the calls.
QWidget *page(QTabWidget *tabs, const QString &name, const QString &title)
{
    auto *tab = new QWidget;
    tab->setObjectName(name);
    tabs->addTab(tab, title);
    return tab;
}

// Caption and value side by side, inside a panel of their own (so that the pair hides together).
QHBoxLayout *pairLayout(QWidget *owner)
{
    // Passing the owner to the constructor installs the row as its layout. A widget accepts just
    // one layout, so call this once per panel. The zero margins keep the pair level with captions
    // and values that sit directly in the surrounding grid or row.
    auto *row = new QHBoxLayout(owner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    return row;
}

// The rows of the credit panel: caption, the customer's field and the chain's.
struct CreditRow {
    // Captions hold accented letters and are read with fromUtf8, while the field names are plain
    // ASCII and go through fromLatin1. Keep that split when adding a row, or the accents in the
    // caption will be garbled.
    const char *caption;
    const char *cliente;
    const char *rede;
};
// The position in this table is also the index into lblCreditoCliente and lblCreditoRede, and
// createCreditPanel singles out index 3 for lblLimitePedido. Inserting or moving a row therefore
// shifts which label each index means, and a seventh row needs room in both label arrays.
constexpr std::array<CreditRow, 6> creditRows{{
    {"Limite Crédito", "VALOR_CREDITO_TOTAL", "VALOR_CREDITO_TOTAL"},
    {"Débito", "VALOR_DEBITO_FINANCEIRO", "VALOR_DEBITO_FINANCEIRO"},
    {"Saldo", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DISPONIVEL_EXIBICAO"},
    {"Limite p/ Pedido", "VALOR_LIMITE_PEDIDO", "VALOR_LIMITE_PEDIDO_REDE"},
    {"Pedidos Pendentes", "VALOR_DEBITO_PED_EXIBICAO", "VALOR_DEBITO_PED_EXIBICAO"},
    {"Tolerância Categ.", "VALOR_TOLERANCIA_CTG", "VALOR_TOLERANCIA_CTG"},
}};

} // namespace

// Creates an empty read-only label and records it with its dataset and field name in fieldTexts_,
// which is what ties the label to its data. No text is set here, so the label stays blank until
// that list is used to fill it. The dataset is kept as a bare pointer, so it has to exist before
// this call and outlive the entry. The object name is "dbt" plus the field, so NUMERO_PEDIDO gives
// dbtNUMERO_PEDIDO, and two labels for one field share a name unless the caller renames them.
QLabel *TF_TelemarketingConsultaPedido::addField(QWidget *parent, dataset::DataSet *dataSet, const QString &fieldName,
                                                 int minimumWidth)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QStringLiteral("dbt") + fieldName);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(minimumWidth);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    fieldTexts_.push_back({label, dataSet, fieldName});
    return label;
}

// Builds the whole window in one pass: header and credit panel side by side on top, the pages
// below. The client area, the datasets and the data sources must exist before this runs, because
// the builders store dataset pointers and dereference the data sources. Calling it twice would
// register each field label a second time in fieldTexts_.
void TF_TelemarketingConsultaPedido::createControls()
{
    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    // Stretch 1 gives the header the spare width, and the credit panel, added without a stretch,
    // keeps to the width its contents need.
    top->addWidget(createHeader(), 1);
    top->addWidget(createCreditPanel());
    column->addLayout(top);

    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The tabs are created first, and this sequence alone fixes their order on screen. The list of
    // pairs below only decides which contents go into which tab.
    tsProdutos = page(PageControl1, QStringLiteral("tsProdutos"), QStringLiteral("&Produtos"));
    tsDescontos = page(PageControl1, QStringLiteral("tsDescontos"), QStringLiteral("&Descontos"));
    tsEntrega = page(PageControl1, QStringLiteral("tsEntrega"), QStringLiteral("&Entrega"));
    tsFretes = page(PageControl1, QStringLiteral("tsFretes"), QStringLiteral("&Fretes"));
    tsObservacoes = page(PageControl1, QStringLiteral("tsObservacoes"), QStringLiteral("&Observações"));
    tsExportacao = page(PageControl1, QStringLiteral("tsExportacao"), QStringLiteral("E&xportação"));
    tsRemessa = page(PageControl1, QStringLiteral("tsRemessa"), QStringLiteral("Remessa por Conta e Ordem"));
    tsDistribuicaoRede = page(PageControl1, QStringLiteral("tsDistribuicaoRede"), QStringLiteral("Distribuição Rede"));
    // The braced list is evaluated from left to right, so the builders run in the order written.
    // They return widgets without a parent, and the loop's layout gives each one to its tab. A new
    // page needs both a tab above and a pair here, since a tab without a pair stays blank.
    const std::pair<QWidget *, QWidget *> pages[] = {
        {tsProdutos, createProdutos()}, {tsDescontos, createDescontos()},          {tsEntrega, createEntrega()},
        {tsFretes, createFretes()},     {tsObservacoes, createObservacoes()},      {tsExportacao, createExportacao()},
        {tsRemessa, createRemessa()},   {tsDistribuicaoRede, createDistribuicao()}};
    for (const auto &[tab, contents] : pages) {
        auto *layout = new QVBoxLayout(tab);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(contents);
    }
    column->addWidget(PageControl1, 1);
    // Connected last on purpose. QTabWidget emits currentChanged when its first tab is added, and
    // an earlier connection would run PageControl1Change while most of the controls it may touch
    // were still uninitialised.
    framework::onSignal(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    resize(1120, 720);
}

// Lays the order's data out on a grid of six columns: captions in 0, 2 and 4, values in 1, 3 and
// 5. Optional pairs live in panels that span a caption column and its value column, so hiding one
// leaves the other cells where they are.
QWidget *TF_TelemarketingConsultaPedido::createHeader()
{
    auto *header = new QGroupBox(clientArea());
    header->setObjectName(QStringLiteral("pnlCabecalho"));
    auto *grid = new QGridLayout(header);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    dataset::DataSet *pedido = Q_DetalhesPedido;
    // A caption with its value and, after it, an optional description.
    const auto line = [&](int row, int column, const QString &text, const QString &code,
                          const QString &description = {}) {
        grid->addWidget(framework::fieldCaption(text, header), row, column);
        auto *values = new QHBoxLayout;
        values->setSpacing(4);
        values->addWidget(addField(header, pedido, code, 70), description.isEmpty() ? 1 : 0);
        if (!description.isEmpty())
            values->addWidget(addField(header, pedido, description), 1);
        grid->addLayout(values, row, column + 1);
    };

    line(0, 0, QStringLiteral("Pedido"), QStringLiteral("NUMERO_PEDIDO"));
    grid->addWidget(framework::fieldCaption(QStringLiteral("Situação"), header), 0, 2);
    // Added by hand instead of through the helper because the label is kept in a member and
    // renamed from dbtSITUACAO_PED. Filling the background has to be switched on, since a QLabel
    // otherwise does not paint a background colour set in its palette.
    lblSituacaoPedido = addField(header, pedido, QStringLiteral("SITUACAO_PED"));
    lblSituacaoPedido->setObjectName(QStringLiteral("lblSituacaoPedido"));
    lblSituacaoPedido->setAlignment(Qt::AlignCenter);
    lblSituacaoPedido->setAutoFillBackground(true);
    // The label's font is copied, changed and set again because font() gives read-only access. The
    // copy keeps the family and size in use.
    QFont bold = lblSituacaoPedido->font();
    bold.setBold(true);
    lblSituacaoPedido->setFont(bold);
    grid->addWidget(lblSituacaoPedido, 0, 3);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Empresa"), header), 0, 4);
    grid->addWidget(addField(header, Q_Empresas, QStringLiteral("RAZAO_SOCIAL")), 0, 5);

    line(1, 0, QStringLiteral("Data"), QStringLiteral("DATA_EMISSAO"));
    line(1, 2, QStringLiteral("Criação"), QStringLiteral("CRIACAO"));
    line(1, 4, QStringLiteral("Entrega"), QStringLiteral("DATA_ENTREGA"));
    line(2, 0, QStringLiteral("Região"), QStringLiteral("REGIAO_VENDA"));

    // Covers columns 2 and 3 of row 2, the place an ordinary caption and value would take. Its
    // children have the panel as parent, not the header, and that is what makes them disappear
    // with it.
    pnlSecao = panel(QStringLiteral("pnlSecao"), header);
    auto *secao = pairLayout(pnlSecao);
    secao->addWidget(framework::fieldCaption(QStringLiteral("Seção"), pnlSecao));
    secao->addWidget(addField(pnlSecao, pedido, QStringLiteral("DESCRICAO_SECAO_COMERCIAL")), 1);
    grid->addWidget(pnlSecao, 2, 2, 1, 2);
    pnlNotaDevolucao = panel(QStringLiteral("pnlNotaDevolucao"), header);
    auto *devolucao = pairLayout(pnlNotaDevolucao);
    devolucao->addWidget(framework::fieldCaption(QStringLiteral("Nota Devolução"), pnlNotaDevolucao));
    devolucao->addWidget(addField(pnlNotaDevolucao, pedido, QStringLiteral("DESC_ENTRADA_DEV")), 1);
    grid->addWidget(pnlNotaDevolucao, 2, 4, 1, 2);

    line(3, 0, QStringLiteral("Categoria"), QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
         QStringLiteral("DESCRICAO_CATEGORIA"));
    line(3, 2, QStringLiteral("Tabela"), QStringLiteral("NUMERO_TABELA"), QStringLiteral("DESCRICAO_TABELA_PRECO"));
    line(4, 0, QStringLiteral("Condição"), QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
         QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"));
    line(4, 2, QStringLiteral("Espécie"), QStringLiteral("ID_ESPECIE_COBRANCA"),
         QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"));
    line(5, 0, QStringLiteral("Cliente"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("NOME_CLIENTE"));
    line(5, 2, QStringLiteral("Agente"), QStringLiteral("CODIGO_REPRESENTANTE"),
         QStringLiteral("NOME_FANTASIA_REPRESENTANTE"));

    // Placed in row 4 although row 5 is already filled: the grid position decides where it
    // appears, not the order of creation. The two calls for row 4 above leave columns 4 and 5 free
    // for it.
    pnlEquipeVenda = panel(QStringLiteral("pnlEquipeVenda"), header);
    auto *equipe = pairLayout(pnlEquipeVenda);
    equipe->addWidget(framework::fieldCaption(QStringLiteral("Equipe"), pnlEquipeVenda));
    equipe->addWidget(addField(pnlEquipeVenda, pedido, QStringLiteral("CODIGO_EQUIPE_VENDA"), 50));
    equipe->addWidget(addField(pnlEquipeVenda, pedido, QStringLiteral("DESCRICAO_EQUIPE_VENDA")), 1);
    grid->addWidget(pnlEquipeVenda, 4, 4, 1, 2);

    grid->addWidget(framework::fieldCaption(QStringLiteral("Situação Cliente"), header), 5, 4);
    grid->addWidget(addField(header, Q_Credito_Cliente, QStringLiteral("DESCRICAO_SITUACAO")), 5, 5);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Vencimentos"), header), 6, 0);
    // Spans columns 1 to 3, which gives the due dates more room than a single value cell and
    // leaves columns 4 and 5 to the payment panel.
    grid->addWidget(addField(header, Q_Credito_Cliente, QStringLiteral("VENCIMENTOS")), 6, 1, 1, 3);
    pnlSituacaoPagamento = panel(QStringLiteral("pnlSituacaoPagamento"), header);
    auto *pagamento = pairLayout(pnlSituacaoPagamento);
    pagamento->addWidget(framework::fieldCaption(QStringLiteral("Situação Pagamento"), pnlSituacaoPagamento));
    pagamento->addWidget(addField(pnlSituacaoPagamento, pedido, QStringLiteral("DESCRICAO_CARTAO_SITUACAO")), 1);
    grid->addWidget(pnlSituacaoPagamento, 6, 4, 1, 2);
    // Only the value columns grow with the window. The caption columns keep the width of their
    // longest text, so captions stay next to their values.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
    return header;
}

// Fills a grid with captions in column 0, the customer's values in column 1 and the chain's in
// column 2. Grid row 0 holds the column titles, so entry i of creditRows goes to row i + 1: index
// 0 to row 1, index 5 to row 6.
QWidget *TF_TelemarketingConsultaPedido::createCreditPanel()
{
    grpCredito = new QGroupBox(QStringLiteral("Crédito"), clientArea());
    grpCredito->setObjectName(QStringLiteral("grpCredito"));
    auto *grid = new QGridLayout(grpCredito);
    grid->setVerticalSpacing(3);
    grid->addWidget(new QLabel(QStringLiteral("Cliente"), grpCredito), 0, 1, Qt::AlignCenter);
    auto *rede = new QLabel(QStringLiteral("Rede"), grpCredito);
    // The pointer to this title is local, so the object name is the way to reach it after the
    // function returns.
    rede->setObjectName(QStringLiteral("lblCaptionRede"));
    grid->addWidget(rede, 0, 2, Qt::AlignCenter);
    for (std::size_t i = 0; i < creditRows.size(); ++i) {
        const int row = int(i) + 1;
        QLabel *title = framework::fieldCaption(QString::fromUtf8(creditRows[i].caption), grpCredito);
        // Index 3 is the "Limite p/ Pedido" row. Its caption is kept in a member so that it can be
        // changed later. The test is by position, not by field name, so it has to follow that row
        // if creditRows is reordered.
        if (i == 3) {
            lblLimitePedido = title;
            lblLimitePedido->setObjectName(QStringLiteral("lblLimitePedido"));
        }
        grid->addWidget(title, row, 0);
        lblCreditoCliente[i] = addField(grpCredito, Q_Credito_Cliente, QString::fromLatin1(creditRows[i].cliente), 100);
        // addField names a label after its field alone, and a field such as VALOR_CREDITO_TOTAL is
        // listed for both columns. The prefixes give the two labels different names,
        // lblCliente_VALOR_CREDITO_TOTAL and lblRede_VALOR_CREDITO_TOTAL.
        lblCreditoCliente[i]->setObjectName(QStringLiteral("lblCliente_") + QString::fromLatin1(creditRows[i].cliente));
        lblCreditoRede[i] = addField(grpCredito, Q_Credito_Cliente, QString::fromLatin1(creditRows[i].rede), 100);
        lblCreditoRede[i]->setObjectName(QStringLiteral("lblRede_") + QString::fromLatin1(creditRows[i].rede));
        for (QLabel *value : {lblCreditoCliente[i], lblCreditoRede[i]})
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(lblCreditoCliente[i], row, 1);
        grid->addWidget(lblCreditoRede[i], row, 2);
    }
    return grpCredito;
}

// Puts the item grid above a row of order fields. The grid is fed by its data source, while the
// labels below go through addField, so the two are filled by separate routes.
QWidget *TF_TelemarketingConsultaPedido::createProdutos()
{
    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 0, 0, 0);

    cxGridItensDBTV = new framework::GridView(contents);
    cxGridItensDBTV->setObjectName(QStringLiteral("cxGridItensDBTV"));
    const struct {
        const char *field;
        const char *caption;
        int width;
    } columns[] = {{"CODIGO_PRODUTO", "Produto", 60},
                   {"NOME", "Descrição", 260},
                   {"DATA_VALIDADE", "Validade", 75},
                   {"QUANTIDADE_ITEM", "Quantidade", 70},
                   {"PESO_ITEM", "Peso", 75},
                   {"TIPO_UNIDADE_MEDIDA", "Und", 35},
                   {"VALOR_UNITARIO", "Unitário", 75},
                   {"VALOR_TOTAL", "Total", 85},
                   {"QUANTIDADE_ORIGINAL", "Qtde Original", 80},
                   {"QUANTIDADE_EXPEDIDO", "Unidade", 60},
                   {"QUANTIDADE_ITEM_FATOR", "Nº Itens", 60},
                   {"PRECO_MINIMO", "Preço Mínimo", 80}};
    // The field name is passed twice, as the column's name and as the field it shows. That is why
    // the calls below can address columns by field name.
    for (const auto &c : columns)
        cxGridItensDBTV->addColumn(QString::fromLatin1(c.field), QString::fromLatin1(c.field),
                                   QString::fromUtf8(c.caption), c.width);
    // These columns keep their values available in the grid without showing them. The first two
    // were already added with a caption and width, so they are only hidden. The other six, such as
    // SEQUENCIAL_LINHA, get a negative index from columnIndex and are added first. The check
    // prevents a second column with the same name.
    for (const char *hidden :
         {"QUANTIDADE_ITEM_FATOR", "PRECO_MINIMO", "SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PRODUTO",
          "TOTAL_QUANTIDADE_ITEM", "SEQUENCIAL_LINHA", "ID_CAMPANHA_FIFO", "SEQUENCIAL_TABELA_PRECO"}) {
        const QString name = QString::fromLatin1(hidden);
        if (cxGridItensDBTV->columnIndex(name) < 0)
            cxGridItensDBTV->addColumn(name, name);
        cxGridItensDBTV->setColumnVisible(name, false);
    }
    // The number of decimals follows the kind of value: three for weight and original quantity,
    // two for money, none for item counts. The summaries are set by column name, so the columns
    // have to be in place first.
    cxGridItensDBTV->setFooterSummary(QStringLiteral("PESO_ITEM"), framework::GridView::Summary::Sum,
                                      QStringLiteral("###,##0.000"));
    cxGridItensDBTV->setFooterSummary(QStringLiteral("VALOR_TOTAL"), framework::GridView::Summary::Sum,
                                      QStringLiteral("###,##0.00"));
    cxGridItensDBTV->setFooterSummary(QStringLiteral("QUANTIDADE_ITEM"), framework::GridView::Summary::Sum,
                                      QStringLiteral("###,##0"));
    cxGridItensDBTV->setFooterSummary(QStringLiteral("QUANTIDADE_ORIGINAL"), framework::GridView::Summary::Sum,
                                      QStringLiteral("###,##0.000"));
    cxGridItensDBTV->setFooterSummary(QStringLiteral("QUANTIDADE_ITEM_FATOR"), framework::GridView::Summary::Sum,
                                      QStringLiteral("###,##0"));
    cxGridItensDBTV->setFooterVisible(true);
    cxGridItensDBTV->setColumnAutoWidth(true);
    cxGridItensDBTV->setDataSource(*DS_Item_Pedido);
    // Both colours start out invalid, and the draw handler sets the ones it wants for this row.
    // The background is copied only when it was set, so other cells keep the one already in their
    // style. An invalid QColor does not mean "leave as it is" by itself, hence the test.
    cxGridItensDBTV->setCellStyle([this](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) {
        QColor foreground, background;
        cxGridItensDBTVCustomDrawCell(cell.row, cell.current, foreground, background);
        style.foreground = foreground;
        if (background.isValid())
            style.background = background;
    });
    // Item views receive the mouse on their viewport, not on the table itself, so the filter goes
    // there and the events reach this form's eventFilter. Without tracking, Qt reports movement
    // only while a button is held down, and plain hovering would go unnoticed.
    cxGridItensDBTV->table()->viewport()->setMouseTracking(true);
    cxGridItensDBTV->table()->viewport()->installEventFilter(this);
    column->addWidget(cxGridItensDBTV, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(framework::fieldCaption(QStringLiteral("Data Embarque"), contents));
    bottom->addWidget(addField(contents, Q_DetalhesPedido, QStringLiteral("DATA_EMBARQUE"), 80));
    ckbDistribuicaoRede = new QCheckBox(QStringLiteral("Distribuição Rede"), contents);
    ckbDistribuicaoRede->setObjectName(QStringLiteral("ckbDistribuicaoRede"));
    // Disabled so that it shows a state without letting the user change it. Code can still check
    // or clear it.
    ckbDistribuicaoRede->setEnabled(false);
    bottom->addWidget(ckbDistribuicaoRede);
    grpMixProdutos = new QGroupBox(QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"), contents);
    grpMixProdutos->setObjectName(QStringLiteral("grpMixProdutos"));
    auto *mix = new QHBoxLayout(grpMixProdutos);
    mix->addWidget(framework::fieldCaption(QStringLiteral("Quantidade Prevista"), grpMixProdutos));
    mix->addWidget(addField(grpMixProdutos, Q_DetalhesPedido, QStringLiteral("QUANTIDADE_PREVISTA"), 70));
    mix->addWidget(framework::fieldCaption(QStringLiteral("Restante"), grpMixProdutos));
    mix->addWidget(addField(grpMixProdutos, Q_DetalhesPedido, QStringLiteral("RESTANTE_MIX_PRODUTO"), 70));
    bottom->addWidget(grpMixProdutos);
    bottom->addStretch(1);
    lblPrecoMinimo = new QLabel(QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"), contents);
    lblPrecoMinimo->setObjectName(QStringLiteral("lblPrecoMinimo"));
    lblPrecoMinimo->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // Hidden explicitly, so it stays hidden when the window is shown, until code turns it on. A
    // hidden widget takes no room in the row, and the stretch before it keeps the warning at the
    // right edge once visible.
    lblPrecoMinimo->setVisible(false);
    bottom->addWidget(lblPrecoMinimo);
    column->addLayout(bottom);
    return contents;
}

// Stacks one panel per discount, so a hidden discount closes up and leaves no gap between the
// others.
QWidget *TF_TelemarketingConsultaPedido::createDescontos()
{
    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    // The frame is taken as a reference to the member pointer, so the call both builds the panel
    // and stores it. The row is returned for callers that want to add to it. Each panel has a
    // layout of its own and cannot align with its neighbours, so the common minimum caption width
    // of 140 is what lines the values up.
    const auto line = [&](QFrame *&frame, const QString &name, const QString &text, const QString &field) {
        frame = panel(name, contents);
        auto *row = pairLayout(frame);
        QLabel *title = framework::fieldCaption(text, frame);
        title->setMinimumWidth(140);
        row->addWidget(title);
        row->addWidget(addField(frame, Q_DetalhesPedido, field, 110));
        row->addWidget(new QLabel(QStringLiteral("%"), frame));
        row->addStretch(1);
        column->addWidget(frame);
        return row;
    };
    QHBoxLayout *promocional = line(pnlDescontoPromocional, QStringLiteral("pnlDescontoPromocional"),
                                    QStringLiteral("Desconto Promocional"), QStringLiteral("DESCONTO_PROMOCIONAL"));
    lblNotaSuframa = new QLabel(QStringLiteral("* Desconto referênte ao Suframa"), pnlDescontoPromocional);
    lblNotaSuframa->setObjectName(QStringLiteral("lblNotaSuframa"));
    lblNotaSuframa->setStyleSheet(QStringLiteral("color: red;"));
    // The row holds the caption at 0, the value at 1, the percent sign at 2 and the stretch at 3.
    // Inserting at 3 places the note right after the percent sign and moves the stretch behind it.
    // Appending would push the note to the far right.
    promocional->insertWidget(3, lblNotaSuframa);
    line(pnlDescontoFinanceiro, QStringLiteral("pnlDescontoFinanceiro"), QStringLiteral("Desconto Financeiro"),
         QStringLiteral("DESCONTO_DUPLICATA"));
    line(pnlDescontoEspecial, QStringLiteral("pnlDescontoEspecial"), QStringLiteral("Desconto Especial"),
         QStringLiteral("DESCONTO_ESPECIAL"));
    column->addStretch(1);
    return contents;
}

// Builds a line of delivery references above two inner pages, one for the address and one for the
// history of redeliveries.
QWidget *TF_TelemarketingConsultaPedido::createEntrega()
{
    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    column->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(framework::fieldCaption(QStringLiteral("Ordem Carregamento"), contents));
    top->addWidget(addField(contents, Q_DetalhesPedido, QStringLiteral("ORDEM_CARREGAMENTO"), 60));
    top->addWidget(framework::fieldCaption(QStringLiteral("Pedido Cliente"), contents));
    top->addWidget(addField(contents, Q_DetalhesPedido, QStringLiteral("PEDIDO_CLIENTE"), 100));
    top->addWidget(framework::fieldCaption(QStringLiteral("Filial Cliente"), contents));
    top->addWidget(addField(contents, Q_DetalhesPedido, QStringLiteral("OBS_CONT"), 100));
    // Holds two pairs, the reserved number and its series, so that both are shown or hidden
    // together.
    pnlNumeroReservado = panel(QStringLiteral("pnlNumeroReservado"), contents);
    auto *reservado = pairLayout(pnlNumeroReservado);
    reservado->addWidget(framework::fieldCaption(QStringLiteral("Nota Reservada"), pnlNumeroReservado));
    reservado->addWidget(addField(pnlNumeroReservado, Q_DetalhesPedido, QStringLiteral("NUMERO_RESERVADO_NOTA"), 70));
    reservado->addWidget(framework::fieldCaption(QStringLiteral("Série"), pnlNumeroReservado));
    reservado->addWidget(addField(pnlNumeroReservado, Q_DetalhesPedido, QStringLiteral("SERIE_RESERVADO_NOTA"), 40));
    top->addWidget(pnlNumeroReservado);
    top->addStretch(1);
    column->addLayout(top);

    pcEntrega = new QTabWidget(contents);
    pcEntrega->setObjectName(QStringLiteral("pcEntrega"));
    tsLocal = page(pcEntrega, QStringLiteral("tsLocal"), QStringLiteral("Local"));
    tsHistoricoReentrega = page(pcEntrega, QStringLiteral("tsHistoricoReentrega"),
                                QStringLiteral("Histórico Reentrega"));

    auto *local = new QGridLayout(tsLocal);
    rbEnderecoPrincipal = new QRadioButton(QStringLiteral("Endereço Principal"), tsLocal);
    rbEnderecoPrincipal->setObjectName(QStringLiteral("rbEnderecoPrincipal"));
    rbOutro = new QRadioButton(QStringLiteral("Outro"), tsLocal);
    rbOutro->setObjectName(QStringLiteral("rbOutro"));
    cmbLocalEntrega = new QComboBox(tsLocal);
    cmbLocalEntrega->setObjectName(QStringLiteral("cmbLocalEntrega"));
    // The list type is spelled out because the three pointers have different types and the
    // compiler cannot deduce a common one from bare braces. All three controls only display the
    // order's choice.
    for (QWidget *control : std::initializer_list<QWidget *>{rbEnderecoPrincipal, rbOutro, cmbLocalEntrega})
        control->setEnabled(false);
    local->addWidget(rbEnderecoPrincipal, 0, 0);
    local->addWidget(rbOutro, 0, 1);
    local->addWidget(cmbLocalEntrega, 0, 2, 1, 2);
    // Row 0 is taken by the radio buttons and the combo box. The five customer fields fill rows 1
    // to 5 across columns 0 and 1.
    int row = 1;
    for (const char *field : {"ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "CEP_CLIENTE", "UF_CLIENTE"})
        local->addWidget(addField(tsLocal, Q_LocalEntrega, QString::fromLatin1(field)), row++, 0, 1, 2);
    // Goes back to row 1 so that the chosen place stands beside the customer's address, in columns
    // 2 and 3. It has four fields, so it ends at row 4.
    row = 1;
    const std::array<const char *, 4> placeFields{"BAIRRO_LOCAL_ENTREGA", "CIDADE_LOCAL_ENTREGA", "CEP_LOCAL_ENTREGA",
                                                  "UF_LOCAL_ENTREGA"};
    for (std::size_t i = 0; i < placeFields.size(); ++i) {
        // Created directly and not through addField, so these labels are not in fieldTexts_, and
        // their text has to be set through lblLocalEntrega. The index follows placeFields: 0 is
        // BAIRRO_LOCAL_ENTREGA and 3 is UF_LOCAL_ENTREGA.
        lblLocalEntrega[i] = new QLabel(tsLocal);
        lblLocalEntrega[i]->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(placeFields[i]));
        lblLocalEntrega[i]->setFrameShape(QFrame::StyledPanel);
        local->addWidget(lblLocalEntrega[i], row++, 2, 1, 2);
    }
    // Row 6 is the first one below the five address rows. It takes the spare height and keeps them
    // together at the top. A sixth address field would need this moved to 7.
    local->setRowStretch(6, 1);
    local->setColumnStretch(3, 1);

    auto *historico = new QVBoxLayout(tsHistoricoReentrega);
    cxGridHistoricoReentrega = new framework::GridView(tsHistoricoReentrega);
    cxGridHistoricoReentrega->setObjectName(QStringLiteral("cxGridHistoricoReentrega"));
    cxGridHistoricoReentrega->addColumn(QStringLiteral("ROMANEIO"), QStringLiteral("ROMANEIO"),
                                        QStringLiteral("Romaneio"), 80);
    cxGridHistoricoReentrega->addColumn(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"),
                                        QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"), QStringLiteral("Boletim"), 70);
    cxGridHistoricoReentrega->addColumn(QStringLiteral("MOTIVO_OCORRENCIA"), QStringLiteral("MOTIVO_OCORRENCIA"),
                                        QStringLiteral("Motivo"), 260);
    cxGridHistoricoReentrega->addColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("OBSERVACAO"),
                                        QStringLiteral("Observação"), 260);
    cxGridHistoricoReentrega->addColumn(QStringLiteral("USUARIO"), QStringLiteral("USUARIO"), QStringLiteral("Usuário"),
                                        80);
    cxGridHistoricoReentrega->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("Data"), 120);
    cxGridHistoricoReentrega->setColumnAutoWidth(true);
    cxGridHistoricoReentrega->setDataSource(*DS_HistoricoReentrega);
    historico->addWidget(cxGridHistoricoReentrega);
    column->addWidget(pcEntrega, 1);
    return contents;
}

QWidget *TF_TelemarketingConsultaPedido::createFretes()
{
    auto *contents = new QWidget;
    auto *grid = new QGridLayout(contents);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Valor Frete"), contents), 0, 0);
    QLabel *valor = addField(contents, Q_DetalhesPedido, QStringLiteral("VALOR_FRETE"), 100);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(valor, 0, 1);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Modalidade"), contents), 1, 0);
    // Starts without entries and disabled. It has to be filled before a freight mode can be
    // selected in it from code.
    cmbModalidadeFrete = new QComboBox(contents);
    cmbModalidadeFrete->setObjectName(QStringLiteral("cmbModalidadeFrete"));
    cmbModalidadeFrete->setEnabled(false);
    cmbModalidadeFrete->setMinimumWidth(300);
    grid->addWidget(cmbModalidadeFrete, 1, 1, 1, 2);
    ckbCobrarFrete = new QCheckBox(QStringLiteral("Cobrar Frete do Cliente"), contents);
    ckbCobrarFrete->setObjectName(QStringLiteral("ckbCobrarFrete"));
    ckbCobrarFrete->setEnabled(false);
    grid->addWidget(ckbCobrarFrete, 2, 1);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(2, 1);
    return contents;
}

// Returns the inner tab widget itself, with no wrapper, so it has no parent until createControls
// places it in its tab. Each entry of the table becomes a page with a single text label, and a
// further note needs only a further entry whose field exists in Q_Observacoes.
QWidget *TF_TelemarketingConsultaPedido::createObservacoes()
{
    pcObservacoes = new QTabWidget;
    pcObservacoes->setObjectName(QStringLiteral("pcObservacoes"));
    const struct {
        const char *name;
        const char *title;
        const char *field;
    } notes[] = {{"tsObsFaturamento", "F&aturamento", "OBSERVACAO_NOTA"},
                 {"tsObsExpedicao", "E&xpedição", "OBSERVACAO"},
                 {"tsObsCorpoNota", "&Corpo da Nota", "OBSERVACAO_CORPO_NOTA"},
                 {"tsObsFrete", "F&rete", "OBSERVACAO_FRETE"},
                 {"tsObsPedido", "Ped&ido", "OBSERVACAO_PEDIDO"}};
    for (const auto &n : notes) {
        QWidget *tab = page(pcObservacoes, QString::fromLatin1(n.name), QString::fromUtf8(n.title));
        auto *layout = new QVBoxLayout(tab);
        QLabel *text = addField(tab, Q_Observacoes, QString::fromLatin1(n.field));
        // A QLabel centres its text vertically by default, which would leave a short note floating
        // in the middle of the page. With word wrap, a long line no longer forces the window to
        // widen.
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        text->setWordWrap(true);
        text->setStyleSheet(QStringLiteral("background: white;"));
        layout->addWidget(text);
    }
    return pcObservacoes;
}

QWidget *TF_TelemarketingConsultaPedido::createExportacao()
{
    auto *contents = new QWidget;
    auto *column = new QVBoxLayout(contents);
    // The caption, the port's code and its description share one panel, so the page can be emptied
    // by hiding a single widget.
    pnlExportacao = panel(QStringLiteral("pnlExportacao"), contents);
    auto *row = pairLayout(pnlExportacao);
    row->addWidget(framework::fieldCaption(QStringLiteral("Porto Origem"), pnlExportacao));
    row->addWidget(addField(pnlExportacao, Q_DetalhesPedido, QStringLiteral("SEQUENCIAL_PORTO"), 60));
    row->addWidget(addField(pnlExportacao, Q_DetalhesPedido, QStringLiteral("DESCRICAO_PORTO"), 300));
    row->addStretch(1);
    column->addWidget(pnlExportacao);
    column->addStretch(1);
    return contents;
}

// Combines two datasets: the client comes from Q_DetalhesPedido, the note from Q_Observacoes. The
// note spans columns 1 and 2, and the stretches on row 1 and column 2 let it take all the spare
// space.
QWidget *TF_TelemarketingConsultaPedido::createRemessa()
{
    auto *contents = new QWidget;
    auto *grid = new QGridLayout(contents);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Cliente Remessa"), contents), 0, 0);
    grid->addWidget(addField(contents, Q_DetalhesPedido, QStringLiteral("CODIGO_CLIENTE_REMESSA"), 70), 0, 1);
    grid->addWidget(addField(contents, Q_DetalhesPedido, QStringLiteral("RAZAO_SOCIAL_CLIENTE_REMESSA"), 300), 0, 2);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Observação"), contents), 1, 0, Qt::AlignTop);
    QLabel *note = addField(contents, Q_Observacoes, QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setWordWrap(true);
    grid->addWidget(note, 1, 1, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return contents;
}

// Builds a grid with two bands: fixed product columns, and a set of numbered quantity columns
// prepared in advance. The grid is returned directly and gets its parent in createControls.
QWidget *TF_TelemarketingConsultaPedido::createDistribuicao()
{
    cxGridDistribuicao = new framework::BandedGridView;
    cxGridDistribuicao->setObjectName(QStringLiteral("cxGridDistribuicao"));
    // The width of 531 is the sum of the product columns below: 60 + 200 + 55 + 70 + 35 + 111.
    // Change it together with them.
    bandProduto = cxGridDistribuicao->addBand({}, 531, true);
    const struct {
        const char *field;
        const char *caption;
        int width;
    } columns[] = {{"CODIGO_PRODUTO", "Produto", 60},   {"DESCRICAO", "Descrição", 200},
                   {"QUANTIDADE_ITEM", "Qtde", 55},     {"PESO_ITEM", "Peso", 70},
                   {"TIPO_UNIDADE_MEDIDA", "Und.", 35}, {"TOTAL_DISTRIBUIDO", "Total   Distribuido", 111}};
    for (const auto &c : columns)
        cxGridDistribuicao->addColumn(bandProduto, QString::fromLatin1(c.field), QString::fromLatin1(c.field),
                                      QString::fromUtf8(c.caption), c.width);
    bandDistribuicao = cxGridDistribuicao->addBand(QStringLiteral("Distribuição"));
    // Slots count from 1, so slot 7 is bound to QUANTIDADE_7. All fifty columns start hidden and
    // without a caption, and each must be given a title and shown when its slot is in use. Fifty
    // is thus the most this band can display, and raising it requires matching QUANTIDADE_ fields
    // in the dataset.
    for (int slot = 1; slot <= 50; ++slot) {
        const QString field = QStringLiteral("QUANTIDADE_%1").arg(slot);
        cxGridDistribuicao->addColumn(bandDistribuicao, field, field, QString(), 80);
        cxGridDistribuicao->setColumnVisible(field, false);
    }
    cxGridDistribuicao->setDataSource(*DS_ItemDistribuicaoRede);
    return cxGridDistribuicao;
}
