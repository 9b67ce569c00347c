/*
 * Writes what a call's occurrence leaves in the database, as SQL on the shared main connection.
 * Each write goes through emUmPasso, which either commits a transaction of its own or sets a
 * savepoint in the one already running, so the same functions serve a caller with or without a
 * transaction. Validation hands a refused order back as text, while the other writers let database
 * errors reach the caller. Closing an order and splitting it over the stores form a single step.
 */
#include "attendance/OccurrenceRecording.h"

#include "attendance/OrderClosing.h"
#include "db/Connection.h"
#include "db/Error.h"
#include "host/U_Global_Library.h"

namespace attendance {

namespace {

db::Connection &connection() { return Global_Library->DBXConnection; }

// An order key of 0 or less is sent as a typed NULL instead of a number: 0 becomes NULL, 4711
// stays 4711.
QVariant orNull(double value) { return value > 0 ? QVariant(value) : QVariant(QMetaType::fromType<double>()); }

} // namespace

void emUmPasso(const std::function<void()> &work)
{
    db::Connection &c = connection();
    // With no transaction running, the commit comes only after `work` has returned; if it throws,
    // the commit is skipped and the exception goes on to the caller.
    if (!c.inTransaction()) {
        db::Transaction transaction(c);
        work();
        transaction.commit();
        return;
    }
    // A commit here would end the caller's transaction too, so a savepoint only marks where this
    // step began.
    c.execute(QStringLiteral("SAVEPOINT tm_ocorrencia"));
    try {
        work();
        c.execute(QStringLiteral("RELEASE SAVEPOINT tm_ocorrencia"));
    } catch (...) {
        // Going back to the savepoint undoes this step's writes and lets the transaction take
        // statements again after a failed one; the rethrow still tells the caller that the step
        // failed.
        c.execute(QStringLiteral("ROLLBACK TO SAVEPOINT tm_ocorrencia"));
        throw;
    }
}

ParametrosOcorrencia parametrosOcorrencia(double codigoEmpresa)
{
    db::Cursor c = connection().select(
        QStringLiteral(
            "SELECT coalesce(p.id_tipo_ocorrenciacancelamento, 0), coalesce(p.permitir_salvar_ped_sem_fechar, 0)"
            "  FROM zelta_crm.parametro_callcenter p WHERE p.codigo_empresa = :p_codigo_empresa::numeric"),
        {{QStringLiteral("p_codigo_empresa"), codigoEmpresa}});
    ParametrosOcorrencia parametros;
    // A company without a parameter row gets the struct's defaults, 0 and 0, the same values
    // coalesce gives for empty columns.
    if (c.next()) {
        parametros.idOcorrenciaCancelamento = c.value(0).toDouble();
        parametros.permiteFinalizarVendaSemFecharPedido = c.value(1).toInt();
    }
    return parametros;
}

std::optional<QString> F_Valida_Pedido_Fechamento(double sequencialPedido)
{
    const db::Params pedido{{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}};
    std::optional<QString> erro;
    // The handlers sit outside emUmPasso, so the step has already been undone when an error is
    // turned into the returned text.
    try {
        emUmPasso([&] {
            const QVariant validacao = connection().scalar(
                QStringLiteral("SELECT zelta_ven.pkg_pedido__validar_pedido(:SEQUENCIAL_PEDIDO::numeric, 0)"), pedido);
            if (!validacao.isNull()) {
                // SETAR_INCOMPLETO leaves without a text and without closing, so an empty result
                // does not by itself mean that the order is closed.
                if (validacao.toString() != u"SETAR_INCOMPLETO")
                    erro = validacao.toString();
                return;
            }
            connection().execute(QStringLiteral("UPDATE zelta_ven.pedido SET fechado = 1"
                                                " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO::numeric"),
                                 pedido);
            // Part of the same step as the update: if the split fails, FECHADO goes back as well.
            divideNasLojas(sequencialPedido);
        });
    } catch (const db::ConnectionLost &) {
        throw; // not a refusal of the order: nothing was validated
    } catch (const db::Error &e) {
        return e.message();
    }
    return erro;
}

void GravaTipoAtendimento(double idAtendimentoCallcenter, bool ativa)
{
    emUmPasso([&] {
        connection().execute(QStringLiteral("UPDATE zelta_crm.atendimento_callcenter SET tipo_atendimento = :TIPO"
                                            " WHERE id_atendimento_callcenter = :ID_ATENDIMENTO_CALLCENTER::numeric"),
                             {{QStringLiteral("TIPO"), ativa ? QStringLiteral("A") : QStringLiteral("P")},
                              {QStringLiteral("ID_ATENDIMENTO_CALLCENTER"), idAtendimentoCallcenter}});
    });
}

// A dataAgenda that is not valid goes as a typed NULL timestamp, an order key of 0 as NULL, and
// the two flags as 1 or 0 because the function takes them as numeric.
void registrar_ocorrencia(const Ocorrencia &o)
{
    emUmPasso([&] {
        connection().execute(
            QStringLiteral("SELECT zelta_crm.pkg_historico_ocorrencia__incluir_hist_ocorrencia_ped("
                           ":ID_ATENDIMENTO_CALLCENTER::numeric, :ID_TIPO_OCORRENCIA::numeric, :OBSERVACAO::varchar,"
                           " :CODIGO_EMPRESA::numeric, :CODIGO_CLIENTE::numeric, :DATA_AGENDA::timestamp,"
                           " :NOME_CONTATO::varchar, :TELEFONE::varchar, :SEQUENCIAL_PEDIDO::numeric,"
                           " :ID_AGENTE_VENDAS::numeric, :FINALIZAR_VENDA_SEM_FECHAR_PED::numeric,"
                           " :CANCELAR_FECHAMENTO_PED::numeric, :ID_OCORRENCIACANCELAMENTO::numeric)"),
            {{QStringLiteral("ID_ATENDIMENTO_CALLCENTER"), o.idAtendimentoCallcenter},
             {QStringLiteral("ID_TIPO_OCORRENCIA"), o.idTipoOcorrencia},
             {QStringLiteral("OBSERVACAO"), o.observacao},
             {QStringLiteral("CODIGO_EMPRESA"), o.codigoEmpresa},
             {QStringLiteral("CODIGO_CLIENTE"), o.codigoCliente},
             {QStringLiteral("DATA_AGENDA"),
              o.dataAgenda.isValid() ? QVariant(o.dataAgenda) : QVariant(QMetaType::fromType<QDateTime>())},
             {QStringLiteral("NOME_CONTATO"), o.nomeContato},
             {QStringLiteral("TELEFONE"), o.telefone},
             {QStringLiteral("SEQUENCIAL_PEDIDO"), orNull(o.sequencialPedido)},
             {QStringLiteral("ID_AGENTE_VENDAS"), o.idAgenteVendas},
             {QStringLiteral("FINALIZAR_VENDA_SEM_FECHAR_PED"), o.finalizarVendaSemFecharPedido ? 1 : 0},
             {QStringLiteral("CANCELAR_FECHAMENTO_PED"), o.cancelarFechamentoPedido ? 1 : 0},
             {QStringLiteral("ID_OCORRENCIACANCELAMENTO"), o.idOcorrenciaCancelamento}});
    });
}

// The time of the cancellation comes from the database's zelta.sysdate(), not from this machine's
// clock.
void cancelaPedido(double sequencialPedido)
{
    emUmPasso([&] {
        connection().execute(QStringLiteral("SELECT zelta_ven.pkg_pedido__cancelar(:sequencial_pedido::numeric,"
                                            " zelta.sysdate(), :sequencial_motivo::numeric)"),
                             {{QStringLiteral("sequencial_pedido"), sequencialPedido},
                              {QStringLiteral("sequencial_motivo"), 3}});
    });
}

} // namespace attendance
