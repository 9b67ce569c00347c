/*
 * Opens the sessions the benchmarks work on and turns pairs of benchmark times into ratio lines.
 * openAgentSession() puts a new library into the shared Global_Library, on whichever database
 * benchDatabase() finds. runAndReportRatios() expects the benchmarks to be registered already: it
 * runs them through a reporter that also keeps their times, then divides those.
 */
#include "BenchSupport.h"

#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace benchsupport {

namespace {

// Keeps every run's time per iteration, by benchmark name.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(OO_Tabular) {} // no colours: a ratio line must start its line
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Aggregates such as means are skipped. The accumulated time covers the whole run, so 2 s
        // over 10 iterations is kept as 0.2; function_name carries no suffix such as
        // "/iterations:10", so it matches the registered name.
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

QString benchDatabase()
{
    const bool large = tmtest::admin()
                           .scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'zelta_large'"))
                           .toInt() > 0;
    return large ? QStringLiteral("zelta_large") : QStringLiteral("zelta");
}

void openAgentSession() { Global_Library = openAgentLibrary(benchDatabase()); }

TGlobal_Library *openAgentLibrary(const QString &database)
{
    db::ConnectionSettings settings = tmtest::agentSettings();
    // Replaces what follows the last slash: "host/a" becomes "host/" plus the database. Without a
    // slash, only the database name is left.
    settings.server = settings.server.left(settings.server.lastIndexOf(u'/') + 1) + database;
    auto *library = new TGlobal_Library;
    library->defaultCompany = QStringLiteral("1");
    library->open(settings);
    return library;
}

int fetchAll(db::Connection &connection, const QString &sql, const db::Params &params)
{
    db::Cursor cursor = connection.select(sql, params);
    const int columns = int(cursor.columns().size());
    int rows = 0;
    while (cursor.next()) {
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(cursor.value(i));
        ++rows;
    }
    return rows;
}

void runAndReportRatios(std::initializer_list<Ratio> ratios)
{
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    for (const Ratio &ratio : ratios) {
        const auto ours = collector.seconds.find(ratio.ours);
        const auto reference = collector.seconds.find(ratio.reference);
        // A benchmark excluded by --benchmark_filter has no time, so its ratio is left out.
        if (ours != collector.seconds.end() && reference != collector.seconds.end() && reference->second > 0)
            std::printf("ratio %s %.3f\n", ratio.name, ours->second / reference->second);
    }
}

} // namespace benchsupport
