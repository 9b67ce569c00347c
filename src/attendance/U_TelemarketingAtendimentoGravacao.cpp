// The checks every save of the order header runs, in their order.

#include "attendance/U_TelemarketingAtendimento.h"

#include "customers/RegistryCheck.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "dataset/Value.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <stdexcept>

namespace {

// Decides whether the order header may be saved and fills in what the agent left open.
// CDS_PedidoBeforePost runs its steps in sequence on the row being posted: the billing species
// comes first because a later step refuses a header without one, and verificaSintegra is called in
// between when the parameter asks for it. A step refuses the save by throwing, with SilentStop
// when it has already shown its warning and with a runtime_error when the caller is to show the
// text. Values set by earlier steps stay on the row in edit when a later one refuses.
const QString crlf = QStringLiteral("\r\n");

// Null and 0 both mean that no species was chosen, so a selector key of 0 cannot pass as a value.
bool semEspecie(const dataset::Field &especie) { return especie.isNull() || especie.asFloat() == 0; }

// toStdString encodes the text as UTF-8, which is how validaFinalizacao and the item screen decode
// what() again; another encoding would garble the accents.
[[noreturn]] void recusa(const QString &text) { throw std::runtime_error(text.toStdString()); }

// The ERP entity of a customer or agent is active.
bool entidadeAtiva(const QString &table, const QString &keyColumn, double key)
{
    // Goes in two steps, from the customer's or agent's key to its entity and from there to the
    // active flag. An entity that is not found or not numeric becomes 0 here, and F_Entidade_Ativa
    // answers for that 0.
    const QVariant entity = F_Busca_Valor(table, QStringLiteral("id_entidade"), keyColumn, key);
    return F_Entidade_Ativa(entity.toString().toDouble()) != 0;
}

// States whose registry page the check cannot read.
bool estadoConsultavel(const QString &uf)
{
    // The list is built once and compared exactly, so a state in lower case or an empty one counts
    // as readable.
    static const QStringList fora{QStringLiteral("GO"), QStringLiteral("DF"), QStringLiteral("RS"), QStringLiteral("PE"),
                                  QStringLiteral("RO")};
    return !fora.contains(uf);
}

} // namespace

void TF_TelemarketingAtendimento::CDS_PedidoBeforePost(dataset::DataSet &dataSet)
{
    // The cast is not checked at run time, so this hook must be attached to a ClientDataSet and to
    // nothing else.
    auto &pedido = static_cast<dataset::ClientDataSet &>(dataSet);
    // Held as a reference, so the second semEspecie test below sees the value that step 1 may just
    // have set.
    dataset::Field &especie = pedido.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"));

    // 1. The billing species, from the company's default or from the selector.
    if (semEspecie(especie)) {
        // The parameter picks the source. Any value but 0 takes the default and copies it to the
        // selector too, so screen and row agree; with 0 the selector's own key is used.
        if (parametroVendas(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0) {
            const double padrao = especieCobrancaPadrao();
            DBLookupComboBox5->setKeyValue(padrao);
            especie.setValue(padrao);
        } else {
            // A selector without a key, or with key 0, falls back to the current row of
            // CDS_Cobranca. If there is none, the selector is emptied, the field stays without a
            // species and step 3 refuses the save.
            if (!DBLookupComboBox5->hasKey() || DBLookupComboBox5->keyValue().toDouble() == 0) {
                const dataset::ClientDataSet &cobranca = *DM->CDS_Cobranca;
                DBLookupComboBox5->setKeyValue(cobranca.active() && cobranca.currentRow() >= 0
                                                   ? cobranca.fieldByName(QStringLiteral("ID_ESPECIE_COBRANCA")).value()
                                                   : QVariant());
            }
            especie.setValue(DBLookupComboBox5->keyValue());
            exibeSituacaoPagamento();
        }
    }

    // 2. The state taxpayer registry.
    if (parametroVendas(QStringLiteral("CONSULTA_SINTEGRA")) == 1)
        verificaSintegra();

    // 3.
    if (semEspecie(especie)) {
        framework::showSystemWarning(
            QStringLiteral("Atenção! A Espécie Cobrança não está preenchida! A mesma poderá ser configurada em uma das opções "
                           "abaixo: ")
            + crlf + QStringLiteral("  1 - Cadastro da entidade \"Cliente\" - Aba Preferências - Sub-aba Espécie Cobrança;")
            + crlf + QStringLiteral("  2 - Cadastro da entidade \"Agente\" - Aba Preferências - Sub-aba Espécie Pagamento;")
            + crlf + QStringLiteral("  3 - Parâmetros de Telemarketing;"));
        throw framework::SilentStop();
    }

    // 4. A condition without installments cannot be invoiced.
    const double condicao = pedido.fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).asFloat();
    // A header without a payment condition skips this check. The query tests existence alone: an
    // invalid scalar means that no installment row was found.
    if (condicao > 0) {
        const QVariant parcela = Global_Library->DBXConnection.scalar(
            QStringLiteral("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM ZELTA_VEN.PARCELA_CONDICAO WHERE "
                           "SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"),
            {{QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao}});
        if (!parcela.isValid()) {
            framework::showSystemWarning(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"));
            throw framework::SilentStop();
        }
    }

    // 5. The commercial agreement, kept only when it adds to the price.
    if (vCondicaoDescontoAcrescer == 1) {
        pedido.fieldByName(QStringLiteral("CONDICAO_DESCONTO_VALOR")).setValue(vCondicaoDescontoValor);
        pedido.fieldByName(QStringLiteral("CONDICAO_DESCONTO_ACRESCER")).setValue(vCondicaoDescontoAcrescer);
    } else {
        pedido.fieldByName(QStringLiteral("CONDICAO_DESCONTO_VALOR")).clear();
        pedido.fieldByName(QStringLiteral("CONDICAO_DESCONTO_ACRESCER")).clear();
    }

    // 6.
    dataset::Field &pedidoCliente = pedido.fieldByName(QStringLiteral("PEDIDO_CLIENTE"));
    // Fills an empty reference alone; one that the agent typed is kept.
    if (pedidoCliente.asString().isEmpty())
        pedidoCliente.setValue(QStringLiteral("S/N"));

    // 7 and 8. Customer and agent active.
    const double cliente = pedido.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    // A code of 0 or null is not checked, so a header without customer or agent is not refused
    // here. The customer is tested first, and when both are inactive the agent's message does not
    // appear.
    if (cliente > 0 && !entidadeAtiva(QStringLiteral("ZELTA_FIN.Cliente"), QStringLiteral("codigo_cliente"), cliente))
        recusa(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    const double agente = pedido.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asFloat();
    if (agente > 0
        && !entidadeAtiva(QStringLiteral("ZELTA_FIN.representante"), QStringLiteral("codigo_representante"), agente))
        recusa(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));

    // 9. The shipment follows a new delivery date.
    const dataset::Field &entrega = pedido.fieldByName(QStringLiteral("DATA_ENTREGA"));
    // Copies the date only when it differs from the value before this edit. Moving the delivery
    // from 10 to 15 May sets the shipment to 15 May; a later save that leaves the delivery alone
    // keeps a shipment set by hand to 12 May. Clearing the delivery clears the shipment too.
    if (!dataset::sameValue(entrega.value(), pedido.oldValue(entrega.index())))
        pedido.fieldByName(QStringLiteral("DATA_EMBARQUE")).setValue(entrega.value());
}

// The customer's registration is consulted at the state, unless the agent or the customer is a
// merchant ("R"): then the merchant's check decides, and refuses the save when it consulted nobody.
void TF_TelemarketingAtendimento::verificaSintegra()
{
    const dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
    const double agente = pedido.fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asFloat();
    const double cliente = pedido.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    // Both queries are reopened for this order's agent and customer on every call, so an answer
    // for a previous order is not reused.
    data::reopen(*DM->Q_Representante, {{"codigo_representante", agente}});
    data::reopen(*DM->Q_ClienteSintegra, {{"CODIGO_CLIENTE", cliente}});
    // A query without rows gives an empty text, which does not equal "R", so an unknown agent or
    // customer does not count as a merchant.
    const auto composicao = [](const dataset::Query &q) {
        return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("COMPOSICAO")).asString();
    };
    const bool comerciante = composicao(*DM->Q_Representante) == u"R" || composicao(*DM->Q_ClienteSintegra) == u"R";

    customers::RegistryCheckRequest request;
    request.codigoCliente = cliente;
    request.codigoRepresentante = agente;
    request.sequencialPedido = pedido.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    request.codigoEmpresa = pedido.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat();
    if (!comerciante) {
        const dataset::ClientDataSet &rede = *DM->CDS_Credito_Rede;
        // The chain's row is used only when it carries a state registration; otherwise the
        // customer's own is read. State, registration and person type then all come from that one
        // row, so they are not mixed between the two.
        const bool daRede = rede.active() && rede.currentRow() >= 0
                            && !rede.fieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).isNull();
        const dataset::ClientDataSet &fonte = daRede ? rede : *DM->CDS_Credito_Cliente;
        // Without a current credit row there is nothing to consult, and the save goes on.
        if (!fonte.active() || fonte.currentRow() < 0)
            return;
        request.uf = fonte.fieldByName(QStringLiteral("UF")).asString();
        request.inscricaoEstadual = fonte.fieldByName(QStringLiteral("INSCRICAO_ESTADUAL")).asString();
        const QString pessoa = fonte.fieldByName(QStringLiteral("TIPO_PESSOA")).asString();
        // Consults for TIPO_PESSOA "J" alone, with a registration other than "ISENTO" and a state
        // the check can read. The result is not looked at, so on this path no returned result
        // refuses the save.
        if (pessoa == u"J" && request.inscricaoEstadual != u"ISENTO" && estadoConsultavel(request.uf))
            customers::registryCheck(this, request);
        return;
    }
    // A second parameter governs merchants. This point is reached only when CONSULTA_SINTEGRA is 1
    // as well, so both must be 1 for their check to run.
    if (parametroVendas(QStringLiteral("CONSULTA_SINTEGRA_MARCHANT")) != 1)
        return;
    request.kind = customers::RegistryCheckRequest::Kind::Merchant;
    // NoneConsulted stops the save by throwing, NoneEnabled warns and lets it go on, and Enabled
    // passes without a message. The request carries no state or registration here, since those are
    // filled on the other path alone.
    switch (customers::registryCheck(this, request)) {
    case customers::RegistryCheckResult::NoneConsulted:
        framework::showSystemWarning(QStringLiteral("Nenhum cliente consultado!"));
        throw framework::SilentStop();
    case customers::RegistryCheckResult::NoneEnabled:
        framework::showWarning(QStringLiteral("Nenhum cliente habilitado!"));
        break;
    case customers::RegistryCheckResult::Enabled: break;
    }
}
