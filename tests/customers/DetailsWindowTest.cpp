// The customer-details window and its delivery place window on a customer of the test's own.
#include "CustomerFixture.h"

#include "customers/U_TelemarketingDetalhesCliente.h"
#include "customers/U_TelemarketingLocalEntrega.h"
#include "dataset/ClientDataSet.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "framework/kwPesquisa.h"
#include "support/GuiTest.h"

#include <QApplication>
#include <QGroupBox>
#include <QTableView>
#include <QToolButton>
#include <memory>

using namespace custest;
using framework::PromptAnswer;
using framework::PromptKind;

namespace {

// The window is a member of the derived class, so C++ destroys it before the base class's rows
// member; it never outlives the object that looks after its customer.
class DetailsWindow : public CustomerTest {
protected:
    // Each call builds a new window and destroys the one before, so a reference from an earlier
    // call must not be used afterwards. The window has to be active, because retype depends on
    // keyboard focus.
    TF_TelemarketingDetalhesCliente &open()
    {
        window_ = std::make_unique<TF_TelemarketingDetalhesCliente>();
        EXPECT_TRUE(tmtest::showActive(window_.get()));
        return *window_;
    }

    // Types `text` over the box's contents and leaves it, as the agent does with Tab.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        for (const QChar c : text)
            tmtest::typeCharacter(box, c);
        // Tab moves the focus away, and leaving the box is what sets off the lookup. Setting the
        // text alone would not test it.
        QTest::keyClick(box, Qt::Key_Tab);
        // The events are processed twice, so that work queued during the first round is done in
        // the second.
        QApplication::processEvents(); // the search button looks the code up once the box was left
        QApplication::processEvents();
    }

    // Reads the dataset and not the box, so a check through it also proves that the typed text
    // reached the field.
    QString field(const QString &name) const { return window_->CDS_Cliente->fieldByName(name).asString(); }

    std::unique_ptr<TF_TelemarketingDetalhesCliente> window_;
};

TEST_F(DetailsWindow, ShowsTheOpenCallsCustomerInEditWithItsDeliveryPlaces)
{
    TF_TelemarketingDetalhesCliente &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Detalhes Cliente"));
    EXPECT_FALSE(w.B_Novo->isVisible());
    // The window opens ready for typing; the user does not have to start the edit first.
    EXPECT_EQ(w.CDS_Cliente->state(), dataset::DataSetState::Edit);
    EXPECT_EQ(w.edtCep->text(), QString::fromLatin1(CepPrincipal));
    EXPECT_EQ(w.edtEndereco->text(), QStringLiteral("Rua das Palmeiras"));
    EXPECT_EQ(w.edtCnpjCobranca->text(), QString::fromLatin1(Cnpj));
    // A fatal check, because the next line reads the first row of the grid.
    ASSERT_EQ(w.CDS_LocalEntrega->recordCount(), 1);
    EXPECT_EQ(w.cxGridLocalEntrega->table()->model()->index(0, 2).data().toString(), QStringLiteral("Avenida Brasil"));
    EXPECT_FALSE(w.edtEndereco->isReadOnly());
    EXPECT_TRUE(w.b_adiciona->isEnabled());
    EXPECT_FALSE(framework::saveScreenshot(&w, QStringLiteral("detalhes_cliente")).isEmpty());
}

// Leaving a CEP box fills street, city and state of its own address only when the CEP changed
// and is known.
TEST_F(DetailsWindow, PostalCodeFill)
{
    // Each case expects one of three outcomes: the address is filled, an unknown CEP is reported,
    // or, with both flags false, nothing happens at all.
    struct Case {
        const char *name;
        bool billing;
        QString cep;
        bool filled;
        bool notFound;
    };
    const Case cases[] = {
        {"main CEP changed to a known one", false, QString::fromLatin1(OutroCep), true, false},
        {"billing CEP changed to a known one", true, QString::fromLatin1(OutroCep), true, false},
        {"main CEP typed again unchanged", false, QString::fromLatin1(CepPrincipal), false, false},
        {"billing CEP typed again unchanged", true, QString::fromLatin1(CepPrincipal), false, false},
        {"main CEP unknown", false, QStringLiteral("99999999"), false, true},
    };
    // Each case opens a new window and saves nothing, so all of them start from the same customer
    // row on the server.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        framework::ScriptedPrompts prompts;
        TF_TelemarketingDetalhesCliente &w = open();
        // The billing fields carry the names of the main ones with this ending, so one set of
        // checks serves both addresses.
        const QString suffix = c.billing ? QStringLiteral("_COBRANCA") : QString();
        // The address was corrected by hand before the CEP box was left.
        retype(c.billing ? w.edtEnderecoCobranca : w.edtEndereco, QStringLiteral("Rua Corrigida"));
        retype(c.billing ? w.edtCepCobranca : w.edtCep, c.cep);

        EXPECT_EQ(field(QStringLiteral("CEP") + suffix), c.cep);
        if (c.filled) {
            // Both known CEPs belong to a street of this name, so only the loss of "Rua Corrigida"
            // proves that the street was filled in. City and state prove that it came from the new
            // CEP.
            EXPECT_EQ(field(QStringLiteral("ENDERECO") + suffix), QStringLiteral("Rua das Palmeiras"));
            EXPECT_EQ(field(QStringLiteral("CIDADE") + suffix), QStringLiteral("Porto Velho"));
            EXPECT_EQ(field(QStringLiteral("UF") + suffix), QStringLiteral("RO"));
            // Number and district belonged to the old address and are emptied, not kept beside the
            // new street.
            EXPECT_TRUE(window_->CDS_Cliente->fieldByName(QStringLiteral("NUMERO") + suffix).isNull());
            EXPECT_TRUE(window_->CDS_Cliente->fieldByName(QStringLiteral("BAIRRO") + suffix).isNull());
        } else {
            // The correction made by hand survives both a CEP that was retyped unchanged and one
            // that is not found. In the second case the unknown CEP itself stays in its field.
            EXPECT_EQ(field(QStringLiteral("ENDERECO") + suffix), QStringLiteral("Rua Corrigida"));
            EXPECT_EQ(field(QStringLiteral("CIDADE") + suffix), QStringLiteral("Brasília"));
            EXPECT_EQ(field(QStringLiteral("UF") + suffix), QStringLiteral("DF"));
            EXPECT_EQ(field(QStringLiteral("NUMERO") + suffix), QStringLiteral("120"));
            EXPECT_EQ(field(QStringLiteral("BAIRRO") + suffix), QStringLiteral("Asa Sul"));
        }
        // The other address is never touched.
        const QString other = c.billing ? QString() : QStringLiteral("_COBRANCA");
        // For the other address the original street is expected and not "Rua Corrigida", as only
        // the address under test was edited.
        EXPECT_EQ(field(QStringLiteral("ENDERECO") + other), QStringLiteral("Rua das Palmeiras"));
        EXPECT_EQ(field(QStringLiteral("CIDADE") + other), QStringLiteral("Brasília"));

        // Has to be fatal, because the message is read by index below.
        ASSERT_EQ(prompts.shown.size(), c.notFound ? 1 : 0);
        if (c.notFound) {
            EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Cep Não Encontrado"));
            EXPECT_EQ(prompts.shown[0].kind, PromptKind::Error);
        }
        // Closes the window without saving while this case's scripted prompts still exist.
        window_.reset();
    }
}

TEST_F(DetailsWindow, GravaSavesTheCustomerAndTheEntityFollows)
{
    TF_TelemarketingDetalhesCliente &w = open();
    // The CEP comes first because changing it empties the number; typed the other way round, the
    // 45 would be lost.
    retype(w.edtCep, QString::fromLatin1(OutroCep));
    retype(w.edtNumero, QStringLiteral("45"));
    retype(w.edtEmail, QStringLiteral("novo@palmeiras.com.br"));
    retype(w.edtPontoReferencia, QStringLiteral("AO LADO DA IGREJA"));
    w.B_Grava->click();

    // A successful save closes the window.
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(clienteNoServidor(QStringLiteral("cep")), QString::fromLatin1(OutroCep));
    EXPECT_EQ(clienteNoServidor(QStringLiteral("cidade")), QStringLiteral("Porto Velho"));
    EXPECT_EQ(clienteNoServidor(QStringLiteral("numero")), QStringLiteral("45"));
    EXPECT_EQ(clienteNoServidor(QStringLiteral("ponto_referencia")), QStringLiteral("AO LADO DA IGREJA"));
    // The test never writes to the entity. These columns can only have changed as a result of
    // saving the customer.
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("cep")), QString::fromLatin1(OutroCep));
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("cidade")), QStringLiteral("Porto Velho"));
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("uf")), QStringLiteral("RO"));
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("e_mail")), QStringLiteral("novo@palmeiras.com.br"));
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("bairro")), QString());             // cleared with the new CEP
    EXPECT_EQ(entidadeNoServidor(QStringLiteral("numero")), QStringLiteral("120")); // not the entity's

    // Shown again, it reloads what was saved.
    ASSERT_TRUE(tmtest::showActive(&w));
    EXPECT_EQ(w.edtCidade->text(), QStringLiteral("Porto Velho"));
    EXPECT_EQ(w.CDS_Cliente->state(), dataset::DataSetState::Edit);
}

// The typed district must be gone in both places: it never reaches the server, and showing the
// same window again replaces it with the stored one.
TEST_F(DetailsWindow, SairLeavesTheCustomerUnsaved)
{
    TF_TelemarketingDetalhesCliente &w = open();
    retype(w.edtBairro, QStringLiteral("Centro"));
    w.B_Sair->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(clienteNoServidor(QStringLiteral("bairro")), QStringLiteral("Asa Sul"));
    ASSERT_TRUE(tmtest::showActive(&w));
    EXPECT_EQ(w.edtBairro->text(), QStringLiteral("Asa Sul"));
}

// A new place starts as a copy of the main address billed to the customer's own CNPJ, which the
// credit approval refuses until the CNPJ is changed.
TEST_F(DetailsWindow, NewDeliveryPlaceUnderCreditApproval)
{
    // Set before the window is opened, so that the whole test runs under the approval rule.
    configura(QStringLiteral("aprovacao_limite_credito"), 1);
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
    TF_TelemarketingDetalhesCliente &w = open();
    // Left unsaved on purpose: the new place can only show this street if the pending edit is
    // taken into account.
    retype(w.edtEndereco, QStringLiteral("Rua das Palmeiras Altas"));
    QString shownAddress, shownCnpj;
    // Starts at -1 so that a scripted step that never ran is not mistaken for a save without
    // messages.
    int promptsAfterRefusal = -1;
    bool stayedOpen = false;
    // This runs inside the click on the add button below, while the place window is open. What it
    // finds is kept in the outer variables and checked after the click has returned.
    modals.then([&](QDialog *window) {
        auto *place = static_cast<TF_TelemarketingLocalEntrega *>(window);
        shownAddress = place->edtEndereco->text();
        shownCnpj = place->edtCnpj->text();
        EXPECT_FALSE(framework::saveScreenshot(place, QStringLiteral("local_entrega")).isEmpty());
        place->B_Grava->click();
        // Counted between the two saves, so the one warning is tied to the first of them.
        promptsAfterRefusal = int(prompts.shown.size());
        stayedOpen = place->isVisible();
        place->edtCnpj->setFocus();
        place->edtCnpj->selectAll();
        // Shares its first eight digits with the customer's CNPJ but has branch number 0003
        // instead of 0001. Another branch of the same company is therefore accepted.
        QTest::keyClicks(place->edtCnpj, QStringLiteral("11222333000343"));
        place->B_Grava->click();
    });
    w.b_adiciona->click();

    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingLocalEntrega")});
    EXPECT_EQ(shownAddress, QStringLiteral("Rua das Palmeiras Altas"));
    EXPECT_EQ(shownCnpj, QString::fromLatin1(Cnpj));
    EXPECT_EQ(promptsAfterRefusal, 1);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("CNPJ Inválido !"));
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
    EXPECT_TRUE(stayedOpen);
    // The customer was saved before the place was added.
    EXPECT_EQ(clienteNoServidor(QStringLiteral("endereco")), QStringLiteral("Rua das Palmeiras Altas"));
    // Saving ended the edit, so the window must have started a new one for the user to go on
    // typing.
    EXPECT_EQ(w.CDS_Cliente->state(), dataset::DataSetState::Edit);
    // Address, CEP and phone are copies from the customer. The place's code was not typed: it is
    // the row's own sequence number as text.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zelta_fin.local_entrega WHERE codigo_cliente = :C "
                                   "AND cnpj_cobranca = '11222333000343' AND endereco = 'Rua das Palmeiras Altas' "
                                   "AND cidade = 'Brasília' AND uf = 'DF' AND cep = '00108111' "
                                   "AND telefone = '6133224455' AND codigo_local = sequencial_local_entrega::text")),
              1);
    // The fixture's place and the new one, so the list was reloaded after the place window closed.
    EXPECT_EQ(w.CDS_LocalEntrega->recordCount(), 2);
}

// The counterpart of the test above: with the setting at 0, the same unchanged copy is saved at
// the first attempt and without a message.
TEST_F(DetailsWindow, OwnCnpjIsAcceptedWithoutCreditApproval)
{
    configura(QStringLiteral("aprovacao_limite_credito"), 0);
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
    TF_TelemarketingDetalhesCliente &w = open();
    modals.then([](QDialog *window) { static_cast<TF_TelemarketingLocalEntrega *>(window)->B_Grava->click(); });
    w.b_adiciona->click();
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The fixture's own place has a CNPJ ending in 0262, so the one row counted here is the new
    // one.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zelta_fin.local_entrega WHERE codigo_cliente = :C "
                                   "AND cnpj_cobranca = '11222333000181'")),
              1);
}

TEST_F(DetailsWindow, ChangingAndDeletingAPlace)
{
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
    TF_TelemarketingDetalhesCliente &w = open();
    modals.then([](QDialog *window) {
        auto *place = static_cast<TF_TelemarketingLocalEntrega *>(window);
        place->edtItinerario->setFocus();
        place->edtItinerario->selectAll();
        QTest::keyClicks(place->edtItinerario, QStringLiteral("ROTA 09"));
        place->B_Sair->click(); // the data control asks whether to keep the change
    });
    // The answer must be waiting before the click, because the question comes up while the place
    // window is still open inside it.
    prompts.answer(PromptAnswer::Yes);
    w.B_Altera->click();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Deseja gravar os dados alterados ?"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zelta_fin.local_entrega WHERE codigo_cliente = :C "
                                   "AND itinerario = 'ROTA 09'")),
              1);

    // Deleting asks its own question, so a second answer is needed.
    prompts.answer(PromptAnswer::Yes);
    w.b_exclui->click();
    // The list still holds the question about the changed data, so the newest entry is the one to
    // read.
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Deseja excluir registro?"));
    // The place was changed and not duplicated before, so deleting it leaves the customer with
    // none.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zelta_fin.local_entrega WHERE codigo_cliente = :C")), 0);
    EXPECT_EQ(w.CDS_LocalEntrega->recordCount(), 0);
}

// Without the registration permission the groups are locked: their boxes read-only (not greyed),
// their buttons off, and "&Grava" and the three code boxes with a search off.
TEST_F(DetailsWindow, WithoutPermissionTheGroupsAreLocked)
{
    // The permission belongs to the session's user, not to this customer, so it would affect other
    // tests too. The undo step writes 1, which is the state the rest of this suite needs.
    rows.change(QStringLiteral("UPDATE zelta_ven.item_setup_entidade SET permissao_cadastro = 0 "
                               "WHERE id_setup_entidade = (SELECT id_setup_entidade FROM zelta_ven.setup_entidade "
                               "WHERE username = 'ANA')"),
                QStringLiteral("UPDATE zelta_ven.item_setup_entidade SET permissao_cadastro = 1 "
                               "WHERE id_setup_entidade = (SELECT id_setup_entidade FROM zelta_ven.setup_entidade "
                               "WHERE username = 'ANA')"));
    TF_TelemarketingDetalhesCliente &w = open();
    // Qt disables everything inside a disabled group, which would grey the boxes. The lock must
    // therefore work on the single controls and leave the groups enabled.
    for (QGroupBox *group : {w.grpEnderecoPrincipal, w.grpEnderecoCobranca, w.grpLocalEntrega})
        EXPECT_TRUE(group->isEnabled()) << group->objectName().toStdString();
    for (QLineEdit *box : std::initializer_list<QLineEdit *>{w.edtEndereco, w.edtBairro, w.edtEmail,
                                                             w.edtEnderecoCobranca, w.edtCnpjCobranca}) {
        // Read-only but enabled: the text can still be selected and copied, but not changed.
        EXPECT_TRUE(box->isReadOnly()) << box->objectName().toStdString();
        EXPECT_TRUE(box->isEnabled()) << box->objectName().toStdString();
    }
    // The CEP and state boxes are switched off together with their search buttons, so no lookup
    // can start from either of them.
    for (QWidget *off : std::initializer_list<QWidget *>{w.B_Grava, w.edtCep, w.edtUF, w.edtCepCobranca,
                                                         w.kwPesquisaCep, w.kwPesquisaUF, w.kwPesquisaCepCobranca,
                                                         w.b_adiciona, w.B_Altera, w.b_exclui})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_FALSE(framework::saveScreenshot(&w, QStringLiteral("detalhes_cliente_sem_permissao")).isEmpty());

    // Ctrl+Ins of the place menu does nothing while the add button is off.
    framework::ScriptedModals modals;
    // Triggers the menu action itself, since it is a second way to the add button's work and must
    // respect the same lock. A window opened by it would be recorded in modals.
    w.Adiciona1->trigger();
    EXPECT_TRUE(modals.shown.isEmpty());
}

} // namespace
