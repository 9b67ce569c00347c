// The console's second page, "&Minhas Vendas": the orders the agent typed in a period, by
// situation, with their totals; from it the agent consults, changes or cancels an order.

#include "console/ConsoleQueries.h"
#include "console/MinhasVendasSql.h"
#include "console/ReabrePedido.h"
#include "console/SalesPeriod.h"
#include "console/U_Telemarketing.h"
#include "customers/U_Solicita_Alteracao_Credito.h"
#include "customers/U_TelemarketingPerfilCliente.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/OrderSituation.h"
#include "orders/U_TelemarketingConsultaPedido.h"
#include "orders/U_TelemarketingPedidoCancelamento.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using framework::onSignal;

namespace {

// The situation boxes: each shows the orders of one situation code.
struct SituationBox {
    const char *name;
    const char *caption;
    // Compared with SITUACAO_PED_FILTRO when filtraSituacoes builds the list's filter, and used to
    // look up the box's text colour.
    char16_t code;
};
// The position in this table is also the index into ckbSituacoes, so filtraSituacoes can pair a
// ticked box with its code. Reordering the rows moves the boxes on screen but keeps that pairing;
// a new row also needs room in ckbSituacoes.
constexpr std::array<SituationBox, 8> situationBoxes{{
    {"ckbPendentes", "Pendentes", u'P'},
    {"ckbIncompletos", "Incompletos", u'I'},
    {"ckbEmExpedicao", "Em Expedição", u'X'},
    {"ckbExpedidos", "Expedidos", u'E'},
    {"ckbAprovados", "Aprovados", u'A'},
    {"ckbCancelados", "Cancelados", u'C'},
    {"ckbFaturados", "Faturados", u'F'},
    {"ckbReprovados", "Reprovados", u'R'},
}};

// Used both to write the date boxes and to parse them back, so it has to agree with the input mask
// in dateBox: two digits, two digits, four digits, with slashes.
const QString dateFormat = QStringLiteral("dd/MM/yyyy");
const QColor focusedBackground(0x0A, 0x24, 0x6A);

QLineEdit *dateBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    // Digits may be left out, so that leaving an empty or half-typed box reaches the checks.
    box->setInputMask(QStringLiteral("00/00/0000;_"));
    box->setFixedWidth(90);
    return box;
}

// The mask keeps its slashes in text() even when no digit was typed, so an untouched box reads
// "//" and counts as blank once they are removed. A half-typed "12//" is not blank and is left to
// the date check.
bool blank(const QLineEdit *box) { return QString(box->text()).remove(u'/').trimmed().isEmpty(); }

// Buttons start disabled because no list is loaded yet; salesListChanged enables them once there
// are rows.
QToolButton *pageButton(const QString &name, QStyle::StandardPixmap icon, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setEnabled(false);
    return button;
}

} // namespace

// Building the page --------------------------------------------------------------------------------

void TF_Telemarketing::createSalesDataSets()
{
    // Builds two chains from query to client data set, one for the orders and one for the
    // companies in the combo box. This has to run before createSalesPage, because setupSalesGrid
    // dereferences DS_MinhasVendas. Nothing is opened here.
    db::Connection &connection = Global_Library->DBXConnection;
    Q_MinhasVendas = new dataset::Query(connection, QStringLiteral("Q_MinhasVendas"), this);
    Q_MinhasVendas->setSql(console::sqlMinhasVendas());
    Q_MinhasVendas->paramByName(QStringLiteral("DATA")).setDataType(dataset::Param::Type::DateTime);
    Q_MinhasVendas->paramByName(QStringLiteral("DATA_FINAL")).setDataType(dataset::Param::Type::DateTime);
    DSP_MinhasVendas = new dataset::Provider(*Q_MinhasVendas, QStringLiteral("DSP_MinhasVendas"), this);
    CDS_MinhasVendas = new dataset::ClientDataSet(*DSP_MinhasVendas, QStringLiteral("CDS_MinhasVendas"), this);
    DS_MinhasVendas = new dataset::DataSource(*CDS_MinhasVendas, QStringLiteral("DS_MinhasVendas"), this);
    DS_MinhasVendas->setAutoEdit(false);
    // The formats are set in afterOpen because AbreMinhasVendas closes and reopens the set on each
    // load, and the fields are looked up by name once it is open.
    CDS_MinhasVendas->afterOpen.attach([](dataset::DataSet &vendas) {
        vendas.fieldByName(QStringLiteral("DESCONTO_PROMOCIONAL")).setDisplayFormat(QStringLiteral(",0.000000"));
        for (const char *field :
             {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE", "VALOR_TOTAL", "TOTAL_DESCONTOS"})
            vendas.fieldByName(QString::fromLatin1(field)).setDisplayFormat(QStringLiteral(",0.00"));
        vendas.fieldByName(QStringLiteral("PESO")).setDisplayFormat(QStringLiteral(",0.000"));
    });

    Q_EmpresaMinhasVendas = new dataset::Query(connection, QStringLiteral("Q_EmpresaMinhasVendas"), this);
    Q_EmpresaMinhasVendas->setSql(console::sqlEmpresa());
    DSP_EmpresaMinhasVendas = new dataset::Provider(*Q_EmpresaMinhasVendas, QStringLiteral("DSP_EmpresaMinhasVendas"),
                                                    this);
    CDS_EmpresaEmpresaMinhasVendas = new dataset::ClientDataSet(*DSP_EmpresaMinhasVendas,
                                                                QStringLiteral("CDS_EmpresaEmpresaMinhasVendas"), this);
}

void TF_Telemarketing::createSalesPage()
{
    auto *page = new QVBoxLayout(TabMinhasVendas);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);

    auto *bar = new QFrame(TabMinhasVendas);
    bar->setObjectName(QStringLiteral("pnlFiltrosVendas"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(8);
    cmbEmpresaMinhasVendas = new QComboBox(bar);
    cmbEmpresaMinhasVendas->setObjectName(QStringLiteral("cmbEmpresaMinhasVendas"));
    cmbEmpresaMinhasVendas->setMinimumWidth(300);
    cmbPeriodo = new QComboBox(bar);
    cmbPeriodo->setObjectName(QStringLiteral("cmbPeriodo"));
    cmbPeriodo->addItems(console::salesPeriodCaptions());
    // The enum value serves as the combo index, and AplicaPeriodo and periodoMinhasVendas cast the
    // index back. The captions must therefore stay in the order of SalesPeriod.
    cmbPeriodo->setCurrentIndex(int(console::SalesPeriod::Personalizado));
    Data = dateBox(QStringLiteral("Data"), bar);
    DataFinal = dateBox(QStringLiteral("DataFinal"), bar);
    grid->addWidget(new QLabel(QStringLiteral("Empresa"), bar), 0, 0);
    grid->addWidget(cmbEmpresaMinhasVendas, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Período"), bar), 1, 0);
    grid->addWidget(cmbPeriodo, 1, 1);
    grid->addWidget(Data, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("a"), bar), 1, 3, Qt::AlignCenter);
    grid->addWidget(DataFinal, 1, 4);

    auto *situacoes = new QGroupBox(QStringLiteral("Situação"), bar);
    situacoes->setObjectName(QStringLiteral("grpSituacoes"));
    auto *boxes = new QGridLayout(situacoes);
    boxes->setContentsMargins(6, 2, 6, 2);
    // All boxes start ticked, so the first load shows the eight situations together. They fill two
    // rows of four: index 5 (Cancelados) goes to row 5 / 4 = 1, column 5 % 4 = 1.
    for (std::size_t i = 0; i < situationBoxes.size(); ++i) {
        ckbSituacoes[i] = new QCheckBox(QString::fromUtf8(situationBoxes[i].caption), situacoes);
        ckbSituacoes[i]->setObjectName(QString::fromLatin1(situationBoxes[i].name));
        ckbSituacoes[i]->setChecked(true);
        // The caption takes the colour that the grid gives to orders of the same situation, so the
        // boxes double as a legend. A code without a known situation keeps the default colour.
        if (const orders::OrderSituation *s = orders::situationByCode(QChar(situationBoxes[i].code)))
            ckbSituacoes[i]->setStyleSheet(QStringLiteral("color: %1;").arg(s->colour.name()));
        boxes->addWidget(ckbSituacoes[i], int(i) / 4, int(i) % 4);
    }
    grid->addWidget(situacoes, 0, 5, 2, 1);
    ckbVendasOutroAgente =
        new QCheckBox(QStringLiteral("Exibir Vendas realizadas por mim em nome de outro Agente Venda"), bar);
    ckbVendasOutroAgente->setObjectName(QStringLiteral("ckbVendasOutroAgente"));
    grid->addWidget(ckbVendasOutroAgente, 2, 1, 1, 6);

    auto *buttons = new QVBoxLayout;
    btnCancelarPedidos = pageButton(QStringLiteral("btnCancelarPedidos"), QStyle::SP_DialogCancelButton,
                                    QStringLiteral("Cancelar Pedidos"), bar);
    btnAlterarPedido = pageButton(QStringLiteral("btnAlterarPedido"), QStyle::SP_FileDialogDetailedView,
                                  QStringLiteral("Alterar o Pedido"), bar);
    btn_consultapedido = pageButton(QStringLiteral("btn_consultapedido"), QStyle::SP_FileDialogContentsView,
                                    QStringLiteral("Consultar Pedido"), bar);
    auto *buttonRow = new QHBoxLayout;
    for (QToolButton *button : {btn_consultapedido, btnAlterarPedido, btnCancelarPedidos})
        buttonRow->addWidget(button);
    buttons->addLayout(buttonRow);
    grid->addLayout(buttons, 0, 6, 3, 1, Qt::AlignRight | Qt::AlignVCenter);
    grid->setColumnStretch(6, 1);
    page->addWidget(bar);

    // Two stacked pages, the grid and a loading message. AbreMinhasVendas switches to the message
    // while it reads and back to the grid afterwards. The grid is added first, which makes it the
    // page shown at the start.
    pnlGridVendas = new QStackedWidget(TabMinhasVendas);
    pnlGridVendas->setObjectName(QStringLiteral("pnlGridVendas"));
    pnlCarregandoVendas = new QLabel(QStringLiteral("Aguarde Carregando dados ..."), pnlGridVendas);
    pnlCarregandoVendas->setObjectName(QStringLiteral("pnlCarregandoVendas"));
    pnlCarregandoVendas->setAlignment(Qt::AlignCenter);
    cxGridMinhasVendas = new framework::BandedGridView(pnlGridVendas);
    cxGridMinhasVendas->setObjectName(QStringLiteral("cxGridMinhasVendas"));
    setupSalesGrid();
    pnlGridVendas->addWidget(cxGridMinhasVendas);
    pnlGridVendas->addWidget(pnlCarregandoVendas);
    page->addWidget(pnlGridVendas, 1);
}

void TF_Telemarketing::setupSalesGrid()
{
    framework::BandedGridView &grid = *cxGridMinhasVendas;
    struct Column {
        const char *field;
        const char *caption;
        int width;
    };
    // The field name is passed twice, as the column's own name and as the field it shows. That is
    // why setFooterSummary and setColumnVisible can address columns by field name elsewhere.
    const auto band = [&grid](const char *caption, std::initializer_list<Column> columns) {
        const int b = grid.addBand(QString::fromUtf8(caption));
        for (const Column &c : columns)
            grid.addColumn(b, QString::fromLatin1(c.field), QString::fromLatin1(c.field), QString::fromUtf8(c.caption),
                           c.width);
    };
    // Both customer name columns are created here; AjustaColunasNomeVendas then shows one and
    // hides the other, depending on the company chosen.
    band("Pedido", {{"NUMERO_PEDIDO", "Nº Pedido", 75},
                    {"CODIGO_EMPRESA", "Emp.", 35},
                    {"DESCRICAO_CATEGORIA", "Categoria", 110},
                    {"SEQUENCIAL_ROMANEIO", "Romaneio", 65},
                    {"DATA_ENTREGA", "Data Entrega", 80},
                    {"CODIGO_CLIENTE", "Cliente", 60},
                    {"NOME_FANTASIA_CLIENTE", "Nome Fantasia", 170},
                    {"RAZAO_SOCIAL_CLIENTE", "Razão Social", 200},
                    {"PESO", "Peso Total", 80},
                    {"TOTAL_DESCONTOS", "Desconto", 65},
                    {"VALOR_TOTAL", "Valor Total", 85},
                    {"SITUACAO_PED", "Situação", 90}});
    band("Condições Comerciais", {{"CODIGO_REPRESENTANTE", "Agente Vendas", 60},
                                  {"NOME_FANTASIA_REPRESENTANTE", "Nome", 110},
                                  {"DESCRICAO_TABELA_PRECO", "Tabela de Preço", 140},
                                  {"DESCRICAO_CONDICAO_PAGAMENTO", "Condição Pagamento", 110},
                                  {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 110}});
    band("Cliente", {{"TIPO_PESSOA", "Tipo Pessoa", 65},
                     {"CGC_CLIENTE", "CNPJ/CPF", 110},
                     {"CLIENTE_CEP", "CEP", 70},
                     {"CLIENTE_CIDADE", "Cidade", 110},
                     {"CLIENTE_UF", "UF", 30},
                     {"REGIAO_VENDA", "Região de Venda", 140}});
    band("Faturamento", {{"MODELO_NF", "Modelo", 45},
                         {"ESPECIE", "Espécie", 50},
                         {"NR_NF", "Nota Fiscal", 70},
                         {"SERIE", "Série", 40},
                         {"SITUACAO_NF", "Situação", 75},
                         {"DATA_NF", "Data", 80}});
    band("Criação", {{"USUARIO_CRIACAO", "Usuário", 70}, {"DATA_CRIACAO_TRATADA", "Data", 125}});
    band("Alteração", {{"USUARIO_ALTERACAO", "Usuário", 70}, {"DATA_ALTERACAO", "Data", 125}});
    // The totals use the same formats that afterOpen gives these fields, three decimals for weight
    // and two for money, so a footer reads like the cells above it.
    grid.setFooterSummary(QStringLiteral("PESO"), framework::GridView::Summary::Sum, QStringLiteral(",0.000"));
    grid.setFooterSummary(QStringLiteral("TOTAL_DESCONTOS"), framework::GridView::Summary::Sum,
                          QStringLiteral(",0.00"));
    grid.setFooterSummary(QStringLiteral("VALOR_TOTAL"), framework::GridView::Summary::Sum, QStringLiteral(",0.00"));
    grid.setFooterVisible(true);
    grid.setDataSource(*DS_MinhasVendas);
    // The current-cell style returns early, so white on dark blue wins over the situation colour,
    // which could be unreadable on that background.
    grid.setCellStyle([](const framework::GridView::Cell &cell, framework::GridView::CellStyle &style) {
        if (cell.current) {
            style.foreground = QColor(Qt::white);
            style.background = focusedBackground;
            return;
        }
        // The code is read from the row being painted, not from the data set's current row.
        // SITUACAO_PED_FILTRO is not a grid column, so it is fetched by field index. An empty code
        // skips the lookup, since at(0) needs at least one character.
        const QString code = cell.dataSet
                                 .value(cell.row,
                                        cell.dataSet.fieldByName(QStringLiteral("SITUACAO_PED_FILTRO")).index())
                                 .toString();
        if (const orders::OrderSituation *s = code.isEmpty() ? nullptr : orders::situationByCode(code.at(0)))
            style.foreground = s->colour;
    });
}

void TF_Telemarketing::connectSalesHandlers()
{
    // The combo boxes use activated and the check boxes use clicked, signals that Qt sends for
    // user actions and not for setCurrentIndex or setChecked. preparaMinhasVendas can therefore
    // fill the company box without starting a load.
    onSignal(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    onSignal(cmbEmpresaMinhasVendas, &QComboBox::activated, this, [this] {
        // The name columns are adjusted before the load, so the new company's orders appear under
        // the right customer name column.
        AjustaColunasNomeVendas();
        AbreMinhasVendas();
    });
    onSignal(cmbPeriodo, &QComboBox::activated, this, [this] { AplicaPeriodo(); });
    // Leaving the end date, or pressing Enter in it, loads the list; changing the start date alone
    // does not. The read-only test keeps a preset period, whose boxes are locked, from loading
    // again just because focus passed through.
    onSignal(DataFinal, &QLineEdit::editingFinished, this, [this] {
        if (!DataFinal->isReadOnly())
            AbreMinhasVendas();
    });
    onSignal(ckbVendasOutroAgente, &QCheckBox::clicked, this, [this] { AbreMinhasVendas(); });
    for (QCheckBox *box : ckbSituacoes)
        onSignal(box, &QCheckBox::clicked, this, [this] { FiltraSituacaoVendas(); });
    onSignal(btn_consultapedido, &QToolButton::clicked, this, [this] { btn_consultapedidoClick(); });
    onSignal(btnCancelarPedidos, &QToolButton::clicked, this, [this] { btnCancelarPedidosClick(); });
    onSignal(btnAlterarPedido, &QToolButton::clicked, this, [this] { btnAlterarPedidoClick(); });
    // The change and cancel buttons depend on the order under the cursor, so they are worked out
    // again whenever the current row moves.
    connect(cxGridMinhasVendas->model(), &dataset::TableModel::currentRowChanged, this, [this] {
        atualizaBotoesVenda();
        atualizaBotoesLinha();
    });
    // Going through the button's click() means a double click does nothing while the button is
    // disabled, for instance with an empty list.
    connect(cxGridMinhasVendas->table(), &QAbstractItemView::doubleClicked, btn_consultapedido, &QToolButton::click);
}

// Showing the page -----------------------------------------------------------------------------------

void TF_Telemarketing::preparaMinhasVendas(int company)
{
    // Until the agent picks a period the page lists the last 30 days.
    const QDate hoje = F_Data_Servidor().date();
    // The dates come from the server, not from the workstation clock. With a server date of 31/03
    // the boxes show 01/03 to 31/03.
    DataFinal->setText(hoje.toString(dateFormat));
    Data->setText(hoje.addDays(-30).toString(dateFormat));
    // Closing and reopening reads the companies afresh, and clearing the combo first keeps a
    // repeated call from listing them twice.
    CDS_EmpresaEmpresaMinhasVendas->close();
    CDS_EmpresaEmpresaMinhasVendas->open();
    cmbEmpresaMinhasVendas->clear();
    for (CDS_EmpresaEmpresaMinhasVendas->first(); !CDS_EmpresaEmpresaMinhasVendas->eof();
         CDS_EmpresaEmpresaMinhasVendas->next())
        cmbEmpresaMinhasVendas->addItem(
            CDS_EmpresaEmpresaMinhasVendas->fieldByName(QStringLiteral("Razão Social")).asString(),
            CDS_EmpresaEmpresaMinhasVendas->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    // The codes were stored as doubles, so the search value is converted to match. If the company
    // is not in the list, findData gives -1, nothing is selected and empresaMinhasVendas returns
    // 0. No orders are loaded here; that waits until the page is shown.
    cmbEmpresaMinhasVendas->setCurrentIndex(cmbEmpresaMinhasVendas->findData(double(company)));
    AjustaColunasNomeVendas();
}

void TF_Telemarketing::PageControl1Change()
{
    // Runs before the page test because these buttons have to follow the switch in both
    // directions, not just when the sales page appears.
    atualizaBotoesLinha();
    if (PageControl1->currentWidget() != TabMinhasVendas)
        return;
    // Both branches end in AbreMinhasVendas, since FiltraSituacaoVendas calls it too. Returning to
    // this page therefore reads the orders again instead of showing the earlier result.
    if (CDS_MinhasVendas->active())
        FiltraSituacaoVendas();
    else
        AbreMinhasVendas();
    AtualizaCardVendas();
}

// With no company selected, currentData() is an invalid variant and the result is 0.
double TF_Telemarketing::empresaMinhasVendas() const { return cmbEmpresaMinhasVendas->currentData().toDouble(); }

void TF_Telemarketing::AjustaColunasNomeVendas()
{
    // locate moves the company set to the selected company, so TIPO_NOME_CLIENTE is read from the
    // right row; the order of the && terms matters. "R" shows the registered name. Another value,
    // a closed set or an unknown company falls back to the trade name, so exactly one of the two
    // columns is visible.
    const bool razao = CDS_EmpresaEmpresaMinhasVendas->active() &&
                       CDS_EmpresaEmpresaMinhasVendas->locate(QStringLiteral("CODIGO_EMPRESA"),
                                                              empresaMinhasVendas()) &&
                       CDS_EmpresaEmpresaMinhasVendas->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE")).asString() ==
                           u"R";
    cxGridMinhasVendas->setColumnVisible(QStringLiteral("NOME_FANTASIA_CLIENTE"), !razao);
    cxGridMinhasVendas->setColumnVisible(QStringLiteral("RAZAO_SOCIAL_CLIENTE"), razao);
}

// Periods ---------------------------------------------------------------------------------------------

void TF_Telemarketing::AplicaPeriodo()
{
    // A preset period locks and greys both boxes and loads at once, with periodoMinhasVendas
    // filling in the dates. The custom period unlocks them, empties them and waits for the user.
    const bool personalizado = console::SalesPeriod(cmbPeriodo->currentIndex()) == console::SalesPeriod::Personalizado;
    for (QLineEdit *box : {Data, DataFinal}) {
        box->setReadOnly(!personalizado);
        box->setStyleSheet(personalizado ? QString()
                                         : QStringLiteral("QLineEdit { background: #E0E0E0; color: #404040; }"));
    }
    if (!personalizado) {
        AbreMinhasVendas();
        return;
    }
    // The agent types the days; the list follows once the end date is left.
    Data->clear();
    DataFinal->clear();
    // Focus starts on the first date; leaving it loads nothing, so the user can go on to the end
    // date, whose editingFinished starts the load.
    Data->setFocus();
}

// Fills inicio and fim from the boxes and returns true when they form a usable period. Otherwise
// it warns, puts the focus on the box to correct and returns false; the two dates may then be
// invalid, so the caller must not use them.
bool TF_Telemarketing::periodoMinhasVendas(QDate &inicio, QDate &fim)
{
    const auto period = console::SalesPeriod(cmbPeriodo->currentIndex());
    // A preset period is taken from the server's date of this load, so that a console left open
    // over midnight lists the new day.
    if (const std::optional<console::DateRange> range = console::salesPeriodRange(period, F_Data_Servidor().date())) {
        // The computed range is written into the boxes and then read back below, so preset and
        // typed periods pass through the same checks. Without a range, the boxes keep what was
        // typed.
        Data->setText(range->start.toString(dateFormat));
        DataFinal->setText(range->end.toString(dateFormat));
    }
    QString problem;
    QLineEdit *wrong = nullptr;
    // Blank boxes are tested first, because an empty text would otherwise be reported as an
    // invalid date. When both are blank the focus goes to the start date.
    if (blank(Data) || blank(DataFinal)) {
        problem = QStringLiteral("Informe a data inicial e a data final do período \"Personalizado\".");
        wrong = blank(Data) ? Data : DataFinal;
    } else {
        // Stops at the first bad box, so the message and the focus refer to the same one. 31/02 in
        // whatever year fits the mask but is rejected here.
        for (QLineEdit *box : {Data, DataFinal})
            if (!QDate::fromString(box->text(), dateFormat).isValid()) {
                problem =
                    QStringLiteral("A data \"%1\" não é válida. Informe as datas como dd/mm/aaaa.").arg(box->text());
                wrong = box;
                break;
            }
    }
    inicio = QDate::fromString(Data->text(), dateFormat);
    fim = QDate::fromString(DataFinal->text(), dateFormat);
    // Compared only when both dates have passed the checks above, so an earlier message is not
    // overwritten. Equal dates are accepted, which allows a period of a single day.
    if (problem.isEmpty() && inicio > fim) {
        problem = QStringLiteral("A data inicial do período não pode ser posterior à data final.");
        wrong = Data;
    }
    if (problem.isEmpty())
        return true;
    framework::showWarning(problem);
    wrong->setFocus();
    return false;
}

// Loading and filtering -------------------------------------------------------------------------------

void TF_Telemarketing::AbreMinhasVendas()
{
    // Loads happen only while this page is in front; a call made from the other page does nothing,
    // and PageControl1Change loads when the user comes back.
    if (PageControl1->currentWidget() != TabMinhasVendas)
        return;
    QDate inicio, fim;
    if (!periodoMinhasVendas(inicio, fim))
        return;
    pnlGridVendas->setCurrentWidget(pnlCarregandoVendas);
    // Painted at once, because the load below runs in this same thread and the event loop would
    // not get to draw the message until it is over.
    pnlCarregandoVendas->repaint();
    {
        // A destructor brings the grid back, so the loading message also goes away when opening
        // the query throws. It is declared before quiet and so destroyed after it: the controls
        // are released first, then the grid is shown.
        struct ShowGrid {
            TF_Telemarketing *form;
            ~ShowGrid() { form->pnlGridVendas->setCurrentWidget(form->cxGridMinhasVendas); }
        } showGrid{this};
        const dataset::ControlsDisabled quiet(*CDS_MinhasVendas);
        // The set must be closed for the new parameter values to take effect on open(). The old
        // filter is switched off as well, and filtraSituacoes sets it again from the boxes as they
        // stand once the rows are in.
        CDS_MinhasVendas->close();
        CDS_MinhasVendas->setFiltered(false);
        Q_MinhasVendas->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresaMinhasVendas());
        Q_MinhasVendas->paramByName(QStringLiteral("DATA")).setAsDateTime(inicio.startOfDay());
        Q_MinhasVendas->paramByName(QStringLiteral("DATA_FINAL")).setAsDateTime(fim.startOfDay());
        // 1 when the box for sales made on behalf of another agent is ticked, otherwise 0.
        Q_MinhasVendas->paramByName(QStringLiteral("MINHAVENDAAGENTE"))
            .setAsFloat(ckbVendasOutroAgente->isChecked() ? 1 : 0);
        CDS_MinhasVendas->open();
        filtraSituacoes();
    }
    // Called after the block, when the controls are released and the grid is back in view, so the
    // footer and buttons are set from the finished list.
    salesListChanged();
}

// Every click on a situation box reads the list again, so that it shows what the server holds now.
void TF_Telemarketing::FiltraSituacaoVendas() { AbreMinhasVendas(); }

// Narrows the loaded rows on the client; the query itself has no situation parameter set here.
// With Pendentes and Incompletos ticked the filter is SITUACAO_PED_FILTRO IN ('P', 'I').
void TF_Telemarketing::filtraSituacoes()
{
    QStringList codes;
    for (std::size_t i = 0; i < situationBoxes.size(); ++i)
        if (ckbSituacoes[i]->isChecked())
            codes << QStringLiteral("'%1'").arg(QChar(situationBoxes[i].code));
    // With no box ticked the IN list would be empty. 'VAZIO' is none of the one-letter codes in
    // situationBoxes, so the filter stays well formed and matches none of those situations.
    if (codes.isEmpty())
        codes << QStringLiteral("'VAZIO'");
    CDS_MinhasVendas->setFilter(QStringLiteral("SITUACAO_PED_FILTRO IN (") + codes.join(QStringLiteral(", ")) + u')');
    CDS_MinhasVendas->setFiltered(true);
}

void TF_Telemarketing::salesListChanged()
{
    const bool rows = CDS_MinhasVendas->active() && !CDS_MinhasVendas->isEmpty();
    // The footer counts the orders listed; an empty list shows no count.
    cxGridMinhasVendas->setFooterSummary(QStringLiteral("NUMERO_PEDIDO"),
                                         rows ? framework::GridView::Summary::Count
                                              : framework::GridView::Summary::None,
                                         QStringLiteral("0 Pedidos"));
    // Sets the three buttons by whether there are rows, before atualizaBotoesVenda narrows them
    // for the current order. The order matters: that method returns without touching the buttons
    // when there is no current row, so an empty list must already have disabled them.
    for (QToolButton *button : {btnCancelarPedidos, btnAlterarPedido, btn_consultapedido})
        button->setEnabled(rows);
    atualizaBotoesVenda();
    atualizaBotoesLinha();
}

void TF_Telemarketing::atualizaBotoesVenda()
{
    // A closed set counts as having no row. The modelRow test also rejects a data set row that the
    // grid does not show, so the buttons are not set from an order the user cannot see.
    const int row = CDS_MinhasVendas->active() ? CDS_MinhasVendas->currentRow() : -1;
    if (row < 0 || cxGridMinhasVendas->model()->modelRow(row) < 0)
        return;
    const QString situacao = venda(QStringLiteral("SITUACAO_PED_FILTRO")).asString();
    btnCancelarPedidos->setEnabled(situacao != u"C");
    const bool semOrigem = venda(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")).asFloat() == 0;
    // An order with DISTRIBUICAO_REDE equal to 1 can be changed whatever its situation. Others
    // need an origin of 0 and a situation other than C or F: origin 0 with 'A' enables the button,
    // origin 512 with 'A' disables it, and so does origin 0 with 'F'.
    btnAlterarPedido->setEnabled(venda(QStringLiteral("DISTRIBUICAO_REDE")).asFloat() == 1 ||
                                 (semOrigem && situacao != u"C" && situacao != u"F"));
}

// Gives the field of the current order, so the set must be open and on a row. The result is a
// reference into the live set; read the value out before anything moves the cursor or reloads the
// list.
dataset::Field &TF_Telemarketing::venda(const QString &campo) const { return CDS_MinhasVendas->fieldByName(campo); }

// The page's buttons ----------------------------------------------------------------------------------

void TF_Telemarketing::btn_consultapedidoClick()
{
    orders::consultaPedido(this, venda(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat(), empresaMinhasVendas());
}

void TF_Telemarketing::btnCancelarPedidosClick()
{
    // The enabled state is tested first, so a disabled button leads to no question, and an answer
    // other than Yes leaves the order alone.
    if (!btnCancelarPedidos->isEnabled() ||
        framework::askYesNo(QStringLiteral("Deseja cancelar o pedido selecionado ?")) != framework::PromptAnswer::Yes)
        return;
    abreCancelamentoPedido(venda(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat());
    // Read again whatever was done in the cancellation window, so that the list and the buttons
    // show the order's present situation.
    AbreMinhasVendas();
}

void TF_Telemarketing::btnAlterarPedidoClick()
{
    // The order's number and the call data are copied out of the current row before the call
    // screen opens, so they do not depend on where the cursor is afterwards.
    const double sequencialPedido = venda(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    // The open call is shared state, also written by B_PerfilClick. It has to be filled before
    // abreAtendimento, which is given just the mode and the order number.
    data::OpenCall &call = data::openCall();
    call.cgc_matriz = venda(QStringLiteral("CGC_MATRIZ")).asString();
    call.codigoRepresentante = venda(QStringLiteral("CODIGO_REPRESENTANTE")).asFloat();
    call.codigo_cliente = venda(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    call.cond_pagamento = venda(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).asFloat();
    call.tab_preco = venda(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asFloat();
    call.cat_pedido = venda(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asFloat();
    call.empresa_selecionada = empresaMinhasVendas();
    // The call screen shows the order's customer, not the one last served or focused in the queue.
    call.razao_social_cliente = venda(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString();
    call.idEntidade = venda(QStringLiteral("ID_ENTIDADE_CLIENTE")).asFloat();
    call.cgc = venda(QStringLiteral("CGC_CLIENTE")).asString();
    call.inicio_atendimento = F_Data_Servidor();
    abreAtendimento(QStringLiteral("Edit"), sequencialPedido);
    // The order may have changed in the call screen, so the list is loaded again once
    // abreAtendimento returns.
    AbreMinhasVendas();
}

bool TF_Telemarketing::ReabrePedido(double sequencialPedido, TDMTelemarketing &dm)
{
    // locate does more than test: it makes the order the current row, and console::reabrePedido is
    // handed the set in that position. An order missing from the loaded list gives false and
    // nothing is reopened.
    if (!CDS_MinhasVendas->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido))
        return false;
    return console::reabrePedido(*CDS_MinhasVendas, *dm.Q_EspecieCobranca);
}

void TF_Telemarketing::abreCancelamentoPedido(double sequencialPedido)
{
    orders::mostraCancelamentoPedido(this, sequencialPedido);
}

// Either page -----------------------------------------------------------------------------------------

TF_Telemarketing::ClienteFocado TF_Telemarketing::clienteFocado() const
{
    // Returned as it was created when the page in front has no visible current row, so callers
    // must allow for a result without a customer, as abrePerfilCliente does.
    ClienteFocado cliente;
    // The page in front decides the source: the order's customer here, the queue's customer below.
    // This lets the shared buttons work the same way from either page.
    if (PageControl1->currentWidget() == TabMinhasVendas) {
        const int row = CDS_MinhasVendas->active() ? CDS_MinhasVendas->currentRow() : -1;
        if (row < 0 || cxGridMinhasVendas->model()->modelRow(row) < 0)
            return cliente;
        cliente.codigo = venda(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        cliente.cnpj = venda(QStringLiteral("CGC_CLIENTE")).asString();
        cliente.cnpjMatriz = venda(QStringLiteral("CGC_MATRIZ")).asString();
        return cliente;
    }
    // Same row tests as for the orders, but against the queue's own set and model. The customer's
    // CGC is named CGC here and CGC_CLIENTE in the orders.
    const int row = CDS_Telemarketing->active() ? CDS_Telemarketing->currentRow() : -1;
    if (row < 0 || queueModel()->modelRow(row) < 0)
        return cliente;
    cliente.codigo = CDS_Telemarketing->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    cliente.cnpj = CDS_Telemarketing->fieldByName(QStringLiteral("CGC")).asString();
    cliente.cnpjMatriz = CDS_Telemarketing->fieldByName(QStringLiteral("CGC_MATRIZ")).asString();
    return cliente;
}

void TF_Telemarketing::B_SolicitaCreditoClick() { customers::solicitaAlteracaoCredito(this, clienteFocado().codigo); }

void TF_Telemarketing::B_PerfilClick()
{
    // Taken once, so the open call and the profile window refer to the same customer. The open
    // call is updated first, before the profile is shown.
    const ClienteFocado cliente = clienteFocado();
    data::openCall().codigo_cliente = cliente.codigo;
    data::openCall().cgc_matriz = cliente.cnpjMatriz;
    abrePerfilCliente(cliente);
}

// The customer's profile (the last 10 purchases, in the working company).
void TF_Telemarketing::abrePerfilCliente(const ClienteFocado &cliente)
{
    // Without a customer code above 0, as when no row is focused, no profile opens.
    if (cliente.codigo > 0)
        customers::mostraPerfilCliente(cliente.codigo, cliente.cnpj, cliente.cnpjMatriz);
}
