// Opening the call screen: a new order in "Insert" mode, an open order in "Edit" mode, and the
// price tables walked on the way.

#include "AttendanceFixture.h"

#include "../data/TestData.h"
#include "customers/SalesCharts.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/DBText.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace attest {
namespace {

using dmtest::addOrder;
using dmtest::addItem;
using dmtest::addPriceTable;

// Reads a field of the order header from the screen's data set in memory, not from the database,
// so it also sees values that have not been saved.
QVariant pedido(const TF_TelemarketingAtendimento &s, const char *field)
{
    return s.DM->CDS_Pedido->fieldByName(QLatin1String(field)).value();
}

// Runs on the main connection, the one the fixture itself uses, and gives the single value as a
// number, which suits the counts compared below.
double scalar(const QString &sql, const db::Params &params = {})
{
    return Global_Library->DBXConnection.scalar(sql, params).toDouble();
}

// Covers the whole result of an "Insert" opening: the mode, the header's defaults, the table and
// condition chosen, the product list and the clock. The customer has no tables of its own, so the
// test checks properties of the chosen table rather than a fixed number.
TEST_F(AttendanceTest, InsertOpeningPreparesANewOrderOnTheFirstTableWithConditions)
{
    TF_TelemarketingAtendimento &s = openInsert(clienteComCompras);

    EXPECT_EQ(s.PageControl1->currentWidget(), s.TabAtendimento);
    EXPECT_EQ(s.DM->Query_State, QStringLiteral("Insert"));
    // In "Insert" mode the current item set is the temporary one; the "Edit" test below expects
    // CDS_ItemPedidoEdicao in its place.
    EXPECT_EQ(s.DM->CDS_Item, s.DM->CDS_TempItemPedido);
    // ASSERT rather than EXPECT, because the header checks that follow mean nothing unless a new
    // record is being inserted.
    ASSERT_EQ(s.DM->CDS_Pedido->state(), dataset::DataSetState::Insert);

    // The header's defaults.
    const double numero = pedido(s, "SEQUENCIAL_PEDIDO").toDouble();
    EXPECT_GT(numero, 0);
    // The conversion to a whole number matters: QString::number on a double keeps six significant
    // digits, so 1234567 would come out as "1.23457e+06".
    EXPECT_EQ(pedido(s, "NUMERO_PEDIDO").toString(), QString::number(qint64(numero)));
    EXPECT_EQ(pedido(s, "CODIGO_CLIENTE").toDouble(), clienteComCompras);
    EXPECT_EQ(pedido(s, "CODIGO_REPRESENTANTE").toDouble(), 1);
    EXPECT_EQ(pedido(s, "CODIGO_EMPRESA").toDouble(), 1);
    EXPECT_EQ(pedido(s, "SITUACAO").toString(), QStringLiteral("A"));
    EXPECT_EQ(pedido(s, "MERCADO").toString(), QStringLiteral("I"));
    EXPECT_EQ(pedido(s, "TIPO_FRETE").toString(), QStringLiteral("C"));
    EXPECT_EQ(pedido(s, "ORIGEM").toString(), QStringLiteral("T"));
    EXPECT_EQ(pedido(s, "ORDEM_CARREGAMENTO").toDouble(), 0);
    EXPECT_TRUE(pedido(s, "PEDIDO_CLIENTE").isNull());
    // The issue date is the server's day at midnight, without the time of day, and is compared
    // with the server's clock rather than this machine's.
    EXPECT_EQ(pedido(s, "DATA_EMISSAO").toDateTime(), F_Data_Servidor().date().startOfDay());
    EXPECT_EQ(pedido(s, "USUARIO_CRIACAO").toString(), F_Usuario_Atual());
    EXPECT_GT(pedido(s, "SEQUENCIAL_CATEGORIA_PEDIDO").toDouble(), 0);
    EXPECT_EQ(pedido(s, "SEQUENCIAL_CATEGORIA_PEDIDO").toDouble(), s.DBLookupComboBox3->keyValue().toDouble());

    // The table taken is a released one with conditions for the customer, with its first condition.
    const double tabela = s.DBLookupTabelaPreco->keyValue().toDouble();
    EXPECT_GT(tabela, 0);
    EXPECT_TRUE(s.DBLookupTabelaPreco->isEnabled());
    EXPECT_EQ(s.ultimaTabelaSelecionada, tabela);
    // The table data set must stand on the chosen row, not merely contain it, for the next check
    // to read that table's own situation.
    EXPECT_EQ(s.DM->cds_tabelapreco->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asFloat(), tabela);
    EXPECT_EQ(s.DM->cds_tabelapreco->fieldByName(QStringLiteral("SITUACAO")).asString(), QStringLiteral("L"));
    // Moves to the first condition, so that the selector's key can be compared with it whatever
    // row the opening left current.
    s.DM->CDS_CondicaoPagamento->first();
    EXPECT_EQ(s.DBLookupComboBox1->keyValue().toDouble(),
              s.DM->CDS_CondicaoPagamento->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).asFloat());
    // The same table has to be found in the order header, as number and as shown text, and in the
    // parameter of the price query; a selector changed alone would leave them apart.
    EXPECT_EQ(pedido(s, "SEQUENCIAL_TABELA_PRECO").toDouble(), tabela);
    EXPECT_EQ(pedido(s, "PED_DESCRICAO_TABELA_PRECO").toString(), s.DBLookupTabelaPreco->currentText());
    EXPECT_EQ(s.DM->Q_ConsultaPrecos->paramByName(QStringLiteral("sequencial_tabela_preco")).value().toDouble(), tabela);
    EXPECT_EQ(s.DBLookupComboBoxSelecionaAgente->keyValue().toDouble(), 1);

    // The consultation is loaded and, once shown, its products listed under keyed list 12.
    const int products = s.DM->CDS_ConsultaPrecos->recordCount();
    EXPECT_GT(products, 100);
    EXPECT_EQ(s.pnlGradeProdutos->currentWidget(), static_cast<QWidget *>(s.cxGridConsultaPrecos));
    // The count matches the consultation's record count, so a product missing from the keyed list,
    // or left there from an earlier list, fails here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 12")), products);
    // Key 19 holds a single entry for a customer outside a chain; the chain test at the end
    // expects more than one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 19")), 1);

    // The call's clock runs from its start; nothing is written before an item is.
    static const QRegularExpression aboutAMinute(QStringLiteral("^00:01:[1-2]\\d$"));
    EXPECT_TRUE(aboutAMinute.match(s.lblTempoAtendimento->text()).hasMatch())
        << s.lblTempoAtendimento->text().toStdString();
    // The header already has its number, yet the order table must have no row under it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                     {{QStringLiteral("P"), numero}}),
              0);
    EXPECT_TRUE(s.B_RegistrarOcorrencia->isEnabled());
    // The scripted prompts record what was asked; an ordinary opening must not stop the user with
    // a message.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(AttendanceTest, BlockedTablesAndTablesWithoutConditionsAreSkipped)
{
    const double customer = addCustomerOfAna();
    // In table-number order: a blocked table, a price-by-condition table without any condition
    // rule (it lists no condition), then table 1.
    const double bloqueada = addPriceTable(rows, {{QStringLiteral("numero_tabela"), QStringLiteral("0000")}});
    rows.insert(QStringLiteral("zelta_ven.ocorrencia_tabela_preco"), QStringLiteral("sequencial_tabela_preco"),
                {{QStringLiteral("id_ocorrencia_tabela_preco"), AddedRows::newKey()},
                 {QStringLiteral("sequencial_tabela_preco"), bloqueada}, {QStringLiteral("data"), QStringLiteral("2024-01-01")},
                 {QStringLiteral("situacao"), QStringLiteral("B")}});
    const double semCondicoes = addPriceTable(rows, {{QStringLiteral("numero_tabela"), QStringLiteral("000")},
                                                     {QStringLiteral("tipo_preco"), QStringLiteral("CA")}});
    // The customer gets links of its own, so its price list holds these three tables and the
    // expected choice does not depend on the others in the database.
    for (double table : {bloqueada, semCondicoes, 1.0})
        linkTable(customer, table);

    TF_TelemarketingAtendimento &s = openInsert(customer);
    // Skipped tables stay in the list, which still counts 3; they are passed over just when the
    // opening picks one, and table 1 is what remains.
    EXPECT_EQ(s.DM->cds_tabelapreco->recordCount(), 3);
    EXPECT_EQ(s.DBLookupTabelaPreco->keyValue().toDouble(), 1);
    EXPECT_GT(s.DM->CDS_ConsultaPrecos->recordCount(), 0);
}

TEST_F(AttendanceTest, OnlyBlockedTablesGiveNoTableInInsertMode)
{
    const double customer = addCustomerOfAna();
    linkTable(customer, 7); // "TABELA PROMOCIONAL (BLOQUEADA)"

    TF_TelemarketingAtendimento &s = openInsert(customer);
    // With no usable table the selector stays without a key, the grid's place is taken by the
    // panel asking for one, and the price consultation is not opened at all.
    EXPECT_FALSE(s.DBLookupTabelaPreco->hasKey());
    EXPECT_EQ(s.pnlGradeProdutos->currentWidget(), static_cast<QWidget *>(s.pnlTabelaPreco));
    EXPECT_EQ(s.pnlTabelaPreco->text(), QStringLiteral("Selecione a tabela de preco..."));
    EXPECT_FALSE(s.DM->CDS_ConsultaPrecos->active());
}

// The order is added with table, condition and category 1, so the selectors can be checked against
// known keys, and with two items whose quantities and prices must turn up in the product list.
TEST_F(AttendanceTest, EditModeOpensTheOrderWithItsSelectorsLocked)
{
    const double order = addOrder(rows, clienteComCompras,
                                  {{QStringLiteral("sequencial_tabela_preco"), 1}, {QStringLiteral("sequencial_condicao_pagamento"), 1},
                                   {QStringLiteral("sequencial_categoria_pedido"), 1}});
    addItem(rows, order, 10, {{QStringLiteral("quantidade"), 4}, {QStringLiteral("valor_unitario"), 11.5}});
    addItem(rows, order, 104, {{QStringLiteral("quantidade"), 2}, {QStringLiteral("valor_unitario"), 7}});

    TF_TelemarketingAtendimento &s = openEdit(order);
    EXPECT_EQ(s.DM->Query_State, QStringLiteral("Edit"));
    EXPECT_EQ(s.SequencialPedidoEdicao, order);
    ASSERT_EQ(s.DM->CDS_Pedido->state(), dataset::DataSetState::Edit);
    EXPECT_EQ(pedido(s, "SEQUENCIAL_PEDIDO").toDouble(), order);
    EXPECT_EQ(s.DM->CDS_Item, s.DM->CDS_ItemPedidoEdicao);

    EXPECT_EQ(s.DBLookupTabelaPreco->keyValue().toDouble(), 1);
    EXPECT_EQ(s.DBLookupComboBox1->keyValue().toDouble(), 1);
    EXPECT_EQ(s.DBLookupComboBox3->keyValue().toDouble(), 1);
    // These choices were made when the order was created, so in "Edit" mode the agent, table,
    // condition and category can be read but not changed.
    for (const framework::DBLookupComboBox *selector :
         {s.DBLookupTabelaPreco, s.DBLookupComboBox1, s.DBLookupComboBox3, s.DBLookupComboBoxSelecionaAgente})
        EXPECT_FALSE(selector->isEnabled()) << selector->objectName().toStdString();
    EXPECT_FALSE(s.B_RegistrarOcorrencia->isEnabled());

    // The order's items are in the consultation.
    dataset::ClientDataSet &consulta = *s.DM->CDS_ConsultaPrecos;
    // The filter is taken off first, so that the searches below cover the whole consultation and
    // not just the products it lets through.
    consulta.setFiltered(false);
    ASSERT_TRUE(consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 10.0));
    EXPECT_EQ(consulta.fieldByName(QStringLiteral("QUANTIDADE")).asFloat(), 4);
    EXPECT_EQ(consulta.fieldByName(QStringLiteral("VALOR_UNITARIO")).asFloat(), 11.5);
    ASSERT_TRUE(consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 104.0));
    EXPECT_EQ(consulta.fieldByName(QStringLiteral("QUANTIDADE")).asFloat(), 2);
    // Product 4 is not in the order: it must still be listed, with quantity 0, which shows that
    // the items were merged into the full list rather than replacing it.
    ASSERT_TRUE(consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), 4.0));
    EXPECT_EQ(consulta.fieldByName(QStringLiteral("QUANTIDADE")).asFloat(), 0);
}

TEST_F(AttendanceTest, ProfileShowsTheCustomersCreditAndHistory)
{
    TF_TelemarketingAtendimento &s = openInsert(clienteComCompras);
    EXPECT_EQ(s.GroupBoxLimiteCredito->title(), QStringLiteral("Limite Crédito - Cliente"));
    EXPECT_FALSE(s.ckbDistribuicaoRede->isEnabled());
    EXPECT_FALSE(s.lblCreditos[0]->text().isEmpty());
    EXPECT_GT(s.DM->CDS_UltimasCompras->recordCount(), 0);
    EXPECT_EQ(s.DM->CDS_DadosCredito->recordCount(), 1);
    EXPECT_TRUE(s.DM->CDS_Cliente->active());

    // The charts load when their page is shown.
    EXPECT_EQ(s.Graficos, nullptr);
    s.PageControl1->setCurrentWidget(s.TabPerfil);
    // Both tab levels have to be switched, the profile page and then the charts page inside it.
    s.PageControlHistorico->setCurrentWidget(s.TabGraficos);
    ASSERT_NE(s.Graficos, nullptr);
    EXPECT_TRUE(s.Graficos->chartShown(customers::SalesCharts::FaturamentoValor));
    // Changing the index must load the second chart, as the first was loaded just by opening the
    // page.
    s.Graficos->setCurrentIndex(customers::SalesCharts::ProdutosMaisVendidos);
    EXPECT_TRUE(s.Graficos->chartShown(customers::SalesCharts::ProdutosMaisVendidos));

    // "Listar Todas as Compras" lists every order's items.
    const int ten = s.DM->CDS_UltimasCompras->recordCount();
    s.btnListarTodasCompras->click();
    EXPECT_GT(s.DM->CDS_UltimasCompras->recordCount(), ten);
    EXPECT_EQ(s.GroupBoxUltimasCompras->title(), QStringLiteral("Últimas Compras"));
}

TEST_F(AttendanceTest, AChainCustomerIsJudgedByItsChain)
{
    // The chain's number is read from the customer's row, so the test follows the demo data
    // instead of repeating a value.
    const QString matriz = Global_Library->DBXConnection
                               .scalar(QStringLiteral("SELECT cgc_matriz FROM zelta_fin.cliente WHERE codigo_cliente = 1002"))
                               .toString();
    // An empty number would open customer 1002 as one outside a chain, and the checks below would
    // fail for a misleading reason.
    ASSERT_FALSE(matriz.isEmpty());
    TF_TelemarketingAtendimento &s = openInsert(1002, matriz);
    EXPECT_EQ(s.GroupBoxLimiteCredito->title(), QStringLiteral("Limite Crédito - Rede"));
    EXPECT_TRUE(s.ckbDistribuicaoRede->isEnabled());
    // More than one entry under key 19 means that other customers of the chain were listed along
    // with this one.
    EXPECT_GT(scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 19")), 1);
}

} // namespace
} // namespace attest
