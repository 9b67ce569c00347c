// "&Finalizar" on the call screen: the delivery date, the stock and the server's validation before
// the order closes, an order left without items deleted, a card order being changed refused, the
// occurrence that ends the call with its end time, and cuts recovered during the call redeemed.
#include "ItemScreenFixture.h"

#include "../data/TestData.h"
#include "attendance/U_TelemarketingFinalizar.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/NumEdit.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/U_TelemarketingListaCortesProdutos.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace attest;

namespace {

// Drives the call screen from outside: a test builds a call and its items, scripts the dialogs and
// prompts to come, presses the finalize button and compares the screen with what the database
// holds. Answers must be queued before the click that needs them, because the click returns only
// after the finalization has run. The fixture's occurrence member is filled while the occurrence
// dialog is up, so its values mean something only after a finish() that got that far. Refusals
// leave the screen visible and the call without an end, which lets one test try several inputs on
// one order.
const QString falha = QStringLiteral("Falha ao finalizar o Atendimento!\r\n");

class FinalizationTest : public ItemScreenTest {
protected:
    // The base fixture is prepared first. Key 91 is the one whose rows in zelta.clausula_in the
    // recovered-cuts test counts at its end, so each test starts by clearing it.
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        P_Limpa_Clausula_In(91);
    }

    // The call screen on a new customer's call (with its call record) holding two products.
    TF_TelemarketingAtendimento &callWithTwoItems()
    {
        // The two prices differ, and the keys are kept in the fixture so that tests can find each
        // product's item again. The products are added before the call is opened, and the call
        // record follows the opening.
        first = addProduct(10);
        second = addProduct(12.5);
        TF_TelemarketingAtendimento &s = openCall();
        registerCall();
        for (double product : {first, second}) {
            // Return opens the quantity dialog inside the key click, so its answer has to be
            // queued first, one for each product.
            modals.then(save(QStringLiteral("2")));
            focusProduct(product);
            QTest::keyClick(s.cxGridConsultaPrecos->table(), Qt::Key_Return);
        }
        // An EXPECT, because a gtest ASSERT returns without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_EQ(orderItems(), 2) << texts();
        return s;
    }

    void setDelivery(const QVariant &date)
    {
        // Only a dataset in Browse needs edit(); one already being edited or inserted keeps its
        // state and its pending values. The new date is not posted here, so a stored date seen
        // later was written by the finalization.
        dataset::ClientDataSet &pedido = *screen->DM->CDS_Pedido;
        if (pedido.state() == dataset::DataSetState::Browse)
            pedido.edit();
        pedido.fieldByName(QStringLiteral("DATA_ENTREGA")).setValue(date);
    }

    // The occurrence dialog's next showing: the type it offers first (a sale type when a sale
    // ends), then "&OK" or "&Cancela".
    void answerOccurrence(bool ok = true)
    {
        // Only queues the answer; the lambda runs when the next dialog opens. It takes ok by value
        // because this method has returned by then. The dialog's values are copied before the
        // button is clicked, while it is still open.
        modals.then([this, ok](QDialog *window) {
            auto *dialog = qobject_cast<TF_TelemarketingFinalizar *>(window);
            ASSERT_NE(dialog, nullptr);
            occurrence = {dialog->windowTitle(), dialog->sequencial_pedido, dialog->DBLookupComboBox1->currentText()};
            (ok ? dialog->B_OK : dialog->B_Cancela)->click();
        });
    }
    // What the occurrence dialog was shown with.
    struct Occurrence {
        QString title;
        // Starts at -1 to tell a dialog that never opened from one opened with 0, which stands for
        // an occurrence without an order.
        double order = -1;
        QString type;
    } occurrence;

    // "&Finalizar" pressed; whether the screen closed.
    bool finish()
    {
        // The click runs the whole finalization, with its scripted dialogs, before it returns, so
        // visibility can be read straight away. The screen object outlives its closing, and tests
        // go on reading its members.
        screen->B_Finalizar->click();
        return !screen->isVisible();
    }

    // The column name is pasted into the text because SQL parameters can stand only for values;
    // the order key is bound. An order that no longer exists gives an invalid value, which is how
    // the deletion test knows the row is gone.
    QVariant stored(double order, const QString &column) const
    {
        return tmtest::admin().scalar(
            QStringLiteral("SELECT %1 FROM zelta_ven.pedido WHERE sequencial_pedido = :P").arg(column),
            {{QStringLiteral("P"), order}});
    }
    // Null as long as the call has no end. It is also read after the screen has closed, so it
    // needs data::openCall() to keep the call's id past that point.
    QVariant callEnd() const
    {
        return tmtest::admin().scalar(QStringLiteral("SELECT final_atendimento FROM zelta_crm.atendimento_callcenter "
                                                     "WHERE id_atendimento_callcenter = :C"),
                                      {{QStringLiteral("C"), data::openCall().id_atendimento_callcenter}});
    }

    // The order the occurrence of the call names; null when none.
    QVariant occurrenceOrder() const
    {
        return tmtest::admin().scalar(QStringLiteral("SELECT sequencial_pedido FROM zelta_crm.historico_ocorrencia "
                                                     "WHERE id_atendimento_callcenter = :C"),
                                      {{QStringLiteral("C"), data::openCall().id_atendimento_callcenter}});
    }

    // Keeps the error texts in the order they were shown and passes over questions and warnings,
    // so a comparison with a list also proves that no further error came up.
    QStringList errors() const
    {
        QStringList shown;
        for (const framework::PromptRequest &request : prompts.shown)
            if (request.kind == framework::PromptKind::Error)
                shown << request.text;
        return shown;
    }

    // The company's call-centre flag that lets a sale end with its order open (1 in the demo).
    void allowOpenOrders(int value)
    {
        // The second statement is the undo. It writes a literal 1 rather than the value found
        // before, so it is right only as long as the demo data holds 1.
        rows.change(QStringLiteral("UPDATE zelta_crm.parametro_callcenter SET permitir_salvar_ped_sem_fechar = :V "
                                   "WHERE codigo_empresa = 1"),
                    QStringLiteral("UPDATE zelta_crm.parametro_callcenter SET permitir_salvar_ped_sem_fechar = 1 "
                                   "WHERE codigo_empresa = 1"),
                    {{QStringLiteral("V"), value}});
    }

    // Product keys set by callWithTwoItems(); they stay 0 in tests that build their call another
    // way.
    double first = 0;
    double second = 0;
};

TEST_F(FinalizationTest, ASaleClosesTheOrderOnTheServerAndEndsTheCall)
{
    // With the demo's value the sale could end and leave the order open; at 0 the order has to be
    // closed, which is what the check of fechado relies on.
    allowOpenOrders(0);
    TF_TelemarketingAtendimento &s = callWithTwoItems();
    const double pedido = order();
    int reloads = 0;
    // The lambda holds a reference to the local counter, so it may be called only while this test
    // runs. The count at the end must be exactly 1: the queue is reloaded once for the ended call,
    // not once per step.
    data::openCall().reloadQueue = [&reloads] { ++reloads; };
    setDelivery(dmtest::serverDay(2));
    answerOccurrence();

    EXPECT_TRUE(finish()) << texts();
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    // The screen keeps the order's key after closing, and the dialog received the same key, so
    // screen, dialog and stored occurrence all name one order.
    EXPECT_EQ(s.sequencial_pedido, pedido);
    EXPECT_EQ(modals.shown.constLast(), QStringLiteral("F_TelemarketingFinalizar"));
    EXPECT_EQ(occurrence.title, QStringLiteral("Finalizar"));
    EXPECT_EQ(occurrence.order, pedido);
    EXPECT_EQ(occurrence.type, QStringLiteral("VENDA PROGRAMADA")); // the sale types first
    EXPECT_EQ(occurrenceOrder().toDouble(), pedido);
    EXPECT_EQ(stored(pedido, QStringLiteral("fechado")).toInt(), 1);
    EXPECT_EQ(stored(pedido, QStringLiteral("revalidar_pedido")).toInt(), 0);
    // dmtest::serverDay() compares as ISO text, so the stored date is turned into the same form
    // first.
    EXPECT_EQ(stored(pedido, QStringLiteral("data_entrega")).toDate().toString(Qt::ISODate), dmtest::serverDay(2));
    EXPECT_EQ(orderItems(), 2);
    EXPECT_EQ(staged(first) + staged(second), 0);
    EXPECT_TRUE(callEnd().isValid() && !callEnd().isNull());
    // The timer stops with the call; after a cancelled occurrence it must still be running.
    EXPECT_FALSE(s.Timer1->isActive());
    EXPECT_EQ(reloads, 1);
}

// "&Cancela" in the occurrence dialog: the call goes on, without an end, on the screen.
TEST_F(FinalizationTest, TheCallStaysOpenWhenTheOccurrenceIsNotRegistered)
{
    TF_TelemarketingAtendimento &s = callWithTwoItems();
    // A date inside the allowed range, so that nothing but the cancelled dialog can keep the call
    // open.
    setDelivery(dmtest::serverDay(2));
    answerOccurrence(false);

    EXPECT_FALSE(finish()) << texts();
    // The dialog was given the order, which shows that the finalization got past its checks and
    // stopped only at the occurrence.
    EXPECT_EQ(occurrence.order, order());
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(callEnd().isNull());
    EXPECT_TRUE(s.Timer1->isActive());
    // Invalid rather than null: there is no occurrence row at all. A null would be an occurrence
    // that names no order.
    EXPECT_FALSE(occurrenceOrder().isValid());
}

// "&Registrar Ocorrência" during the call records an occurrence that names no order; the call
// goes on, without an end.
TEST_F(FinalizationTest, AnOccurrenceDuringTheCallLeavesItOpen)
{
    TF_TelemarketingAtendimento &s = callWithTwoItems();
    s.B_RegistrarOcorrencia->click();
    // This click returns with the dialog still open, so the test finds it among the screen's
    // children and works it directly instead of queuing an answer in modals.
    auto *dialog = s.findChild<TF_TelemarketingFinalizar *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Registrar Ocorrência"));
    // Without an order the dialog carries 0, and the stored occurrence then has null in its order
    // column.
    EXPECT_EQ(dialog->sequencial_pedido, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), dialog); // above the call screen
    dialog->DBLookupComboBox1->choose(2);                 // CLIENTE SEM INTERESSE
    dialog->B_OK->click();

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_NE(QApplication::activeModalWidget(), dialog);
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_TRUE(occurrenceOrder().isNull());
    EXPECT_TRUE(callEnd().isNull());
    EXPECT_TRUE(s.isVisible());
    // The order keeps situation A: registering an occurrence during the call does not touch it.
    EXPECT_EQ(stored(order(), QStringLiteral("situacao")).toString(), QStringLiteral("A"));
}

// Where the company cuts orders automatically and the table negotiates quantities, the first item
// short of stock stops the order: the agent may end the call without it, unless the order is
// distributed over the chain's stores, which stops the finalization.
TEST_F(FinalizationTest, AnItemShortOfStockKeepsTheOrderOpen)
{
    const double product = addMixProduct();
    TF_TelemarketingAtendimento &s = openCall(mixTable);
    registerCall();
    s.PageControl1->setCurrentWidget(s.TabAtendimento);
    // The wanted quantity is typed before the product is included, and the item dialog is then
    // saved with the same 20, the quantity that the shortage message repeats.
    type(s.edtQtdePretendida, QStringLiteral("20"));
    modals.then(save(QStringLiteral("20")));
    focusProduct(product);
    s.btnIncluirProduto->click();
    ASSERT_EQ(orderItems(), 1) << texts();
    const double pedido = order();
    setDelivery(dmtest::serverDay(2));
    // Meanwhile the stock went to other orders: 5 boxes short of nothing, 15 with the order's own 20.
    rows.change(QStringLiteral("UPDATE zelta_mat.saldo_estoque SET quantidade = 0, quantidade_reservada = 5"
                               " WHERE codigo_material = :M"),
                QStringLiteral("SELECT 1"), {{QStringLiteral("M"), product}});
    // The key is a double, and QString::number() would write a large one with an exponent:
    // 1234567.0 becomes 1.23457e+06. Going through qint64 gives the plain digits found in the
    // message.
    const QString codigo = QString::number(qint64(product));
    // One arg() call fills all four %1 marks. The 15 is 0 in stock less 5 reserved, plus the 20
    // this order holds itself; being under 20, it refuses the item.
    const QString falta =
        QStringLiteral(
            "Operação não permitida! Foram informadas 20 unidades para o produto (%1-PRODUTO DE TESTE %1) e a "
            "digitação de pedidos está configurado para Corte Automático de Pedido e o Produto "
            "(%1-PRODUTO DE TESTE %1) possui 15 no estoque.)")
            .arg(codigo);
    // One run of the finalization: the state of the chain distribution box and the prompts
    // expected, with kind and text, in the order they appear.
    struct Case {
        bool distribuido;
        QList<std::pair<framework::PromptKind, QString>> shown;
    };
    // Both cases begin with the same shortage error. Without distribution a question follows, and
    // the scripted No keeps the call open. With it a warning takes the place of the question, and
    // the abort that ends the finalization is shown as an error behind the common prefix.
    const Case cases[] = {
        {false,
         {{framework::PromptKind::Error, falta},
          {framework::PromptKind::Question, QStringLiteral("Atenção! Ocorreram erros na digitação do pedido. Deseja "
                                                           "encerrar o atendimento mesmo assim?")}}},
        {true,
         {{framework::PromptKind::Error, falta},
          {framework::PromptKind::SystemWarning,
           QStringLiteral("Pedido não possui saldo, para seguir desmarque a opção \"Distribuição de Rede\"! ")},
          {framework::PromptKind::Error, falha + QStringLiteral("Operation aborted")}}},
    };
    for (const Case &c : cases) {
        {
            // Signals are blocked so that ticking the box does not run the screen's own handler;
            // only the state of the box differs between the cases. The inner scope gives the
            // signals back before the button is pressed.
            const QSignalBlocker quiet(s.ckbDistribuicaoRede);
            s.ckbDistribuicaoRede->setChecked(c.distribuido);
        }
        // Both cases use one screen and one order, so the prompts of the first are dropped before
        // the second. This works because neither case closes the order.
        prompts.shown.clear();
        prompts.answer(framework::PromptAnswer::Ok).answer(framework::PromptAnswer::No);
        EXPECT_FALSE(finish());
        QList<std::pair<framework::PromptKind, QString>> shown;
        for (const framework::PromptRequest &request : prompts.shown)
            shown.append({request.kind, request.text});
        EXPECT_EQ(shown, c.shown) << texts();
        // value(0) gives an empty request when nothing was shown, so the check fails instead of
        // reading past the end of the list.
        EXPECT_EQ(prompts.shown.value(0).title, QStringLiteral(".:Erro:."));
        EXPECT_EQ(stored(pedido, QStringLiteral("fechado")).toInt(), 0);
        EXPECT_TRUE(callEnd().isNull());
    }
    // Checked once for both cases: the finalization stopped before the occurrence dialog in each.
    EXPECT_TRUE(modals.shown.filter(QStringLiteral("F_TelemarketingFinalizar")).isEmpty());
}

// The last day the company allows is accepted; a day later, or no date, is refused and the screen stays.
TEST_F(FinalizationTest, TheDeliveryDateStaysWithinTheCompanysMaximumOfDays)
{
    const QString limite = QStringLiteral(
        "Data de Entrega ultrapassou o limite permitido de 15 dias ! Verificar o Parametro "
        "\"Dias Máximo Entrega\" no cadastro de Parametro Comercial!");
    callWithTwoItems();
    const double pedido = order();
    struct Case {
        QVariant date;
        QStringList errors;
    };
    // The accepted date comes last because it closes the screen the others need. With a maximum of
    // 15, day 16 is refused and day 15 passes. A null date gets the same message as one too far
    // ahead, while yesterday is measured against the issue date and has its own.
    const std::vector<Case> cases{{QVariant(QMetaType::fromType<QDateTime>()), {falha + limite}},
                                  {dmtest::serverDay(16), {falha + limite}},
                                  {dmtest::serverDay(-1),
                                   {falha + QStringLiteral("Atenção a Data de Entrega não pode ser Menor que a Data de "
                                                           "Emissão!")}},
                                  {dmtest::serverDay(15), {}}};
    for (const Case &c : cases) {
        prompts.shown.clear();
        setDelivery(c.date);
        // An answer is queued only for the date that passes. A refused date never opens the
        // dialog, and its unused answer would wait for a later one.
        if (c.errors.isEmpty())
            answerOccurrence();
        EXPECT_EQ(finish(), c.errors.isEmpty()) << c.date.toString().toStdString();
        EXPECT_EQ(errors(), c.errors) << c.date.toString().toStdString();
        // The call has an end exactly when no error is expected.
        EXPECT_EQ(callEnd().isNull(), !c.errors.isEmpty());
    }
    EXPECT_EQ(stored(pedido, QStringLiteral("data_entrega")).toDate().toString(Qt::ISODate), dmtest::serverDay(15));
}

TEST_F(FinalizationTest, AnOrderWhoseItemsWereAllRemovedIsDeletedOnConfirmation)
{
    TF_TelemarketingAtendimento &s = callWithTwoItems();
    const double pedido = order();
    s.PageControl1->setCurrentWidget(s.TabResumo);
    for (double product : {first, second}) {
        // The delete button works on the current item, so the dataset is moved to the product
        // first; if it were not found, another item would be removed.
        ASSERT_TRUE(s.DM->CDS_Item->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
        s.btnExcluirRegistro->click();
    }
    // Drops whatever the removals showed, so that the size check below counts only the
    // finalization's own question.
    prompts.shown.clear();
    prompts.answer(framework::PromptAnswer::No);
    EXPECT_FALSE(finish());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Atenção! Não foram informados itens para o atendimento. Confirma o "
                             "encerramento do atendimento?"));
    // After No the order row is still there, even without items, and the same screen can be asked
    // again.
    EXPECT_TRUE(stored(pedido, QStringLiteral("sequencial_pedido")).isValid());

    prompts.answer(framework::PromptAnswer::Yes);
    answerOccurrence();
    EXPECT_TRUE(finish());
    // The row itself is gone, not just closed: an existing order would give its key here.
    EXPECT_FALSE(stored(pedido, QStringLiteral("sequencial_pedido")).isValid());
    // The call ends with an occurrence that names no order.
    EXPECT_EQ(occurrence.title, QStringLiteral("Registrar Ocorrência"));
    // The order was deleted before the occurrence, so the dialog gets 0 instead of the old key,
    // and null is stored.
    EXPECT_EQ(occurrence.order, 0);
    EXPECT_FALSE(callEnd().isNull());
    EXPECT_TRUE(occurrenceOrder().isNull());
}

TEST_F(FinalizationTest, TheServersRefusalIsShownAndNothingIsClosed)
{
    allowOpenOrders(0);
    callWithTwoItems();
    const double pedido = order();
    // With an acceptable date and two items in stock, the customer's block is the only reason left
    // to refuse.
    setDelivery(dmtest::serverDay(2));
    // Blocked once the items were taken: the ERP's validation refuses the order.
    rows.insert(QStringLiteral("zelta_fin.historico_bloqueio_cliente"), QStringLiteral("id_historico_bloqueio"),
                {{QStringLiteral("id_historico_bloqueio"), AddedRows::newKey()},
                 {QStringLiteral("codigo_cliente"), data::openCall().codigo_cliente},
                 {QStringLiteral("data"), dmtest::serverDay()},
                 {QStringLiteral("tipo"), QStringLiteral("B")}});

    EXPECT_FALSE(finish());
    EXPECT_EQ(errors(),
              QStringList{falha +
                          QStringLiteral("O cliente %1 está bloqueado.").arg(qint64(data::openCall().codigo_cliente))});
    EXPECT_EQ(stored(pedido, QStringLiteral("fechado")).toInt(), 0);
    EXPECT_TRUE(callEnd().isNull());
    // The refusal must also end the transaction; if it stayed open, later work on this shared
    // connection would run inside the failed one.
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
}

TEST_F(FinalizationTest, ACardOrderBeingChangedCannotBeFinalized)
{
    // A species of its own with tipo CT, the type that marks a card payment, so the test does not
    // depend on the demo's species.
    const double card = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca"), QStringLiteral("id_especie_cobranca"),
                {{QStringLiteral("id_especie_cobranca"), card},
                 {QStringLiteral("descricao"), QStringLiteral("CARTÃO")},
                 {QStringLiteral("tipo"), QStringLiteral("CT")},
                 {QStringLiteral("ativo"), 1}});
    const double pedido = dmtest::addOrder(rows, clienteComCompras,
                                           {{QStringLiteral("sequencial_tabela_preco"), 1},
                                            {QStringLiteral("sequencial_condicao_pagamento"), 1},
                                            {QStringLiteral("sequencial_categoria_pedido"), 1},
                                            {QStringLiteral("id_especie_cobranca"), card},
                                            {QStringLiteral("data_entrega"), dmtest::serverDay(2)}});
    // An item is needed so that the question about an order without items does not come up in
    // place of the card refusal.
    dmtest::addItem(rows, pedido, 10, {{QStringLiteral("quantidade"), 4}, {QStringLiteral("valor_unitario"), 11.5}});
    openEdit(pedido);
    // Ok is for the refusal and No for the question after it, so the agent stays in the call.
    prompts.answer(framework::PromptAnswer::Ok).answer(framework::PromptAnswer::No);

    EXPECT_FALSE(finish());
    ASSERT_EQ(prompts.shown.size(), 2) << texts();
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral(
                  "Operação não permitida! Não é permitido Reabrir eou Alterar um Pedido que possui Pagamento por "
                  "meio de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a "
                  "Operadora do Cartão! "));
    EXPECT_EQ(prompts.shown[1].text,
              QStringLiteral("Atenção! Ocorreram erros na digitação do pedido. Deseja encerrar o "
                             "atendimento mesmo assim?"));
    EXPECT_EQ(stored(pedido, QStringLiteral("fechado")).toInt(), 0);
}

TEST_F(FinalizationTest, RecoveredCutsBecomeItemsAndAreRedeemedWhenTheOrderCloses)
{
    const double product = addProduct(10);
    TF_TelemarketingAtendimento &s = openCall();
    registerCall();
    // An earlier order of the same customer, issued 20 days ago. Its item had 3 of 10 units cut 10
    // days ago, and those 3 are what can be recovered.
    const double earlier = dmtest::addOrder(rows, data::openCall().codigo_cliente,
                                            {{QStringLiteral("situacao"), QStringLiteral("F")},
                                             {QStringLiteral("data_emissao"), dmtest::serverDay(-20)}});
    const double cut = dmtest::addItem(rows, earlier, product,
                                       {{QStringLiteral("quantidade"), 10},
                                        {QStringLiteral("quantidade_corte"), 3},
                                        {QStringLiteral("valor_unitario"), 10},
                                        {QStringLiteral("data_corte"), dmtest::serverDay(-10)}});
    // Capturing by reference is fine here, since the dialog opens and closes inside the click on
    // the cuts button, while cut is still alive.
    modals.then([&](QDialog *window) {
        auto &cuts = *static_cast<TF_TelemarketingListaCortesProdutos *>(window);
        ASSERT_TRUE(cuts.CDS_Pendentes->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), cut));
        // The mark goes through edit and post so that it is in the dataset before the recover
        // button reads it.
        cuts.CDS_Pendentes->edit();
        cuts.CDS_Pendentes->fieldByName(QStringLiteral("FLAG")).setValue(1);
        cuts.CDS_Pendentes->post();
        cuts.B_Recuperar->click();
    });
    s.B_Cortes->click();
    EXPECT_EQ(modals.shown.value(0), QStringLiteral("F_TelemarketingListaCortesProdutos"));
    // The new item takes the 3 units that were cut, not the 10 once ordered, at the old unit price
    // of 10.
    EXPECT_EQ(orderItem(product), (QVariantList{3.0, 10.0})) << texts();
    setDelivery(dmtest::serverDay(2));
    answerOccurrence();

    EXPECT_TRUE(finish()) << texts();
    // Read after the order has closed: the old item now records 3 units as redeemed, the same
    // number that went into the new order.
    EXPECT_EQ(
        tmtest::admin()
            .scalar(QStringLiteral(
                        "SELECT quantidade_resgatada FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = :I"),
                    {{QStringLiteral("I"), cut}})
            .toDouble(),
        3);
    // The finalization must leave no rows behind under key 91, the key cleared in SetUp.
    EXPECT_EQ(Global_Library->DBXConnection
                  .scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 91"))
                  .toInt(),
              0);
}

} // namespace
