// "&Perfil do Cliente" on the queue page: the profile of the focused customer, over the console.
#include "ConsoleFixture.h"

#include "customers/U_TelemarketingPerfilCliente.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/Modal.h"
#include "framework/ToolButton.h"

#include <QGroupBox>
#include <QTest>

namespace contest {
namespace {

using ConsoleProfile = ConsoleTest;

// Clicks B_Perfil with the last queue row in focus and compares the window that opens with that
// row: the customer it loaded and the credit limit title, which depends on whether the customer
// has a CGC_MATRIZ. The window is modal, so the handler given to ScriptedModals must be in place
// before the click.
TEST_F(ConsoleProfile, OpensTheProfileOfTheFocusedCustomer)
{
    TF_Telemarketing &console = openConsole();
    ASSERT_FALSE(console.CDS_Telemarketing->isEmpty());
    console.CDS_Telemarketing->last();
    const double customer = console.CDS_Telemarketing->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
    const bool chain = !console.CDS_Telemarketing->fieldByName(QStringLiteral("CGC_MATRIZ")).asString().isEmpty();

    framework::ScriptedModals modals;
    double shown = 0;
    QString limits;
    // What the window shows is copied out here because its data module is gone after it closes. A
    // failed ASSERT_NE leaves only the lambda; shown then stays 0 and the comparison below fails.
    modals.then([&](QDialog *window) {
        auto *perfil = qobject_cast<TF_TelemarketingPerfilCliente *>(window);
        ASSERT_NE(perfil, nullptr);
        shown = perfil->DM->CDS_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        limits = perfil->GroupBoxLimiteCredito->title();
        EXPECT_EQ(perfil->GroupBoxUltimasCompras->title(), QStringLiteral("10 Últimas Compras"));
    });
    QTest::mouseClick(console.B_Perfil, Qt::LeftButton);
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingPerfilCliente")});
    EXPECT_EQ(shown, customer);
    EXPECT_EQ(limits, chain ? QStringLiteral("Limite Crédito - Rede") : QStringLiteral("Limite Crédito - Cliente"));
    // The profile's data module went with it.
    EXPECT_EQ(DMTelemarketing, nullptr);
}

} // namespace
} // namespace contest
