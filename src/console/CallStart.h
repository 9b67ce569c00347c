#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The rules and writes behind starting a call from the queue: who may be served, the call record
// and the schedules it settles.
namespace console {

// A blocked customer is served only when a card ('CT') billing kind is allowed to it.
bool atendimentoPermitido(double codigoCliente, const QString &status);

enum class Entidade { Ativa, Inativa, SemEntidade };
// The entity of the row of `table` whose `keyColumn` is `key` (a customer, an agent): active,
// inactive, or none to be read.
Entidade entidadeDe(const QString &table, const QString &keyColumn, double key);

// The trade name of the agent who already served the schedule, when anybody has.
std::optional<QString> agenteQueAtendeu(double idAgendaCallcenter);

struct NovoAtendimento {
    double codigoCliente = 0;
    double idAgenteVendas = 0;     // 0: none
    double idAgendaCallcenter = 0; // the schedule served; 0: none
    QString nomeContato;
    QString telefone;
};
struct AtendimentoAberto {
    double idAtendimentoCallcenter = 0;
    QDateTime inicio; // server time
};
// Writes the call record of the working company, started now by the server's clock. Serving a
// schedule deletes the customer's other overdue schedules that nobody served; later ones stay.
AtendimentoAberto gravaAtendimento(const NovoAtendimento &atendimento);

// FINAL_ATENDIMENTO of the call: now, by the server's clock.
void encerraAtendimento(double idAtendimentoCallcenter);

} // namespace console
