// Label reading on the demo plant with the bulk data set: a stock-label scan up
// to its hand-over (decoding with the session's layouts, the active rail order
// that takes the automatically quartered product of order 1021 - the product's
// rule is read once a session -, the one statement that reads the unit with
// everything its checks need, the checks), and a
// traceability label on an order with every market requirement (the reading's
// statement, the carcass's statement, the order's requirements once per order).
// Statements are counted on the wire (libpq trace). Goals: stock label <= 2
// statements and 5 ms p99; traceability <= 6 statements and 15 ms p99.
#include "data/Database.h"
#include "weighing/DecodificadorCodigoBarras.h"
#include "weighing/EtiquetaRastreabilidade.h"
#include "weighing/SelecaoOrdemLeitura.h"
#include "weighing/UnidadeEstoque.h"
#include "weighing/ValidacaoMercadoDestino.h"

#include "BenchModule.h"
#include "BenchTiming.h"

#include <algorithm>
#include <chrono>
#include <vector>
#include <benchmark/benchmark.h>

namespace {

// Statements the module sent while f ran.
template <typename F>
int contaComandos(F &&f)
{
    const quint64 antes = benchDatabase().statementCount();
    f();
    return int(benchDatabase().statementCount() - antes);
}

void StockLabelScan(benchmark::State &state)
{
    Database &db = benchDatabase();
    const DecodificadorCodigoBarras decodificador = DecodificadorCodigoBarras::carrega(db, 1);
    const UnidadeEstoque::Chave chave{1, 1021, 1};
    RegrasEtiquetaEstoque::Situacao s;
    s.formaEntrada = 2;
    const bool quarteia = SelecaoOrdemLeitura::verificaQuarteioAutomatico(db, 1).quarteia;
    const auto scan = [&](int i) {
        const auto c = decodificador.decodifica(QString::number(40000001 + (i * 7919) % 200000));
        if (quarteia)
            benchmark::DoNotOptimize(SelecaoOrdemLeitura::localizaOPTendal(db, 1));
        const UnidadeEstoque u = UnidadeEstoque::le(db, c.numeroCaixa, chave);
        benchmark::DoNotOptimize(RegrasEtiquetaEstoque::verifica(u, s));
    };
    int i = 0;
    std::vector<double> chamadas, cpu;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const double cpu0 = cpuMs();
        scan(i++);
        cpu.push_back(cpuMs() - cpu0);
        chamadas.push_back(msDesde(inicio));
    }
    state.counters["call_p50_ms"] = percentil(chamadas, 0.50);
    state.counters["call_p99_ms"] = p99(chamadas);
    state.counters["cpu_p50_ms"] = percentil(cpu, 0.50);
    state.counters["statements"] = contaComandos([&] { scan(i); });
}

void TraceabilityLabel(benchmark::State &state)
{
    Database &db = benchDatabase();
    // Order 1051 exports to the EU: slaughter date, pH, maturation and age are all required.
    const DecodificadorCodigoBarras decodificador = DecodificadorCodigoBarras::carrega(db, 1);
    QHash<qlonglong, ValidacaoMercadoDestino::Exigencias> cache;
    ValidacaoMercadoDestino::Situacao s;
    s.habilitadoUE = true;
    s.dataAbateSessao = QDate::currentDate().addDays(-2);
    const auto leitura = [&](int i) {
        const auto c = decodificador.decodifica(QStringLiteral("R%1A1").arg(5 + i % 4, 13, 10, QLatin1Char('0')));
        auto it = cache.find(1051);
        if (it == cache.end())
            it = cache.insert(1051, ValidacaoMercadoDestino::Exigencias::le(db, 1051));
        const EtiquetaRastreabilidade lida = EtiquetaRastreabilidade::le(db, c.codigo, c.idRegistroAbate, c.banda, c.tipoPeca, 1051, 1);
        const auto carcaca = ValidacaoMercadoDestino::Carcaca::le(db, c.idRegistroAbate, QLatin1Char('A'), lida.idLoteEntrada, 1051, *it);
        benchmark::DoNotOptimize(ValidacaoMercadoDestino::valida(*it, carcaca, s));
    };
    int i = 0;
    std::vector<double> chamadas, cpu;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const double cpu0 = cpuMs();
        leitura(i++);
        cpu.push_back(cpuMs() - cpu0);
        chamadas.push_back(msDesde(inicio));
    }
    state.counters["call_p50_ms"] = percentil(chamadas, 0.50);
    state.counters["call_p99_ms"] = p99(chamadas);
    state.counters["cpu_p50_ms"] = percentil(cpu, 0.50);
    cache.clear();   // the first label of an order also reads its requirements
    state.counters["statements_first"] = contaComandos([&] { leitura(i); });
    state.counters["statements"] = contaComandos([&] { leitura(i + 1); });
}

} // namespace

BENCHMARK(StockLabelScan)->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(TraceabilityLabel)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK_MAIN();
