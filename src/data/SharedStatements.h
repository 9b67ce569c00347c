#pragma once

#include "data/DataSetChain.h"

// Statements of the data module that screens with datasets of their own run as well, so that each
// rule is written once. Each comes with its name and typed parameters.
namespace data::statements {

// Q_ModalidadePadrao (:CODIGO_EMPRESA, :codigo_cliente): the freight modalities offered.
StatementDefinition modalidadePadrao();

// Q_ItemDistribuicaoRede (:SEQUENCIAL_PEDIDO): each item of the order with its store slots.
StatementDefinition itemDistribuicaoRede();

// Q_LocalizaColuna (:SEQUENCIAL_PEDIDO): which store holds which slot of the order's distribution,
// one row (CODIGO_CLIENTE, COLUNA) per slot held in some distribution row, in slot order.
StatementDefinition localizaColuna();

// Q_PPL_TABELA_PRECO: the server's price function with its 15 arguments.
StatementDefinition pplTabelaPreco();

} // namespace data::statements
