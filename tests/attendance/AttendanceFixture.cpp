/*
 * Prepares the shared state the call screen reads and opens the screen on it for the attendance
 * tests. The suite sets up the global library and the module session once; each test then starts
 * and ends with a blank data::openCall(). openInsert and openEdit fill that open call first, and
 * just then build the screen, set its mode and show it, so the order of these steps matters. Rows
 * a test adds go through the fixture's row helper, and TearDown closes a screen the test left
 * open.
 */
#include "AttendanceFixture.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "../data/TestData.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace attest {

void AttendanceTest::SetUpTestSuite()
{
    // The library outlives a suite, so one that an earlier suite in the same process made is used
    // again.
    if (!Global_Library)
        Global_Library = new TGlobal_Library;
    Global_Library->defaultCompany = QStringLiteral("1");
    tmtest::moduleSession();
}

void AttendanceTest::SetUp()
{
    // Filters saved in the temporary directory by an earlier run would change which products the
    // grid lists.
    QFile::remove(QDir(QDir::tempPath()).filePath(QStringLiteral("FiltrosTelemarketing.ini")));
    data::openCall() = data::OpenCall{};
}

void AttendanceTest::TearDown()
{
    // A test may have called closeScreen itself, or never opened a screen; the pointer is null in
    // both cases.
    if (screen)
        closeScreen();
    data::openCall() = data::OpenCall{};
}

// Shown, painted, and what the opening leaves for after the first paint done (the registration
// page is the last of the profile's pages it loads).
void AttendanceTest::show()
{
    // A failed ASSERT leaves just this function, so openInsert and openEdit still return the
    // screen and the test goes on, already marked as failed.
    ASSERT_TRUE(tmtest::showActive(screen.get()));
    ASSERT_TRUE(QTest::qWaitFor([this] { return screen->DM->CDS_Cliente->active(); }));
}

TF_TelemarketingAtendimento &AttendanceTest::openInsert(double customer, const QString &cgcMatriz)
{
    data::OpenCall &call = data::openCall();
    call.codigo_cliente = customer;
    call.codigoRepresentante = 1;
    call.codigoEmpresa = 1;
    call.cgc_matriz = cgcMatriz;
    call.cgc = Global_Library->DBXConnection
                   .scalar(QStringLiteral("SELECT cgc FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                           {{QStringLiteral("C"), customer}})
                   .toString();
    call.idEntidade = Global_Library->DBXConnection
                          .scalar(QStringLiteral("SELECT id_entidade FROM zelta_fin.cliente WHERE codigo_cliente = :C"),
                                  {{QStringLiteral("C"), customer}})
                          .toDouble();
    call.razao_social_cliente = QStringLiteral("CLIENTE %1").arg(qint64(customer));
    // Starting 75 seconds back makes the call clock read about 00:01:15; the opening test accepts
    // 00:01:10 to 00:01:29, which leaves some 14 seconds for a slow opening.
    call.inicio_atendimento = F_Data_Servidor().addSecs(-75);
    screen = std::make_unique<TF_TelemarketingAtendimento>();
    screen->setQueryState(QStringLiteral("Insert"), 0);
    show();
    return *screen;
}

TF_TelemarketingAtendimento &AttendanceTest::openEdit(double order)
{
    // The values are read below by position, 0 to 7, so a column added or moved in this list has
    // to be moved there too.
    db::Cursor row = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT p.codigo_cliente, p.codigo_representante, p.sequencial_condicao_pagamento,"
                       "       p.sequencial_tabela_preco, p.sequencial_categoria_pedido, p.codigo_empresa, c.cgc_matriz, c.cgc"
                       "  FROM zelta_ven.pedido p JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente"
                       " WHERE p.sequencial_pedido = :P"),
        {{QStringLiteral("P"), order}});
    // Also moves the cursor to the order's row, so it cannot be dropped as a mere check. ASSERT is
    // no option here, since it needs a function returning void.
    EXPECT_TRUE(row.next());
    data::OpenCall &call = data::openCall();
    call.codigo_cliente = row.value(0).toDouble();
    call.codigoRepresentante = row.value(1).toDouble();
    call.cond_pagamento = row.value(2).toDouble();
    call.tab_preco = row.value(3).toDouble();
    call.cat_pedido = row.value(4).toDouble();
    call.empresa_selecionada = row.value(5).toDouble();
    call.cgc_matriz = row.value(6).toString();
    call.cgc = row.value(7).toString();
    call.codigoEmpresa = 1;
    call.razao_social_cliente = QStringLiteral("CLIENTE %1").arg(qint64(call.codigo_cliente));
    call.inicio_atendimento = F_Data_Servidor();
    screen = std::make_unique<TF_TelemarketingAtendimento>();
    screen->setQueryState(QStringLiteral("Edit"), order);
    show();
    return *screen;
}

void AttendanceTest::closeScreen()
{
    screen->atendimentoFinalizado = true;
    screen->close();
    // Leaves the pointer null, which keeps TearDown from closing the screen again.
    screen.reset();
}

QList<double> AttendanceTest::shownProducts() const
{
    const dataset::TableModel &model = *screen->cxGridConsultaPrecos->model();
    const dataset::DataSet &consulta = *screen->DM->CDS_ConsultaPrecos;
    const int produto = consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).index();
    QList<double> products;
    // Walks the rows as the grid's model holds them and maps each to its data set row, so the
    // result follows the grid's order and leaves out products it does not list.
    for (int r = 0; r < model.rowCount(); ++r)
        products << consulta.value(model.dataSetRow(r), produto).toDouble();
    return products;
}

double AttendanceTest::addCustomerOfAna(const db::Params &extra)
{
    const double customer = dmtest::addCustomer(rows, extra);
    // Representative 1 is the one openInsert puts in the open call, so the new customer belongs to
    // the agent the screen works for.
    rows.insert(QStringLiteral("zelta_fin.cliente_representante"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("codigo_representante"), 1}});
    return customer;
}

void AttendanceTest::linkTable(double customer, double table)
{
    rows.insert(QStringLiteral("zelta_fin.cliente_tabela_preco"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("sequencial_tabela_preco"), table}});
}

void AttendanceTest::registerCall()
{
    // The customer comes from the open call, so a screen must have been opened first; SetUp leaves
    // that record blank.
    const double customer = data::openCall().codigo_cliente;
    // The change itself does nothing; what counts is the DELETE given with it, which clears the
    // contacts the screen may schedule for this customer during the test.
    rows.change(QStringLiteral("SELECT 1"),
                QStringLiteral("DELETE FROM zelta_crm.agenda_callcenter WHERE codigo_cliente = :C"),
                {{QStringLiteral("C"), customer}});
    const double call = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_crm.atendimento_callcenter"), QStringLiteral("id_atendimento_callcenter"),
                {{QStringLiteral("id_atendimento_callcenter"), call},
                 {QStringLiteral("codigo_empresa"), 1},
                 {QStringLiteral("codigo_cliente"), customer},
                 {QStringLiteral("id_agente_vendas"), 1},
                 {QStringLiteral("inicio_atendimento"), dmtest::serverDay()}});
    // Ties the open call to the record just inserted.
    data::openCall().id_atendimento_callcenter = call;
}

} // namespace attest
