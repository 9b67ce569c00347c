/*
 * Reopens an order from the sales page after a row of checks. reabrePedido asks them one after the
 * other, and a check that refuses has already shown its own message, so the caller needs only the
 * returned bool. The order is then written through execute, which runs a list of statements in one
 * transaction; orders split among stores get a different list. The checks read both the current
 * row passed in and the database.
 */
#include "console/ReabrePedido.h"

#include "dataset/Query.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

namespace console {

namespace {

QVariant value(const dataset::DataSet &row, const char *field)
{
    return row.fieldByName(QString::fromLatin1(field)).value();
}

double number(const dataset::DataSet &row, const char *field)
{
    return row.fieldByName(QString::fromLatin1(field)).asFloat();
}

bool podeReabrir(const dataset::DataSet &vendas)
{
    // Comes first so that an order in situation 'I' passes without a lookup of the user's right.
    if (vendas.fieldByName(QStringLiteral("SITUACAO_PED_FILTRO")).asString() == u"I")
        return true;
    const QVariant permite = F_Busca_Valor(QStringLiteral("ZELTA_RH.FUNCIONARIO"),
                                           QStringLiteral("PERMITE_REABRIR_PEDIDO"), QStringLiteral("USERNAME"),
                                           F_Usuario_Atual());
    if (permite.toDouble() == 1)
        return true;
    framework::showWarning(QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"));
    return false;
}

bool semPreAutorizacaoCartao(const dataset::DataSet &vendas, dataset::Query &especie)
{
    // Closed before the parameter is set, so that the open reads the species of this order; it is
    // left closed again once TIPO has been read.
    especie.close();
    especie.paramByName(QStringLiteral("ID_ESPECIE_COBRANCA")).setAsFloat(number(vendas, "ID_ESPECIE_COBRANCA"));
    especie.open();
    const bool cartao = especie.fieldByName(QStringLiteral("TIPO")).asString() == u"CT";
    especie.close();
    // It takes both to refuse: a species of type 'CT' and a filled CARTAO_SITUACAO. A card order
    // whose situation is still empty passes.
    if (!cartao || value(vendas, "CARTAO_SITUACAO").toString().isEmpty())
        return true;
    framework::showError(
        QStringLiteral("Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento "
                       "por meio de Cartão de "
                       "Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!"));
    return false;
}

bool naoVeioDeTransferencia(double sequencialPedido)
{
    const bool transferencia =
        Global_Library->DBXConnection
            .select(
                QStringLiteral(
                    "SELECT 1 FROM zelta_pcp.ordem_transferencia WHERE transf_sequencial_pedido = :SEQUENCIAL_PEDIDO"),
                {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}})
            .next();
    if (!transferencia)
        return true;
    framework::showError(QStringLiteral("Operação não permitida! O Pedido selecionado é proveniente de uma "
                                        "transferência e não pode ser alterado nesta tela."));
    return false;
}

// The statements run as one block that commits on its own.
void execute(const QStringList &block, double sequencialPedido)
{
    db::Connection &connection = Global_Library->DBXConnection;
    db::Transaction transaction(connection);
    // Each statement gets the same single parameter, so a block can hold only statements that take
    // :SEQUENCIAL_PEDIDO. The commit is reached only after the last one has run.
    for (const QString &statement : block)
        connection.execute(statement, {{QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido}});
    transaction.commit();
}

} // namespace

bool possuiPedidosDistribuidos(const dataset::DataSet &pedido)
{
    // Settled from the row alone where possible: an order with an origin is itself part of another
    // one, and without the distribution flag there are no parts to look for.
    if (number(pedido, "SEQUENCIAL_PEDIDO_ORIGEM") != 0 || number(pedido, "DISTRIBUICAO_REDE") != 1)
        return false;
    return Global_Library->DBXConnection
        .select(QStringLiteral(
                    "SELECT 1 FROM zelta_ven.pedido WHERE sequencial_pedido_origem = :SEQUENCIAL_PEDIDO LIMIT 1"),
                {{QStringLiteral("SEQUENCIAL_PEDIDO"), number(pedido, "SEQUENCIAL_PEDIDO")}})
        .next();
}

bool reabrePedido(const dataset::DataSet &vendas, dataset::Query &Q_EspecieCobranca)
{
    const double sequencialPedido = number(vendas, "SEQUENCIAL_PEDIDO");
    // Evaluation stops at the first refusal, so the agent gets a single message, and nothing has
    // been written by then.
    if (!podeReabrir(vendas) || !semPreAutorizacaoCartao(vendas, Q_EspecieCobranca) ||
        !naoVeioDeTransferencia(sequencialPedido))
        return false;
    // The two statements of the split case share one block, so the order is not committed as 'A'
    // unless the function that undoes the distribution has run as well.
    if (possuiPedidosDistribuidos(vendas)) {
        // The chain order takes its store orders' quantities back and is approved and open again.
        execute({QStringLiteral("UPDATE zelta_ven.pedido SET situacao = 'A', data_cancelamento = NULL,"
                                " sequencial_motivo_cancelamento = NULL, fechado = 0, revalidar_pedido = 1"
                                " WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO"),
                 QStringLiteral(
                     "SELECT zelta_ven.pkg_pedido__desfaz_pedido_distrib_rede(:SEQUENCIAL_PEDIDO::numeric)")},
                sequencialPedido);
    } else {
        execute({QStringLiteral("UPDATE zelta_ven.pedido SET fechado = 0, revalidar_pedido = 1 WHERE sequencial_pedido "
                                "= :SEQUENCIAL_PEDIDO")},
                sequencialPedido);
    }
    // Runs after either branch in a transaction of its own: should it fail, the reopening above is
    // already committed.
    execute({QStringLiteral(
                "UPDATE zelta_ven.pedido SET revalidar_pedido = 1 WHERE sequencial_pedido = :SEQUENCIAL_PEDIDO")},
            sequencialPedido);
    return true;
}

} // namespace console
