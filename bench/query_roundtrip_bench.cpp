// The data layer's cost over libpq: one keyed lookup through Query against the
// same statement through PQexecParams on the same connection.
#include "data/Database.h"
#include "data/Query.h"

#include "BenchConnection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace {


// Baseline: the same keyed lookup straight through libpq on the shared bench connection. Type 1700
// is numeric, so the key travels as the text "1", and the final 0 asks for results in text format.
void RawPQexecParams(benchmark::State &state)
{
    PGconn *conn = benchConnection();
    const char *sql = "select codigo_empresa, razao_social, sif from norda_fis.empresa where codigo_empresa = $1";
    const Oid types[] = {1700};
    for (auto _ : state) {
        const char *values[] = {"1"};
        PGresult *r = PQexecParams(conn, sql, 1, types, values, nullptr, nullptr, 0);
        // The lookup must return exactly one row; anything else marks the run as failed.
        if (PQresultStatus(r) != PGRES_TUPLES_OK || PQntuples(r) != 1)
            state.SkipWithError("raw lookup failed");
        benchmark::DoNotOptimize(PQgetvalue(r, 0, 1));
        PQclear(r);
    }
}

void QueryRoundTrip(benchmark::State &state)
{
    // The libpq handle of the raw run is lent to this Database, so the two timings differ only by
    // the data layer's own work.
    Database db;
    db.adoptHandle(benchConnection());
    Query q(&db);
    q.sql() << "select codigo_empresa, razao_social, sif from norda_fis.empresa"
            << " where codigo_empresa = :empresa";
    for (auto _ : state) {
        // Each iteration binds again and reopens, so every pass pays for a full round trip, as the
        // raw loop does. The 1.0 matches the numeric key of the raw run.
        q.setParam("empresa", 1.0);
        q.open();
        if (q.recordCount() != 1)
            state.SkipWithError("query lookup failed");
        benchmark::DoNotOptimize(q.asString("razao_social"));
    }
    q.close();
    db.adoptHandle(nullptr);
}

BENCHMARK(RawPQexecParams)->MinTime(2.0);
BENCHMARK(QueryRoundTrip)->MinTime(2.0);

// Prints the usual table, then the ratio the data layer is held to.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Adjusted real time per iteration, keyed by the full benchmark name and filled as each run is
    // reported.
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keys carry the "/min_time:2.000" suffix that MinTime(2.0) adds to the names. A benchmark
    // filtered out reads as 0, and the raw > 0 test then skips the ratio. Example: raw 10 µs and
    // query 11 µs print 1.100, inside the 1.15 goal.
    const double raw = reporter.perIteration["RawPQexecParams/min_time:2.000"];
    const double query = reporter.perIteration["QueryRoundTrip/min_time:2.000"];
    if (raw > 0)
        std::printf("ratio Query / PQexecParams: %.3f (goal <= 1.15)\n", query / raw);
    benchmark::Shutdown();
    return 0;
}
