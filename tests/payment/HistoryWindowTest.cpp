// The payment history window on an order's card transactions.
#include "../data/TestData.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"
#include "support/AddedRows.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Each test gets two new orders of the same customer. The second shows that the window filters by
// order and not by customer.
class HistoryWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The module session comes first, before any test opens a window that reads through it.
        tmtest::moduleSession();
        const double customer = dmtest::addCustomer(rows);
        order = dmtest::addOrder(rows, customer, {{QStringLiteral("id_especie_cobranca"), 5}});
        other = dmtest::addOrder(rows, customer, {{QStringLiteral("id_especie_cobranca"), 5}});
    }

    // The one date fills both data and data_evento. Only operations A and P get a validity, 15
    // days later: 2024-03-04 09:15 gives 2024-03-19 09:15. For the others the CASE has no ELSE, so
    // the column stays null. The status is a QVariant so that a test can pass null, and an empty
    // motivo is stored as null too.
    void addRow(double pedido, const QString &operacao, const QVariant &status, const QString &data, double valor,
                const QString &motivo = {})
    {
        tmtest::admin().execute(
            QStringLiteral("INSERT INTO zelta_ven.historico_transacao_cartao (sequencial_pedido, operacao, data, data_evento, "
                           "vigencia_autorizacao, valor, status, motivo) VALUES (:P, :O::varchar, :D::timestamp, :D::timestamp, "
                           "CASE WHEN :O::varchar IN ('A', 'P') THEN :D::timestamp + interval '15 days' END, :V, :S, :M)"),
            {{QStringLiteral("P"), pedido},
             {QStringLiteral("O"), operacao},
             {QStringLiteral("D"), data},
             {QStringLiteral("V"), valor},
             {QStringLiteral("S"), status},
             {QStringLiteral("M"), motivo.isEmpty() ? db::nullText() : QVariant(motivo)}});
    }

    // What the window shows, row by row, as the agent reads it.
    static std::vector<QStringList> shown(framework::GridView &grid)
    {
        // This local list hides the fixture's rows member, which a static method could not use
        // anyway.
        std::vector<QStringList> rows;
        // Cells are read through the model's display role, so the comparison sees formatted dates,
        // amounts and texts instead of the stored values.
        const QAbstractItemModel *model = grid.table()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            rows.push_back(cells);
        }
        return rows;
    }

    tmtest::AddedRows rows;
    double order = 0;
    double other = 0;
};

// Each row covers a different combination of operation, status and reason. The window is opened by
// its public entry point and read while it is modal, and the checks run after it has closed.
TEST_F(HistoryWindowTest, ShowsTheOrdersTransactionsWithTheirTexts)
{
    addRow(order, QStringLiteral("A"), 1, QStringLiteral("2024-03-04 09:15:00"), 1234.5);
    addRow(order, QStringLiteral("P"), 7, QStringLiteral("2024-03-04 11:20:00"), 1234.5, QStringLiteral("00"));
    addRow(order, QStringLiteral("F"), 2, QStringLiteral("2024-03-05 08:00:00"), 1175.71, QStringLiteral("00"));
    addRow(order, QStringLiteral("V"), 2, QStringLiteral("2024-03-05 08:01:00"), 1175.71);
    addRow(order, QStringLiteral("C"), 5, QStringLiteral("2024-03-06 10:00:00"), 0, QStringLiteral("77"));
    addRow(order, QStringLiteral("C"), 3, QStringLiteral("2024-03-06 10:05:00"), 0, QStringLiteral("05"));
    // Midnight is chosen deliberately: such a date is shown without its time, as 07/03/2024.
    addRow(order, QStringLiteral("P"), 4, QStringLiteral("2024-03-07 00:00:00"), 0, QStringLiteral("57"));
    addRow(order, QStringLiteral("P"), 6, QStringLiteral("2024-03-07 00:00:00"), 0, QStringLiteral("99"));
    // An operation the window has no text for, to show that the row still appears with that cell
    // empty.
    addRow(order, QStringLiteral("X"), 0, QStringLiteral("2024-03-08 12:00:00"), 10);
    addRow(order, QStringLiteral("C"), db::nullFloat(), QStringLiteral("2024-03-08 12:30:00"), 10);
    // Belongs to the other order; if the filter failed, the list would have eleven rows instead of
    // ten.
    addRow(other, QStringLiteral("A"), 1, QStringLiteral("2024-03-04 09:15:00"), 99);

    // The handler must be queued before the window is opened, because the opening call does not
    // return until the window closes.
    framework::ScriptedModals modals;
    std::vector<QStringList> seen;
    QStringList captions;
    int widths = 0;
    int viewport = 0;
    modals.then([&](QDialog *window) {
        // The cast relies on this being the only window opened; the list of shown names confirms
        // that afterwards.
        auto &history = *static_cast<TF_HistoricoTransacaoPagamentoCRM *>(window);
        EXPECT_EQ(history.windowTitle(), QStringLiteral("Histórico Transação Pagamento"));
        framework::GridView &grid = *history.cxGridHistoricoTransacaoDBTableView1;
        // Copied into outer variables because the window is only sure to exist while the handler
        // runs.
        seen = shown(grid);
        for (int c = 0; c < grid.table()->model()->columnCount(); ++c) {
            captions << grid.table()->model()->headerData(c, Qt::Horizontal).toString();
            widths += grid.table()->columnWidth(c);
        }
        viewport = grid.table()->viewport()->width();
        EXPECT_FALSE(framework::saveScreenshot(window, QStringLiteral("historico_transacao_pagamento")).isEmpty());
        // This ends the modal loop; without it mostraHistoricoTransacao would keep waiting for a
        // user.
        history.B_Sair->click();
    });
    payment::mostraHistoricoTransacao(nullptr, order);

    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_HistoricoTransacaoPagamentoCRM")});
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Operação"), QStringLiteral("Data"), QStringLiteral("Data Evento"),
                                     QStringLiteral("Vigência"), QStringLiteral("Valor"), QStringLiteral("Status"),
                                     QStringLiteral("Motivo")}));
    EXPECT_EQ(widths, viewport); // the columns fill the window
    // The rows come in the order they were inserted. Amounts use Brazilian separators, so 1234.5
    // reads 1.234,50, and an empty cell stands for a null validity or reason.
    const std::vector<QStringList> expected{
        {QStringLiteral("Pré-Autorização Crédito"), QStringLiteral("04/03/2024 09:15:00"), QStringLiteral("04/03/2024 09:15:00"),
         QStringLiteral("19/03/2024 09:15:00"), QStringLiteral("1.234,50"), QStringLiteral("Pendente"), {}},
        {QStringLiteral("Consulta Pré-Autorização"), QStringLiteral("04/03/2024 11:20:00"), QStringLiteral("04/03/2024 11:20:00"),
         QStringLiteral("19/03/2024 11:20:00"), QStringLiteral("1.234,50"), QStringLiteral("Autorizado"),
         QStringLiteral("Transação autorizada com sucesso.")},
        {QStringLiteral("Consulta Faturamento"), QStringLiteral("05/03/2024 08:00:00"), QStringLiteral("05/03/2024 08:00:00"), {},
         QStringLiteral("1.175,71"), QStringLiteral("Pago"), QStringLiteral("Transação autorizada com sucesso.")},
        {QStringLiteral("Captura de Valor"), QStringLiteral("05/03/2024 08:01:00"), QStringLiteral("05/03/2024 08:01:00"), {},
         QStringLiteral("1.175,71"), QStringLiteral("Pago"), {}},
        {QStringLiteral("Cancelamento"), QStringLiteral("06/03/2024 10:00:00"), QStringLiteral("06/03/2024 10:00:00"), {},
         QStringLiteral("0,00"), QStringLiteral("Cancelado"), QStringLiteral("Cartão cancelado.")},
        {QStringLiteral("Cancelamento"), QStringLiteral("06/03/2024 10:05:00"), QStringLiteral("06/03/2024 10:05:00"), {},
         QStringLiteral("0,00"), QStringLiteral("Negado"), QStringLiteral("Não autorizada.")},
        {QStringLiteral("Consulta Pré-Autorização"), QStringLiteral("07/03/2024"), QStringLiteral("07/03/2024"),
         QStringLiteral("22/03/2024"), QStringLiteral("0,00"), QStringLiteral("Expirado"), QStringLiteral("Cartão expirado.")},
        {QStringLiteral("Consulta Pré-Autorização"), QStringLiteral("07/03/2024"), QStringLiteral("07/03/2024"),
         QStringLiteral("22/03/2024"), QStringLiteral("0,00"), QStringLiteral("Não Finalizado"),
         QStringLiteral("Tempo esgotado na comunicação com o banco.")},
        // An unknown operation shows nothing; status 0 and no status are chargebacks.
        {{}, QStringLiteral("08/03/2024 12:00:00"), QStringLiteral("08/03/2024 12:00:00"), {}, QStringLiteral("10,00"),
         QStringLiteral("Chargeback"), {}},
        {QStringLiteral("Cancelamento"), QStringLiteral("08/03/2024 12:30:00"), QStringLiteral("08/03/2024 12:30:00"), {},
         QStringLiteral("10,00"), QStringLiteral("Chargeback"), {}},
    };
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(seen[i], expected[i]) << i;
}

// One window is shown three times, to prove that the query runs on each showing and with the order
// set last.
TEST_F(HistoryWindowTest, ReadsTheOrderAgainEachTimeItIsShown)
{
    TF_HistoricoTransacaoPagamentoCRM window;
    // The order is set before showing, since showing is what loads the list.
    window.SetSequencialPedido(order);
    ASSERT_TRUE(tmtest::showActive(&window));
    EXPECT_EQ(window.cxGridHistoricoTransacaoDBTableView1->table()->model()->rowCount(), 0);
    window.hide();
    // Added while the window is hidden, so it can appear only through a new read.
    addRow(order, QStringLiteral("A"), 1, QStringLiteral("2024-03-04 09:15:00"), 50);
    window.SetSequencialPedido(other);
    ASSERT_TRUE(tmtest::showActive(&window));
    // The new row belongs to the first order and must not show up under this one.
    EXPECT_EQ(window.cxGridHistoricoTransacaoDBTableView1->table()->model()->rowCount(), 0);
    window.hide();
    window.SetSequencialPedido(order);
    ASSERT_TRUE(tmtest::showActive(&window));
    EXPECT_EQ(window.cxGridHistoricoTransacaoDBTableView1->table()->model()->rowCount(), 1);
    // Focus needs an active window, which is why showActive is asserted first.
    EXPECT_TRUE(window.cxGridHistoricoTransacaoDBTableView1->table()->hasFocus());
}

} // namespace
