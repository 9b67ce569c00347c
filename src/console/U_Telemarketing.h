#pragma once

#include "console/QueueGrid.h"
#include "console/QueueSearch.h"
#include "console/WeekStrip.h"
#include "framework/C_Single_Form.h"
#include "host/SavedFilters.h"

#include <QDate>
#include <QDateTime>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class TDMTelemarketing;

namespace dataset {
class ClientDataSet;
class Field;
class DataSource;
class Provider;
class Query;
class TableModel;
} // namespace dataset

namespace framework {
class BandedGridView;
class ToolButton;
} // namespace framework

namespace console {
class ClickThrottle;
class DueScheduleNotice;
class WeekdayPanel;
enum class KindBox;
} // namespace console

// The agent's console. Its first page is the week's queue of customers to call, narrowed on the
// workstation by weekday, by kind of entry and by a search; from it the agent starts calls,
// registers occurrences, schedules and opens the customer's profile.
class TF_Telemarketing : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_Telemarketing(QWidget *parent = nullptr);
    ~TF_Telemarketing() override;

    // Toolbar of the queue page.
    framework::ToolButton *B_Iniciar = nullptr;
    framework::ToolButton *B_RegistrarOcorrencia = nullptr;
    framework::ToolButton *B_NovoAgendamento = nullptr;
    framework::ToolButton *B_Perfil = nullptr;
    framework::ToolButton *B_AgendaSemanal = nullptr;
    framework::ToolButton *B_SolicitaCredito = nullptr;
    framework::ToolButton *B_ConsultaAgendamentos = nullptr;
    QAction *IniciarAtendimento1 = nullptr;
    QAction *Agendamento1 = nullptr;
    QAction *AlterarDiadeCompra1 = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabClientes = nullptr;
    QWidget *TabMinhasVendas = nullptr;

    // Filters of the queue page.
    QComboBox *DBLookupComboBox1 = nullptr;
    QCheckBox *ckbMeusClientes = nullptr;
    QCheckBox *ckbTodosClientes = nullptr;
    QCheckBox *ckbAgendados = nullptr;
    QCheckBox *ckbAtrasados = nullptr;
    QCheckBox *ckbSemAgenda = nullptr;
    QCheckBox *ckbVendas = nullptr;
    QCheckBox *ckbSemVendas = nullptr;

    // Dashboard: today's counters.
    QLabel *lblAtrasados = nullptr;
    QLabel *lblAgendados = nullptr;
    QLabel *lblFaltaAtender = nullptr;
    QLabel *lblVendas = nullptr;
    QLabel *lblNegativados = nullptr;

    // Search and week strip.
    QComboBox *ComboBoxPesquisa = nullptr;
    QFrame *pnlPesquisa = nullptr;
    QLineEdit *Edit2 = nullptr;
    QToolButton *btnLimparPesquisa = nullptr;
    QToolButton *SpBVoltar = nullptr;
    QFrame *pnlSemana = nullptr;
    QToolButton *btnSemanaAnterior = nullptr;
    QToolButton *btnProximaSemana = nullptr;
    std::array<console::WeekdayPanel *, 7> pnlDias{}; // pnlDomingo ... pnlSabado

    // The queue grid and the panel shown while it loads.
    QStackedWidget *pnlGrid = nullptr;
    QLabel *pnlCarregando = nullptr;
    framework::BandedGridView *cxGrid2DBBandedTableView1 = nullptr;

    QTimer *TimerConsulta = nullptr;
    QTimer *TimerControlaClick = nullptr;
    QTimer *TimerAgenda = nullptr;
    console::DueScheduleNotice *pnlAvisoAgenda = nullptr;

    dataset::Query *Q_Telemarketing = nullptr;
    dataset::Provider *DSP_Telemarketing = nullptr;
    dataset::ClientDataSet *CDS_Telemarketing = nullptr;
    dataset::DataSource *DTS_Telemarketing = nullptr;
    dataset::Query *Q_Empresa = nullptr;
    dataset::Provider *DSP_Empresa = nullptr;
    dataset::ClientDataSet *CDS_Empresa = nullptr;
    dataset::DataSource *DS_Empresa = nullptr;
    dataset::Query *Q_parametroCRM = nullptr;
    dataset::Query *Q_CardHOJE = nullptr;
    dataset::Query *Q_ValidaUsuario = nullptr;

    // State of the queue page.
    QDate dataAtual;
    int diaSemanaAtual = 0;
    QDate V_DataInicioSemana;
    console::WeekdayPanel *btnSemanaSelecionado = nullptr;
    int V_SemanaSelecionada = 0;
    FilterCheckBoxes listaDeComponentesFiltro;

    // Reloads the queue for the week shown and the my/all choice.
    void CarregaClientes();
    // Shows the entries of the ticked kinds listed under `day` (the whole week while searching).
    void FiltraClientes(const QDate &day);
    // 0 this week, 1 next week, 2 previous week.
    void MontaSemana(int mode);
    void SelecionaDia(console::WeekdayPanel *panel);
    void AtualizaContadores();
    void MostraQuantidadeDia(int day, int count);
    void AtualizaCardVendas();
    void AjustaColunasNome();
    void AplicaParametrosCallcenter();
    QDate DataDoDia(int day) const;
    // Reloads the queue after a call and finds the call's customer again.
    void recarregaFila();

    // "&Minhas Vendas": the orders the agent typed in a period.
    QComboBox *cmbEmpresaMinhasVendas = nullptr;
    QComboBox *cmbPeriodo = nullptr;
    QLineEdit *Data = nullptr;
    QLineEdit *DataFinal = nullptr;
    // "Pendentes", "Incompletos", "Em Expedição", "Expedidos", "Aprovados", "Cancelados",
    // "Faturados", "Reprovados".
    std::array<QCheckBox *, 8> ckbSituacoes{};
    QCheckBox *ckbVendasOutroAgente = nullptr;
    QToolButton *btnCancelarPedidos = nullptr;
    QToolButton *btnAlterarPedido = nullptr;
    QToolButton *btn_consultapedido = nullptr;
    QStackedWidget *pnlGridVendas = nullptr;
    QLabel *pnlCarregandoVendas = nullptr;
    framework::BandedGridView *cxGridMinhasVendas = nullptr;
    dataset::Query *Q_MinhasVendas = nullptr;
    dataset::Provider *DSP_MinhasVendas = nullptr;
    dataset::ClientDataSet *CDS_MinhasVendas = nullptr;
    dataset::DataSource *DS_MinhasVendas = nullptr;
    dataset::Query *Q_EmpresaMinhasVendas = nullptr;
    dataset::Provider *DSP_EmpresaMinhasVendas = nullptr;
    dataset::ClientDataSet *CDS_EmpresaEmpresaMinhasVendas = nullptr;

    // Reads the sales page again for its company, period and agent choice, filtered by the
    // situation boxes (only while the page is shown).
    void AbreMinhasVendas();
    void AplicaPeriodo();
    void FiltraSituacaoVendas();
    // Opens the call screen on the open call and shows it modally: "Insert" takes a new order;
    // "Edit" changes the order `sequencialPedido` of the sales page, reopened first. False when
    // the order may not be reopened (the agent was told why) and the screen was not shown.
    bool abreAtendimento(const QString &queryState, double sequencialPedido = 0);
    // Opens the order of the sales page again for a change, reading through the data module of
    // the call screen that will change it; false when it may not be (the agent was told why).
    bool ReabrePedido(double sequencialPedido, TDMTelemarketing &dm);
    void AjustaColunasNomeVendas();

    // Opens the call record of the open call (data::openCall()) for the customer, the agent and
    // the schedule served (0: none), and with `abrir` the call screen on it.
    void RegistraAtendimento(const QString &nomeContato, const QString &telefone, bool abrir, double agente,
                             double cliente, double idAgenda);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    bool FormKeyPress(QKeyEvent *event) override;
    void FormCloseQuery(bool &canClose) override;

    void B_NovoAgendamentoClick();
    void B_AgendaSemanalClick();
    void B_ConsultaAgendamentosClick();
    // The due schedules found since the last look, named in the notice strip. A failure to look
    // is left for the next minute: a background check does not interrupt the agent.
    void TimerAgendaTimer();
    // Shows the row of a schedule in today's list of the queue and focuses it.
    void selecionaAgendamento(double idAgendaCallcenter);

    void B_IniciarClick();
    void B_RegistrarOcorrenciaClick();
    // The profile and the credit request of the customer in focus on the page shown.
    void B_PerfilClick();
    void B_SolicitaCreditoClick();
    void btn_consultapedidoClick();
    void btnCancelarPedidosClick();
    void btnAlterarPedidoClick();

private:
    // The customer of the row in focus on the page shown; code 0 without one.
    struct ClienteFocado {
        double codigo = 0;
        QString cnpj;
        QString cnpjMatriz;
    };

    void createDataSets();
    void createToolbar();
    void createQueuePage();
    QWidget *createFilterBar();
    QWidget *createDashboard();
    void createSearchBox(QWidget *bar, QGridLayout *grid);
    QWidget *createWeekStrip();
    QWidget *createGridArea();
    void connectHandlers();

    void showCreditButton(int company);
    void loadCompanies(int company);
    void kindBoxClick(console::KindBox box);
    void meusTodosClick(QCheckBox *clicked);
    void ckbTodosClientesClick();
    void ComboBoxPesquisaChange();
    void Edit2Change();
    void btnLimparPesquisaClick();
    void backToCurrentWeek();
    void weekButtonClick(int mode);
    void weekdayPanelClick(int day);
    void TimerConsultaTimer();
    void DBLookupComboBox1CloseUp();

    void setSearchCriterion();
    // The week on the panels and the day picked in it (none after a change of week).
    struct WeekShown {
        console::WeekStrip week;
        console::WeekdayPanel *picked = nullptr;
    };
    WeekShown weekShown() const;
    // Loads the week now on the panels; when that fails, the week `before` comes back on the
    // panels, matching the rows kept.
    void carregaSemana(const WeekShown &before);
    // The customer's and then the agent's entity of the open call must be active; false when
    // the call stops (the agent was told why). An entity that cannot be read stops it too, or,
    // without `semEntidadeInterrompe`, ends the checks.
    bool entidadesAtivas(bool semEntidadeInterrompe);
    // The agent of the open call, chosen among the focused customer's; false when cancelled.
    bool escolheAgenteDaLinha();
    // The focused row's head office and name into the open call, and the warning when its
    // schedule was served already.
    void preparaAtendimento();
    // Whether the grid shows the queue's current row: the buttons act on that row only.
    bool hasFocusedRow() const;
    // The buttons that act on the focused row are enabled only while there is one.
    void atualizaBotoesLinha();
    // A field of the queue's current row.
    dataset::Field &linha(const QString &campo) const;
    console::NameColumn nameColumn() const;
    // The open call's view of the console: its company and the customer row in focus.
    void shareFocusedRow();
    void showAgentColumn();
    void setDashboard(int atrasados, int agendados, int faltaAtender, int negativados);
    void writeWeekLabels();
    console::WeekdayPanel *todayPanel() const;
    double selectedCompany() const;
    QString tipoVisualizacao();
    bool searching() const;
    dataset::TableModel *queueModel() const;

    void createSalesDataSets();
    void createSalesPage();
    void setupSalesGrid();
    void connectSalesHandlers();
    void preparaMinhasVendas(int company);
    void PageControl1Change();
    double empresaMinhasVendas() const;
    // The days of the period chosen (a preset one from the server's date); false, after telling
    // the agent, when they are missing or wrong.
    bool periodoMinhasVendas(QDate &inicio, QDate &fim);
    void filtraSituacoes();
    void salesListChanged();
    void atualizaBotoesVenda();
    dataset::Field &venda(const QString &campo) const;
    ClienteFocado clienteFocado() const;
    // The screens the page hands an order or a customer to.
    void abreCancelamentoPedido(double sequencialPedido);
    void abrePerfilCliente(const ClienteFocado &cliente);

    console::WeekStrip week_;
    QDateTime ultimaVerificacaoAgenda_; // server time of the last look for due schedules
    console::ClickThrottle *clickThrottle_ = nullptr;
    console::QueueBands bands_{};
    std::optional<bool> loadedForMeusClientes_; // what the rows loaded are for
};

// The console of the module; points at the newest one.
extern TF_Telemarketing *F_Telemarketing;
