#pragma once

#include "framework/C_Single_Form.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace dataset {
class DataSet;
class DataSource;
class Query;
} // namespace dataset

namespace framework {
class BandedGridView;
class GridView;
} // namespace framework

// One existing order, read-only: header, situation, the customer's credit, items, discounts,
// delivery, freight, notes, export and shipment data and the distribution over a chain's stores.
// The console opens Q_DetalhesPedido on the order before showing it; the window writes nothing.
class TF_TelemarketingConsultaPedido : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingConsultaPedido(QWidget *owner = nullptr);

    dataset::Query *Q_DetalhesPedido = nullptr;
    dataset::Query *Q_Empresas = nullptr;
    dataset::Query *Q_Cliente = nullptr;
    dataset::Query *Q_Credito_Cliente = nullptr;
    dataset::Query *Q_Observacoes = nullptr;
    dataset::Query *Q_Item_Pedido = nullptr;
    dataset::Query *Q_ModalidadePadrao = nullptr;
    dataset::Query *Q_LocalEntrega = nullptr;
    dataset::Query *Q_HistoricoReentrega = nullptr;
    dataset::Query *Q_Categoria = nullptr;
    dataset::Query *Q_ItemDistribuicaoRede = nullptr;
    dataset::Query *Q_PPL_TABELA_PRECO = nullptr;
    dataset::DataSource *DS_DetalhesPedido = nullptr;
    dataset::DataSource *DS_Empresa = nullptr;
    dataset::DataSource *DS_Credito_Cliente = nullptr;
    dataset::DataSource *DS_Observacoes = nullptr;
    dataset::DataSource *DS_Item_Pedido = nullptr;
    dataset::DataSource *DS_LocalEntrega = nullptr;
    dataset::DataSource *DS_HistoricoReentrega = nullptr;
    dataset::DataSource *DS_ItemDistribuicaoRede = nullptr;
    dataset::DataSource *DS_ModalidadePadrao = nullptr;

    bool vPERMITE_LIBERAR_PRECO_VENDA = false;
    bool vExibirQtdeNegociadaMixProduto = false;
    double v_indice_moeda = 0;
    int FGridRecord = -1; // the item row under the mouse

    // Header.
    QLabel *lblSituacaoPedido = nullptr;
    QFrame *pnlSecao = nullptr;
    QFrame *pnlNotaDevolucao = nullptr;
    QFrame *pnlEquipeVenda = nullptr;
    QFrame *pnlSituacaoPagamento = nullptr;
    QLabel *lblLimitePedido = nullptr;
    QGroupBox *grpCredito = nullptr;
    // The credit figures by row ("Limite Crédito", "Débito", "Saldo", "Limite p/ Pedido",
    // "Pedidos Pendentes", "Tolerância Categ."), for the customer and for the chain.
    std::array<QLabel *, 6> lblCreditoCliente{};
    std::array<QLabel *, 6> lblCreditoRede{};

    QTabWidget *PageControl1 = nullptr;
    QWidget *tsProdutos = nullptr;
    QWidget *tsDescontos = nullptr;
    QWidget *tsEntrega = nullptr;
    QWidget *tsFretes = nullptr;
    QWidget *tsObservacoes = nullptr;
    QWidget *tsExportacao = nullptr;
    QWidget *tsRemessa = nullptr;
    QWidget *tsDistribuicaoRede = nullptr;

    // "&Produtos".
    framework::GridView *cxGridItensDBTV = nullptr;
    QCheckBox *ckbDistribuicaoRede = nullptr;
    QGroupBox *grpMixProdutos = nullptr;
    QLabel *lblPrecoMinimo = nullptr; // "* Preço unitário venda menor que o preço mínimo permitido"

    // "&Descontos".
    QFrame *pnlDescontoPromocional = nullptr;
    QLabel *lblNotaSuframa = nullptr;
    QFrame *pnlDescontoFinanceiro = nullptr;
    QFrame *pnlDescontoEspecial = nullptr;

    // "&Entrega".
    QFrame *pnlNumeroReservado = nullptr;
    QTabWidget *pcEntrega = nullptr;
    QWidget *tsLocal = nullptr;
    QWidget *tsHistoricoReentrega = nullptr;
    QRadioButton *rbEnderecoPrincipal = nullptr;
    QRadioButton *rbOutro = nullptr;
    QComboBox *cmbLocalEntrega = nullptr;
    std::array<QLabel *, 4> lblLocalEntrega{}; // district, city, postal code, state of the place
    framework::GridView *cxGridHistoricoReentrega = nullptr;

    // "&Fretes".
    QComboBox *cmbModalidadeFrete = nullptr;
    QCheckBox *ckbCobrarFrete = nullptr;

    // "&Observações".
    QTabWidget *pcObservacoes = nullptr;

    // "E&xportação".
    QFrame *pnlExportacao = nullptr;

    // "Distribuição Rede".
    framework::BandedGridView *cxGridDistribuicao = nullptr;
    int bandProduto = 0;
    int bandDistribuicao = 0;

    // The label showing `fieldName` of the order header, the customer's credit or the notes.
    QLabel *campo(const QString &fieldName) const;

    void ajustaPainelCredito();
    void atualizaCorSituacaoPedido();
    void Visualiza_Descontos();
    void Visualiza_LocalEntrega();
    void Visualiza_Exportacao();
    void mostraFolder();
    void ValidaIndiceDolar();
    void validaNumeroReservado();
    void GerenciaQtdeNegociadaPorPedido();
    void ItemPreenchePrecoMinimo();

protected:
    void FormShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A label that shows one field of a dataset's current row, with its mask.
    struct FieldText {
        QLabel *label;
        dataset::DataSet *dataSet;
        QString fieldName;
    };

    void createDataSets();
    void createControls();
    QWidget *createHeader();
    QWidget *createCreditPanel();
    QWidget *createProdutos();
    QWidget *createDescontos();
    QWidget *createEntrega();
    QWidget *createFretes();
    QWidget *createObservacoes();
    QWidget *createExportacao();
    QWidget *createRemessa();
    QWidget *createDistribuicao();
    QLabel *addField(QWidget *parent, dataset::DataSet *dataSet, const QString &fieldName, int minimumWidth = 0);
    void mostraCampos();

    void abreCredito();
    void abreItens();
    void mostraModalidadeFrete();
    void mostraLocalEscolhido();
    void mostraDistribuicao();
    void mostraMensagemPrecoMinimo();
    void PageControl1Change();
    void cxGridItensDBTVCustomDrawCell(int row, bool current, QColor &foreground, QColor &background) const;
    double pedido(const char *fieldName) const;
    QString pedidoTexto(const char *fieldName) const;
    bool codigoPaisDolar() const; // the company's country is the one priced in a foreign currency

    std::vector<FieldText> fieldTexts_;
};

namespace orders {
// What the console does for "Consultar Pedido": the order in the company chosen on the console,
// shown modally over `owner` and released afterwards.
void consultaPedido(QWidget *owner, double sequencialPedido, double codigoEmpresa);
} // namespace orders
