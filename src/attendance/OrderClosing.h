#pragma once

#include <QString>
#include <stdexcept>

// The server side of ending a call with an order: its validation and closing, the chain's store
// orders, the card payment link, the cuts it redeemed, its deletion when nothing was sold, and the
// call's end time. Each runs on the module's main connection.
namespace attendance {

// A refusal the agent reads as it stands (the order's validation, the payment service).
class FinalizacaoRecusada : public std::runtime_error {
public:
    explicit FinalizacaoRecusada(const QString &text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString &text() const { return text_; }

private:
    QString text_;
};

// What the ERP's validation made of the order.
enum class Fechamento {
    Fechado,   // valid: closed (FECHADO 1, REVALIDAR_PEDIDO 0) and split over the chain's stores
    Incompleto // a mix order short of its planned quantity ('SETAR_INCOMPLETO'): it stays open
};

// Validates the order with the ERP and closes it, in one transaction. Any other answer of the
// validation is raised as FinalizacaoRecusada with the ERP's text, and nothing is written.
Fechamento fechaPedido(double sequencialPedido);

// Splits a chain order into its store orders again (after the order was changed).
void geraPedidoDistribuicaoRede(double sequencialPedido);
// The same split inside the caller's transaction (closing the order).
void divideNasLojas(double sequencialPedido);

// Requests the order's card payment link when its billing species is a card ('CT') integrated
// with the checkout service (TIPO_INTEGRACAO_API 1) and the order has no card situation yet. The
// service receives the order's key. False when no link was due; a failure is raised as
// FinalizacaoRecusada ("Erro ao comunicar com a Cielo ", CR and the reason).
bool geraLinkPagamento(double sequencialPedido, double idEspecieCobranca, const QString &cartaoSituacao);

// Marks as redeemed the cuts of the earlier items listed under keyed list 91 (recovered into this
// order), with replication off while it writes, and empties the list.
void resgataCortes();

// Deletes the order and its items.
void excluiPedidoServidor(double sequencialPedido);

// FINAL_ATENDIMENTO of the call: the server's time.
void gravaFinalAtendimento(double idAtendimentoCallcenter);

} // namespace attendance
