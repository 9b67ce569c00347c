/*
 * Moves products from the price consultation into a staged item table and from there into the
 * order, keeping the screen's lists in step with the server. Writes into the order go through one
 * wrapper that begins a transaction, commits it and reloads the staging list, or on failure rolls
 * back, restores the lists and rethrows. The writing steps take their values from the current row
 * of the staging list and from the order header, so the row must be positioned first. In Edit
 * mode, an item of a distributed order is also passed on to the distribution.
 */
#include "orders/ItemStaging.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/Error.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "orders/ChainDistribution.h"

namespace orders {

namespace {

const QString quantityRefusal = QStringLiteral("ATENÇÃO: A quantidade informada do produto");

db::Connection &connection() { return Global_Library->DBXConnection; }

// The integer cast keeps long codes in plain digits: 1234567 stays as it is, where QString::number
// on the double would give 1.23457e+06.
QString textOf(const dataset::Field &field)
{
    // Product codes: the consultation has them as numbers, the item lists as text.
    return field.isNumeric() ? QString::number(qint64(field.asFloat())) : field.asString();
}

// Database errors give their message(), other standard exceptions their what(). Anything else
// gives an empty text, in which refusedQuantityProduct finds no refusal.
QString messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const db::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return {};
    }
}

// Upsert of the consultation row into the staged items.
const QString stageRow = QStringLiteral(R"(
WITH alterado AS (
  UPDATE zelta_crm.temp_item_pedido
     SET quantidade = :QUANTIDADE::numeric, valor_unitario = :VALOR_UNITARIO::numeric,
         valor_total = :VALOR_TOTAL::numeric, tipo_unidade_medida = :TIPO_UNIDADE_MEDIDA::varchar,
         observacao = :OBSERVACAO::varchar
   WHERE sequencial_produto = :SEQUENCIAL_PRODUTO::numeric
  RETURNING 1)
INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, valor_unitario, modo_embarque,
                                        tipo_unidade_medida, valor_total, id_campanha_fifo, observacao)
SELECT :SEQUENCIAL_PRODUTO::numeric, :QUANTIDADE::numeric, :VALOR_UNITARIO::numeric, :MODO_EMBARQUE::varchar,
       :TIPO_UNIDADE_MEDIDA::varchar, :VALOR_TOTAL::numeric, :ID_CAMPANHA_FIFO::numeric, :OBSERVACAO::varchar
 WHERE NOT EXISTS (SELECT 1 FROM alterado))");

// The order's item of the product: changed when it exists, else included by the server.
const QString writeItem = QStringLiteral(R"(
WITH alterado AS (
  UPDATE zelta_ven.item_pedido
     SET quantidade = :quantidade::numeric, valor_unitario = :valor_unitario::numeric,
         tipo_unidade_medida = :tipo_unidade_medida::varchar, observacao = :observacao::varchar
   WHERE sequencial_pedido = :sequencial_pedido::numeric AND sequencial_produto = :sequencial_produto::numeric
  RETURNING 1)
SELECT zelta_crm.pkg_atendimento_callcenter__incluir_item_pedido(
         :sequencial_tabela_preco::numeric, :sequencial_produto::numeric, :codigo_empresa::numeric,
         :codigo_cliente::numeric, :sequencial_condicao_pagamento::numeric, :data_emissao::timestamp,
         :sequencial_linha::numeric, :sequencial_regiao_venda::numeric, :codigo_representante::numeric,
         :sequencial_pedido::numeric, :sequencial_produto_faturamento::numeric, :tipo_unidade_medida::varchar,
         :modo_embarque::varchar, :valor_unitario::numeric, :quantidade::numeric, :acrescimo_desconto::numeric,
         :tipo_acrescimo_desconto::varchar, :peso_minimo_negociado::numeric, :valor_unitario_minimo::numeric,
         :observacao::varchar, :id_campanha_fifo::numeric)
 WHERE NOT EXISTS (SELECT 1 FROM alterado))");

// The staged row keeps the key of the order item it became.
const QString storeItemKey = QStringLiteral(R"(
UPDATE zelta_crm.temp_item_pedido t
   SET sequencial_item_pedido = i.sequencial_item_pedido
  FROM zelta_ven.item_pedido i
 WHERE i.sequencial_pedido = :sequencial_pedido::numeric AND i.sequencial_produto = :sequencial_produto::numeric
   AND t.sequencial_produto = :sequencial_produto::numeric AND coalesce(t.sequencial_item_pedido, 0) = 0)");

// Rolls back what the connection still holds; a lost connection has lost it already.
void rollbackQuietly()
{
    // Runs before every begin in inTransaction and again in recover, so it must do nothing when no
    // transaction is open.
    try {
        if (connection().inTransaction())
            connection().rollback();
    } catch (const db::Error &) {
    }
}

// Every column of the item row that the consultation also has.
void copyItemColumns(const dataset::DataSet &item, dataset::DataSet &consulta)
{
    // Pairs columns by name, so their order may differ. The callers put the consultation into edit
    // state first and post it afterwards.
    for (int i = 0; i < item.fieldCount(); ++i)
        if (dataset::Field *target = consulta.findField(item.field(i).fieldName()))
            target->setValue(item.field(i).value());
}

} // namespace

ItemWriteStatements itemWriteStatements() { return {stageRow, writeItem, storeItemKey}; }

QString refusedQuantityProduct(const QString &serverMessage)
{
    // The code follows the fixed phrase directly. For code 1234, the eleven characters taken are a
    // blank, the four digits and six blanks, which trim to 1234. An empty result means the message
    // is not a quantity refusal.
    const qsizetype at = serverMessage.indexOf(quantityRefusal);
    if (at < 0)
        return {};
    // A blank, then the code padded to ten characters.
    return serverMessage.mid(at + quantityRefusal.size(), 11).trimmed();
}

ItemStaging::ItemStaging(TDMTelemarketing &dm, OrderMode mode) : dm_(dm), mode_(mode) {}

// The list holds fetched rows, so what SQL changed in the table shows only after closing and
// opening. A caller that needs a certain row locates it again afterwards.
void ItemStaging::reopenStaging()
{
    dataset::ClientDataSet &staging = *dm_.CDS_TempItemPedido;
    staging.close();
    staging.open();
}

// Reads the consultation's current row. When the product is staged already, MODO_EMBARQUE and
// ID_CAMPANHA_FIFO keep their first staged values, since only the insert half of the statement
// uses them.
void ItemStaging::stageConsultationRow()
{
    const dataset::DataSet &row = *dm_.CDS_ConsultaPrecos;
    const auto value = [&row](const char *name) { return row.fieldByName(QLatin1String(name)).value(); };
    // Only UN becomes U; every other unit, an empty one included, is staged as P, which the item
    // rules treat as sold by weight.
    const bool byUnit = row.fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).asString() == QLatin1String("UN");
    connection().execute(stageRow, {{QStringLiteral("SEQUENCIAL_PRODUTO"), value("SEQUENCIAL_PRODUTO")},
                                    {QStringLiteral("QUANTIDADE"), value("QUANTIDADE")},
                                    {QStringLiteral("VALOR_UNITARIO"), value("VALOR_UNITARIO")},
                                    {QStringLiteral("VALOR_TOTAL"), value("VALOR_TOTAL")},
                                    {QStringLiteral("TIPO_UNIDADE_MEDIDA"), byUnit ? QStringLiteral("U") : QStringLiteral("P")},
                                    {QStringLiteral("OBSERVACAO"), value("OBSERVACAO_ITEM")},
                                    {QStringLiteral("MODO_EMBARQUE"), value("FORMA_EXPEDICAO_PADRAO")},
                                    {QStringLiteral("ID_CAMPANHA_FIFO"), value("ID_CAMPANHA_FIFO")}});
}

// The update-or-include of the current staged row, for the order of the header; rows without
// quantity or table value are not written.
void ItemStaging::writeStagedRow()
{
    const dataset::DataSet &item = *dm_.CDS_TempItemPedido;
    const dataset::DataSet &pedido = *dm_.CDS_Pedido;
    const auto own = [&item](const char *name) { return item.fieldByName(QLatin1String(name)).value(); };
    const auto order = [&pedido](const char *name) { return pedido.fieldByName(QLatin1String(name)).value(); };
    // Returning here is no error: the transaction still commits, the staged row stays and the
    // order is left as it was.
    if (item.fieldByName(QStringLiteral("QUANTIDADE")).asFloat() <= 0 ||
        item.fieldByName(QStringLiteral("VALOR_UNITARIO_TABELA")).asFloat() <= 0)
        return;
    // The include function is called only when the UPDATE by order and product changed no row, so
    // saving a product twice changes one item instead of adding a second. An existing item takes
    // just quantity, unit value, unit type and note; the other parameters serve the include.
    connection().execute(
        writeItem,
        {{QStringLiteral("quantidade"), own("QUANTIDADE")},
         {QStringLiteral("valor_unitario"), own("VALOR_UNITARIO")},
         {QStringLiteral("tipo_unidade_medida"), own("TIPO_UNIDADE_MEDIDA")},
         {QStringLiteral("observacao"), own("OBSERVACAO_ITEM")},
         {QStringLiteral("sequencial_pedido"), order("SEQUENCIAL_PEDIDO")},
         {QStringLiteral("sequencial_produto"), own("SEQUENCIAL_PRODUTO")},
         {QStringLiteral("sequencial_tabela_preco"), order("SEQUENCIAL_TABELA_PRECO")},
         {QStringLiteral("codigo_empresa"), order("CODIGO_EMPRESA")},
         {QStringLiteral("codigo_cliente"), order("CODIGO_CLIENTE")},
         {QStringLiteral("sequencial_condicao_pagamento"), order("SEQUENCIAL_CONDICAO_PAGAMENTO")},
         {QStringLiteral("data_emissao"), order("DATA_EMISSAO")},
         {QStringLiteral("sequencial_linha"), own("SEQUENCIAL_LINHA")},
         {QStringLiteral("sequencial_regiao_venda"), order("SEQUENCIAL_REGIAO_VENDA")},
         {QStringLiteral("codigo_representante"), order("CODIGO_REPRESENTANTE")},
         {QStringLiteral("sequencial_produto_faturamento"), own("SEQUENCIAL_PRODUTO_FATURAMENTO")},
         {QStringLiteral("modo_embarque"), own("FORMA_EXPEDICAO_PADRAO")},
         {QStringLiteral("acrescimo_desconto"), own("ACRESCIMO_DESCONTO")},
         {QStringLiteral("tipo_acrescimo_desconto"), own("TIPO_ACRESCIMO_DESCONTO")},
         {QStringLiteral("peso_minimo_negociado"), own("PESO_MINIMO_NEGOCIADO")},
         {QStringLiteral("valor_unitario_minimo"), own("VALOR_UNITARIO_MINIMO")},
         {QStringLiteral("id_campanha_fifo"), own("ID_CAMPANHA_FIFO")}});
    // Must follow the write, as the key it copies exists only once the item is in the order.
    writeStagedRowKey();
    if (mode_ == OrderMode::Edit && pedido.fieldByName(QStringLiteral("DISTRIBUICAO_REDE")).asInteger() == 1)
        distributeWrittenItem();
}

// An item saved into a distributed order being changed goes to the order's stores as well.
void ItemStaging::distributeWrittenItem()
{
    const QVariant pedido = dm_.CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value();
    // The key is asked from the database because the staging list is not reloaded until after the
    // commit and may still show the item without one.
    const QVariant item = connection().scalar(
        QStringLiteral(
            "SELECT sequencial_item_pedido FROM zelta_ven.item_pedido WHERE sequencial_pedido = :sequencial_pedido"
            " AND sequencial_produto = :sequencial_produto"),
        {{QStringLiteral("sequencial_pedido"), pedido},
         {QStringLiteral("sequencial_produto"),
          dm_.CDS_TempItemPedido->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value()}});
    if (!item.isNull())
        distribuicao::incluiItem(pedido.toDouble(), item.toDouble());
}

// Touches only staged rows whose key is null or 0, so repeating it for an item written earlier
// changes nothing.
void ItemStaging::writeStagedRowKey()
{
    connection().execute(storeItemKey,
                         {{QStringLiteral("sequencial_pedido"), dm_.CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()},
                          {QStringLiteral("sequencial_produto"),
                           dm_.CDS_TempItemPedido->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).value()}});
}

// The product is a reference because InsereItemPedido changes its variable while the write runs:
// if the second of three rows fails, recover gets the second row's product, where a copy would
// still hold 0.
void ItemStaging::inTransaction(const double &product, const std::function<void()> &write)
{
    // Discards a transaction left open on the shared connection, so callers must not hold
    // uncommitted work when they come here.
    rollbackQuietly();
    try {
        connection().begin();
        write();
        connection().commit();
    } catch (...) {
        // recover keeps its own standard exceptions to itself, so the rethrow below passes on the
        // first error.
        recover(product, messageOf(std::current_exception()));
        throw;
    }
    // Stands outside the try because the data is committed by now: a failed reload reaches the
    // caller without running recover.
    reopenStaging();
}

// Stages the consultation row and writes it to the order in one transaction, so a throw in any
// step undoes both. A refusal of the rules returns false; other errors reach the caller after
// recover.
bool ItemStaging::InsereProdutos()
{
    const dataset::DataSet &consulta = *dm_.CDS_ConsultaPrecos;
    const double product = consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat();
    dataset::ClientDataSet &staging = *dm_.CDS_TempItemPedido;
    try {
        inTransaction(product, [&] {
            stageConsultationRow();
            // The row was staged by SQL, so the list must be reloaded before the product can be
            // located in it.
            reopenStaging();
            if (!staging.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product))
                throw dataset::Error(QStringLiteral("O produto %1 não foi encontrado entre os itens do pedido.")
                                         .arg(textOf(consulta.fieldByName(QStringLiteral("CODIGO_PRODUTO")))));
            staging.edit();
            staging.post();
            staging.edit();
            // Depends on the locate above, as it takes its values from the current staged row.
            writeStagedRow();
        });
    } catch (const framework::SilentStop &) {
        // A refusal of the rules: the agent was told, and the product is as it was.
        return false;
    }
    return true;
}

void ItemStaging::P_Incluir_item_Pedido()
{
    dataset::ClientDataSet &staging = *dm_.CDS_TempItemPedido;
    if (!staging.active() || staging.isEmpty())
        return;
    // Writes the current staged row as it stands, without staging the consultation again.
    inTransaction(staging.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat(), [this] { writeStagedRow(); });
}

void ItemStaging::InsereItemPedido()
{
    dataset::ClientDataSet &staging = *dm_.CDS_TempItemPedido;
    if (!staging.active() || staging.isEmpty())
        return;
    double product = 0;
    // One transaction covers all staged rows, so a failure in a later row also undoes the earlier
    // ones.
    inTransaction(product, [&] {
        for (int row = 0; row < staging.recordCount(); ++row) {
            staging.moveTo(row);
            // Set before the row is posted and written, so that a failure in either step is
            // recovered for this product.
            product = staging.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat();
            staging.edit();
            staging.post();
            writeStagedRow();
        }
    });
}

// After a failed write: the server has the product as it was before (the transaction is gone),
// except that a refused quantity takes the product out of staging and order. The lists and the
// consultation row are brought back to what the server holds. A further failure (the connection
// may be lost) must not hide the first one from the agent.
void ItemStaging::recover(double product, const QString &message)
{
    // The failed transaction has to end first, because PostgreSQL refuses further statements in a
    // transaction after an error.
    rollbackQuietly();
    try {
        const QString refused = refusedQuantityProduct(message);
        if (!refused.isEmpty()) {
            // The deletions need a transaction of their own, since the failed one is gone. The
            // staged row is found through the code in the message, the order item through the
            // product key of the write.
            db::Transaction transaction(connection());
            connection().execute(
                QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido i WHERE i.sequencial_produto = (SELECT max(sequencial_produto)"
                               " FROM zelta_ven.produto WHERE codigo_Produto = TRIM(zelta.so_numero(:codigo_produto::text)))"),
                {{QStringLiteral("codigo_produto"), refused}});
            connection().execute(QStringLiteral("DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :sequencial_pedido"
                                                " AND sequencial_produto = :sequencial_produto"),
                                 {{QStringLiteral("sequencial_pedido"), dm_.CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).value()},
                                  {QStringLiteral("sequencial_produto"), product}});
            transaction.commit();
        }
        reopenStaging();
        if (mode_ == OrderMode::Edit && dm_.CDS_ItemPedidoEdicao->active()) {
            // Drops pending changes before the refresh, so that the list shows the server's values
            // and not the refused ones.
            dm_.CDS_ItemPedidoEdicao->cancel();
            dm_.CDS_ItemPedidoEdicao->refresh();
        }
        // Must come after reopenStaging, because it copies from the reloaded list.
        showStagedInConsultation(product);
    } catch (const std::exception &) {
    }
}

// The consultation row of the product shows its staged quantity and price, or none.
void ItemStaging::showStagedInConsultation(double product)
{
    // Works only on the consultation's current row and does not search for the product, so a row
    // of another product stays untouched.
    dataset::ClientDataSet &consulta = *dm_.CDS_ConsultaPrecos;
    if (!consulta.active() || consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat() != product)
        return;
    consulta.cancel();
    consulta.edit();
    // Emptied before the lookup, so that quantity and unit stay blank when the product is no
    // longer staged.
    consulta.fieldByName(QStringLiteral("QUANTIDADE")).clear();
    consulta.fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).clear();
    dataset::ClientDataSet &staging = *dm_.CDS_TempItemPedido;
    if (staging.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product))
        copyItemColumns(staging, consulta);
    consulta.post();
}

// Empties the whole staged table, with no filter by product or order, and only while a new order
// is taken. In Edit mode, or with a closed or empty list, it does nothing.
void ItemStaging::limpaTempItem()
{
    dataset::ClientDataSet &staging = *dm_.CDS_TempItemPedido;
    if (mode_ != OrderMode::Insert || !staging.active() || staging.isEmpty())
        return;
    connection().execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido i"));
    reopenStaging();
}

// Both deletions share one transaction, so the item leaves staging and order together. The open
// lists are not reloaded here.
void ItemStaging::excluiItem(double sequencialItemPedido)
{
    db::Transaction transaction(connection());
    const db::Params key{{QStringLiteral("SEQ_ITEM_PEDIDO"), sequencialItemPedido}};
    connection().execute(QStringLiteral("DELETE FROM ZELTA_CRM.TEMP_ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO"), key);
    connection().execute(QStringLiteral("DELETE FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQ_ITEM_PEDIDO"), key);
    transaction.commit();
}

// Carries the order's items over to the consultation rows of the same products. The item list
// returns to its row and the consultation gets its filter setting back at the end.
void ItemStaging::sincronizaItensConsulta()
{
    dataset::ClientDataSet *items = dm_.CDS_Item;
    dataset::ClientDataSet &consulta = *dm_.CDS_ConsultaPrecos;
    if (!items || !items->active() || items->isEmpty() || !consulta.active())
        return;
    const int back = items->currentRow();
    const bool filtered = consulta.filtered();
    // With the filter on, the search could miss rows it hides, so it is lifted for the loop.
    consulta.setFiltered(false);
    {
        dataset::ControlsDisabled quietItems(*items);
        dataset::ControlsDisabled quietConsultation(consulta);
        for (int row = 0; row < items->recordCount(); ++row) {
            items->moveTo(row);
            if (!consulta.locate(QStringLiteral("CODIGO_PRODUTO"), textOf(items->fieldByName(QStringLiteral("CODIGO_PRODUTO")))))
                continue;
            // A row under another campaign is removed instead of updated: with campaign 0 on the
            // consultation row and 7 on the item, the row goes.
            if (consulta.fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).asFloat() !=
                items->fieldByName(QStringLiteral("ID_CAMPANHA_FIFO")).asFloat()) {
                consulta.deleteRecord();
                continue;
            }
            consulta.edit();
            copyItemColumns(*items, consulta);
            consulta.post();
        }
        items->moveTo(back);
    }
    consulta.setFiltered(filtered);
}

} // namespace orders
