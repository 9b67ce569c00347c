// "&Finalizar" on the call screen: the delivery date and the server's validation before the order
// closes, an order left without items deleted, a card order being changed refused, the call's end
// time, and cuts recovered during the call redeemed.
#include "ItemScreenFixture.h"

#include "../data/TestData.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/U_TelemarketingListaCortesProdutos.h"
#include "support/TestDatabase.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace attest;

namespace {

const QString falha = QStringLiteral("Falha ao finalizar o Atendimento!\r\n");

class FinalizationTest : public ItemScreenTest {
protected:
    void SetUp() override
    {
        ItemScreenTest::SetUp();
        P_Limpa_Clausula_In(91);
    }

    // The call screen on a new customer's call (with its call record) holding two products.
    TF_TelemarketingAtendimento &callWithTwoItems()
    {
        first = addProduct(10);
        second = addProduct(12.5);
        TF_TelemarketingAtendimento &s = openCall();
        registerCall();
        for (double product : {first, second}) {
            modals.then(save(QStringLiteral("2")));
            focusProduct(product);
            QTest::keyClick(s.cxGridConsultaPrecos->table(), Qt::Key_Return);
        }
        EXPECT_EQ(orderItems(), 2) << texts();
        return s;
    }

    // The call record the console would have written for the screen's call.
    void registerCall()
    {
        const double call = AddedRows::newKey();
        rows.insert(QStringLiteral("zelta_crm.atendimento_callcenter"), QStringLiteral("id_atendimento_callcenter"),
                    {{QStringLiteral("id_atendimento_callcenter"), call},
                     {QStringLiteral("codigo_empresa"), 1},
                     {QStringLiteral("codigo_cliente"), data::openCall().codigo_cliente},
                     {QStringLiteral("id_agente_vendas"), 1},
                     {QStringLiteral("inicio_atendimento"), dmtest::serverDay()}});
        data::openCall().id_atendimento_callcenter = call;
    }

    void setDelivery(const QVariant &date)
    {
        dataset::ClientDataSet &pedido = *screen->DM->CDS_Pedido;
        if (pedido.state() == dataset::DataSetState::Browse)
            pedido.edit();
        pedido.fieldByName(QStringLiteral("DATA_ENTREGA")).setValue(date);
    }

    // "&Finalizar" pressed; whether the screen closed.
    bool finish()
    {
        screen->B_Finalizar->click();
        return !screen->isVisible();
    }

    QVariant stored(double order, const QString &column) const
    {
        return tmtest::admin().scalar(
            QStringLiteral("SELECT %1 FROM zelta_ven.pedido WHERE sequencial_pedido = :P").arg(column),
            {{QStringLiteral("P"), order}});
    }
    QVariant callEnd() const
    {
        return tmtest::admin().scalar(QStringLiteral("SELECT final_atendimento FROM zelta_crm.atendimento_callcenter "
                                                     "WHERE id_atendimento_callcenter = :C"),
                                      {{QStringLiteral("C"), data::openCall().id_atendimento_callcenter}});
    }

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
        rows.change(QStringLiteral("UPDATE zelta_crm.parametro_callcenter SET permitir_salvar_ped_sem_fechar = :V "
                                   "WHERE codigo_empresa = 1"),
                    QStringLiteral("UPDATE zelta_crm.parametro_callcenter SET permitir_salvar_ped_sem_fechar = 1 "
                                   "WHERE codigo_empresa = 1"),
                    {{QStringLiteral("V"), value}});
    }

    double first = 0;
    double second = 0;
};

TEST_F(FinalizationTest, ASaleClosesTheOrderOnTheServerAndEndsTheCall)
{
    allowOpenOrders(0);
    TF_TelemarketingAtendimento &s = callWithTwoItems();
    const double pedido = order();
    int reloads = 0;
    data::openCall().reloadQueue = [&reloads] { ++reloads; };
    setDelivery(dmtest::serverDay(2));

    EXPECT_TRUE(finish()) << texts();
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_EQ(s.sequencial_pedido, pedido);
    EXPECT_EQ(stored(pedido, QStringLiteral("fechado")).toInt(), 1);
    EXPECT_EQ(stored(pedido, QStringLiteral("revalidar_pedido")).toInt(), 0);
    EXPECT_EQ(stored(pedido, QStringLiteral("data_entrega")).toDate().toString(Qt::ISODate), dmtest::serverDay(2));
    EXPECT_EQ(orderItems(), 2);
    EXPECT_EQ(staged(first) + staged(second), 0);
    EXPECT_TRUE(callEnd().isValid() && !callEnd().isNull());
    EXPECT_FALSE(s.Timer1->isActive());
    EXPECT_EQ(reloads, 1);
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
    const std::vector<Case> cases{{QVariant(QMetaType::fromType<QDateTime>()), {falha + limite}},
                                  {dmtest::serverDay(16), {falha + limite}},
                                  {dmtest::serverDay(-1),
                                   {falha + QStringLiteral("Atenção a Data de Entrega não pode ser Menor que a Data de "
                                                           "Emissão!")}},
                                  {dmtest::serverDay(15), {}}};
    for (const Case &c : cases) {
        prompts.shown.clear();
        setDelivery(c.date);
        EXPECT_EQ(finish(), c.errors.isEmpty()) << c.date.toString().toStdString();
        EXPECT_EQ(errors(), c.errors) << c.date.toString().toStdString();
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
        ASSERT_TRUE(s.DM->CDS_Item->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
        s.btnExcluirRegistro->click();
    }
    prompts.shown.clear();
    prompts.answer(framework::PromptAnswer::No);
    EXPECT_FALSE(finish());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Atenção! Não foram informados itens para o atendimento. Confirma o "
                             "encerramento do atendimento?"));
    EXPECT_TRUE(stored(pedido, QStringLiteral("sequencial_pedido")).isValid());

    prompts.answer(framework::PromptAnswer::Yes);
    EXPECT_TRUE(finish());
    EXPECT_FALSE(stored(pedido, QStringLiteral("sequencial_pedido")).isValid());
    EXPECT_FALSE(callEnd().isNull()); // the call ends without an order
}

TEST_F(FinalizationTest, TheServersRefusalIsShownAndNothingIsClosed)
{
    allowOpenOrders(0);
    callWithTwoItems();
    const double pedido = order();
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
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
}

TEST_F(FinalizationTest, ACardOrderBeingChangedCannotBeFinalized)
{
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
    dmtest::addItem(rows, pedido, 10, {{QStringLiteral("quantidade"), 4}, {QStringLiteral("valor_unitario"), 11.5}});
    openEdit(pedido);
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
    const double earlier = dmtest::addOrder(rows, data::openCall().codigo_cliente,
                                            {{QStringLiteral("situacao"), QStringLiteral("F")},
                                             {QStringLiteral("data_emissao"), dmtest::serverDay(-20)}});
    const double cut = dmtest::addItem(rows, earlier, product,
                                       {{QStringLiteral("quantidade"), 10},
                                        {QStringLiteral("quantidade_corte"), 3},
                                        {QStringLiteral("valor_unitario"), 10},
                                        {QStringLiteral("data_corte"), dmtest::serverDay(-10)}});
    modals.then([&](QDialog *window) {
        auto &cuts = *static_cast<TF_TelemarketingListaCortesProdutos *>(window);
        ASSERT_TRUE(cuts.CDS_Pendentes->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), cut));
        cuts.CDS_Pendentes->edit();
        cuts.CDS_Pendentes->fieldByName(QStringLiteral("FLAG")).setValue(1);
        cuts.CDS_Pendentes->post();
        cuts.B_Recuperar->click();
    });
    s.B_Cortes->click();
    EXPECT_EQ(modals.shown.value(0), QStringLiteral("F_TelemarketingListaCortesProdutos"));
    EXPECT_EQ(orderItem(product), (QVariantList{3.0, 10.0})) << texts();
    setDelivery(dmtest::serverDay(2));

    EXPECT_TRUE(finish()) << texts();
    EXPECT_EQ(
        tmtest::admin()
            .scalar(QStringLiteral(
                        "SELECT quantidade_resgatada FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = :I"),
                    {{QStringLiteral("I"), cut}})
            .toDouble(),
        3);
    EXPECT_EQ(Global_Library->DBXConnection
                  .scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 91"))
                  .toInt(),
              0);
}

} // namespace
