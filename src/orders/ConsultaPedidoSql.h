#pragma once

#include <QString>

// Statements of the order consultation window. Each reads; none writes.
namespace orders::consulta {

// Q_DetalhesPedido (:CODIGO_EMPRESA, :SEQUENCIAL_PEDIDO): the order when the user may see it
// (without a sales team: by the employee's view rights; with one: when the user belongs to the
// team), with its descriptions, totals, situation texts and the employee's price-release flag.
const QString &detalhesPedido();

// Q_Empresas (:CODIGO_EMPRESA): the company, when the user may work for it.
const QString &empresas();

// Q_Cliente (:CODIGO_ENTIDADE): the customer of an entity.
const QString &cliente();

// Q_Credito_Cliente (:DATA_ENTREGA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_EMPRESA,
// :SEQUENCIAL_CATEGORIA_PEDIDO, :CODIGO_CLIENTE): the customer's credit position for the order.
const QString &creditoCliente();

// Q_Observacoes (:SEQUENCIAL_PEDIDO): the order's notes; one blank row for an unknown order.
const QString &observacoes();

// Q_Item_Pedido (:V_INDICE_DOLAR, :SEQUENCIAL_PEDIDO): the order's items with their values.
const QString &itemPedido();

// Q_LocalEntrega (:LOCAL_ENTREGA, :CODIGO_CLIENTE, :SEQUENCIAL_LOCAL_ENTREGA): the customer's main
// address texts, with its delivery places (all of them for place 0) when LOCAL_ENTREGA is 1.
const QString &localEntrega();

// Q_HistoricoReentrega (:SEQUENCIAL_PEDIDO): the order's re-deliveries, newest first.
const QString &historicoReentrega();

// Q_Categoria (:SEQUENCIAL_CATEGORIA_PEDIDO): the flags of an order category.
const QString &categoria();

// The discount rights of the order's agent and customer and the agreement's values
// (:CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :CODIGO_CLIENTE, :ID_ESPECIE_COBRANCA,
// :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_CATEGORIA_PEDIDO).
const QString &descontos();

// The currency index of the price table numbered :NUMERO_TABELA in :CODIGO_EMPRESA.
const QString &indiceMoeda();

} // namespace orders::consulta
