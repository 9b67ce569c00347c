// The order header's rules: selectors, the checks of every save, the blocked-customer test,
// freight, delivery place and chain distribution.

#include "AttendanceFixture.h"

#include "../data/TestData.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBText.h"
#include "framework/Modal.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace attest {
namespace {

// Opens an order on the call screen, changes its header through the selectors or straight in the
// order dataset, and checks what the screen, the dataset and the database then hold. Calling
// post() on the order dataset stands for a save: a refusal throws, leaves the dataset in Insert
// and stores nothing. Each test first adds the rows its customer needs, because the selectors are
// filled when the order is opened. The accessors below go through the screen, so they work only
// after openInsert().
class HeaderRulesTest : public AttendanceTest {
protected:
    dataset::ClientDataSet &pedido() const { return *screen->DM->CDS_Pedido; }
    // Gives the field of the current order record, so a test both reads and sets header values
    // with it. Setting one this way does not go through the selector that normally fills it.
    dataset::Field &campo(const char *name) const { return pedido().fieldByName(QLatin1String(name)); }
    // The order the screen is taking is removed after the test if a save wrote it.
    void removeOrderAfterwards()
    {
        // Nothing is changed now, hence the SELECT 1; the DELETE is the undo. The key is read at
        // this moment, so the order must already be open, and the call belongs before the save so
        // that a later failure still leaves the removal registered.
        rows.change(QStringLiteral("SELECT 1"), QStringLiteral("DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                    {{QStringLiteral("P"), campo("SEQUENCIAL_PEDIDO").asFloat()}});
    }
    // Counts rows with the open order's key: 0 after a refused save, 1 after one that went
    // through.
    double storedOrders() const
    {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT count(*) FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                    {{QStringLiteral("P"), campo("SEQUENCIAL_PEDIDO").asFloat()}})
            .toDouble();
    }
    // QList::last() needs a non-empty list, so check that a prompt was shown before calling this.
    const framework::PromptRequest &lastPrompt() const { return prompts.shown.last(); }
};

TEST_F(HeaderRulesTest, ABlockedPriceTableIsRefusedAndTheSelectorReturns)
{
    // Both tables are linked to the customer so that the selector offers the blocked one too; its
    // refusal then comes from the block and not from a missing link.
    for (double table : {1.0, 7.0})
        linkTable(clienteComCompras, table);
    openInsert(clienteComCompras);
    TF_TelemarketingAtendimento &s = *screen;
    // The starting table is made certain, because going back to 1 would prove nothing if the
    // screen had opened on another one.
    ASSERT_EQ(s.DBLookupTabelaPreco->keyValue().toDouble(), 1);
    s.DBLookupTabelaPreco->choose(7.0);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(lastPrompt().kind, framework::PromptKind::Warning);
    // Only the two ends of the message are compared, which leaves out the table's code in between.
    EXPECT_TRUE(lastPrompt().text.startsWith(
        QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada! Tabela de Preço (")));
    EXPECT_TRUE(lastPrompt().text.endsWith(QStringLiteral("TABELA PROMOCIONAL (BLOQUEADA)).")));
    // The refusal has to undo the choice everywhere: the selector, the current price table, the
    // parameter of the price query and the order's own field must all be back at 1. If one stayed
    // at 7, prices and header would disagree.
    EXPECT_EQ(s.DBLookupTabelaPreco->keyValue().toDouble(), 1);
    EXPECT_EQ(s.DM->cds_tabelapreco->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asFloat(), 1);
    EXPECT_EQ(s.DM->Q_ConsultaPrecos->paramByName(QStringLiteral("sequencial_tabela_preco")).value().toDouble(), 1);
    EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO").asFloat(), 1);
}

TEST_F(HeaderRulesTest, AnotherTableReloadsTheConsultationAndTheHeader)
{
    for (double table : {1.0, 2.0})
        linkTable(clienteComCompras, table);
    openInsert(clienteComCompras);
    ASSERT_EQ(screen->DBLookupTabelaPreco->keyValue().toDouble(), 1);
    TF_TelemarketingAtendimento &s = *screen;
    s.DBLookupTabelaPreco->choose(2.0); // priced by payment condition
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The price query gets the new key, so the consultation shows the prices of the table that the
    // order names.
    EXPECT_EQ(s.DM->Q_ConsultaPrecos->paramByName(QStringLiteral("sequencial_tabela_preco")).value().toDouble(), 2);
    EXPECT_EQ(campo("SEQUENCIAL_TABELA_PRECO").asFloat(), 2);
    // The order also holds the table's description, which has to change together with the key. The
    // payment condition is compared with its selector, since a new table may bring another
    // condition.
    EXPECT_EQ(campo("PED_DESCRICAO_TABELA_PRECO").asString(), s.DBLookupTabelaPreco->currentText());
    EXPECT_EQ(campo("SEQUENCIAL_CONDICAO_PAGAMENTO").asFloat(), s.DBLookupComboBox1->keyValue().toDouble());
}

TEST_F(HeaderRulesTest, AConditionWithoutInstallmentsIsRefusedOnSave)
{
    const double condition = AddedRows::newKey();
    // Only the condition itself is inserted, with no installment rows, which is the state the save
    // must refuse.
    rows.insert(QStringLiteral("zelta_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                {{QStringLiteral("sequencial_condicao_pagamento"), condition},
                 {QStringLiteral("codigo_condicao_pagamento"), QStringLiteral("SEMPARC")},
                 {QStringLiteral("descricao"), QStringLiteral("SEM PARCELAS")}});
    openInsert(clienteComCompras);
    campo("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(condition);
    // SilentStop ends the save without a message of its own; the reason has already been shown as
    // a prompt, which is why the prompts are checked next.
    EXPECT_THROW(pedido().post(), framework::SilentStop);
    // Still in Insert, so what was entered is kept and can be corrected.
    EXPECT_EQ(pedido().state(), dataset::DataSetState::Insert);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(lastPrompt().kind, framework::PromptKind::SystemWarning);
    EXPECT_EQ(lastPrompt().text, QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"));
    EXPECT_EQ(storedOrders(), 0);
}

TEST_F(HeaderRulesTest, NoBillingSpeciesIsRefusedWithWhereToConfigureIt)
{
    const double customer = addCustomerOfAna();
    const double inactive = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca"), QStringLiteral("id_especie_cobranca"),
                {{QStringLiteral("id_especie_cobranca"), inactive}, {QStringLiteral("descricao"), QStringLiteral("INATIVA")},
                 {QStringLiteral("tipo"), QStringLiteral("BO")}, {QStringLiteral("ativo"), 0}});
    // The species is the customer's default, yet with ativo at 0 it is not offered, so the billing
    // list is empty when the order opens.
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca_cliente"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("id_especie_cobranca"), inactive},
                 {QStringLiteral("padrao"), 1}});
    openInsert(customer);
    // Confirms the starting point: without a species to choose from, the save has nothing to fill
    // in and must refuse.
    EXPECT_TRUE(screen->DM->CDS_Cobranca->isEmpty());
    EXPECT_THROW(pedido().post(), framework::SilentStop);
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(lastPrompt().kind, framework::PromptKind::SystemWarning);
    EXPECT_EQ(lastPrompt().text,
              QStringLiteral("Atenção! A Espécie Cobrança não está preenchida! A mesma poderá ser configurada em uma das opções "
                             "abaixo: \r\n"
                             "  1 - Cadastro da entidade \"Cliente\" - Aba Preferências - Sub-aba Espécie Cobrança;\r\n"
                             "  2 - Cadastro da entidade \"Agente\" - Aba Preferências - Sub-aba Espécie Pagamento;\r\n"
                             "  3 - Parâmetros de Telemarketing;"));
    EXPECT_EQ(pedido().state(), dataset::DataSetState::Insert);
}

TEST_F(HeaderRulesTest, AnInactiveCustomerIsRefusedOnSave)
{
    const double customer = addCustomerOfAna();
    openInsert(customer);
    // The customer is made inactive after the order was opened, so the refusal shows that the save
    // reads the customer's state again rather than relying on the opening.
    rows.change(QStringLiteral("UPDATE zelta_ven.entidade SET ativa = 0 WHERE id_entidade = :E"),
                QStringLiteral("UPDATE zelta_ven.entidade SET ativa = 1 WHERE id_entidade = :E"),
                {{QStringLiteral("E"), customer}});
    // This refusal carries its message in the exception and not in a prompt, so the text is taken
    // from what(). ADD_FAILURE covers a save that does not throw.
    try {
        pedido().post();
        ADD_FAILURE() << "the save went through";
    } catch (const std::exception &error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
    EXPECT_EQ(pedido().state(), dataset::DataSetState::Insert);
    EXPECT_EQ(storedOrders(), 0);
}

TEST_F(HeaderRulesTest, ASaveFillsWhatTheAgentLeftOpen)
{
    openInsert(clienteComCompras);
    // Placed between the opening, which gives the key, and the save, which writes the row.
    removeOrderAfterwards();
    campo("DATA_ENTREGA").setValue(QDateTime(QDate(2030, 5, 6), QTime()));
    pedido().post();
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(storedOrders(), 1);
    // A customer's order number left empty is saved as S/N, and the billing species is taken from
    // its selector.
    EXPECT_EQ(campo("PEDIDO_CLIENTE").asString(), QStringLiteral("S/N"));
    EXPECT_EQ(campo("ID_ESPECIE_COBRANCA").asFloat(), screen->DBLookupComboBox5->keyValue().toDouble());
    EXPECT_GT(campo("ID_ESPECIE_COBRANCA").asFloat(), 0);
    // No shipment date was entered, so the save copied the delivery date, 6 May 2030.
    EXPECT_EQ(campo("DATA_EMBARQUE").asDateTime(), QDateTime(QDate(2030, 5, 6), QTime()));
    EXPECT_TRUE(campo("CONDICAO_DESCONTO_ACRESCER").isNull());

    // In a later edit the shipment date stays unless the delivery date changes.
    pedido().edit();
    // One day after the delivery date on purpose: if the save copied the delivery date again, the
    // field would go back to 6 May.
    campo("DATA_EMBARQUE").setValue(QDateTime(QDate(2030, 5, 7), QTime()));
    pedido().post();
    EXPECT_EQ(campo("DATA_EMBARQUE").asDateTime(), QDateTime(QDate(2030, 5, 7), QTime()));
}

// Two block records with the same date, so that only their ids can decide. D releases the customer
// and B blocks him: D then B leaves him blocked, B then D leaves him free.
struct BlockCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    const char *older;  // kind of the record with the lower id
    const char *newer;  // kind of the record with the higher id, same date
    bool blocked;
};

// Adds the parameter to the header fixture, so that its accessors and GetParam() can be used in
// the same test.
class BlockedCustomerTest : public HeaderRulesTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockedCustomerTest, TheLatestRecordDecidesAndTheHigherIdBreaksATie)
{
    const double customer = addCustomerOfAna();
    // The older record is inserted first. This relies on AddedRows::newKey() rising from call to
    // call, since the higher id has to belong to the newer record.
    for (const char *kind : {GetParam().older, GetParam().newer})
        rows.insert(QStringLiteral("zelta_fin.historico_bloqueio_cliente"), QStringLiteral("id_historico_bloqueio"),
                    {{QStringLiteral("id_historico_bloqueio"), AddedRows::newKey()}, {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("data"), QStringLiteral("2024-03-01 10:00:00")}, {QStringLiteral("tipo"), QLatin1String(kind)}});
    openInsert(customer);
    screen->DBLookupComboBox1->choose(1.0); // cash: card payment allowed
    // The answer depends on the current billing species, not just on the customer, so the dataset
    // is placed on a bank slip before asking.
    ASSERT_TRUE(screen->DM->CDS_Cobranca->locate(QStringLiteral("TIPO"), QStringLiteral("BO")));
    EXPECT_EQ(screen->clienteBloqueado(customer), GetParam().blocked);
    // The check itself shows the message: one prompt for a blocked customer, none for a released
    // one.
    EXPECT_EQ(prompts.shown.size(), GetParam().blocked ? 1 : 0);
    if (GetParam().blocked) {
        EXPECT_EQ(lastPrompt().text, QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    }

    // A card payment is never refused for a block.
    ASSERT_TRUE(screen->DM->CDS_Cobranca->locate(QStringLiteral("TIPO"), QStringLiteral("CT")));
    // Same customer and same records as before; only the current species has changed, so a block
    // found above is passed over here.
    EXPECT_FALSE(screen->clienteBloqueado(customer));
}

INSTANTIATE_TEST_SUITE_P(Records, BlockedCustomerTest,
                         ::testing::Values(BlockCase{"BlockedLast", "D", "B", true}, BlockCase{"ReleasedLast", "B", "D", false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(HeaderRulesTest, OnlyFreightByTheSenderOrNobodyMayBeCharged)
{
    openInsert(clienteComCompras);
    TF_TelemarketingAtendimento &s = *screen;
    // isHidden() tells whether the box itself was hidden, and so does not depend on which tab is
    // in front.
    EXPECT_FALSE(s.ckbCobrarFrete->isHidden()); // the company charges freight on orders
    // Modes that allow charging alternate with modes that do not, so the box has to switch at
    // every step and a state left over from the step before would be noticed.
    for (const auto &[mode, chargeable] : {std::pair{1.0, false}, std::pair{3.0, true}, std::pair{2.0, false},
                                           std::pair{0.0, true}}) {
        // Set to 25 again in each round, so that a mode which may not be charged has an amount to
        // clear.
        campo("VALOR_FRETE").setValue(25);
        s.dblkModalidadeFrete->choose(mode);
        EXPECT_EQ(campo("CODIGO_MODALIDADE_FRETE").asFloat(), mode);
        EXPECT_EQ(s.ckbCobrarFrete->isEnabled(), chargeable) << mode;
        if (!chargeable) {
            EXPECT_FALSE(s.ckbCobrarFrete->isChecked());
            EXPECT_EQ(campo("VALOR_FRETE").asFloat(), 0) << mode;
        }
    }
    // The loop ends on mode 0, where the box is enabled; a click on a disabled box would do
    // nothing. Ticking it opens the amount for typing, and unticking locks it again.
    s.ckbCobrarFrete->click();
    EXPECT_FALSE(s.edtValorFrete->isReadOnly());
    s.ckbCobrarFrete->click();
    EXPECT_TRUE(s.edtValorFrete->isReadOnly());
}

TEST_F(HeaderRulesTest, CategoryAndAgentChoicesReachTheOrderAndTheCall)
{
    const double customer = addCustomerOfAna();
    // Links representative 2 to the customer before the order opens, so that the agent selector
    // can offer it.
    rows.insert(QStringLiteral("zelta_fin.cliente_representante"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("codigo_representante"), 2}});
    openInsert(customer);
    TF_TelemarketingAtendimento &s = *screen;
    s.DBLookupComboBoxSelecionaAgente->choose(2.0);
    // The chosen agent goes to the shared state of the open call, while the category below goes to
    // the order.
    EXPECT_EQ(data::openCall().codigoRepresentante, 2);

    dataset::ClientDataSet &categorias = *s.DM->CDS_Categoria;
    ASSERT_GT(categorias.recordCount(), 0);
    categorias.last();
    // The key is copied before choosing, because the field follows the dataset's current record.
    // Taking the last category avoids writing a fixed key into the test.
    const double other = categorias.fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asFloat();
    s.DBLookupComboBox3->choose(other);
    EXPECT_EQ(campo("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat(), other);
    EXPECT_EQ(campo("PED_DESCRICAO_CATEGORIA").asString(), s.DBLookupComboBox3->currentText());
    // The screen also remembers the last category chosen, which must agree with the order's field.
    EXPECT_EQ(s.ultimaCategoriaSelecionada, other);
}

TEST_F(HeaderRulesTest, DeliveryPlaceAndChainDistribution)
{
    // The chain's registration number is read from the customer's row instead of being written
    // here, and is handed to the opening together with the customer.
    const QString matriz = Global_Library->DBXConnection
                               .scalar(QStringLiteral("SELECT cgc_matriz FROM zelta_fin.cliente WHERE codigo_cliente = 1002"))
                               .toString();
    openInsert(1002, matriz);
    TF_TelemarketingAtendimento &s = *screen;
    EXPECT_TRUE(s.ckbEnderecoPrincipal->isChecked());
    EXPECT_FALSE(s.DBLookupComboBox2->isEnabled());
    // The two boxes exclude each other: choosing another place enables its selector and unticks
    // the main address.
    s.ckbOutro->click();
    EXPECT_TRUE(s.DBLookupComboBox2->isEnabled());
    EXPECT_FALSE(s.ckbEnderecoPrincipal->isChecked());
    // A place is filled in first so that clearing can be seen: back on the main address, the order
    // must name no other place.
    campo("SEQUENCIAL_LOCAL_ENTREGA").setValue(1);
    s.ckbEnderecoPrincipal->click();
    EXPECT_FALSE(s.ckbOutro->isChecked());
    EXPECT_TRUE(campo("SEQUENCIAL_LOCAL_ENTREGA").isNull());

    // The page keeps its index while its tab is hidden, so one lookup serves all three checks.
    const int tab = s.PageControlItens->indexOf(s.TabDistribuicaoRede);
    EXPECT_FALSE(s.PageControlItens->isTabVisible(tab));
    // One click sets the flag in the order, shows the tab and opens the dataset behind it; the
    // second click takes back the flag and the tab.
    s.ckbDistribuicaoRede->click();
    EXPECT_EQ(campo("DISTRIBUICAO_REDE").asInteger(), 1);
    EXPECT_TRUE(s.PageControlItens->isTabVisible(tab));
    EXPECT_TRUE(s.DM->CDS_ItemDistribuicaoRede->active());
    s.ckbDistribuicaoRede->click();
    EXPECT_EQ(campo("DISTRIBUICAO_REDE").asInteger(), 0);
    EXPECT_FALSE(s.PageControlItens->isTabVisible(tab));
}

TEST_F(HeaderRulesTest, ACardSpeciesShowsThePaymentSituationAndItsHistory)
{
    const double customer = addCustomerOfAna();
    // Species 1, the bank slip, is the default, and species 5, the card link, is linked as well,
    // so the test can change from one to the other and back.
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca_cliente"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer},
                 {QStringLiteral("id_especie_cobranca"), 1},
                 {QStringLiteral("padrao"), 1}});
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca_cliente"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer},
                 {QStringLiteral("id_especie_cobranca"), 5},
                 {QStringLiteral("padrao"), 0}});
    openInsert(customer);
    TF_TelemarketingAtendimento &s = *screen;
    s.PageControl1->setCurrentWidget(s.TabResumo);
    EXPECT_EQ(s.DBLookupComboBox5->keyValue().toDouble(), 1);
    EXPECT_TRUE(s.pnlSituacaoPagamento->isHidden()); // a bank slip has no payment situation

    // The card link is accepted by the card conditions only.
    const double cartao1x = 9;
    ASSERT_TRUE(s.DM->CDS_CondicaoPagamento->locate(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), cartao1x));
    // The condition has to be chosen before the species. The locate that follows makes sure that
    // species 5 is on offer under it.
    s.DBLookupComboBox1->choose(cartao1x);
    ASSERT_TRUE(s.DM->CDS_Cobranca->locate(QStringLiteral("ID_ESPECIE_COBRANCA"), 5.0));
    s.DBLookupComboBox5->choose(5.0);
    EXPECT_FALSE(s.pnlSituacaoPagamento->isHidden());
    EXPECT_EQ(s.lblSituacaoPagamento->text(), QStringLiteral("Aguardando geração do link."));

    // Starts at -1 so that a history dialog that never ran cannot be taken for one opened on an
    // order.
    double historyOf = -1;
    framework::ScriptedModals modals;
    // Queued before the click, since the dialog runs inside it. The query's parameter is read
    // while the dialog still exists.
    modals.then([&historyOf](QDialog *window) {
        auto *history = static_cast<TF_HistoricoTransacaoPagamentoCRM *>(window);
        historyOf = history->Q_HistoricoTransacao->paramByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value().toDouble();
    });
    s.btnHistoricoPagamento->click();
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_HistoricoTransacaoPagamentoCRM")});
    // The order has not been saved in this test, so the history gets the key already given to the
    // open record.
    EXPECT_EQ(historyOf, campo("SEQUENCIAL_PEDIDO").asFloat());

    // Going back to the slip must hide the panel again, so the species decides this each time and
    // not only on the first choice.
    s.DBLookupComboBox5->choose(1.0);
    EXPECT_TRUE(s.pnlSituacaoPagamento->isHidden());
}

} // namespace
} // namespace attest
