#pragma once

#include <QByteArray>
#include <QString>

namespace payment {

// The HTTP method of an operation letter (only its first character counts, as written): "I" POST,
// "U" PUT, "G" GET, "D" DELETE, any other PATCH.
QByteArray RetornaVerboHttp(const QString &operacao);
// The word the log records for an operation letter: "INCLUSÃO", "ALTERAÇÃO", "CONSULTA",
// "EXCLUSÃO" or "PATCH".
QString identificadorOperacao(const QString &operacao);

// How the log records an exchange by its status code.
struct ClasseStatus {
    QString situacao;        // of the log row
    QString ultimaMensagem;  // of the resource
    int resolveIntegracao;   // 1 while the exchange waits for a later one to resolve it
};
ClasseStatus classificaStatus(int status);

} // namespace payment
