/*
 * Cancels an order after the agent picks a motive, undoing its card payment first when it has one.
 * Showing the form loads the motives into a combo box whose items carry the motive's key.
 * Confirming checks the motive, then the user's permission, then settles the payment through the
 * Cielo checkout, and only then calls the database function that cancels the order. A failed
 * checkout operation raises an exception, which leaves the order uncancelled. The order's key has
 * to be set on the form before it is shown.
 */
#include "orders/U_TelemarketingPedidoCancelamento.h"

#include "data/DataSetChain.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "payment/Cielo.API.Checkout.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <memory>
#include <stdexcept>

namespace {

// Every motive but the system's own automatic cancellation (1), after a blank one (0).
const QString SqlMotivo = QStringLiteral(
    "SELECT M.SEQUENCIAL_MOTIVO_CANCELAMENTO, M.DESCRICAO FROM ZELTA_VEN.MOTIVO_CANCELAMENTO M "
    "WHERE M.SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1 "
    "UNION ALL SELECT 0, ' ' ORDER BY 1");

// The order's payment link and its billing species; no row when the order has no species.
const QString SqlPedido = QStringLiteral(
    "SELECT P.ID_LINK, P.ORDER_NUMBER_LINK, E.TIPO, E.TIPO_INTEGRACAO_API FROM ZELTA_VEN.PEDIDO P "
    "JOIN ZELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA "
    "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO");

// Yields no row for a user who isn't registered as an employee, which the caller treats like a 0
// and refuses.
const QString SqlPermissao = QStringLiteral(
    "select CANCELAR_PEDIDO from zelta_rh.funcionario where username = TRIM(zelta.usuario())");

// The cancellation is a database function, so it is run by selecting it; the date is the server's
// and not the workstation's.
const QString SqlCancelar = QStringLiteral(
    "SELECT zelta_ven.pkg_pedido__cancelar(:sequencial_pedido, zelta.sysdate(), :sequencial_motivo)");

const QString TextoSemIntegracao = QStringLiteral(
    "Operação não permitida! O pedido é pago com cartão por uma espécie de cobrança sem integração com o Checkout "
    "Cielo, por isso o pagamento não pode ser cancelado por aqui e o pedido não foi cancelado. Por favor verifique o "
    "pagamento com o setor financeiro.");

// A checkout operation's failure, as the agent sees it.
[[noreturn]] void falhaCielo(const QString &resultado)
{
    // Nothing in these functions catches this, so it ends the confirmation before the order is
    // cancelled. The checkout's own text goes after the fixed prefix.
    throw std::runtime_error((QStringLiteral("Erro ao comunicar com a Cielo \r") + resultado).toStdString());
}

using Operacao = QString (TCieloCheckout::*)(const QString &, QString &);

// One checkout operation on a client of its own; its answer, or the failure raised.
QString executaCielo(Operacao operacao, const QString &sequencialPedido)
{
    QString resposta;
    // The client is a temporary that lives until the end of this statement; the answer survives
    // because it is written to the local `resposta`. Any result other than exactly "OK" counts as
    // a failure.
    const QString resultado = (TCieloCheckout().*operacao)(sequencialPedido, resposta);
    if (resultado != QStringLiteral("OK"))
        falhaCielo(resultado);
    return resposta;
}

} // namespace

// Builds the controls and data sets without opening any of them: the motives are read in FormShow,
// and Q_Pedido is opened on confirmation, once the order is known.
TF_TelemarketingPedidoCancelamento::TF_TelemarketingPedidoCancelamento(QWidget *owner) : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_TelemarketingPedidoCancelamento"));
    setWindowTitle(QStringLiteral("Motivo Cancelamento Pedido"));

    db::Connection &connection = Global_Library->DBXConnection;
    const data::Chain motivo = data::newChain(connection,
                                              {.statement = {QStringLiteral("Q_Motivo"), SqlMotivo, {}},
                                               .provider = QStringLiteral("DSP_Motivo"),
                                               .cache = QStringLiteral("CDS_Motivo"),
                                               .source = QStringLiteral("DTS_motivo"),
                                               .masks = {},
                                               .required = {},
                                               .update = std::nullopt},
                                              this);
    Q_Motivo = motivo.query;
    DSP_Motivo = motivo.provider;
    CDS_Motivo = motivo.cache;
    DTS_motivo = motivo.source;
    Q_Pedido = data::newQuery(connection,
                              {QStringLiteral("Q_Pedido"), SqlPedido, {{QStringLiteral("SEQUENCIAL_PEDIDO")}}}, this);

    // "&Confirmar" comes first on the toolbar, "&Sair" right after it.
    btnConfirma = addToolButton(QStringLiteral("btnConfirma"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Confirmar Cancelamento"), framework::glyph(framework::Glyph::Ok));
    framework::onSignal(btnConfirma, &QToolButton::clicked, this, [this] { btnConfirmaClick(); });

    cmbMotivo = new QComboBox(clientArea());
    cmbMotivo->setObjectName(QStringLiteral("cmbMotivo"));
    cmbMotivo->setMinimumWidth(320);
    auto *form = new QFormLayout(clientArea());
    form->setContentsMargins(12, 12, 12, 12);
    auto *label = new QLabel(QStringLiteral("Motivo"), clientArea());
    label->setBuddy(cmbMotivo);
    form->addRow(label, cmbMotivo);
    resize(420, 110);
}

// The list is rebuilt at each showing, and clearing the combo box first keeps motives from being
// added twice.
void TF_TelemarketingPedidoCancelamento::FormShow()
{
    CDS_Motivo->close();
    CDS_Motivo->open();
    cmbMotivo->clear();
    for (int row = 0; row < CDS_Motivo->recordCount(); ++row) {
        CDS_Motivo->moveTo(row);
        cmbMotivo->addItem(CDS_Motivo->fieldByName(QStringLiteral("DESCRICAO")).asString(),
                           CDS_Motivo->fieldByName(QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO")).asFloat());
    }
    // Starts on the blank motive, found by its key rather than by position, so that the agent has
    // to choose. If it weren't found, findData would give -1 and no item would be selected, which
    // motivoSelecionado also reads as 0.
    cmbMotivo->setCurrentIndex(cmbMotivo->findData(0.0));
    cmbMotivo->setFocus();
}

// 0 stands for no motive, whether the blank item or nothing at all is selected.
double TF_TelemarketingPedidoCancelamento::motivoSelecionado() const
{
    return cmbMotivo->currentIndex() < 0 ? 0 : cmbMotivo->currentData().toDouble();
}

// The two warnings return with the window still open, so the agent can pick a motive or leave.
// Once past them the window closes, even when the payment check refuses the cancellation.
void TF_TelemarketingPedidoCancelamento::btnConfirmaClick()
{
    const double motivo = motivoSelecionado();
    if (motivo == 0) {
        framework::showWarning(QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"));
        return;
    }
    // Asked at each confirmation, so a permission changed while the window is open takes effect. A
    // missing row, a null and a 0 all refuse.
    const QVariant permissao = Global_Library->DBXConnection.scalar(SqlPermissao);
    if (!permissao.isValid() || permissao.isNull() || permissao.toDouble() == 0) {
        framework::showWarning(QStringLiteral("Usuário sem pemissão para cancelar o pedido!"));
        return;
    }
    // The payment comes before the order, so an order isn't cancelled while its card transaction
    // failed to be. The shortest 'f' format gives the key as plain digits: 12345678 becomes
    // "12345678", without an exponent or trailing zeros.
    if (cancelaPagamentoCartao(QString::number(pedido, 'f', QLocale::FloatingPointShortest)))
        Global_Library->DBXConnection.execute(SqlCancelar, {{QStringLiteral("sequencial_pedido"), pedido},
                                                            {QStringLiteral("sequencial_motivo"), motivo}});
    close();
}

// Returns whether the order may now be cancelled, not whether a payment was undone: an order
// without a billing species, or with one that isn't of type "CT", gives true without any call to
// the checkout.
bool TF_TelemarketingPedidoCancelamento::cancelaPagamentoCartao(const QString &sequencialPedido)
{
    Q_Pedido->close();
    Q_Pedido->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido.toDouble());
    Q_Pedido->open();
    if (Q_Pedido->isEmpty() || Q_Pedido->fieldByName(QStringLiteral("TIPO")).asString() != QStringLiteral("CT"))
        return true;
    // Refused before the first checkout call, so neither the payment nor the order has changed
    // when the warning appears.
    if (Q_Pedido->fieldByName(QStringLiteral("TIPO_INTEGRACAO_API")).asFloat() != 1) {
        framework::showWarning(TextoSemIntegracao);
        return false;
    }
    QString orderNumber = Q_Pedido->fieldByName(QStringLiteral("ORDER_NUMBER_LINK")).asString();
    const QString idLink = Q_Pedido->fieldByName(QStringLiteral("ID_LINK")).asString();
    // An order without a stored number has it looked up in the checkout's answer. If it is empty
    // there too, the transaction step below is skipped and the link can still be deleted.
    if (orderNumber.isEmpty())
        orderNumber = TCieloCheckout::getCamposJsonString(executaCielo(&TCieloCheckout::ConsultarPagamentoIDLink,
                                                                       sequencialPedido),
                                                          QStringLiteral("orderNumber"));
    if (!orderNumber.isEmpty())
        executaCielo(&TCieloCheckout::CancelarTransacao, sequencialPedido);
    // Comes after the transaction is cancelled; if that step raises, the link stays and so does
    // the order.
    if (!idLink.isEmpty())
        executaCielo(&TCieloCheckout::ExcluirLinkPagamento, sequencialPedido);
    return true;
}

// The key is assigned before the modal call because the confirmation reads it from the form.
void orders::mostraCancelamentoPedido(QWidget *owner, double pedido)
{
    const auto window = std::make_unique<TF_TelemarketingPedidoCancelamento>(owner);
    window->pedido = pedido;
    framework::showModal(window.get());
}
