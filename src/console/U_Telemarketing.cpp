/*
 * Runs the telemarketing console, where an agent picks customers from a weekly queue and starts
 * calls. One read, by CarregaClientes, brings the rows of the week held in week_; days, kind boxes
 * and the search box then only filter those rows in memory. After each successful read
 * AtualizaContadores counts the unfiltered rows, refreshes the day panels and picks the day to
 * show, which ends in FiltraClientes. Actions that need another read first change the week or the
 * my/all boxes, and put them back if the read throws. The dates and the company list must be set
 * by FormShow before the week is built.
 */
#include "console/U_Telemarketing.h"

#include "attendance/U_TelemarketingFinalizar.h"
#include "console/ClickThrottle.h"
#include "console/DueScheduleNotice.h"
#include "console/QueueCounters.h"
#include "console/QueueKinds.h"
#include "console/QueueSearch.h"
#include "console/WeekdayPanel.h"
#include "customers/U_TelemarketingDetalhesCliente.h"
#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/Controls.h"
#include "host/U_ZELTA7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

TF_Telemarketing *F_Telemarketing = nullptr;

using console::KindBox;
using console::WeekdayPanel;

namespace {

// Entries of another week wait for the agent to pick a day.
const QDate otherWeekDay{1900, 1, 1};


} // namespace

// Data sets come first, then the controls, then the handlers that join them. The filter list at
// the end is keyed by each box's object name, so it can be filled only once the boxes exist.
TF_Telemarketing::TF_Telemarketing(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_Telemarketing"));
    setWindowTitle(QStringLiteral("Telemarketing"));
    resize(1024, 700);
    createDataSets();
    createSalesDataSets();
    createToolbar();
    createQueuePage();
    createSalesPage();
    connectHandlers();
    connectSalesHandlers();
    // The occurrence dialog lives as long as the console; the call screen shows it too.
    F_TelemarketingFinalizar = new TF_TelemarketingFinalizar(this);
    // The call state is shared and may outlive this window, so the callback holds a QPointer,
    // which turns null when the console is destroyed; a late call then does nothing.
    data::openCall().reloadQueue = [console = QPointer<TF_Telemarketing>(this)] {
        if (console)
            console->recarregaFila();
    };

    // The customer-details window lives as long as the console; the call screen shows it.
    new TF_TelemarketingDetalhesCliente(this);

    // Recovered items belong to a call; none is open yet.
    P_Limpa_Clausula_In(91);
    listaDeComponentesFiltro = {{ckbAgendados->objectName(), ckbAgendados},
                                {ckbAtrasados->objectName(), ckbAtrasados},
                                {ckbSemAgenda->objectName(), ckbSemAgenda},
                                {ckbVendas->objectName(), ckbVendas},
                                {ckbSemVendas->objectName(), ckbSemVendas}};
}

TF_Telemarketing::~TF_Telemarketing()
{
    // The global is cleared only if it still points at this instance, so destroying one console
    // doesn't drop the pointer to another.
    if (F_Telemarketing == this)
        F_Telemarketing = nullptr;
}

// Showing -------------------------------------------------------------------------------------

void TF_Telemarketing::FormShow()
{
    // The order here matters: the company fills the combo that later queries read, the date fixes
    // the week, and the saved filters must be in the boxes before the first load.
    const int company = F_Empresa_Atual();
    showCreditButton(company);
    P_Marca_Sem_Evento(true, ckbMeusClientes);
    P_Marca_Sem_Evento(false, ckbTodosClientes);
    // Both values come from the server's clock, not the workstation's. MontaSemana and
    // todayPanel() index the panels by diaSemanaAtual, so it has to be set before either runs.
    dataAtual = F_Data_Servidor().date();
    diaSemanaAtual = console::WeekStrip::weekdayNumber(dataAtual);

    PageControl1->setCurrentWidget(TabClientes);
    loadCompanies(company);
    preparaMinhasVendas(company);
    {
        // With its signals blocked, the combo can't start a search mode change while the week and
        // the queue are still unset; the two panels are therefore switched by hand below.
        const QSignalBlocker quiet(ComboBoxPesquisa);
        ComboBoxPesquisa->setCurrentIndex(int(console::SearchMode::Data));
    }
    pnlSemana->setVisible(true);
    pnlPesquisa->setVisible(false);

    // Reads the company from the combo, so it must follow loadCompanies.
    AplicaParametrosCallcenter();
    B_Perfil->setEnabled(false);
    B_Iniciar->setEnabled(false);
    setWindowState(windowState() | Qt::WindowMaximized);

    // Restored quietly: the first load filters by them.
    F_Filtros_Telemarketing(u'L', this, listaDeComponentesFiltro);

    Edit2->setFocus();
    AjustaColunasNome();
    // Sets week_ before the load, because CarregaClientes passes its Monday to the query. The day
    // picked here filters nothing lasting: the load ends by counting and picking today again.
    MontaSemana(0);
    CarregaClientes();
    V_SemanaSelecionada = diaSemanaAtual;
    // The first check for due schedules starts from this moment, so the timer is started only
    // after it is set.
    ultimaVerificacaoAgenda_ = F_Data_Servidor();
    TimerAgenda->start();
}

// The button is shown only when the query returns a row with credit control equal to 1, and
// enabled only when that row also has SOLICITAR_CREDITO equal to 1. No row hides it.
void TF_Telemarketing::showCreditButton(int company)
{
    Q_ValidaUsuario->close();
    Q_ValidaUsuario->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(company);
    Q_ValidaUsuario->open();
    const bool controlled = !Q_ValidaUsuario->isEmpty()
                            && Q_ValidaUsuario->fieldByName(QStringLiteral("ATIVAR_CONTROLE_ANALI_CREDITO")).asInteger() == 1;
    B_SolicitaCredito->setVisible(controlled);
    if (controlled)
        B_SolicitaCredito->setEnabled(Q_ValidaUsuario->fieldByName(QStringLiteral("SOLICITAR_CREDITO")).asInteger() == 1);
    Q_ValidaUsuario->close();
}

void TF_Telemarketing::loadCompanies(int company)
{
    CDS_Empresa->close();
    CDS_Empresa->open();
    DBLookupComboBox1->clear();
    for (CDS_Empresa->first(); !CDS_Empresa->eof(); CDS_Empresa->next())
        DBLookupComboBox1->addItem(CDS_Empresa->fieldByName(QStringLiteral("Razão Social")).asString(),
                                   CDS_Empresa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    // A company that isn't in the list gives index -1, and selectedCompany() then returns 0. The
    // data set is moved to the same company because nameColumn() reads its current row, not the
    // combo.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(double(company)));
    CDS_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), double(company));
}

// Decides whether the agent may see everybody's customers. Without a parameter row, or with the
// field at 0, the "all" box is hidden and the "my" box locked. If "all" was ticked at that moment,
// it is unticked and its click handler called directly, which ticks "my" and may read the queue
// again.
void TF_Telemarketing::AplicaParametrosCallcenter()
{
    Q_parametroCRM->close();
    Q_parametroCRM->paramByName(QStringLiteral("p_codigo_empresa")).setAsInteger(int(selectedCompany()));
    Q_parametroCRM->open();
    const bool everybody = !Q_parametroCRM->isEmpty()
                           && Q_parametroCRM->fieldByName(QStringLiteral("visualizar_todos_clientes")).asInteger() != 0;
    if (everybody) {
        ckbTodosClientes->setVisible(true);
        ckbMeusClientes->setEnabled(true);
        return;
    }
    const bool wasTicked = ckbTodosClientes->isChecked();
    ckbTodosClientes->setVisible(false);
    ckbMeusClientes->setEnabled(false);
    if (wasTicked) {
        P_Marca_Sem_Evento(false, ckbTodosClientes);
        meusTodosClick(ckbTodosClientes);
    }
}

// The parameters are opened on first need. A company without a parameter row uses "T".
QString TF_Telemarketing::tipoVisualizacao()
{
    if (!Q_parametroCRM->active())
        AplicaParametrosCallcenter();
    if (Q_parametroCRM->isEmpty())
        return QStringLiteral("T");
    return Q_parametroCRM->fieldByName(QStringLiteral("tipo_visualizacao")).asString();
}

double TF_Telemarketing::selectedCompany() const { return DBLookupComboBox1->currentData().toDouble(); }

// Loading and filtering the queue ------------------------------------------------------------

void TF_Telemarketing::CarregaClientes()
{
    // The Monday asked for is kept so that backToCurrentWeek can tell whether going back needs
    // another read.
    V_DataInicioSemana = week_.monday();
    const bool meusClientes = ckbMeusClientes->isChecked();
    Q_Telemarketing->paramByName(QStringLiteral("MEUS_CLIENTES")).setAsFloat(meusClientes ? 1 : 0);
    Q_Telemarketing->paramByName(QStringLiteral("P_TIPO_VISUALIZACAO")).setAsString(tipoVisualizacao());
    Q_Telemarketing->paramByName(QStringLiteral("P_DATA_INICIO_SEMANA")).setAsDateTime(V_DataInicioSemana.startOfDay());

    B_Iniciar->setEnabled(false);
    pnlGrid->setCurrentWidget(pnlCarregando);
    // repaint() draws at once; an update() would wait for the event loop, which the read below
    // holds up until it ends.
    pnlCarregando->repaint();
    try {
        // A failed read keeps the rows shown, and with them the counters and the day panels.
        CDS_Telemarketing->reload();
    } catch (...) {
        // The grid must come back even on failure, or the loading page would stay on top. The
        // exception goes on to the caller, since carregaSemana and meusTodosClick undo their own
        // changes when they see it.
        pnlGrid->setCurrentWidget(cxGrid2DBBandedTableView1);
        atualizaBotoesLinha();
        throw;
    }
    pnlGrid->setCurrentWidget(cxGrid2DBBandedTableView1);
    CDS_Telemarketing->setFiltered(false);
    // Set only after a successful read, so it describes the rows in memory rather than the boxes,
    // and meusTodosClick can compare the two.
    loadedForMeusClientes_ = meusClientes;
    CDS_Telemarketing->fieldByName(QStringLiteral("LIMITE_CREDITO")).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));

    atualizaBotoesLinha();
    showAgentColumn();
    if (ckbMeusClientes->isChecked())
        queueModel()->clearSearchCriteria();
    // Also restores the filter switched off above, through the day it picks.
    AtualizaContadores();
    AtualizaCardVendas();
}

void TF_Telemarketing::showAgentColumn()
{
    const bool everybody = ckbTodosClientes->isChecked();
    cxGrid2DBBandedTableView1->setColumnVisible(QStringLiteral("NOME_AGENTE_AGENDA"), everybody);
    // The band is 100 wider while the agent column is shown in it: 280 instead of 180.
    cxGrid2DBBandedTableView1->setBandWidth(bands_.agendamento, everybody ? 280 : 180);
}

// Reached through the shared call state's reloadQueue. The load picks a day afresh, so the cursor
// is then put back on the customer of the open call.
void TF_Telemarketing::recarregaFila()
{
    CarregaClientes();
    CDS_Telemarketing->locate(QStringLiteral("CODIGO_CLIENTE"), data::openCall().codigo_cliente);
}

bool TF_Telemarketing::hasFocusedRow() const
{
    const int row = CDS_Telemarketing->currentRow();
    // The data set may have a current row that the grid's model doesn't show, so both must agree
    // before a row counts as focused.
    return row >= 0 && queueModel()->modelRow(row) >= 0;
}

void TF_Telemarketing::atualizaBotoesLinha()
{
    // The queue's row is seen only on its own page; the profile follows the row of either page.
    const bool row = PageControl1->currentWidget() == TabClientes && hasFocusedRow();
    for (QToolButton *button : {B_Iniciar, B_RegistrarOcorrencia, B_NovoAgendamento, B_AgendaSemanal})
        button->setEnabled(row);
    B_Perfil->setEnabled(clienteFocado().codigo != 0);
}

dataset::Field &TF_Telemarketing::linha(const QString &campo) const { return CDS_Telemarketing->fieldByName(campo); }

// Copies the company and the focused customer into the shared call state. Without a focused row
// the customer is written as 0 and an empty string, so the one shared before doesn't linger.
void TF_Telemarketing::shareFocusedRow()
{
    data::OpenCall &call = data::openCall();
    call.codigoEmpresa = selectedCompany();
    const bool shown = hasFocusedRow();
    call.idEntidade = shown ? linha(QStringLiteral("ID_ENTIDADE")).asFloat() : 0;
    call.cgc = shown ? linha(QStringLiteral("CGC")).asString() : QString();
}

dataset::TableModel *TF_Telemarketing::queueModel() const { return cxGrid2DBBandedTableView1->model(); }

bool TF_Telemarketing::searching() const { return !Edit2->text().isEmpty(); }

// Rebuilds the filter from the kind boxes and the day. While the search box holds text the day is
// left out, so the search covers the whole loaded week. The service band shows only for today or
// during a search.
void TF_Telemarketing::FiltraClientes(const QDate &day)
{
    cxGrid2DBBandedTableView1->setBandVisible(bands_.atendimento, searching() || day == dataAtual);
    const console::KindSelection kinds{ckbAgendados->isChecked(), ckbAtrasados->isChecked(), ckbSemAgenda->isChecked(),
                                       ckbVendas->isChecked(), ckbSemVendas->isChecked()};
    const QString text = console::queueFilterText(kinds, searching() ? std::nullopt : std::optional<QDate>(day));
    const dataset::ControlsDisabled quiet(*CDS_Telemarketing);
    CDS_Telemarketing->setFiltered(false);
    CDS_Telemarketing->setFilter(text);
    CDS_Telemarketing->setFiltered(true);
}

// The week strip --------------------------------------------------------------------------------

QDate TF_Telemarketing::DataDoDia(int day) const
{
    // The date is read back from the panel's label, so writeWeekLabels must run after every change
    // of week_ and before anything that asks for a day. Day 1 is pnlDias[0]; a label that isn't a
    // date falls back to the server's date.
    const QDate date = QDate::fromString(pnlDias[day - 1]->dateLabel()->text(), QStringLiteral("dd/MM/yyyy"));
    return date.isValid() ? date : F_Data_Servidor().date();
}

WeekdayPanel *TF_Telemarketing::todayPanel() const { return pnlDias[diaSemanaAtual - 1]; }

void TF_Telemarketing::writeWeekLabels()
{
    for (WeekdayPanel *panel : pnlDias)
        panel->setDate(week_.date(panel->tag()));
}

// Mode 0 shows the current week, 1 the next and 2 the previous. It moves week_, the labels and the
// filter but reads no rows; its callers follow with a load or a recount. The back button is off in
// the current week, so the agent can't go to earlier ones.
void TF_Telemarketing::MontaSemana(int mode)
{
    switch (mode) {
    case 0:
        week_.showCurrentWeek(dataAtual);
        writeWeekLabels();
        SelecionaDia(todayPanel());
        btnSemanaAnterior->setEnabled(false);
        break;
    case 1:
        week_.showNextWeek();
        writeWeekLabels();
        btnSemanaAnterior->setEnabled(true);
        FiltraClientes(console::noDay);
        break;
    case 2:
        week_.showPreviousWeek();
        writeWeekLabels();
        if (!week_.isCurrentWeek()) {
            FiltraClientes(console::noDay);
            btnSemanaAnterior->setEnabled(true);
        } else {
            btnSemanaAnterior->setEnabled(false);
            SelecionaDia(todayPanel());
        }
        break;
    }
}

void TF_Telemarketing::SelecionaDia(WeekdayPanel *panel)
{
    // Clicking the day already selected filters nothing again. AtualizaContadores depends on the
    // isSelected() test: it deselects every panel first, so picking today again does get past this
    // point and reapply the filter.
    if (btnSemanaSelecionado && panel == btnSemanaSelecionado && panel->isSelected()) {
        panel->setFrameShadow(QFrame::Plain);
        return;
    }
    if (btnSemanaSelecionado)
        btnSemanaSelecionado->setSelected(false);
    panel->setSelected(true);
    btnSemanaSelecionado = panel;
    FiltraClientes(DataDoDia(panel->tag()));
}

void TF_Telemarketing::weekdayPanelClick(int day)
{
    SelecionaDia(pnlDias[day - 1]);
    V_SemanaSelecionada = day;
}

// The week shown is recorded before MontaSemana changes it, so that carregaSemana can return to
// it. If the load throws, the selected weekday below is left alone.
void TF_Telemarketing::weekButtonClick(int mode)
{
    if (!clickThrottle_->click())
        return;
    const WeekShown before = weekShown();
    MontaSemana(mode);
    carregaSemana(before);
    if (mode == 2)
        V_SemanaSelecionada = diaSemanaAtual;
}

TF_Telemarketing::WeekShown TF_Telemarketing::weekShown() const
{
    // btnSemanaSelecionado keeps its pointer after the panels are deselected by a recount, so the
    // pointer alone doesn't mean that a day is picked.
    const bool picked = btnSemanaSelecionado && btnSemanaSelecionado->isSelected();
    return {week_, picked ? btnSemanaSelecionado : nullptr};
}

void TF_Telemarketing::carregaSemana(const WeekShown &before)
{
    try {
        CarregaClientes();
    } catch (...) {
        // The rows kept are of the week shown before: so are the panels and the day picked.
        week_ = before.week;
        // The labels go back before the recount, which reads the days from them. The picked day
        // comes last, because the recount deselects every panel and picks its own.
        writeWeekLabels();
        btnSemanaAnterior->setEnabled(week_.canGoBack());
        AtualizaContadores();
        if (before.picked)
            SelecionaDia(before.picked);
        throw;
    }
}

// Counters --------------------------------------------------------------------------------------

void TF_Telemarketing::MostraQuantidadeDia(int day, int count)
{
    WeekdayPanel *panel = pnlDias[day - 1];
    panel->setSelected(false);
    panel->setCount(count);
    // Past days can't be picked. With today on the 12th, the panel of the 11th is disabled and
    // those from the 12th on are enabled.
    panel->setEnabled(DataDoDia(day) >= dataAtual);
}

void TF_Telemarketing::setDashboard(int atrasados, int agendados, int faltaAtender, int negativados)
{
    lblAtrasados->setText(QString::number(atrasados));
    lblAgendados->setText(QString::number(agendados));
    lblFaltaAtender->setText(QString::number(faltaAtender));
    lblNegativados->setText(QString::number(negativados));
}

void TF_Telemarketing::AtualizaContadores()
{
    // The grid catches up once, with the day's entries.
    const dataset::ControlsDisabled quiet(*CDS_Telemarketing);
    // The counting needs the rows of every day and kind, so the filter comes off first; both ways
    // out of this method put one back through FiltraClientes.
    CDS_Telemarketing->setFiltered(false);
    const console::QueueCounts counts = console::countQueue(*CDS_Telemarketing, week_, ckbMeusClientes->isChecked());
    for (int day = 1; day <= 7; ++day)
        MostraQuantidadeDia(day, counts.perDay[day - 1]);
    // Without an entry under today every counter of today is 0.
    const console::DashboardCounters today = counts.today.value_or(console::DashboardCounters{});
    setDashboard(today.atrasados, today.agendados, today.faltaAtender, today.negativados);

    if (!week_.isCurrentWeek()) {
        FiltraClientes(otherWeekDay);
        return;
    }
    SelecionaDia(todayPanel());
}

void TF_Telemarketing::AtualizaCardVendas()
{
    Q_CardHOJE->close();
    Q_CardHOJE->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(selectedCompany());
    Q_CardHOJE->open();
    lblVendas->setText(Q_CardHOJE->isEmpty()
                           ? QStringLiteral("0")
                           : QString::number(Q_CardHOJE->fieldByName(QStringLiteral("TOTAL_VENDAS_DIA")).asInteger()));
    Q_CardHOJE->close();
}

// Kind boxes and my/all customers ---------------------------------------------------------------

void TF_Telemarketing::kindBoxClick(KindBox box)
{
    // The boxes already hold the state after the click. If that state isn't allowed, Agendados or
    // SemAgenda is ticked again. Starting a running timer restarts it, so several quick clicks end
    // in one filtering.
    const console::KindSelection after{ckbAgendados->isChecked(), ckbAtrasados->isChecked(), ckbSemAgenda->isChecked(),
                                       ckbVendas->isChecked(), ckbSemVendas->isChecked()};
    if (const auto again = console::boxToTickAgain(box, after))
        P_Marca_Sem_Evento(true, *again == KindBox::Agendados ? ckbAgendados : ckbSemAgenda);
    TimerConsulta->start();
}

void TF_Telemarketing::TimerConsultaTimer()
{
    // Stopped by hand so that it fires once for each round of clicks.
    TimerConsulta->stop();
    // After a change of week no day is picked: the grid stays empty until the agent picks one.
    const bool dayPicked = btnSemanaSelecionado && btnSemanaSelecionado->isSelected();
    FiltraClientes(dayPicked ? DataDoDia(btnSemanaSelecionado->tag()) : console::noDay);
}

// Keeps the two boxes opposite: whichever was clicked, the other takes the reverse value, so
// clicking off "my" ticks "all".
void TF_Telemarketing::meusTodosClick(QCheckBox *clicked)
{
    QCheckBox *other = clicked == ckbMeusClientes ? ckbTodosClientes : ckbMeusClientes;
    P_Marca_Sem_Evento(!clicked->isChecked(), other);
    showAgentColumn();
    if (ckbMeusClientes->isChecked())
        queueModel()->clearSearchCriteria();
    // Reads again only when the rows in memory belong to the other choice. Rows loaded for "my"
    // (true) with "my" now unticked need a read; equal values, or no load yet, need only a
    // recount.
    if (!loadedForMeusClientes_ || *loadedForMeusClientes_ == ckbMeusClientes->isChecked()) {
        AtualizaContadores();
        return;
    }
    try {
        CarregaClientes();
    } catch (...) {
        // The rows kept are of the previous choice: the boxes say so again.
        P_Marca_Sem_Evento(*loadedForMeusClientes_, ckbMeusClientes);
        P_Marca_Sem_Evento(!*loadedForMeusClientes_, ckbTodosClientes);
        showAgentColumn();
        throw;
    }
}

// Company ---------------------------------------------------------------------------------------

void TF_Telemarketing::DBLookupComboBox1CloseUp()
{
    // The company row is moved first, since the choice of name column below reads it. The focused
    // row is shared last, because applying the parameters may have reloaded the queue.
    CDS_Empresa->locate(QStringLiteral("CODIGO_EMPRESA"), selectedCompany());
    AjustaColunasNome();
    AplicaParametrosCallcenter();
    AtualizaCardVendas();
    shareFocusedRow();
}

// The name column depends on the search mode and on the company's TIPO_NOME_CLIENTE, which is
// passed as empty when there is no company row. AjustaColunasNome then shows at most one of the
// two columns.
console::NameColumn TF_Telemarketing::nameColumn() const
{
    const QString tipoNome = CDS_Empresa->active() && !CDS_Empresa->isEmpty()
                                 ? CDS_Empresa->fieldByName(QStringLiteral("TIPO_NOME_CLIENTE")).asString()
                                 : QString();
    return console::visibleNameColumn(console::searchModeAt(ComboBoxPesquisa->currentIndex()), tipoNome);
}

void TF_Telemarketing::AjustaColunasNome()
{
    const console::NameColumn shown = nameColumn();
    cxGrid2DBBandedTableView1->setColumnVisible(QStringLiteral("NOME_FANTASIA"), shown == console::NameColumn::NomeFantasia);
    cxGrid2DBBandedTableView1->setColumnVisible(QStringLiteral("RAZAO_SOCIAL"), shown == console::NameColumn::RazaoSocial);
}

// Search ----------------------------------------------------------------------------------------

void TF_Telemarketing::ComboBoxPesquisaChange()
{
    if (console::searchModeAt(ComboBoxPesquisa->currentIndex()) == console::SearchMode::Data) {
        pnlSemana->setVisible(true);
        pnlPesquisa->setVisible(false);
        // Emptied before going back to the week: with text still in the box, FiltraClientes would
        // ignore the day.
        Edit2->clear();
        backToCurrentWeek();
        AjustaColunasNome();
        queueModel()->clearSearchCriteria();
        queueModel()->setSearchCriteriaActive(false);
        FiltraClientes(dataAtual);
        return;
    }
    pnlSemana->setVisible(false);
    pnlPesquisa->setVisible(true);
    AjustaColunasNome();
    Edit2->clear();
    Edit2->setFocus();
}

void TF_Telemarketing::Edit2Change()
{
    // The first character searches the whole week; an empty box brings today's list back.
    if (Edit2->text().size() <= 1)
        FiltraClientes(dataAtual);
    setSearchCriterion();
}

void TF_Telemarketing::setSearchCriterion()
{
    // The old criterion is removed first so that criteria don't add up with each key. A "contains"
    // search for "sil" becomes Like "%sil%"; the others compare the value as a whole.
    queueModel()->clearSearchCriteria();
    const auto criterion = console::searchCriterion(console::searchModeAt(ComboBoxPesquisa->currentIndex()), Edit2->text());
    if (criterion)
        queueModel()->addSearchCriterion(criterion->field,
                                        criterion->contains ? dataset::TableModel::SearchOperator::Like
                                                            : dataset::TableModel::SearchOperator::Equal,
                                        criterion->contains ? u'%' + criterion->value + u'%' : criterion->value);
    queueModel()->setSearchCriteriaActive(true);
}

void TF_Telemarketing::btnLimparPesquisaClick()
{
    Edit2->clear();
    backToCurrentWeek();
}

void TF_Telemarketing::backToCurrentWeek()
{
    // Recorded before MontaSemana(0) moves week_, so a failed read can return to the week and day
    // the agent was on.
    const WeekShown before = weekShown();
    MontaSemana(0);
    // The rows loaded may be of another week the agent went to before searching.
    if (V_DataInicioSemana != week_.monday())
        carregaSemana(before);
    else
        AtualizaContadores();
}

// Schedules falling due --------------------------------------------------------------------------

void TF_Telemarketing::TimerAgendaTimer()
{
    try {
        // One reading of the clock serves as the end of this check and the start of the next, so
        // no moment falls between them. It is stored only after the query succeeds: if the 10:01
        // check fails after one at 10:00, the next still asks from 10:00.
        const QDateTime agora = F_Data_Servidor();
        const std::vector<console::DueSchedule> due = console::agendamentosVencidos(selectedCompany(),
                                                                                    ultimaVerificacaoAgenda_, agora);
        ultimaVerificacaoAgenda_ = agora;
        pnlAvisoAgenda->avisa(due);
    } catch (const std::exception &e) {
        // Only logged, since the timer fires by itself and a dialog could come up again at each
        // tick.
        qWarning("Agendamentos no horário: %s", e.what());
    }
}

void TF_Telemarketing::selecionaAgendamento(double idAgendaCallcenter)
{
    PageControl1->setCurrentWidget(TabClientes);
    // Changing the index runs the combo's change handler, which goes back to today. When the mode
    // is already Data no change would be signalled, so the same steps are done by hand.
    if (ComboBoxPesquisa->currentIndex() != int(console::SearchMode::Data)) {
        ComboBoxPesquisa->setCurrentIndex(int(console::SearchMode::Data)); // today's list of this week
    } else {
        Edit2->clear();
        backToCurrentWeek();
    }
    const QString key = QStringLiteral("ID_AGENDA_CALLCENTER");
    // A schedule made after the queue was read comes with a new read.
    if (!CDS_Telemarketing->locate(key, idAgendaCallcenter)) {
        CarregaClientes();
        CDS_Telemarketing->locate(key, idAgendaCallcenter);
    }
    cxGrid2DBBandedTableView1->table()->setFocus();
}

// Keys ------------------------------------------------------------------------------------------

bool TF_Telemarketing::FormKeyDown(QKeyEvent *event)
{
    // The shortcuts work only on the queue page and without modifiers. The keypad flag is let
    // through because the keypad's Enter carries it.
    if (PageControl1->currentWidget() != TabClientes || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Tab:
        if (cxGrid2DBBandedTableView1->table()->hasFocus())
            Edit2->setFocus(Qt::TabFocusReason);
        else
            cxGrid2DBBandedTableView1->table()->setFocus(Qt::TabFocusReason);
        return true;
    // click() does nothing on a disabled button, so Enter without a focused row starts no call.
    // Repeats of a held key are still taken as handled.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // One call per key press, however long the key is held.
        if (!event->isAutoRepeat())
            B_Iniciar->click();
        return true;
    case Qt::Key_Escape:
        Edit2->setFocus(Qt::ShortcutFocusReason);
        Edit2->selectAll();
        return true;
    default:
        return false;
    }
}

// The console keeps Enter for starting calls, not for moving between controls.
bool TF_Telemarketing::FormKeyPress(QKeyEvent *) { return false; }

// Closing ---------------------------------------------------------------------------------------

void TF_Telemarketing::FormCloseQuery(bool &)
{
    // The caller's flag is left untouched, so a failure here shows a message but doesn't keep the
    // window open.
    try {
        CDS_MinhasVendas->close();
        CDS_Telemarketing->close();
        // "E" saves the kind boxes that FormShow restores with "L"; both use the same list of
        // names.
        F_Filtros_Telemarketing(u'E', this, listaDeComponentesFiltro);
    } catch (const std::exception &) {
        framework::showError(QStringLiteral("Erro ao gravar os filtros padrões do Telemarketing"));
    }
}
