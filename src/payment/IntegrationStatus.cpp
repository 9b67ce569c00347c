/*
 * Translates operation letters and status codes into the verb and the wording used by requests and
 * the integration log. The functions keep no state and have a fallback for every input.
 */
#include "payment/IntegrationStatus.h"

#include "payment/HttpExchange.h"

namespace payment {

namespace {
// An empty operation yields the null character, which matches no case and so ends up as PATCH, as
// does a lowercase "i".
QChar letra(const QString &operacao) { return operacao.isEmpty() ? QChar() : operacao.front(); }
} // namespace

QByteArray RetornaVerboHttp(const QString &operacao)
{
    switch (letra(operacao).unicode()) {
    case 'I': return "POST";
    case 'U': return "PUT";
    case 'G': return "GET";
    case 'D': return "DELETE";
    default: return "PATCH";
    }
}

QString identificadorOperacao(const QString &operacao)
{
    switch (letra(operacao).unicode()) {
    case 'I': return QStringLiteral("INCLUSÃO");
    case 'U': return QStringLiteral("ALTERAÇÃO");
    case 'G': return QStringLiteral("CONSULTA");
    case 'D': return QStringLiteral("EXCLUSÃO");
    default: return QStringLiteral("PATCH");
    }
}

// The ranges are tested in order and the rest falls to the last line: 404 is a client pendency,
// 503 a server one, while 422, 0 and StatusTempoEsgotado become "ERRO DESCONHECIDO". Only 200 to
// 299 gives resolveIntegracao 0.
ClasseStatus classificaStatus(int status)
{
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status >= 200 && status <= 299)
        return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414)
        return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511)
        return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == StatusConexaoRecusada)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

} // namespace payment
