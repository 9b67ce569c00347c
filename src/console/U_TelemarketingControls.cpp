// The controls of the console and the wiring of their handlers.

#include "console/ClickThrottle.h"
#include "console/ConsoleQueries.h"
#include "console/DueScheduleNotice.h"
#include "console/QueueGrid.h"
#include "console/QueueKinds.h"
#include "console/QueueLegend.h"
#include "console/QueueSearch.h"
#include "console/U_Telemarketing.h"
#include "console/WeekdayPanel.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/Handlers.h"
#include "framework/ToolButton.h"
#include "framework/UpperCaseValidator.h"
#include "host/U_Global_Library.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using console::KindBox;
using framework::onSignal;

namespace {

// Boxes come out unticked, as Qt makes them; createFilterBar ticks the kind boxes itself.
QCheckBox *checkBox(const QString &name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

// Fixed captions pass no name and so get no object name; labels whose text changes later pass one.
QLabel *label(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A counter of the dashboard: its caption over its number.
QFrame *counterCard(const QString &caption, QLabel *&number, const QString &name, const QColor &colour, QWidget *parent)
{
    // The parameter number is an output: the label made here is stored in the member passed in,
    // which is how the dashboard's label pointers get set. The parent chain owns card and labels.
    auto *card = new QFrame(parent);
    card->setFrameShape(QFrame::StyledPanel);
    // QLabel derives from QFrame, so this rule also paints the two labels inside the card white.
    card->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(8, 2, 8, 2);
    column->setSpacing(0);
    auto *title = label(caption, card);
    title->setAlignment(Qt::AlignCenter);
    // Shows 0 until the counters are first filled in.
    number = label(QStringLiteral("0"), card, name);
    number->setAlignment(Qt::AlignCenter);
    QFont big = number->font();
    big.setBold(true);
    // Sized relative to the inherited font: a 9 point font gives a 15 point number.
    big.setPointSize(big.pointSize() + 6);
    number->setFont(big);
    // QColor::name gives the #rrggbb form a style sheet takes; black becomes "color: #000000;".
    number->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    column->addWidget(title);
    column->addWidget(number);
    return card;
}

QToolButton *smallButton(const QString &name, const QIcon &icon, const QString &hint, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(icon);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    // Clicking such a button leaves the keyboard focus where it was, for instance in the search
    // field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// Each chain runs from query through provider and client data set to data source. Only the SQL
// text is set here; nothing is opened. It must run before createGridArea, which binds the grid to
// DTS_Telemarketing, and before connectHandlers, which uses the timers.
void TF_Telemarketing::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    Q_Telemarketing = new dataset::Query(connection, QStringLiteral("Q_Telemarketing"), this);
    Q_Telemarketing->setSql(console::sqlTelemarketing());
    DSP_Telemarketing = new dataset::Provider(*Q_Telemarketing, QStringLiteral("DSP_Telemarketing"), this);
    CDS_Telemarketing = new dataset::ClientDataSet(*DSP_Telemarketing, QStringLiteral("CDS_Telemarketing"), this);
    DTS_Telemarketing = new dataset::DataSource(*CDS_Telemarketing, QStringLiteral("DTS_Telemarketing"), this);
    // The grid must not put the queue's data set into edit mode by itself.
    DTS_Telemarketing->setAutoEdit(false);

    Q_Empresa = new dataset::Query(connection, QStringLiteral("Q_Empresa"), this);
    Q_Empresa->setSql(console::sqlEmpresa());
    DSP_Empresa = new dataset::Provider(*Q_Empresa, QStringLiteral("DSP_Empresa"), this);
    CDS_Empresa = new dataset::ClientDataSet(*DSP_Empresa, QStringLiteral("CDS_Empresa"), this);
    DS_Empresa = new dataset::DataSource(*CDS_Empresa, QStringLiteral("DS_Empresa"), this);

    // These three queries have no provider or client data set behind them, so no grid or list is
    // bound to them.
    Q_parametroCRM = new dataset::Query(connection, QStringLiteral("Q_parametroCRM"), this);
    Q_parametroCRM->setSql(console::sqlParametroCRM());
    Q_CardHOJE = new dataset::Query(connection, QStringLiteral("Q_CardHOJE"), this);
    Q_CardHOJE->setSql(console::sqlCardHoje());
    Q_ValidaUsuario = new dataset::Query(connection, QStringLiteral("Q_ValidaUsuario"), this);
    Q_ValidaUsuario->setSql(console::sqlValidaUsuario());

    TimerConsulta = new QTimer(this);
    TimerConsulta->setObjectName(QStringLiteral("TimerConsulta"));
    TimerConsulta->setInterval(500);
    // One timeout for each start, after half a second; starting it again while it runs begins the
    // wait anew.
    TimerConsulta->setSingleShot(true);
    // The agent's schedules that fall due are looked for once a minute, by the server's clock.
    TimerAgenda = new QTimer(this);
    TimerAgenda->setObjectName(QStringLiteral("TimerAgenda"));
    // Repeats, unlike the other two timers, and is only set up here, not started.
    TimerAgenda->setInterval(60 * 1000);

    TimerControlaClick = new QTimer(this);
    TimerControlaClick->setObjectName(QStringLiteral("TimerControlaClick"));
    TimerControlaClick->setInterval(800);
    TimerControlaClick->setSingleShot(true);
    // The throttle works with this very timer, so its interval of 800 ms is set above and not in
    // the throttle.
    clickThrottle_ = new console::ClickThrottle(TimerControlaClick);
}

// Makes the buttons and, in the popup menu, a second way to three of them. The clicks are wired
// later, in connectHandlers.
void TF_Telemarketing::createToolbar()
{
    QStyle *style = QApplication::style();
    auto button = [&](const QString &name, const QString &caption, const QString &hint, QStyle::StandardPixmap icon) {
        framework::ToolButton *b = addToolButton(name, caption, hint, style->standardIcon(icon));
        // Wide enough for the whole caption in the toolbar's bold font.
        QFont bold = b->font();
        bold.setBold(true);
        // The ampersand marks the shortcut letter and is not drawn, so it is removed before
        // measuring. The width is the text plus 16 pixels but at least 65: a caption of 100 pixels
        // gives 116, one of 40 gives 65.
        b->setFixedWidth(qMax(65, QFontMetrics(bold).horizontalAdvance(QString(caption).remove(u'&')) + 16));
        return b;
    };
    B_Iniciar = button(QStringLiteral("B_Iniciar"), QStringLiteral("&Iniciar Atendimento"), {}, QStyle::SP_MediaPlay);
    B_RegistrarOcorrencia = button(QStringLiteral("B_RegistrarOcorrencia"), QStringLiteral("&Registar Ocorrência"), {},
                                   QStyle::SP_FileDialogInfoView);
    B_NovoAgendamento = button(QStringLiteral("B_NovoAgendamento"), QStringLiteral("&Novo Agendamento"), {},
                               QStyle::SP_FileDialogNewFolder);
    B_Perfil = button(QStringLiteral("B_Perfil"), QStringLiteral("&Perfil do Cliente"), {}, QStyle::SP_FileDialogDetailedView);
    B_AgendaSemanal = button(QStringLiteral("B_AgendaSemanal"), QStringLiteral("&Agenda Semanal"), {},
                             QStyle::SP_FileDialogListView);
    B_SolicitaCredito = button(QStringLiteral("B_SolicitaCredito"), QStringLiteral("Solicitar &Crédito"),
                               QStringLiteral("Criar Solicitação de Crédito"), QStyle::SP_DialogYesButton);
    // Starts hidden, though its click is connected like the others; whoever shows it need not wire
    // anything.
    B_SolicitaCredito->setVisible(false);
    B_ConsultaAgendamentos = button(QStringLiteral("B_ConsultaAgendamentos"), QStringLiteral("Consulta A&gendamentos"),
                                    QStringLiteral("Consulta Agendamentos Futuros"), QStyle::SP_FileDialogContentsView);

    IniciarAtendimento1 = addMenuItem(Main_PopupMenu, QStringLiteral("IniciarAtendimento1"),
                                      QStringLiteral("&Iniciar Atendimento"), {});
    // F4 and F5 belong to the menu items, not to the toolbar buttons they click; the item for
    // starting a call has no key of its own.
    Agendamento1 = addMenuItem(Main_PopupMenu, QStringLiteral("Agendamento1"), QStringLiteral("&Agendamento"),
                               {QKeySequence(Qt::Key_F4)});
    AlterarDiadeCompra1 = addMenuItem(Main_PopupMenu, QStringLiteral("AlterarDiadeCompra1"),
                                      QStringLiteral("&Alterar Dia de Compra"), {QKeySequence(Qt::Key_F5)});
}

// Builds both tabs but fills just the customers' one; the sales tab is left as an empty page. The
// order in which parts are added to the page is their order from top to bottom.
void TF_Telemarketing::createQueuePage()
{
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Made without a parent: addTab below hands the page to the tab widget, which then owns it.
    TabClientes = new QWidget;
    TabClientes->setObjectName(QStringLiteral("TabClientes"));
    TabMinhasVendas = new QWidget;
    TabMinhasVendas->setObjectName(QStringLiteral("TabMinhasVendas"));
    PageControl1->addTab(TabClientes, QStringLiteral("&Clientes"));
    PageControl1->addTab(TabMinhasVendas, QStringLiteral("&Minhas Vendas"));
    auto *area = new QVBoxLayout(clientArea());
    area->setContentsMargins(4, 4, 4, 4);
    area->addWidget(PageControl1);

    auto *page = new QVBoxLayout(TabClientes);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    auto *top = new QHBoxLayout;
    // The stretch of 1 gives spare width to the filter bar, while the dashboard keeps its natural
    // size. The grid area gets the spare height in the same way.
    top->addWidget(createFilterBar(), 1);
    top->addWidget(createDashboard());
    page->addLayout(top);
    page->addWidget(createWeekStrip());
    pnlAvisoAgenda = new console::DueScheduleNotice(TabClientes);
    page->addWidget(pnlAvisoAgenda);
    page->addWidget(createGridArea(), 1);
    page->addWidget(console::createLegendStrip(TabClientes));
}

// Lays the filters out on two rows of one grid: company, my/all choice and search mode above;
// kinds of entry and the search field below. Columns are shared between the rows, so moving one
// control can shift what stands under it.
QWidget *TF_Telemarketing::createFilterBar()
{
    auto *bar = new QFrame(TabClientes);
    bar->setObjectName(QStringLiteral("pnlFiltros"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(12);

    DBLookupComboBox1 = new QComboBox(bar);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(300);
    grid->addWidget(label(QStringLiteral("Empresa"), bar), 0, 0);
    // Spans columns 1 to 4, above the first four kind boxes.
    grid->addWidget(DBLookupComboBox1, 0, 1, 1, 4);

    // Neither of these two is ticked here, so the starting choice has to be made elsewhere before
    // the queue is loaded by it.
    ckbMeusClientes = checkBox(QStringLiteral("ckbMeusClientes"), QStringLiteral("Meus Clientes"), bar);
    ckbTodosClientes = checkBox(QStringLiteral("ckbTodosClientes"), QStringLiteral("Todos"), bar);
    grid->addWidget(ckbMeusClientes, 0, 5);
    grid->addWidget(ckbTodosClientes, 0, 6);

    ckbAgendados = checkBox(QStringLiteral("ckbAgendados"), QStringLiteral("Agendados"), bar);
    ckbAtrasados = checkBox(QStringLiteral("ckbAtrasados"), QStringLiteral("Atrasados"), bar);
    ckbSemAgenda = checkBox(QStringLiteral("ckbSemAgenda"), QStringLiteral("Sem Agenda"), bar);
    ckbVendas = checkBox(QStringLiteral("ckbVendas"), QStringLiteral("Vendas"), bar);
    ckbSemVendas = checkBox(QStringLiteral("ckbSemVendas"), QStringLiteral("Sem Vendas"), bar);
    int column = 1;
    for (QCheckBox *box : {ckbAgendados, ckbAtrasados, ckbSemAgenda, ckbVendas, ckbSemVendas}) {
        // All kinds start ticked. Setting this from code does not emit clicked, the signal their
        // handlers listen to.
        box->setChecked(true);
        // The five boxes take columns 1 to 5, from ckbAgendados to ckbSemVendas; createSearchBox
        // relies on column 6 being free.
        grid->addWidget(box, 1, column++);
    }
    grid->addWidget(label(QStringLiteral("Mostrar"), bar), 1, 0);

    ComboBoxPesquisa = new QComboBox(bar);
    ComboBoxPesquisa->setObjectName(QStringLiteral("ComboBoxPesquisa"));
    ComboBoxPesquisa->addItems(console::searchModeCaptions());
    // The enum value serves as the list index, so the captions must stay in the order of
    // SearchMode. The back button's handler depends on the same match.
    ComboBoxPesquisa->setCurrentIndex(int(console::SearchMode::Data));
    grid->addWidget(label(QStringLiteral("Pesquisar por"), bar), 0, 7, Qt::AlignRight);
    grid->addWidget(ComboBoxPesquisa, 0, 8);
    // Spare width goes to this column, which pushes the search mode to the right edge; its label
    // is aligned right to stay beside the list.
    grid->setColumnStretch(7, 1);
    createSearchBox(bar, grid);
    return bar;
}

// Creates the five counter labels through counterCard. Colours are asked from queueRowColor
// instead of being fixed here, so a change there carries over to the cards; the black of "Falta
// Atender" is the exception.
QWidget *TF_Telemarketing::createDashboard()
{
    auto *dashboard = new QFrame(TabClientes);
    dashboard->setObjectName(QStringLiteral("pnlDashboard"));
    auto *row = new QHBoxLayout(dashboard);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(counterCard(QStringLiteral("Atrasados"), lblAtrasados, QStringLiteral("lblAtrasados"),
                               console::queueRowColor(QStringLiteral("B"), {}), dashboard));

    // Today's schedules: "HOJE" over the scheduled and the still unserved.
    auto *today = new QFrame(dashboard);
    today->setFrameShape(QFrame::StyledPanel);
    today->setStyleSheet(QStringLiteral("QFrame { background: white; }"));
    auto *todayColumn = new QVBoxLayout(today);
    todayColumn->setContentsMargins(2, 0, 2, 2);
    todayColumn->setSpacing(0);
    auto *title = label(QStringLiteral("HOJE"), today);
    title->setAlignment(Qt::AlignCenter);
    // The label's own style sheet wins over the white background that the surrounding frame sets
    // for the frames and labels inside it.
    title->setStyleSheet(QStringLiteral("font-weight: bold; color: white; background: #0A246A;"));
    auto *todayRow = new QHBoxLayout;
    todayRow->addWidget(counterCard(QStringLiteral("Agendados"), lblAgendados, QStringLiteral("lblAgendados"),
                                    console::queueRowColor(QStringLiteral("A"), {}), today));
    todayRow->addWidget(counterCard(QStringLiteral("Falta Atender"), lblFaltaAtender, QStringLiteral("lblFaltaAtender"),
                                    QColor(Qt::black), today));
    todayColumn->addWidget(title);
    // The row was made without a parent; adding it here gives it to the column.
    todayColumn->addLayout(todayRow);
    row->addWidget(today);

    row->addWidget(counterCard(QStringLiteral("Vendas"), lblVendas, QStringLiteral("lblVendas"),
                               console::queueRowColor(QStringLiteral("M"), {}), dashboard));
    // The card captioned "Sem Vendas" is the one behind lblNegativados: caption and member name
    // differ.
    row->addWidget(counterCard(QStringLiteral("Sem Vendas"), lblNegativados, QStringLiteral("lblNegativados"),
                               console::queueRowColor(QStringLiteral("L"), {}), dashboard));
    return dashboard;
}

// The search box stays reachable in every mode; its buttons (clear, back to "Data") only show
// while searching by another mode.
void TF_Telemarketing::createSearchBox(QWidget *bar, QGridLayout *grid)
{
    Edit2 = new QLineEdit(bar);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // A line edit does not take ownership of its validator, so the field is made its parent and
    // deletes it.
    Edit2->setValidator(new framework::UpperCaseValidator(Edit2));
    Edit2->setPlaceholderText(QStringLiteral("Pesquisar"));
    Edit2->setMinimumWidth(240);
    // The two buttons share a frame so that a single call shows or hides both, while the field
    // outside it stays.
    pnlPesquisa = new QFrame(bar);
    pnlPesquisa->setObjectName(QStringLiteral("pnlPesquisa"));
    auto *buttons = new QHBoxLayout(pnlPesquisa);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    QStyle *style = QApplication::style();
    btnLimparPesquisa = smallButton(QStringLiteral("btnLimparPesquisa"), style->standardIcon(QStyle::SP_LineEditClearButton),
                                    QStringLiteral("Limpar Pesquisa"), pnlPesquisa);
    SpBVoltar = smallButton(QStringLiteral("SpBVoltar"), style->standardIcon(QStyle::SP_ArrowBack), {}, pnlPesquisa);
    buttons->addWidget(btnLimparPesquisa);
    buttons->addWidget(SpBVoltar);
    pnlPesquisa->setVisible(false);
    // The field spans columns 6 to 8 and the buttons get column 9, which nothing else uses, so
    // hiding them does not move the field's neighbours.
    grid->addWidget(Edit2, 1, 6, 1, 3);
    grid->addWidget(pnlPesquisa, 1, 9);
}

QWidget *TF_Telemarketing::createWeekStrip()
{
    // Centred over the grid, whatever the window's width.
    pnlSemana = new QFrame(TabClientes);
    pnlSemana->setObjectName(QStringLiteral("pnlSemana"));
    auto *row = new QHBoxLayout(pnlSemana);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // This stretch and the equal one after the last arrow split the spare width, which keeps the
    // strip in the middle.
    row->addStretch(1);

    QStyle *style = QApplication::style();
    btnSemanaAnterior = smallButton(QStringLiteral("btnSemanaAnterior"), style->standardIcon(QStyle::SP_ArrowLeft), {}, pnlSemana);
    btnProximaSemana = smallButton(QStringLiteral("btnProximaSemana"), style->standardIcon(QStyle::SP_ArrowRight), {}, pnlSemana);
    for (QToolButton *arrow : {btnSemanaAnterior, btnProximaSemana}) {
        arrow->setIconSize(QSize(24, 24));
        arrow->setFixedSize(36, 66);
    }
    row->addWidget(btnSemanaAnterior);
    // Both lists start on Sunday and must stay in step. They are plain ASCII, so fromLatin1
    // converts them unchanged.
    static const char *const names[] = {"Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};
    static const char *const captions[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
    // Days run from 1 to 7 and positions from 0 to 6: day 3 takes "Terca" and "Ter" and is kept in
    // pnlDias[2].
    for (int day = 1; day <= 7; ++day) {
        pnlDias[day - 1] = new console::WeekdayPanel(day, QString::fromLatin1(names[day - 1]),
                                                     QString::fromLatin1(captions[day - 1]), pnlSemana);
        row->addWidget(pnlDias[day - 1]);
    }
    row->addWidget(btnProximaSemana);
    row->addStretch(1);
    return pnlSemana;
}

// Puts the grid and the loading message in one stack, which shows one page at a time. The data
// source must exist already, since it is passed by reference here.
QWidget *TF_Telemarketing::createGridArea()
{
    pnlGrid = new QStackedWidget(TabClientes);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    pnlCarregando = label(QStringLiteral("Aguarde carregando dados..."), pnlGrid, QStringLiteral("pnlCarregando"));
    pnlCarregando->setAlignment(Qt::AlignCenter);
    QFont big = pnlCarregando->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 6);
    pnlCarregando->setFont(big);
    cxGrid2DBBandedTableView1 = new framework::BandedGridView(pnlGrid);
    cxGrid2DBBandedTableView1->setObjectName(QStringLiteral("cxGrid2DBBandedTableView1"));
    cxGrid2DBBandedTableView1->setDataSource(*DTS_Telemarketing);
    bands_ = console::setupQueueGrid(*cxGrid2DBBandedTableView1);
    // Makes Qt emit customContextMenuRequested on a right click; without it the menu wired in
    // connectHandlers would not open.
    cxGrid2DBBandedTableView1->table()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The first page added becomes the current one, so the grid shows until the stack is switched
    // to the message.
    pnlGrid->addWidget(cxGrid2DBBandedTableView1);
    pnlGrid->addWidget(pnlCarregando);
    return pnlGrid;
}

// Needs the controls, timers and data sets made beforehand, since it takes signals from them and
// reaches into the grid for its table and model.
void TF_Telemarketing::connectHandlers()
{
    onSignal(B_Iniciar, &QToolButton::clicked, this, [this] { B_IniciarClick(); });
    onSignal(B_RegistrarOcorrencia, &QToolButton::clicked, this, [this] { B_RegistrarOcorrenciaClick(); });
    onSignal(B_NovoAgendamento, &QToolButton::clicked, this, [this] { B_NovoAgendamentoClick(); });
    onSignal(B_Perfil, &QToolButton::clicked, this, [this] { B_PerfilClick(); });
    onSignal(B_AgendaSemanal, &QToolButton::clicked, this, [this] { B_AgendaSemanalClick(); });
    onSignal(B_SolicitaCredito, &QToolButton::clicked, this, [this] { B_SolicitaCreditoClick(); });
    onSignal(B_ConsultaAgendamentos, &QToolButton::clicked, this, [this] { B_ConsultaAgendamentosClick(); });
    // Menu items act through the buttons instead of calling the handlers. A click on a disabled
    // button does nothing, so disabling the button closes this way in as well.
    connect(IniciarAtendimento1, &QAction::triggered, B_Iniciar, &QToolButton::click);
    connect(Agendamento1, &QAction::triggered, B_NovoAgendamento, &QToolButton::click);
    connect(AlterarDiadeCompra1, &QAction::triggered, B_AgendaSemanal, &QToolButton::click);
    QTableView *grid = cxGrid2DBBandedTableView1->table();
    // A double click also goes through the button and is ignored while that is disabled.
    connect(grid, &QAbstractItemView::doubleClicked, B_Iniciar, &QToolButton::click);
    // Each change of row updates the open call first and the row buttons after it, so both follow
    // the focus.
    connect(queueModel(), &dataset::TableModel::currentRowChanged, this, [this] {
        shareFocusedRow();
        atualizaBotoesLinha();
    });
    // The position arrives in coordinates of the table's viewport, so the viewport, not the table,
    // must translate it; otherwise the headers would offset the menu.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](const QPoint &at) { Main_PopupMenu->popup(grid->viewport()->mapToGlobal(at)); });

    const std::pair<QCheckBox *, KindBox> kinds[] = {{ckbAgendados, KindBox::Agendados},
                                                     {ckbAtrasados, KindBox::Atrasados},
                                                     {ckbSemAgenda, KindBox::SemAgenda},
                                                     {ckbVendas, KindBox::Vendas},
                                                     {ckbSemVendas, KindBox::SemVendas}};
    // The copy kind = kind gives each handler its own value; the local table is gone by the time a
    // box is clicked.
    for (const auto &[box, kind] : kinds)
        onSignal(box, &QCheckBox::clicked, this, [this, kind = kind] { kindBoxClick(kind); });
    onSignal(TimerConsulta, &QTimer::timeout, this, [this] { TimerConsultaTimer(); });
    // The signal is clicked rather than toggled, so code can tick or untick either box without
    // running this handler again.
    onSignal(ckbMeusClientes, &QCheckBox::clicked, this, [this] { meusTodosClick(ckbMeusClientes); });
    onSignal(ckbTodosClientes, &QCheckBox::clicked, this, [this] { meusTodosClick(ckbTodosClientes); });

    // Emitted when the user picks an entry, not when code fills the list or sets its index.
    onSignal(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1CloseUp(); });
    // Unlike activated, this also fires when code changes the index. The back button below depends
    // on that: it just sets the index, and the change handler does the rest.
    onSignal(ComboBoxPesquisa, &QComboBox::currentIndexChanged, this, [this] { ComboBoxPesquisaChange(); });
    connect(TimerAgenda, &QTimer::timeout, this, [this] { TimerAgendaTimer(); });
    // This signal carries the schedule's number, so the handler takes an argument and wraps itself
    // in runHandler.
    connect(pnlAvisoAgenda, &console::DueScheduleNotice::chosen, this,
            [this](double idAgenda) { framework::runHandler([this, idAgenda] { selecionaAgendamento(idAgenda); }); });
    // Fires for changes made by code as well as for typing, so emptying the field from a handler
    // leads to Edit2Change too.
    onSignal(Edit2, &QLineEdit::textChanged, this, [this] { Edit2Change(); });
    onSignal(btnLimparPesquisa, &QToolButton::clicked, this, [this] { btnLimparPesquisaClick(); });
    onSignal(SpBVoltar, &QToolButton::clicked, this,
             [this] { ComboBoxPesquisa->setCurrentIndex(int(console::SearchMode::Data)); });

    // The numbers follow MontaSemana: 1 for the next week, 2 for the previous one.
    onSignal(btnProximaSemana, &QToolButton::clicked, this, [this] { weekButtonClick(1); });
    onSignal(btnSemanaAnterior, &QToolButton::clicked, this, [this] { weekButtonClick(2); });
    // The day is read from the panel's tag once, at connection time, and kept in the handler, so
    // one method serves all seven panels.
    for (console::WeekdayPanel *panel : pnlDias)
        onSignal(panel, &console::WeekdayPanel::clicked, this, [this, day = panel->tag()] { weekdayPanelClick(day); });
}
