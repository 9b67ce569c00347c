// The end of the call: the order's last checks, its closing on the server with its payment link
// and redeemed cuts, its deletion when nothing was sold, and the occurrence that ends the call.

#include "attendance/AttendanceWindows.h"
#include "attendance/OccurrenceRecording.h"
#include "attendance/OrderClosing.h"
#include "attendance/U_TelemarketingAtendimento.h"

#include "data/DataSetChain.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/ItemStaging.h"
#include "orders/MinimumPrices.h"
#include "orders/RecoveredCuts.h"

#include <QTimer>

namespace {

using dataset::DataSetState;
using Screen = TF_TelemarketingAtendimento;

// Takes a call from the agent's request to end it through to its final occurrence.
// validaFinalizacao branches on the item list: with rows it saves and checks the header and hands
// over to finalizarPedido, without rows it has excluiPedido remove the order. Both paths work on
// the header and item datasets in DM, and finalizarPedido leaves the order number in
// sequencial_pedido for the occurrence. Checks stop the run by throwing, either
// FinalizacaoRecusada with its text or SilentStop after a warning of their own, so the steps after
// a failed check do not run.
[[noreturn]] void recusa(const QString &text) { throw attendance::FinalizacaoRecusada(text); }

// Insert counts as editing as well, so a row that was appended but not yet posted is also posted
// or cancelled by the callers.
bool emEdicao(const dataset::DataSet &ds)
{
    return ds.state() == DataSetState::Edit || ds.state() == DataSetState::Insert;
}

// A closed dataset counts as having no rows, so callers need no separate test for it.
bool temLinhas(const dataset::DataSet &ds) { return ds.active() && !ds.isEmpty(); }

// A total the item list carries on every row (a sum over the list); 0 for an empty list.
double totalDaLista(const dataset::DataSet &itens, const QString &total)
{
    // Reads row 0 by index instead of the current row, so the result does not depend on where the
    // list's cursor stands and the cursor is not moved.
    return temLinhas(itens) ? itens.value(0, itens.fieldByName(total).index()).toDouble() : 0;
}

// Returns the live field of the header's current row, so a value set earlier in the same edit is
// what the checks see, even before it is posted.
dataset::Field &campoPedido(const Screen &screen, const QString &field)
{
    return screen.DM->CDS_Pedido->fieldByName(field);
}

// The delivery date: required by some export layouts, never before the issue, at most the
// company's maximum of days after it; and the remittance's customer where the category asks for a
// remittance (the page "Remessa por Conta e Ordem" shows).
void verificaDataEntrega(const Screen &screen)
{
    const QDate entrega = campoPedido(screen, QStringLiteral("DATA_ENTREGA")).asDateTime().date();
    const QDate emissao = campoPedido(screen, QStringLiteral("DATA_EMISSAO")).asDateTime().date();
    if (screen.parametroVendas(QStringLiteral("LAYOUT_EXPORTACAO_DADOS")) == 3 && entrega.isNull())
        recusa(QStringLiteral("É necessário informar a data de entrega!"));
    // Compares dates without their time of day, so a delivery on the day of issue passes whatever
    // the hours are.
    if (!entrega.isNull() && entrega < emissao)
        recusa(QStringLiteral("Atenção a Data de Entrega não pode ser Menor que a Data de Emissão!"));
    // The remittance rule needs a current category row with GERAR_NOTA_REMESSA equal to 1; without
    // such a row no remittance customer is asked for.
    const dataset::ClientDataSet &categoria = *screen.DM->CDS_Categoria;
    const bool remessa = temLinhas(categoria) && categoria.currentRow() >= 0 &&
                         categoria.fieldByName(QStringLiteral("GERAR_NOTA_REMESSA")).asInteger() == 1;
    if (remessa && campoPedido(screen, QStringLiteral("CODIGO_CLIENTE_REMESSA")).asFloat() <= 0)
        recusa(QStringLiteral("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor "
                              "verifique."));
    // The last accepted day is the issue date plus the maximum. With an issue on 10 March and a
    // maximum of 5, 15 March passes and 16 March is refused; a maximum of 0 accepts the day of
    // issue alone.
    const int diasMaximo = int(screen.parametroVendas(QStringLiteral("DIAS_MAXIMO_ENTREGA")));
    if (entrega.isNull() || entrega > emissao.addDays(diasMaximo))
        recusa(QStringLiteral("Data de Entrega ultrapassou o limite permitido de %1 dias ! Verificar o Parametro "
                              "\"Dias Máximo Entrega\" no cadastro de Parametro Comercial!")
                   .arg(diasMaximo));
}

// A mix order must reach the quantity negotiated for it.
void verificaQuantidadePrevista(const Screen &screen)
{
    if (!screen.vExibirQtdeNegociadaMixProduto)
        return;
    // Reaching the quantity exactly is enough: with 100 expected, a total of 90 stops the closing,
    // while 100 or 120 goes on. An empty list counts as 0.
    if (campoPedido(screen, QStringLiteral("QUANTIDADE_PREVISTA")).asFloat() >
        totalDaLista(*screen.DM->CDS_Item, QStringLiteral("TOTAL_QUANTIDADE_ITEM"))) {
        framework::showSystemWarning(
            QStringLiteral("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! "
                           "Ajuste a Quantidade Prevista para realizar o Fechamento do Pedido!"));
        throw framework::SilentStop();
    }
}

// The customer's limit per order (the chain's when the customer has none), for a category that
// blocks by limit, a customer blocked by limit and a payment other than a card.
void verificaLimitePorPedido(const Screen &screen, double sequencialPedido)
{
    TDMTelemarketing &dm = *screen.DM;
    // The checks run from cheap to costly: the limit against the order's total first, then the
    // category, the customer's block and the kind of payment. Each one that does not apply returns
    // early, so an order within its limit costs no further queries.
    const double valorPedido = totalDaLista(*dm.CDS_Item, QStringLiteral("VALOR_TOTAL_PEDIDO"));
    const double cliente = campoPedido(screen, QStringLiteral("CODIGO_CLIENTE")).asFloat();
    // Opens the credit dataset only when it is still closed; one that is already open is read as
    // it stands. No row gives 0, which is what sends the search on to the chain.
    const auto limitePedido = [&](dataset::ClientDataSet &credito, dataset::Query &query) {
        if (!credito.active())
            data::reopen(credito, query,
                         {{"CODIGO_CLIENTE", cliente},
                          {"CODIGO_EMPRESA", screen.codigoEmpresa()},
                          {"SEQUENCIAL_PEDIDO", sequencialPedido}});
        return temLinhas(credito) ? credito.fieldByName(QStringLiteral("LIMITE_PEDIDO")).asFloat() : 0.0;
    };
    double limite = limitePedido(*dm.CDS_Credito_Cliente, *dm.Q_Credito_Cliente);
    if (limite == 0)
        limite = limitePedido(*dm.CDS_Credito_Rede, *dm.Q_Credito_Rede);
    // A limit of 0 or less means no limit. With a limit of 1000, an order of 1000 passes and one
    // of 1200 goes on to the checks below.
    if (limite <= 0 || limite >= valorPedido)
        return;

    db::Cursor categoria = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT TOLERANCIA, BLOQUEIO_POR_LIMITE FROM ZELTA_VEN.CATEGORIA_PEDIDO"
                       " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO"),
        {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"),
          campoPedido(screen, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).value()}});
    // value(1) is BLOQUEIO_POR_LIMITE and value(0) is TOLERANCIA, by their place in the SELECT;
    // reordering the columns would swap them without an error.
    if (!categoria.next() || categoria.value(1).toDouble() != 1)
        return;
    data::reopen(*dm.Q_LimiteCliente, {{"TOLERANCIA", categoria.value(0).toDouble()},
                                       {"SEQUENCIAL_PEDIDO", sequencialPedido},
                                       {"CLIENTE", cliente}});
    if (!temLinhas(*dm.Q_LimiteCliente) ||
        dm.Q_LimiteCliente->fieldByName(QStringLiteral("BLOQUEIO_LIMITE")).asFloat() != 1)
        return;
    data::reopen(*dm.Q_EspecieCobranca,
                 {{"ID_ESPECIE_COBRANCA", campoPedido(screen, QStringLiteral("ID_ESPECIE_COBRANCA")).value()}});
    // Payment of type "CT" is exempt from the limit. A billing species that is not found gives no
    // exemption, so the order is refused.
    if (temLinhas(*dm.Q_EspecieCobranca) &&
        dm.Q_EspecieCobranca->fieldByName(QStringLiteral("TIPO")).asString() == u"CT")
        return;
    framework::showSystemWarning(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
    throw framework::SilentStop();
}

// The occurrence that ends the call ("Insert"): with the order when it was closed, without one
// otherwise. True when the agent registered it; the call then gets its end time.
bool registraOcorrenciaFinal(Screen &screen, double sequencialPedido, bool vendaFinalizada)
{
    // When the occurrence is not registered, neither the end time nor the timer is touched, and
    // the call goes on as before.
    if (!attendance::encerraAtendimento(screen, sequencialPedido, vendaFinalizada))
        return false;
    attendance::gravaFinalAtendimento(data::openCall().id_atendimento_callcenter);
    screen.Timer1->stop();
    return true;
}

} // namespace

// Returns true when the call may end. A refusal, an error or a "No" from the agent gives false,
// and exceptions do not leave this method.
bool TF_TelemarketingAtendimento::validaFinalizacao()
{
    try {
        // 0 and false stand for a call without a sale. They change only after finalizarPedido
        // succeeds, so an agent who ends the call despite a failed closing records an occurrence
        // without an order.
        double pedidoDaOcorrencia = 0;
        bool vendaFinalizada = false;
        dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
        if (temLinhas(*DM->CDS_Item)) {
            // Pending header changes are saved before anything else, so a refusal by the header's
            // checks stops the run before the order is touched on the server. The header is then
            // reopened for the closing steps, which set more fields.
            if (emEdicao(pedido))
                pedido.post();
            pedido.edit();
            verificaDataEntrega(*this);
            if (finalizarPedido()) {
                pedidoDaOcorrencia = sequencial_pedido;
                vendaFinalizada = true;
            } else if (framework::askYesNo(
                           QStringLiteral("Atenção! Ocorreram erros na digitação do pedido. Deseja encerrar o "
                                          "atendimento mesmo assim?")) != framework::PromptAnswer::Yes) {
                return false;
            }
        } else {
            if (framework::askYesNo(QStringLiteral("Atenção! Não foram informados itens para o atendimento. Confirma o "
                                                   "encerramento do atendimento?")) != framework::PromptAnswer::Yes)
                return false;
            excluiPedido();
        }
        // In edit mode the || stops here and the method returns true without asking for an
        // occurrence or stopping the timer.
        return modoEdicao() || registraOcorrenciaFinal(*this, pedidoDaOcorrencia, vendaFinalizada);
    } catch (const std::exception &e) { // the server's refusal and errors alike, in their own words
        framework::showError(QStringLiteral("Falha ao finalizar o Atendimento!\r\n") + QString::fromUtf8(e.what()));
    }
    return false;
}

// Returns false when the order cannot be closed and the agent may still choose to end the call;
// the checks that throw leave that choice out. The order of steps matters: save, checks, server
// closing, final posts, cuts.
bool TF_TelemarketingAtendimento::finalizarPedido()
{
    dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
    dataset::ClientDataSet &itens = *DM->CDS_Item;
    if (!temLinhas(itens)) {
        excluiPedido();
        return true;
    }
    // Applies to reopened orders only; a new order paid with "CT" goes on to the payment link
    // below.
    if (modoEdicao() && pedido.fieldByName(QStringLiteral("TIPO")).asString() == u"CT") {
        framework::showWarning(
            QStringLiteral("Operação não permitida! Não é permitido Reabrir eou Alterar um Pedido que "
                           "possui Pagamento por meio de Cartão de Crédito, porque já foi enviado "
                           "Requisição de Pré-Autorização para a Operadora do Cartão! "));
        return false;
    }
    const double quantidadeItens = totalDaLista(itens, QStringLiteral("TOTAL_QUANTIDADE_ITEM"));

    // The header's own checks run on this save.
    if (!emEdicao(pedido))
        pedido.edit();
    pedido.fieldByName(QStringLiteral("FECHADO")).setValue(0);
    pedido.post();
    // The number is read after the save and is the key for the server steps that follow. The
    // header goes straight back into edit because fields are still to be set on it.
    sequencial_pedido = pedido.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    pedido.edit();

    if (!verificaSaldoDistribuicao())
        return false;
    // Must run before QUANTIDADE_PREVISTA is overwritten below with the listed total. After that,
    // an order of 90 against 100 expected would be compared as 90 against 90 and pass.
    verificaQuantidadePrevista(*this);
    verificaLimitePorPedido(*this, sequencial_pedido);
    if (vExibirQtdeNegociadaMixProduto)
        pedido.fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).setValue(quantidadeItens);

    // The list on screen had rows, but this query has the last word: when it finds no item under
    // this number, the order is deleted and false is returned.
    data::reopen(*DM->Q_ItemPedido, {{"p_sequencial_pedido", sequencial_pedido}});
    if (DM->Q_ItemPedido->isEmpty()) {
        excluiPedido();
        return false;
    }
    // Outside a mix the invalid QVariant leaves the expected quantity null instead of 0.
    pedido.fieldByName(QStringLiteral("QUANTIDADE_PREVISTA"))
        .setValue(vExibirQtdeNegociadaMixProduto ? QVariant(quantidadeItens) : QVariant());

    attendance::geraLinkPagamento(sequencial_pedido,
                                  pedido.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).asFloat(),
                                  pedido.fieldByName(QStringLiteral("CARTAO_SITUACAO")).asString());
    if (attendance::parametrosOcorrencia(codigoEmpresa()).permiteFinalizarVendaSemFecharPedido == 0)
        attendance::fechaPedido(sequencial_pedido);

    // The header keeps the order open while it is being taken; a changed order closes unless an
    // item sells below its minimum.
    pedido.fieldByName(QStringLiteral("FECHADO"))
        .setValue(modoEdicao() && !orders::verificaPrecoMinimo(pedido, itens, vExisteValorAbaixoMinimo) ? 1 : 0);
    // The header is posted before its items, and lists without a pending row are left alone. The
    // checks tied to each save run here and can still stop the closing.
    for (dataset::ClientDataSet *ds : {DM->CDS_Pedido, DM->CDS_Item, DM->CDS_ItemPedidoEdicao})
        if (emEdicao(*ds))
            ds->post();
    if (modoEdicao() && pedido.fieldByName(QStringLiteral("DISTRIBUICAO_REDE")).asInteger() == 1)
        attendance::geraPedidoDistribuicaoRede(sequencial_pedido);
    verificaQuantidadePrevista(*this);

    if (DM->CDS_UltimasCompras->active())
        DM->CDS_UltimasCompras->refresh();
    // Comes last, so cuts are redeemed only for an order that got through every check and post
    // above.
    attendance::resgataCortes();
    return true;
}

// Empties the order on the screen first and deletes it on the server last, so an exception on the
// way leaves the server's order in place.
void TF_TelemarketingAtendimento::excluiPedido()
{
    const dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
    // The number is taken before the header's edit is cancelled further down, because a header
    // that was never posted can lose its row with the cancel. Without a current row it stays 0.
    const double numero = pedido.active() && pedido.currentRow() >= 0
                              ? pedido.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat()
                              : 0;
    for (dataset::ClientDataSet *itens : {DM->CDS_Item, DM->CDS_ItemPedidoEdicao}) {
        if (!itens->active())
            continue;
        // A row still being typed is dropped before the deletion starts, so its unfinished values
        // are not saved on the way.
        if (emEdicao(*itens))
            itens->cancel();
        // Each pass removes the current row until none is left. CDS_ItemPedidoEdicaoBeforeDelete
        // can refuse a row by throwing, which ends the loop and the method.
        while (!itens->isEmpty())
            itens->deleteRecord();
    }
    // The staging of items is cleared here for a new order only; in edit mode it is left as it is.
    if (!modoEdicao())
        orders::ItemStaging(*DM, orders::OrderMode::Insert).limpaTempItem();
    if (DM->CDS_UltimasCompras->active())
        DM->CDS_UltimasCompras->refresh();
    P_Limpa_Clausula_In(orders::chaveResgate);
    if (emEdicao(*DM->CDS_Pedido))
        DM->CDS_Pedido->cancel();
    attendance::excluiPedidoServidor(numero);
}
