// Calls from the queue: starting one, which opens the call screen, and registering an occurrence
// without one.

#include "attendance/U_TelemarketingFinalizar.h"
#include "console/CallStart.h"
#include "console/U_Telemarketing.h"
#include "console/U_TelemarketingSelecionaAgente.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <optional>

namespace {

// An entity that is inactive stops the call; one that cannot be read stops a call started from
// the queue, while an occurrence skips the checks left.
enum class SemEntidade { Interrompe, DispensaVerificacao };

// Whether the entity allows going on; the agent is told why not.
std::optional<bool> verificaEntidade(console::Entidade entidade, const QString &inativa, const QString &ilegivel,
                                     SemEntidade semEntidade)
{
    // Three answers are possible: true goes on, false stops after a message, and an empty value
    // means there was nothing to judge. The empty one arises only for an unreadable entity under
    // DispensaVerificacao, and without a message.
    switch (entidade) {
    case console::Entidade::Ativa: return true;
    case console::Entidade::Inativa: framework::showError(inativa); return false;
    case console::Entidade::SemEntidade:
        if (semEntidade == SemEntidade::DispensaVerificacao)
            return std::nullopt;
        framework::showError(ilegivel);
        return false;
    }
    // Reached only by a value outside the three cases, which counts as not allowed.
    return false;
}

// Writes a code held as a double without decimals or exponent: 1234567 gives "1234567", where the
// default format would give "1.23457e+06".
QString codigo(double value) { return QString::number(value, 'f', 0); }

// After a failure: what the transaction holds goes; a lost connection has lost it already.
void rollbackQuietly(db::Connection &connection)
{
    // Called while another exception is being handled: a database error raised here is swallowed
    // so that the first one still reaches the caller.
    try {
        if (connection.inTransaction())
            connection.rollback();
    } catch (const db::Error &) {
    }
}

} // namespace

// Reads both codes from the open call, not from the row, so the caller must have set them. A code
// of 0 skips its check.
bool TF_Telemarketing::entidadesAtivas(bool semEntidadeInterrompe)
{
    const SemEntidade semEntidade = semEntidadeInterrompe ? SemEntidade::Interrompe : SemEntidade::DispensaVerificacao;
    const data::OpenCall &call = data::openCall();
    if (call.codigo_cliente != 0) {
        const std::optional<bool> ativa = verificaEntidade(
            console::entidadeDe(QStringLiteral("ZELTA_FIN.Cliente"), QStringLiteral("codigo_cliente"),
                                call.codigo_cliente),
            QStringLiteral(
                "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
            QStringLiteral("Atenção! O Cliente %1 não tem entidade no Sistema. Verificar o Cadastro de Entidades! ")
                .arg(codigo(call.codigo_cliente)),
            semEntidade);
        // An empty answer ends the checks with a yes: the agent's entity is then not looked at.
        if (!ativa)
            return true;
        if (!*ativa)
            return false;
    }
    if (call.codigoRepresentante != 0) {
        const std::optional<bool> ativa = verificaEntidade(
            console::entidadeDe(QStringLiteral("ZELTA_FIN.representante"), QStringLiteral("codigo_representante"),
                                call.codigoRepresentante),
            QStringLiteral(
                "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "),
            QStringLiteral("Atenção! O Agente %1 não tem entidade no Sistema. Verificar o Cadastro de Entidades! ")
                .arg(codigo(call.codigoRepresentante)),
            semEntidade);
        // Nothing is left to check after the agent, so an empty answer again lets the call go on.
        return ativa.value_or(true);
    }
    return true;
}

bool TF_Telemarketing::escolheAgenteDaLinha()
{
    QString nome;
    // The customer must already be in the open call. The agent field is handed over directly, so
    // the choice lands there; the name is not needed here.
    return escolheAgente(this, data::openCall().codigo_cliente,
                         linha(QStringLiteral("CODIGO_AGENTE_ULTIMA_COMPRA")).asFloat(),
                         data::openCall().codigoRepresentante, nome);
}

void TF_Telemarketing::preparaAtendimento()
{
    data::OpenCall &call = data::openCall();
    call.cgc_matriz = linha(QStringLiteral("CGC_MATRIZ")).asString();
    call.razao_social_cliente = linha(QStringLiteral("NOME_FANTASIA")).asString();
    const double agenda = linha(QStringLiteral("ID_AGENDA_CALLCENTER")).asFloat();
    // Without a schedule there is nothing that another agent could have served.
    if (agenda == 0)
        return;
    // A warning only: both callers carry on with the call after it.
    if (const std::optional<QString> agente = console::agenteQueAtendeu(agenda))
        framework::showWarning(QStringLiteral("Este Cliente já foi Atendido pelo Agente de Vendas \"") + *agente +
                               QStringLiteral("\" !"));
}

void TF_Telemarketing::B_IniciarClick()
{
    if (!hasFocusedRow())
        return;
    data::OpenCall &call = data::openCall();
    // Customer and agent go into the open call before the checks, because entidadesAtivas and
    // escolheAgenteDaLinha take them from there.
    call.codigo_cliente = linha(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    call.codigoRepresentante = linha(QStringLiteral("ID_AGENTE_VENDAS")).asFloat();
    if (!console::atendimentoPermitido(call.codigo_cliente, linha(QStringLiteral("STATUS")).asString())) {
        framework::showError(
            QStringLiteral("Atenção! Esse Cliente encontra-se bloqueado no Sistema.Por favor verifique! "));
        return;
    }
    // The order matters: once an entity has stopped the call, the agent is not asked to choose.
    if (!entidadesAtivas(true) || !escolheAgenteDaLinha())
        return;
    preparaAtendimento();
    {
        // Without an order category there is nothing to sell; the data module said why.
        TDMTelemarketing dm(this);
        // This data module lives just for the question; the block ends it before the call is
        // recorded and the call screen opens.
        if (dm.buscaCategoriasPedido(call.codigo_cliente, call.codigoRepresentante, F_Empresa_Atual()) == 0)
            return;
    }
    // The agent is taken from the open call rather than the row, since the choice above may have
    // changed it.
    RegistraAtendimento(linha(QStringLiteral("NOME_CONTATO")).asString(), linha(QStringLiteral("TELEFONE")).asString(),
                        true, call.codigoRepresentante, call.codigo_cliente,
                        linha(QStringLiteral("ID_AGENDA_CALLCENTER")).asFloat());
    // The call screen is modal, so this runs after it has closed and the reload can pick up what
    // the call changed.
    recarregaFila();
}

void TF_Telemarketing::RegistraAtendimento(const QString &nomeContato, const QString &telefone, bool abrir,
                                           double agente, double cliente, double idAgenda)
{
    // The record is written first; its id and start time must be in the open call before the call
    // screen opens on it. Without abrir the method ends there, as for an occurrence, which shows
    // its own dialog.
    const console::AtendimentoAberto aberto = console::gravaAtendimento(
        {cliente, agente, idAgenda, nomeContato, telefone});
    data::OpenCall &call = data::openCall();
    call.id_atendimento_callcenter = aberto.idAtendimentoCallcenter;
    call.inicio_atendimento = aberto.inicio;
    if (abrir)
        abreAtendimento(QStringLiteral("Insert"));
}

void TF_Telemarketing::B_RegistrarOcorrenciaClick()
{
    if (!hasFocusedRow())
        return;
    // Refused before any transaction begins, so there is nothing to undo on this way out.
    if (linha(QStringLiteral("DATA_AGENDA")).isNull()) {
        framework::showWarning(
            QStringLiteral("Atenção! Não é permitido registrar Ocorrências para Clientes sem Agendamento! "));
        return;
    }
    // Everything written until the dialog closes is one transaction, which its result commits or
    // rolls back.
    db::Connection &connection = Global_Library->DBXConnection;
    // A transaction already running is joined instead of begun again; the commit or rollback below
    // ends whichever one is open.
    if (!connection.inTransaction())
        connection.begin();
    std::optional<bool> confirmada; // set once the dialog was shown
    try {
        data::OpenCall &call = data::openCall();
        const double cliente = linha(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        call.codigo_cliente = cliente;
        call.codigoRepresentante = linha(QStringLiteral("ID_AGENTE_VENDAS")).asFloat();
        // With false, an entity that cannot be read does not stop the occurrence, but an inactive
        // one does.
        if (entidadesAtivas(false) && escolheAgenteDaLinha()) {
            preparaAtendimento();
            RegistraAtendimento(linha(QStringLiteral("NOME_CONTATO")).asString(),
                                linha(QStringLiteral("TELEFONE")).asString(), false,
                                linha(QStringLiteral("ID_AGENTE_VENDAS")).asFloat(), cliente,
                                linha(QStringLiteral("ID_AGENDA_CALLCENTER")).asFloat());
            // Makes the customer's row current again, by code, before the dialog opens.
            CDS_Telemarketing->locate(QStringLiteral("CODIGO_CLIENTE"), cliente);
            // The dialog is a shared object that outlives this call, so its inputs are set anew
            // before each showing from here.
            F_TelemarketingFinalizar->finalizar = false;
            F_TelemarketingFinalizar->sequencial_pedido = 0;
            // The call is closed before the dialog opens, but inside the same transaction:
            // rejecting the dialog undoes this together with the record.
            console::encerraAtendimento(call.id_atendimento_callcenter);
            confirmada = framework::showModal(F_TelemarketingFinalizar) == QDialog::Accepted;
        }
    } catch (...) {
        rollbackQuietly(connection);
        throw;
    }
    // Accepted commits. A rejected dialog, a failed check and a cancelled agent choice all roll
    // back, the last two because the value was never set.
    if (confirmada.value_or(false))
        connection.commit();
    else
        connection.rollback();
    // Tests whether the dialog was shown, not whether it was accepted: the queue is reloaded after
    // a rejection too. It runs after the transaction has ended, so it reads the final state.
    if (confirmada)
        CarregaClientes();
}
