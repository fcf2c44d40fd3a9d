// The weighing station's statements on the demo plant with the bulk data set
// (./run db bulk): the product validation at every product change and the
// refresh of totals and history (AtualizaGrids) after every weighing, on an
// order that holds 5,000 weighings (added inside a transaction that is rolled
// back at the end). Goals: validation under 5 ms, the refresh under 10 ms.
#include "data/Database.h"
#include "data/Query.h"
#include "weighing/ProdutoEstacao.h"
#include "weighing/TotaisEstacao.h"

#include "BenchModule.h"
#include "BenchTiming.h"

#include <QDate>
#include <algorithm>
#include <chrono>
#include <vector>
#include <benchmark/benchmark.h>

namespace {

ContextoEstacao contexto()
{
    ContextoEstacao c;
    c.codigoEmpresa = 1;
    c.idLinhaProducao = 1;
    c.idOrdemProducao = 1021;
    c.idTabelaPcp = 102;
    c.idFamilia = 1;
    c.descFamilia = QStringLiteral("Traseiro");
    c.origem = QStringLiteral("P");
    c.codigoProdutoOrdem = QStringLiteral("1001");
    c.sequencialProdutoOrdem = 1;
    c.dia = QDate::currentDate();
    return c;
}

void ProductValidation(benchmark::State &state)
{
    benchDatabase();
    const ProdutoEstacao p(contexto());
    const QString codigos[] = {QStringLiteral("1001"), QStringLiteral("2001")};
    int i = 0;
    std::vector<double> chamadas;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(p.Valida(codigos[i++ % 2]).situacao);
        chamadas.push_back(msDesde(inicio));
    }
    state.counters["call_p99_ms"] = p99(chamadas);
}

// AtualizaGrids' two statements for order 1021 with 5,000 more weighings.
void StationRefresh(benchmark::State &state)
{
    Database &db = benchDatabase();
    db.startTransaction();
    Query carga;
    carga.setSql(QStringLiteral(
        "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto,"
        " forma_entrada) SELECT 9000000 + n, 1000 + n, 1021, 50 + (n % 20), 1, 'B' FROM generate_series(1, 5000) n"));
    carga.execSql();
    TotaisEstacao totais;
    TotaisEstacao::ParametrosTotal p;
    p.idTabelaPcp = 102;
    p.codigoProduto = p.codigoProdutoPrincipal = QStringLiteral("1001");
    p.tipoLinha = QStringLiteral("P");
    p.dataProducao = QDate::currentDate();
    std::vector<double> chamadas;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        totais.AbreTotal(p);
        totais.AbrePrincipal(1021, 0);
        benchmark::DoNotOptimize(totais.Q_Principal.recordCount());
        chamadas.push_back(msDesde(inicio));
    }
    state.counters["call_p99_ms"] = p99(chamadas);
    state.counters["weighings"] = totais.Q_Principal.recordCount();
    totais.Q_Total.close();
    totais.Q_Principal.close();
    db.rollback();
}

} // namespace

BENCHMARK(ProductValidation)->Unit(benchmark::kMillisecond)->Repetitions(20)->ReportAggregatesOnly(true);
BENCHMARK(StationRefresh)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
