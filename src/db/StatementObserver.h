#pragma once

#include "db/Params.h"

#include <QString>
#include <functional>

namespace db {

// Sees every statement any connection sends, with its values, before it runs: benchmarks record
// what a screen sends to the server. Empty: nobody watches.
using StatementObserver = std::function<void(const QString &sql, const Params &params)>;
void setStatementObserver(StatementObserver observer);

} // namespace db
