// An ordinary pallet of 40 units read at a station in mode "Leitor", on the demo
// plant with the bulk set: from the pallet code handed to the station to the
// pallet committed (every unit read, checked, recorded with its entry label
// spooled, the pallet registered and dismantled). Reports p50/p90/p99 per pallet,
// the time per unit and the statements sent. The units are made before each
// pallet (not timed) and every weighing made here is deleted at the end.
#include "data/Database.h"
#include "data/TDataModule_Library.h"
#include "devices/Rotinas.h"
#include "host/EntradaModule.h"
#include "weighing/GanchosModulo.h"
#include "weighing/RegrasModoEntrada.h"
#include "weighing/TF_PesagemDesossa.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include "BenchConnection.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int kUnidades = 40;

QString valor(const QByteArray &sql)
{
    PGresult *r = PQexec(benchConnection(), sql.constData());
    const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

// Forty units of product 1001 on pallet 1, 10 to 49 kg.
void montaPallet(int rodada)
{
    const QByteArray sql = QByteArray(
        "INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,"
        " codigo_almoxarifado, id_endereco_almoxarifado, id_linha_producao, id_pallet, data_producao, data_validade,"
        " codigo_sif, codigo_empresa)"
        " SELECT nextval('norda_pcp.sq_lote_entrada'), 'PB' || ") + QByteArray::number(rodada) + " || '-' || g, 1, 10 + g, 1,"
        " 1, 101, 1, 1, CURRENT_DATE, CURRENT_DATE + 20, '1234', 1 FROM generate_series(0, 39) g";
    PQclear(PQexec(benchConnection(), sql.constData()));
}

// One more pallet with its statements grouped by text (count, time up to the next
// statement: its round trip plus the client's work after it), to stderr.
void mostraComandos(TF_PesagemDesossaDetalhe &e, int rodada)
{
    montaPallet(rodada);
    Database &banco = TDataModule_Library::instance()->Database1;
    std::vector<std::pair<QByteArray, std::chrono::steady_clock::time_point>> vistos;
    banco.beforeStatement = [&](const QByteArray &sql) {
        // Savepoints are numbered: grouped under one name.
        const QByteArray texto = sql.startsWith("SAVEPOINT") ? QByteArray("SAVEPOINT")
                                 : sql.startsWith("RELEASE SAVEPOINT") ? QByteArray("RELEASE SAVEPOINT")
                                                                       : sql.simplified().left(80);
        vistos.emplace_back(texto, std::chrono::steady_clock::now());
    };
    const auto inicio = std::chrono::steady_clock::now();
    e.ganchos().LeituraCodigoBarras(e, QStringLiteral("P1"));
    const auto fim = std::chrono::steady_clock::now();
    banco.beforeStatement = nullptr;
    std::vector<std::pair<QByteArray, std::pair<int, double>>> grupos;
    for (std::size_t k = 0; k < vistos.size(); ++k) {
        const auto ate = k + 1 < vistos.size() ? vistos[k + 1].second : fim;
        const double ms = std::chrono::duration<double, std::milli>(ate - vistos[k].second).count();
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const auto &g) { return g.first == vistos[k].first; });
        if (it == grupos.end())
            grupos.push_back({vistos[k].first, {1, ms}});
        else
            it->second.first += 1, it->second.second += ms;
    }
    std::fprintf(stderr, "one pallet: %.2f ms, %zu statements (%.2f ms before the first)\n", msDesde(inicio), vistos.size(),
                 vistos.empty() ? 0.0 : std::chrono::duration<double, std::milli>(vistos.front().second - inicio).count());
    for (const auto &g : grupos)
        std::fprintf(stderr, "  %4d x %8.2f ms  %s\n", g.second.first, g.second.second, g.first.constData());
}

void OrdinaryPallet40(benchmark::State &state)
{
    static int argc = 1;
    static char nome[] = "pallet_bench";
    static char *argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ClientName", valor("SELECT estacao FROM norda_pcp.parametro_balanca WHERE id_parametro_balanca = 1").toUtf8());
    new QApplication(argc, argv);
    DefineManipuladorAviso([](const QString &, const QString &) {});
    EntradaModule::load();
    EntradaModule::DBSync(benchConnection());
    GanchosModulo::instala();
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0"));
    auto *lista = new TF_PesagemDesossa;
    lista->show();
    QCoreApplication::processEvents();
    const Query &q = lista->Q_PesagemDesossa;
    int linha = -1;
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r)
        if (q.valueAt(r, q.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"))).toLongLong() == 1021)
            linha = r;
    if (linha < 0) {
        state.SkipWithError("order 1021 is not listed");
        return;
    }
    lista->selecionaOrdem(linha);
    TF_PesagemDesossaDetalhe e(lista);
    e.show();
    QCoreApplication::processEvents();
    e.setFormaEntrada(RegrasModoEntrada::Leitor);
    const QString spool = QDir::temp().filePath(QStringLiteral("pallet_bench_label.txt"));
    QFile::remove(spool);
    QFile(spool).open(QIODevice::WriteOnly);
    e.parametroPeriferico.portaImpressora1 = spool;
    Database &banco = TDataModule_Library::instance()->Database1;
    const QString terminal = e.nomeTerminal;
    const QByteArray registradas = "SELECT count(*) FROM norda_pec.pesagem_desossa WHERE nome_terminal = '" + terminal.toUtf8()
        + "' AND etiqueta_rastreabilidade LIKE 'PB%'";

    // A first pallet, not timed: the demo units of pallet 1 go with it, caches warm up.
    montaPallet(0);
    e.ganchos().LeituraCodigoBarras(e, QStringLiteral("P1"));

    std::vector<double> tempos, comandos;
    int rodada = 0, incompletos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        montaPallet(++rodada);
        const int antes = valor(registradas).toInt();
        state.ResumeTiming();
        const quint64 c0 = banco.statementCount();
        const auto inicio = std::chrono::steady_clock::now();
        e.ganchos().LeituraCodigoBarras(e, QStringLiteral("P1"));
        tempos.push_back(msDesde(inicio));
        comandos.push_back(double(banco.statementCount() - c0));
        state.PauseTiming();
        if (valor(registradas).toInt() - antes != kUnidades)
            ++incompletos;
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = percentil(tempos, 0.50);
    state.counters["p90_ms"] = percentil(tempos, 0.90);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    state.counters["per_unit_p50_ms"] = percentil(tempos, 0.50) / kUnidades;
    state.counters["statements"] = percentil(comandos, 0.50);
    state.counters["statements_per_unit"] = percentil(comandos, 0.50) / kUnidades;
    state.counters["incomplete_pallets"] = incompletos;
    state.counters["label_bytes"] = double(QFileInfo(spool).size());
    mostraComandos(e, ++rodada);
    e.close();
    QCoreApplication::processEvents();
    PQclear(PQexec(benchConnection(), ("DELETE FROM norda_pec.pesagem_desossa WHERE nome_terminal = '" + terminal.toUtf8()
                                       + "' AND etiqueta_rastreabilidade LIKE 'PB%'").constData()));
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 1"));
    QFile::remove(spool);
}
BENCHMARK(OrdinaryPallet40)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
