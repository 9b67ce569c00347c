#pragma once

#include <QString>

class TMorvantaCheckoutConn;

// The card-checkout client: each operation acts on one order through the card-checkout service
// configured for the order's billing species, and records the outcome on the order and in its
// card-transaction history (ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO).
//
// Every operation takes the order key (SEQUENCIAL_PEDIDO) in text form, leaves the service's
// answer in AJsonRetorno and returns "OK" or the text of the failure (a refusal such as
// "Pedido não foi encontrado, Verifique.", or the gateway's error document). None throws. Each
// runs on a database connection of its own, which commits its writes at once, and writes every
// exchange to the integration log. An operation whose resource the installation has not
// configured sends nothing.
//
// Order finalization creates the link (CriarLinkPagamento); order cancellation finds the
// service's order number (ConsultarPagamentoIDLink with getCamposJsonString(answer,
// "orderNumber")) when the order has none, then voids the transaction (CancelarTransacao) and
// deletes the link (ExcluirLinkPagamento).
class TCieloCheckout {
public:
    QString CriarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString AtualizarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ExcluirLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarPagamentoIDLink(const QString &AIdPedido, QString &AJsonRetorno);
    QString ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno);
    QString CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno);
    QString CancelarTransacao(const QString &AIdPedido, QString &AJsonRetorno);

    // The value, as text, of the first pair named `value` (trimmed, ignoring case) met walking the
    // JSON text depth first: objects are searched, of an array only its first element. Empty when
    // there is none or the text is not JSON. The text is read as 7-bit ASCII (any other
    // character becomes "?").
    static QString getCamposJsonString(const QString &json, const QString &value);

    struct Operacao;

private:
    QString executa(const Operacao &operacao, const QString &AIdPedido, QString &AJsonRetorno);
    void atualizaToken(TMorvantaCheckoutConn &gateway, const QString &idAPI);
};
