#pragma once

#include "dataset/TableModel.h"
#include "framework/C_Single_Form.h"

#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDMTelemarketing;

namespace framework {
class BandedGridView;
class DBText;
class GridView;
} // namespace framework

namespace customers {
class SalesCharts;
}

// One customer studied outside a call: credit situation and limits, receivable titles,
// registration, blocks, past occurrences, the latest orders with their items and the sales of
// the last twelve months. The agent may cancel one of the listed orders from here. The window
// has a data module of its own for its lifetime.
class TF_TelemarketingPerfilCliente : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingPerfilCliente(QWidget *parent = nullptr);
    ~TF_TelemarketingPerfilCliente() override;

    // Loads everything about the customer and shows the window modally; returns when the agent
    // closes it. `quantidade` orders are listed (0: all); `cnpjMatriz` is empty for a customer
    // outside a chain.
    void carregaTelemarketingPerfilCliente(double codigoCliente, int quantidade, double codigoEmpresa,
                                           const QString &cnpj, const QString &cnpjMatriz);

    TDMTelemarketing *DM = nullptr;

    QLabel *lblTitulo = nullptr;

    // Upper pages: the latest orders and the charts.
    QTabWidget *PageControlCompras = nullptr;
    QWidget *TabUltimasCompras = nullptr;
    QWidget *TabGraficos = nullptr;
    QGroupBox *GroupBoxUltimasCompras = nullptr;
    QPushButton *btnListarTodasCompras = nullptr;
    QPushButton *btnCancelarPedidos = nullptr;
    framework::BandedGridView *cxGridUltimasCompras = nullptr;
    int bandaCortes = -1;
    QLineEdit *edtDescricaoProduto = nullptr;
    customers::SalesCharts *Graficos = nullptr;

    // Lower pages.
    QTabWidget *PageControlPerfil = nullptr;
    QWidget *TabCreditos = nullptr;
    QWidget *TabTitulos = nullptr;
    QWidget *TabDadosCadastrais = nullptr;
    QWidget *TabBloqueio = nullptr;
    QWidget *TabOcorrencias = nullptr;
    QGroupBox *GroupBoxSituacaoCredito = nullptr;
    QGroupBox *GroupBoxLimiteCredito = nullptr;
    // LIMITE_CREDITO, LIMITE_PEDIDO, PEDIDOS_PENDENTES, SALDO, LIMITE_DEBITO, ULTIMO_BLOQUIEO.
    std::array<framework::DBText *, 6> lblLimites{};
    QCheckBox *ckbLiquidados = nullptr;
    QCheckBox *ckbEmAberto = nullptr;
    framework::GridView *cxGridTitulos = nullptr;
    framework::GridView *cxGridBloqueio = nullptr;
    framework::GridView *cxGridOcorrencias = nullptr;

    // "Listar Todas as Compras" and "Cancelar Pedidos".
    void btnListarTodasComprasClick();
    void btnCancelarPedidosClick();
    // Narrows the list to the products whose description holds the text typed.
    void filtraUltimasCompras();
    // Loads the chart page shown, while the charts are shown.
    void carregaGraficos();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    QWidget *createPurchasesPages();
    QWidget *createLastPurchasesPage();
    void createLastPurchasesGrid(QWidget *parent);
    QWidget *createProfilePages();
    QWidget *createCreditsPage();
    QWidget *createReceivablesPage();
    QWidget *createRegistrationPage();
    QWidget *createBlocksPage();
    QWidget *createOccurrencesPage();
    void connectHandlers();

    void carregaTitulosReceber();
    void exibeLimiteCredito();
    void carregaClientesGraficos();
    void reabreUltimasCompras(double qtd);
    void atualizaTituloCompras();
    // The title takes the toolbar's width but for the leave button.
    void ajustaTitulo(int larguraBarra);
    void pintaUltimasCompras(const dataset::TableModel::Cell &cell, dataset::TableModel::CellStyle &style) const;

    double codigoCliente_ = 0;
    double codigoEmpresa_ = 0;
    QString cnpj_;
    QString cnpjMatriz_;
};

namespace customers {
// What the console does for "Perfil do Cliente": the profile of the customer (its 10 latest
// orders, the current company) shown modally and released afterwards, also when loading fails.
void mostraPerfilCliente(double codigoCliente, const QString &cnpj, const QString &cnpjMatriz);
} // namespace customers
