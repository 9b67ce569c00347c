/*
 * Runs the checkout's calls to a registered API: it reads the address and credentials from the
 * database, builds and sends the request, and records the exchange in the integration log.
 * RequestJson() drives this path, and its failures, whether of setup, transport or HTTP status,
 * come back as a JSON error document. Database access goes through one connection opened on first
 * use. Logging is best effort and leaves the result of the call unchanged.
 */
#include "payment/MorvantaCheckout.API.Conn.h"

#include "host/Clock.h"
#include "host/ModuleSettings.h"
#include "host/U_Global_Library.h"
#include "payment/Falha.h"
#include "payment/IntegrationStatus.h"

#include <QLocale>

using payment::Falha;
using payment::Json;

namespace {

// One trailing slash is cut from the address because RequestJson() adds its own before the
// resource; without this the path would hold a double slash.
const QString SqlDadosAPI = QStringLiteral(R"(
SELECT api.id_integracao_api, api.nome,
       CASE WHEN substr(api.url, length(api.url), 1) = '/' THEN substr(api.url, 1, length(api.url) - 1) ELSE api.url END url,
       trim(api.usuario) usuario, trim(api.senha) senha, trim(api.token) token
  FROM zelta_mat.integracao_api api
 WHERE api.id_integracao_api = :id_integracao_api)");

// Applying upper() to both sides makes the resource name match whatever its case.
const QString SqlIntegracaoRecurso = QStringLiteral(R"(
SELECT r.id_integracao_recurso, r.stored_procedure
  FROM zelta_mat.integracao_recurso r
 WHERE r.id_integracao_api = :id_integracao_api AND upper(r.nome_recurso) = upper(:nome_recurso::varchar)
 LIMIT 1)");

// A blank address becomes NULL through nullif, so an API without one yields no row and all its
// resources count as not enabled.
const QString SqlRecursoHabilitado = QStringLiteral(R"(
SELECT r.stored_procedure
  FROM zelta_mat.integracao_api api
  JOIN zelta_mat.integracao_recurso r ON r.id_integracao_api = api.id_integracao_api
 WHERE api.id_integracao_api = :id_integracao_api AND nullif(trim(api.url), '') IS NOT NULL
   AND upper(r.nome_recurso) = upper(:nome_recurso::varchar)
 LIMIT 1)");

// Earlier exchanges of the same resource, operation and key still waiting are resolved by this one.
const QString SqlResolvePendentes = QStringLiteral(R"(
UPDATE zelta_mat.integracao_log
   SET id_resolve_integracao = :id_integracao_log, resolve_integracao = 0
 WHERE id_integracao_recurso = :id_integracao_recurso AND id_integracao_log < :id_integracao_log
   AND identificador = :identificador AND chave = :chave AND resolve_integracao = 1)");

// The id comes from RetornaSequencial() rather than from the insert, because the update of earlier
// rows needs it first.
const QString SqlInsereLog = QStringLiteral(R"(
INSERT INTO zelta_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, chave,
                                      situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao)
VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave,
        :situacao, :json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao))");

const QString SqlAtualizaRecurso = QStringLiteral(R"(
UPDATE zelta_mat.integracao_recurso
   SET ponteiro_integracao = :ponteiro_integracao, ultima_mensagem = :ultima_mensagem
 WHERE id_integracao_recurso = :id_integracao_recurso)");

// An API or resource key given as text; null when it is not a number (then nothing matches).
QVariant chaveNumerica(const QString &text)
{
    // The C locale keeps the decimal point independent of the workstation's regional settings.
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok ? QVariant(value) : db::nullFloat();
}

// Texts from outside may carry NUL characters, which a text column refuses.
QString textoGravavel(QString text) { return text.remove(QChar(0)); }

} // namespace

// The timeout is read once, here; a later change of the setting doesn't reach this object.
TMorvantaCheckoutConn::TMorvantaCheckoutConn() : http_(host::httpTimeoutSeconds()) {}

TMorvantaCheckoutConn::~TMorvantaCheckoutConn() { connection_.close(); }

// Opens the connection on first use and again if it is found closed. Callers get a reference to
// the member, which must not be used after this object is gone. Throws db::Error when there is no
// Global_Library to take the settings from.
db::Connection &TMorvantaCheckoutConn::Connection()
{
    if (!connection_.isOpen()) {
        if (!Global_Library)
            throw db::Error(QStringLiteral("Não foi possível conectar ao banco de dados."));
        // The session's server and login; the role and conventions as every connection of the module.
        connection_.afterConnect = [](db::Connection &c) { host::prepareConnection(c); };
        // The afterConnect hook must be assigned before this call to take part in the opening.
        connection_.open(Global_Library->DBXConnection.settings());
    }
    return connection_;
}

// An unknown or non-numeric id gives a DadosAPI with empty fields instead of an exception;
// RequestJson() recognises it by the empty url.
TMorvantaCheckoutConn::DadosAPI TMorvantaCheckoutConn::TDadosAPI(const QString &idAPI)
{
    db::Cursor cursor = Connection().select(SqlDadosAPI, {{QStringLiteral("id_integracao_api"), chaveNumerica(idAPI)}});
    DadosAPI dados;
    if (cursor.next()) {
        dados.url = cursor.value(QStringLiteral("url")).toString().trimmed();
        dados.usuario = cursor.value(QStringLiteral("usuario")).toString();
        dados.senha = cursor.value(QStringLiteral("senha")).toString();
        dados.token = cursor.value(QStringLiteral("token")).toString();
    }
    return dados;
}

// Returns 0 when the resource isn't registered for the API; GravaLogIntegracao() relies on that
// value to skip the log.
double TMorvantaCheckoutConn::TIntegracaoRecurso(const QString &idAPI, const QString &nomeRecurso)
{
    const QVariant id = Connection().scalar(SqlIntegracaoRecurso, {{QStringLiteral("id_integracao_api"), chaveNumerica(idAPI)},
                                                                   {QStringLiteral("nome_recurso"), nomeRecurso}});
    return id.isValid() ? id.toDouble() : 0;
}

// The existence of a row is the whole answer, so a resource whose stored_procedure is null is
// still enabled.
bool TMorvantaCheckoutConn::RecursoHabilitado(const QString &AIdAPI, const QString &ANomeRecurso)
{
    db::Cursor cursor = Connection().select(SqlRecursoHabilitado, {{QStringLiteral("id_integracao_api"), chaveNumerica(AIdAPI)},
                                                                  {QStringLiteral("nome_recurso"), ANomeRecurso}});
    return cursor.next();
}

// The stored_procedure column holds the service name to call. When there is no row, or the column
// is null or empty, the resource name itself serves as the service name.
QString TMorvantaCheckoutConn::RetornaNomeServico(const QString &AIdAPI, const QString &ANomeRecurso)
{
    db::Cursor cursor = Connection().select(SqlRecursoHabilitado, {{QStringLiteral("id_integracao_api"), chaveNumerica(AIdAPI)},
                                                                  {QStringLiteral("nome_recurso"), ANomeRecurso}});
    if (cursor.next()) {
        QString servico = cursor.value(0).toString();
        if (!servico.isEmpty())
            return servico;
    }
    return ANomeRecurso;
}

// The errorCode is "404" for every failure. The real status travels separately in AStatusCode, so
// callers shouldn't read it from this document.
QString TMorvantaCheckoutConn::RetornaJsonErro(const QString &AMensagem)
{
    Json erro;
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = AMensagem.toStdString();
    return payment::jsonText(erro);
}

// Builds the answer of an expired link for the case where the service returns nothing: a product
// with one order whose payment has the status "EXPIRED". RequestJson() uses it so that its caller
// can read an ordinary document.
QString TMorvantaCheckoutConn::RetornaJsonExpirado()
{
    const std::string agora = host::localNow().toString(Qt::ISODate).toStdString();
    Json pagamento;
    pagamento["$id"] = "3";
    pagamento["price"] = "0";
    pagamento["numberOfPayments"] = "1";
    pagamento["createdDate"] = agora;
    pagamento["status"] = "EXPIRED";
    Json pedido;
    pedido["$id"] = "2";
    pedido["orderNumber"] = "";
    pedido["createdDate"] = agora;
    // Assignment copies the value, so each inner object must be complete before it is placed in
    // the outer one.
    pedido["payment"] = pagamento;
    Json expirado;
    expirado["$id"] = "1";
    expirado["productId"] = "";
    expirado["createdDate"] = agora;
    // Json::array keeps orders a list even with its single element.
    expirado["orders"] = Json::array({pedido});
    return payment::jsonText(expirado);
}

// Returns "OK" on success and the error document on failure; on failure AJsonRetorno holds that
// same document. AStatusCode gets the HTTP status, a code from HttpExchange.h, or 0 when the
// request was never sent for a reason other than a missing address. The letter in AOperacao
// chooses the verb, while AMetodoLog chooses the word in the log, so the two may differ.
QString TMorvantaCheckoutConn::RequestJson(const QString &AIdAPI, const QString &AOperacao, const QString &AServico,
                                           const QString &ARecurso, const QString &Aid_integracao, const Json &AJson,
                                           const QString &AParametro, int &AStatusCode, QString &AJsonRetorno,
                                           const QString &AMetodoLog, TAutenticacao AAutenticacao, bool AVerificaVigencia,
                                           bool ADataVigente)
{
    AJsonRetorno.clear();
    AStatusCode = 0;
    const QString envio = payment::jsonText(AJson);
    // A failure is answered and logged as the error document of its message.
    const auto falhou = [&](const QString &mensagem) {
        // The status is captured by reference, so the log row gets whatever AStatusCode holds at
        // the moment of failure. It must be set before this is called.
        AJsonRetorno = RetornaJsonErro(mensagem);
        GravaLogIntegracao(AIdAPI, ARecurso, {}, AJsonRetorno, envio, Aid_integracao, AStatusCode, AMetodoLog);
        return AJsonRetorno;
    };
    // Kept apart from AJsonRetorno so that the log receives the real answer even when the caller
    // gets the substituted expired document.
    QString conteudo; // the service's answer as it came
    try {
        const DadosAPI api = TDadosAPI(AIdAPI);
        if (api.url.isEmpty()) {
            // Set by hand, since no request was made; classificaStatus() then logs it as a server
            // pendency.
            AStatusCode = 500;
            return falhou(QStringLiteral("URL API não informado."));
        }
        // The parameter becomes a further path segment: service "links" with parameter "42" gives
        // "links/42", and an empty parameter adds no slash.
        const QString recurso = AParametro.isEmpty() ? AServico : AServico + u'/' + AParametro;
        payment::HttpRequest request;
        request.url = QUrl(api.url + u'/' + recurso);
        // This runs before the credentials are attached, so a scheme other than http or https ends
        // here with the status still 0.
        if (!request.url.isValid() || (request.url.scheme() != u"https" && request.url.scheme() != u"http"))
            return falhou(QStringLiteral("Endereço da API inválido (só http ou https): %1").arg(api.url));
        request.method = payment::RetornaVerboHttp(AOperacao);
        request.headers << std::pair{QByteArray("Accept"), QByteArray("application/json, text/plain; q=0.9, text/html;q=0.8,")};
        // Must name the same verbs as HttpClient::send(), which sends a body only for these three.
        // For GET and DELETE the AJson text goes to the log alone.
        const bool comCorpo = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";
        request.headers << std::pair{QByteArray("Content-Type"),
                                     comCorpo ? QByteArray("application/json") : QByteArray("applicationx/www-form-urlencoded")};
        // BASIC joins user and password with a colon and encodes them in Base64; any other value
        // of AAutenticacao sends the token as Bearer.
        const QByteArray credencial = AAutenticacao == TAutenticacao::BASIC
                                          ? "Basic " + (api.usuario + u':' + api.senha).toUtf8().toBase64()
                                          : "Bearer " + api.token.toUtf8();
        request.headers << std::pair{QByteArray("Authorization"), credencial};
        if (comCorpo)
            request.body = envio.toUtf8();

        const payment::HttpAnswer answer = http_.send(request);
        // Copied before the failure test so that a refused connection is logged with its own code,
        // 10061, and not with 0.
        AStatusCode = answer.status;
        conteudo = QString::fromUtf8(answer.body);
        AJsonRetorno = conteudo;
        if (!answer.failure.isEmpty())
            return falhou(QStringLiteral("Erro ao executar a requisição: ") + answer.failure);
        if (AStatusCode >= 300) {
            // A 404 with an empty body is accepted as an expired link only if the caller asked for
            // the validity check and the date is no longer in force. With AVerificaVigencia true
            // and ADataVigente false the result is "OK" with the expired document; if ADataVigente
            // were true, the same 404 would be an error.
            if (!(AVerificaVigencia && answer.body.isEmpty() && AStatusCode == 404 && !ADataVigente))
                return falhou(QStringLiteral("Erro ao executar ") + conteudo);
            AJsonRetorno = RetornaJsonExpirado();
        }
    } catch (const db::Error &e) {
        // If the database itself caused the error, the log attempt inside falhou() may fail as
        // well, but GravaLogIntegracao() swallows that and the caller still gets the message.
        return falhou(e.message());
    } catch (const std::exception &e) {
        // Falha stores its text as UTF-8 through toStdString(), so decoding it as UTF-8 keeps the
        // accents.
        return falhou(QString::fromUtf8(e.what()));
    }
    // The status logged is the real one: an expired link returns "OK" but its row is classed by
    // the 404 as a pending exchange.
    GravaLogIntegracao(AIdAPI, ARecurso, {}, conteudo, envio, Aid_integracao, AStatusCode, AMetodoLog);
    return QStringLiteral("OK");
}

// The regclass cast makes the server reject an unknown sequence name, and the db::Error that
// follows is rethrown as a Falha. A number once drawn isn't given back, so gaps in the ids are
// normal.
double TMorvantaCheckoutConn::RetornaSequencial(const QString &sequencia)
{
    try {
        return Connection().scalar(QStringLiteral("SELECT nextval(:sequencia::regclass) AS sequencial"),
                                   {{QStringLiteral("sequencia"), sequencia.trimmed()}})
            .toDouble();
    } catch (const db::Error &) {
        throw Falha(QStringLiteral("Sequence %1 não existe!").arg(sequencia));
    }
}

// Writes one exchange to the log, closing the earlier ones it replaces. Being noexcept, it must
// catch everything itself, since an escaping exception would end the program. A resource that is
// empty or not registered is skipped silently.
void TMorvantaCheckoutConn::GravaLogIntegracao(const QString &idAPI, const QString &nomeRecurso, const QString &prefixo,
                                               const QString &retorno, const QString &envio, const QString &chave,
                                               int statusCode, const QString &operacao) noexcept
{
    try {
        QString identificador = payment::identificadorOperacao(operacao);
        // A prefix separates its rows from others with the same operation and key, because the
        // identifier takes part in matching pending rows: prefix "A" with a query gives "A
        // CONSULTA".
        if (!prefixo.isEmpty())
            identificador = prefixo + u' ' + identificador;
        const payment::ClasseStatus classe = payment::classificaStatus(statusCode);
        if (nomeRecurso.isEmpty())
            return;
        const double recurso = TIntegracaoRecurso(idAPI, nomeRecurso);
        if (recurso == 0)
            return;
        // Drawn first because the update stores this id in the earlier rows and uses it as their
        // upper limit.
        const double log = RetornaSequencial(QStringLiteral("zelta_mat.sq_integracao_log"));
        db::Connection &c = Connection();
        // Earlier rows are closed whatever the new status is, as the new row carries the pendency
        // on. If row 7 is waiting and row 9 fails too, 7 gets id_resolve_integracao 9 and flag 0,
        // and 9 is inserted with flag 1.
        const int resolvidos = c.execute(SqlResolvePendentes, {{QStringLiteral("id_integracao_log"), log},
                                                               {QStringLiteral("id_integracao_recurso"), recurso},
                                                               {QStringLiteral("identificador"), identificador},
                                                               {QStringLiteral("chave"), chave}});
        // Taken once so that the log row and the resource's pointer carry the same moment.
        const QDateTime agora = host::localNow();
        c.execute(SqlInsereLog, {{QStringLiteral("id_integracao_log"), log},
                                 {QStringLiteral("id_integracao_recurso"), recurso},
                                 {QStringLiteral("timestamp_log"), agora},
                                 {QStringLiteral("identificador"), identificador},
                                 {QStringLiteral("chave"), chave},
                                 {QStringLiteral("situacao"), classe.situacao},
                                 {QStringLiteral("json_envio"), textoGravavel(envio)},
                                 {QStringLiteral("json_retorno"), textoGravavel(retorno)},
                                 {QStringLiteral("mensagem_retorno"), textoGravavel(retorno)},
                                 {QStringLiteral("resolve_integracao"), classe.resolveIntegracao}});
        if (resolvidos == 0)
            c.execute(SqlAtualizaRecurso, {{QStringLiteral("ponteiro_integracao"), agora},
                                           {QStringLiteral("ultima_mensagem"), classe.ultimaMensagem},
                                           {QStringLiteral("id_integracao_recurso"), recurso}});
    } catch (...) {
        // The log never stops the payment operation.
    }
}
