// The selectors of the order header: agent, category, price table, payment condition, campaign,
// billing species, freight mode, delivery place and "Distribuição Rede".

#include "attendance/U_TelemarketingAtendimento.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// An empty box reads as 0, so "nothing chosen" can be compared like any other key.
double keyOf(const framework::DBLookupComboBox *box) { return box->hasKey() ? box->keyValue().toDouble() : 0; }

// Goes through an integer because QString::number on a double keeps six digits: 1234567 would
// become "1.23457e+06".
QString keyText(const framework::DBLookupComboBox *box) { return QString::number(qint64(keyOf(box))); }

} // namespace

// Where closing the list and leaving the box share a handler, a choice made without opening the
// list is applied too. Handlers that reload prices compare the key with the price query's
// parameter first, so the second signal does not load them again.
void TF_TelemarketingAtendimento::connectSelectors()
{
    using framework::DBLookupComboBox;
    using framework::onSignal;
    onSignal(DBLookupTabelaPreco, &DBLookupComboBox::dropDown, this, [this] { DBLookupTabelaPrecoDropDown(); });
    onSignal(DBLookupTabelaPreco, &DBLookupComboBox::closeUp, this, [this] { DBLookupTabelaPrecoCloseUp(); });
    onSignal(DBLookupTabelaPreco, &DBLookupComboBox::exited, this, [this] { DBLookupTabelaPrecoExit(); });
    onSignal(DBLookupComboBox1, &DBLookupComboBox::dropDown, this, [this] { DBLookupComboBox1DropDown(); });
    onSignal(DBLookupComboBox1, &DBLookupComboBox::closeUp, this, [this] { DBLookupComboBox1CloseUp(); });
    onSignal(DBLookupComboBox1, &DBLookupComboBox::exited, this, [this] { DBLookupComboBox1CloseUp(); });
    onSignal(DBLookupComboBox3, &DBLookupComboBox::closeUp, this, [this] { DBLookupComboBox3CloseUp(); });
    onSignal(DBLookupComboBox3, &DBLookupComboBox::exited, this, [this] { DBLookupComboBox3Exit(); });
    onSignal(DBLookupComboBoxSelecionaAgente, &DBLookupComboBox::closeUp, this,
             [this] { DBLookupComboBoxSelecionaAgenteCloseUp(); });
    onSignal(DBLookupComboBoxSelecionaAgente, &DBLookupComboBox::exited, this,
             [this] { DBLookupComboBoxSelecionaAgenteCloseUp(); });
    onSignal(DBLkC_CampanhaFIFO, &DBLookupComboBox::dropDown, this, [this] { DBLkC_CampanhaFIFODropDown(); });
    onSignal(DBLkC_CampanhaFIFO, &DBLookupComboBox::closeUp, this, [this] { DBLkC_CampanhaFIFOCloseUp(); });
    onSignal(DBLkC_CampanhaFIFO, &DBLookupComboBox::exited, this, [this] { DBLkC_CampanhaFIFOCloseUp(); });
    onSignal(DBLookupComboBox5, &DBLookupComboBox::closeUp, this, [this] { DBLookupComboBox5CloseUp(); });
    onSignal(dblkModalidadeFrete, &DBLookupComboBox::closeUp, this, [this] { aplicaModalidadeFrete(); });
    // The clicked signal answers the user only; setChecked from code does not emit it, so loading
    // an order does not set off these handlers.
    onSignal(ckbCobrarFrete, &QCheckBox::clicked, this, [this] { aplicaCobrancaFrete(); });
    onSignal(ckbOutro, &QCheckBox::clicked, this, [this] { ckbOutroClick(); });
    onSignal(ckbEnderecoPrincipal, &QCheckBox::clicked, this, [this] { ckbEnderecoPrincipalClick(); });
    onSignal(ckbDistribuicaoRede, &QCheckBox::clicked, this, [this] { ckbDistribuicaoRedeClick(); });
}

// Price table -------------------------------------------------------------------------------------

bool TF_TelemarketingAtendimento::tabelaBloqueada() const
{
    // A closed table list, or one without a current row, counts as not blocked; the row is tested
    // before its field is read.
    const dataset::ClientDataSet &tabelas = *DM->cds_tabelapreco;
    return tabelas.active() && tabelas.currentRow() >= 0
           && tabelas.fieldByName(QStringLiteral("SITUACAO")).asString() == u"B";
}

// Takes the name from the current row of the table list, so it is called before
// retornaUltimaTabela changes the key.
void TF_TelemarketingAtendimento::avisaTabelaBloqueada() const
{
    framework::showWarning(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada! Tabela de Preço (")
                           + DM->cds_tabelapreco->fieldByName(QStringLiteral("DESCRICAO")).asString() + QStringLiteral(")."));
}

void TF_TelemarketingAtendimento::retornaUltimaTabela()
{
    // With no table accepted yet (0) the box is emptied instead of being set to key 0.
    DBLookupTabelaPreco->setKeyValue(ultimaTabelaSelecionada > 0 ? QVariant(ultimaTabelaSelecionada) : QVariant());
}

void TF_TelemarketingAtendimento::DBLookupTabelaPrecoDropDown()
{
    // The product grid gives way to the hint while the list is open; the close-up brings it back.
    mostraGradeProdutos(false, QStringLiteral("Selecione a tabela de preco..."));
}

// Applies the chosen price table: conditions first, then campaigns and prices. A blocked table is
// replaced by the last accepted one before the conditions are reopened, so the later steps work
// with the table that stays.
void TF_TelemarketingAtendimento::DBLookupTabelaPrecoCloseUp()
{
    DM->CDS_CondicaoPagamento->close();
    if (tabelaBloqueada()) {
        avisaTabelaBloqueada();
        retornaUltimaTabela();
    }
    reabreCondicoes();
    if (!DM->CDS_CondicaoPagamento->isEmpty()) {
        // An order being changed keeps its own payment condition and the box is locked; a new
        // order starts with the first condition listed and leaves the choice open.
        if (modoEdicao()) {
            DBLookupComboBox1->setKeyValue(DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).value());
            DBLookupComboBox1->setEnabled(false);
        } else {
            DM->CDS_CondicaoPagamento->first();
            DBLookupComboBox1->setKeyValue(
                DM->CDS_CondicaoPagamento->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).value());
            DBLookupComboBox1->setEnabled(true);
        }
        if (cabecalhoEmEdicao()) {
            setCampoPedido(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), DBLookupComboBox1->keyValue());
            setCampoPedido(QStringLiteral("PED_DESCRICAO_COND_PGTO"), DBLookupComboBox1->currentText());
        }
    }
    const double tabela = keyOf(DBLookupTabelaPreco);
    // Prices are reloaded only when the table differs from the one the query last used and a
    // condition is set. Closing the list on table 7 again, with 7 in the query, skips the whole
    // block.
    if (tabela != consultaParam(QStringLiteral("sequencial_tabela_preco")) && DBLookupComboBox1->hasKey()) {
        lerNegociacaoTabela();
        carregaCampanhas();
        ajustaQtdePretendida();
        carregaConsultaPrecos();
        if (cabecalhoEmEdicao()) {
            if (DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).asFloat() != tabela)
                setCampoPedido(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela);
            setCampoPedido(QStringLiteral("PED_DESCRICAO_TABELA_PRECO"), DBLookupTabelaPreco->currentText());
        }
        ajustaColunasTabelaPreco(DM->cds_tabelapreco->fieldByName(QStringLiteral("NUMERO_TABELA")).asString(),
                                 codigoEmpresa(), codigoRepresentante(), codigoCliente());
        pnlPrecoMinimo->setVisible(false);
    }
    // Runs on every path, reloaded or not, since the drop-down has put the hint in the grid's
    // place.
    mostraGradeProdutos(true);
    aplicaFiltroProdutos();
}

void TF_TelemarketingAtendimento::DBLookupTabelaPrecoExit()
{
    // ultimaTabelaSelecionada changes only here, on leaving, not on close-up, so it is the table
    // to fall back on. With 7 accepted, picking a blocked 9 takes the box back to 7.
    if (keyOf(DBLookupTabelaPreco) == ultimaTabelaSelecionada)
        return;
    if (tabelaBloqueada()) {
        avisaTabelaBloqueada();
        retornaUltimaTabela();
    } else {
        ultimaTabelaSelecionada = keyOf(DBLookupTabelaPreco);
    }
    // Comes after the accepted table is settled, so that prices and conditions are loaded for it.
    DBLookupTabelaPrecoCloseUp();
}

// Payment condition -------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::DBLookupComboBox1DropDown()
{
    mostraGradeProdutos(false, QStringLiteral("Selecione a condição de pagamento..."));
}

// Serves both closing the list and leaving the box.
void TF_TelemarketingAtendimento::DBLookupComboBox1CloseUp()
{
    const double condicao = keyOf(DBLookupComboBox1);
    // Prices need both keys, so nothing is reloaded while the price table is empty or the
    // condition is the one the query already has.
    if (DBLookupComboBox1->hasKey() && condicao != consultaParam(QStringLiteral("sequencial_condicao_pagamento"))
        && DBLookupTabelaPreco->hasKey()) {
        buscaEspecieCobrancaCliente();
        carregaCampanhas();
        carregaConsultaPrecos();
        if (cabecalhoEmEdicao()) {
            if (DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).asFloat() != condicao)
                setCampoPedido(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao);
            setCampoPedido(QStringLiteral("PED_DESCRICAO_COND_PGTO"), DBLookupComboBox1->currentText());
        }
    }
    mostraGradeProdutos(true);
    aplicaFiltroProdutos();
}

// Category ----------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::DBLookupComboBox3CloseUp()
{
    // An empty box leaves the order and ultimaCategoriaSelecionada as they were.
    if (!DBLookupComboBox3->hasKey())
        return;
    const double categoria = keyOf(DBLookupComboBox3);
    if (cabecalhoEmEdicao()) {
        if (DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")).asFloat() != categoria)
            setCampoPedido(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria);
        setCampoPedido(QStringLiteral("PED_DESCRICAO_CATEGORIA"), DBLookupComboBox3->currentText());
    }
    // Only when the sales parameters ask for it does a choice of category also reset the billing
    // species to its default. The species list is reopened for that value before the box takes it
    // as key.
    if (DM->Q_ParametrosVendas->active() && !DM->Q_ParametrosVendas->isEmpty()
        && DM->Q_ParametrosVendas->fieldByName(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")).asInteger() == 1) {
        const double especie = especieCobrancaPadrao();
        reabreCobranca(especie);
        DBLookupComboBox5->setKeyValue(especie);
        if (cabecalhoEmEdicao())
            setCampoPedido(QStringLiteral("ID_ESPECIE_COBRANCA"), especie);
    }
    // Noted last: if a step above throws, the category stays unrecorded and leaving the box tries
    // again.
    ultimaCategoriaSelecionada = categoria;
}

// Leaving runs the close-up only for another category; what fails on that path is let go.
void TF_TelemarketingAtendimento::DBLookupComboBox3Exit()
{
    if (keyText(DBLookupComboBox3) == QString::number(qint64(ultimaCategoriaSelecionada)))
        return;
    try {
        DBLookupComboBox3CloseUp();
    } catch (const framework::SilentStop &) {
    } catch (const std::exception &) {
    }
}

// Agent and campaign ------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::DBLookupComboBoxSelecionaAgenteCloseUp()
{
    // An empty box or a key of 0 or less keeps the representative of the open call.
    const double agente = keyOf(DBLookupComboBoxSelecionaAgente);
    if (agente <= 0)
        return;
    // The agent is stored in the shared open call, before the campaigns are loaded again; that
    // reload also runs when the agent is unchanged.
    if (agente != data::openCall().codigoRepresentante)
        data::openCall().codigoRepresentante = agente;
    carregaCampanhas();
}

void TF_TelemarketingAtendimento::DBLkC_CampanhaFIFODropDown()
{
    mostraGradeProdutos(false, QStringLiteral("Selecione a Campanha ..."));
}

void TF_TelemarketingAtendimento::DBLkC_CampanhaFIFOCloseUp()
{
    // A campaign already in the price query is not loaded again. After a reload the items are
    // matched with the new prices, before the product filter is applied.
    if (DBLkC_CampanhaFIFO->hasKey() && keyOf(DBLkC_CampanhaFIFO) != consultaParam(QStringLiteral("ID_CAMPANHA_FIFO"))) {
        carregaConsultaPrecos();
        sincronizaItensConsulta();
    }
    mostraGradeProdutos(true);
    aplicaFiltroProdutos();
}

// Delivery place and chain distribution -----------------------------------------------------------

void TF_TelemarketingAtendimento::ckbOutroClick()
{
    // Unticking only locks the box; a delivery place already stored in the order stays there.
    if (!ckbOutro->isChecked()) {
        DBLookupComboBox2->setEnabled(false);
        return;
    }
    data::reopen(*DM->CDS_LocalEntrega, *DM->Q_LocalEntrega, {{"CODIGO_CLIENTE", codigoCliente()}});
    DBLookupComboBox2->setEnabled(true);
    // The two address boxes exclude each other. Signals of the other box are held back while it is
    // cleared, so the change made here triggers nothing in turn.
    const QSignalBlocker quiet(ckbEnderecoPrincipal);
    ckbEnderecoPrincipal->setChecked(false);
}

// The main address is the customer's own: the order keeps no other delivery place. For an order
// being changed the last-purchase row, which the summary page reads, follows it.
void TF_TelemarketingAtendimento::ckbEnderecoPrincipalClick()
{
    // Unticking does nothing by itself; another place is chosen through ckbOutro.
    if (!ckbEnderecoPrincipal->isChecked())
        return;
    {
        // The inner block ends the silence at once, so later changes of ckbOutro signal as usual.
        const QSignalBlocker quiet(ckbOutro);
        ckbOutro->setChecked(false);
    }
    DBLookupComboBox2->setEnabled(false);
    dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
    // The other selectors write only when the header is being edited; this one opens the edit
    // itself, so the delivery place is cleared from a browsed order too. An edit or insert in
    // progress is left as it is.
    if (pedido.state() == dataset::DataSetState::Browse)
        pedido.edit();
    setCampoPedido(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"), QVariant());
    dataset::ClientDataSet &compra = *DM->CDS_UltimasCompras;
    // The purchase row exists only for a loaded list with a current row; without one there is
    // nothing to keep in step.
    if (modoEdicao() && compra.active() && compra.currentRow() >= 0) {
        if (compra.state() == dataset::DataSetState::Browse)
            compra.edit();
        compra.fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).clear();
    }
}

// Stores the choice in the order as 1 or 0 while the header is being edited. The distribution
// items are loaded, or closed, before the page is shown or hidden, so the page opens on the
// current order's rows.
void TF_TelemarketingAtendimento::ckbDistribuicaoRedeClick()
{
    const bool rede = ckbDistribuicaoRede->isChecked();
    if (cabecalhoEmEdicao())
        setCampoPedido(QStringLiteral("DISTRIBUICAO_REDE"), rede ? 1 : 0);
    if (rede)
        data::reopen(*DM->CDS_ItemDistribuicaoRede, *DM->Q_ItemDistribuicaoRede,
                     {{"SEQUENCIAL_PEDIDO", DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()}});
    else
        DM->CDS_ItemDistribuicaoRede->close();
    mostraPaginaDistribuicao(rede);
}
