/*
 * Inserts small sets of related rows for tests, parent row first, through an AddedRows object that
 * the caller passes to each call. Keys come from AddedRows::newKey() and are returned as doubles,
 * so calls can be chained: a customer, then an order for it, then an item of that order. Where a
 * builder takes extra columns, they are laid over its defaults just before the insert. Dates are
 * asked of the module's own session, so Global_Library->DBXConnection must be open before an order
 * is added.
 */
#include "TestData.h"

#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

namespace dmtest {

namespace {

// Works on its own copy of the defaults and applies `extra` last, so the caller wins on a shared
// name. With the default quantidade 1 and an extra quantidade 3 the result holds 3, and a name not
// among the defaults is added.
db::Params merged(db::Params values, const db::Params &extra)
{
    for (const auto &[name, value] : extra.items())
        values.set(name, value);
    return values;
}

} // namespace

// One number serves as entity id, entity code and customer code. The entity goes in first because
// the customer row refers to it. `extra` reaches the customer row only: another razao_social
// leaves the entity's nome as it is. Do not replace codigo_cliente through `extra`, since the
// number returned would no longer be the row's.
double addCustomer(AddedRows &rows, const db::Params &extra)
{
    const double code = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_ven.entidade"), QStringLiteral("id_entidade"),
                {{QStringLiteral("id_entidade"), code}, {QStringLiteral("codigo_entidade"), code},
                 {QStringLiteral("nome"), QStringLiteral("CLIENTE DE TESTE %1").arg(code)}, {QStringLiteral("ativa"), 1}});
    rows.insert(QStringLiteral("zelta_fin.cliente"), QStringLiteral("codigo_cliente"),
                merged({{QStringLiteral("codigo_cliente"), code}, {QStringLiteral("id_entidade"), code},
                        {QStringLiteral("razao_social"), QStringLiteral("CLIENTE DE TESTE %1").arg(code)},
                        {QStringLiteral("tipo_pessoa"), QStringLiteral("J")}, {QStringLiteral("sequencial_situacao_cliente"), 1}},
                       extra));
    return code;
}

// The material is inserted first and gets the same number as the product. addStock() relies on
// this when it takes a product number as the material code. `extra` changes the product row and
// not the material.
double addProduct(AddedRows &rows, const db::Params &extra)
{
    const double code = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_mat.material"), QStringLiteral("codigo_material"),
                {{QStringLiteral("codigo_material"), code}, {QStringLiteral("descricao"), QStringLiteral("MATERIAL DE TESTE")},
                 {QStringLiteral("codigo_unidade"), QStringLiteral("UN")}});
    // The number passes through qint64 before it becomes text, so all its digits are written and
    // none are lost to exponent form. Changing a default such as quantidade_embalagem 10 or
    // peso_liquido 20 changes each product that a test adds without naming that column.
    rows.insert(QStringLiteral("zelta_ven.produto"), QStringLiteral("sequencial_produto"),
                merged({{QStringLiteral("sequencial_produto"), code}, {QStringLiteral("codigo_produto"), QString::number(qint64(code))},
                        {QStringLiteral("descricao"), QStringLiteral("PRODUTO DE TESTE %1").arg(qint64(code))},
                        {QStringLiteral("sequencial_linha"), 1}, {QStringLiteral("codigo_material"), code},
                        {QStringLiteral("codigo_unidade_medida"), QStringLiteral("UN")},
                        {QStringLiteral("codigo_unidade_peso"), QStringLiteral("CX")},
                        {QStringLiteral("quantidade_embalagem"), 10}, {QStringLiteral("peso_liquido"), 20},
                        {QStringLiteral("forma_expedicao_padrao"), QStringLiteral("U")}},
                       extra));
    return code;
}

// The arguments are evaluated before the merge, so serverDay() asks the database twice for each
// order, even when `extra` replaces both dates. The module's session must therefore be open in
// either case.
double addOrder(AddedRows &rows, double customer, const db::Params &extra)
{
    const double code = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_ven.pedido"), QStringLiteral("sequencial_pedido"),
                merged({{QStringLiteral("sequencial_pedido"), code}, {QStringLiteral("codigo_empresa"), company},
                        {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("codigo_representante"), agent},
                        {QStringLiteral("situacao"), QStringLiteral("A")}, {QStringLiteral("data_emissao"), serverDay()},
                        {QStringLiteral("data_criacao"), serverDay()},
                        {QStringLiteral("sequencial_categoria_pedido"), 1}, {QStringLiteral("sequencial_tabela_preco"), 1},
                        {QStringLiteral("sequencial_condicao_pagamento"), 1}, {QStringLiteral("id_especie_cobranca"), 1}},
                       extra));
    return code;
}

// The unit price is a fixed 10 and is not looked up in the order's price table. An item is thus
// worth 10 by default, and 30 with quantidade 3 in `extra`.
double addItem(AddedRows &rows, double order, double product, const db::Params &extra)
{
    const double code = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_ven.item_pedido"), QStringLiteral("sequencial_item_pedido"),
                merged({{QStringLiteral("sequencial_item_pedido"), code}, {QStringLiteral("sequencial_pedido"), order},
                        {QStringLiteral("sequencial_produto"), product}, {QStringLiteral("tipo_unidade_medida"), QStringLiteral("U")},
                        {QStringLiteral("quantidade"), 1}, {QStringLiteral("valor_unitario"), 10}},
                       extra));
    return code;
}

// Entity and agent share one number, as with a customer. An empty `lines` gives an agent with no
// product line at all.
double addAgent(AddedRows &rows, const std::vector<int> &lines)
{
    const double code = AddedRows::newKey();
    rows.insert(QStringLiteral("zelta_ven.entidade"), QStringLiteral("id_entidade"),
                {{QStringLiteral("id_entidade"), code}, {QStringLiteral("codigo_entidade"), code},
                 {QStringLiteral("nome"), QStringLiteral("AGENTE DE TESTE")}, {QStringLiteral("ativa"), 1}});
    rows.insert(QStringLiteral("zelta_fin.representante"), QStringLiteral("codigo_representante"),
                {{QStringLiteral("codigo_representante"), code}, {QStringLiteral("id_entidade"), code},
                 {QStringLiteral("razao_social"), QStringLiteral("AGENTE DE TESTE")},
                 {QStringLiteral("nome_fantasia"), QStringLiteral("TESTE")}});
    // The rows of this loop have no number of their own. The key column named is the agent's code,
    // which they all share.
    for (int line : lines)
        rows.insert(QStringLiteral("zelta_ven.linha_representante"), QStringLiteral("codigo_representante"),
                    {{QStringLiteral("codigo_representante"), code}, {QStringLiteral("sequencial_linha"), line}});
    return code;
}

// Writes the product number as the material code, which is right for products made by
// addProduct(). Quantity and weight are stored as given, neither being computed from the other,
// and nothing is reserved.
void addStock(AddedRows &rows, double product, double quantity, double weight)
{
    rows.insert(QStringLiteral("zelta_mat.saldo_estoque"), QStringLiteral("codigo_material"),
                {{QStringLiteral("codigo_empresa"), company}, {QStringLiteral("codigo_almoxarifado"), 1},
                 {QStringLiteral("codigo_material"), product}, {QStringLiteral("quantidade"), quantity},
                 {QStringLiteral("peso"), weight}, {QStringLiteral("quantidade_reservada"), 0},
                 {QStringLiteral("peso_reservado"), 0}});
}

double addPriceTable(AddedRows &rows, const db::Params &extra)
{
    const double code = AddedRows::newKey();
    // Keeps the last nine digits: 123456789012 becomes 456789012, and a shorter number stays
    // whole. Two tables whose keys differ only in the digits before those would get the same
    // number. The function still returns the full key.
    const QString number = QString::number(qint64(code)).right(9);
    rows.insert(QStringLiteral("zelta_ven.tabela_preco"), QStringLiteral("sequencial_tabela_preco"),
                merged({{QStringLiteral("sequencial_tabela_preco"), code}, {QStringLiteral("codigo_empresa"), company},
                        {QStringLiteral("numero_tabela"), number}, {QStringLiteral("codigo_tabela_preco"), number},
                        {QStringLiteral("descricao"), QStringLiteral("TABELA DE TESTE")},
                        {QStringLiteral("tipo_preco"), QStringLiteral("UN")}},
                       extra));
    return code;
}

// The row is made of a table and a product that the caller already has, so no new key is drawn and
// nothing is returned.
void addTablePrice(AddedRows &rows, double table, double product, double price, const db::Params &extra)
{
    rows.insert(QStringLiteral("zelta_ven.item_tabela_preco"), QStringLiteral("sequencial_produto"),
                merged({{QStringLiteral("sequencial_tabela_preco"), table}, {QStringLiteral("sequencial_produto"), product},
                        {QStringLiteral("preco"), price}},
                       extra));
}

// On the module's own session: "today" depends on the session's time zone.
QString serverDay(int days)
{
    // The day is cut to midnight first and the offset added after, so -1 on 1 March 2026 gives
    // 2026-02-28. The cast gives the bound value a definite type before it multiplies the
    // interval, and to_char fixes the text form whatever the session's date style.
    return Global_Library->DBXConnection
        .scalar(QStringLiteral("SELECT to_char(date_trunc('day', zelta.sysdate()) + :D::integer * interval '1 day', 'YYYY-MM-DD')"),
                {{QStringLiteral("D"), days}})
        .toString();
}

} // namespace dmtest
