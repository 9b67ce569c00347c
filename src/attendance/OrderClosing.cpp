/*
 * Runs the statements that finish or discard an order, on the shared main connection. The
 * functions that open a transaction commit it only once their statements have succeeded, so
 * leaving early keeps nothing; divideNasLojas opens none and takes part in whatever its caller has
 * open. Refusals by the validation or the payment service travel as FinalizacaoRecusada, whereas
 * resgataCortes swallows a failure of its update. That function works from a keyed list filled
 * beforehand and expects the order to be closed already.
 */
#include "attendance/OrderClosing.h"

#include "db/Connection.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/RecoveredCuts.h"
#include "payment/Cielo.API.Checkout.h"

#include <QLocale>

namespace attendance {

namespace {

db::Connection &connection() { return Global_Library->DBXConnection; }

db::Params pedido(double sequencialPedido) { return {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}}; }

} // namespace

Fechamento fechaPedido(double sequencialPedido)
{
    db::Transaction transaction(connection());
    // A null answer means that the order is valid. Any text is a refusal except SETAR_INCOMPLETO,
    // and both of those paths leave before the commit.
    const QVariant erro =
        connection().scalar(QStringLiteral("SELECT zelta_ven.pkg_pedido__validar_pedido(:SEQUENCIAL_PEDIDO::numeric)"),
                            pedido(sequencialPedido));
    // An order short of its planned mix stays open, as the occurrence dialog's validation leaves it.
    if (erro.toString() == u"SETAR_INCOMPLETO")
        return Fechamento::Incompleto;
    if (!erro.isNull())
        throw FinalizacaoRecusada(erro.toString());
    connection().execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0"
                                        " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                         pedido(sequencialPedido));
    // The split shares the transaction with the update, so a failure here also undoes the closing.
    divideNasLojas(sequencialPedido);
    transaction.commit();
    return Fechamento::Fechado;
}

void divideNasLojas(double sequencialPedido)
{
    connection().execute(QStringLiteral(
                             "SELECT zelta_ven.pkg_pedido__gera_pedido_distribuicao_rede(:SEQUENCIAL_PEDIDO::numeric)"),
                         pedido(sequencialPedido));
}

void geraPedidoDistribuicaoRede(double sequencialPedido)
{
    db::Transaction transaction(connection());
    divideNasLojas(sequencialPedido);
    transaction.commit();
}

bool geraLinkPagamento(double sequencialPedido, double idEspecieCobranca, const QString &cartaoSituacao)
{
    db::Cursor especie = connection().select(
        QStringLiteral("SELECT E.TIPO, E.ID_INTEGRACAO_API, E.TIPO_INTEGRACAO_API, E.ID_AUTO_TEXTO_INTEGRACAO"
                       " FROM ZELTA_FIN.ESPECIE_COBRANCA E WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"),
        {{QStringLiteral("ID_ESPECIE_COBRANCA"), idEspecieCobranca}});
    // next() has to be tested first, since value() reads the row it moves to. Type CT with
    // integration type 1 and an empty situation goes on to the request; the same species with a
    // situation already set returns false.
    if (!especie.next() || especie.value(0).toString() != u"CT" || !cartaoSituacao.isEmpty() ||
        especie.value(2).toDouble() != 1)
        return false;
    const QString falha = QStringLiteral("Erro ao comunicar com a Cielo \r");
    QString resposta;
    QString resultado;
    try {
        // Fixed format with the shortest precision writes a whole key without exponent or
        // decimals: 1234567 is sent as "1234567", where the default format would give
        // "1.23457e+06".
        resultado = TCieloCheckout().CriarLinkPagamento(QString::number(sequencialPedido, 'f',
                                                                        QLocale::FloatingPointShortest),
                                                        resposta);
    } catch (const std::exception &error) {
        throw FinalizacaoRecusada(falha + QString::fromUtf8(error.what()));
    }
    // The request can fail by exception or by an answer other than OK; both reach the agent with
    // the same leading text.
    if (resultado != u"OK")
        throw FinalizacaoRecusada(falha + resultado);
    return true;
}

void resgataCortes()
{
    db::Connection &c = connection();
    const auto replicacao = [&c](bool ligada) {
        c.execute(ligada ? QStringLiteral("SELECT zelta.pkg_rpl__enable_replication_mode()")
                         : QStringLiteral("SELECT zelta.pkg_rpl__disable_replication_mode()"));
    };
    // The order is closed by now: a failure here leaves the cuts pending and is not passed on.
    try {
        db::Transaction transaction(c);
        replicacao(true);
        c.execute(QStringLiteral("UPDATE ZELTA_VEN.ITEM_PEDIDO I SET QUANTIDADE_RESGATADA = I.QUANTIDADE_CORTE"
                                 " WHERE I.SEQUENCIAL_ITEM_PEDIDO IN"
                                 " (SELECT C.NUMERO FROM ZELTA.CLAUSULA_IN C WHERE C.CHAVE = :CHAVE)"),
                  {{QStringLiteral("CHAVE"), orders::chaveResgate}});
        transaction.commit();
    } catch (const std::exception &) {
    }
    // Switched back in a block of its own after the transaction has ended, so it is tried whether
    // or not the update succeeded. A failure here is dropped too, so that the list below is still
    // emptied.
    try {
        replicacao(false);
    } catch (const std::exception &) {
    }
    P_Limpa_Clausula_In(orders::chaveResgate);
}

// The items go before the order they point to, and one commit covers both, so a failure between
// the two leaves the order whole.
void excluiPedidoServidor(double sequencialPedido)
{
    db::Transaction transaction(connection());
    connection().execute(QStringLiteral(
                             "DELETE FROM zelta_ven.item_pedido i WHERE i.sequencial_pedido = :sequencial_pedido"),
                         {{QStringLiteral("sequencial_pedido"), sequencialPedido}});
    connection().execute(QStringLiteral(
                             "DELETE FROM zelta_ven.pedido p WHERE p.sequencial_pedido = :sequencial_pedido"),
                         {{QStringLiteral("sequencial_pedido"), sequencialPedido}});
    transaction.commit();
}

// Opens no transaction of its own, so it takes part in one the caller has open.
void gravaFinalAtendimento(double idAtendimentoCallcenter)
{
    connection().execute(QStringLiteral(
                             "UPDATE ZELTA_CRM.ATENDIMENTO_CALLCENTER SET FINAL_ATENDIMENTO = zelta.sysdate()"
                             " WHERE ID_ATENDIMENTO_CALLCENTER = :ID_ATENDIMENTO_CALLCENTER"),
                         {{QStringLiteral("ID_ATENDIMENTO_CALLCENTER"), idAtendimentoCallcenter}});
}

} // namespace attendance
