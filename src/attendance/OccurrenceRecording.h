#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// What the occurrence dialog writes when a call ends: the order's validation and closing, the
// call's direction, the occurrence itself and the cancellation of an order not sold. Each runs as
// one step: on its own, or inside the transaction the caller holds (registering from the console),
// where a failure undoes that step alone and leaves the caller's transaction usable.
namespace attendance {

// `work` as one step: a transaction of its own, or a savepoint inside the caller's transaction.
void emUmPasso(const std::function<void()> &work);

// The company's call-centre parameters the dialog follows.
struct ParametrosOcorrencia {
    double idOcorrenciaCancelamento = 0;          // the type recorded when an order is cancelled
    int permiteFinalizarVendaSemFecharPedido = 0; // 1: a sale may end with its order left open
};
ParametrosOcorrencia parametrosOcorrencia(double codigoEmpresa);

// Validates the order with the ERP and closes it (FECHADO 1, then the chain's store orders);
// an order the ERP marks incomplete stays open. The reason it was refused, or nothing.
std::optional<QString> F_Valida_Pedido_Fechamento(double sequencialPedido);

// TIPO_ATENDIMENTO of the call: 'A' when the agent called, 'P' when the customer did.
void GravaTipoAtendimento(double idAtendimentoCallcenter, bool ativa);

struct Ocorrencia {
    double idAtendimentoCallcenter = 0;
    double idTipoOcorrencia = 0;
    QString observacao;
    double codigoEmpresa = 0;
    double codigoCliente = 0;
    QDateTime dataAgenda; // the next contact; null when none
    QString nomeContato;
    QString telefone;
    double sequencialPedido = 0; // 0: no order belongs to the occurrence
    double idAgenteVendas = 0;
    bool finalizarVendaSemFecharPedido = false;
    bool cancelarFechamentoPedido = false;
    double idOcorrenciaCancelamento = 0;
};
// The ERP records the occurrence, the next schedule and the effects on the order.
void registrar_ocorrencia(const Ocorrencia &ocorrencia);

// Cancels the order with the reason "not sold".
void cancelaPedido(double sequencialPedido);

} // namespace attendance
