#include "attendance/AttendanceWindows.h"

#include "attendance/U_TelemarketingAtendimento.h"
#include "attendance/U_TelemarketingAtendimentoRede.h"
#include "attendance/U_TelemarketingFinalizar.h"
#include "customers/U_TelemarketingDetalhesCliente.h"
#include "customers/U_TelemarketingTelefoneEntidade.h"
#include "framework/DBLookupComboBox.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "host/Controls.h"
#include "orders/PedidoEmDigitacao.h"
#include "orders/RecoveredCuts.h"
#include "orders/U_TelemarketingListaCortesProdutos.h"
#include "orders/U_TelemarketingUltimasComprasProduto.h"
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"

#include <QGroupBox>
#include <QScreen>
#include <QToolButton>

#include <memory>

namespace {

// The order the call screen is taking, as the cut products list hands it the cuts it recovered.
class PedidoDaTela : public orders::PedidoEmDigitacao {
public:
    explicit PedidoDaTela(TF_TelemarketingAtendimento &screen) : screen_(screen) {}

    double condicaoPagamentoSelecionada() const override { return screen_.DBLookupComboBox1->keyValue().toDouble(); }

    QList<double> incluiProdutosRecuperados(const QList<double> &produtos) override
    {
        screen_.garantePedidoGravado();
        return orders::incluiProdutosRecuperados(*screen_.DM,
                                                 screen_.modoEdicao() ? orders::OrderMode::Edit
                                                                      : orders::OrderMode::Insert,
                                                 produtos, condicaoPagamentoSelecionada());
    }

private:
    TF_TelemarketingAtendimento &screen_;
};

} // namespace

namespace attendance {

namespace {

void mostraNaFrente(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

// The console's occurrence dialog; a call screen opened without a console makes one of its own.
TF_TelemarketingFinalizar &dialogoOcorrencia(TF_TelemarketingAtendimento &screen)
{
    if (F_TelemarketingFinalizar)
        return *F_TelemarketingFinalizar;
    auto *proprio = screen.findChild<TF_TelemarketingFinalizar *>(QString(), Qt::FindDirectChildrenOnly);
    return proprio ? *proprio : *new TF_TelemarketingFinalizar(&screen);
}

} // namespace

// Shown without waiting for it, but above the call screen, which waits for the agent to close it:
// a window of the console would stay locked under the call screen. It names no order: the call's
// order is closed by "&Finalizar", and the dialog still holds the order of the last call it ended.
void abreRegistroOcorrencia(TF_TelemarketingAtendimento &screen)
{
    TF_TelemarketingFinalizar &ocorrencia = dialogoOcorrencia(screen);
    ocorrencia.finalizar = false;
    ocorrencia.sequencial_pedido = 0;
    ocorrencia.setWindowModality(Qt::ApplicationModal);
    QObject::connect(
        &ocorrencia, &QDialog::finished, &ocorrencia, [&ocorrencia] { ocorrencia.setWindowModality(Qt::NonModal); },
        Qt::SingleShotConnection);
    mostraNaFrente(ocorrencia);
}

void abreCortesProdutos(TF_TelemarketingAtendimento &screen)
{
    PedidoDaTela pedido(screen);
    orders::mostraCortesProdutos(&screen, pedido);
}

void abreUltimasComprasProduto(TF_TelemarketingAtendimento &screen) { orders::mostraUltimasComprasProduto(&screen); }

void abreHistoricoPagamento(TF_TelemarketingAtendimento &screen, double sequencialPedido)
{
    payment::mostraHistoricoTransacao(&screen, sequencialPedido);
}

void abreDestinosRede(TF_TelemarketingAtendimento &screen)
{
    const auto dialog = std::make_unique<TF_TelemarketingAtendimentoRede>(&screen);
    framework::showModal(dialog.get());
}

// The console's details window, sized and centred over the call screen's monitor.
void abreEnderecos(TF_TelemarketingAtendimento &screen, bool permissaoCadastro)
{
    TF_TelemarketingDetalhesCliente *detalhes = F_TelemarketingDetalhesCliente;
    if (!detalhes)
        return;
    detalhes->resize(793, 496);
    detalhes->move(screen.screen()->availableGeometry().center() - detalhes->rect().center());
    for (QGroupBox *group : {detalhes->grpEnderecoPrincipal, detalhes->grpEnderecoCobranca, detalhes->grpLocalEntrega})
        P_Habilita_Controles(group, permissaoCadastro);
    mostraNaFrente(*detalhes);
}

// The contacts window lives with the call screen; made on its first opening.
void abreContatos(TF_TelemarketingAtendimento &screen, bool permissaoCadastro)
{
    auto *contatos = screen.findChild<TF_TelemarketingTelefoneEntidade *>(QString(), Qt::FindDirectChildrenOnly);
    if (!contatos)
        contatos = new TF_TelemarketingTelefoneEntidade(&screen);
    contatos->b_adiciona->setEnabled(permissaoCadastro);
    contatos->b_exclui->setEnabled(permissaoCadastro);
    contatos->cxGridTelefones->setCellsReadOnly(!permissaoCadastro);
    mostraNaFrente(*contatos);
}

bool encerraAtendimento(TF_TelemarketingAtendimento &screen, double sequencialPedido, bool finalizar)
{
    TF_TelemarketingFinalizar &ocorrencia = dialogoOcorrencia(screen);
    ocorrencia.sequencial_pedido = sequencialPedido;
    ocorrencia.finalizar = finalizar;
    return framework::showModal(&ocorrencia) == QDialog::Accepted && ocorrencia.finalizar;
}

} // namespace attendance
