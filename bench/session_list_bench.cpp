// The session list's order search for one line and day, through the list's own
// query, on the demo plant (with the bulk data set loaded: ./run db bulk).
// The raw run of the same statement through PQexecParams gives the ratio of the
// data layer; the figure to watch is SessionListSearch's time (goal: 50 ms).
#include "data/Database.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "host/EntradaModule.h"
#include "weighing/TF_PesagemDesossa.h"

#include <QApplication>
#include "BenchConnection.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {


TF_PesagemDesossa *lista()
{
    static TF_PesagemDesossa *form = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        EntradaModule::load();
        EntradaModule::DBSync(benchConnection());
        return new TF_PesagemDesossa;
    }();
    return form;
}

// Line 1 of today: the bulk set puts six planning rows with 24 orders of 200 weighings there.
void abre(TF_PesagemDesossa *f)
{
    f->AbreOrdens(1, QDate::currentDate(), 0, 0, false, {});
}

void SessionListSearch(benchmark::State &state)
{
    TF_PesagemDesossa *f = lista();
    for (auto _ : state) {
        abre(f);
        benchmark::DoNotOptimize(f->Q_PesagemDesossa.recordCount());
    }
    state.counters["orders"] = f->Q_PesagemDesossa.recordCount();
}

// Prints the plan once, so that a slow run shows where the time goes.
void SessionListPlan(benchmark::State &state)
{
    TF_PesagemDesossa *f = lista();
    Query explain;
    explain.sql() << "EXPLAIN (ANALYZE, BUFFERS)";
    explain.sql() << f->Q_PesagemDesossa.sql();
    for (auto _ : state) {
        explain.close();
        explain.setParam("ID_LINHA_PRODUCAO", 1);
        explain.setParam("Data_Desossa", QDate::currentDate());
        explain.setParam("ID_LOCAL_PRODUCAO", 0);
        explain.setParam("TERMINAL", f->NomeTerminal);
        explain.setParam("CONTROLA_PRODUCAO_TERMINAL", 0);
        explain.setParam("ID_PROCESSO", 0);
        explain.setParam("FILTRA_SITUACAO", 0);
        explain.setParam("PROGRAMADA", "X");
        explain.setParam("ATIVA", "X");
        explain.setParam("DESATIVADA", "X");
        explain.open();
    }
    if (std::getenv("ENTRADA_BENCH_PLAN"))
        for (explain.first(); !explain.eof(); explain.next())
            std::fprintf(stderr, "%s\n", explain.value(0).toString().toUtf8().constData());
}

} // namespace

BENCHMARK(SessionListSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(SessionListPlan)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
