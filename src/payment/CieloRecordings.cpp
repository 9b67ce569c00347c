/*
 * Writes the outcome of a checkout operation to the order and to its card-transaction history.
 * Each recording function that takes an answer first parses and checks the fields it needs, and
 * only then opens a transaction, so a malformed answer is refused before any write. Inside the
 * transaction it updates the order's situations and inserts one history row. Statuses that settle
 * nothing return early without writing, which the caller sees as success. The rows written here
 * are read back later: the newest supplies the amount sent, and those with operation 'A' the
 * link's validity.
 */
#include "payment/CieloRecordings.h"

#include "host/Clock.h"
#include "payment/CieloPedido.h"
#include "payment/Falha.h"
#include "payment/Json.h"
#include "payment/PaymentStatus.h"

namespace payment {

namespace {

// A null SITUACAO keeps the order's present one, while a null ID_LINK or URL_LINK clears the
// column. gravaExclusao depends on both.
const QString SqlLinkPedido = QStringLiteral(R"(
UPDATE zelta_ven.pedido
   SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = coalesce(:SITUACAO, SITUACAO), CARTAO_SITUACAO = :CARTAO_SITUACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");

// An empty order number keeps the stored one, so an answer without it cannot erase the number that
// captures and voids use in their path.
const QString SqlPagamentoPedido = QStringLiteral(R"(
UPDATE zelta_ven.pedido
   SET ORDER_NUMBER_LINK = coalesce(nullif(:ORDER_NUMBER_LINK::varchar, ''), ORDER_NUMBER_LINK),
       SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO_SITUACAO, DATA_ALTERACAO = :DATA_ALTERACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");

// Leaves the order row untouched when it already has this situation, so repeated consultations do
// not rewrite it.
const QString SqlCartaoSituacaoDiferente = QStringLiteral(R"(
UPDATE zelta_ven.pedido SET CARTAO_SITUACAO = :CARTAO_SITUACAO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND CARTAO_SITUACAO <> :CARTAO_SITUACAO)");

const QString SqlCartaoSituacao = QStringLiteral(R"(
UPDATE zelta_ven.pedido SET CARTAO_SITUACAO = :CARTAO_SITUACAO WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)");

// The id comes from a sequence, and TPedido takes the row with the highest id as the latest
// transaction. The VALOR written here thus becomes the amount sent for the next capture or void.
const QString SqlHistorico = QStringLiteral(R"(
INSERT INTO zelta_ven.historico_transacao_cartao
       (ID_HISTORICO_TRANSACAO_CARTAO, SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS,
        LINK_PREAUTORIZACAO, BANDEIRA, CODIGO_AUTORIZACAO)
VALUES (nextval('zelta_ven.sq_historico_transacao_cartao'), :SEQUENCIAL_PEDIDO, :OPERACAO, :DATA, :DATA_EVENTO,
        :VIGENCIA_AUTORIZACAO, :VALOR, :STATUS, :LINK_PREAUTORIZACAO, :BANDEIRA, :CODIGO_AUTORIZACAO))");

// 360 * 3600 is 1,296,000 seconds, or 15 days.
constexpr qint64 SegundosVigencia = 360 * 3600; // a link or authorisation is valid for 360 hours

// One row of the order's card-transaction history; what is left unset is written as null.
struct Historico {
    QString operacao;
    QDateTime data;
    QDateTime dataEvento;
    QDateTime vigencia;
    QVariant valor = db::nullFloat();
    // Unlike the other fields this one has no null form: left alone it would be stored as 0, so
    // each function that fills a Historico sets it.
    int status = 0;
    QString link;
    QString bandeira;
    QString codigoAutorizacao;
};

// Binds a real null instead of an empty string; the coalesce on SITUACAO in SqlLinkPedido only
// keeps the old value for a null.
QVariant textoOuNulo(const QString &text) { return text.isEmpty() ? db::nullText() : QVariant(text); }
QVariant momentoOuNulo(const QDateTime &moment) { return moment.isValid() ? QVariant(moment) : db::nullDateTime(); }

void insereHistorico(db::Connection &c, double pedido, const Historico &h)
{
    c.execute(SqlHistorico, {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido},
                             {QStringLiteral("OPERACAO"), h.operacao},
                             {QStringLiteral("DATA"), momentoOuNulo(h.data)},
                             {QStringLiteral("DATA_EVENTO"), momentoOuNulo(h.dataEvento)},
                             {QStringLiteral("VIGENCIA_AUTORIZACAO"), momentoOuNulo(h.vigencia)},
                             {QStringLiteral("VALOR"), h.valor},
                             {QStringLiteral("STATUS"), h.status},
                             {QStringLiteral("LINK_PREAUTORIZACAO"), textoOuNulo(h.link)},
                             {QStringLiteral("BANDEIRA"), textoOuNulo(h.bandeira)},
                             {QStringLiteral("CODIGO_AUTORIZACAO"), textoOuNulo(h.codigoAutorizacao)}});
}

// Empty texts are bound as null, so passing {} clears the link fields but leaves SITUACAO alone.
// The card situation is bound as given and has to be a real value.
void atualizaLink(db::Connection &c, const PedidoCheckout &pedido, const QString &idLink, const QString &urlLink,
                  const QString &situacao, const QString &cartaoSituacao)
{
    c.execute(SqlLinkPedido, {{QStringLiteral("ID_LINK"), textoOuNulo(idLink)},
                              {QStringLiteral("URL_LINK"), textoOuNulo(urlLink)},
                              {QStringLiteral("SITUACAO"), textoOuNulo(situacao)},
                              {QStringLiteral("CARTAO_SITUACAO"), cartaoSituacao},
                              {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido.sequencialPedido}});
}

// Serves both card-situation statements, which therefore have to keep the same two parameter
// names.
void atualizaCartaoSituacao(db::Connection &c, const QString &sql, const PedidoCheckout &pedido, const QString &cartaoSituacao)
{
    c.execute(sql, {{QStringLiteral("CARTAO_SITUACAO"), cartaoSituacao},
                    {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido.sequencialPedido}});
}

// The answer as a JSON object; an empty one is refused first.
Json resposta(const QString &texto)
{
    // Also catches the case where executa sent nothing because the resource is disabled, since the
    // answer is then still empty.
    if (texto.trimmed().isEmpty())
        throw Falha(QStringLiteral("Retorno da API vazio. Por favor verifique."));
    return answerObject(texto);
}

// Money in hundredths, as the service writes it, in currency units.
double reais(qint64 centavos) { return double(centavos) / 100; }

} // namespace

void gravaLink(db::Connection &c, const PedidoCheckout &pedido, const QString &texto)
{
    const Json link = resposta(texto);
    // The id and short URL are required, as the order's link fields are replaced by them below.
    const QString id = requiredText(link, "id");
    const QString shortUrl = requiredText(link, "shortUrl");
    const qint64 preco = integerValue(requiredText(link, "price"), "price");
    const QDateTime agora = host::localNow();
    const std::optional<QString> expiracao = pairText(link, "expirationDate");
    // An absent or empty expiration date falls back to 360 hours from now; one that is present is
    // taken from the answer.
    const QDateTime vigencia = expiracao && !expiracao->isEmpty() ? isoDateTime(*expiracao, "expirationDate")
                                                                   : agora.addSecs(SegundosVigencia);
    // The order, its history and the notification are committed together, so a notification is not
    // recorded for a link the order does not have.
    db::Transaction transaction(c);
    atualizaLink(c, pedido, id, shortUrl, QStringLiteral("E"), QStringLiteral("P"));
    Historico h;
    h.operacao = QStringLiteral("A");
    h.data = h.dataEvento = agora;
    h.vigencia = vigencia;
    // The service's hundredths become currency units: 15075 is stored as 150.75. TPedido
    // multiplies by 100 again when it reads the row.
    h.valor = reais(preco);
    h.status = 1;
    h.link = shortUrl;
    insereHistorico(c, pedido.sequencialPedido, h);
    c.execute(QStringLiteral("SELECT zelta_ven.pkg_pedido__inserir_notificacao_link_pgto(:SEQUENCIAL_PEDIDO)"),
              {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido.sequencialPedido}});
    transaction.commit();
}

void gravaExclusao(db::Connection &c, const PedidoCheckout &pedido)
{
    db::Transaction transaction(c);
    // Clears the link's id and URL and keeps SITUACAO. With the id gone, confereECaminho refuses
    // further operations on the link.
    atualizaLink(c, pedido, {}, {}, {}, QStringLiteral("C"));
    Historico h;
    h.operacao = QStringLiteral("C");
    h.data = h.dataEvento = host::localNow();
    // A fixed status, because this recording receives no answer to take one from. The row's value
    // stays null, so TPedido then reads an amount sent of "0".
    h.status = 5;
    insereHistorico(c, pedido.sequencialPedido, h);
    transaction.commit();
}

void gravaPagamentoLink(db::Connection &c, const PedidoCheckout &pedido, const QString &texto)
{
    const Json documento = resposta(texto);
    const auto pedidos = documento.find("orders");
    // A missing list is an error, while an empty one just means that nobody has paid; the two are
    // kept apart here and below.
    if (pedidos == documento.end() || !pedidos->is_array())
        throw Falha(QStringLiteral("Retorno da API sem o campo \"orders\". Por favor verifique."));
    if (pedidos->empty() || !(*pedidos)[0].is_object())
        return; // no payment yet
    // Only the first order in the list is recorded; further ones are ignored.
    const Json &primeiro = (*pedidos)[0];
    const Json &pagamento = requiredObject(primeiro, "payment");
    const int status = statusPagamento(requiredText(pagamento, "status"));
    struct Situacoes {
        QString situacao, cartaoSituacao, operacao;
    };
    Situacoes s;
    // Statuses 2 and 7 set both situations to "A" with operation "P". Status 3 differs from 4, 5
    // and 8 only in the card situation, "R" instead of "C". The rest return before the
    // transaction, so the order stays as it was and can be queried again.
    if (status == 2 || status == 7)
        s = {QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("P")};
    else if (status == 3)
        s = {QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("C")};
    else if (status == 4 || status == 5 || status == 8)
        s = {QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C")};
    else
        return; // pending, not finished or unknown: nothing to record yet
    const QDateTime criacao = isoDateTime(requiredText(pagamento, "createdDate"), "createdDate");
    const qint64 preco = integerValue(requiredText(pagamento, "price"), "price");
    const QDateTime agora = host::localNow();

    db::Transaction transaction(c);
    c.execute(QStringLiteral("SELECT zelta.pkg_rpl__enable_replication_mode()"));
    // An answer without an order number passes an empty string, for which the statement keeps the
    // stored number.
    c.execute(SqlPagamentoPedido, {{QStringLiteral("ORDER_NUMBER_LINK"), pairText(primeiro, "orderNumber").value_or(QString())},
                                   {QStringLiteral("SITUACAO"), s.situacao},
                                   {QStringLiteral("CARTAO_SITUACAO"), s.cartaoSituacao},
                                   {QStringLiteral("DATA_ALTERACAO"), agora},
                                   {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido.sequencialPedido}});
    Historico h;
    h.operacao = s.operacao;
    h.data = agora;
    // The event time is when the service created the payment, while DATA is when it was recorded
    // here.
    h.dataEvento = criacao;
    // Counted from the moment of recording, not from the payment's creation, so recording the same
    // payment later gives a later end.
    h.vigencia = agora.addSecs(SegundosVigencia);
    h.valor = reais(preco);
    h.status = status;
    insereHistorico(c, pedido.sequencialPedido, h);
    transaction.commit();
    c.execute(QStringLiteral("SELECT zelta.pkg_rpl__disable_replication_mode()"));
}

void gravaPagamentoPedido(db::Connection &c, const PedidoCheckout &pedido, const QString &texto)
{
    const Json documento = resposta(texto);
    const Json &carrinho = requiredObject(documento, "cart");
    // The recorded value comes from the first cart item. Without items, or without a unit price,
    // it stays "0" and the history shows a value of 0 instead of refusing the answer.
    QString precoUnitario = QStringLiteral("0");
    const auto itens = carrinho.find("items");
    if (itens != carrinho.end() && itens->is_array() && !itens->empty() && (*itens)[0].is_object())
        precoUnitario = pairText((*itens)[0], "unitPrice").value_or(precoUnitario);
    const Json &pagamento = requiredObject(documento, "payment");
    const int status = statusPagamento(requiredText(pagamento, "status"));
    QString cartaoSituacao, operacao;
    // The same status groups as in gravaPagamentoLink, but a paid one is recorded as operation
    // "F", and the order's SITUACAO is not touched here.
    if (status == 2 || status == 7) {
        cartaoSituacao = QStringLiteral("A");
        operacao = QStringLiteral("F");
    } else if (status == 3) {
        cartaoSituacao = QStringLiteral("R");
        operacao = QStringLiteral("C");
    } else if (status == 4 || status == 5 || status == 8) {
        cartaoSituacao = QStringLiteral("C");
        operacao = QStringLiteral("C");
    } else {
        return;
    }
    const QDateTime criacao = isoDateTime(requiredText(pagamento, "createdDate"), "createdDate");
    const QString conclusao = pairText(pagamento, "finishedDate").value_or(QString());
    // The validity runs 360 hours from the finish date. An unfinished payment has none, and the
    // invalid date is then stored as null.
    const QDateTime vigencia =
        conclusao.isEmpty() ? QDateTime() : isoDateTime(conclusao, "finishedDate").addSecs(SegundosVigencia);
    const qint64 preco = integerValue(precoUnitario, "unitPrice");

    db::Transaction transaction(c);
    // The order row changes only if its situation differs, but the history row below is inserted
    // on each call.
    atualizaCartaoSituacao(c, SqlCartaoSituacaoDiferente, pedido, cartaoSituacao);
    Historico h;
    h.operacao = operacao;
    h.data = host::localNow();
    h.dataEvento = criacao;
    h.vigencia = vigencia;
    h.valor = reais(preco);
    h.status = status;
    h.bandeira = pairText(pagamento, "brand").value_or(QString());
    h.codigoAutorizacao = pairText(pagamento, "authorizationCode").value_or(QString());
    insereHistorico(c, pedido.sequencialPedido, h);
    transaction.commit();
}

void gravaCapturaEstorno(db::Connection &c, const PedidoCheckout &pedido, const QString &texto, bool captura)
{
    const Json documento = resposta(texto);
    const qint64 status = integerValue(requiredText(documento, "status"), "status");
    // A capture is refused for 1, 3, 4, 5, 6 and 8, which leaves 2 and 7 to be recorded. A void
    // skips this check, so any status from 1 to 8 is recorded as cancelled.
    if (captura) {
        QString motivo;
        switch (status) {
        case 1:
        case 6: motivo = QStringLiteral("Transação em processamento"); break;
        case 3: motivo = QStringLiteral("Transação não autorizada"); break;
        case 4: motivo = QStringLiteral("Transação expirada"); break;
        case 5: motivo = QStringLiteral("Transação cancelada pelo logista"); break;
        case 8: motivo = QStringLiteral("Transação cancelada pelo cliente"); break;
        default: break;
        }
        // Thrown before the transaction opens, so a refused capture changes neither the order nor
        // its history; executa returns the text.
        if (!motivo.isEmpty())
            throw Falha(QStringLiteral("Erro ao capturar a transação: ") + motivo);
    }
    // A status outside 1 to 8 writes nothing, yet executa still reports "OK". The range also makes
    // the later narrowing to int harmless.
    if (status < 1 || status > 8)
        return;
    const QDateTime agora = host::localNow();
    db::Transaction transaction(c);
    atualizaCartaoSituacao(c, SqlCartaoSituacao, pedido, captura ? QStringLiteral("A") : QStringLiteral("C"));
    Historico h;
    h.operacao = captura ? QStringLiteral("V") : QStringLiteral("C");
    h.data = h.dataEvento = agora;
    // The answer's amount is not read. The titles' total is the amount requested in either case:
    // confereECaminho passes it explicitly when it differs from the amount sent, and otherwise the
    // two are equal. "8000" is stored as 80.
    h.valor = reais(pedido.valorTotalNota.toLongLong());
    h.status = int(status);
    insereHistorico(c, pedido.sequencialPedido, h);
    transaction.commit();
}

} // namespace payment
