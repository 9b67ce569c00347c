// The customer's profile pages: credit, receivables, registration, blocks, occurrences, returns,
// last purchases and the sales charts.

#include "attendance/U_TelemarketingAtendimento.h"

#include "customers/SalesCharts.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/DBText.h"
#include "framework/Handlers.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPlainTextEdit>

// What the header and its strip take from the profile: the latest purchases (in "Edit" mode on
// the order being changed, whose choices seed the header), whose credit judges the customer, and
// the caption of the customer's name.
void TF_TelemarketingAtendimento::carregaPerfilCabecalho()
{
    // btnListarTodasComprasClick fills this same cache with QTD and SEQUENCIAL_PEDIDO at 0. Here
    // both carry a value, because the locate below looks for the order being changed among the
    // rows.
    data::reopen(*DM->CDS_UltimasCompras, *DM->Q_UltimasCompras,
                 {{"CODIGO_CLIENTE", codigoCliente()}, {"QTD", 10.0}, {"SEQUENCIAL_PEDIDO", SequencialPedidoEdicao}});
    // Zero means that no order is being changed; the cache then stays on the row where the
    // reopening left it.
    if (SequencialPedidoEdicao > 0)
        DM->CDS_UltimasCompras->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), SequencialPedidoEdicao);
    // Also sets IgnorarLimiteCreditoMatriz, which carregaPaginasPerfil reads to choose the
    // customers of list 19, so the header has to be loaded before the pages.
    exibeLimiteCredito();
    // 'R' gives "Razão Social"; another value, or null, falls to the ELSE and gives "Nome
    // Fantasia".
    lblTituloNomeCliente->setText(
        Global_Library->DBXConnection
            .scalar(QStringLiteral(
                        "SELECT CASE WHEN p.tipo_nome_cliente = 'R' THEN 'Razão Social' ELSE 'Nome Fantasia' END "
                        "FROM zelta_ven.parametros p WHERE p.codigo_empresa = :CODIGO_EMPRESA"),
                    {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa()}})
            .toString());
}

// Fills the caches behind the profile pages for the customer of the open call. It trusts
// IgnorarLimiteCreditoMatriz as exibeLimiteCredito left it, and leaves list 19 filled for
// carregaGraficos.
void TF_TelemarketingAtendimento::carregaPaginasPerfil()
{
    const double cliente = codigoCliente();
    const double empresa = codigoEmpresa();
    // Both the customer's and the chain's figures are loaded, whichever rule applies, since
    // exibeLimiteCredito only points the labels at one of the two sources.
    for (auto [cache, query] : {std::pair{DM->CDS_Financeiro, DM->Q_Financeiro},
                                std::pair{DM->CDS_FinanceiroRede, DM->Q_FinanceiroRede}})
        data::reopen(*cache, *query, {{"CODIGO_CLIENTE", cliente}, {"CODIGO_EMPRESA", empresa}});
    data::reopen(*DM->CDS_logoTipoAnaliseCredito, *DM->Q_logoTipoAnaliseCredito, {{"CODIGO_CLIENTE", cliente}});
    const bool picture = !DM->CDS_logoTipoAnaliseCredito->isEmpty();
    if (picture) {
        QPixmap logo;
        logo.loadFromData(DM->CDS_logoTipoAnaliseCredito->fieldByName(QStringLiteral("SUPPLIER_LOGOTIPO")).value().toByteArray());
        imgFoto->setPixmap(logo);
    }
    // Without a row the old pixmap stays in the label, so hiding it is what keeps the previous
    // customer's picture off the page.
    imgFoto->setVisible(picture);
    carregaTitulosReceber();

    // Keyed list 1: the customer whose credit data is shown; 19: the customers whose sales the
    // charts count (the whole chain when the customer is judged by it).
    DM->CDS_DadosCredito->close();
    // Each list is emptied before it is filled, or customers of an earlier call would still be in
    // it. CDS_DadosCredito is closed before this and opened only once both lists are complete.
    P_Limpa_Clausula_In(1);
    P_Insere_Clausula_In(1, cliente);
    P_Limpa_Clausula_In(19);
    const data::OpenCall &call = data::openCall();
    QVariantList clientes;
    // Must stay the same test as in exibeLimiteCredito, so that charts and credit follow one rule.
    // A cgc_matriz of blanks trims to empty and counts the customer alone, as does a flag of 1.
    if (!call.cgc_matriz.trimmed().isEmpty() && IgnorarLimiteCreditoMatriz != 1) {
        data::reopen(*DM->Q_MatrizFilial, {{"CGC", call.cgc}, {"CGC_MATRIZ", call.cgc_matriz}});
        for (DM->Q_MatrizFilial->first(); !DM->Q_MatrizFilial->eof(); DM->Q_MatrizFilial->next())
            clientes << DM->Q_MatrizFilial->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat();
        DM->Q_MatrizFilial->close();
    } else {
        clientes << cliente;
    }
    P_Insere_Clausula_In(19, clientes);
    DM->CDS_DadosCredito->open();

    for (auto [cache, query] : {std::pair{DM->CDS_Bloqueio, DM->Q_Bloqueio}, std::pair{DM->CDS_Ocorrencias, DM->Q_Ocorrencias},
                                std::pair{DM->CDS_BO, DM->Q_BO}})
        data::reopen(*cache, *query, {{"CODIGO_CLIENTE", cliente}});
    data::reopen(*DM->CDS_Cliente, *DM->Q_Cliente, {{"CODIGO_CLIENTE", cliente}, {"CODIGO_EMPRESA", empresa}});
}

void TF_TelemarketingAtendimento::carregaTitulosReceber()
{
    // The two boxes go in as 1.0 or 0.0 and are read at each call, so the method has to run again
    // after either one changes.
    data::reopen(*DM->CDS_TitulosReceber, *DM->Q_TitulosReceber,
                 {{"CODIGO_EMPRESA", codigoEmpresa()},
                  {"CODIGO_CLIENTE", codigoCliente()},
                  {"LIQUIDADOS", ckbLiquidados->isChecked() ? 1.0 : 0.0},
                  {"ABERTOS", ckbEmAberto->isChecked() ? 1.0 : 0.0}});
}

// A customer of a chain is judged by its chain's credit unless its registration says otherwise.
void TF_TelemarketingAtendimento::exibeLimiteCredito()
{
    // An open Q_Cliente is used as it stands, so it must already hold the current customer when
    // this runs.
    if (!DM->Q_Cliente->active())
        data::reopen(*DM->Q_Cliente, {{"CODIGO_CLIENTE", codigoCliente()}, {"CODIGO_EMPRESA", codigoEmpresa()}});
    // A customer without a registration row counts as 0, which leaves the chain's credit in force;
    // only the value 1 opts out.
    IgnorarLimiteCreditoMatriz =
        DM->Q_Cliente->isEmpty() ? 0 : DM->Q_Cliente->fieldByName(QStringLiteral("IGNORAR_LIMITE_CREDITO_MATRIZ")).asInteger();
    const bool rede = !data::openCall().cgc_matriz.trimmed().isEmpty() && IgnorarLimiteCreditoMatriz != 1;
    const QString title = rede ? QStringLiteral("Limite Crédito - Rede") : QStringLiteral("Limite Crédito - Cliente");
    GroupBoxLimiteCredito->setTitle(title);
    lblTituloLimiteCredito->setText(title);
    // Only the source changes while each figure keeps its field name, so both sources have to
    // offer the same fields.
    for (framework::DBText *figure : lblCreditos)
        figure->setDataBinding(rede ? DM->DTS_FinanceiroRede : DM->DTS_Financeiro, figure->DataField());
    // A customer that belongs to a chain but ignores its limit cannot tick the distribution box
    // either.
    ckbDistribuicaoRede->setEnabled(rede);
    for (framework::DBText *label : rede ? lblCreditoRede : lblCreditoCliente)
        label->setText(QStringLiteral("0,00"));
}

// Rereads the figures without reopening Q_Cliente: the rule is worked out again from the flag that
// exibeLimiteCredito stored. Closed caches are passed over, so nothing is loaded here for the
// first time.
void TF_TelemarketingAtendimento::atualizaLimiteCredito()
{
    for (auto *cache : {DM->CDS_Financeiro, DM->CDS_FinanceiroRede})
        if (cache->active())
            cache->refresh();
    const bool rede = !data::openCall().cgc_matriz.trimmed().isEmpty() && IgnorarLimiteCreditoMatriz != 1;
    for (framework::DBText *label : rede ? lblCreditoRede : lblCreditoCliente)
        label->setText(QStringLiteral("0,00"));
}

void TF_TelemarketingAtendimento::btnListarTodasComprasClick()
{
    memDescricaoCompra->clear();
    data::reopen(*DM->CDS_UltimasCompras, *DM->Q_UltimasCompras,
                 {{"CODIGO_CLIENTE", codigoCliente()}, {"QTD", 0.0}, {"SEQUENCIAL_PEDIDO", 0.0}});
    GroupBoxUltimasCompras->setTitle(QStringLiteral("Últimas Compras"));
}

void TF_TelemarketingAtendimento::carregaGraficos()
{
    concluiAbertura(); // keyed list 19 names the customers counted
    // The charts are built on the first visit to the page; later visits reuse the widget and only
    // reload it.
    if (!Graficos) {
        Graficos = new customers::SalesCharts(TabGraficos);
        Graficos->setDataModule(DM);
        TabGraficos->layout()->addWidget(Graficos);
        // A change of chart tab comes back through this method, finds Graficos set and goes
        // straight to the reload, so the connection is made just once.
        framework::onSignal(Graficos, &QTabWidget::currentChanged, this, [this] { carregaGraficos(); });
    }
    Graficos->carregaGraficos();
}
