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
