#pragma once

#include "db/Connection.h"

#include <QString>
#include <optional>

namespace payment {

// What the checkout operations read of one order (TPedido): its link, situations, the billing
// species' integration, and the values the service is sent, as digit strings (money in
// hundredths, weight in thousandths of a kilogram).
struct PedidoCheckout {
    double sequencialPedido = 0;
    QString numeroPedido;
    QString idLink;
    QString orderNumberLink;
    QString situacao;
    QString cartaoSituacao;
    int tipoIntegracaoApi = 0;
    QString idIntegracaoApi;  // the API's key in text form
    QString valorTotal;       // the value to pre-authorise
    QString valorEnviado;     // of the latest card transaction
    QString valorTotalNota;   // of the order's titles; valorEnviado without titles
    QString peso;
    QString descricaoProdutos;
};

// The order, or nothing when there is no such order.
std::optional<PedidoCheckout> TPedido(db::Connection &connection, double sequencialPedido);

// Whether the order's payment link is still valid: its latest authorisation's validity (the
// delivery date without one) is not past on the server's clock.
bool linkVigente(db::Connection &connection, double sequencialPedido);

} // namespace payment
