// The order's items on the call screen: adding a product from the price consultation through the
// item dialog, changing and deleting items, the mix rules, minimum prices, and the hooks of the
// item lists. The rules themselves live in src/orders.

#include "attendance/U_TelemarketingAtendimento.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Modal.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/kwPesquisa.h"
#include "host/U_Global_Library.h"
#include "orders/ItemDefaults.h"
#include "orders/ItemStaging.h"
#include "orders/MinimumPrices.h"
#include "orders/MixPrices.h"
#include "orders/U_TelemarketingPedidoItem.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Moves products between the price consultation, the item dialog and the order's item lists, and
// keeps the mix quantity and minimum prices in step. An addition runs from incluirProduto, which
// makes sure the header is saved, to adicionaProduto, which lets the dialog edit the
// consultation's row and passes the result to ItemStaging; btnEditarRegistroClick joins at
// adicionaProduto. The methods share the datasets in DM, vExibirQtdeNegociadaMixProduto for tables
// that negotiate a mix, and vExisteValorAbaixoMinimo, which the closing of the order reads later.
// SilentStop means that the agent has already been told, so its handlers undo the edit without a
// second message.
QString messageOf(const std::exception &error)
{
    if (const auto *db = dynamic_cast<const db::Error *>(&error))
        return db->message();
    return QString::fromUtf8(error.what());
}

// A selector without a choice gives 0, so the price routines receive a number in either case.
double keyOf(const framework::DBLookupComboBox *box) { return box->hasKey() ? box->keyValue().toDouble() : 0; }

// Accepts a null pointer, and tests for an open dataset before it asks for the current row.
bool hasCurrentRow(const dataset::DataSet *dataSet)
{
    return dataSet && dataSet->active() && dataSet->currentRow() >= 0;
}

} // namespace

// Adding a product ---------------------------------------------------------------------------------

// A table negotiating a mix prices by the quantity the customer intends to buy: without it the
// agent is sent to type it.
bool TF_TelemarketingAtendimento::faltaQtdePretendida()
{
    // Returns true when the action must stop. Tables that negotiate no mix pass at once, whatever
    // the quantity box holds.
    if (!vExibirQtdeNegociadaMixProduto || edtQtdePretendida->Value() > 0)
        return false;
    framework::showWarning(QStringLiteral("Atenção!\rNão foi informado a \"Quantidade Pretendida\"\r"),
                           QStringLiteral("Atenção"));
    // The page is brought to the front first, so the agent sees the box that takes the focus.
    PageControl1->setCurrentWidget(TabAtendimento);
    edtQtdePretendida->setFocus();
    return true;
}

// After a failed item action nothing stays half edited in the item lists or the consultation.
void TF_TelemarketingAtendimento::cancelaEdicaoItens()
{
    // Takes in the consultation as well, because adicionaProduto puts its row into edit and an
    // exception can leave it there.
    for (dataset::ClientDataSet *list :
         {DM->CDS_Item, DM->CDS_ItemPedidoEdicao, DM->CDS_TempItemPedido, DM->CDS_ConsultaPrecos})
        if (list && list->active())
            list->cancel();
}

// Entry point for adding. The missing quantity is tested before the try block, when nothing has
// been edited and nothing needs to be undone.
void TF_TelemarketingAtendimento::incluirProduto(bool novoRegistro)
{
    if (faltaQtdePretendida())
        return;
    try {
        // The header must be on the server before an item is added under its number.
        garantePedidoGravado();
        adicionaProduto(novoRegistro);
        if (novoRegistro)
            aplicaFiltroProdutos();
    } catch (const framework::SilentStop &) {
        // The agent was told why the product was not added.
        cancelaEdicaoItens();
    } catch (const std::exception &error) {
        framework::showError(messageOf(error));
        cancelaEdicaoItens();
    }
}

// novoRegistro says whether the agent may type the product's code in the dialog; linha says
// whether a consultation row is edited or a blank one appended. With neither there is no product
// to work on, so the call does nothing.
void TF_TelemarketingAtendimento::adicionaProduto(bool novoRegistro)
{
    dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    const bool linha = hasCurrentRow(&consulta);
    if (!linha && !novoRegistro)
        return;
    // A product sold by the unit must say how many pieces its package holds.
    if (linha && Global_Library->DBXConnection
                     .scalar(QStringLiteral("SELECT 1 FROM ZELTA_VEN.PRODUTO P WHERE "
                                            "coalesce(P.CODIGO_UNIDADE_PESO,P.CODIGO_UNIDADE_MEDIDA) = 'UN'"
                                            " AND ((P.QUANTIDADE_EMBALAGEM = 0) OR (P.QUANTIDADE_EMBALAGEM IS NULL))"
                                            " AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"),
                             {{QStringLiteral("SEQUENCIAL_PRODUTO"),
                               consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value()}})
                     .isValid()) {
        framework::prompt(
            {framework::PromptKind::Error, framework::PromptButtons::Ok, QStringLiteral("Atenção"),
             QStringLiteral("Atenção!\rNão foi informado a \"Quantidade de Peças por Embalagem\" do produto ") +
                 consulta.fieldByName(QStringLiteral("DESCRICAO")).asString() +
                 QStringLiteral("\rVerfique no cadastro de \"Produto\", Aba Geral, sub-Aba Expedição o campo "
                                "\"Qde Peças Embalagem\"")});
        throw framework::SilentStop();
    }
    // Tested again because btnEditarRegistroClick comes straight here and does not pass through
    // incluirProduto.
    if (faltaQtdePretendida())
        throw framework::SilentStop();

    concluiAbertura(); // the dialog's product search reads keyed list 12
    // The unique_ptr owns the dialog although it also has a parent, so each throw below destroys
    // it at once instead of leaving it until the screen closes.
    auto dialog = std::make_unique<TF_TelemarketingPedidoItem>(*this, this);
    dialog->edtCodigoProduto->setReadOnly(!novoRegistro);
    QPalette codePalette = dialog->edtCodigoProduto->palette();
    // A code box that cannot be edited takes the button colour, so it looks as locked as it is.
    codePalette.setColor(QPalette::Base, novoRegistro ? QColor(Qt::white) : codePalette.color(QPalette::Button));
    dialog->edtCodigoProduto->setPalette(codePalette);
    dialog->btnProduto->setEnabled(novoRegistro);
    if (clienteBloqueado(codigoCliente()))
        throw framework::SilentStop();

    // Ties the dialog to the consultation by dataset and field names, which is why the quantity is
    // read from the consultation's row once the dialog is closed. A renamed column must be changed
    // here too.
    dialog->DS_TempItem = DM->DTS_ConsultaPrecos;
    dialog->FieldDescricao = QStringLiteral("DESCRICAO");
    dialog->FieldTipoMedida = QStringLiteral("UNIDADE_MEDIDA_PEDIDO");
    dialog->FieldCodigoProduto = QStringLiteral("CODIGO_PRODUTO");
    dialog->FieldValorUnitario = QStringLiteral("VALOR_UNITARIO");
    dialog->FieldValorTotal = QStringLiteral("VALOR_TOTAL");
    dialog->FieldQuantidade = QStringLiteral("QUANTIDADE");
    dialog->FieldUnidadeEstoque = QStringLiteral("QTDE_DISPONIVEL_PRODUCAO");
    dialog->FieldPesoEstoque = QStringLiteral("PESO_DISPONIVEL_PRODUCAO");
    dialog->FieldObservacoes = QStringLiteral("OBSERVACAO_ITEM");
    // From here on the consultation has a row in edit or insert. It must be cancelled or posted
    // before the method ends, which the two state checks after the dialog do.
    if (linha)
        consulta.edit();
    else
        consulta.append(); // a blank row until the agent types the product's code in the dialog
    dataset::Field &valorUnitario = consulta.fieldByName(QStringLiteral("VALOR_UNITARIO"));
    // A price above 0 already on the row is kept; 0 or less is replaced by the default. A blank
    // row has no product yet, so it gets no price here.
    if (linha && valorUnitario.asFloat() <= 0)
        valorUnitario.setValue(
            orders::defaultUnitValue(consulta, vExibirQtdeNegociadaMixProduto, edtQtdePretendida->Value()));

    framework::showModal(dialog.get());
    const orders::OrderMode modo = modoEdicao() ? orders::OrderMode::Edit : orders::OrderMode::Insert;
    if (dialog->gravar) {
        // A new order only stages the product; a changed order also writes it to the order's items
        // and reopens that list to show the stored rows. The mix remainder is recalculated here
        // for edit mode because CDS_TempItemPedidoAfterPost does so for new orders alone.
        orders::ItemStaging itens(*DM, modo);
        itens.InsereProdutos();
        if (modoEdicao()) {
            itens.InsereItemPedido();
            DM->CDS_ItemPedidoEdicao->close();
            DM->CDS_ItemPedidoEdicao->open();
            if (vExibirQtdeNegociadaMixProduto && cabecalhoEmEdicao())
                recalculaRestanteMix();
        }
    } else if (consulta.fieldByName(QStringLiteral("QUANTIDADE")).asFloat() <= 0) {
        consulta.edit();
        consulta.fieldByName(QStringLiteral("VALOR_UNITARIO")).clear();
        consulta.fieldByName(QStringLiteral("QUANTIDADE")).clear();
    }
    // After this cancel the row is no longer in edit, so the stock update below is skipped for a
    // blank row.
    if (consulta.state() == dataset::DataSetState::Insert)
        consulta.cancel(); // no product was chosen
    // The stock figures are refreshed whether or not the agent saved, and become null when the
    // query finds nothing. This needs the dialog alive, since it owns the query; that is why it is
    // destroyed further down.
    if (consulta.state() == dataset::DataSetState::Edit) {
        dialog->AtualizarEstoqueVendas();
        const dataset::Query &estoque = *dialog->Q_EstoqueVendas;
        for (const QString &name :
             {QStringLiteral("QTDE_DISPONIVEL_PRODUCAO"), QStringLiteral("PESO_DISPONIVEL_PRODUCAO")})
            consulta.fieldByName(name).setValue(estoque.isEmpty() ? QVariant() : estoque.fieldByName(name).value());
        consulta.post();
    }
    atualizaLimiteCredito();
    dialog.reset();
    EdtPesquisa->setFocus();
    // Runs after the staging and the post, so the minimum prices and the flag for items below them
    // take the new item into account.
    ItemPreenchePrecoMinimo();
}

// Changing and deleting items ----------------------------------------------------------------------

void TF_TelemarketingAtendimento::btnEditarRegistroClick()
{
    dataset::ClientDataSet *itens = DM->CDS_Item;
    if (!hasCurrentRow(itens))
        return;
    dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    const bool filtrada = consulta.filtered();
    // The filter could hide the very product to be changed, so it is lifted for the search. Its
    // earlier setting is put back on the last line, which is also reached after an error because
    // the catch does not rethrow.
    consulta.setFiltered(false);
    try {
        const double campanha = itens->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).asFloat();
        // An item priced under another campaign needs the consultation opened for that campaign.
        // The switch happens only when the campaign list is open and contains it; otherwise the
        // product is looked for in the consultation as it stands.
        if (campanha != consultaParam(QStringLiteral("ID_CAMPANHA_FIFO")) && DM->CDS_Campanha->active() &&
            DM->CDS_Campanha->locate(QStringLiteral("ID_CAMPANHA_FIFO"), campanha)) {
            DBLkC_CampanhaFIFO->setKeyValue(campanha);
            DBLkC_CampanhaFIFOCloseUp();
            // Lifted once more in case the campaign handler has put a filter back.
            consulta.setFiltered(false);
        }
        // When the consultation does not hold the product, no dialog opens and no message is
        // shown.
        if (consulta.locate(QStringLiteral("CODIGO_PRODUTO"),
                            itens->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString()))
            adicionaProduto(false);
    } catch (const std::exception &error) {
        if (!dynamic_cast<const framework::SilentStop *>(&error))
            framework::showError(messageOf(error));
        cancelaEdicaoItens();
    }
    consulta.setFiltered(filtrada);
}

void TF_TelemarketingAtendimento::btnExcluirRegistroClick()
{
    dataset::ClientDataSet *itens = DM->CDS_Item;
    if (!hasCurrentRow(itens))
        return;
    if (framework::askYesNo(QStringLiteral("Deseja excluir o registro?"), QStringLiteral(".:Aviso:.")) !=
        framework::PromptAnswer::Yes)
        return;
    // Kept before the deletion, because the row it comes from may be gone when the consultation is
    // searched.
    const QString codigo = itens->fieldByName(QStringLiteral("CODIGO_PRODUTO")).asString();
    try {
        orders::ItemStaging(*DM, modoEdicao() ? orders::OrderMode::Edit : orders::OrderMode::Insert)
            .excluiItem(itens->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat());
        atualizaLimiteCredito();
    } catch (const std::exception &error) {
        framework::showError(messageOf(error));
    }
    // The consultation no longer shows the product as ordered.
    dataset::ClientDataSet &consulta = *DM->CDS_ConsultaPrecos;
    const bool filtrada = consulta.filtered();
    try {
        consulta.setFiltered(false);
        // Quantity, total and price are cleared together, so the row returns to the state of a
        // product nobody ordered. A product outside the consultation needs no change.
        if (consulta.locate(QStringLiteral("CODIGO_PRODUTO"), codigo)) {
            consulta.edit();
            for (const QString &name :
                 {QStringLiteral("QUANTIDADE"), QStringLiteral("VALOR_TOTAL"), QStringLiteral("VALOR_UNITARIO")})
                consulta.fieldByName(name).clear();
            consulta.post();
        }
    } catch (const std::exception &) {
    }
    consulta.setFiltered(filtrada);

    // Reopening loads the list again, so the test for an empty order below counts what remains
    // after the deletion.
    itens->close();
    itens->open();
    // With no items left, the selectors can be changed again and the edit list is reloaded. When
    // the campaign panel is showing, its handler runs again for the campaign still selected.
    if (itens->isEmpty()) {
        for (framework::DBLookupComboBox *box :
             {DBLookupComboBox1, DBLookupTabelaPreco, DBLookupComboBoxSelecionaAgente, DBLookupComboBox3})
            box->setEnabled(true);
        if (pnlCampanha->isVisible())
            DBLkC_CampanhaFIFOCloseUp();
        DM->CDS_ItemPedidoEdicao->close();
        DM->CDS_ItemPedidoEdicao->open();
    }
    // Switching off and on again makes the handler run for both states and rebuilds the product
    // view. It is called by hand because setChecked does not emit clicked in Qt. The box ends up
    // checked, whatever it was before.
    ckbTodosProdutos->setChecked(false);
    ckbTodosProdutosClick();
    ckbTodosProdutos->setChecked(true);
    ckbTodosProdutosClick();
    if (DM->CDS_TempItemPedido->active() && !DM->CDS_TempItemPedido->isEmpty())
        ItemPreenchePrecoMinimo();
}

void TF_TelemarketingAtendimento::sincronizaItensConsulta()
{
    orders::ItemStaging(*DM, modoEdicao() ? orders::OrderMode::Edit : orders::OrderMode::Insert)
        .sincronizaItensConsulta();
}

// The mix of a table negotiating a quantity per order -------------------------------------------

void TF_TelemarketingAtendimento::garantePedidoGravado()
{
    // Asks the server instead of the dataset, whose row may exist on screen alone. An invalid
    // scalar means the number is not stored yet, and gravaQtdePrevista saves the header.
    const QVariant gravado = Global_Library->DBXConnection.scalar(
        QStringLiteral("SELECT 1 FROM ZELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :SEQ_PEDIDO"),
        {{QStringLiteral("SEQ_PEDIDO"), DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()}});
    if (!gravado.isValid())
        gravaQtdePrevista();
}

void TF_TelemarketingAtendimento::gravaQtdePrevista()
{
    dataset::ClientDataSet &pedido = *DM->CDS_Pedido;
    if (!cabecalhoEmEdicao())
        pedido.edit();
    // In a mix the order is marked open, and the expected quantity is written only when the box is
    // above 0, so an empty box does not wipe a stored one. Otherwise both fields go to null.
    if (vExibirQtdeNegociadaMixProduto) {
        setCampoPedido(QStringLiteral("FECHADO"), 0);
        if (edtQtdePretendida->Value() > 0)
            setCampoPedido(QStringLiteral("QUANTIDADE_PREVISTA"), edtQtdePretendida->Value());
    } else if (pedido.active()) {
        setCampoPedido(QStringLiteral("FECHADO"), QVariant());
        setCampoPedido(QStringLiteral("QUANTIDADE_PREVISTA"), QVariant());
    }
    // The post runs the header's checks and can be refused. The header then returns to edit,
    // because recalculaRestanteMix and other steps do nothing while it is not being edited.
    pedido.post();
    pedido.edit();
}

// Sets what is still missing from the mix. With pelaNegociada the header's quantity leads and is
// copied to the box on screen; without it the box is left alone.
void TF_TelemarketingAtendimento::recalculaRestanteMix(bool pelaNegociada)
{
    if (!vExibirQtdeNegociadaMixProduto || !cabecalhoEmEdicao())
        return;
    const dataset::DataSet &pedido = *DM->CDS_Pedido;
    const double prevista = pedido.fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).asFloat();
    if (pelaNegociada) {
        const dataset::Field &fechado = pedido.fieldByName(QStringLiteral("FECHADO"));
        // Null is tested on its own because gravaQtdePrevista clears FECHADO for orders without a
        // mix; only an explicit 0 lets the recalculation go on.
        if (fechado.isNull() || fechado.asFloat() != 0)
            return;
        if (edtQtdePretendida->Value() != prevista)
            edtQtdePretendida->setValue(prevista);
    }
    const dataset::ClientDataSet &itens = itensDoPedido();
    const bool vazia = !itens.active() || itens.isEmpty();
    const double total = vazia ? 0 : itens.fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM")).asFloat();
    // An empty list gives 0 when pelaNegociada is set. Otherwise the remainder is worked out from
    // the expected quantity with a total of 0.
    setCampoPedido(QStringLiteral("RESTANTE_MIX_PRODUTO"),
                   pelaNegociada && vazia ? 0.0 : orders::restanteMixProduto(prevista, total));
}

void TF_TelemarketingAtendimento::edtQtdePretendidaExit()
{
    destacaFaixaPretendida();
    // Writes the typed quantity to the header without posting it, so it is stored with the next
    // save. Unlike gravaQtdePrevista, this also writes a 0.
    if (vExibirQtdeNegociadaMixProduto && hasCurrentRow(DM->CDS_ConsultaPrecos) && cabecalhoEmEdicao()) {
        setCampoPedido(QStringLiteral("FECHADO"), 0);
        setCampoPedido(QStringLiteral("QUANTIDADE_PREVISTA"), edtQtdePretendida->Value());
    }
}

// Recalculates the mix prices. With a quantity still missing, the agent first decides whether to
// accept what has been ordered so far; on "No" the prices stay as they are.
void TF_TelemarketingAtendimento::btnCalcularClick()
{
    DM->CDS_TempItemPedido->cancel();
    const dataset::DataSet &pedido = *DM->CDS_Pedido;
    dataset::ClientDataSet &itens = itensDoPedido();
    if (pedido.fieldByName(QStringLiteral("RESTANTE_MIX_PRODUTO")).asFloat() > 0) {
        const framework::PromptAnswer resposta = framework::askYesNo(QStringLiteral(
            "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
            "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista)."));
        if (resposta != framework::PromptAnswer::Yes) {
            const dataset::ClientDataSet &preenchidos = modoEdicao() ? *DM->CDS_TempItemPedido
                                                                     : *DM->CDS_ItemPedidoEdicao;
            if (preenchidos.active() && !preenchidos.isEmpty())
                ItemPreenchePrecoMinimo();
            return;
        }
        if (cabecalhoEmEdicao()) {
            // The quantity ordered becomes the expected one: with 100 expected and 80 listed,
            // QUANTIDADE_PREVISTA turns into 80 and the remainder into 0. Pressing the button
            // again then asks nothing, as long as the remainder stays 0.
            setCampoPedido(QStringLiteral("QUANTIDADE_PREVISTA"),
                           itens.isEmpty() ? 0.0
                                           : itens.fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM")).asFloat());
            setCampoPedido(QStringLiteral("RESTANTE_MIX_PRODUTO"), 0.0);
        }
    }
    // Must come after the expected quantity has been settled and before the product view is
    // rebuilt and the minimum prices are filled in, so both work from the new prices.
    recalculaPrecosMix();
    ckbTodosProdutos->setChecked(false);
    ckbTodosProdutosClick();
    ckbTodosProdutos->setChecked(true);
    ckbTodosProdutosClick();
    ItemPreenchePrecoMinimo();
}

void TF_TelemarketingAtendimento::recalculaPrecosMix() { orders::recalculaPrecosMix(*DM, itensDoPedido()); }

// Minimum prices ------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::ItemPreenchePrecoMinimo()
{
    if (!DM->CDS_Item || !orders::showsMinimumPrices(*DM->CDS_Pedido))
        return;
    // A price table with a variation per unit sold hides the panel, but the minimum prices below
    // are still worked out.
    if (DM->cds_tabelapreco->active() && DM->cds_tabelapreco->currentRow() >= 0 &&
        DM->cds_tabelapreco->fieldByName(QStringLiteral("VARIACAO_UNIDADE_VENDIDA")).asFloat() > 0)
        pnlPrecoMinimo->setVisible(false);
    orders::ItemPreenchePrecoMinimo(*DM, *DM->CDS_Item,
                                    {modoEdicao() ? orders::OrderMode::Edit : orders::OrderMode::Insert,
                                     vExibirQtdeNegociadaMixProduto, keyOf(DBLookupTabelaPreco),
                                     keyOf(DBLkC_CampanhaFIFO)});
    // Evaluated after the prices are filled in. finalizarPedido passes this flag on when it
    // decides whether a changed order is marked closed.
    vExisteValorAbaixoMinimo = orders::verificaPrecoMinimo(*DM->CDS_Pedido, *DM->CDS_Item, vExisteValorAbaixoMinimo);
}

// Hooks of the item lists ----------------------------------------------------------------------------

void TF_TelemarketingAtendimento::Q_TempItemPedidoBeforeOpen(dataset::DataSet &)
{
    // Set on each opening, so the query follows the price table currently in the header; without a
    // current header row the parameter is null.
    DM->Q_TempItemPedido->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))
        .setValue(DM->CDS_Pedido->active() && DM->CDS_Pedido->currentRow() >= 0
                      ? DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).value()
                      : QVariant());
}

void TF_TelemarketingAtendimento::Q_TempItemPedidoAfterScroll(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoAfterOpen(dataset::DataSet &)
{
    // New orders only: in edit mode adicionaProduto takes care of the remainder.
    if (!modoEdicao())
        recalculaRestanteMix();
}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoBeforePost(dataset::DataSet &item)
{
    // itemRegras holds its own copy of the mix flag, so it is brought up to date before each
    // check; otherwise the item could be judged by the rule of a table chosen earlier.
    itemRegras.vExibirQtdeNegociadaMixProduto = vExibirQtdeNegociadaMixProduto;
    orders::checkItem(*DM, item, orders::OrderMode::Insert, itemRegras);
}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoAfterPost(dataset::DataSet &)
{
    // Once an item of a new order is staged, the remainder is brought up to date and
    // travaCabecalho is called; btnExcluirRegistroClick enables the selectors again when the list
    // is empty.
    if (!modoEdicao()) {
        recalculaRestanteMix();
        travaCabecalho();
    }
}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoAfterScroll(dataset::DataSet &) { atualizaBotoesItens(); }

// "Editar Registro" and "Excluir Registro" need an item; "&Calcular" a staged one of a mix table.
void TF_TelemarketingAtendimento::atualizaBotoesItens()
{
    const bool itemAtual = hasCurrentRow(DM->CDS_Item);
    btnEditarRegistro->setEnabled(itemAtual);
    btnExcluirRegistro->setEnabled(itemAtual);
    btnCalcular->setEnabled(vExibirQtdeNegociadaMixProduto && hasCurrentRow(DM->CDS_TempItemPedido));
}

void TF_TelemarketingAtendimento::CDS_ItemPedidoEdicaoBeforePost(dataset::DataSet &item)
{
    itemRegras.vExibirQtdeNegociadaMixProduto = vExibirQtdeNegociadaMixProduto;
    // The same check as for staged items, but with OrderMode::Edit, since this list belongs to an
    // order being changed.
    orders::checkItem(*DM, item, orders::OrderMode::Edit, itemRegras);
}

void TF_TelemarketingAtendimento::CDS_ItemPedidoEdicaoBeforeDelete(dataset::DataSet &item)
{
    // Both conditions are needed: a cut of 10 with quantity 0 cannot be deleted, while a cut of 10
    // with quantity 5 can. The throw stops the deletion before it happens, also when excluiPedido
    // is emptying the list.
    if (item.fieldByName(QStringLiteral("QUANTIDADE_CORTE")).asFloat() > 0 &&
        item.fieldByName(QStringLiteral("QUANTIDADE")).asFloat() == 0) {
        framework::showSystemWarning(
            QStringLiteral("Não é permitido deletar este produto pois o mesmo possui corte automático"));
        throw framework::SilentStop();
    }
}
