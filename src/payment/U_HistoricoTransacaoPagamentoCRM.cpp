/*
 * Shows the card transactions of one order in a modal window. mostraHistoricoTransacao builds the
 * form, hands it the order number and runs it; by then the constructor has wired query, data
 * source and grid together without opening the query. FormShow binds the stored number and opens
 * the query, whose rows reach the grid through the data source. The number therefore has to be set
 * before the window is shown.
 */
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"

#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "host/U_Global_Library.h"

#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace {

// Status numbers 1 to 7 have their own label and 8, the chargeback of statusPagamento, is reached
// through ELSE, so a number added there needs a WHEN here. The left join keeps transactions whose
// reason code has no entry, with MOTIVO null. Rows come in key order, not by date.
const QString SqlHistorico = QStringLiteral(R"(
SELECT (CASE HTC.OPERACAO WHEN 'A' THEN 'Pré-Autorização Crédito' WHEN 'C' THEN 'Cancelamento'
                          WHEN 'P' THEN 'Consulta Pré-Autorização' WHEN 'F' THEN 'Consulta Faturamento'
                          WHEN 'V' THEN 'Captura de Valor' END)::varchar(30) OPERACAO,
       HTC.DATA, HTC.DATA_EVENTO, HTC.VIGENCIA_AUTORIZACAO, HTC.VALOR,
       (CASE HTC.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado' WHEN 4 THEN 'Expirado'
                        WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado' WHEN 7 THEN 'Autorizado'
                        ELSE 'Chargeback' END)::varchar(20) STATUS,
       M.SIGNIFICADO MOTIVO
  FROM ZELTA_VEN.HISTORICO_TRANSACAO_CARTAO HTC
  LEFT JOIN ZELTA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = HTC.MOTIVO
 WHERE HTC.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY HTC.ID_HISTORICO_TRANSACAO_CARTAO)");

} // namespace

TF_HistoricoTransacaoPagamentoCRM::TF_HistoricoTransacaoPagamentoCRM(QWidget *owner) : TCF_Single_Form7(owner)
{
    setObjectName(QStringLiteral("F_HistoricoTransacaoPagamentoCRM"));
    setWindowTitle(QStringLiteral("Histórico Transação Pagamento"));
    resize(980, 360);

    Q_HistoricoTransacao = new dataset::Query(Global_Library->DBXConnection, QStringLiteral("Q_HistoricoTransacao"), this);
    Q_HistoricoTransacao->setSql(SqlHistorico);
    DS_HistoricoTransacao = new dataset::DataSource(*Q_HistoricoTransacao, QStringLiteral("DS_HistoricoTransacao"), this);
    // Set after each open because the query is still closed while the constructor runs; a value of
    // 1234.5 is then shown with two decimals.
    Q_HistoricoTransacao->afterOpen.attach([](dataset::DataSet &historico) {
        historico.fieldByName(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("###,###,##0.00"));
    });

    auto *grid = new framework::GridView(clientArea());
    grid->setObjectName(QStringLiteral("cxGridHistoricoTransacaoDBTableView1"));
    cxGridHistoricoTransacaoDBTableView1 = grid;
    grid->addColumn(QStringLiteral("OPERACAO"), QStringLiteral("OPERACAO"), QStringLiteral("Operação"), 165);
    grid->addColumn(QStringLiteral("DATA"), QStringLiteral("DATA"), QStringLiteral("Data"), 135);
    grid->addColumn(QStringLiteral("DATA_EVENTO"), QStringLiteral("DATA_EVENTO"), QStringLiteral("Data Evento"), 135);
    grid->addColumn(QStringLiteral("VIGENCIA_AUTORIZACAO"), QStringLiteral("VIGENCIA_AUTORIZACAO"), QStringLiteral("Vigência"), 135);
    grid->addColumn(QStringLiteral("VALOR"), QStringLiteral("VALOR"), QStringLiteral("Valor"), 85);
    grid->addColumn(QStringLiteral("STATUS"), QStringLiteral("STATUS"), QStringLiteral("Status"), 100);
    grid->addColumn(QStringLiteral("MOTIVO"), QStringLiteral("MOTIVO"), QStringLiteral("Motivo"), 225);
    grid->setColumnAutoWidth(true);
    grid->setDataSource(*DS_HistoricoTransacao);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(grid);
}

void TF_HistoricoTransacaoPagamentoCRM::SetSequencialPedido(double ASequencialPedido) { sequencialPedido_ = ASequencialPedido; }

void TF_HistoricoTransacaoPagamentoCRM::FormShow()
{
    // Closing first makes a repeated show run the query again with the current order number
    // instead of keeping the earlier rows.
    Q_HistoricoTransacao->close();
    Q_HistoricoTransacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).setAsFloat(sequencialPedido_);
    Q_HistoricoTransacao->open();
    cxGridHistoricoTransacaoDBTableView1->setFocus();
}

void payment::mostraHistoricoTransacao(QWidget *owner, double sequencialPedido)
{
    // Owned here, so the window is freed when the function returns, also when an exception leaves
    // it; the modal run has ended by then.
    const std::unique_ptr<TF_HistoricoTransacaoPagamentoCRM> window =
        std::make_unique<TF_HistoricoTransacaoPagamentoCRM>(owner);
    window->SetSequencialPedido(sequencialPedido);
    framework::showModal(window.get());
}
