// The profile's controls: the latest orders and the charts above, the customer's pages below.

#include "customers/U_TelemarketingPerfilCliente.h"

#include "customers/SalesCharts.h"
#include "data/U_DMTelemarketing.h"
#include "framework/BandedGridView.h"
#include "framework/DBText.h"
#include "framework/FormParts.h"
#include "framework/GridColumns.h"
#include "framework/GridView.h"
#include "framework/Handlers.h"
#include "framework/UpperCaseValidator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using framework::addBandColumns;
using framework::addColumns;

namespace {

// Shared by the titles, blocks and occurrences grids. The parent owns the result, and the caller
// adds the columns; the latest orders use a banded grid of their own instead.
framework::GridView *plainGrid(const QString &name, dataset::DataSource &source, QWidget *parent)
{
    auto *view = new framework::GridView(parent);
    view->setObjectName(name);
    view->setDataSource(source);
    view->setStyleSheetName(QStringLiteral("Default"));
    return view;
}

// Gives the box its object name as well as its title; the caller puts a layout in it and places it
// on the page.
QGroupBox *group(const QString &name, const QString &title, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

// A framed value of the current row: numbers to the right, texts to the left.
framework::DBText *value(dataset::DataSource *source, const char *field, QWidget *parent,
                         Qt::Alignment alignment = Qt::AlignRight)
{
    // The field name serves twice: as the bound field and, after "lbl", as the object name, so
    // "VENCIDO" gives "lblVENCIDO".
    const QString name = QString::fromLatin1(field);
    auto *label = new framework::DBText(QStringLiteral("lbl") + name, parent);
    label->setDataBinding(source, name);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(95);
    // The caller chooses only the horizontal side; the vertical centring is added here, so passing
    // Qt::AlignLeft is enough for a text.
    label->setAlignment(alignment | Qt::AlignVCenter);
    // Lets the agent mark a value with the mouse and copy it, though it can't be edited.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // The label's font is copied, made bold and set back, so family and size stay those of the
    // form.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

// Builds the title in the toolbar and the two halves of the window. It runs once, from the
// constructor, after DM is created, because the pages bind to its data sources while they are
// being built.
void TF_TelemarketingPerfilCliente::createControls()
{
    lblTitulo = new QLabel(ToolBar1);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold; font-size: 11pt;"));
    lblTitulo->setAlignment(Qt::AlignCenter);
    addToolWidget(lblTitulo);

    // The layout belongs to the client area, as does everything placed below it, which is why the
    // destructor can release all the grids by deleting that one widget.
    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(4, 4, 4, 4);
    auto *split = new QSplitter(Qt::Vertical, clientArea());
    split->setObjectName(QStringLiteral("SplitterPerfil"));
    split->addWidget(createPurchasesPages());
    split->addWidget(createProfilePages());
    // The upper pages get three parts of the spare height and the lower ones two, so of 500 extra
    // pixels about 300 go to the orders and 200 to the customer's data. The agent can drag the
    // divider between them.
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    column->addWidget(split);
}

// Upper pages ------------------------------------------------------------------------------------

QWidget *TF_TelemarketingPerfilCliente::createPurchasesPages()
{
    // The member is set before the pages are built, because createLastPurchasesPage uses it as the
    // parent of its page.
    PageControlCompras = new QTabWidget(clientArea());
    PageControlCompras->setObjectName(QStringLiteral("PageControlCompras"));
    PageControlCompras->addTab(createLastPurchasesPage(), QStringLiteral("Últimas Compras"));
    TabGraficos = framework::namedPage(QStringLiteral("TabGraficos"), PageControlCompras);
    auto *charts = new QVBoxLayout(TabGraficos);
    Graficos = new customers::SalesCharts(TabGraficos);
    // The charts share the window's data module. They get it here, before any handler is
    // connected, so it is in place when carregaGraficos first asks them to load.
    Graficos->setDataModule(DM);
    charts->addWidget(Graficos);
    PageControlCompras->addTab(TabGraficos, QStringLiteral("Gráficos (Últimos 12 meses)"));
    return PageControlCompras;
}

// Stacks three parts in one box: the two buttons, the grid and the description field that filters
// it.
QWidget *TF_TelemarketingPerfilCliente::createLastPurchasesPage()
{
    TabUltimasCompras = framework::namedPage(QStringLiteral("TabUltimasCompras"), PageControlCompras);
    auto *column = new QVBoxLayout(TabUltimasCompras);
    // This title is just the starting one. atualizaTituloCompras replaces it on showing, and
    // btnListarTodasComprasClick when all orders are listed.
    GroupBoxUltimasCompras = group(QStringLiteral("GroupBoxUltimasCompras"), QStringLiteral("10 Últimas Compras"),
                                   TabUltimasCompras);
    auto *inner = new QVBoxLayout(GroupBoxUltimasCompras);

    // Created without a parent; inner->addLayout takes it over, and the same goes for the
    // description row below.
    auto *buttons = new QHBoxLayout;
    btnListarTodasCompras = new QPushButton(QStringLiteral("Listar Todas as Compras"), GroupBoxUltimasCompras);
    btnListarTodasCompras->setObjectName(QStringLiteral("btnListarTodasCompras"));
    btnListarTodasCompras->setToolTip(QStringLiteral("Listar todas as compras do cliente"));
    btnCancelarPedidos = new QPushButton(QStringLiteral("Cancelar Pedidos"), GroupBoxUltimasCompras);
    btnCancelarPedidos->setObjectName(QStringLiteral("btnCancelarPedidos"));
    btnCancelarPedidos->setToolTip(QStringLiteral("Cancelar o pedido selecionado"));
    buttons->addWidget(btnListarTodasCompras);
    buttons->addWidget(btnCancelarPedidos);
    buttons->addStretch(1);
    inner->addLayout(buttons);

    createLastPurchasesGrid(GroupBoxUltimasCompras);
    // The stretch of 1 gives the grid the spare height, so the button and description rows keep
    // their natural size.
    inner->addWidget(cxGridUltimasCompras, 1);

    auto *description = new QHBoxLayout;
    edtDescricaoProduto = new QLineEdit(GroupBoxUltimasCompras);
    edtDescricaoProduto->setObjectName(QStringLiteral("edtDescricaoProduto"));
    // The validator is a child of the field and is deleted with it. Whatever text it lets through
    // is what filtraUltimasCompras compares with DESCRICAO_PRODUTO.
    edtDescricaoProduto->setValidator(new framework::UpperCaseValidator(edtDescricaoProduto));
    edtDescricaoProduto->setMaximumWidth(360);
    description->addWidget(new QLabel(QStringLiteral("Descrição Produto"), GroupBoxUltimasCompras));
    description->addWidget(edtDescricaoProduto);
    description->addStretch(1);
    inner->addLayout(description);

    column->addWidget(GroupBoxUltimasCompras);
    return TabUltimasCompras;
}

// Builds the grid in three bands so that the middle one, the cuts, can be hidden as a whole. The
// first name of each column is the dataset field; footers, check column and filter refer to
// columns by that same name, so renaming one means changing them together.
void TF_TelemarketingPerfilCliente::createLastPurchasesGrid(QWidget *parent)
{
    cxGridUltimasCompras = new framework::BandedGridView(parent);
    cxGridUltimasCompras->setObjectName(QStringLiteral("cxGridUltimasCompras"));
    cxGridUltimasCompras->setDataSource(*DM->DST_UltimasCompras);
    framework::BandedGridView &view = *cxGridUltimasCompras;
    // A band without a caption: these columns describe the item itself and need no common heading.
    const int compra = view.addBand(QString());
    addBandColumns(view, compra,
                   {{"DATA_EMISSAO", "Emissão", 75},
                    {"DATA_ENTREGA", "Entrega", 75},
                    {"Pedido", "Pedido", 60},
                    {"CODIGO_PRODUTO", "Cod. Produto", 80},
                    {"DESCRICAO_PRODUTO", "Descrição", 230},
                    {"QUANTIDADE_EXIBICAO", "Quantidade", 70},
                    {"PESO_EXIBICAO", "Peso", 75},
                    {"VALOR_UNITARIO", "Unitário", 70},
                    {"VALOR_TOTAL", "Total", 80},
                    {"QUANTIDADE_ORIGINAL", "Qtde Original", 85},
                    {"TIPO_UNIDADE_MEDIDA", "Und.", 55}});
    // The index is kept in a member because FormShow needs it to show or hide this band; until
    // here it is -1.
    bandaCortes = view.addBand(QStringLiteral("Cortes"));
    addBandColumns(view, bandaCortes, {{"QTDE_CORTE_NULO", "Quantidade", 70}, {"PESO_CORTE_NULO", "Peso", 70}});
    const int pedido = view.addBand(QString());
    // These columns come after the cuts band, so hiding that band brings them next to the item's
    // columns. "Situação" is also the field pintaUltimasCompras looks up to colour the text.
    addBandColumns(view, pedido,
                   {{"CONDICAO_PAGAMENTO", "Condição de Pagamento", 140},
                    {"Situação", "Situação", 150},
                    {"Situação Aprovação", "Situação Aprovação", 110},
                    {"DESCRICAO_CATEGORIA", "Descrição Categoria", 130},
                    {"SEQUENCIAL_ROMANEIO", "Romaneio", 65},
                    {"TELEMARKETING", "Telemarketing", 80}});
    view.setCheckColumn(QStringLiteral("TELEMARKETING"));
    using Summary = framework::GridView::Summary;
    // The footers add up totals, quantities and weights. An order with several items has several
    // rows, so the sum of VALOR_TOTAL runs over items and not over orders.
    view.setFooterSummary(QStringLiteral("VALOR_TOTAL"), Summary::Sum, QStringLiteral("#,##0.00"));
    view.setFooterSummary(QStringLiteral("QUANTIDADE_EXIBICAO"), Summary::Sum);
    view.setFooterSummary(QStringLiteral("PESO_EXIBICAO"), Summary::Sum, QStringLiteral("#,###0.000"));
    // The cut columns leave zeros empty; their sums are those of the cuts themselves.
    view.setFooterSummary(QStringLiteral("QTDE_CORTE_NULO"), Summary::Sum, QStringLiteral(",0"));
    view.setFooterSummary(QStringLiteral("PESO_CORTE_NULO"), Summary::Sum, QStringLiteral(",0.000"));
    view.setFooterVisible(true);
    view.setStyleSheetName(QStringLiteral("Default2"));
    // The lambda keeps a bare pointer to the window. That holds because the grid sits inside the
    // client area, which the destructor deletes while the window still exists.
    view.setCellStyle([this](const dataset::TableModel::Cell &cell, dataset::TableModel::CellStyle &style) {
        pintaUltimasCompras(cell, style);
    });
}

// Lower pages ------------------------------------------------------------------------------------

QWidget *TF_TelemarketingPerfilCliente::createProfilePages()
{
    // Set before the five pages are created, as each of them takes it as parent. The page added
    // first, the credits, is also the one FormShow returns to.
    PageControlPerfil = new QTabWidget(clientArea());
    PageControlPerfil->setObjectName(QStringLiteral("PageControlPerfil"));
    PageControlPerfil->addTab(createCreditsPage(), QStringLiteral("Créditos"));
    PageControlPerfil->addTab(createReceivablesPage(), QStringLiteral("Títulos a Receber"));
    PageControlPerfil->addTab(createRegistrationPage(), QStringLiteral("Dados Cadastrais"));
    PageControlPerfil->addTab(createBlocksPage(), QStringLiteral("Crédito/Bloqueio"));
    PageControlPerfil->addTab(createOccurrencesPage(), QStringLiteral("Ocorrências"));
    return PageControlPerfil;
}

// Two boxes side by side: the credit situation, bound once and for all to DsDadosCredito, and the
// limits, whose source exibeLimiteCredito can change.
QWidget *TF_TelemarketingPerfilCliente::createCreditsPage()
{
    TabCreditos = framework::namedPage(QStringLiteral("TabCreditos"), PageControlPerfil);
    auto *row = new QHBoxLayout(TabCreditos);

    GroupBoxSituacaoCredito = group(QStringLiteral("GroupBoxSituacaoCredito"), QStringLiteral("Situação de Crédito"),
                                    TabCreditos);
    dataset::DataSource *credito = DM->DsDadosCredito;
    // The grid has six working columns, 0 to 5, that hold caption and value in pairs. Rows 0 and 1
    // use the full width, while the rows below need only the first four columns.
    auto *grid = new QGridLayout(GroupBoxSituacaoCredito);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Cliente desde"), GroupBoxSituacaoCredito), 0, 0);
    grid->addWidget(value(credito, "DATA_CADASTRO", GroupBoxSituacaoCredito, Qt::AlignLeft), 0, 1);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Situação"), GroupBoxSituacaoCredito), 0, 2);
    // Spans columns 3 to 5, since a situation text is longer than a figure and the rest of the row
    // is free.
    grid->addWidget(value(credito, "SITUACAO_CLIENTE", GroupBoxSituacaoCredito, Qt::AlignLeft), 0, 3, 1, 3);
    const std::pair<const char *, const char *> debts[] = {{"Vencido", "VENCIDO"},
                                                           {"Vincendo", "VINCENDO"},
                                                           {"A vencer", "A_VENCER"}};
    for (int i = 0; i < 3; ++i) {
        // Caption and value take two columns per debt: i = 0 uses columns 0 and 1, i = 2 uses 4
        // and 5. All three stand in row 1.
        grid->addWidget(framework::fieldCaption(QString::fromUtf8(debts[i].first), GroupBoxSituacaoCredito), 1, i * 2);
        grid->addWidget(value(credito, debts[i].second, GroupBoxSituacaoCredito), 1, i * 2 + 1);
    }
    grid->addWidget(heading(QStringLiteral("Data"), GroupBoxSituacaoCredito), 2, 1);
    // Spans columns 2 and 3, just as the amounts below do, so the heading is centred over them.
    grid->addWidget(heading(QStringLiteral("Valor"), GroupBoxSituacaoCredito), 2, 2, 1, 2);
    const std::array<std::array<const char *, 3>, 3> history{
        {{"Maior Compra", "DATA_MAIOR_COMPRA", "MAIOR_COMPRA"},
         {"Última Compra", "DATA_ULTIMA_COMPRA", "ULTIMA_COMPRA"},
         {"Maior Acúmulo", "DATA_MAIOR_ACUMULO", "MAIOR_ACUMULO"}}};
    for (int i = 0; i < 3; ++i) {
        // Row 2 holds the headings, so the history fills rows 3 to 5: i = 1, "Última Compra",
        // lands in row 4. fromUtf8 is needed for the accents in the captions; the field names are
        // plain ASCII.
        grid->addWidget(framework::fieldCaption(QString::fromUtf8(history[i][0]), GroupBoxSituacaoCredito), 3 + i, 0);
        grid->addWidget(value(credito, history[i][1], GroupBoxSituacaoCredito, Qt::AlignLeft), 3 + i, 1);
        grid->addWidget(value(credito, history[i][2], GroupBoxSituacaoCredito), 3 + i, 2, 1, 2);
    }
    // Row 6 follows the last history row. Adding a line to the history means moving this row and
    // the stretch row below it too.
    grid->addWidget(framework::fieldCaption(QStringLiteral("Média Atraso"), GroupBoxSituacaoCredito), 6, 0);
    grid->addWidget(value(credito, "MEDIA_DIAS_ATRASO", GroupBoxSituacaoCredito), 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("Dias"), GroupBoxSituacaoCredito), 6, 2);
    // Row 7 and column 6 hold nothing. They take the spare space, so the values stay together in
    // the upper left corner.
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(6, 1);
    // With the 2 given to the limits box, the width is split three to two between the boxes.
    row->addWidget(GroupBoxSituacaoCredito, 3);

    // The six figures take their source when the profile loads (the customer's or the chain's).
    GroupBoxLimiteCredito = group(QStringLiteral("GroupBoxLimiteCredito"), QStringLiteral("Limite Crédito - Cliente"),
                                  TabCreditos);
    auto *limits = new QGridLayout(GroupBoxLimiteCredito);
    // The order here fixes the order of lblLimites and the rows on screen. The array has as many
    // entries as lblLimites; a seventh figure would need both enlarged, or the loop would write
    // past the end of the member.
    const std::array<std::pair<const char *, const char *>, 6> figures{{{"Limite de Crédito", "LIMITE_CREDITO"},
                                                                        {"Limite p/ Pedido", "LIMITE_PEDIDO"},
                                                                        {"Pedidos a Faturar", "PEDIDOS_PENDENTES"},
                                                                        {"Disponível p/ Compra", "SALDO"},
                                                                        {"Débito", "LIMITE_DEBITO"},
                                                                        {"Último Bloqueio", "ULTIMO_BLOQUIEO"}}};
    for (std::size_t i = 0; i < figures.size(); ++i) {
        limits->addWidget(framework::fieldCaption(QString::fromUtf8(figures[i].first), GroupBoxLimiteCredito), int(i),
                          0);
        // Bound to the customer's figures to begin with. exibeLimiteCredito later reads the field
        // name back from the label and sets the customer's or the chain's source, so the name
        // given here must exist in both.
        lblLimites[i] = value(DM->DTS_Financeiro, figures[i].second, GroupBoxLimiteCredito);
        limits->addWidget(lblLimites[i], int(i), 1);
    }
    // figures.size() is 6, the first row after the figures 0 to 5; being empty, it takes the spare
    // height.
    limits->setRowStretch(int(figures.size()), 1);
    row->addWidget(GroupBoxLimiteCredito, 2);
    return TabCreditos;
}

// The two check boxes choose which titles are listed. They filter in the query rather than in the
// grid, so each click reads the titles again through carregaTitulosReceber.
QWidget *TF_TelemarketingPerfilCliente::createReceivablesPage()
{
    TabTitulos = framework::namedPage(QStringLiteral("TabTitulos"), PageControlPerfil);
    auto *column = new QVBoxLayout(TabTitulos);
    QGroupBox *filter = group(QStringLiteral("GroupBoxFiltrar"), QStringLiteral("Filtrar"), TabTitulos);
    auto *boxes = new QHBoxLayout(filter);
    ckbLiquidados = new QCheckBox(QStringLiteral("Liquidados"), filter);
    ckbLiquidados->setObjectName(QStringLiteral("ckbLiquidados"));
    ckbEmAberto = new QCheckBox(QStringLiteral("Em Aberto"), filter);
    ckbEmAberto->setObjectName(QStringLiteral("ckbEmAberto"));
    // Set before connectHandlers runs, so it triggers no load. It makes the first load list open
    // titles and leave out settled ones.
    ckbEmAberto->setChecked(true);
    boxes->addWidget(ckbLiquidados);
    boxes->addWidget(ckbEmAberto);
    boxes->addStretch(1);
    column->addWidget(filter);

    cxGridTitulos = plainGrid(QStringLiteral("cxGridTitulos"), *DM->DTS_TitulosReceber, TabTitulos);
    addColumns(*cxGridTitulos, {{"TIPO", "Tipo", 40},
                                {"DATA_EMISSAO", "Emissão", 130},
                                {"CHAVE", "Chave", 60},
                                {"NUMERO_TITULO", "Número Título", 95},
                                {"NOTA_SAIDA", "Nota Fiscal", 75},
                                {"DATA_VENCIMENTO", "Vencimento", 75},
                                {"VALOR", "Valor", 85},
                                {"DATA_BAIXA", "Data Liquidação", 105},
                                {"VALOR_RECEBIDO", "Valor Recebido", 90},
                                {"VALOR_ATUALIZADO", "Valor Atualizado", 95},
                                {"CODIGO_ESPECIE", "Esp.", 40},
                                {"DESCRICAO_BAIXA", "Tipo Baixa", 110},
                                {"DATA_DEVOLUCAO", "Última Devolução", 110},
                                {"MOTIVO_DEVOLUCAO", "Motivo Devolução", 150}});
    using Summary = framework::GridView::Summary;
    // The three amounts are summed, while the title number, which has no meaningful sum, is
    // counted in the next statement.
    for (const char *sum : {"VALOR_ATUALIZADO", "VALOR", "VALOR_RECEBIDO"})
        cxGridTitulos->setFooterSummary(QString::fromLatin1(sum), Summary::Sum);
    cxGridTitulos->setFooterSummary(QStringLiteral("NUMERO_TITULO"), Summary::Count);
    cxGridTitulos->setFooterVisible(true);
    column->addWidget(cxGridTitulos, 1);
    return TabTitulos;
}

// Shows the registration row opened by carregaTelemarketingPerfilCliente in three boxes. The data
// is bound to labels and not to editors, so nothing can be changed here.
QWidget *TF_TelemarketingPerfilCliente::createRegistrationPage()
{
    TabDadosCadastrais = framework::namedPage(QStringLiteral("TabDadosCadastrais"), PageControlPerfil);
    auto *row = new QHBoxLayout(TabDadosCadastrais);
    dataset::DataSource *cliente = DM->DsCliente;
    // Each group: caption and one or two fields side by side per line.
    struct Line {
        const char *caption;
        const char *first;
        const char *second;
    };
    // Captures by reference, which is sound because it is called only within this method, while
    // row and cliente still exist. The lines name their fields by string literals, which outlive
    // the call.
    const auto addGroup = [&](const char *name, const char *title, std::initializer_list<Line> lines) {
        QGroupBox *box = group(QString::fromLatin1(name), QString::fromUtf8(title), TabDadosCadastrais);
        auto *grid = new QGridLayout(box);
        int r = 0;
        for (const Line &line : lines) {
            grid->addWidget(framework::fieldCaption(QString::fromUtf8(line.caption), box), r, 0);
            // A null second field means a single value. "Endereço / Número" has two, so ENDERECO
            // goes to column 1 and NUMERO to column 2 of the same row.
            if (line.second) {
                grid->addWidget(value(cliente, line.first, box, Qt::AlignLeft), r, 1);
                framework::DBText *second = value(cliente, line.second, box, Qt::AlignLeft);
                // The second value is a short one, such as the UF, so its minimum is lowered from
                // the 95 pixels set by value().
                second->setMinimumWidth(50);
                grid->addWidget(second, r, 2);
            } else {
                // Spans columns 1 and 2, so a single value ends at the same edge as a pair in
                // another line.
                grid->addWidget(value(cliente, line.first, box, Qt::AlignLeft), r, 1, 1, 2);
            }
            ++r;
        }
        // Spare width goes to the first value's column and leaves the second one narrow. After the
        // loop r is the number of lines, here 4, so the stretch falls on the empty row below them.
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(r, 1);
        // The same stretch for each box divides the width evenly between the three.
        row->addWidget(box, 1);
    };
    addGroup("GroupBoxCadastro", "Cadastro",
             {{"CPF/CNPJ", "CPF_CNPJ", nullptr},
              {"Razão Social", "NOME", nullptr},
              {"Inscrição Estadual", "RG_INSCRICAO", nullptr},
              {"Inscrição Municipal", "INSCRICAO_MUNICIPAL", nullptr}});
    addGroup("GroupBoxEndereco", "Endereço",
             {{"CEP", "CEP", nullptr},
              {"Endereço / Número", "ENDERECO", "NUMERO"},
              {"Bairro", "BAIRRO", nullptr},
              {"Cidade / UF", "CIDADE", "UF"}});
    addGroup("GroupBoxContato", "Contato",
             {{"Telefone", "FONE", nullptr},
              {"Fax", "FAX", nullptr},
              {"Celular", "CELULAR", nullptr},
              {"E-mail", "E_MAIL", nullptr}});
    return TabDadosCadastrais;
}

// The rows come from DM->CDS_Bloqueio, opened for the customer's code alone; unlike the titles,
// they aren't asked for by company.
QWidget *TF_TelemarketingPerfilCliente::createBlocksPage()
{
    TabBloqueio = framework::namedPage(QStringLiteral("TabBloqueio"), PageControlPerfil);
    auto *column = new QVBoxLayout(TabBloqueio);
    cxGridBloqueio = plainGrid(QStringLiteral("cxGridBloqueio"), *DM->DS_Bloqueio, TabBloqueio);
    addColumns(*cxGridBloqueio, {{"DATA", "Data", 130},
                                 {"TIPO", "Tipo", 95},
                                 {"MOTIVO", "Motivo", 320},
                                 {"SITUACAO_ANTERIOR", "Situação Anterior", 200},
                                 {"USUARIO", "Usuário", 100}});
    column->addWidget(cxGridBloqueio);
    return TabBloqueio;
}

// Like the blocks, the occurrences are read by customer code only, once per load. No handler
// reopens them, so one recorded meanwhile appears the next time the profile is loaded.
QWidget *TF_TelemarketingPerfilCliente::createOccurrencesPage()
{
    TabOcorrencias = framework::namedPage(QStringLiteral("TabOcorrencias"), PageControlPerfil);
    auto *column = new QVBoxLayout(TabOcorrencias);
    cxGridOcorrencias = plainGrid(QStringLiteral("cxGridOcorrencias"), *DM->DS_Ocorrencias, TabOcorrencias);
    addColumns(*cxGridOcorrencias, {{"DATA", "Data", 130},
                                    {"DESCRICAO_OCORRENCIA", "Ocorrência", 180},
                                    {"OBSERVACAO", "Observação", 320},
                                    {"NOME_CONTATO", "Contato", 120},
                                    {"TELEFONE", "Telefone", 110}});
    column->addWidget(cxGridOcorrencias);
    return TabOcorrencias;
}

// Runs after createControls, so the changes made while building, such as the first tab becoming
// current or "Em Aberto" being ticked, call no handler.
void TF_TelemarketingPerfilCliente::connectHandlers()
{
    using framework::onSignal;
    onSignal(btnListarTodasCompras, &QPushButton::clicked, this, [this] { btnListarTodasComprasClick(); });
    onSignal(btnCancelarPedidos, &QPushButton::clicked, this, [this] { btnCancelarPedidosClick(); });
    // textChanged also fires when the code changes the text, so the clear() in FormShow and in
    // btnListarTodasComprasClick takes the filter off as well.
    onSignal(edtDescricaoProduto, &QLineEdit::textChanged, this, [this] { filtraUltimasCompras(); });
    // clicked reports the agent's clicks and not a setChecked from code, so ticking a box in the
    // program doesn't reload the titles; carregaTitulosReceber must then be called too.
    onSignal(ckbLiquidados, &QCheckBox::clicked, this, [this] { carregaTitulosReceber(); });
    onSignal(ckbEmAberto, &QCheckBox::clicked, this, [this] { carregaTitulosReceber(); });
    // Turning to the charts page loads the chart in view; turning back to the orders also calls
    // carregaGraficos, which then does nothing.
    onSignal(PageControlCompras, &QTabWidget::currentChanged, this, [this] { carregaGraficos(); });
    // The charts are tabs themselves, so moving from one to another needs its own connection; the
    // page above them doesn't change then.
    onSignal(Graficos, &QTabWidget::currentChanged, this, [this] { carregaGraficos(); });
}
