/*
 * Runs the card-checkout operations of an order against the payment service and records their
 * outcome. Each public operation hands executa a constant Operacao, which tells it the resource,
 * request letter, path, body and kind of recording. executa loads the order, checks it, renews the
 * access token if it has expired, sends the request and passes the answer to the matching
 * recording function. Failures below it are thrown and turned into the returned text there. A
 * separate static helper picks a single value out of a JSON answer by name.
 */
#include "payment/Cielo.API.Checkout.h"

#include "host/Clock.h"
#include "payment/CieloPedido.h"
#include "payment/CieloRecordings.h"
#include "payment/Falha.h"
#include "payment/Json.h"
#include "payment/MorvantaCheckout.API.Conn.h"

#include <QLocale>
#include <QUrl>
#include <vector>

using payment::Falha;
using payment::Json;
using payment::PedidoCheckout;

// What sets one operation apart: its resource, letter, path after the service path, body and
// recording.
struct TCieloCheckout::Operacao {
    // Captura and Estorno share the amount check and differ in the path's ending; Link and
    // PagamentosLink require a stored link id. A new value needs its own case in confereECaminho,
    // or it falls through to the amount check.
    enum class Caminho { Nenhum, Link, PagamentosLink, PedidoServico, Captura, Estorno };
    enum class Corpo { LinkNovo, Link, Vazio };
    enum class Registro { Link, Exclusao, PagamentoLink, PagamentoPedido, Captura, Estorno };

    QString recurso;
    QString letra;
    Caminho caminho;
    Corpo corpo;
    Registro registro;
};

namespace {

using Op = TCieloCheckout::Operacao;

// An id the service gave, as one segment of a path: it cannot reach another resource.
QString segmento(const QString &id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

// The link document of creation (with "showDescription") and of update.
Json documentoLink(const PedidoCheckout &pedido, bool criacao)
{
    // For order number 123 the name is "Pedido (123)" and the soft descriptor "Pedido123". Price
    // and weight go out as the digit strings TPedido read, so 150.75 is sent as "15075".
    Json link;
    link["Type"] = "Asset";
    link["name"] = QStringLiteral("Pedido (%1)").arg(pedido.numeroPedido).toStdString();
    link["description"] = pedido.descricaoProdutos.toStdString();
    // The flag is sent as the text "true", not as a JSON boolean, and only when the link is
    // created.
    if (criacao)
        link["showDescription"] = "true";
    link["price"] = pedido.valorTotal.toStdString();
    link["weight"] = pedido.peso.toStdString();
    link["shipping"] = Json{{"type", "Free"}};
    link["SoftDescriptor"] = (QStringLiteral("Pedido") + pedido.numeroPedido).toStdString();
    return link;
}

// The order's checks for the operation, and the path after the service path.
QString confereECaminho(const Op &operacao, const PedidoCheckout &pedido)
{
    using C = Op::Caminho;
    // Both paths start with the link id, so an empty one would address the service path itself
    // instead of one link. Deleting a link clears the stored id, which makes later link operations
    // stop here.
    const bool operacaoLink = operacao.caminho == C::Link || operacao.caminho == C::PagamentosLink;
    if (operacaoLink && pedido.idLink.trimmed().isEmpty())
        throw Falha(QStringLiteral("ID Link Checkout Cielo não localizado, Verifique."));
    // Recording a void sets this situation to "C", so a second void is refused before anything is
    // sent. Recording a link's deletion sets "C" too, which is why a void has to come before the
    // deletion.
    if (operacao.caminho == C::Estorno && pedido.cartaoSituacao == u"C")
        throw Falha(QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));
    switch (operacao.caminho) {
    case C::Nenhum: return {};
    case C::Link: return segmento(pedido.idLink);
    case C::PagamentosLink: return segmento(pedido.idLink) + QStringLiteral("/payments");
    case C::PedidoServico: return segmento(pedido.orderNumberLink);
    case C::Captura:
    case C::Estorno: break;
    }
    // Both values are in hundredths, so they compare exactly as integers. The amount sent is that
    // of the latest history row, which is 0 when there is no row or its value is null.
    const qint64 enviado = pedido.valorEnviado.toLongLong();
    const qint64 nota = pedido.valorTotalNota.toLongLong();
    if (enviado < nota)
        throw Falha(QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de "
                                   "Crédito, Verifique."));
    QString caminho = segmento(pedido.orderNumberLink) +
                      (operacao.caminho == C::Captura ? QStringLiteral("/capture") : QStringLiteral("/void"));
    // The amount is added only when it differs from the one sent: 10000 sent with titles of 8000
    // gives "?amount=8000", while 10000 against 10000 gives no parameter. Titles above the amount
    // sent were refused above.
    if (enviado != nota)
        caminho += QStringLiteral("?amount=") + pedido.valorTotalNota;
    return caminho;
}

void grava(const Op &operacao, db::Connection &c, const PedidoCheckout &pedido, const QString &resposta)
{
    using R = Op::Registro;
    // Exclusao is the one recording that takes no answer; the others parse it and can throw Falha,
    // which reaches the caller through executa.
    switch (operacao.registro) {
    case R::Link: payment::gravaLink(c, pedido, resposta); break;
    case R::Exclusao: payment::gravaExclusao(c, pedido); break;
    case R::PagamentoLink: payment::gravaPagamentoLink(c, pedido, resposta); break;
    case R::PagamentoPedido: payment::gravaPagamentoPedido(c, pedido, resposta); break;
    case R::Captura: payment::gravaCapturaEstorno(c, pedido, resposta, true); break;
    case R::Estorno: payment::gravaCapturaEstorno(c, pedido, resposta, false); break;
    }
}

double chavePedido(const QString &id)
{
    // Text that is not a number becomes key 0 rather than an error: " 42 " gives 42, "abc" gives
    // 0. The C locale keeps the result independent of the machine's regional settings.
    bool ok = false;
    const double chave = QLocale::c().toDouble(id.trimmed(), &ok);
    return ok ? chave : 0;
}

const QString SqlValidadeToken = QStringLiteral(
    "SELECT api.validade_token FROM zelta_mat.integracao_api api WHERE api.id_integracao_api = :id_integracao_api");

} // namespace

void TCieloCheckout::atualizaToken(TMorvantaCheckoutConn &gateway, const QString &idAPI)
{
    db::Connection &c = gateway.Connection();
    // A missing validity reads as an invalid date and leads to a renewal. The comparison is
    // strict, so a token is also renewed at the very moment it expires.
    const QDateTime validade =
        c.scalar(SqlValidadeToken, {{QStringLiteral("id_integracao_api"), chavePedido(idAPI)}}).toDateTime();
    if (validade.isValid() && host::localNow() < validade)
        return;
    const QString token = QStringLiteral("Token");
    // Stays 0 when the token resource is not enabled, so the range check below then refuses the
    // operation.
    int status = 0;
    QString resposta;
    if (gateway.RecursoHabilitado(idAPI, token)) {
        // Not logged (no resource name): the answer carries the new token.
        const QString resultado = gateway.RequestJson(idAPI, QStringLiteral("I"), gateway.RetornaNomeServico(idAPI, token), {},
                                                      {}, Json::object(), {}, status, resposta, QStringLiteral("I"),
                                                      TAutenticacao::BASIC, false, false);
        if (resultado != u"OK")
            return; // the stored token is tried
    }
    // Reached with an "OK" result too, so the HTTP status has to be a 2xx before the answer is
    // read as a token.
    if (status < 200 || status > 299)
        throw Falha(QStringLiteral("Falha ao gerar o Token de Autenticação."));
    const Json answer = payment::answerObject(resposta);
    const QString novo = payment::requiredText(answer, "access_token");
    // The value is dropped; the call is there for requiredText's own check of the field, made
    // before the stored token is replaced.
    payment::requiredText(answer, "token_type");
    const qint64 segundos = payment::integerValue(payment::requiredText(answer, "expires_in"), "expires_in");
    // Token and validity are written in one statement, so they cannot get out of step. The
    // validity counts from now: an expires_in of 1200 sets it 20 minutes ahead.
    c.execute(QStringLiteral("UPDATE ZELTA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE_TOKEN "
                             "WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API"),
              {{QStringLiteral("TOKEN"), novo},
               {QStringLiteral("VALIDADE_TOKEN"), host::localNow().addSecs(segundos)},
               {QStringLiteral("ID_INTEGRACAO_API"), chavePedido(idAPI)}});
}

QString TCieloCheckout::executa(const Operacao &operacao, const QString &AIdPedido, QString &AJsonRetorno)
{
    // Cleared first, so an early return cannot leave the caller with the answer of a previous
    // operation.
    AJsonRetorno.clear();
    try {
        TMorvantaCheckoutConn gateway;
        db::Connection &c = gateway.Connection();
        const double chave = chavePedido(AIdPedido);
        // Runs before the order is read, so TPedido sees whatever this call changes. It is limited
        // to link creation and skipped for an empty or "0" key.
        if (operacao.corpo == Operacao::Corpo::LinkNovo && !AIdPedido.isEmpty() && AIdPedido != u"0")
            c.execute(QStringLiteral("SELECT zelta_ven.pkg_pedido__atualiza_perc_pre_autorizacao(:p_sequencial_pedido)"),
                      {{QStringLiteral("p_sequencial_pedido"), chave}});
        const std::optional<PedidoCheckout> pedido = payment::TPedido(c, chave);
        if (!pedido)
            return QStringLiteral("Pedido não foi encontrado, Verifique.");
        // An order without a billing species also ends here, since its missing integration type
        // reads as 0.
        if (pedido->tipoIntegracaoApi != 1)
            return QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
        // The order's checks happen here, before the token is renewed or a request is sent.
        const QString parametro = confereECaminho(operacao, *pedido);
        const QString &idApi = pedido->idIntegracaoApi;
        // With the resource disabled nothing is sent and AJsonRetorno stays empty. The recording
        // still runs: the ones that read an answer refuse the empty text, while Exclusao goes
        // ahead.
        if (gateway.RecursoHabilitado(idApi, operacao.recurso)) {
            atualizaToken(gateway, idApi);
            const QString servico = gateway.RetornaNomeServico(idApi, operacao.recurso);
            const Json corpo = operacao.corpo == Operacao::Corpo::Vazio
                                   ? Json::object()
                                   : documentoLink(*pedido, operacao.corpo == Operacao::Corpo::LinkNovo);
            // Only the query of a link's payments looks at the link's validity; for other
            // operations the && spares the database query and both flags are false.
            const bool verificaVigencia = operacao.caminho == Operacao::Caminho::PagamentosLink;
            const bool vigente = verificaVigencia && payment::linkVigente(c, pedido->sequencialPedido);
            int status = 0;
            QString resultado = gateway.RequestJson(idApi, operacao.letra, servico, operacao.recurso, AIdPedido, corpo,
                                                    parametro, status, AJsonRetorno, operacao.letra,
                                                    TAutenticacao::OAUTH2, verificaVigencia, vigente);
            // Any result but "OK" goes back to the caller as it is, and nothing is recorded on the
            // order.
            if (resultado != u"OK")
                return resultado;
        }
        grava(operacao, c, *pedido, AJsonRetorno);
        return QStringLiteral("OK");
    } catch (const Falha &e) {
        // Turns the failure into the returned text. AJsonRetorno is left as it stands, so an
        // answer that arrived but could not be recorded is still available to the caller.
        return e.message();
    } catch (const db::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

namespace {
using C = Op::Caminho;
using B = Op::Corpo;
using R = Op::Registro;
// The resource name picks the configured service, and the letter is given to the gateway as the
// kind of request. Creating, updating and consulting a link share one recording, so a mere
// consultation also updates the order and adds a history row.
const Op Criar{QStringLiteral("CriarLinkPagamento"), QStringLiteral("I"), C::Nenhum, B::LinkNovo, R::Link};
const Op Atualizar{QStringLiteral("AtualizarLinkPagamento"), QStringLiteral("U"), C::Link, B::Link, R::Link};
const Op ConsultarLink{QStringLiteral("ConsultarLinkPagamento"), QStringLiteral("G"), C::Link, B::Vazio, R::Link};
const Op Excluir{QStringLiteral("ExcluirLinkPagamento"), QStringLiteral("D"), C::Link, B::Vazio, R::Exclusao};
const Op PagamentoLink{QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("G"), C::PagamentosLink, B::Vazio,
                       R::PagamentoLink};
const Op PagamentoPedido{QStringLiteral("ConsultarPagamentoCheckoutOrderNumber"), QStringLiteral("G"), C::PedidoServico,
                         B::Vazio, R::PagamentoPedido};
const Op Capturar{QStringLiteral("CapturarTransacao"), QStringLiteral("U"), C::Captura, B::Vazio, R::Captura};
const Op Cancelar{QStringLiteral("CancelarTransacao"), QStringLiteral("U"), C::Estorno, B::Vazio, R::Estorno};
} // namespace

QString TCieloCheckout::CriarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(Criar, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::AtualizarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(Atualizar, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(ConsultarLink, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ExcluirLinkPagamento(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(Excluir, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoIDLink(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(PagamentoLink, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(PagamentoPedido, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::CapturarTransacao(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(Capturar, AIdPedido, AJsonRetorno);
}

QString TCieloCheckout::CancelarTransacao(const QString &AIdPedido, QString &AJsonRetorno)
{
    return executa(Cancelar, AIdPedido, AJsonRetorno);
}

namespace {

// Depth first: pairs in order; objects searched, arrays through their first element only. The
// walk keeps its own stack: an answer nested a hundred thousand deep must not exhaust the thread's.
const Json *procura(const Json &root, const QString &name)
{
    // One open object on the way down, with the position where its scan resumes once the nested
    // value has been searched.
    struct Level {
        const Json *object;
        Json::const_iterator next;
    };
    std::vector<Level> path;
    for (const Json *node = &root; node;) {
        // Goes down through first elements until something other than a non-empty array is met:
        // [[{"a":1}]] leads to the object, while an empty array or a plain value ends this branch.
        while (node->is_array() && !node->empty())
            node = &node->front();
        if (node->is_object())
            path.push_back({node, node->cbegin()});
        node = nullptr;
        while (!node && !path.empty()) {
            Level &level = path.back();
            if (level.next == level.object->cend()) {
                path.pop_back();
                continue;
            }
            // Advanced before going deeper, so the scan continues with the following pair on
            // return. A later push_back may also move the vector's storage and invalidate the
            // reference to this level.
            const auto pair = level.next++;
            // A pair holding an object or array is entered and its own name is not compared, so
            // only plain values can be found. In {"a":{"x":1},"X":2} a search for "x" returns 1.
            if (pair->is_object() || pair->is_array())
                node = &*pair;
            else if (QString::fromStdString(pair.key()).compare(name, Qt::CaseInsensitive) == 0)
                return &*pair;
        }
    }
    return nullptr;
}

} // namespace

QString TCieloCheckout::getCamposJsonString(const QString &json, const QString &value)
{
    QByteArray ascii;
    ascii.reserve(json.size());
    for (const QChar character : json)
        ascii.append(character.unicode() < 128 ? char(character.unicode()) : '?');
    // With exceptions turned off, text that does not parse gives a discarded document, which is
    // tested next, instead of a throw.
    const Json document = Json::parse(ascii.toStdString(), nullptr, false);
    if (document.is_discarded())
        return {};
    const Json *found = procura(document, value.trimmed());
    if (!found)
        return {};
    // Strings are returned without their quotes; numbers and booleans come as their JSON text,
    // such as 150 or true. A null gives an empty string, the same as a name that was not found.
    if (found->is_string())
        return QString::fromStdString(found->get<std::string>());
    return found->is_null() ? QString() : QString::fromStdString(found->dump());
}
