/*
 * Supplies a fixed queue of six customers through a chain in which the query feeds the provider,
 * the provider the client dataset and the client dataset the data source. Constructing the struct
 * also opens the dataset, so a grid can be bound to it at once. Global_Library must already exist
 * and its connection must be usable, because the literal rows are still evaluated by the server.
 */
#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "host/U_Global_Library.h"

// A small queue of customers read from the server (no table needed), in a read-only client
// dataset chain as the screens build theirs.
struct SampleQueue {
    SampleQueue()
        : query(Global_Library->DBXConnection, QStringLiteral("Q_Fila")), provider(query, QStringLiteral("DSP_Fila")),
          cache(provider, QStringLiteral("CDS_Fila")), source(cache, QStringLiteral("DTS_Fila"))
    {
        // The rows cover the four kinds kindColour knows plus N, a blocked entry (BL), and day
        // counts on both sides of 29.
        query.setSql(QStringLiteral(R"(
            SELECT * FROM (VALUES
              ('AG', 'A', 101, 'Mercado Bom Preço', 'Curitiba', 15000.5::numeric(15,2), 1, 'S'),
              ('AT', 'B', 102, 'Padaria Pão Quente', 'Londrina', 2500::numeric(15,2), 12, 'N'),
              ('SV', 'L', 103, 'Açougue Central', 'Maringá', 800.25::numeric(15,2), 30, 'N'),
              ('VR', 'M', 104, 'Supermercado Rede Sul', 'Curitiba', 1234567.891::numeric(15,2), 2, 'S'),
              ('BL', 'A', 105, 'Empório Bloqueado', 'Cascavel', 0::numeric(15,2), 90, 'N'),
              ('NH', 'N', 106, 'Mercearia Nova', 'Ponta Grossa', 4200::numeric(15,2), 7, 'S')
            ) AS fila(legenda, tipo, codigo_cliente, nome_fantasia, desc_cidade, limite_credito, dias_ultima_compra, ativo)
            ORDER BY codigo_cliente)"));
        cache.open();
        cache.fieldByName(QStringLiteral("LIMITE_CREDITO")).setDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    }

    // Members are constructed in this order and each later one takes the one before it, so they
    // must not be reordered.
    dataset::Query query;
    dataset::Provider provider;
    dataset::ClientDataSet cache;
    dataset::DataSource source;
};
