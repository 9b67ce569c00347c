#pragma once

#include <QString>
#include <optional>

class QLineEdit;
class TkwPesquisa;

namespace dataset {
class ClientDataSet;
}

namespace customers {

// The postal-code search of the address windows: CEPs with their street and city, searched by
// city, returning the CEP into `cepEdit`; `msgNotFound` is what a typed CEP that does not exist
// reports.
void configuraPesquisaCep(TkwPesquisa &button, QLineEdit &cepEdit, const QString &msgNotFound);
// The state search: states by name, returning the state code into `ufEdit`.
void configuraPesquisaUF(TkwPesquisa &button, QLineEdit &ufEdit);

struct EnderecoCep {
    QString logradouro;
    QString cidade;
    QString uf;
};

// The street, city and state of a CEP; nothing when the CEP is unknown.
std::optional<EnderecoCep> consultaCEP(const QString &cep);

// The fields of one address of a customer row: the main address (suffix empty) or the billing
// address (suffix "_COBRANCA").
struct CamposEndereco {
    QString suffix;
    QString cep() const { return QStringLiteral("CEP") + suffix; }
    QString endereco() const { return QStringLiteral("ENDERECO") + suffix; }
    QString numero() const { return QStringLiteral("NUMERO") + suffix; }
    QString bairro() const { return QStringLiteral("BAIRRO") + suffix; }
    QString cidade() const { return QStringLiteral("CIDADE") + suffix; }
    QString uf() const { return QStringLiteral("UF") + suffix; }
};

// After the agent left a CEP box: while `cliente` is in edit and its CEP differs from
// `cepCarregado` (the value the row was loaded with), a known CEP replaces street, city and state
// and clears number and district; an unknown one changes nothing. Returns whether it filled.
bool preencheEnderecoPorCep(dataset::ClientDataSet &cliente, const CamposEndereco &campos, const QString &cepCarregado);

} // namespace customers
