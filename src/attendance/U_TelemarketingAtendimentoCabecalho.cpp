// The order header: how it is prepared when the screen opens, the defaults of a new order, the
// billing species, freight, campaigns and the lock of the header once items exist.

#include "attendance/U_TelemarketingAtendimento.h"

#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/DBLookupComboBox.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QWidget>

namespace {

// The current row's value of a field as a number; 0 when the dataset is closed, has no rows or
// the value is null.
double currentNumber(const dataset::DataSet &ds, const QString &field)
{
    if (!ds.active() || ds.currentRow() < 0)
        return 0;
    // A field the dataset does not have reads as 0 as well, so callers cannot tell a missing
    // column from a zero value.
    const dataset::Field *f = ds.findField(field);
    return f ? f->asFloat() : 0;
}

// The text counterpart of currentNumber: closed, empty or unknown gives an empty string, so
// comparisons such as TIPO with "CT" fail quietly instead of raising an error.
QString currentText(const dataset::DataSet &ds, const QString &field)
{
    if (!ds.active() || ds.currentRow() < 0)
        return {};
    const dataset::Field *f = ds.findField(field);
    return f ? f->asString() : QString();
}

// Turns the selector's key into a number, with 0 standing for "nothing selected". The callers
// compare with 0 or store the 0 as the last selection.
double keyOf(const framework::DBLookupComboBox *box) { return box->hasKey() ? box->keyValue().toDouble() : 0; }

} // namespace

// Helpers -----------------------------------------------------------------------------------------

bool TF_TelemarketingAtendimento::cabecalhoEmEdicao() const
{
    // Tells whether the order row accepts writes. Helpers that may also run while the order is
    // just being browsed (freight, card situation, desired quantity) ask this before they call
    // setCampoPedido.
    const dataset::DataSetState state = DM->CDS_Pedido->state();
    return state == dataset::DataSetState::Edit || state == dataset::DataSetState::Insert;
}

// Writes straight into the current order row without looking at the dataset's state. The caller
// has to be inside an insert or edit, or test cabecalhoEmEdicao first.
void TF_TelemarketingAtendimento::setCampoPedido(const QString &field, const QVariant &value)
{
    DM->CDS_Pedido->fieldByName(field).setValue(value);
}

// Reads the value last bound to the price query, not what the selectors show now. A non-zero
// result therefore means the consultation was already given that parameter.
double TF_TelemarketingAtendimento::consultaParam(const QString &name) const
{
    return DM->Q_ConsultaPrecos->paramByName(name).value().toDouble();
}

// Loads the payment conditions of the price table on the current row of cds_tabelapreco. Moving
// that cursor and calling this again gives the conditions of another table, which is how
// preparaPedido tries the tables one by one.
void TF_TelemarketingAtendimento::reabreCondicoes()
{
    data::reopen(*DM->CDS_CondicaoPagamento, *DM->Q_CondicaoPagamento,
                 {{"codigo_empresa", codigoEmpresa()},
                  {"CODIGO_CLIENTE", codigoCliente()},
                  {"numero_tabela", currentText(*DM->cds_tabelapreco, QStringLiteral("NUMERO_TABELA"))}});
}

// Derives two exclusive flags from the current price table. With VARIACAO_UNIDADE_VENDIDA 1 and
// type "P" the quantity is negotiated over the product mix, with 1 and "I" per item. Any other
// pair, or no current table, leaves both false. It must run again whenever the current table
// changes.
void TF_TelemarketingAtendimento::lerNegociacaoTabela()
{
    const int variacao = int(currentNumber(*DM->cds_tabelapreco, QStringLiteral("VARIACAO_UNIDADE_VENDIDA")));
    const QString tipo = currentText(*DM->cds_tabelapreco, QStringLiteral("TIPO_QTDE_NEGOCIADA"));
    vExibirQtdeNegociadaMixProduto = variacao == 1 && tipo == u"P";
    vQtdeNegociadaPorItem = variacao == 1 && tipo == u"I";
}

// The answer depends on the current rows of the payment conditions and the categories, so both
// should be positioned first; a list without a current row goes into the search as 0.
double TF_TelemarketingAtendimento::especieCobrancaPadrao()
{
    return DM->buscaEspecieCobrancaPadrao(currentNumber(*DM->CDS_CondicaoPagamento, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")),
                                          currentNumber(*DM->CDS_Categoria, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")),
                                          codigoCliente(), codigoEmpresa());
}

// Reloads the billing species for the customer, representative and current payment condition.
// Callers pass 0 as the species when the company does not search for a default.
void TF_TelemarketingAtendimento::reabreCobranca(double especie)
{
    data::reopen(*DM->CDS_Cobranca, *DM->Q_Cobranca,
                 {{"codigo_cliente", codigoCliente()},
                  {"codigo_representante", codigoRepresentante()},
                  {"ID_ESPECIE_COBRANCA", especie},
                  {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                   currentNumber(*DM->CDS_CondicaoPagamento, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
}

namespace {
// Any non-zero parameter switches the search on. While Q_ParametrosVendas is closed this reads
// false, so the query has to be opened before the billing steps.
bool buscaEspecieVenda(const TDMTelemarketing &dm)
{
    return currentNumber(*dm.Q_ParametrosVendas, QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")) != 0;
}
} // namespace

// Opening the header ------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::preparaPedido()
{
    // The steps below build on each other: parameters, agent, price table, conditions, campaigns
    // and prices, and finally the order row. An exception in any of them reaches the handler at
    // the end, which drops a pending order row.
    try {
        EdtPesquisa->clear();
        // A new order passes this 0 on to ConsultaTabelaPreco; an order being changed replaces it
        // with its own table further down.
        ultimaTabelaSelecionada = 0;
        ultimaCategoriaSelecionada = 0;
        const double empresa = codigoEmpresa();
        const double cliente = codigoCliente();
        // Both parameter sets come first because the search for price tables below already reads
        // TABELA_PRECO_DESCENTRALIZADA from them.
        data::reopen(*DM->cds_parametro, *DM->Q_Parametro, {{"CODIGO_EMPRESA", empresa}});
        data::reopen(*DM->Q_ParametrosVendas, {{"CODIGO_EMPRESA", empresa}});

        data::reopen(*DM->CDS_Agente, *DM->Q_Agente, {{"CODIGO_CLIENTE", cliente}});
        // Without an agent row the opening ends here. The message has been shown by then, so
        // SilentStop just unwinds through the handler below to the caller.
        if (DM->CDS_Agente->isEmpty()) {
            framework::showError(QStringLiteral("O usuário que está operando o Sistema necessita ser um Agente de Vendas! "));
            throw framework::SilentStop();
        }
        DBLookupComboBoxSelecionaAgente->setEnabled(true);
        DBLookupComboBoxSelecionaAgente->setKeyValue(data::openCall().codigoRepresentante);
        const bool edicao = modoEdicao();
        const dataset::ClientDataSet &compra = *DM->CDS_UltimasCompras;
        if (edicao) {
            DBLookupComboBoxSelecionaAgente->setEnabled(false);
            // The table of the order being changed comes from the current row of the last
            // purchases; when that gives 0, the value carried by the open call is used.
            ultimaTabelaSelecionada = currentNumber(compra, QStringLiteral("SEQUENCIAL_TABELA_PRECO"));
            if (ultimaTabelaSelecionada == 0)
                ultimaTabelaSelecionada = data::openCall().tab_preco;
        }

        DM->ConsultaTabelaPreco(cliente, codigoRepresentante(),
                                currentNumber(*DM->Q_ParametrosVendas, QStringLiteral("TABELA_PRECO_DESCENTRALIZADA")),
                                empresa, ultimaTabelaSelecionada);

        // The first table that may be used (released, or any table of the order being changed)
        // and has payment conditions for the customer.
        dataset::ClientDataSet &tabelas = *DM->cds_tabelapreco;
        // The loop must leave the cursor on the accepted table, because the campaigns, prices and
        // negotiation flags read the current row afterwards. For example, if the first table is
        // not "L", the second is "L" without conditions and the third is "L" with conditions, the
        // cursor and the loaded conditions both end on the third.
        bool encontrada = false;
        for (tabelas.first(); !tabelas.eof() && !encontrada; ) {
            if (edicao || currentText(tabelas, QStringLiteral("SITUACAO")) == u"L") {
                reabreCondicoes();
                if (!DM->CDS_CondicaoPagamento->isEmpty()) {
                    encontrada = true;
                    if (edicao) {
                        // An order being changed shows the condition it was made with, even though
                        // the list was loaded for the table found. A missing row or a null value
                        // falls back to the condition of the open call, and the selector is then
                        // locked.
                        QVariant condicao = compra.active() && compra.currentRow() >= 0
                                                ? compra.fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).value()
                                                : QVariant();
                        if (condicao.isNull())
                            condicao = data::openCall().cond_pagamento;
                        DBLookupComboBox1->setKeyValue(condicao);
                        DBLookupComboBox1->setEnabled(false);
                    } else {
                        // A new order starts with the first condition of the list, and the user
                        // may choose another.
                        DBLookupComboBox1->setKeyValue(
                            DM->CDS_CondicaoPagamento->fieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).value());
                        DBLookupComboBox1->setEnabled(true);
                    }
                    // Leaves before next() is called; one more step would move the cursor off the
                    // table whose conditions were just loaded.
                    break;
                }
            }
            // Reached when the table is not released or has no conditions for this customer.
            tabelas.next();
        }

        // Both selectors are opened first; the edit branches here and in defineCategoriaPadrao
        // lock them again, so these calls have to stay ahead of them.
        DBLookupTabelaPreco->setEnabled(true);
        DBLookupComboBox3->setEnabled(true);
        const bool consultaComParametros = consultaParam(QStringLiteral("sequencial_condicao_pagamento")) != 0
                                           && consultaParam(QStringLiteral("sequencial_tabela_preco")) != 0;
        // What is enough to load prices differs by mode. A changed order needs just a non-empty
        // table list, even when none of its tables has conditions; a new order needs a table
        // accepted by the loop. In either mode, a condition and table already bound to the price
        // query also suffice.
        const bool tabelaDisponivel = (edicao ? !tabelas.isEmpty() : encontrada) || consultaComParametros;
        if (tabelaDisponivel) {
            if (edicao) {
                QVariant tabela = compra.active() && compra.currentRow() >= 0
                                      ? compra.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).value()
                                      : QVariant();
                if (tabela.isNull())
                    tabela = data::openCall().tab_preco;
                DBLookupTabelaPreco->setKeyValue(tabela);
                DBLookupTabelaPreco->setEnabled(false);
            } else if (encontrada) {
                // When the prices are loaded on the strength of the earlier parameters alone, this
                // is skipped and the selector keeps the key it had.
                DBLookupTabelaPreco->setKeyValue(tabelas.fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).value());
            }
            // Taken after the selector is set, so it holds the table really shown. The trip
            // through qint64 drops any fraction, and no selection gives 0.
            ultimaTabelaSelecionada = double(qint64(keyOf(DBLookupTabelaPreco)));
            // Campaigns go before prices because the price query takes ID_CAMPANHA_FIFO from the
            // current campaign row.
            carregaCampanhas();
            carregaConsultaPrecos();
        } else {
            // carregaConsultaPrecos sets the default category itself; this branch loads no prices,
            // so it has to ask for it directly. The caption then names the first choice still to
            // be made, table before condition.
            defineCategoriaPadrao();
            if (!DBLookupTabelaPreco->hasKey())
                mostraGradeProdutos(false, QStringLiteral("Selecione a tabela de preco..."));
            else if (!DBLookupComboBox1->hasKey())
                mostraGradeProdutos(false, QStringLiteral("Selecione a condição de pagamento..."));
            else
                mostraGradeProdutos(false, QString());
        }

        // Runs once the table cursor has settled. ajustaQtdePretendida shows or hides the desired
        // quantity from the flag set here, so the two calls cannot change places.
        lerNegociacaoTabela();
        ajustaQtdePretendida();

        data::reopen(*DM->Q_ParametroVenda, {{"CODIGO_EMPRESA", empresa}});
        // Must be open before abreQuerys, which selects the order by this customer's code, and
        // before a row is appended, since the new order's customer is read from here.
        data::reopen(*DM->CDS_ClientePedido, *DM->Q_ClientePedido,
                     {{"CODIGO_CLIENTE", cliente}, {"PEDIDO", QStringLiteral("N")}, {"ATENDIMENTO", QStringLiteral("S")}});
        TelemarketingPedidoAtendimento = true;
        DBLkC_CampanhaFIFO->setEnabled(!edicao);
        // Reopens CDS_Pedido, so the edit or append below has to come after it.
        abreQuerys();

        if (edicao) {
            DM->CDS_Pedido->edit();
            // CDS_Item and DTS_Item point at the item set of the current mode: the saved items of
            // the order being changed, or the temporary items of a new one. bindItemDataSet is
            // called after the switch so that it works with the right set.
            DM->CDS_Item = DM->CDS_ItemPedidoEdicao;
            DM->DTS_Item = DM->DTS_ItemPedidoEdicao;
            // isVisibleTo tells whether the editor would show once the window does, so the test
            // also works while the window itself is still hidden, where isVisible would give
            // false.
            if (edtQtdePretendida->isVisibleTo(this))
                edtQtdePretendida->setValue(DM->CDS_Pedido->fieldByName(QStringLiteral("QUANTIDADE_PREVISTA")).asFloat());
        } else {
            DM->CDS_Pedido->append();
            DM->CDS_Item = DM->CDS_TempItemPedido;
            DM->DTS_Item = DM->DTS_TempItemPedido;
        }
        bindItemDataSet();
        // Read at the end because the category selector is filled along the way, during the price
        // loading or in the branch without a table.
        ultimaCategoriaSelecionada = double(qint64(keyOf(DBLookupComboBox3)));
    } catch (...) {
        // A failed opening must not leave a half-filled order pending. The state is tested first
        // because the row may not have been started yet, or the insert handler may have cancelled
        // it already. The exception then goes on to the caller.
        if (cabecalhoEmEdicao())
            DM->CDS_Pedido->cancel();
        throw;
    }
}

// The category the order takes by default; an order being changed keeps its own.
void TF_TelemarketingAtendimento::defineCategoriaPadrao()
{
    // Called in both modes although an order being changed ignores the result, because the call
    // also lists the categories the selector chooses from.
    const double padrao = DM->buscaCategoriasPedido(codigoCliente(), codigoRepresentante(), codigoEmpresa());
    if (!modoEdicao()) {
        // Without a default, the selector keeps its present key.
        if (padrao > 0)
            DBLookupComboBox3->setKeyValue(padrao);
        return;
    }
    // The order's category comes from the current row of the last purchases, then from the open
    // call, and is locked since it may not change any more.
    double categoria = currentNumber(*DM->CDS_UltimasCompras, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"));
    if (categoria == 0)
        categoria = data::openCall().cat_pedido;
    DBLookupComboBox3->setKeyValue(categoria);
    DBLookupComboBox3->setEnabled(false);
}

// Opens the order and the lookups around it. A new order binds 0 as its number; a changed one
// takes the number from the last purchases or, failing that, from SequencialPedidoEdicao.
void TF_TelemarketingAtendimento::abreQuerys()
{
    const double empresa = codigoEmpresa();
    const double cliente = codigoCliente();
    double pedido = 0;
    if (modoEdicao()) {
        pedido = currentNumber(*DM->CDS_UltimasCompras, QStringLiteral("SEQUENCIAL_PEDIDO"));
        if (pedido == 0)
            pedido = SequencialPedidoEdicao;
    }
    data::reopen(*DM->CDS_Pedido, *DM->Q_Pedido,
                 {{"CODIGO_EMPRESA", empresa},
                  {"CODIGO_CLIENTE", currentNumber(*DM->CDS_ClientePedido, QStringLiteral("CODIGO_CLIENTE"))},
                  {"SEQUENCIAL_PEDIDO", pedido}});
    // Puts the cursor on the order being changed, because the edit that follows in preparaPedido
    // acts on the current row.
    if (pedido > 0)
        DM->CDS_Pedido->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    data::reopen(*DM->Q_UltimoPedido, {{"CODIGO_EMPRESA", empresa}, {"CODIGO_CLIENTE", cliente}});
    data::reopen(*DM->Q_ParametrosVendas, {{"CODIGO_EMPRESA", empresa}});
    data::reopen(*DM->Q_Parametros, {{"CODIGO_EMPRESA", empresa}});
    data::reopen(*DM->CDS_LocalEntrega, *DM->Q_LocalEntrega, {{"CODIGO_CLIENTE", cliente}});
    // Without a table the categories are listed anyway; the price-table selector keeps showing
    // nothing, since a category number is no price table.
    if (keyOf(DBLookupTabelaPreco) <= 0)
        DM->buscaCategoriasPedido(cliente, codigoRepresentante(), empresa);
    // Uses the sales parameters reopened just above, and the categories and conditions loaded
    // earlier, to pick the default species.
    reabreCobranca(buscaEspecieVenda(*DM) ? especieCobrancaPadrao() : 0);
    data::reopen(*DM->Q_Cliente, {{"CODIGO_CLIENTE", cliente}, {"CODIGO_EMPRESA", empresa}});
    data::reopen(*DM->Q_ParametrosCallCenter, {{"CODIGO_EMPRESA", int(empresa)}});
    data::reopen(*DM->Q_TabelaCliente, {{"CODIGO_CLIENTE", cliente}});
    // Just the value 1 locks the species selector. Another non-zero value still has the default
    // searched but leaves the choice to the user.
    if (currentNumber(*DM->Q_ParametrosVendas, QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA")) == 1)
        DBLookupComboBox5->setEnabled(false);
}

// A new order -------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::CDS_PedidoAfterInsert(dataset::DataSet &)
{
    {
        // The boxes are set without emitting their signals, so no handler reacts while the new row
        // is still being filled. The inner block ends the blocking right after.
        const QSignalBlocker quietPrincipal(ckbEnderecoPrincipal);
        const QSignalBlocker quietOutro(ckbOutro);
        ckbEnderecoPrincipal->setChecked(true);
        ckbOutro->setChecked(false);
    }
    DBLookupComboBox2->setEnabled(false);

    setCampoPedido(QStringLiteral("CODIGO_REPRESENTANTE"), data::openCall().codigoRepresentante);
    const double cliente = currentNumber(*DM->CDS_ClientePedido, QStringLiteral("CODIGO_CLIENTE"));
    setCampoPedido(QStringLiteral("CODIGO_CLIENTE"), cliente);
    // Reopened for this customer because the sales region, delivery place and billing fields below
    // are copied from it.
    data::reopen(*DM->Q_Cliente, {{"CODIGO_CLIENTE", cliente}, {"CODIGO_EMPRESA", codigoEmpresa()}});

    // The number is drawn at insertion, not when the order is saved, because the order's key and
    // the credit queries below need it.
    const double pedido = F_Proximo_Sequencial(QStringLiteral("ZELTA_VEN.SQ_PEDIDO"));
    setCampoPedido(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido);
    // Formatting goes through an integer because QString::number on a double keeps six significant
    // digits: 1234567 would become "1.23457e+06".
    setCampoPedido(QStringLiteral("NUMERO_PEDIDO"), QString::number(qint64(pedido)));
    setCampoPedido(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa());
    const QString usuario = F_Usuario_Atual();
    setCampoPedido(QStringLiteral("USUARIO_DIGITACAO"), usuario);
    setCampoPedido(QStringLiteral("USUARIO_CRIACAO"), usuario);
    setCampoPedido(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"),
                   DM->Q_Cliente->fieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")).value());

    // The date comes from the server rather than the workstation, and its time is cut to midnight
    // for both arrival and issue.
    const QDateTime hoje = F_Data_Servidor().date().startOfDay();
    // Starting values of a new order; an empty QVariant writes null into its field.
    const std::pair<const char *, QVariant> defaults[] = {
        {"MERCADO", QStringLiteral("I")},        {"SITUACAO", QStringLiteral("A")},
        {"DATA_CHEGADA", hoje},                  {"DATA_EMISSAO", hoje},
        {"PERCENTUAL_FATURAMENTO", QStringLiteral("0")}, {"PERCENTUAL_RECEBIMENTO", QStringLiteral("0")},
        {"ORDEM_CARREGAMENTO", 0},               {"TIPO_FRETE", QStringLiteral("C")},
        {"DESCONTO_PROMOCIONAL", 0},             {"DESCONTO_ESPECIAL", 0},
        {"DESCONTO_DUPLICATA", 0},               {"PEDIDO_CLIENTE", QVariant()},
        {"OBS_CONT", QVariant()},                {"COBRAR_FRETE_VENDA", 0}};
    for (const auto &[field, value] : defaults)
        setCampoPedido(QLatin1String(field), value);

    // The freight step reads the customer and company from the order row, so both fields must be
    // set by now. It also reopens CDS_ModalidadePadrao, whose current row is copied just below.
    buscaEspecieCobrancaCliente();
    configuraFrete();
    if (DM->CDS_ModalidadePadrao->active() && DM->CDS_ModalidadePadrao->currentRow() >= 0)
        setCampoPedido(QStringLiteral("CODIGO_MODALIDADE_FRETE"),
                       DM->CDS_ModalidadePadrao->fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE")).value());

    const double categoria = DM->buscaCategoriasPedido(
        DM->CDS_Pedido->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(),
        DM->CDS_Pedido->fieldByName(QStringLiteral("CODIGO_REPRESENTANTE")).asFloat(),
        DM->CDS_Pedido->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    setCampoPedido(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), categoria);
    if (DM->CDS_Categoria->active() && DM->CDS_Categoria->currentRow() >= 0)
        setCampoPedido(QStringLiteral("DESCRICAO_CATEGORIA"), currentText(*DM->CDS_Categoria, QStringLiteral("DESCRICAO")));
    // An order cannot exist without a category. The row is cancelled before the stop, so nothing
    // stays pending when the exception passes through preparaPedido.
    if (categoria == 0) {
        DM->CDS_Pedido->cancel();
        throw framework::SilentStop();
    }

    setCampoPedido(QStringLiteral("LOCAL_ENTREGA"), DM->Q_Cliente->fieldByName(QStringLiteral("LOCAL_ENTREGA")).value());
    setCampoPedido(QStringLiteral("COBRANCA"), DM->Q_Cliente->fieldByName(QStringLiteral("COBRANCA")).value());
    // A closed list leaves the field untouched, while an open list without a current row writes 0.
    // The payment condition below works the same way.
    if (DM->cds_tabelapreco->active())
        setCampoPedido(QStringLiteral("SEQUENCIAL_TABELA_PRECO"),
                       currentNumber(*DM->cds_tabelapreco, QStringLiteral("SEQUENCIAL_TABELA_PRECO")));
    if (DM->CDS_CondicaoPagamento->active())
        setCampoPedido(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                       currentNumber(*DM->CDS_CondicaoPagamento, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")));
    // The customer's and the network's credit are loaded with the same three parameters, including
    // the number just drawn.
    for (auto [cache, query] : {std::pair{DM->CDS_Credito_Cliente, DM->Q_Credito_Cliente},
                                std::pair{DM->CDS_Credito_Rede, DM->Q_Credito_Rede}})
        data::reopen(*cache, *query,
                     {{"CODIGO_CLIENTE", cliente}, {"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", codigoEmpresa()}});

    // Stores the texts as the selectors show them now, so the selectors must already hold their
    // keys when the row is appended.
    setCampoPedido(QStringLiteral("PED_DESCRICAO_CATEGORIA"), DBLookupComboBox3->currentText());
    setCampoPedido(QStringLiteral("PED_DESCRICAO_TABELA_PRECO"), DBLookupTabelaPreco->currentText());
    setCampoPedido(QStringLiteral("PED_DESCRICAO_COND_PGTO"), DBLookupComboBox1->currentText());
    setCampoPedido(QStringLiteral("ORIGEM"), QStringLiteral("T"));
}

// Billing species ---------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::buscaEspecieCobrancaCliente()
{
    // There are two ways to the species. With the search on, the default found is selected and the
    // method ends. With it off, the customer's own default is used if the current payment
    // condition permits it, else the current row of the reloaded list.
    const bool busca = buscaEspecieVenda(*DM);
    const double padrao = busca ? especieCobrancaPadrao() : 0;
    // Reloaded before any key is set, because the last fallback below reads the current row of
    // this list.
    reabreCobranca(padrao);
    if (busca) {
        DBLookupComboBox5->setKeyValue(padrao);
        return;
    }
    const QVariant propria = Global_Library->DBXConnection.scalar(
        QStringLiteral("SELECT E.ID_ESPECIE_COBRANCA FROM ZELTA_FIN.ESPECIE_COBRANCA E, ZELTA_FIN.ESPECIE_COBRANCA_CLIENTE EC "
                       "WHERE EC.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND EC.CODIGO_CLIENTE = :CLIENTE AND EC.PADRAO = 1 "
                       "AND ZELTA_FIN.PKG_ESPECIE_COBRANCA__ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA, "
                       ":SEQUENCIAL_CONDICAO_PAGAMENTO) = 1"),
        {{QStringLiteral("CLIENTE"), codigoCliente()},
         {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
          currentNumber(*DM->CDS_CondicaoPagamento, QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
    // No matching default arrives here as an invalid or null value. If the list is empty too, the
    // key becomes 0.
    DBLookupComboBox5->setKeyValue(propria.isValid() && !propria.isNull()
                                       ? propria
                                       : QVariant(currentNumber(*DM->CDS_Cobranca, QStringLiteral("ID_ESPECIE_COBRANCA"))));
}

void TF_TelemarketingAtendimento::exibeSituacaoPagamento()
{
    if (!DM->CDS_Cobranca->active())
        return;
    const bool cartao = currentText(*DM->CDS_Cobranca, QStringLiteral("TIPO")) == u"CT";
    // The card row shows first and "Último Bloqueio" follows it; without it the latter moves up.
    pnlSituacaoPagamento->setVisible(cartao);
    // Fills in the waiting text just when the order is being edited and has no situation yet, so a
    // situation already recorded is kept.
    if (cartao && cabecalhoEmEdicao()
        && DM->CDS_Pedido->fieldByName(QStringLiteral("DESCRICAO_CARTAO_SITUACAO")).asString().isEmpty())
        setCampoPedido(QStringLiteral("DESCRICAO_CARTAO_SITUACAO"), QStringLiteral("Aguardando geração do link."));
}

void TF_TelemarketingAtendimento::DBLookupComboBox5CloseUp() { exibeSituacaoPagamento(); }

// Blocked customer --------------------------------------------------------------------------------

bool TF_TelemarketingAtendimento::clienteBloqueado(double codigo)
{
    // A card species skips the block check altogether, so the answer depends on the species
    // currently selected and not just on the customer.
    if (currentText(*DM->CDS_Cobranca, QStringLiteral("TIPO")) == u"CT")
        return false;
    // Only the latest history entry counts, with the higher id deciding between equal dates. A "B"
    // followed by a later entry of another type therefore no longer blocks, and a customer without
    // history passes.
    const QVariant tipo = Global_Library->DBXConnection.scalar(
        QStringLiteral("SELECT h.tipo FROM zelta_fin.historico_bloqueio_cliente h WHERE h.codigo_cliente = :CODIGO_CLIENTE "
                       "ORDER BY h.data DESC, h.id_historico_bloqueio DESC LIMIT 1"),
        {{QStringLiteral("CODIGO_CLIENTE"), codigo}});
    if (tipo.toString() != u"B")
        return false;
    framework::showError(QStringLiteral("Não é possível realizar esta operação com um Cliente Bloqueado!"));
    return true;
}

// True just when the setting reads as the number 1. A missing, null or non-numeric setting counts
// as off, and so does a failure while reading it, which is why the exception goes no further.
bool TF_TelemarketingAtendimento::ValidaTabelaPreco()
{
    try {
        const QVariant value = F_Config(QStringLiteral("UTILIZA_TABELA_PRECO"));
        return value.isValid() && !value.isNull() && value.toString().toDouble() == 1;
    } catch (...) {
        return false;
    }
}

// Freight -----------------------------------------------------------------------------------------

void TF_TelemarketingAtendimento::configuraFrete()
{
    const dataset::DataSet &pedido = *DM->CDS_Pedido;
    data::reopen(*DM->CDS_ModalidadePadrao, *DM->Q_ModalidadePadrao,
                 {{"codigo_cliente", currentNumber(pedido, QStringLiteral("CODIGO_CLIENTE"))},
                  {"CODIGO_EMPRESA", currentNumber(pedido, QStringLiteral("CODIGO_EMPRESA"))}});
    // A new order takes the first default mode of the customer; an order being changed keeps what
    // its selector holds.
    if (!modoEdicao() && !DM->CDS_ModalidadePadrao->isEmpty()) {
        DM->CDS_ModalidadePadrao->first();
        dblkModalidadeFrete->setKeyValue(
            DM->CDS_ModalidadePadrao->fieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE")).value());
    }
    const bool usaFrete = currentNumber(*DM->Q_ParametrosVendas, QStringLiteral("UTILIZA_FRETE_PEDIDO")) == 1;
    ckbCobrarFrete->setVisible(usaFrete);
    lblValorFrete->setVisible(usaFrete);
    edtValorFrete->setVisible(usaFrete);
    // The mode goes first because it may clear the charge box, and the next call locks or opens
    // the amount from the state of that box.
    aplicaModalidadeFrete();
    aplicaCobrancaFrete();
}

// Only freight paid by the sender (0) or by nobody in particular (3) may be charged to the customer.
void TF_TelemarketingAtendimento::aplicaModalidadeFrete()
{
    // A customer without a default mode reads as 0 and may thus be charged. With mode 1 the box is
    // cleared and disabled and the amount set to 0; with mode 3 the box is enabled and its tick
    // left alone.
    const double modalidade = currentNumber(*DM->CDS_ModalidadePadrao, QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    if (modalidade != 0 && modalidade != 3) {
        ckbCobrarFrete->setChecked(false);
        ckbCobrarFrete->setEnabled(false);
        if (cabecalhoEmEdicao())
            setCampoPedido(QStringLiteral("VALOR_FRETE"), 0);
    } else {
        ckbCobrarFrete->setEnabled(true);
    }
}

void TF_TelemarketingAtendimento::aplicaCobrancaFrete()
{
    // The tick alone decides whether the amount can be typed; the background colour follows it.
    const bool cobrar = ckbCobrarFrete->isChecked();
    edtValorFrete->setReadOnly(!cobrar);
    edtValorFrete->setStyleSheet(cobrar ? QStringLiteral("background: white;") : QStringLiteral("background: palette(button);"));
    // Written just for an amount above 0, so a null or zero amount causes no needless change to
    // the row.
    if (!cobrar && cabecalhoEmEdicao() && DM->CDS_Pedido->fieldByName(QStringLiteral("VALOR_FRETE")).asFloat() > 0)
        setCampoPedido(QStringLiteral("VALOR_FRETE"), 0);
}

// Campaigns and the header lock -------------------------------------------------------------------

void TF_TelemarketingAtendimento::carregaCampanhas()
{
    data::reopen(*DM->CDS_Campanha, *DM->Q_Campanha,
                 {{"CODIGO_ENTIDADE_REPRESENTANTE", data::openCall().codigoRepresentante},
                  {"NUMERO_TABELA", currentText(*DM->cds_tabelapreco, QStringLiteral("NUMERO_TABELA"))},
                  {"CODIGO_EMPRESA", codigoEmpresa()}});
    // With fewer than two campaigns there is nothing to choose, so the panel is hidden. The price
    // query reads the campaign dataset and not this selector, so a single campaign still reaches
    // it.
    if (DM->CDS_Campanha->recordCount() < 2) {
        pnlCampanha->setVisible(false);
        return;
    }
    pnlCampanha->setVisible(true);
    DBLkC_CampanhaFIFO->setEnabled(!modoEdicao());
    DM->CDS_Campanha->first();
    DBLkC_CampanhaFIFO->setKeyValue(DM->CDS_Campanha->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).value());
}

// Locks the four selectors as soon as a temporary item exists, since the items were priced under
// those choices. Calling it again after the last item is gone opens them.
void TF_TelemarketingAtendimento::travaCabecalho()
{
    const dataset::ClientDataSet &itens = *DM->CDS_TempItemPedido;
    const bool livre = !itens.active() || itens.isEmpty();
    for (framework::DBLookupComboBox *box :
         {DBLookupComboBox1, DBLookupTabelaPreco, DBLookupComboBoxSelecionaAgente, DBLookupComboBox3})
        box->setEnabled(livre);
}
