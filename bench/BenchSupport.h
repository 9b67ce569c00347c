#pragma once

#include "db/Connection.h"

class TGlobal_Library;

#include <initializer_list>

namespace benchsupport {

// The database of the large company when it is loaded, else the demo one.
QString benchDatabase();

// Opens Global_Library as the demo agent "ana" on company 1 of that database.
void openAgentSession();

// A session object of its own, opened as "ana" on company 1 of `database`; the caller owns it.
TGlobal_Library *openAgentLibrary(const QString &database);

// Reads every value of every row of a statement: the reference for anything that loads rows.
int fetchAll(db::Connection &connection, const QString &sql, const db::Params &params = {});

struct Ratio {
    const char *name;      // as ./run bench prints it
    const char *ours;      // registered benchmark names
    const char *reference;
};

// Runs the registered benchmarks and prints one "ratio NAME VALUE" line per comparison: our time
// per iteration over the reference's, measured in the same run.
void runAndReportRatios(std::initializer_list<Ratio> ratios);

} // namespace benchsupport
