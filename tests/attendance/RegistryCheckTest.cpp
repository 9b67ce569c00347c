// The call screen's save checks the customer's state registration on the local registry pages;
// its "Endereços" and "Contatos" links open the customer's windows.

#include "AttendanceFixture.h"

#include "../customers/RegistryStandin.h"
#include "customers/U_TelemarketingDetalhesCliente.h"
#include "customers/U_TelemarketingTelefoneEntidade.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QGroupBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace attest {
namespace {

using custest::untilClosed;

// Opens the call screen on a new order and posts its header, which is what sets off the check of
// the registration. The modals script answers the windows a save opens, while prompts collects its
// messages. The state of CDS_Pedido then tells whether the save went through.
class RegistryCheckTest : public AttendanceTest {
protected:
    dataset::ClientDataSet &pedido() const { return *screen->DM->CDS_Pedido; }

    // Company 1 checks registrations on every save, and merchants' customers when `marchant`.
    void checksRegistrations(int marchant)
    {
        // The first statement runs at once; rows keeps the second to switch both checks off again
        // after the test.
        rows.change(
            QStringLiteral("UPDATE zelta_ven.parametros SET consulta_sintegra = 1, consulta_sintegra_marchant = :M "
                           "WHERE codigo_empresa = 1"),
            QStringLiteral("UPDATE zelta_ven.parametros SET consulta_sintegra = 0, consulta_sintegra_marchant = 0 "
                           "WHERE codigo_empresa = 1"),
            {{QStringLiteral("M"), marchant}});
    }
    // Call it after openInsert(), as the order's key is read here, and before the save, so that
    // the order is removed even when a later check fails. The SELECT 1 does nothing; only the
    // removal matters.
    void removeOrderAfterwards()
    {
        rows.change(QStringLiteral("SELECT 1"),
                    QStringLiteral("DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                    {{QStringLiteral("P"), pedido().fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat()}});
    }
    // Fills in the delivery date and posts. A refusal comes out of post() as an exception.
    void save()
    {
        pedido().fieldByName(QStringLiteral("DATA_ENTREGA")).setValue(QDateTime(QDate(2030, 5, 6), QTime()));
        pedido().post();
    }
};

TEST_F(RegistryCheckTest, TheSaveConsultsTheRegistrationAndGoesOnWhateverItSays)
{
    // Has to be there before the save that consults its pages.
    custest::RegistryStandin standin;
    checksRegistrations(0);
    const double customer = addCustomerOfAna({{QStringLiteral("uf"), QStringLiteral("BA")},
                                              {QStringLiteral("inscricao_estadual"), QStringLiteral("09.020.470-77")}});
    openInsert(customer);
    removeOrderAfterwards();
    framework::ScriptedModals modals;
    // One save opens the F_Sintegra window twice, so two steps are needed.
    modals.then(untilClosed).then(untilClosed);
    save();
    EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("F_Sintegra"), QStringLiteral("F_Sintegra")}));
    EXPECT_TRUE(prompts.shown.isEmpty()) << "not enabled, and saved all the same";
    // Back in Browse, the post was completed, whatever the pages answered.
    EXPECT_EQ(pedido().state(), dataset::DataSetState::Browse);
}

TEST_F(RegistryCheckTest, AMerchantsOrderIsRefusedWhenNobodyWasConsulted)
{
    checksRegistrations(1);
    const double customer = addCustomerOfAna();
    // The customer's entity represents chains.
    rows.insert(QStringLiteral("zelta_fin.representante"), QStringLiteral("codigo_representante"),
                {{QStringLiteral("codigo_representante"), customer},
                 {QStringLiteral("id_entidade"), customer},
                 {QStringLiteral("razao_social"), QStringLiteral("REPRESENTACOES DE TESTE")},
                 {QStringLiteral("id_tipo_comissao"), 2}});
    // No removal is registered here, as the refused order is never stored.
    openInsert(customer);
    framework::ScriptedModals modals;
    // Closing the window without consulting anyone is the case under test.
    modals.then([](QDialog *dialog) { dialog->close(); });
    // The warning has already been shown when SilentStop is thrown; the exception only breaks off
    // the post.
    EXPECT_THROW(save(), framework::SilentStop);
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingSintegraMarchant")});
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::SystemWarning);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Nenhum cliente consultado!"));
    // Still in Insert, the order keeps what was typed and can be saved again.
    EXPECT_EQ(pedido().state(), dataset::DataSetState::Insert);
}

TEST_F(RegistryCheckTest, TheLinksOpenTheCustomersDetailsAndContacts)
{
    // The link shows a window that already exists instead of making one, so the test has to hold
    // it before the click.
    TF_TelemarketingDetalhesCliente detalhes; // the console's
    openInsert(clienteComCompras);
    screen->lblEnderecos->click();
    EXPECT_TRUE(detalhes.isVisible());
    // 793 x 496, never narrower than what its boxes need.
    EXPECT_EQ(detalhes.size(), QSize(std::max(793, detalhes.minimumSizeHint().width()), 496));
    // Compared with the screen's permission rather than a fixed value, so the check holds for an
    // agent with or without it.
    EXPECT_EQ(detalhes.grpEnderecoPrincipal->isEnabled(), screen->permissao_cadastro);
    detalhes.close();

    screen->lblContatos->click();
    // The contacts window is made by the click as a child of the screen, which is how it is found
    // here.
    auto *contatos = screen->findChild<TF_TelemarketingTelefoneEntidade *>();
    ASSERT_NE(contatos, nullptr);
    EXPECT_TRUE(contatos->isVisible());
    EXPECT_EQ(contatos->b_adiciona->isEnabled(), screen->permissao_cadastro);
    EXPECT_EQ(contatos->cxGridTelefones->cellsReadOnly(), !screen->permissao_cadastro);
    contatos->close();
    // close() only hides the window; the second click has to bring back the same one, leaving a
    // single child of this type.
    screen->lblContatos->click();
    EXPECT_EQ(screen->findChildren<TF_TelemarketingTelefoneEntidade *>().size(), 1) << "shown again, not made again";
}

} // namespace
} // namespace attest
