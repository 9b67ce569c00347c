#pragma once

#include "attendance/ProductFilter.h"
#include "data/CallScreenHandlers.h"
#include "dataset/TableModel.h"
#include "framework/C_Global_Form7.h"
#include "host/SavedFilters.h"
#include "orders/ItemDialogOwner.h"
#include "orders/ItemRules.h"

#include <QString>
#include <array>
#include <functional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class TDMTelemarketing;
class TNumEdit;
class TkwDBEdit;

namespace customers {
class SalesCharts;
}
namespace dataset {
class ClientDataSet;
}
namespace framework {
class BandedGridView;
class DBLookupComboBox;
class DBMemo;
class DBText;
class GridView;
class ToolButton;
} // namespace framework

// The screen an agent works in during a call: the customer's profile, the price consultation of
// the customer's table, the order taken by phone (a new one in "Insert" mode, an open one being
// changed in "Edit" mode) and the end of the call. It owns the shared data module for its
// lifetime and receives the hooks of the order datasets.
class TF_TelemarketingAtendimento : public TCF_Global_Form7,
                                    public data::CallScreenHandlers,
                                    public orders::ItemDialogOwner {
    Q_OBJECT
public:
    explicit TF_TelemarketingAtendimento(QWidget *parent = nullptr);
    ~TF_TelemarketingAtendimento() override;

    // Opens a call screen on the open call (data::openCall()) in `state` ("Insert": a new order;
    // "Edit": the order `sequencialPedido` reopened for change), shows it modally and frees it.
    // `prepara` runs on the new screen before it takes its state (the change's reopening reads
    // through the screen's data module); when it answers false the screen is freed unshown.
    // False when the screen was not shown.
    static bool abreAtendimento(const QString &state, double sequencialPedido, QWidget *parent = nullptr,
                                const std::function<bool(TF_TelemarketingAtendimento &)> &prepara = {});

    // "Insert" or "Edit", with the order being changed; called before the screen is shown.
    void setQueryState(const QString &vQueryState, double vSequencialPedidoEdicao);

    TDMTelemarketing *DM = nullptr;

    // Screen state.
    double SequencialPedidoEdicao = 0;
    bool atendimentoFinalizado = false;
    bool TelemarketingPedidoAtendimento = false;
    bool permissao_cadastro = false;
    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    int IgnorarLimiteCreditoMatriz = 0;
    bool permiteResize = true;
    FilterCheckBoxes listaDeComponentesFiltro;
    double ultimaTabelaSelecionada = 0;
    double ultimaCategoriaSelecionada = 0;
    double vCondicaoDescontoValor = 0;
    double vCondicaoDescontoAcrescer = 0;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool vExisteValorAbaixoMinimo = false; // some item sells below its minimum price
    orders::ItemRuleState itemRegras;      // sequencial_linha, xPeso, MediaQuantidade, valor_total_pedido

    // Toolbar.
    QFrame *pnlAtendimentoAndamento = nullptr;
    QLabel *lblTempoAtendimento = nullptr;
    framework::ToolButton *B_RegistrarOcorrencia = nullptr;
    framework::ToolButton *B_Cortes = nullptr;
    framework::ToolButton *B_UltimasCompras = nullptr;
    framework::ToolButton *B_Finalizar = nullptr;
    QWidget *pnlEspacador = nullptr;
    QFrame *pnlPedido = nullptr;
    framework::DBText *lblNumeroPedido = nullptr;

    // Header strip.
    framework::DBLookupComboBox *DBLookupComboBoxSelecionaAgente = nullptr;
    framework::DBLookupComboBox *DBLookupComboBox3 = nullptr;     // category
    framework::DBLookupComboBox *DBLookupTabelaPreco = nullptr;
    framework::DBLookupComboBox *DBLookupComboBox1 = nullptr;     // payment condition
    QFrame *pnlCampanha = nullptr;
    framework::DBLookupComboBox *DBLkC_CampanhaFIFO = nullptr;
    QLabel *lblCodigoCliente = nullptr;
    QLabel *lblTituloNomeCliente = nullptr; // the company's name for customers' names
    QLabel *lblNomeCliente = nullptr;
    QToolButton *lblEnderecos = nullptr;
    QToolButton *lblContatos = nullptr;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabPerfil = nullptr;
    QWidget *TabAtendimento = nullptr;
    QWidget *TabResumo = nullptr;

    // "Perfil".
    QTabWidget *PageControlPerfil = nullptr;
    QTabWidget *PageControlHistorico = nullptr;
    QWidget *TabGraficos = nullptr;
    QGroupBox *GroupBoxLimiteCredito = nullptr;
    QLabel *lblTituloLimiteCredito = nullptr;
    std::array<framework::DBText *, 6> lblCreditos{}; // LIMITE_CREDITO ... ULTIMO_BLOQUIEO
    QLabel *imgFoto = nullptr;
    QCheckBox *ckbLiquidados = nullptr;
    QCheckBox *ckbEmAberto = nullptr;
    framework::GridView *cxGridTitulos = nullptr;
    framework::GridView *cxGridBloqueio = nullptr;
    framework::GridView *cxGridOcorrencias = nullptr;
    framework::GridView *cxGridBO = nullptr;
    QGroupBox *GroupBoxUltimasCompras = nullptr;
    framework::GridView *cxGridUltimasCompras = nullptr;
    QPlainTextEdit *memDescricaoCompra = nullptr;
    QPushButton *btnListarTodasCompras = nullptr;
    customers::SalesCharts *Graficos = nullptr; // made when the charts' page is first shown

    // "Atendimento".
    QRadioButton *rbCodigo = nullptr;
    QRadioButton *rbDescricao = nullptr;
    QLineEdit *EdtPesquisa = nullptr;
    QCheckBox *ckbTodosProdutos = nullptr;
    QCheckBox *ckbFiltroPedidoAtual = nullptr;
    QCheckBox *ckbFiltroUltimaCompra = nullptr;
    QCheckBox *ckbFiltroJaComprados = nullptr;
    QCheckBox *ckbFiltroNuncaComprados = nullptr;
    QCheckBox *ckbFiltroPromocoes = nullptr;
    QCheckBox *ckbFiltroCortes = nullptr;
    QLabel *lblQtdePretendida = nullptr;
    TNumEdit *edtQtdePretendida = nullptr;
    QPushButton *btnIncluirProduto = nullptr;
    QStackedWidget *pnlGradeProdutos = nullptr;
    QLabel *pnlTabelaPreco = nullptr; // caption panel behind the product grid
    framework::BandedGridView *cxGridConsultaPrecos = nullptr;
    std::array<framework::DBText *, 3> lblTotaisAtendimento{}; // volumes, weight, value
    QTimer *TimerConsulta = nullptr;
    QTimer *Timer1 = nullptr;

    // "Resumo do Pedido".
    framework::DBLookupComboBox *DBLookupComboBox5 = nullptr; // billing species
    QWidget *pnlSituacaoPagamento = nullptr;
    framework::DBText *lblSituacaoPagamento = nullptr;
    QToolButton *btnHistoricoPagamento = nullptr;
    QWidget *pnlUltimoBloqueio = nullptr;
    TkwDBEdit *edtPedidoCliente = nullptr;
    TkwDBEdit *edtDataEntrega = nullptr;
    QGroupBox *GroupBoxCreditoCliente = nullptr;
    QGroupBox *GroupBoxCreditoRede = nullptr;
    std::array<framework::DBText *, 4> lblCreditoCliente{}; // limit, debit, pending, balance
    std::array<framework::DBText *, 4> lblCreditoRede{};
    QGroupBox *pnlFrete = nullptr;
    framework::DBLookupComboBox *dblkModalidadeFrete = nullptr;
    QCheckBox *ckbCobrarFrete = nullptr;
    QLabel *lblValorFrete = nullptr;
    TkwDBEdit *edtValorFrete = nullptr;
    QCheckBox *ckbEnderecoPrincipal = nullptr;
    QCheckBox *ckbOutro = nullptr;
    framework::DBLookupComboBox *DBLookupComboBox2 = nullptr; // delivery place
    QCheckBox *ckbDistribuicaoRede = nullptr;
    QGroupBox *GroupBoxMix = nullptr;
    TkwDBEdit *edtQuantidadePrevista = nullptr;
    framework::DBText *lblRestanteMix = nullptr;
    QTabWidget *PageControlItens = nullptr;
    QWidget *TabProdutos = nullptr;
    QWidget *TabDistribuicaoRede = nullptr;
    QWidget *TabRemessa = nullptr;
    QWidget *TabObservacoes = nullptr;
    framework::GridView *cxGridItens = nullptr;
    QPushButton *btnEditarRegistro = nullptr;
    QPushButton *btnExcluirRegistro = nullptr;
    QPushButton *btnIncluirRegistro = nullptr; // "Incluir Novo Registro"
    QPushButton *btnCalcular = nullptr;
    QLabel *pnlPrecoMinimo = nullptr;
    framework::BandedGridView *cxGridDistribuicaoRede = nullptr;
    int bandaItemDistribuicao = -1;
    int bandaDistribuicao = -1;
    QPushButton *btnDestinos = nullptr;
    QLineEdit *edtClienteRemessa = nullptr;
    QPushButton *btnClienteRemessa = nullptr;
    framework::DBMemo *memObservacao = nullptr;
    std::array<framework::DBText *, 3> lblTotaisResumo{};

    // Header rules.
    void preparaPedido();
    void defineCategoriaPadrao();
    void abreQuerys();
    void buscaEspecieCobrancaCliente();
    void exibeSituacaoPagamento();
    void configuraFrete();
    void aplicaModalidadeFrete();
    void aplicaCobrancaFrete();
    void carregaCampanhas();
    void travaCabecalho();
    bool clienteBloqueado(double codigoCliente);
    bool ValidaTabelaPreco();

    // Profile.
    // The profile in two steps: what the header needs, at opening; the pages, after the first paint.
    void carregaPerfilCabecalho();
    void carregaPaginasPerfil(); // credit, receivables, registration, blocks, occurrences, returns
    void exibeLimiteCredito();
    void atualizaLimiteCredito();
    void carregaTitulosReceber();
    void carregaGraficos();

    // Price consultation.
    void carregaConsultaPrecos();
    // What the opening leaves for after the first paint: keyed list 12 of the consultation's
    // products and the profile pages. Runs once; anything that needs them calls it first.
    void concluiAbertura();
    void aplicaFiltroProdutos();
    void filtraGradeProdutos();
    void carregaItensPedidoEdicao();
    void ajustaQtdePretendida();
    void destacaFaixaPretendida();
    void ajustaColunasTabelaPreco(const QString &numeroTabela, double codigoEmpresa, double codigoRepresentante,
                                  double codigoCliente);
    void mostraGradeProdutos(bool shown, const QString &caption = {});

    // Chain distribution: the rows of the order's items over its stores.
    void montarGridDistribuicaoRede();
    void inserePedidoDistribuicao();
    void reabreDistribuicao();
    // The current distribution row's total with slot `coluna` taking `novoValor` (null: 0).
    double calculaTotalDistribuido(const QVariant &novoValor, int coluna) const;
    // The refusal of a quantity typed for slot `coluna` of the current row; empty when accepted.
    QString validaQuantidadeDistribuida(int coluna, const QVariant &novoValor) const;
    void cxGridDistribuicaoRedeExit();
    // The order's items against the stock, where the table negotiates quantities and the company
    // cuts orders automatically (opening the distribution page, finalizing): false at the first
    // item short of stock; a distributed order stops there instead.
    bool verificaSaldoDistribuicao();
    // Stock test of one product of the order (`texto` names it to the agent): the boxes available
    // for sale plus those the order already holds must cover `quantidade` boxes; the agent is told
    // when they do not.
    bool verificaSaldoProduto(const QString &texto, double pedido, double produto, double quantidade);

    // Screen.
    void organizaBarraFerramentas();
    void focaPrimeiroCampoVazio();
    void PageControl1Change();

    // Items (their rules live in src/orders) and finalization.
    // Adds the consultation's current product; `novoRegistro`: from "  &Incluir Produto" or "Incluir
    // Novo Registro", where the agent may type another product's code in the item dialog.
    void incluirProduto(bool novoRegistro = false);
    void adicionaProduto(bool novoRegistro);
    void ItemPreenchePrecoMinimo() override;
    void sincronizaItensConsulta();
    void garantePedidoGravado(); // the header stored before the order's first item
    void gravaQtdePrevista();
    void recalculaRestanteMix(bool pelaNegociada = false);
    bool validaFinalizacao();
    bool finalizarPedido();
    void excluiPedido();
    double sequencial_pedido = 0; // the order being finalized
    double condicaoDescontoAcrescer() const override { return vCondicaoDescontoAcrescer; }
    bool exibirQtdeNegociadaMixProduto() const override { return vExibirQtdeNegociadaMixProduto; }

    // The open call's customer and working company, and the agent chosen in the header.
    double codigoCliente() const;
    double codigoEmpresa() const;
    double codigoRepresentante() const;
    bool modoEdicao() const;
    // The order's items as the screen lists them: those of the order being changed ("Edit") or
    // the staged ones ("Insert").
    dataset::ClientDataSet &itensDoPedido() const;
    // A sales parameter of the working company; 0 when they are not read.
    double parametroVendas(const QString &field) const;

    // Data module hooks.
    void CDS_ConsultaPrecosAfterOpen(dataset::DataSet &dataSet) override;
    void CDS_PedidoAfterInsert(dataset::DataSet &dataSet) override;
    void CDS_PedidoBeforePost(dataset::DataSet &dataSet) override;
    void Q_TempItemPedidoBeforeOpen(dataset::DataSet &dataSet) override;
    void Q_TempItemPedidoAfterScroll(dataset::DataSet &dataSet) override;
    void CDS_TempItemPedidoAfterOpen(dataset::DataSet &dataSet) override;
    void CDS_TempItemPedidoBeforePost(dataset::DataSet &dataSet) override;
    void CDS_TempItemPedidoAfterPost(dataset::DataSet &dataSet) override;
    void CDS_TempItemPedidoAfterScroll(dataset::DataSet &dataSet) override;
    void CDS_ItemPedidoEdicaoBeforePost(dataset::DataSet &dataSet) override;
    void CDS_ItemPedidoEdicaoBeforeDelete(dataset::DataSet &dataSet) override;
    void CDS_ItemDistribuicaoRedeBeforePost(dataset::DataSet &dataSet) override;

protected:
    void FormShow() override;
    void FormCloseQuery(bool &canClose) override;
    bool FormKeyDown(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Controls.
    void createToolbar();
    QWidget *createHeaderStrip();
    QWidget *createProfilePage();
    QWidget *createCreditsPage();
    QWidget *createReceivablesPage();
    QWidget *createRegistrationPage();
    QWidget *createBlocksPage();
    QWidget *createOccurrencesPage();
    QWidget *createLastPurchasesPage();
    QWidget *createAttendancePage();
    QWidget *createProductGrid();
    QWidget *createSummaryPage();
    QWidget *createSummaryHeader();
    QWidget *createFreightPanel();
    QWidget *createItemPages();
    QWidget *createDistributionPage();
    void createItemGrid();
    void connectHandlers();
    void connectSelectors();

    // Handlers.
    void Timer1Timer();
    void TimerConsultaTimer();
    void ckbTodosProdutosClick();
    void ckbFiltroClick();
    void rgPesquisaClick();
    void EdtPesquisaEnter();
    void B_RegistrarOcorrenciaClick();
    void B_CortesClick();
    void B_UltimasComprasClick();
    void B_FinalizarClick();
    void btnListarTodasComprasClick();
    void lblEnderecosClick();
    void lblContatosClick();
    void btnDestinosClick();
    void btnHistoricoPagamentoClick();
    void btnEditarRegistroClick();
    void btnExcluirRegistroClick();
    void btnCalcularClick();
    bool faltaQtdePretendida();
    void cancelaEdicaoItens();
    void atualizaBotoesItens();
    void edtQtdePretendidaExit();
    void recalculaPrecosMix();
    void PageControlItensChange();

    void DBLookupTabelaPrecoDropDown();
    void DBLookupTabelaPrecoCloseUp();
    void DBLookupTabelaPrecoExit();
    void DBLookupComboBox1DropDown();
    void DBLookupComboBox1CloseUp();
    void DBLookupComboBox3CloseUp();
    void DBLookupComboBox3Exit();
    void DBLookupComboBoxSelecionaAgenteCloseUp();
    void DBLkC_CampanhaFIFODropDown();
    void DBLkC_CampanhaFIFOCloseUp();
    void DBLookupComboBox5CloseUp();
    void ckbOutroClick();
    void ckbEnderecoPrincipalClick();
    void ckbDistribuicaoRedeClick();

    // Helpers of the rules.
    bool tabelaBloqueada() const;
    void avisaTabelaBloqueada() const;
    void retornaUltimaTabela();
    void reabreCondicoes();
    void lerNegociacaoTabela();
    void reabreCobranca(double especie);
    double especieCobrancaPadrao();
    bool cabecalhoEmEdicao() const;
    void setCampoPedido(const QString &field, const QVariant &value);
    void bindItemDataSet();
    void mostraPaginaDistribuicao(bool shown);
    void ajustaEnderecoEntrega(bool principal);
    void verificaSintegra();
    void pintaGradeProdutos(const dataset::TableModel::Cell &cell, dataset::TableModel::CellStyle &style) const;
    attendance::ProductFilterBoxes filterBoxes() const;
    QList<double> produtosComprados();
    double consultaParam(const QString &name) const;

    QVariantList produtosListados_;      // the consultation's products, for keyed list 12
    bool listaProdutosPendente_ = false; // keyed list 12 does not hold them yet
    bool perfilPendente_ = false;        // the profile pages are not loaded yet
    int linhasDistribuicaoCompletas_ = -1; // the distribution rows last read complete, one per item
};

// The call screen while one is open.
extern TF_TelemarketingAtendimento *F_TelemarketingAtendimento;
