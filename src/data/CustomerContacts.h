#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace data {

// What is offered when a call is closed or a schedule is made: the customer's contacts and phones
// (for :CODIGO_CLIENTE) and the next contact's date.

// Q_Contato: the distinct NOME_CONTATO of the customer's schedules and calls; with
// `entityContact`, also the CONTATO of its entity.
QString sqlContatosCliente(bool entityContact);

// Q_Telefones: the customer's entity phones, TELEFONE "(DDD)NUMBER" with its TIPO in words; with
// `registeredPhones`, also the entity's FONE and the customer's FONE and FONE_COBRANCA, typed
// "Principal".
QString sqlTelefonesCliente(bool registeredPhones);

// The first column of every row of `sql` for the customer, for a combo box's list.
QStringList customerTexts(const QString &sql, double codigoCliente);

// The ERP's suggested next contact with the customer for an occurrence type
// (retorna_data_agendamento).
QDateTime dataAgendamentoSugerida(double idTipoOcorrencia, double codigoCliente);

} // namespace data
