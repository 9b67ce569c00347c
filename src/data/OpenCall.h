#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace data {

// The call in progress. The console fills it when the agent starts a call, registers an
// occurrence or changes an order from the sales page; the call screen, the occurrence dialog and
// the customer windows read it (and the call screen writes back the agent the agent picked).
struct OpenCall {
    double codigo_cliente = 0;
    double codigoRepresentante = 0;
    double id_atendimento_callcenter = 0;
    QDateTime inicio_atendimento; // server time the call started
    QString cgc_matriz;           // head office's CNPJ; empty when the customer is not in a chain
    QString razao_social_cliente;

    // The order being changed ("Edit"): its payment condition, price table, category and company.
    double cond_pagamento = 0;
    double tab_preco = 0;
    double cat_pedido = 0;
    double empresa_selecionada = 0;

    // The console's working company (CODIGO_EMPRESA of its company list) and the customer row
    // focused in its queue.
    double codigoEmpresa = 0;
    double idEntidade = 0;
    QString cgc;

    // Reloads the console's queue, so that it shows what the call changed. Set by the console.
    std::function<void()> reloadQueue;
};

// The module's one open call.
OpenCall &openCall();

} // namespace data
