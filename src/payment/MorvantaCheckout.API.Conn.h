#pragma once

#include "db/Connection.h"
#include "payment/HttpExchange.h"
#include "payment/Json.h"

#include <QString>

enum class TAutenticacao { BASIC = 0, OAUTH2 = 1 };

// The gateway to the outside REST APIs configured in ZELTA_MAT.INTEGRACAO_API (address and
// credentials) and ZELTA_MAT.INTEGRACAO_RECURSO (the named operations and their paths): it sends
// one JSON request per call and writes every exchange to ZELTA_MAT.INTEGRACAO_LOG.
//
// It has a database connection of its own, opened on first use as the session's user with the
// module's role, and closed when the object goes away; each payment operation makes one instance
// and frees it at its end, so its commits do not touch the main connection's work.
// No secret reaches the log: request headers are never written, and the token exchange is not
// logged at all (it has no resource name).
class TMorvantaCheckoutConn {
public:
    TMorvantaCheckoutConn();
    ~TMorvantaCheckoutConn();
    TMorvantaCheckoutConn(const TMorvantaCheckoutConn &) = delete;
    TMorvantaCheckoutConn &operator=(const TMorvantaCheckoutConn &) = delete;

    // Whether API AIdAPI has an address and a resource named ANomeRecurso (ignoring case): the
    // switch that turns an operation on or off per installation.
    bool RecursoHabilitado(const QString &AIdAPI, const QString &ANomeRecurso);
    // The service path of that enabled resource; ANomeRecurso itself when there is none.
    QString RetornaNomeServico(const QString &AIdAPI, const QString &ANomeRecurso);

    // One request to API AIdAPI at AServico (+ "/" + AParametro when given), logged under the
    // resource ARecurso with the key Aid_integracao. AOperacao picks the method, AMetodoLog the
    // word of the log (first letter: I, U, G, D, other). Only POST, PUT and PATCH send AJson as
    // body; for GET and DELETE it is only logged. With AVerificaVigencia, a 404 with an empty
    // body for a link no longer valid (ADataVigente false) is answered with the expired-link
    // document and counts as a success.
    // Returns "OK", or the error document (see RetornaJsonErro) also left in AJsonRetorno. Never
    // throws.
    QString RequestJson(const QString &AIdAPI, const QString &AOperacao, const QString &AServico, const QString &ARecurso,
                        const QString &Aid_integracao, const payment::Json &AJson, const QString &AParametro,
                        int &AStatusCode, QString &AJsonRetorno, const QString &AMetodoLog, TAutenticacao AAutenticacao,
                        bool AVerificaVigencia, bool ADataVigente);

    // The integration connection, opened when first asked for. Throws db::Error when it cannot
    // open ("Não foi possível conectar ao banco de dados." without the module's session).
    db::Connection &Connection();

    // {"errorCode": "404", "status": "Erro", "message": AMensagem}
    static QString RetornaJsonErro(const QString &AMensagem);
    // What a link whose validity passed answers: one order whose payment is "EXPIRED".
    static QString RetornaJsonExpirado();

private:
    struct DadosAPI {
        QString url; // without a trailing "/"; empty when the API has none
        QString usuario;
        QString senha;
        QString token;
    };
    DadosAPI TDadosAPI(const QString &idAPI);
    // The resource's key; 0 when the API has no resource of that name.
    double TIntegracaoRecurso(const QString &idAPI, const QString &nomeRecurso);
    void GravaLogIntegracao(const QString &idAPI, const QString &nomeRecurso, const QString &prefixo,
                            const QString &retorno, const QString &envio, const QString &chave, int statusCode,
                            const QString &operacao) noexcept;
    double RetornaSequencial(const QString &sequencia);

    db::Connection connection_;
    payment::HttpClient http_;
};
