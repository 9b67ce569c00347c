#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "db/Connection.h"

#include <vector>

namespace dstest {

// Scratch tables of schema teste_dataset, created once per test program:
//   fila   a small queue (id, tipo, nome, data_agenda with times, data_filtro bare dates, valor,
//          qtd, obs) that filters and grids read
//   item   rows a chain edits (id key, descricao NOT NULL, valor CHECK >= 0, situacao with a
//          default, alterado_por that the chain never writes) joined to produto for a description
void createScratchTables();
// Puts the item rows back as every test expects them: group 10 holds ids 1, 2, 3.
void resetItems();

// The queue statement, by tipo order of id.
extern const char *const FilaSql;
// The editable item statement of group :GRUPO, with a joined name and a computed total.
extern const char *const ItemSql;

// A chain Q_Teste -> DSP_Teste -> CDS_Teste -> DTS_Teste over one statement.
struct Chain {
    Chain(db::Connection &connection, const QString &sql);
    dataset::Query query;
    dataset::Provider provider;
    dataset::ClientDataSet cds;
    dataset::DataSource source;
};

// The item chain as the screens set one up: target table teste_dataset.item, key ID, the columns
// ALTERADO_POR, NOME_PRODUTO and TOTAL never written, changes applied after post and delete.
struct ItemChain : Chain {
    explicit ItemChain(db::Connection &connection, double group = 10);
};

// The "id" column of every row the dataset shows, in order.
std::vector<int> ids(const dataset::DataSet &dataSet);

} // namespace dstest
