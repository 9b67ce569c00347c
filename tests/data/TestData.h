#pragma once

#include "support/AddedRows.h"

#include <QString>
#include <vector>

// Small rows of the company's own kinds that a test adds when the demo does not show its case.
// Defaults: company 1, agent 1 (ANA), category 1, price table 1, condition 1, species 1; `extra`
// columns replace or add to them.
namespace dmtest {

using tmtest::AddedRows;

constexpr double company = 1;
constexpr double agent = 1;

// A customer with its entity; returns CODIGO_CLIENTE.
double addCustomer(AddedRows &rows, const db::Params &extra = {});
// A product with its own material; returns SEQUENCIAL_PRODUTO (its code is the same number).
double addProduct(AddedRows &rows, const db::Params &extra = {});
// An order of the customer; returns SEQUENCIAL_PEDIDO.
double addOrder(AddedRows &rows, double customer, const db::Params &extra = {});
// An item of the order; returns SEQUENCIAL_ITEM_PEDIDO.
double addItem(AddedRows &rows, double order, double product, const db::Params &extra = {});

// A sales agent of its own, selling `lines`; returns CODIGO_REPRESENTANTE.
double addAgent(AddedRows &rows, const std::vector<int> &lines);
// Stock of the product's material in warehouse 1 of company 1.
void addStock(AddedRows &rows, double product, double quantity, double weight);
// A price table of company 1 ('UN' unless `extra` says otherwise); returns SEQUENCIAL_TABELA_PRECO.
double addPriceTable(AddedRows &rows, const db::Params &extra = {});
// The product's price in the table.
void addTablePrice(AddedRows &rows, double table, double product, double price, const db::Params &extra = {});

// The module session's today at midnight, plus `days`, as the text a date column takes.
QString serverDay(int days = 0);

} // namespace dmtest
