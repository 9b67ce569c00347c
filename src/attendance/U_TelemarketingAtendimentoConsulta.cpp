// The price consultation of the customer's table: loading, volume bands, the product filters,
// the search box and the grid's colours.

#include "attendance/U_TelemarketingAtendimento.h"

#include "attendance/VolumeBands.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Serves as the background of the current row and also as the text colour that hides an empty
// order cell on it.
const QColor navy(10, 36, 106);
const QColor bandHighlight(255, 255, 179);
// The position of the volume prices among the grid's own bands; it must follow the grid's layout.
// The number of price bands is attendance::volumeBands, a different value.
constexpr int volumeBand = 3;

// A closed dataset, no current row or an unknown field gives 0, and that 0 goes into the queries
// below as the missing id.
double currentNumber(const dataset::DataSet &ds, const QString &field)
{
    if (!ds.active() || ds.currentRow() < 0)
        return 0;
    const dataset::Field *f = ds.findField(field);
    return f ? f->asFloat() : 0;
}

// Bands count from 1, so band 2 is the column PRECO_FAIXA2.
QString bandColumn(int k) { return QStringLiteral("PRECO_FAIXA%1").arg(k); }

// A null and a 0 both mean that the product has not been ordered.
bool emptyOrZero(const QVariant &quantity)
{
    return quantity.isNull() || quantity.toDouble() == 0;
}

} // namespace

// Loading -----------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::mostraGradeProdutos(bool shown, const QString &caption)
{
    // The caption matters just while the grid is hidden; showing the grid leaves the old text in
    // the panel behind it.
    if (!shown)
        pnlTabelaPreco->setText(caption);
    // The cast gives both branches a common pointer type, which the conditional operator needs.
    pnlGradeProdutos->setCurrentWidget(shown ? static_cast<QWidget *>(cxGridConsultaPrecos) : pnlTabelaPreco);
}

void TF_TelemarketingAtendimento::carregaConsultaPrecos()
{
    dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    // The message and the early return apply to a visible window. While the window is still
    // hidden, the load goes on with 0 as the condition.
    if ((!DM->CDS_CondicaoPagamento->active() || DM->CDS_CondicaoPagamento->isEmpty()) && isVisible()) {
        framework::showInformation(
            QStringLiteral("Atenção!\rCondição de Pagamento inválida ou não informada no cadastro de clientes.\r"
                           "Verfique a condição de pagamento relacionada ao campo Situação no cadastro de Entidades - "
                           "Clientes - Aba Dados Pessoais\rEsta condição de pagamento deve ter pelo menos uma parcelada "
                           "cadastrada"));
        return;
    }
    const double condicao = currentNumber(*DM->CDS_CondicaoPagamento, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"));
    // The commercial agreement comes before the prices because its two discount values are
    // parameters of the price query.
    data::reopen(*DM->CDS_AcordoComercial, *DM->Q_AcordoComercial,
                 {{"codigo_empresa", codigoEmpresa()},
                  {"codigo_cliente", codigoCliente()},
                  {"codigo_representante", codigoRepresentante()},
                  {"seq_especie_cobranca", currentNumber(*DM->CDS_Cobranca, QStringLiteral("ID_ESPECIE_COBRANCA"))},
                  {"seq_condicao_pagamento", condicao},
                  {"id_secao_comercial", 0.0}});
    vCondicaoDescontoValor = currentNumber(*DM->CDS_AcordoComercial, QStringLiteral("CONDICAO_DESCONTO_VALOR"));
    vCondicaoDescontoAcrescer = currentNumber(*DM->CDS_AcordoComercial, QStringLiteral("CONDICAO_DESCONTO_ACRESCER"));
    // Each load also sets the category, which is why preparaPedido asks for it separately just
    // when it loads nothing.
    defineCategoriaPadrao();

    // The filter is put aside during the reload so that the product list below covers the whole
    // table, and is put back afterwards.
    const QString filtro = consulta.filter();
    consulta.setFiltered(false);
    consulta.setFilter(QString());
    consulta.close();
    // Must be read before the waiting text takes the grid's place, since it decides at the end
    // whether the grid comes back.
    const bool gradeVisivel = pnlGradeProdutos->currentWidget() == cxGridConsultaPrecos;
    mostraGradeProdutos(false, QStringLiteral("Aguarde carregando dados..."));
    // repaint draws at once. An update would wait for the event loop, which does not run during
    // the query, and the waiting text would not appear.
    pnlTabelaPreco->repaint();

    data::reopen(consulta, *DM->Q_ConsultaPrecos,
                 {{"codigo_representante", codigoRepresentante()},
                  {"CODIGO_CLIENTE", codigoCliente()},
                  {"CODIGO_EMPRESA", codigoEmpresa()},
                  {"sequencial_condicao_pagamento", condicao},
                  {"sequencial_tabela_preco", currentNumber(*DM->cds_tabelapreco, QStringLiteral("SEQUENCIAL_TABELA_PRECO"))},
                  {"CONDICAO_DESCONTO_VALOR", vCondicaoDescontoValor},
                  {"CONDICAO_DESCONTO_ACRESCER", vCondicaoDescontoAcrescer},
                  {"ID_CAMPANHA_FIFO", currentNumber(*DM->CDS_Campanha, QStringLiteral("ID_CAMPANHA_FIFO"))}});

    // Keyed list 12 lists the products for the item dialog's product search; it is written once
    // the grid has shown the consultation (concluiAbertura).
    {
        // The column index is looked up once, and the rows are read by number, which leaves the
        // cursor where it is.
        const int produto = consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index();
        produtosListados_.clear();
        produtosListados_.reserve(consulta.recordCount());
        for (int row = 0; row < consulta.recordCount(); ++row)
            produtosListados_ << consulta.value(row, produto);
        listaProdutosPendente_ = true;
    }
    consulta.setFilter(filtro);
    consulta.setFiltered(true);
    // A grid that was hidden while no table is selected stays hidden.
    if (gradeVisivel || DBLookupTabelaPreco->hasKey())
        mostraGradeProdutos(true);
}

// The table prices by volume when its first product has volume bands: the band columns take the
// titles of the bands the table has, and the band of the desired quantity is highlighted.
void TF_TelemarketingAtendimento::CDS_ConsultaPrecosAfterOpen(dataset::DataSet &dataSet)
{
    // The first row is meant to be that of the whole table, so the filter is lifted while it is
    // read and restored, text and state, at the end.
    const QString filtro = dataSet.filter();
    const bool filtrado = dataSet.filtered();
    dataSet.setFiltered(false);
    // The empty test comes first because row 0 exists just when there are rows.
    const bool porVolume = !dataSet.isEmpty() && dataSet.value(0, dataSet.fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).index())
                                                         .toDouble() != 0;
    cxGridConsultaPrecos->setBandVisible(volumeBand, porVolume);
    // The single price and the volume bands exclude each other: one is hidden whenever the other
    // shows.
    cxGridConsultaPrecos->setColumnVisible(QStringLiteral("PRECO"), !porVolume);
    if (porVolume) {
        for (int k = 1; k <= attendance::volumeBands; ++k) {
            // A band whose title is null is not used by this table, so its column is hidden and
            // keeps its old caption.
            const QVariant title = dataSet.value(0, dataSet.fieldByName(QStringLiteral("TITULO_FAIXA%1").arg(k)).index());
            cxGridConsultaPrecos->setColumnVisible(bandColumn(k), !title.isNull());
            if (!title.isNull())
                cxGridConsultaPrecos->setColumnCaption(bandColumn(k), title.toString());
        }
    }
    // Must come before the filter is restored, as it reads the limits from row 0 too.
    destacaFaixaPretendida();
    dataSet.setFilter(filtro);
    dataSet.setFiltered(filtrado);
}

void TF_TelemarketingAtendimento::destacaFaixaPretendida()
{
    const dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    // 0 means no highlight. It stays 0 when the table does not negotiate over the mix or when the
    // consultation is closed or empty.
    int destaque = 0;
    if (vExibirQtdeNegociadaMixProduto && consulta.active() && consulta.recordCount() > 0) {
        std::array<attendance::VolumeBand, attendance::volumeBands> bands{};
        for (int k = 1; k <= attendance::volumeBands; ++k) {
            // The limits and titles of the first product stand for the whole table. Band k is
            // stored at index k - 1, while the result counts from 1 again, because
            // pintaGradeProdutos turns it into a column name: 2 marks PRECO_FAIXA2.
            bands[k - 1].limit = consulta.value(0, consulta.fieldByName(QStringLiteral("FAIXA%1").arg(k)).index()).toDouble();
            bands[k - 1].titled =
                !consulta.value(0, consulta.fieldByName(QStringLiteral("TITULO_FAIXA%1").arg(k)).index()).isNull();
        }
        destaque = attendance::bandForQuantity(edtQtdePretendida->Value(), bands);
    }
    // The band is handed to pintaGradeProdutos through this property. A dynamic property does not
    // redraw the grid by itself, hence the update.
    cxGridConsultaPrecos->setProperty("faixaDestacada", destaque);
    cxGridConsultaPrecos->update();
}

// Follows the flag that lerNegociacaoTabela sets, so it should run after it. When the quantity is
// not used, the highlight is removed and, if the order is being edited, the two fields tied to it
// become null so that no old value is saved.
void TF_TelemarketingAtendimento::ajustaQtdePretendida()
{
    lblQtdePretendida->setVisible(vExibirQtdeNegociadaMixProduto);
    edtQtdePretendida->setVisible(vExibirQtdeNegociadaMixProduto);
    if (vExibirQtdeNegociadaMixProduto)
        return;
    cxGridConsultaPrecos->setProperty("faixaDestacada", 0);
    if (cabecalhoEmEdicao()) {
        setCampoPedido(QStringLiteral("FECHADO"), QVariant());
        setCampoPedido(QStringLiteral("QUANTIDADE_PREVISTA"), QVariant());
    }
}

void TF_TelemarketingAtendimento::ajustaColunasTabelaPreco(const QString &numeroTabela, double codigoEmpresa,
                                                           double codigoRepresentante, double codigoCliente)
{
    // The parameter values hide the member functions of the same names in here, so codigoEmpresa
    // and the others are the arguments passed in.
    const bool descentralizada = currentNumber(*DM->Q_ParametrosVendas, QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")) == 1;
    const QString empresa = descentralizada ? QStringLiteral(" AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    // The first half finds the table through the representative, but just for a customer with no
    // tables of their own; the second finds it among the customer's tables. A customer tied to
    // table 10 alone who asks for table 20 thus gets no row, even if the representative has table
    // 20.
    const QString sql =
        QStringLiteral("SELECT coalesce(T.TIPO_QTDE_NEGOCIADA, 'I') AS TIPO_QTDE_NEGOCIADA, "
                       "coalesce(T.VARIACAO_UNIDADE_VENDIDA, 0) AS VARIACAO_UNIDADE_VENDIDA "
                       "FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TR "
                       "WHERE TR.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                       "AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE AND T.NUMERO_TABELA = :NUMERO_TABELA "
                       "AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.CLIENTE_TABELA_PRECO CT WHERE CT.CODIGO_CLIENTE = :CODIGO_CLIENTE)")
        + empresa
        + QStringLiteral(" UNION SELECT coalesce(T.TIPO_QTDE_NEGOCIADA, 'I'), coalesce(T.VARIACAO_UNIDADE_VENDIDA, 0) "
                         "FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_FIN.CLIENTE_TABELA_PRECO CT "
                         "WHERE CT.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO AND CT.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                         "AND T.NUMERO_TABELA = :NUMERO_TABELA")
        + empresa;
    db::Params params{{QStringLiteral("CODIGO_REPRESENTANTE"), codigoRepresentante},
                      {QStringLiteral("CODIGO_CLIENTE"), codigoCliente},
                      {QStringLiteral("NUMERO_TABELA"), numeroTabela}};
    // The company is bound just when its condition was added to the SQL, so the parameters match
    // the placeholders of the statement.
    if (descentralizada)
        params.set(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    db::Cursor table = Global_Library->DBXConnection.select(sql, params);
    // When the table is not found, the item columns stay as they are.
    if (!table.next())
        return;
    // Column 1 is VARIACAO_UNIDADE_VENDIDA, by its place in the select list; changing that order
    // would change what is tested here.
    const bool volume = table.value(1).toDouble() > 0;
    cxGridItens->setColumnVisible(QStringLiteral("QUANTIDADE_ITEM_FATOR"), volume);
    cxGridItens->setColumnVisible(QStringLiteral("PRECO_MINIMO"), volume);
}

// Product filters ---------------------------------------------------------------------------------

attendance::ProductFilterBoxes TF_TelemarketingAtendimento::filterBoxes() const
{
    attendance::ProductFilterBoxes boxes;
    boxes.todos = ckbTodosProdutos->isChecked();
    boxes.pedidoAtual = ckbFiltroPedidoAtual->isChecked();
    boxes.ultimaCompra = ckbFiltroUltimaCompra->isChecked();
    boxes.jaComprados = ckbFiltroJaComprados->isChecked();
    boxes.nuncaComprados = ckbFiltroNuncaComprados->isChecked();
    boxes.promocoes = ckbFiltroPromocoes->isChecked();
    boxes.cortes = ckbFiltroCortes->isChecked();
    return boxes;
}

// Runs the query at each call and closes it again, returning the product keys as a list of its
// own.
QList<double> TF_TelemarketingAtendimento::produtosComprados()
{
    data::reopen(*DM->Q_ItensComprados, {{"CODIGO_CLIENTE", codigoCliente()}, {"CODIGO_EMPRESA", codigoEmpresa()}});
    QList<double> produtos;
    const int produto = DM->Q_ItensComprados->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index();
    for (int row = 0; row < DM->Q_ItensComprados->recordCount(); ++row)
        produtos << DM->Q_ItensComprados->value(row, produto).toDouble();
    DM->Q_ItensComprados->close();
    return produtos;
}

void TF_TelemarketingAtendimento::aplicaFiltroProdutos()
{
    dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    if (!consulta.active())
        return;
    // Lasts until the method returns, so the grid does not redraw between taking the old filter
    // off and putting the new one on.
    const dataset::ControlsDisabled quiet(consulta);
    // The old filter goes first so that the filter text is built from all the rows and not from
    // those it happened to leave.
    consulta.setFiltered(false);
    // The purchased products are passed as a function, so the database is asked just if building
    // the text calls for them.
    const QString filtro = attendance::productFilterText(consulta, filterBoxes(), [this] { return produtosComprados(); });
    // An empty text means no restriction, and the filter is already off.
    if (filtro.isEmpty())
        return;
    consulta.setFilter(filtro);
    consulta.setFiltered(true);
}

void TF_TelemarketingAtendimento::ckbTodosProdutosClick()
{
    const bool todos = ckbTodosProdutos->isChecked();
    for (QCheckBox *box : {ckbFiltroPedidoAtual, ckbFiltroUltimaCompra, ckbFiltroJaComprados, ckbFiltroNuncaComprados,
                           ckbFiltroPromocoes, ckbFiltroCortes}) {
        const QSignalBlocker quiet(box);
        // Ticking "all" clears the six boxes. Unticking it turns on three of them: current order,
        // last purchase and cuts. The blocker keeps these changes from starting ckbFiltroClick
        // once per box.
        box->setChecked(!todos && (box == ckbFiltroPedidoAtual || box == ckbFiltroUltimaCompra || box == ckbFiltroCortes));
    }
    aplicaFiltroProdutos();
}

// A burst of clicks on the boxes filters once, half a second after the last one.
void TF_TelemarketingAtendimento::ckbFiltroClick()
{
    // Keeps "all" the opposite of the six: with none ticked it turns on, with any ticked it turns
    // off. Its signal is blocked because ckbTodosProdutosClick would otherwise overwrite the
    // user's choice.
    const QSignalBlocker quiet(ckbTodosProdutos);
    if (!filterBoxes().anyOfTheSix())
        ckbTodosProdutos->setChecked(true);
    else if (ckbTodosProdutos->isChecked())
        ckbTodosProdutos->setChecked(false);
    TimerConsulta->stop();
    TimerConsulta->start();
}

void TF_TelemarketingAtendimento::TimerConsultaTimer()
{
    // Stopped before filtering so that one burst of clicks leads to one run.
    TimerConsulta->stop();
    aplicaFiltroProdutos();
}

// Search box --------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::filtraGradeProdutos()
{
    dataset::TableModel &grade = *cxGridConsultaPrecos->model();
    // Old criteria are removed first, or each search would be added to the one before. The search
    // lives in the grid's model, apart from the dataset filter, so the product boxes keep working
    // beside it.
    grade.clearSearchCriteria();
    const QString texto = EdtPesquisa->text().trimmed();
    // A lone "0" counts as an empty box. A code has to match exactly, while a description may
    // contain the text anywhere: "arroz" becomes "%arroz%".
    if (!texto.isEmpty() && texto != u"0") {
        if (rbCodigo->isChecked())
            grade.addSearchCriterion(QStringLiteral("CODIGO_PRODUTO"), dataset::TableModel::SearchOperator::Equal, texto);
        else
            grade.addSearchCriterion(QStringLiteral("DESCRICAO"), dataset::TableModel::SearchOperator::Like,
                                     QStringLiteral("%") + texto + QStringLiteral("%"));
    }
    grade.setSearchCriteriaActive(!texto.isEmpty() && texto != u"0");
}

void TF_TelemarketingAtendimento::rgPesquisaClick()
{
    EdtPesquisa->clear();
    EdtPesquisa->setFocus();
}

// Edit mode: the order's items in the consultation ------------------------------------------------

void TF_TelemarketingAtendimento::carregaItensPedidoEdicao()
{
    // Opened even when the consultation is closed, because in edit mode these rows are the order's
    // items.
    data::reopen(*DM->CDS_ItemPedidoEdicao, *DM->Q_ItemPedidoEdicao, {{"SEQUENCIAL_PEDIDO", SequencialPedidoEdicao}});
    dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    dataset::ClientDataSet &itens = *DM->CDS_ItemPedidoEdicao;
    if (!consulta.active())
        return;
    const QString filtro = consulta.filter();
    const bool filtrado = consulta.filtered();
    // With the filter on, locate could miss an ordered product that the filter hides, and its
    // quantity would not be shown.
    consulta.setFiltered(false);
    {
        const dataset::ControlsDisabled quiet(consulta);
        // These fields have the same name in both datasets; one added here must exist in each.
        static const char *const copied[] = {"UNIDADE_MEDIDA_PEDIDO", "VALOR_UNITARIO", "VALOR_TOTAL", "QUANTIDADE",
                                             "OBSERVACAO_ITEM"};
        for (itens.first(); !itens.eof(); itens.next()) {
            // An item whose product is not in the consultation is passed over and stays in the
            // order's items. If two items have the same product, the values of the later one
            // remain.
            if (!consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), itens.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value()))
                continue;
            consulta.edit();
            for (const char *field : copied)
                consulta.fieldByName(QLatin1String(field)).setValue(itens.fieldByName(QLatin1String(field)).value());
            consulta.post();
        }
    }
    consulta.setFilter(filtro);
    consulta.setFiltered(filtrado);
}

// Colours of the product grid ---------------------------------------------------------------------

void TF_TelemarketingAtendimento::pintaGradeProdutos(const dataset::TableModel::Cell &cell,
                                                     dataset::TableModel::CellStyle &style) const
{
    const dataset::DataSet &ds = cell.dataSet;
    const QString field = cell.field.fieldName().toUpper();
    const bool pedido = field == u"QUANTIDADE" || field == u"UNIDADE_MEDIDA_PEDIDO";
    const dataset::Field *quantidade = ds.findField(QStringLiteral("QUANTIDADE"));
    // A consultation without a QUANTIDADE column counts as having nothing ordered.
    const bool semQuantidade = !quantidade || emptyOrZero(ds.value(cell.row, quantidade->index()));
    if (cell.current) {
        style.background = navy;
        // On the current row, an order cell without a quantity is written navy on navy, so its
        // content disappears; the other cells are white.
        style.foreground = pedido && semQuantidade ? navy : QColor(Qt::white);
        return;
    }
    const int destaque = cxGridConsultaPrecos->property("faixaDestacada").toInt();
    // Set before the text colours are chosen, so the band's background is kept whichever of them
    // applies.
    if (destaque > 0 && field == bandColumn(destaque))
        style.background = bandHighlight;
    if (pedido) {
        // The two order cells stop here and take no part in the stock and promotion colours.
        style.foreground = semQuantidade ? QColor(Qt::gray) : QColor(Qt::yellow);
        return;
    }
    const dataset::Field *estoque = ds.findField(QStringLiteral("PESO_DISPONIVEL_PRODUCAO"));
    const dataset::Field *promocao = ds.findField(QStringLiteral("PRECO_PROMOCIONAL"));
    // Only a real promotion is green: with the agreement's markup the promotion price reads 0.
    const bool emPromocao = promocao && ds.value(cell.row, promocao->index()).toDouble() > 0;
    // The first match wins: ordered, then out of stock, then promotion. A product with quantity 5
    // and stock 0 is blue, not red. A null stock converts to 0 and is red, while a missing stock
    // column skips that test.
    if (!semQuantidade)
        style.foreground = QColor(Qt::blue);
    else if (estoque && ds.value(cell.row, estoque->index()).toDouble() <= 0)
        style.foreground = QColor(Qt::red);
    else if (emPromocao)
        style.foreground = QColor(0, 128, 0);
    else
        style.foreground = QColor(Qt::black);
}
