#pragma once

#include "db/Connection.h"

#include <QString>

namespace payment {

struct PedidoCheckout;

// What the checkout operations record on the order and in its card-transaction history from the
// service's answer, each in one transaction of the operation's connection. An answer that is
// empty, is not JSON, lacks a pair these read or carries a number that is not an integer fails
// with a payment::Falha that says so, and nothing is recorded.

// A link created, updated or queried: the order gets the link, its history the pre-authorisation.
void gravaLink(db::Connection &c, const PedidoCheckout &pedido, const QString &resposta);
// The link deleted: the order loses it and its card situation is cancelled.
void gravaExclusao(db::Connection &c, const PedidoCheckout &pedido);
// The payment made through the link: the order follows the payment's status.
void gravaPagamentoLink(db::Connection &c, const PedidoCheckout &pedido, const QString &resposta);
// The payment found by the service's order number (the invoicing query).
void gravaPagamentoPedido(db::Connection &c, const PedidoCheckout &pedido, const QString &resposta);
// A capture (captura) or void of the transaction.
void gravaCapturaEstorno(db::Connection &c, const PedidoCheckout &pedido, const QString &resposta, bool captura);

} // namespace payment
