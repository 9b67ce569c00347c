/*
 * Fills the order window from the single header row in Q_DetalhesPedido, which consultaPedido
 * opens before the window is shown. FormShow drives everything: it opens the dependent queries
 * with keys taken from the header, then lets small methods decide which panels, tabs and colours
 * apply. Order matters there, because later steps read queries and flags left by earlier ones: the
 * credit needs the customer, the items need the currency index, and the reserved number needs the
 * category. Labels tied to fields are written last, by mostraCampos, once their datasets are open.
 * The items grid asks for its colours row by row and shows a hint through the event filter.
 */
#include "orders/U_TelemarketingConsultaPedido.h"

#include "data/DataSetChain.h"
#include "data/SharedStatements.h"
#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/ConsultaPedidoSql.h"
#include "orders/DiscountLines.h"
#include "orders/MinimumPrices.h"
#include "orders/OrderSituation.h"
#include "orders/PriceFunction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <memory>

using Type = dataset::Param::Type;

namespace {

constexpr double countryPricedInDollars = 5860;
const QString money = QStringLiteral("#,###,###,##0.00");
const QColor selectedBackground(0x0A, 0x24, 0x6A);

// Codes, keys and sequences are bound as floats throughout this window, matching the double that
// pedido() returns.
data::ParamDefinition number(const char *name) { return {QString::fromLatin1(name), Type::Float}; }

// Index of the credit rows whose customer's figure gives way to the chain's.
constexpr int creditoLimite = 0, creditoDebito = 1, creditoSaldo = 2, creditoLimitePedido = 3, creditoPendentes = 4,
              creditoTolerancia = 5;

} // namespace

TF_TelemarketingConsultaPedido::TF_TelemarketingConsultaPedido(QWidget *owner) : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_TelemarketingConsultaPedido"));
    setWindowTitle(QStringLiteral("Detalhe Pedido"));
    createDataSets();
    createControls();
}

// Only defines the queries, their parameters and their data sources; none is opened here. Some
// handlers attached below use labels and panels that are still null at this point, which works
// because they run on opening, after the controls have been built.
void TF_TelemarketingConsultaPedido::createDataSets()
{
    db::Connection &connection = Global_Library->DBXConnection;
    // These queries are created with the window as owner and live as long as it does, unlike the
    // short-lived ones that ValidaIndiceDolar and Visualiza_Descontos hold in a unique_ptr.
    const auto query = [&](const char *name, const QString &sql, std::vector<data::ParamDefinition> params) {
        return data::newQuery(connection, {QString::fromLatin1(name), sql, std::move(params)}, this);
    };
    const auto source = [this](dataset::Query *q, const char *name) {
        return new dataset::DataSource(*q, QString::fromLatin1(name), this);
    };
    namespace sql = orders::consulta;

    Q_DetalhesPedido = query("Q_DetalhesPedido", sql::detalhesPedido(),
                             {number("CODIGO_EMPRESA"), number("SEQUENCIAL_PEDIDO")});
    // Masks are set after each opening, when the fields of the result are there to receive them.
    Q_DetalhesPedido->afterOpen.attach([](dataset::DataSet &pedido) {
        data::setMasks(pedido, {{{QStringLiteral("DESCONTO_PROMOCIONAL")}, QStringLiteral(",0.000000")},
                                {{QStringLiteral("DESCONTO_ESPECIAL"), QStringLiteral("DESCONTO_DUPLICATA"),
                                  QStringLiteral("VALOR_FRETE")},
                                 QStringLiteral(",0.00")}});
    });
    DS_DetalhesPedido = source(Q_DetalhesPedido, "DS_DetalhesPedido");
    Q_Empresas = query("Q_Empresas", sql::empresas(), {number("CODIGO_EMPRESA")});
    DS_Empresa = source(Q_Empresas, "DS_Empresa");
    Q_Cliente = query("Q_Cliente", sql::cliente(), {number("CODIGO_ENTIDADE")});
    // Decided again at every opening of the customer, so the panel follows the row just read.
    Q_Cliente->afterOpen.attach([this](dataset::DataSet &cliente) {
        pnlSecao->setVisible(cliente.fieldByName(QStringLiteral("TEM_SECAO")).asFloat() > 0);
    });
    Q_Credito_Cliente = query("Q_Credito_Cliente", sql::creditoCliente(),
                              {{QStringLiteral("DATA_ENTREGA"), Type::DateTime},
                               number("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                               number("CODIGO_EMPRESA"),
                               number("SEQUENCIAL_CATEGORIA_PEDIDO"),
                               number("CODIGO_CLIENTE")});
    Q_Credito_Cliente->afterOpen.attach([this](dataset::DataSet &credito) {
        data::setMasks(credito,
                       {{{QStringLiteral("VALOR_LIMITE_PEDIDO"), QStringLiteral("VALOR_TOLERANCIA_CTG"),
                          QStringLiteral("VALOR_LIMITE_PEDIDO_REDE"), QStringLiteral("VALOR_CREDITO_TOTAL"),
                          QStringLiteral("VALOR_DEBITO_FINANCEIRO"), QStringLiteral("VALOR_DEBITO_PEDIDOS_PENDENTES"),
                          QStringLiteral("VALOR_DEBITO_PED_EXIBICAO"), QStringLiteral("VALOR_DEBITO_TOTAL"),
                          QStringLiteral("VALOR_DISPONIVEL"), QStringLiteral("VALOR_DISPONIVEL_EXIBICAO")},
                         money}});
        // A balance of exactly zero already counts as exhausted: 0.00 is red, 0.01 is dark blue.
        const QColor colour = credito.fieldByName(QStringLiteral("VALOR_DISPONIVEL")).asFloat() <= 0
                                  ? QColor(Qt::red)
                                  : QColor(0, 0, 0x80);
        // Both balances get the colour because ajustaPainelCredito later shows either the
        // customer's or the chain's.
        for (QLabel *saldo : {lblCreditoCliente[creditoSaldo], lblCreditoRede[creditoSaldo]})
            saldo->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    });
    DS_Credito_Cliente = source(Q_Credito_Cliente, "DS_Credito_Cliente");
    Q_Observacoes = query("Q_Observacoes", sql::observacoes(), {number("SEQUENCIAL_PEDIDO")});
    DS_Observacoes = source(Q_Observacoes, "DS_Observacoes");
    Q_Item_Pedido = query("Q_Item_Pedido", sql::itemPedido(), {number("V_INDICE_DOLAR"), number("SEQUENCIAL_PEDIDO")});
    DS_Item_Pedido = source(Q_Item_Pedido, "DS_Item_Pedido");
    Q_ModalidadePadrao = data::newQuery(connection, data::statements::modalidadePadrao(), this);
    DS_ModalidadePadrao = source(Q_ModalidadePadrao, "DS_ModalidadePadrao");
    Q_LocalEntrega = query("Q_LocalEntrega", sql::localEntrega(),
                           {number("LOCAL_ENTREGA"), number("CODIGO_CLIENTE"), number("SEQUENCIAL_LOCAL_ENTREGA")});
    DS_LocalEntrega = source(Q_LocalEntrega, "DS_LocalEntrega");
    // Opened only for orders flagged REENTREGA; see Visualiza_LocalEntrega.
    Q_HistoricoReentrega = query("Q_HistoricoReentrega", sql::historicoReentrega(), {number("SEQUENCIAL_PEDIDO")});
    DS_HistoricoReentrega = source(Q_HistoricoReentrega, "DS_HistoricoReentrega");
    Q_Categoria = query("Q_Categoria", sql::categoria(), {number("SEQUENCIAL_CATEGORIA_PEDIDO")});
    Q_ItemDistribuicaoRede = data::newQuery(connection, data::statements::itemDistribuicaoRede(), this);
    Q_ItemDistribuicaoRede->afterOpen.attach([](dataset::DataSet &distribuicao) {
        data::setMasks(distribuicao, {{{QStringLiteral("TOTAL_DISTRIBUIDO"), QStringLiteral("PESO_ITEM")},
                                       QStringLiteral("###,###0.000")},
                                      {{QStringLiteral("QUANTIDADE_ITEM")}, QStringLiteral("###,###0")}});
    });
    DS_ItemDistribuicaoRede = source(Q_ItemDistribuicaoRede, "DS_ItemDistribuicaoRede");
    // Not opened in this class; ItemPreenchePrecoMinimo hands it to fillMinimumPrices as the
    // source of the price table.
    Q_PPL_TABELA_PRECO = data::newQuery(connection, data::statements::pplTabelaPreco(), this);
}

// Reading the order ------------------------------------------------------------------------------

double TF_TelemarketingConsultaPedido::pedido(const char *fieldName) const
{
    return Q_DetalhesPedido->fieldByName(QString::fromLatin1(fieldName)).asFloat();
}

QString TF_TelemarketingConsultaPedido::pedidoTexto(const char *fieldName) const
{
    return Q_DetalhesPedido->fieldByName(QString::fromLatin1(fieldName)).asString();
}

// Decides three things: whether ValidaIndiceDolar reads a currency index, whether abreItens may
// show totals to three places, and whether validaNumeroReservado may show its panel.
bool TF_TelemarketingConsultaPedido::codigoPaisDolar() const
{
    return F_Config(QStringLiteral("codigo_pais_empresa")).toDouble() == countryPricedInDollars;
}

// Searches the registered labels in order, ignoring case. If two datasets show a field of the same
// name, the label registered first is returned; an unknown name gives a null pointer.
QLabel *TF_TelemarketingConsultaPedido::campo(const QString &fieldName) const
{
    for (const FieldText &text : fieldTexts_)
        if (text.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return text.label;
    return nullptr;
}

// Copies the texts once and does not follow later changes, so it has to run again after a dataset
// is reopened. A closed or empty dataset, or a field missing from it, blanks the label instead of
// leaving an old text.
void TF_TelemarketingConsultaPedido::mostraCampos()
{
    for (const FieldText &text : fieldTexts_) {
        const dataset::Field *field = text.dataSet->active() ? text.dataSet->findField(text.fieldName) : nullptr;
        // displayText() carries the mask set when the dataset was opened, so amounts appear
        // formatted.
        text.label->setText(field && !text.dataSet->isEmpty() ? field->displayText() : QString());
    }
}

// Showing ----------------------------------------------------------------------------------------

void TF_TelemarketingConsultaPedido::FormShow()
{
    // The header must already be open here: the company and nearly all the other keys used below
    // come from its row.
    const double empresa = pedido("CODIGO_EMPRESA");
    pnlEquipeVenda->setVisible(F_Busca_Valor(QStringLiteral("ZELTA_VEN.PARAMETROS"),
                                             QStringLiteral("FILTRO_DIGITACAO_PEDIDO"),
                                             QStringLiteral("CODIGO_EMPRESA"), empresa)
                                   .toString() == u"E");
    // Known before abreItens, because the minimum price warning is shown only to users with this
    // permission. A null in the column is read as 0, and only exactly 1 grants it.
    vPERMITE_LIBERAR_PRECO_VENDA = F_Busca_Valor(QStringLiteral("ZELTA_RH.FUNCIONARIO"),
                                                 QStringLiteral("coalesce(PERMITE_LIBERAR_PRECO_VENDA, 0)"),
                                                 QStringLiteral("USERNAME"), F_Usuario_Atual())
                                       .toDouble() == 1;
    pnlNotaDevolucao->setVisible(!Q_DetalhesPedido->fieldByName(QStringLiteral("NOTA_DEVOLUCAO")).isNull());

    Q_Empresas->close();
    Q_Empresas->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_Empresas->open();
    // Needs Q_Empresas open for its company parameter and must precede abreItens, which passes the
    // resulting index to the item query.
    ValidaIndiceDolar();

    // The customer is found by its entity code, not by CODIGO_CLIENTE; abreCredito then takes the
    // customer code from the row opened here.
    Q_Cliente->close();
    Q_Cliente->paramByName(QStringLiteral("CODIGO_ENTIDADE")).setAsFloat(pedido("CODIGO_ENTIDADE_CLIENTE"));
    Q_Cliente->open();
    abreCredito();

    Q_Observacoes->close();
    Q_Observacoes->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido("SEQUENCIAL_PEDIDO"));
    Q_Observacoes->open();
    // The minimum prices of the items depend on it, so it is known before they are read.
    vExibirQtdeNegociadaMixProduto = pedidoTexto("TIPO_QTDE_NEGOCIADA") == u"P" &&
                                     pedido("VARIACAO_UNIDADE_VENDIDA") == 1;
    abreItens();
    Q_ModalidadePadrao->close();
    Q_ModalidadePadrao->paramByName(QStringLiteral("codigo_cliente")).setAsFloat(pedido("CODIGO_CLIENTE"));
    Q_ModalidadePadrao->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(empresa);
    Q_ModalidadePadrao->open();
    mostraModalidadeFrete();

    // "D" labels the limit as per day; any other value labels it as per order.
    lblLimitePedido->setText(Q_Cliente->fieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO")).asString() == u"D"
                                 ? QStringLiteral("Limite p/ Dia")
                                 : QStringLiteral("Limite p/ Pedido"));
    ajustaPainelCredito();
    atualizaCorSituacaoPedido();
    Visualiza_Descontos();
    Visualiza_LocalEntrega();
    Visualiza_Exportacao();
    mostraFolder();
    mostraDistribuicao();
    pnlSituacaoPagamento->setVisible(pedidoTexto("TIPO_ESPECIE_COBRANCA") == u"CT");
    // The page always starts on the products, whichever tabs the steps above have shown or hidden.
    PageControl1->setTabVisible(PageControl1->indexOf(tsFretes), true);
    PageControl1->setCurrentWidget(tsProdutos);
    GerenciaQtdeNegociadaPorPedido();
    // Hidden first because validaNumeroReservado returns without touching the panel when the
    // company's country is another one.
    pnlNumeroReservado->setVisible(false);
    validaNumeroReservado();
    // Last, so that the labels find their datasets open and their masks in place.
    mostraCampos();
}

// The credit is asked for this order's delivery date, payment condition, company and category, not
// for the customer alone. Q_Cliente must be open, since the customer code is taken from its row.
// Opening the query also runs the handler that sets the masks and colours the balance.
void TF_TelemarketingConsultaPedido::abreCredito()
{
    Q_Credito_Cliente->close();
    Q_Credito_Cliente->paramByName(QStringLiteral("CODIGO_CLIENTE"))
        .setAsFloat(Q_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat());
    Q_Credito_Cliente->paramByName(QStringLiteral("DATA_ENTREGA"))
        .setAsDateTime(Q_DetalhesPedido->fieldByName(QStringLiteral("DATA_ENTREGA")).asDateTime());
    Q_Credito_Cliente->paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))
        .setAsFloat(pedido("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    Q_Credito_Cliente->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(pedido("CODIGO_EMPRESA"));
    Q_Credito_Cliente->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setAsFloat(pedido("SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q_Credito_Cliente->open();
}

// Reopens the items with the currency index, formats them and fills in their minimum prices.
// ValidaIndiceDolar and vExibirQtdeNegociadaMixProduto must be settled before the call.
void TF_TelemarketingConsultaPedido::abreItens()
{
    const bool dolar = codigoPaisDolar();
    // Outside that country the item query receives index 0, whatever value was held before.
    if (!dolar)
        v_indice_moeda = 0;
    Q_Item_Pedido->close();
    Q_Item_Pedido->paramByName(QStringLiteral("V_INDICE_DOLAR")).setAsFloat(v_indice_moeda);
    Q_Item_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido("SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido->open();

    // An order priced in the foreign currency counts its totals to three places.
    const bool tresCasas = dolar && F_Config(QStringLiteral("moeda_estrangeira1")).toDouble() == v_indice_moeda;
    // With moeda_estrangeira1 at 2, an order of index 2 shows totals such as 10.500 and an order
    // of index 1 shows 10.50. The country test in tresCasas is needed as well: elsewhere the index
    // is 0 and would match a setting of 0.
    data::setMasks(*Q_Item_Pedido, {{{QStringLiteral("DESCONTO")}, money},
                                    {{QStringLiteral("VALOR_UNITARIO"), QStringLiteral("VALOR_UNITARIO_FATURAMENTO")},
                                     QStringLiteral("###,##0.0000")},
                                    {{QStringLiteral("PRECO_CUSTO"), QStringLiteral("PESO_MINIMO_EXPEDICAO"),
                                      QStringLiteral("VALOR_TOTAL_FATURAMENTO")},
                                     QStringLiteral("###,##0.00")},
                                    {{QStringLiteral("QUANTIDADE_FATURAMENTO"), QStringLiteral("QUANTIDADE_AUXILIAR"),
                                      QStringLiteral("QUANTIDADE_EXPEDIDO"), QStringLiteral("PESO_ITEM")},
                                     QStringLiteral("###,###0.000")},
                                    {{QStringLiteral("QUANTIDADE_ITEM")}, QStringLiteral("###,###0")},
                                    {{QStringLiteral("VALOR_TOTAL"), QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO")},
                                     tresCasas ? QStringLiteral("###,###0.000") : money}});
    // The footer has a format of its own, so the choice of decimals is repeated here to keep the
    // sum in step with its column.
    cxGridItensDBTV->setFooterSummary(QStringLiteral("VALOR_TOTAL"), framework::GridView::Summary::Sum,
                                      tresCasas ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0.00"));
    // Works on the rows just read, so it has to follow every reopening of the items.
    ItemPreenchePrecoMinimo();
}

// The rules of the window -----------------------------------------------------------------------

void TF_TelemarketingConsultaPedido::ValidaIndiceDolar()
{
    // Leaves v_indice_moeda untouched in other countries; abreItens sets it to 0 for them.
    if (!codigoPaisDolar())
        return;
    // Created without an owner: the unique_ptr alone releases this query when the method ends.
    const std::unique_ptr<dataset::Query> indice(
        data::newQuery(Global_Library->DBXConnection,
                       {QStringLiteral("Q_IndiceMoeda"),
                        orders::consulta::indiceMoeda(),
                        {{QStringLiteral("NUMERO_TABELA"), Type::Text}, number("CODIGO_EMPRESA")}},
                       nullptr));
    indice->paramByName(QStringLiteral("NUMERO_TABELA")).setAsString(pedidoTexto("NUMERO_TABELA"));
    indice->paramByName(QStringLiteral("CODIGO_EMPRESA"))
        .setAsFloat(Q_Empresas->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    indice->open();
    // The index belongs to the order's price table within the company, so two orders of one
    // company can carry different ones.
    v_indice_moeda = indice->fieldByName(QStringLiteral("CODIGO_INDICE")).asFloat();
}

void TF_TelemarketingConsultaPedido::ItemPreenchePrecoMinimo()
{
    // A closed order gets neither minimum prices nor the warning.
    if (pedido("FECHADO") > 0)
        return;
    // Has to come before the warning is evaluated: mostraMensagemPrecoMinimo can only show the
    // label, so hiding it afterwards would lose a warning just raised.
    if (pedido("VARIACAO_UNIDADE_VENDIDA") > 0)
        lblPrecoMinimo->setVisible(false);
    // The price arguments come from the order header, so the minimums reflect the terms of this
    // order. The mix flag is the one FormShow derived from TIPO_QTDE_NEGOCIADA and
    // VARIACAO_UNIDADE_VENDIDA.
    orders::fillMinimumPrices(*Q_Item_Pedido, *Q_PPL_TABELA_PRECO,
                              orders::orderPriceArguments(*Q_DetalhesPedido, pedido("CODIGO_EMPRESA")),
                              pedido("QUANTIDADE_PREVISTA"), vExibirQtdeNegociadaMixProduto,
                              orders::MinimumPriceRows{true, true});
    mostraMensagemPrecoMinimo();
}

// Shows the warning as soon as one item outside a campaign is below its minimum, and stops there.
// Rows are read by number, so the current item does not move.
void TF_TelemarketingConsultaPedido::mostraMensagemPrecoMinimo()
{
    if (!vPERMITE_LIBERAR_PRECO_VENDA)
        return;
    const int campanha = Q_Item_Pedido->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).index();
    // Items with a nonzero ID_CAMPANHA_FIFO are exempt. The grid's cell drawing applies the same
    // test, and both have to change together, or the label and the red rows would disagree.
    for (int row = 0; row < Q_Item_Pedido->recordCount(); ++row)
        if (Q_Item_Pedido->value(row, campanha).toDouble() == 0 && orders::belowMinimum(*Q_Item_Pedido, row)) {
            lblPrecoMinimo->setVisible(true);
            return;
        }
}

// Chooses between the customer's figures and the chain's. With CGC_MATRIZ filled and
// IGNORAR_LIMITE_CREDITO_MATRIZ at 0, the chain's six labels appear and the customer keeps only
// the debit. With the flag at 1, or without a head office, the customer's six figures appear and
// the chain's are hidden.
void TF_TelemarketingConsultaPedido::ajustaPainelCredito()
{
    const QString matriz = Q_Cliente->fieldByName(QStringLiteral("CGC_MATRIZ")).asString();
    const bool rede = !matriz.isEmpty() &&
                      Q_Cliente->fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ")).asFloat() != 1;
    for (QLabel *label : lblCreditoRede)
        label->setVisible(rede);
    // Looked up by object name, so the caption has to keep this name and stay inside grpCredito.
    grpCredito->findChild<QLabel *>(QStringLiteral("lblCaptionRede"))->setVisible(rede);
    for (int row : {creditoLimite, creditoSaldo, creditoLimitePedido, creditoPendentes, creditoTolerancia})
        lblCreditoCliente[row]->setVisible(!rede);
    // The customer's debit stays visible even beside the chain's figures.
    lblCreditoCliente[creditoDebito]->setVisible(true);
    if (!rede)
        ckbDistribuicaoRede->setChecked(false);
}

void TF_TelemarketingConsultaPedido::atualizaCorSituacaoPedido()
{
    // An order that fits no situation keeps the label as it was.
    const orders::OrderSituation *situation = orders::situationByText(pedidoTexto("SITUACAO_PED"));
    if (!situation)
        return;
    // The label's palette is copied, changed and set back, so its other colour roles survive. The
    // text is white on every situation's colour.
    QPalette palette = lblSituacaoPedido->palette();
    palette.setColor(QPalette::Window, situation->colour);
    palette.setColor(QPalette::WindowText, Qt::white);
    lblSituacaoPedido->setPalette(palette);
}

// Collects what the agent, the customer and their agreements allow into DiscountRights and leaves
// the decision to discountLines; this method only applies the answer to the tab and its panels.
void TF_TelemarketingConsultaPedido::Visualiza_Descontos()
{
    const std::unique_ptr<dataset::Query> q(
        data::newQuery(Global_Library->DBXConnection,
                       {QStringLiteral("Q_Descontos"),
                        orders::consulta::descontos(),
                        {number("CODIGO_EMPRESA"), number("CODIGO_REPRESENTANTE"), number("CODIGO_CLIENTE"),
                         number("ID_ESPECIE_COBRANCA"), number("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                         number("SEQUENCIAL_CATEGORIA_PEDIDO")}},
                       nullptr));
    // Each parameter bears the name of the header field that feeds it, so one loop fills them all.
    // A parameter whose header field has another name would have to be set apart.
    for (const char *name : {"CODIGO_EMPRESA", "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "ID_ESPECIE_COBRANCA",
                             "SEQUENCIAL_CONDICAO_PAGAMENTO", "SEQUENCIAL_CATEGORIA_PEDIDO"})
        q->paramByName(QString::fromLatin1(name)).setAsFloat(pedido(name));
    q->open();
    const auto value = [&q](const char *name) { return q->fieldByName(QString::fromLatin1(name)).asFloat(); };
    orders::DiscountRights rights;
    rights.agenteDescontoPromocional = int(value("AGENTE_DESCONTO_PROMOCIONAL"));
    rights.agenteDescontoConcedido = int(value("AGENTE_DESCONTO_CONCEDIDO"));
    rights.agenteDescontoEspecial = int(value("AGENTE_DESCONTO_ESPECIAL"));
    rights.clientePermiteDescontoEspecial = int(value("PERMITIR_DESCONTO_ESPECIAL"));
    rights.suframa = q->fieldByName(QStringLiteral("SUFRAMA")).asString();
    rights.validadeSuframa = q->fieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA")).asDateTime();
    // The order's own issue date goes along with the SUFRAMA validity, so an old order does not
    // depend on the day it is consulted.
    rights.emissaoPedido = Q_DetalhesPedido->fieldByName(QStringLiteral("DATA_EMISSAO")).asDateTime();
    rights.acordoPromocional = value("ACORDO_DESCONTO_PROMOCIONAL");
    rights.acordoFinanceiro = value("ACORDO_DESCONTO_FINANCEIRO");
    rights.acordoEspecial = value("ACORDO_DESCONTO_ESPECIAL");

    const orders::DiscountLines lines = orders::discountLines(rights);
    // The tab and its lines are decided separately; the tab's visibility is not derived here from
    // the panels.
    PageControl1->setTabVisible(PageControl1->indexOf(tsDescontos), lines.page);
    pnlDescontoPromocional->setVisible(lines.promocional);
    lblNotaSuframa->setVisible(lines.notaSuframa);
    pnlDescontoFinanceiro->setVisible(lines.financeiro);
    pnlDescontoEspecial->setVisible(lines.especial);
}

// Sequence 0 in the order stands for the customer's main address; any other value points to one of
// the customer's delivery places. The address choice, the list and the texts are all set from that
// number.
void TF_TelemarketingConsultaPedido::Visualiza_LocalEntrega()
{
    const double local = pedido("SEQUENCIAL_LOCAL_ENTREGA");
    Q_LocalEntrega->close();
    // Only tells the query whether a separate place is used: sequence 15 passes 1, and sequence 0
    // passes 0. The order's own place is picked out of the rows afterwards.
    Q_LocalEntrega->paramByName(QStringLiteral("LOCAL_ENTREGA")).setAsFloat(local != 0 ? 1 : 0);
    Q_LocalEntrega->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(pedido("CODIGO_CLIENTE"));
    Q_LocalEntrega->paramByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setAsFloat(0);
    Q_LocalEntrega->open();
    rbEnderecoPrincipal->setChecked(local == 0);
    rbOutro->setChecked(local != 0);

    cmbLocalEntrega->clear();
    for (Q_LocalEntrega->first(); !Q_LocalEntrega->eof(); Q_LocalEntrega->next()) {
        const dataset::Field &key = Q_LocalEntrega->fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"));
        // Rows without a key are left out of the list. The two-argument arg() replaces both
        // markers in one pass, so a percent sign followed by a digit in a code or address stays as
        // it is. Code 3 and "Rua A" give "3 - Rua A".
        if (!key.isNull())
            cmbLocalEntrega->addItem(
                QStringLiteral("%1 - %2").arg(
                    Q_LocalEntrega->fieldByName(QStringLiteral("CODIGO_LOCAL")).asString(),
                    Q_LocalEntrega->fieldByName(QStringLiteral("ENDERECO_LOCAL_ENTREGA")).asString()),
                key.asFloat());
    }
    // Keys are stored and searched as doubles. When none matches, findData returns -1 and the box
    // is left with nothing selected.
    cmbLocalEntrega->setCurrentIndex(cmbLocalEntrega->findData(local));
    // The loop above has run to the end of the rows, so the texts need the row to be located anew.
    mostraLocalEscolhido();

    pcEntrega->setTabVisible(pcEntrega->indexOf(tsLocal), true);
    pcEntrega->setCurrentWidget(tsLocal);
    // Closed even when it will not be reopened, so the history of a previous showing cannot
    // remain. The tab appears only if the order is flagged and the query returns rows: a flagged
    // order without history hides it too.
    Q_HistoricoReentrega->close();
    Q_HistoricoReentrega->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido("SEQUENCIAL_PEDIDO"));
    bool reentregas = false;
    if (pedido("REENTREGA") == 1) {
        Q_HistoricoReentrega->open();
        reentregas = !Q_HistoricoReentrega->isEmpty();
    }
    pcEntrega->setTabVisible(pcEntrega->indexOf(tsHistoricoReentrega), reentregas);
    cxGridHistoricoReentrega->setVisible(reentregas);
}

// Falls back to the first row when the order's place is not among the rows, and blanks the four
// labels when there are no rows.
void TF_TelemarketingConsultaPedido::mostraLocalEscolhido()
{
    // The texts of the order's own delivery place (the list holds every place of the customer).
    if (Q_LocalEntrega->isEmpty() ||
        !Q_LocalEntrega->locate(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), pedido("SEQUENCIAL_LOCAL_ENTREGA")))
        Q_LocalEntrega->first();
    // The order must match lblLocalEntrega: district, city, postal code, state. The array needs at
    // least as many names as there are labels.
    const char *fields[] = {"BAIRRO_LOCAL_ENTREGA", "CIDADE_LOCAL_ENTREGA", "CEP_LOCAL_ENTREGA", "UF_LOCAL_ENTREGA"};
    for (std::size_t i = 0; i < lblLocalEntrega.size(); ++i)
        lblLocalEntrega[i]->setText(Q_LocalEntrega->isEmpty()
                                        ? QString()
                                        : Q_LocalEntrega->fieldByName(QString::fromLatin1(fields[i])).asString());
}

void TF_TelemarketingConsultaPedido::Visualiza_Exportacao()
{
    // The state comes from the credit query, so abreCredito must have run; "EX" is the value that
    // brings up the export panel.
    pnlExportacao->setVisible(Q_Credito_Cliente->fieldByName(QStringLiteral("UF")).asString() == u"EX");
}

// Opens the category of the order and shows the tabs it calls for. The query stays open on
// purpose: validaNumeroReservado reads the same row later in FormShow.
void TF_TelemarketingConsultaPedido::mostraFolder()
{
    Q_Categoria->close();
    Q_Categoria->paramByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        .setAsFloat(pedido("SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q_Categoria->open();
    if (Q_Categoria->isEmpty()) {
        PageControl1->setTabVisible(PageControl1->indexOf(tsExportacao), false);
        return;
    }
    PageControl1->setTabVisible(PageControl1->indexOf(tsExportacao),
                                Q_Categoria->fieldByName(QStringLiteral("SUB_OPERACAO")).asString() == u"EXP");
    PageControl1->setTabVisible(PageControl1->indexOf(tsRemessa),
                                Q_Categoria->fieldByName(QStringLiteral("GERAR_NOTA_REMESSA")).asFloat() == 1);
}

void TF_TelemarketingConsultaPedido::validaNumeroReservado()
{
    if (!codigoPaisDolar())
        return;
    // Relies on mostraFolder having opened the category; a closed or empty query hides the panel.
    pnlNumeroReservado->setVisible(
        Q_Categoria->active() && !Q_Categoria->isEmpty() &&
        Q_Categoria->fieldByName(QStringLiteral("UTILIZA_NUMERACAO_NF_RESERVADA")).asFloat() == 1);
}

void TF_TelemarketingConsultaPedido::GerenciaQtdeNegociadaPorPedido()
{
    // An order that came from another one never shows the mix group, even with the negotiated
    // quantity flag set: origin 120 hides it, origin 0 leaves the flag to decide.
    const bool semOrigem = pedido("SEQUENCIAL_PEDIDO_ORIGEM") == 0;
    grpMixProdutos->setVisible(semOrigem && vExibirQtdeNegociadaMixProduto);
}

void TF_TelemarketingConsultaPedido::mostraModalidadeFrete()
{
    cmbModalidadeFrete->clear();
    // Each entry carries its freight code as data, so the order's mode is selected by code and not
    // by description. A code missing from the list leaves the box without a selection.
    for (Q_ModalidadePadrao->first(); !Q_ModalidadePadrao->eof(); Q_ModalidadePadrao->next())
        cmbModalidadeFrete->addItem(
            Q_ModalidadePadrao->fieldByName(QStringLiteral("DESC_MODALIDADE")).asString(),
            Q_ModalidadePadrao->fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE")).asFloat());
    cmbModalidadeFrete->setCurrentIndex(cmbModalidadeFrete->findData(pedido("CODIGO_MODALIDADE_FRETE")));
    ckbCobrarFrete->setChecked(pedido("COBRAR_FRETE_VENDA") == 1);
}

// Shows how the items are spread over the stores of a chain. The query returns up to 50 stores
// side by side in numbered fields, and only the slots in use become columns.
void TF_TelemarketingConsultaPedido::mostraDistribuicao()
{
    ckbDistribuicaoRede->setChecked(pedido("DISTRIBUICAO_REDE") == 1);
    const int tab = PageControl1->indexOf(tsDistribuicaoRede);
    if (pedido("DISTRIBUICAO_REDE") != 1) {
        PageControl1->setTabVisible(tab, false);
        return;
    }
    Q_ItemDistribuicaoRede->close();
    Q_ItemDistribuicaoRede->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(pedido("SEQUENCIAL_PEDIDO"));
    Q_ItemDistribuicaoRede->open();
    PageControl1->setTabVisible(tab, true);
    // All slots are hidden before the used ones are shown, so columns from an earlier filling do
    // not stay behind.
    for (int slot = 1; slot <= 50; ++slot)
        cxGridDistribuicao->setColumnVisible(QStringLiteral("QUANTIDADE_%1").arg(slot), false);
    cxGridDistribuicao->setBandWidth(bandProduto, 531);
    cxGridDistribuicao->setBandVisible(bandDistribuicao, false);

    // The stores of the first item's distribution name the quantity columns.
    Q_ItemDistribuicaoRede->first();
    // Counts the slots in use, which need not be adjacent: with stores in slots 1, 2 and 5 the
    // count is 3 and the empty slots are skipped.
    int shown = 0;
    for (int slot = 1; slot <= 50 && !Q_ItemDistribuicaoRede->isEmpty(); ++slot) {
        const dataset::Field &loja = Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(slot));
        if (loja.isNull())
            continue;
        const QString column = QStringLiteral("QUANTIDADE_%1").arg(slot);
        const QString nome =
            Q_ItemDistribuicaoRede->fieldByName(QStringLiteral("NOME_FANTASIA_%1").arg(slot)).asString();
        // The caption has two lines, the store's code and the first 11 characters of its name:
        // store 42 named "Mercado Central" reads "42" above "Mercado Cen".
        cxGridDistribuicao->setColumnCaption(column, loja.asString() + u'\n' + nome.left(11));
        cxGridDistribuicao->setColumnVisible(column, true);
        ++shown;
    }
    // Without a store the distribution band stays hidden, as set above.
    if (shown > 0) {
        cxGridDistribuicao->setBandVisible(bandDistribuicao, true);
        cxGridDistribuicao->setColumnAutoWidth(false);
        // Each visible store takes 80 of width, so three stores make a band of 240.
        cxGridDistribuicao->setBandWidth(bandDistribuicao, 80 * shown);
    }
}

// Entering the notes tab always returns to its first inner page, whichever one was open before.
void TF_TelemarketingConsultaPedido::PageControl1Change()
{
    PageControl1->setFocus();
    if (PageControl1->currentWidget() == tsObservacoes)
        pcObservacoes->setCurrentIndex(0);
}

// The items grid --------------------------------------------------------------------------------

void TF_TelemarketingConsultaPedido::cxGridItensDBTVCustomDrawCell(int row, bool current, QColor &foreground,
                                                                   QColor &background) const
{
    // Reads the row being painted, not the current one, so painting leaves the dataset where it
    // stands.
    const auto value = [this, row](const char *name) {
        return Q_Item_Pedido->value(row, Q_Item_Pedido->fieldByName(QString::fromLatin1(name)).index());
    };
    // Later tests override earlier ones. An item with quantity 0 and a cut of 5 turns green, but
    // turns red if it is also below its minimum price and the user may release prices. A cancelled
    // item is red whatever its quantities.
    foreground = Qt::black;
    if (value("ROTULO").toString() == u"CANCELADO")
        foreground = Qt::red;
    else if (value("QUANTIDADE").toDouble() == 0 && value("QUANTIDADE_CORTE").toDouble() > 0)
        foreground = QColor(0, 0x80, 0); // cut entirely
    if (value("ID_CAMPANHA_FIFO").toDouble() == 0 && vPERMITE_LIBERAR_PRECO_VENDA &&
        orders::belowMinimum(*Q_Item_Pedido, row))
        foreground = Qt::red;
    // The selected row comes last: it is drawn white on dark blue and hides the meaning of the
    // other colours while selected.
    if (current) {
        foreground = Qt::white;
        background = selectedBackground;
    }
}

bool TF_TelemarketingConsultaPedido::eventFilter(QObject *watched, QEvent *event)
{
    // The grid may not exist yet when events already arrive, hence the null test. Events of any
    // object other than the table's viewport go straight to the base class.
    QTableView *table = cxGridItensDBTV ? cxGridItensDBTV->table() : nullptr;
    if (!table || watched != table->viewport())
        return TCF_Single_Form7::eventFilter(watched, event);
    if (event->type() == QEvent::Leave) {
        // Forgetting the row lets the hint appear again when the mouse comes back to the same
        // line.
        FGridRecord = -1;
        QToolTip::hideText();
    } else if (event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        const QModelIndex index = table->indexAt(move->position().toPoint());
        // The column is looked up by name on each move, so the hint follows it if its position
        // changes.
        const bool fator = index.isValid() &&
                           index.column() == cxGridItensDBTV->columnIndex(QStringLiteral("QUANTIDADE_ITEM_FATOR"));
        // Once per row: moving along the same cell does not bring the hint back.
        if (fator && index.row() != FGridRecord) {
            // Going from row 3 to row 4 shows the hint twice; moving within row 4 does not repeat
            // it. Passing over another column leaves the remembered row as it is.
            FGridRecord = index.row();
            QToolTip::showText(move->globalPosition().toPoint(),
                               QStringLiteral("Base de calculo para variação de preços por unidade vendida"),
                               table->viewport(), table->visualRect(index));
        }
    }
    // The event is passed on even after a hint, so the grid keeps its own handling of the mouse.
    return TCF_Single_Form7::eventFilter(watched, event);
}

void orders::consultaPedido(QWidget *owner, double sequencialPedido, double codigoEmpresa)
{
    // The unique_ptr releases the window when the dialog ends. Having an owner as well does no
    // harm: a destroyed QObject removes itself from its parent.
    const std::unique_ptr<TF_TelemarketingConsultaPedido> window = std::make_unique<TF_TelemarketingConsultaPedido>(
        owner);
    window->Q_DetalhesPedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido);
    window->Q_DetalhesPedido->paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(codigoEmpresa);
    // Opened before the window is shown, because FormShow starts by reading the company from this
    // row.
    window->Q_DetalhesPedido->open();
    framework::showModal(window.get());
}
