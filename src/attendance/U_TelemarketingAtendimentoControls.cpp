// The call screen's controls: toolbar, header strip and the three pages.

#include "attendance/U_TelemarketingAtendimento.h"

#include "customers/SalesCharts.h"
#include "data/U_DMTelemarketing.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBMemo.h"
#include "framework/DBText.h"
#include "framework/FormParts.h"
#include "framework/GridColumns.h"
#include "framework/GridView.h"
#include "framework/NumEdit.h"
#include "framework/ToolButton.h"
#include "framework/UpperCaseValidator.h"
#include "framework/kwDBEdit.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using framework::addBandColumns;
using framework::addColumns;

namespace {

// Builds a grid bound to a data source but without columns; callers add those next with
// addColumns. The source comes in as a reference, so callers dereference a DM pointer
// (*DM->DTS_TitulosReceber, for instance), and the data module's sources must already exist when a
// page is built. The product grid and the item grid don't come through here: the first needs
// bands, the second gets no source when it is built.
framework::GridView *gridOver(const QString &name, dataset::DataSource &source, const QString &styleSheet,
                              QWidget *parent)
{
    auto *view = new framework::GridView(parent);
    view->setObjectName(name);
    view->setDataSource(source);
    view->setStyleSheetName(styleSheet);
    return view;
}

// Makes a caption label whose object name is derived from its text: "lbl" plus the plain ASCII
// letters. Spaces and accented letters drop out, so "Condição de Pagamento" becomes
// lblCondiodePagamento and "Tabela de Preço" becomes lblTabeladePreo. Rewording or translating a
// caption therefore also renames the widget for any findChild call or style rule that uses the
// name.
QLabel *caption(const QString &text, QWidget *parent)
{
    // Static, so the pattern is compiled once and shared by all captions.
    static const QRegularExpression notALetter(QStringLiteral("[^A-Za-z]"));
    auto *label = new QLabel(text, parent);
    // remove() edits the string in place, hence the temporary QString copy: text is const and is
    // still the label's caption.
    label->setObjectName(QStringLiteral("lbl") + QString(text).remove(notALetter));
    return label;
}

// Makes a read-only field display with a frame, right-aligned as suits amounts. The source is a
// pointer and may be null: both totals rows pass nullptr and record only the field name, so those
// labels have no data until a source is given to them. Labels that hold text rather than figures
// set their alignment again after this call.
framework::DBText *valueLabel(const QString &name, dataset::DataSource *source, const QString &field, QWidget *parent)
{
    auto *label = new framework::DBText(name, parent);
    label->setDataBinding(source, field);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(90);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Makes an edit tied to one field of a data source. In this screen the source passed is
// DM->DTS_Pedido each time, so these edits work on the order record itself and not on a copy held
// by the form.
TkwDBEdit *boundEdit(const QString &name, dataset::DataSource *source, const QString &field, QWidget *parent)
{
    auto *edit = new TkwDBEdit(parent);
    edit->setObjectName(name);
    edit->setDataBinding(source, field);
    return edit;
}

QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QPushButton *pushButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// Makes a button that looks like a hyperlink. Being a QToolButton it has a clicked() signal and
// keyboard activation, which a QLabel with the same colours would lack. The style sheet removes
// the border, so only the blue underlined text shows.
QToolButton *linkButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *link = new QToolButton(parent);
    link->setObjectName(name);
    link->setText(text);
    link->setAutoRaise(true);
    link->setCursor(Qt::PointingHandCursor);
    link->setStyleSheet(QStringLiteral("QToolButton { color: #0000ff; text-decoration: underline; border: none; }"));
    return link;
}

// Makes a lookup combo and sets only where its list comes from: key is the column that identifies
// a row, text the column shown to the user. Storing the choice is a separate step; combos that
// write to the order call setDataBinding afterwards, while those of the header strip stay unbound
// here.
framework::DBLookupComboBox *selector(const QString &name, dataset::DataSource *list, const QString &key,
                                      const QString &text, QWidget *parent)
{
    auto *box = new framework::DBLookupComboBox(name, parent);
    box->setListSource(list, key, text);
    return box;
}

// Stacks a small caption over a control and returns the panel that holds both. Adding the control
// to the layout reparents it to the panel, so whatever parent it was created with no longer owns
// it. Hiding the control alone would leave its caption on screen; hide the returned panel to
// remove both.
QWidget *titled(const QString &title, QWidget *control, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addWidget(caption(title, panel));
    column->addWidget(control);
    return panel;
}

QTabWidget *pages(const QString &name, QWidget *parent)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    return tabs;
}

} // namespace

// Toolbar -------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::createToolbar()
{
    // Widgets are added in display order: running-call panel, four buttons, spacer, order number.
    // ToolBar1 must exist before this runs, because it is the parent of the panels and its layout
    // is adjusted at the end.
    pnlAtendimentoAndamento = new QFrame(ToolBar1);
    pnlAtendimentoAndamento->setObjectName(QStringLiteral("pnlAtendimentoAndamento"));
    pnlAtendimentoAndamento->setFrameShape(QFrame::StyledPanel);
    auto *running = new QVBoxLayout(pnlAtendimentoAndamento);
    running->setContentsMargins(6, 1, 6, 1);
    running->setSpacing(0);
    auto *title = new QLabel(QStringLiteral("Atendimento em Andamento"), pnlAtendimentoAndamento);
    title->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    lblTempoAtendimento = new QLabel(QStringLiteral("00:00:00"), pnlAtendimentoAndamento);
    lblTempoAtendimento->setObjectName(QStringLiteral("lblTempoAtendimento"));
    lblTempoAtendimento->setAlignment(Qt::AlignCenter);
    lblTempoAtendimento->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold; font-size: 11pt;"));
    running->addWidget(title);
    running->addWidget(lblTempoAtendimento);
    addToolWidget(pnlAtendimentoAndamento);

    B_RegistrarOcorrencia = addToolButton(QStringLiteral("B_RegistrarOcorrencia"), QStringLiteral("&Registrar Ocorrência"),
                                          QStringLiteral("Registrar uma ocorrência do atendimento"),
                                          style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    B_Cortes = addToolButton(QStringLiteral("B_Cortes"), QStringLiteral("&Cortes"),
                             QStringLiteral("Produtos cortados de pedidos anteriores"),
                             style()->standardIcon(QStyle::SP_DialogDiscardButton));
    B_UltimasCompras = addToolButton(QStringLiteral("B_UltimasCompras"), QStringLiteral("&Últimas Compras"),
                                     QStringLiteral("Últimas compras do produto selecionado"),
                                     style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Finalizar = addToolButton(QStringLiteral("B_Finalizar"), QStringLiteral("&Finalizar"),
                                QStringLiteral("Finalizar o atendimento"), framework::glyph(framework::Glyph::Ok));
    // Wide enough for the whole caption in the toolbar's bold font.
    for (framework::ToolButton *button : {B_RegistrarOcorrencia, B_Cortes, B_UltimasCompras, B_Finalizar}) {
        // The bold font is a copy used only for measuring; the button's own font isn't changed
        // here. Measuring with the normal font would give a width too small for the bold caption
        // and cut it off.
        QFont bold = button->font();
        bold.setBold(true);
        // The & marks the shortcut letter and isn't drawn, so it is taken out before measuring:
        // "&Cortes" is measured as "Cortes".
        const int text = QFontMetrics(bold).horizontalAdvance(QString(button->text()).remove(u'&'));
        // The present width is a floor, so a button never shrinks. With a caption of 130 pixels
        // the wanted width is 146: a button 100 wide grows to 146, one already 160 wide stays at
        // 160.
        button->setFixedWidth(std::max(button->width(), text + 16));
    }

    pnlEspacador = new QWidget(ToolBar1);
    pnlEspacador->setObjectName(QStringLiteral("pnlEspacador"));
    // Expanding only lets the spacer grow; the stretch factors set at the end of this method are
    // what hand it the spare width.
    pnlEspacador->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addToolWidget(pnlEspacador);

    pnlPedido = new QFrame(ToolBar1);
    pnlPedido->setObjectName(QStringLiteral("pnlPedido"));
    pnlPedido->setFrameShape(QFrame::StyledPanel);
    auto *order = new QHBoxLayout(pnlPedido);
    order->setContentsMargins(8, 2, 8, 2);
    auto *orderCaption = new QLabel(QStringLiteral("Pedido Nº"), pnlPedido);
    orderCaption->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    lblNumeroPedido = new framework::DBText(QStringLiteral("lblNumeroPedido"), pnlPedido);
    lblNumeroPedido->setDataBinding(DM->DTS_Pedido, QStringLiteral("SEQUENCIAL_PEDIDO"));
    lblNumeroPedido->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold; font-size: 11pt;"));
    lblNumeroPedido->setMinimumWidth(70);
    order->addWidget(orderCaption);
    order->addWidget(lblNumeroPedido);
    addToolWidget(pnlPedido);
    // The spacer, not the strip's own trailing stretch, takes the free width: the order number
    // stays at the right edge.
    if (auto *strip = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        strip->setStretchFactor(pnlEspacador, 1);
        // The strip's last item is taken to be its trailing stretch. The index is worked out only
        // after all widgets have been added, since each one added changes count(). A tool widget
        // appended after that stretch would make this line clear the wrong item's factor.
        strip->setStretch(strip->count() - 1, 0);
        strip->setContentsMargins(strip->contentsMargins().left(), 0, 10, 0);
    }
}

// Header strip ----------------------------------------------------------------------------------

QWidget *TF_TelemarketingAtendimento::createHeaderStrip()
{
    // Returns the finished strip without placing it; the caller has to put it in a layout. None of
    // the combos built here is bound to an order field, so picking a value changes nothing in the
    // order until other code reads the combo and acts on it.
    auto *strip = new QFrame(clientArea());
    strip->setObjectName(QStringLiteral("pnlCabecalho"));
    strip->setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(6, 4, 6, 4);

    DBLookupComboBoxSelecionaAgente = selector(QStringLiteral("DBLookupComboBoxSelecionaAgente"), DM->DTS_Agente,
                                               QStringLiteral("CODIGO_REPRESENTANTE"), QStringLiteral("RAZAO_SOCIAL"), strip);
    DBLookupComboBox3 = selector(QStringLiteral("DBLookupComboBox3"), DM->DTS_Categoria,
                                 QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("DESCRICAO"), strip);
    DBLookupTabelaPreco = selector(QStringLiteral("DBLookupTabelaPreco"), DM->DS_TabelaPreco,
                                   QStringLiteral("SEQUENCIAL_TABELA_PRECO"), QStringLiteral("DESCRICAO"), strip);
    DBLookupComboBox1 = selector(QStringLiteral("DBLookupComboBox1"), DM->DS_CondicaoPagamento,
                                 QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"), strip);
    // The last argument is the share of the row's width. With the campaign panel hidden the shares
    // are 2, 2, 3, 2 and 4, 13 in all, so the price table gets about 3/13 of the width. Showing
    // the panel adds 2 more, and the other controls narrow to shares of 15.
    row->addWidget(titled(QStringLiteral("Agente de Vendas"), DBLookupComboBoxSelecionaAgente, strip), 2);
    row->addWidget(titled(QStringLiteral("Categoria"), DBLookupComboBox3, strip), 2);
    row->addWidget(titled(QStringLiteral("Tabela de Preço"), DBLookupTabelaPreco, strip), 3);
    row->addWidget(titled(QStringLiteral("Condição de Pagamento"), DBLookupComboBox1, strip), 2);

    // Caption and combo sit together in one panel held by a member, so a single setVisible call
    // shows or hides both. It starts hidden, and a hidden widget takes no room in the row, so no
    // gap is left between the payment condition and the customer.
    pnlCampanha = new QFrame(strip);
    pnlCampanha->setObjectName(QStringLiteral("pnlCampanha"));
    auto *campaign = new QVBoxLayout(pnlCampanha);
    campaign->setContentsMargins(0, 0, 0, 0);
    campaign->setSpacing(1);
    DBLkC_CampanhaFIFO = selector(QStringLiteral("DBLkC_CampanhaFIFO"), DM->DS_Campanha, QStringLiteral("ID_CAMPANHA_FIFO"),
                                  QStringLiteral("DESCRICAO"), pnlCampanha);
    campaign->addWidget(caption(QStringLiteral("Campanha"), pnlCampanha));
    campaign->addWidget(DBLkC_CampanhaFIFO);
    pnlCampanha->setVisible(false);
    row->addWidget(pnlCampanha, 2);

    auto *customer = new QWidget(strip);
    auto *grid = new QGridLayout(customer);
    grid->setContentsMargins(8, 0, 0, 0);
    grid->setVerticalSpacing(1);
    // Code and name are plain labels, not DBText, so they don't follow any data source. They are
    // empty until code sets their text, and have to be set again whenever the customer changes.
    lblCodigoCliente = new QLabel(customer);
    lblCodigoCliente->setObjectName(QStringLiteral("lblCodigoCliente"));
    lblNomeCliente = new QLabel(customer);
    lblNomeCliente->setObjectName(QStringLiteral("lblNomeCliente"));
    for (QLabel *value : {lblCodigoCliente, lblNomeCliente})
        value->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    lblEnderecos = linkButton(QStringLiteral("lblEnderecos"), QStringLiteral("Endereços"), customer);
    lblContatos = linkButton(QStringLiteral("lblContatos"), QStringLiteral("Contatos"), customer);
    grid->addWidget(caption(QStringLiteral("Cliente"), customer), 0, 0);
    // Kept as a member, unlike the "Cliente" caption beside it, so that its wording can be changed
    // while the screen is open.
    lblTituloNomeCliente = new QLabel(QStringLiteral("Nome Fantasia"), customer);
    lblTituloNomeCliente->setObjectName(QStringLiteral("lblTituloNomeCliente"));
    grid->addWidget(lblTituloNomeCliente, 0, 1);
    grid->addWidget(lblCodigoCliente, 1, 0);
    grid->addWidget(lblNomeCliente, 1, 1);
    auto *links = new QHBoxLayout;
    links->addWidget(lblEnderecos);
    links->addWidget(lblContatos);
    links->addStretch(1);
    // Row 0, column 2, two rows high and one column wide: the links are centred against both the
    // captions and the values. Column 1, which holds the name, takes the spare width.
    grid->addLayout(links, 0, 2, 2, 1);
    grid->setColumnStretch(1, 1);
    row->addWidget(customer, 4);
    return strip;
}

// "Perfil" --------------------------------------------------------------------------------------

QWidget *TF_TelemarketingAtendimento::createProfilePage()
{
    // Builds the page from the top down. Each tab control must be assigned before the methods that
    // fill it are called, because those use PageControlPerfil or PageControlHistorico as the
    // parent of their pages. Making the pages first would hand them a parent that isn't set yet.
    TabPerfil = framework::namedPage(QStringLiteral("TabPerfil"), PageControl1);
    auto *column = new QVBoxLayout(TabPerfil);
    auto *split = new QSplitter(Qt::Vertical, TabPerfil);
    column->addWidget(split);

    // A widget created with a QSplitter as its parent becomes a pane of it at once, so no
    // addWidget call is needed. The order of creation is the order of the panes: these tabs are
    // pane 0 at the top, the history tabs pane 1 below, and the stretch factors further down rely
    // on those indexes.
    PageControlPerfil = pages(QStringLiteral("PageControlPerfil"), split);
    PageControlPerfil->addTab(createCreditsPage(), QStringLiteral("Créditos"));
    PageControlPerfil->addTab(createReceivablesPage(), QStringLiteral("Títulos a Receber"));
    PageControlPerfil->addTab(createRegistrationPage(), QStringLiteral("Dados Cadastrais"));
    PageControlPerfil->addTab(createBlocksPage(), QStringLiteral("Crédito/Bloqueio"));
    PageControlPerfil->addTab(createOccurrencesPage(), QStringLiteral("Ocorrências"));

    PageControlHistorico = pages(QStringLiteral("PageControlHistorico"), split);
    PageControlHistorico->addTab(createLastPurchasesPage(), QStringLiteral("Últimas Compras"));
    // The charts are made when their page is first shown: most calls never look at them.
    TabGraficos = framework::namedPage(QStringLiteral("TabGraficos"), PageControlHistorico);
    // A layout built with a widget as its argument installs itself on that widget, so the pointer
    // needn't be kept. Later code can reach it through TabGraficos->layout() and add the charts
    // there.
    new QVBoxLayout(TabGraficos);
    PageControlHistorico->addTab(TabGraficos, QStringLiteral("Gráficos (Últimos 12 meses)"));
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    return TabPerfil;
}

// Builds two groups side by side from different sources: the limits on the left read
// DTS_Financeiro, the wider credit sheet on the right reads DsDadosCredito. LIMITE_CREDITO appears
// in both, so a refresh of one source alone can leave the two figures different for a while.
QWidget *TF_TelemarketingAtendimento::createCreditsPage()
{
    QWidget *credits = framework::namedPage(QStringLiteral("TabCreditos"), PageControlPerfil);
    auto *row = new QHBoxLayout(credits);

    GroupBoxLimiteCredito = new QGroupBox(QStringLiteral("Limite Crédito - Cliente"), credits);
    GroupBoxLimiteCredito->setObjectName(QStringLiteral("GroupBoxLimiteCredito"));
    auto *limits = new QFormLayout(GroupBoxLimiteCredito);
    lblTituloLimiteCredito = new QLabel(QStringLiteral("Limite Crédito - Cliente"), GroupBoxLimiteCredito);
    lblTituloLimiteCredito->setObjectName(QStringLiteral("lblTituloLimiteCredito"));
    lblTituloLimiteCredito->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
    limits->addRow(lblTituloLimiteCredito);
    // Field and caption pairs, matched by position with lblCreditos. The loop runs to the size of
    // lblCreditos, not of this table, so the table needs at least as many rows as the array has
    // entries; with fewer the loop would read past its end. Changing the order also changes which
    // index holds which figure.
    const std::pair<const char *, const char *> figures[] = {
        {"LIMITE_CREDITO", "Limite de Crédito"}, {"LIMITE_PEDIDO", "Limite por Pedido"},
        {"LIMITE_DEBITO", "Débito"},             {"PEDIDOS_PENDENTES", "Pedidos Pendentes"},
        {"SALDO", "Saldo"},                      {"ULTIMO_BLOQUIEO", "Último Bloqueio"}};
    for (std::size_t i = 0; i < lblCreditos.size(); ++i) {
        const QString field = QString::fromLatin1(figures[i].first);
        lblCreditos[i] = valueLabel(QStringLiteral("lbl") + field, DM->DTS_Financeiro, field, GroupBoxLimiteCredito);
        // Captions are converted from UTF-8 because they have accents; read as Latin-1, "Débito"
        // would come out as "DÃ©bito". Field names in this table are plain ASCII, so fromLatin1
        // does for them.
        limits->addRow(QString::fromUtf8(figures[i].second), lblCreditos[i]);
    }
    imgFoto = new QLabel(GroupBoxLimiteCredito);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    // The picture box has a fixed size and scaled contents, so a pixmap is stretched to 120 by 60
    // whatever its shape; one that isn't twice as wide as high will look distorted. It stays
    // hidden until code shows it.
    imgFoto->setFixedSize(120, 60);
    imgFoto->setScaledContents(true);
    imgFoto->setVisible(false);
    limits->addRow(imgFoto);
    row->addWidget(GroupBoxLimiteCredito);

    auto *data = new QGroupBox(QStringLiteral("Dados de Crédito"), credits);
    data->setObjectName(QStringLiteral("GroupBoxDadosCredito"));
    auto *grid = new QGridLayout(data);
    const std::pair<const char *, const char *> creditData[] = {
        {"DATA_CADASTRO", "Cadastro"},          {"SITUACAO_CLIENTE", "Situação"},
        {"LIMITE_CREDITO", "Limite de Crédito"}, {"LIMITE_DISPONIVEL", "Limite Disponível"},
        {"VENCIDO", "Vencido"},                 {"VINCENDO", "Vincendo"},
        {"A_VENCER", "A Vencer"},               {"MAIOR_COMPRA", "Maior Compra"},
        {"DATA_MAIOR_COMPRA", "Data Maior Compra"}, {"ULTIMA_COMPRA", "Última Compra"},
        {"DATA_ULTIMA_COMPRA", "Data Última Compra"}, {"MAIOR_ACUMULO", "Maior Acúmulo"},
        {"DATA_MAIOR_ACUMULO", "Data Maior Acúmulo"}, {"ATRASO", "Maior Atraso (dias)"},
        {"MEDIA_DIAS_ATRASO", "Média Dias Atraso"}};
    int n = 0;
    for (const auto &[field, text] : creditData) {
        // Fills downwards, eight rows to a column pair, with the caption in column c and the value
        // in c + 1. Entry 7 (MAIOR_COMPRA) lands in row 7, column 0; entry 8 (DATA_MAIOR_COMPRA)
        // starts the next pair at row 0, column 2; the last, entry 14, is in row 6, column 2.
        // Inserting a row in the table shifts everything after it.
        const int r = n % 8;
        const int c = (n / 8) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(text), data), r, c);
        // The longer prefix keeps object names apart: this LIMITE_CREDITO label is
        // lblDadosCreditoLIMITE_CREDITO, the one in the limits group is lblLIMITE_CREDITO. A name
        // shared by both would make findChild ambiguous.
        grid->addWidget(valueLabel(QStringLiteral("lblDadosCredito") + QLatin1String(field), DM->DsDadosCredito,
                                   QLatin1String(field), data),
                        r, c + 1);
        ++n;
    }
    // Rows 0 to 7 hold entries, so row 8 is empty and takes the spare height, which keeps the
    // lines packed at the top. If the 8 in the row calculation changes, this number must change
    // with it.
    grid->setRowStretch(8, 1);
    row->addWidget(data, 1);
    return credits;
}

QWidget *TF_TelemarketingAtendimento::createReceivablesPage()
{
    QWidget *titles = framework::namedPage(QStringLiteral("TabTitulos"), PageControlPerfil);
    auto *column = new QVBoxLayout(titles);
    auto *boxes = new QHBoxLayout;
    ckbLiquidados = checkBox(QStringLiteral("ckbLiquidados"), QStringLiteral("Liquidados"), titles);
    ckbEmAberto = checkBox(QStringLiteral("ckbEmAberto"), QStringLiteral("Em Aberto"), titles);
    // The page opens with open titles ticked and settled ones not. Check boxes don't exclude each
    // other, so both or neither can be ticked, and code that reads them has to handle all four
    // combinations. The boxes do no filtering by themselves; the grid shows whatever rows
    // DTS_TitulosReceber holds.
    ckbEmAberto->setChecked(true);
    boxes->addWidget(ckbEmAberto);
    boxes->addWidget(ckbLiquidados);
    boxes->addStretch(1);
    column->addLayout(boxes);
    cxGridTitulos = gridOver(QStringLiteral("cxGridTitulos"), *DM->DTS_TitulosReceber, QStringLiteral("Default"), titles);
    // Each entry gives the field name, the caption and the width. The footer calls below refer to
    // columns by the same field names, so a field renamed here has to be renamed there too.
    addColumns(*cxGridTitulos, {{"TIPO", "Tipo", 40},
                                {"NUMERO_TITULO", "Título", 90},
                                {"CODIGO_ESPECIE", "Espécie", 55},
                                {"DATA_EMISSAO", "Emissão", 75},
                                {"DATA_VENCIMENTO", "Vencimento", 75},
                                {"VALOR", "Valor", 85},
                                {"VALOR_ATUALIZADO", "Valor Atualizado", 95},
                                {"VALOR_ABERTO", "Valor Aberto", 85},
                                {"DATA_BAIXA", "Baixa", 75},
                                {"VALOR_RECEBIDO", "Recebido", 85},
                                {"DESCRICAO_BAIXA", "Tipo Baixa", 100},
                                {"NOTA_SAIDA", "Nota Fiscal", 75},
                                {"RAZAO_SOCIAL_REPRESENTANTE", "Agente", 120},
                                {"DATA_DEVOLUCAO", "Devolução", 75},
                                {"MOTIVO_DEVOLUCAO", "Motivo Devolução", 140}});
    // The footer counts titles under the number column and adds up two amounts. With three titles
    // of 100, 250 and 50, of which only the 250 is still open, it would show 3, 400 and 250. VALOR
    // keeps the grid's default format, while VALOR_ABERTO is given a mask of its own.
    cxGridTitulos->setFooterSummary(QStringLiteral("NUMERO_TITULO"), framework::GridView::Summary::Count);
    cxGridTitulos->setFooterSummary(QStringLiteral("VALOR"), framework::GridView::Summary::Sum);
    cxGridTitulos->setFooterSummary(QStringLiteral("VALOR_ABERTO"), framework::GridView::Summary::Sum,
                                    QStringLiteral("##,###,##0.00"));
    cxGridTitulos->setFooterVisible(true);
    column->addWidget(cxGridTitulos);
    return titles;
}

QWidget *TF_TelemarketingAtendimento::createRegistrationPage()
{
    QWidget *registration = framework::namedPage(QStringLiteral("TabDadosCadastrais"), PageControlPerfil);
    auto *grid = new QGridLayout(registration);
    const std::pair<const char *, const char *> fields[] = {
        {"CPF_CNPJ", "CNPJ/CPF"},       {"RG_INSCRICAO", "Inscrição Estadual"},
        {"NOME", "Razão Social"},       {"FANTASIA", "Nome Fantasia"},
        {"INSCRICAO_MUNICIPAL", "Inscrição Municipal"}, {"CEP", "CEP"},
        {"ENDERECO", "Endereço"},       {"NUMERO", "Número"},
        {"BAIRRO", "Bairro"},           {"CIDADE", "Cidade"},
        {"UF", "UF"},                   {"FONE", "Telefone"},
        {"FAX", "Fax"},                 {"CELULAR", "Celular"},
        {"E_MAIL", "E-mail"},           {"CONTATO", "Contato"},
        {"COBRANCA", "Cobrança"},       {"LOCAL_ENTREGA", "Local de Entrega"}};
    int n = 0;
    for (const auto &[field, text] : fields) {
        // Fills across, two fields to a row, unlike the credit sheet, which fills downwards. Entry
        // 5 (CEP) goes to row 2, column 2, with its value in column 3. Fields next to each other
        // in the table thus share a line: "Endereço" with "Número", "Bairro" with "Cidade".
        const int r = n / 2;
        const int c = (n % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(text), registration), r, c);
        framework::DBText *value =
            valueLabel(QStringLiteral("lblCliente") + QLatin1String(field), DM->DsCliente, QLatin1String(field), registration);
        // Overrides the right alignment from valueLabel, since these values are names and
        // addresses rather than amounts.
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(value, r, c + 1);
        ++n;
    }
    // Columns 1 and 3 hold the values and share the spare width equally; the caption columns 0 and
    // 2 stay as wide as their longest text.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Puts the spare height below the last filled row. The 18 entries use rows 0 to 8 and the
    // stretch goes to row 10. The + 1 matters for an odd count: 17 entries would also fill row 8,
    // and 17 / 2 alone gives 8, which would stretch a row in use.
    grid->setRowStretch(n / 2 + 1, 1);
    return registration;
}

// A read-only list in effect: the page has a grid over DS_Bloqueio and no buttons or filters, so
// its contents depend entirely on what that source has loaded.
QWidget *TF_TelemarketingAtendimento::createBlocksPage()
{
    QWidget *blocks = framework::namedPage(QStringLiteral("TabBloqueio"), PageControlPerfil);
    auto *column = new QVBoxLayout(blocks);
    cxGridBloqueio = gridOver(QStringLiteral("cxGridBloqueio"), *DM->DS_Bloqueio, QStringLiteral("Default"), blocks);
    addColumns(*cxGridBloqueio, {{"DATA", "Data", 120},
                                 {"TIPO", "Tipo", 95},
                                 {"MOTIVO", "Motivo", 300},
                                 {"USUARIO", "Usuário", 100},
                                 {"SITUACAO_ANTERIOR", "Situação Anterior", 200}});
    column->addWidget(cxGridBloqueio);
    return blocks;
}

QWidget *TF_TelemarketingAtendimento::createOccurrencesPage()
{
    QWidget *occurrences = framework::namedPage(QStringLiteral("TabOcorrencias"), PageControlPerfil);
    // Despite its name this is a horizontal layout: occurrences on the left and return reports on
    // the right, sharing the width 3 to 2.
    auto *column = new QHBoxLayout(occurrences);
    cxGridOcorrencias =
        gridOver(QStringLiteral("cxGridOcorrencias"), *DM->DS_Ocorrencias, QStringLiteral("Default"), occurrences);
    addColumns(*cxGridOcorrencias, {{"DATA", "Data", 120},
                                    {"DESCRICAO_OCORRENCIA", "Ocorrência", 160},
                                    {"OBSERVACAO", "Observação", 260},
                                    {"NOME_CONTATO", "Contato", 110},
                                    {"TELEFONE", "Telefone", 100},
                                    {"AGENTE", "Agente", 100}});
    cxGridBO = gridOver(QStringLiteral("cxGridBO"), *DM->DS_BO, QStringLiteral("Default"), occurrences);
    addColumns(*cxGridBO, {{"DATA", "Data", 75},
                           {"ID_BOLETIM_OCORRENCIA_DEV", "Boletim", 60},
                           {"DESCRICAO_MOTIVO", "Motivo Devolução", 150},
                           {"NOTA_SAIDA", "Nota Fiscal", 70},
                           {"DATA_SAIDA", "Saída", 75},
                           {"PESO", "Peso", 60}});
    auto *returns = new QGroupBox(QStringLiteral("Boletins de Devolução"), occurrences);
    auto *returnsColumn = new QVBoxLayout(returns);
    // The grid was created with the page as its parent; adding it here moves it into the group
    // box, which then owns it and hides or disables it along with itself.
    returnsColumn->addWidget(cxGridBO);
    column->addWidget(cxGridOcorrencias, 3);
    column->addWidget(returns, 2);
    return occurrences;
}

QWidget *TF_TelemarketingAtendimento::createLastPurchasesPage()
{
    QWidget *purchases = framework::namedPage(QStringLiteral("TabUltimasCompras"), PageControlHistorico);
    auto *column = new QVBoxLayout(purchases);
    GroupBoxUltimasCompras = new QGroupBox(QStringLiteral("Últimas 10 Compras"), purchases);
    GroupBoxUltimasCompras->setObjectName(QStringLiteral("GroupBoxUltimasCompras"));
    auto *inner = new QHBoxLayout(GroupBoxUltimasCompras);
    cxGridUltimasCompras = gridOver(QStringLiteral("cxGridUltimasCompras"), *DM->DST_UltimasCompras,
                                    QStringLiteral("Default"), GroupBoxUltimasCompras);
    // Most keys are upper-case column names, but "Situação" and "Agente" are field names as well
    // as captions. The first of the two strings has to match the dataset's field exactly, accents
    // and case included, so only the second may be reworded freely.
    addColumns(*cxGridUltimasCompras, {{"SEQUENCIAL_PEDIDO", "Pedido", 65},
                                       {"DATA_ENTREGA", "Entrega", 75},
                                       {"Situação", "Situação", 110},
                                       {"Agente", "Agente", 80},
                                       {"DESCRICAO_CATEGORIA", "Categoria", 110},
                                       {"CONDICAO_PAGAMENTO", "Condição", 100},
                                       {"CODIGO_PRODUTO", "Produto", 60},
                                       {"DESCRICAO_PRODUTO", "Descrição", 220},
                                       {"TIPO_UNIDADE_MEDIDA", "Tipo", 60},
                                       {"QUANTIDADE_EXIBICAO", "Qtde", 55},
                                       {"PESO_EXIBICAO", "Peso", 70},
                                       {"VALOR_UNITARIO", "Unitário", 75},
                                       {"VALOR_TOTAL", "Total", 80},
                                       {"QTDE_CORTE_NULO", "Corte Cx", 60},
                                       {"PESO_CORTE_NULO", "Corte Kg", 60}});
    auto *side = new QVBoxLayout;
    // A plain text box with no data binding: it doesn't follow the grid's current row by itself,
    // and code has to set its text. Read-only stops typing but still lets the user select and
    // copy, and setPlainText continues to work.
    memDescricaoCompra = new QPlainTextEdit(GroupBoxUltimasCompras);
    memDescricaoCompra->setObjectName(QStringLiteral("memDescricaoCompra"));
    memDescricaoCompra->setReadOnly(true);
    memDescricaoCompra->setMaximumWidth(220);
    btnListarTodasCompras = pushButton(QStringLiteral("btnListarTodasCompras"), QStringLiteral("Listar Todas as Compras"),
                                       GroupBoxUltimasCompras);
    side->addWidget(new QLabel(QStringLiteral("Observação"), GroupBoxUltimasCompras));
    side->addWidget(memDescricaoCompra);
    side->addWidget(btnListarTodasCompras);
    inner->addWidget(cxGridUltimasCompras, 1);
    inner->addLayout(side);
    column->addWidget(GroupBoxUltimasCompras);
    return purchases;
}

// "Atendimento" ---------------------------------------------------------------------------------

QWidget *TF_TelemarketingAtendimento::createAttendancePage()
{
    // Assigned before anything else because createProductGrid, called further down, uses
    // TabAtendimento as the parent of its stack.
    TabAtendimento = framework::namedPage(QStringLiteral("TabAtendimento"), PageControl1);
    auto *column = new QVBoxLayout(TabAtendimento);

    auto *search = new QGroupBox(QStringLiteral("Pesquisa"), TabAtendimento);
    search->setObjectName(QStringLiteral("GroupBoxPesquisa"));
    auto *searchRow = new QHBoxLayout(search);
    // Both radio buttons have the same parent, and Qt makes such siblings exclusive: ticking one
    // clears the other, with no button group needed. Moving one into another container would break
    // that. Search by description is the starting choice.
    rbCodigo = new QRadioButton(QStringLiteral("Código"), search);
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), search);
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    rbDescricao->setChecked(true);
    EdtPesquisa = new QLineEdit(search);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    // setValidator doesn't take ownership, so the validator is made a child of the edit and is
    // deleted along with it.
    EdtPesquisa->setValidator(new framework::UpperCaseValidator(EdtPesquisa));
    EdtPesquisa->setMinimumWidth(260);
    btnIncluirProduto = pushButton(QStringLiteral("btnIncluirProduto"), QStringLiteral("  &Incluir Produto"), search);
    searchRow->addWidget(rbCodigo);
    searchRow->addWidget(rbDescricao);
    searchRow->addWidget(EdtPesquisa, 1);
    searchRow->addWidget(btnIncluirProduto);

    auto *filters = new QGroupBox(QStringLiteral("Filtros"), TabAtendimento);
    filters->setObjectName(QStringLiteral("GroupBoxFiltros"));
    auto *filterRow = new QHBoxLayout(filters);
    ckbTodosProdutos = checkBox(QStringLiteral("ckbTodosProdutos"), QStringLiteral("TODOS"), filters);
    ckbFiltroPedidoAtual = checkBox(QStringLiteral("ckbFiltroPedidoAtual"), QStringLiteral("Pedido Atual"), filters);
    ckbFiltroUltimaCompra = checkBox(QStringLiteral("ckbFiltroUltimaCompra"), QStringLiteral("Ultima Compra"), filters);
    ckbFiltroJaComprados = checkBox(QStringLiteral("ckbFiltroJaComprados"), QStringLiteral("Já Comprados"), filters);
    ckbFiltroNuncaComprados = checkBox(QStringLiteral("ckbFiltroNuncaComprados"), QStringLiteral("Nunca Comprados"), filters);
    ckbFiltroPromocoes = checkBox(QStringLiteral("ckbFiltroPromocoes"), QStringLiteral("Promoções"), filters);
    ckbFiltroCortes = checkBox(QStringLiteral("ckbFiltroCortes"), QStringLiteral("Cortes"), filters);
    for (QCheckBox *box : {ckbTodosProdutos, ckbFiltroPedidoAtual, ckbFiltroUltimaCompra, ckbFiltroJaComprados,
                           ckbFiltroNuncaComprados, ckbFiltroPromocoes, ckbFiltroCortes})
        filterRow->addWidget(box);

    auto *wanted = new QWidget(TabAtendimento);
    auto *wantedRow = new QHBoxLayout(wanted);
    wantedRow->setContentsMargins(0, 0, 0, 0);
    lblQtdePretendida = new QLabel(QStringLiteral("Quantidade Pretendida"), wanted);
    lblQtdePretendida->setObjectName(QStringLiteral("lblQtdePretendida"));
    edtQtdePretendida = new TNumEdit(wanted);
    edtQtdePretendida->setObjectName(QStringLiteral("edtQtdePretendida"));
    // No decimals, so the wanted quantity is a whole number.
    edtQtdePretendida->setDecimals(0);
    edtQtdePretendida->setMaximumWidth(90);
    wantedRow->addWidget(lblQtdePretendida);
    wantedRow->addWidget(edtQtdePretendida);

    auto *top = new QHBoxLayout;
    top->addWidget(search, 3);
    top->addWidget(filters, 4);
    top->addWidget(wanted);
    column->addLayout(top);
    column->addWidget(createProductGrid(), 1);

    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    // Matched by position with lblTotaisAtendimento, which sets the number of turns of the loop;
    // keep the table at least as long as the array. createSummaryPage has the same three fields
    // for its own labels, so a total added to one page normally belongs in both.
    const std::pair<const char *, const char *> sums[] = {
        {"QTDE_UN_TOTAL", "Volumes"}, {"PESO_TOTAL", "Peso Total (Kg)"}, {"VALOR_TOTAL_PEDIDO", "Valor Total"}};
    for (std::size_t i = 0; i < lblTotaisAtendimento.size(); ++i) {
        totals->addWidget(new QLabel(QString::fromUtf8(sums[i].second), TabAtendimento));
        // No source yet: only the field name is fixed here. Until a source is assigned, these
        // labels have nothing to show. The prefix lblAtendimento keeps their names apart from the
        // lblResumo ones on the summary page.
        lblTotaisAtendimento[i] = valueLabel(QStringLiteral("lblAtendimento") + QLatin1String(sums[i].first), nullptr,
                                             QLatin1String(sums[i].first), TabAtendimento);
        totals->addWidget(lblTotaisAtendimento[i]);
    }
    column->addLayout(totals);
    return TabAtendimento;
}

// Returns a stack of two pages taking the same space: a message asking for a price table, and the
// price grid itself. Only one can be seen at a time, so switching is a matter of setCurrentWidget
// and needs no layout changes.
QWidget *TF_TelemarketingAtendimento::createProductGrid()
{
    pnlGradeProdutos = new QStackedWidget(TabAtendimento);
    pnlGradeProdutos->setObjectName(QStringLiteral("pnlGradeProdutos"));
    pnlTabelaPreco = new QLabel(QStringLiteral("... Selecione a tabela de preço"), pnlGradeProdutos);
    pnlTabelaPreco->setObjectName(QStringLiteral("pnlTabelaPreco"));
    pnlTabelaPreco->setAlignment(Qt::AlignCenter);
    pnlTabelaPreco->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold; color: #000080;"));

    // The local pointer keeps the BandedGridView type, which the addBand and addBandColumns calls
    // below work with; the member refers to the same object.
    auto *view = new framework::BandedGridView(pnlGradeProdutos);
    cxGridConsultaPrecos = view;
    // Named before the columns are added, because the volume price columns below build their own
    // names from view->objectName().
    view->setObjectName(QStringLiteral("cxGridConsultaPrecos"));
    view->setDataSource(*DM->DTS_ConsultaPrecos);
    // addBand returns the number that ties columns to their band. This first band has an empty
    // caption, as its columns describe the product itself; the later bands each head a pair or a
    // set of related figures.
    const int produto = view->addBand(QString());
    addBandColumns(*view, produto, {{"NOME_TABELA", "Tabela de Preço", 150},
                                    {"CODIGO_PRODUTO", "Produto", 60},
                                    {"DESCRICAO", "Descrição", 280},
                                    {"CODIGO_UNIDADE_MEDIDA", "Und.", 40},
                                    {"LINHA", "Linha", 110},
                                    {"PRECO", "Preço", 75}});
    // The table name column exists but starts hidden, so it can be turned on later without
    // rebuilding the grid. The call finds the column by field name and therefore comes after the
    // column has been added.
    view->setColumnVisible(QStringLiteral("NOME_TABELA"), false);
    addBandColumns(*view, view->addBand(QStringLiteral("Promoção")),
                   {{"PRECO_PROMOCIONAL", "Valor", 70}, {"VALIDADE_PROMOCAO", "Validade", 75}});
    addBandColumns(*view, view->addBand(QStringLiteral("Pedido")),
                   {{"QUANTIDADE", "Qtde", 55}, {"UNIDADE_MEDIDA_PEDIDO", "Unid.", 40}});
    const int volume = view->addBand(QStringLiteral("Preços por Volume"));
    // The six volume price columns differ only by number. For k = 1 the field is PRECO_FAIXA1, the
    // caption "FAIXA 1" and the object name cxGridConsultaPrecosPRECO_FAIXA1. The query behind the
    // grid has to supply a field for each k up to 6.
    for (int k = 1; k <= 6; ++k) {
        const QString field = QStringLiteral("PRECO_FAIXA%1").arg(k);
        view->addColumn(volume, view->objectName() + field, field, QStringLiteral("FAIXA %1").arg(k), 80);
    }
    addBandColumns(*view, view->addBand(QStringLiteral("Ultima Compra")),
                   {{"PESO_ITEM_ULTIMA", "Kg", 65}, {"QUANTIDADE_ITEM_ULTIMA", "Cx", 45}});
    addBandColumns(*view, view->addBand(QStringLiteral("Estoque Disponível")),
                   {{"PESO_DISPONIVEL_PRODUCAO", "Kg", 85}, {"QTDE_DISPONIVEL_PRODUCAO", "Cx", 55}});
    addBandColumns(*view, view->addBand(QStringLiteral("Cortes")),
                   {{"QTDE_CORTE_PESO", "Kg", 60}, {"QTDE_CORTE_CAIXA", "Cx", 45}});
    view->setStyleSheetName(QStringLiteral("Default2"));
    pnlGradeProdutos->addWidget(pnlTabelaPreco);
    pnlGradeProdutos->addWidget(view);
    // The message is the page shown at first. The grid is already built and bound behind it, and
    // appears once cxGridConsultaPrecos is made the current widget.
    pnlGradeProdutos->setCurrentWidget(pnlTabelaPreco);
    return pnlGradeProdutos;
}

// "Resumo do Pedido" ----------------------------------------------------------------------------

QWidget *TF_TelemarketingAtendimento::createSummaryPage()
{
    // Assigned first, since createSummaryHeader, createFreightPanel and createItemPages all use
    // TabResumo as a parent.
    TabResumo = framework::namedPage(QStringLiteral("TabResumo"), PageControl1);
    auto *column = new QVBoxLayout(TabResumo);
    auto *top = new QHBoxLayout;
    top->addWidget(createSummaryHeader(), 3);
    top->addWidget(createFreightPanel(), 2);
    column->addLayout(top);
    column->addWidget(createItemPages(), 1);

    auto *totals = new QHBoxLayout;
    // The minimum price warning starts hidden and sits to the left of the stretch. Showing it
    // takes width from the stretch, so the totals stay at the right edge either way.
    pnlPrecoMinimo = new QLabel(QStringLiteral("* Preço unitário venda menor que o preço mínimo permitido"), TabResumo);
    pnlPrecoMinimo->setObjectName(QStringLiteral("pnlPrecoMinimo"));
    pnlPrecoMinimo->setStyleSheet(QStringLiteral("color: #ff0000; font-weight: bold;"));
    pnlPrecoMinimo->setVisible(false);
    totals->addWidget(pnlPrecoMinimo);
    totals->addStretch(1);
    const std::pair<const char *, const char *> sums[] = {
        {"QTDE_UN_TOTAL", "Volumes"}, {"PESO_TOTAL", "Peso Total (Kg)"}, {"VALOR_TOTAL_PEDIDO", "Valor Total"}};
    for (std::size_t i = 0; i < lblTotaisResumo.size(); ++i) {
        totals->addWidget(new QLabel(QString::fromUtf8(sums[i].second), TabResumo));
        lblTotaisResumo[i] = valueLabel(QStringLiteral("lblResumo") + QLatin1String(sums[i].first), nullptr,
                                        QLatin1String(sums[i].first), TabResumo);
        totals->addWidget(lblTotaisResumo[i]);
    }
    column->addLayout(totals);
    return TabResumo;
}

QWidget *TF_TelemarketingAtendimento::createSummaryHeader()
{
    // Gathers the order's own fields, the delivery place, the product mix and two credit
    // summaries. The edits and the combos are bound to DTS_Pedido; the check boxes aren't bound to
    // anything here, so code has to copy their state to and from the order.
    auto *header = new QGroupBox(QStringLiteral("Pedido"), TabResumo);
    header->setObjectName(QStringLiteral("GroupBoxPedido"));
    auto *grid = new QGridLayout(header);

    auto *form = new QFormLayout;
    DBLookupComboBox5 = selector(QStringLiteral("DBLookupComboBox5"), DM->DTS_Cobranca, QStringLiteral("ID_ESPECIE_COBRANCA"),
                                 QStringLiteral("DESCRICAO"), header);
    // Here the list and the order use the same field name on two different sources: DTS_Cobranca
    // supplies the rows to choose from, and DTS_Pedido holds the key of the chosen one.
    DBLookupComboBox5->setDataBinding(DM->DTS_Pedido, QStringLiteral("ID_ESPECIE_COBRANCA"));
    form->addRow(QStringLiteral("Espécie Cobrança"), DBLookupComboBox5);
    edtPedidoCliente = boundEdit(QStringLiteral("edtPedidoCliente"), DM->DTS_Pedido, QStringLiteral("PEDIDO_CLIENTE"), header);
    form->addRow(QStringLiteral("Pedido Cliente"), edtPedidoCliente);
    edtDataEntrega = boundEdit(QStringLiteral("edtDataEntrega"), DM->DTS_Pedido, QStringLiteral("DATA_ENTREGA"), header);
    edtDataEntrega->setPlaceholderText(QStringLiteral("dd/mm/aaaa"));
    form->addRow(QStringLiteral("Data Entrega"), edtDataEntrega);

    // "Situação Pagamento" shows for card payments only; "Último Bloqueio" takes its place otherwise.
    auto *rows = new QVBoxLayout;
    rows->setSpacing(2);
    // Each alternative is a panel with its own caption, so showing one and hiding the other swaps
    // the whole line. Both are built here and neither is hidden, so the choice between them is
    // made by setting the panels' visibility. The stretch after them keeps the one in view at the
    // top of its cell.
    pnlSituacaoPagamento = new QWidget(header);
    pnlSituacaoPagamento->setObjectName(QStringLiteral("pnlSituacaoPagamento"));
    auto *payment = new QHBoxLayout(pnlSituacaoPagamento);
    payment->setContentsMargins(0, 0, 0, 0);
    lblSituacaoPagamento = valueLabel(QStringLiteral("lblSituacaoPagamento"), DM->DTS_Pedido,
                                      QStringLiteral("DESCRICAO_CARTAO_SITUACAO"), pnlSituacaoPagamento);
    lblSituacaoPagamento->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    btnHistoricoPagamento = new QToolButton(pnlSituacaoPagamento);
    btnHistoricoPagamento->setObjectName(QStringLiteral("btnHistoricoPagamento"));
    btnHistoricoPagamento->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    btnHistoricoPagamento->setToolTip(QStringLiteral("Consultar Histórico das Transações de Pagamento"));
    payment->addWidget(new QLabel(QStringLiteral("Situação Pagamento"), pnlSituacaoPagamento));
    payment->addWidget(lblSituacaoPagamento, 1);
    payment->addWidget(btnHistoricoPagamento);
    pnlUltimoBloqueio = new QWidget(header);
    pnlUltimoBloqueio->setObjectName(QStringLiteral("pnlUltimoBloqueio"));
    auto *block = new QHBoxLayout(pnlUltimoBloqueio);
    block->setContentsMargins(0, 0, 0, 0);
    framework::DBText *lastBlock = valueLabel(QStringLiteral("lblUltimoBloqueio"), DM->DTS_Financeiro,
                                              QStringLiteral("ULTIMO_BLOQUIEO"), pnlUltimoBloqueio);
    block->addWidget(new QLabel(QStringLiteral("Último Bloqueio  "), pnlUltimoBloqueio));
    block->addWidget(lastBlock, 1);
    rows->addWidget(pnlSituacaoPagamento);
    rows->addWidget(pnlUltimoBloqueio);
    rows->addStretch(1);

    // Local de Entrega.
    auto *place = new QGroupBox(QStringLiteral("Local de Entrega"), header);
    place->setObjectName(QStringLiteral("GroupBoxLocalEntrega"));
    auto *placeRow = new QHBoxLayout(place);
    // Check boxes, not radio buttons: Qt doesn't clear one when the other is ticked, so code has
    // to keep the pair consistent.
    ckbEnderecoPrincipal = checkBox(QStringLiteral("ckbEnderecoPrincipal"), QStringLiteral("Endereço Principal"), place);
    ckbOutro = checkBox(QStringLiteral("ckbOutro"), QStringLiteral("Outro"), place);
    DBLookupComboBox2 = selector(QStringLiteral("DBLookupComboBox2"), DM->DTS_LocalEntrega,
                                 QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), QStringLiteral("LOCAL_ENTREGA"), place);
    DBLookupComboBox2->setDataBinding(DM->DTS_Pedido, QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
    // Bound but disabled: the combo can show the delivery place stored in the order, but the user
    // can't change it until it is enabled. The check boxes beside it stay usable.
    DBLookupComboBox2->setEnabled(false);
    placeRow->addWidget(ckbEnderecoPrincipal);
    placeRow->addWidget(ckbOutro);
    placeRow->addWidget(DBLookupComboBox2, 1);

    ckbDistribuicaoRede = checkBox(QStringLiteral("ckbDistribuicaoRede"), QStringLiteral("Distribuição Rede"), header);

    GroupBoxMix = new QGroupBox(QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"), header);
    GroupBoxMix->setObjectName(QStringLiteral("GroupBoxMix"));
    auto *mix = new QFormLayout(GroupBoxMix);
    edtQuantidadePrevista = boundEdit(QStringLiteral("edtQuantidadePrevista"), DM->DTS_Pedido,
                                      QStringLiteral("QUANTIDADE_PREVISTA"), GroupBoxMix);
    // Switches on the edit's Number option, which is set for the two numeric edits, this one and
    // edtValorFrete, and left alone on the order reference and the delivery date.
    edtQuantidadePrevista->MorvantaOptions->Number = true;
    mix->addRow(QStringLiteral("Quantidade Prevista"), edtQuantidadePrevista);
    lblRestanteMix = valueLabel(QStringLiteral("lblRestanteMix"), DM->DTS_Pedido, QStringLiteral("RESTANTE_MIX_PRODUTO"),
                                GroupBoxMix);
    mix->addRow(QStringLiteral("Restante"), lblRestanteMix);
    btnCalcular = pushButton(QStringLiteral("btnCalcular"), QStringLiteral("&Calcular"), GroupBoxMix);
    // Two separate conditions guard the calculation: the button starts disabled and the whole
    // group starts hidden. Showing the group isn't enough to make the button usable.
    btnCalcular->setEnabled(false);
    mix->addRow(btnCalcular);
    GroupBoxMix->setVisible(false);

    // Credit of the customer and of its chain.
    const std::pair<const char *, const char *> credit[] = {
        {"LIMITE_CREDITO", "Limite Crédito"}, {"LIMITE_DEBITO", "Débito"}, {"PEDIDOS_PENDENTES", "Pedidos Pendentes"},
        {"SALDO", "Saldo"}};
    // Builds one credit group and fills the caller's label array by reference, so that the
    // customer's and the chain's boxes show the same four lines from different sources. The
    // parameter type fixes the array size at 4, the length of the table above; an array of another
    // size won't compile. Names join group and field, as in GroupBoxCreditoRedeSALDO.
    const auto creditGroup = [&](const QString &name, const QString &title, dataset::DataSource *source,
                                 std::array<framework::DBText *, 4> &labels) {
        auto *group = new QGroupBox(title, header);
        group->setObjectName(name);
        auto *lines = new QFormLayout(group);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            labels[i] = valueLabel(name + QLatin1String(credit[i].first), source, QLatin1String(credit[i].first), group);
            lines->addRow(QString::fromUtf8(credit[i].second), labels[i]);
        }
        return group;
    };
    GroupBoxCreditoCliente = creditGroup(QStringLiteral("GroupBoxCreditoCliente"), QStringLiteral("Crédito Cliente"),
                                         DM->DTS_Credito_Cliente, lblCreditoCliente);
    GroupBoxCreditoRede = creditGroup(QStringLiteral("GroupBoxCreditoRede"), QStringLiteral("Crédito Rede"),
                                      DM->DTS_Credito_Rede, lblCreditoRede);

    // The left column has four rows: form, payment or block line, delivery place, chain
    // distribution. The two credit boxes stand beside rows 0 and 1, in columns 1 and 2, and the
    // mix group spans both of those columns beside rows 2 and 3. While the mix group is hidden,
    // that corner is blank.
    grid->addLayout(form, 0, 0);
    grid->addLayout(rows, 1, 0);
    grid->addWidget(place, 2, 0);
    grid->addWidget(ckbDistribuicaoRede, 3, 0);
    grid->addWidget(GroupBoxCreditoCliente, 0, 1, 2, 1);
    grid->addWidget(GroupBoxCreditoRede, 0, 2, 2, 1);
    grid->addWidget(GroupBoxMix, 2, 1, 2, 2);
    grid->setColumnStretch(0, 2);
    return header;
}

QWidget *TF_TelemarketingAtendimento::createFreightPanel()
{
    // The freight type and the value are bound to the order, but the "Cobrar Frete do Cliente" box
    // isn't, so its state has to be carried by code.
    pnlFrete = new QGroupBox(QStringLiteral("Frete"), TabResumo);
    pnlFrete->setObjectName(QStringLiteral("pnlFrete"));
    auto *form = new QFormLayout(pnlFrete);
    dblkModalidadeFrete = selector(QStringLiteral("dblkModalidadeFrete"), DM->DTS_ModalidadePadrao,
                                   QStringLiteral("CODIGO_MODALIDADE_FRETE"), QStringLiteral("DESC_MODALIDADE"), pnlFrete);
    dblkModalidadeFrete->setDataBinding(DM->DTS_Pedido, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    form->addRow(QStringLiteral("Modalidade Frete"), dblkModalidadeFrete);
    ckbCobrarFrete = checkBox(QStringLiteral("ckbCobrarFrete"), QStringLiteral("Cobrar Frete do Cliente"), pnlFrete);
    form->addRow(ckbCobrarFrete);
    // This row passes its own label to addRow rather than a string, so the form can show or hide
    // the caption together with edtValorFrete. For rows given as text the layout makes the label
    // itself and no member points to it.
    lblValorFrete = new QLabel(QStringLiteral("Valor do Frete "), pnlFrete);
    lblValorFrete->setObjectName(QStringLiteral("lblValorFrete"));
    edtValorFrete = boundEdit(QStringLiteral("edtValorFrete"), DM->DTS_Pedido, QStringLiteral("VALOR_FRETE"), pnlFrete);
    edtValorFrete->MorvantaOptions->Number = true;
    form->addRow(lblValorFrete, edtValorFrete);
    return pnlFrete;
}

QWidget *TF_TelemarketingAtendimento::createItemPages()
{
    // Must be set before the pages, which are created as its children. The addTab calls fix the
    // tab indexes: products 0, chain distribution 1, shipment 2, notes 3. Code that picks a tab by
    // number depends on this order.
    PageControlItens = pages(QStringLiteral("PageControlItens"), TabResumo);

    TabProdutos = framework::namedPage(QStringLiteral("TabProdutos"), PageControlItens);
    auto *items = new QVBoxLayout(TabProdutos);
    // Returns nothing but sets cxGridItens, using TabProdutos as the parent. It has to run after
    // TabProdutos is assigned and before the grid is added to the layout on the next line.
    createItemGrid();
    items->addWidget(cxGridItens, 1);
    auto *buttons = new QHBoxLayout;
    btnEditarRegistro = pushButton(QStringLiteral("btnEditarRegistro"), QStringLiteral("Editar Registro"), TabProdutos);
    btnExcluirRegistro = pushButton(QStringLiteral("btnExcluirRegistro"), QStringLiteral("Excluir Registro"), TabProdutos);
    btnIncluirRegistro = pushButton(QStringLiteral("btnIncluirRegistro"), QStringLiteral("Incluir Novo Registro"),
                                    TabProdutos);
    // Editing and deleting need an item to act on, so both start disabled, while adding a new one
    // is possible from the start.
    btnEditarRegistro->setEnabled(false);
    btnExcluirRegistro->setEnabled(false);
    buttons->addWidget(btnEditarRegistro);
    buttons->addWidget(btnExcluirRegistro);
    buttons->addWidget(btnIncluirRegistro);
    buttons->addStretch(1);
    items->addLayout(buttons);
    PageControlItens->addTab(TabProdutos, QStringLiteral("&Produtos"));

    PageControlItens->addTab(createDistributionPage(), QStringLiteral("Distribuição Rede"));

    TabRemessa = framework::namedPage(QStringLiteral("TabRemessa"), PageControlItens);
    auto *shipment = new QHBoxLayout(TabRemessa);
    edtClienteRemessa = new QLineEdit(TabRemessa);
    edtClienteRemessa->setObjectName(QStringLiteral("edtClienteRemessa"));
    // Read-only, so the customer can't be typed in; setText from code still works.
    edtClienteRemessa->setReadOnly(true);
    btnClienteRemessa = pushButton(QStringLiteral("btnClienteRemessa"), QStringLiteral("..."), TabRemessa);
    shipment->addWidget(new QLabel(QStringLiteral("Cliente"), TabRemessa));
    shipment->addWidget(edtClienteRemessa, 1);
    shipment->addWidget(btnClienteRemessa);
    PageControlItens->addTab(TabRemessa, QStringLiteral("Remessa por Conta e Ordem"));

    TabObservacoes = framework::namedPage(QStringLiteral("TabObservacoes"), PageControlItens);
    auto *notes = new QVBoxLayout(TabObservacoes);
    // Bound to the order's OBSERVACAO field, so the notes belong to the whole order. Remarks on a
    // single item are in the OBSERVACAO_ITEM column of the item grid.
    memObservacao = new framework::DBMemo(QStringLiteral("memObservacao"), TabObservacoes);
    memObservacao->setDataBinding(DM->DTS_Pedido, QStringLiteral("OBSERVACAO"));
    notes->addWidget(memObservacao);
    PageControlItens->addTab(TabObservacoes, QStringLiteral("Observações"));
    return PageControlItens;
}

// Builds the item grid without gridOver because no data source is set here; the grid has its
// columns but no rows until one is assigned.
void TF_TelemarketingAtendimento::createItemGrid()
{
    cxGridItens = new framework::GridView(TabProdutos);
    cxGridItens->setObjectName(QStringLiteral("cxGridItens"));
    // Some captions are short and get their meaning from their neighbours: "Data", "Valor" and
    // "Quantidade" near the end show the last purchase (DATA_ULTIMA_COMPRA and the two fields
    // after it), not this order, whose figures are under "Qtde", "Unitário" and "Total". "Tipo"
    // goes with the "Acrésc./Desc." amount to its right.
    addColumns(*cxGridItens, {{"CODIGO_PRODUTO", "Produto", 60},
                              {"DESCRICAO", "Descrição", 240},
                              {"UNIDADE_MEDIDA_PEDIDO", "Unid.", 40},
                              {"QUANTIDADE", "Qtde", 65},
                              {"PESO", "Peso", 70},
                              {"VALOR_UNITARIO", "Unitário", 80},
                              {"VALOR_TOTAL", "Total", 85},
                              {"PRECO_MINIMO", "Preço Mínimo", 85},
                              {"QUANTIDADE_ITEM_FATOR", "Nº Itens", 60},
                              {"DESC_TIPO_ACRESCIMO_DESCONTO", "Tipo", 35},
                              {"ACRESCIMO_DESCONTO", "Acrésc./Desc.", 80},
                              {"DATA_ULTIMA_COMPRA", "Data", 75},
                              {"VALOR_ULTIMA_COMPRA", "Valor", 75},
                              {"QTDE_ULTIMA_COMPRA", "Quantidade", 70},
                              {"OBSERVACAO_ITEM", "Observação", 200}});
    cxGridItens->setStyleSheetName(QStringLiteral("Default"));
}
