#pragma once

#include "data/DataSetChain.h"

#include <QObject>
#include <QString>

namespace data {
class CallScreenHandlers;
}

// The datasets the call screen, the customer profile and their dialogs share. Screens set the
// parameters, open the caches and bind their grids and labels to the binding points; the module
// gives each dataset its statement, masks and update settings.
//
// Every dataset starts closed; parameters keep their values between openings. Creating and
// destroying an instance empties the session's scratch items of the order being taken.
class TDMTelemarketing : public QObject {
    Q_OBJECT
public:
    // The owner is the call screen (which then receives the hooks of the order datasets), the
    // customer profile's application, or the console for a transient lookup. The new instance
    // becomes the process-wide DMTelemarketing.
    explicit TDMTelemarketing(QObject *owner = nullptr);
    ~TDMTelemarketing() override;

    // The price tables offered for the order (cds_tabelapreco, left open): the customer's own
    // tables with the current one, or else the agent's. Returns the statement it ran.
    QString ConsultaTabelaPreco(double codigoCliente, double codigoRepresentante, double tabelaPrecoDescentralizada,
                                double codigoEmpresa, double sequencialTabelaPreco);
    // The order categories offered (CDS_Categoria, left open) and the default one; 0, after a
    // warning, when there is none.
    double buscaCategoriasPedido(double codigoCliente, double codigoRepresentante, double codigoEmpresa);
    // The default billing species of an order; falls back to the company's default from
    // Q_ParametrosVendas, which the caller has open.
    double buscaEspecieCobrancaPadrao(double condicaoPagamento, double categoria, double codigoCliente,
                                      double codigoEmpresa);

    // The update settings a statement's columns take when it opens (the chains here apply them
    // themselves): the one key column, and the columns never written.
    static void SetFlagKey(dataset::DataSet &dataSet, const QStringList &keys);
    static void SetFlagField(dataset::DataSet &dataSet, const QStringList &fields, dataset::ProviderFlags flags);

    // Current order: "Insert" while a new order is taken, "Edit" while one is changed; the call
    // screen points the item fields at the scratch items or the order's items accordingly.
    QString Query_State;
    dataset::DataSource *DTS_Item = nullptr;
    dataset::ClientDataSet *CDS_Item = nullptr;

    // Sales graphs (keyed lists 19: customers shown, 20: day calendar).
    dataset::Query *Q_ClausulaInGraficos;
    dataset::Query *Q_GraficoFaturamento;
    dataset::Query *Q_GraficoProdutos;
    dataset::Query *Q_GraficoProdutoMes;

    // Purchase history.
    dataset::Query *Q_UltimasCompras;
    dataset::Provider *DSP_UltimasCompras;
    dataset::ClientDataSet *CDS_UltimasCompras;
    dataset::DataSource *DST_UltimasCompras;
    dataset::Query *Q_UltimasComprasProduto;
    dataset::Provider *DTS_UltimasComprasProduto;
    dataset::ClientDataSet *CDS_UltimasComprasProduto;
    dataset::DataSource *DS_UltimasComprasProduto;

    // Customer.
    dataset::Query *Q_Cliente;
    dataset::Provider *DSP_Cliente;
    dataset::ClientDataSet *CDS_Cliente;
    dataset::DataSource *DsCliente;
    dataset::Query *Q_MatrizFilial;
    dataset::Query *Q_logoTipoAnaliseCredito;
    dataset::Provider *DTS_logoTipoAnaliseCredito;
    dataset::ClientDataSet *CDS_logoTipoAnaliseCredito;
    dataset::DataSource *DS_logoTipoAnaliseCredito;
    dataset::Query *Q_Bloqueio;
    dataset::Provider *DSP_Bloqueio;
    dataset::ClientDataSet *CDS_Bloqueio;
    dataset::DataSource *DS_Bloqueio;
    dataset::Query *Q_Ocorrencias;
    dataset::Provider *DSP_Ocorrencias;
    dataset::ClientDataSet *CDS_Ocorrencias;
    dataset::DataSource *DS_Ocorrencias;
    dataset::Query *Q_BO;
    dataset::Provider *DSP_BO;
    dataset::ClientDataSet *CDS_BO;
    dataset::DataSource *DS_BO;

    // Finance and credit of the customer.
    dataset::Query *Q_Financeiro;
    dataset::Provider *DSP_Financeiro;
    dataset::ClientDataSet *CDS_Financeiro;
    dataset::DataSource *DTS_Financeiro;
    dataset::Query *Q_FinanceiroRede;
    dataset::Provider *DSP_FinanceiroRede;
    dataset::ClientDataSet *CDS_FinanceiroRede;
    dataset::DataSource *DTS_FinanceiroRede;
    dataset::Query *Q_DadosCredito;
    dataset::Provider *DSP_DadosCredito;
    dataset::ClientDataSet *CDS_DadosCredito;
    dataset::DataSource *DsDadosCredito;
    dataset::Query *Q_TitulosReceber;
    dataset::Provider *DSP_TitulosReceber;
    dataset::ClientDataSet *CDS_TitulosReceber;
    dataset::DataSource *DTS_TitulosReceber;

    // Order header and items.
    dataset::Query *Q_Pedido;
    dataset::Provider *DSP_Pedido;
    dataset::ClientDataSet *CDS_Pedido;
    dataset::DataSource *DTS_Pedido;
    dataset::Query *Q_TempItemPedido;
    dataset::Provider *DSP_TempItemPedido;
    dataset::ClientDataSet *CDS_TempItemPedido;
    dataset::DataSource *DTS_TempItemPedido;
    dataset::Query *Q_ItemPedidoEdicao;
    dataset::Provider *DSP_ItemPedidoEdicao;
    dataset::ClientDataSet *CDS_ItemPedidoEdicao;
    dataset::DataSource *DTS_ItemPedidoEdicao;
    dataset::Query *Q_ItemPedido;

    // Chain-store distribution.
    dataset::Query *Q_ItemDistribuicaoRede;
    dataset::Provider *DSP_ItemDistribuicaoRede;
    dataset::ClientDataSet *CDS_ItemDistribuicaoRede;
    dataset::DataSource *DTS_ItemDistribuicaoRede;
    dataset::Query *Q_LocalizaColuna;

    // Price tables, price consultation, price function, campaigns, commercial agreements.
    dataset::Query *Q_TabelaPreco;
    dataset::Provider *DTS_TabelaPreco;
    dataset::ClientDataSet *cds_tabelapreco;
    dataset::DataSource *DS_TabelaPreco;
    dataset::Query *Q_VerificaTabelaPrecoCliente;
    dataset::Query *Q_ConsultaPrecos;
    dataset::Provider *DSP_ConsultaPrecos;
    dataset::ClientDataSet *CDS_ConsultaPrecos;
    dataset::DataSource *DTS_ConsultaPrecos;
    dataset::Query *Q_PPL_TABELA_PRECO;
    dataset::Query *Q_Campanha;
    dataset::Provider *DTS_Campanha;
    dataset::ClientDataSet *CDS_Campanha;
    dataset::DataSource *DS_Campanha;
    dataset::Query *Q_AcordoComercial;
    dataset::Provider *DSP_AcordoComercial;
    dataset::ClientDataSet *CDS_AcordoComercial;

    // Payment conditions, billing species, order categories.
    dataset::Query *Q_CondicaoPagamento;
    dataset::Provider *DSP_CondicaoPagamento;
    dataset::ClientDataSet *CDS_CondicaoPagamento;
    dataset::DataSource *DS_CondicaoPagamento;
    dataset::Query *Q_Cobranca;
    dataset::Provider *DSP_Cobranca;
    dataset::ClientDataSet *CDS_Cobranca;
    dataset::DataSource *DTS_Cobranca;
    dataset::Query *Q_EspecieCobranca;
    dataset::Query *Q_Categoria;
    dataset::Provider *DSP_Categoria;
    dataset::ClientDataSet *CDS_Categoria;
    dataset::DataSource *DTS_Categoria;
    dataset::Query *Q_Categoria_Limite;

    // Sales and call-centre parameters of the company.
    dataset::Query *Q_ParametroVenda;
    dataset::Query *Q_ParametrosVendas;
    dataset::Query *Q_Parametro;
    dataset::Provider *DSP_Parametro;
    dataset::ClientDataSet *cds_parametro;
    dataset::DataSource *DS_Parametro;
    dataset::Query *Q_Parametros;
    dataset::Query *Q_ParametrosCallCenter;
    dataset::Query *Q_ParametroCallcenter;

    // Credit figures for the order checks.
    dataset::Query *Q_LimiteCliente;
    dataset::Query *Q_Credito_Cliente;
    dataset::Provider *DSP_Credito_Cliente;
    dataset::ClientDataSet *CDS_Credito_Cliente;
    dataset::DataSource *DTS_Credito_Cliente;
    dataset::Query *Q_Credito_Rede;
    dataset::Provider *DSP_Credito_Rede;
    dataset::ClientDataSet *CDS_Credito_Rede;
    dataset::DataSource *DTS_Credito_Rede;

    // Other lookups of the order header and items.
    dataset::Query *Q_ModalidadePadrao;
    dataset::Provider *DSP_ModalidadePadrao;
    dataset::ClientDataSet *CDS_ModalidadePadrao;
    dataset::DataSource *DTS_ModalidadePadrao;
    dataset::Query *Q_TabelaCliente;
    dataset::Query *Q_UltimoPedido;
    dataset::Query *Q_PercentualAgente;
    dataset::Query *Q_Representante;
    dataset::Query *Q_ClienteSintegra;
    dataset::Query *Q_Linha;
    dataset::Query *Q_ValorTotalPedido;
    dataset::Query *Q_ItensComprados;
    dataset::Query *Q_Agente;
    dataset::Provider *DSP_Agente;
    dataset::ClientDataSet *CDS_Agente;
    dataset::DataSource *DTS_Agente;
    dataset::Query *Q_ClientePedido;
    dataset::Provider *DSP_ClientePedido;
    dataset::ClientDataSet *CDS_ClientePedido;
    dataset::DataSource *DTS_ClientePedido;
    dataset::Query *Q_LocalEntrega;
    dataset::Provider *DSP_LocalEntrega;
    dataset::ClientDataSet *CDS_LocalEntrega;
    dataset::DataSource *DTS_LocalEntrega;

private:
    void createHistoryDataSets();
    void createCustomerDataSets();
    void createFinanceDataSets();
    void createOrderDataSets();
    void createDistributionDataSets();
    void createPriceTableDataSets();
    void createPriceDataSets();
    void createPaymentDataSets();
    void createParameterDataSets();
    void createCreditDataSets();
    void createLookupDataSets();
    void attachCallScreenHooks();

    dataset::Query *query(const data::StatementDefinition &definition);
    void chain(const data::ChainDefinition &definition, dataset::Query *&query, dataset::Provider *&provider,
               dataset::ClientDataSet *&cache, dataset::DataSource *&source);
    void chain(const data::ChainDefinition &definition, dataset::Query *&query, dataset::Provider *&provider,
               dataset::ClientDataSet *&cache);

    // The call screen when it owns this instance.
    data::CallScreenHandlers *callScreen() const;
    // Empties the session's scratch items of the order being taken.
    void DataModuleDestroy();
    // Stages the new order's items again after the connection was opened anew (the new server
    // session starts without the scratch rows of the lost one), from what the order holds.
    void restageOrderItems();

    db::Connection &connection_;
    int reconnectListener_ = 0;
};

// The newest live instance; every screen reaches the module through it.
extern TDMTelemarketing *DMTelemarketing;
