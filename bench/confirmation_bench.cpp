// The station as the operator meets it, on the demo plant with the bulk set:
// opening it from the session list (list click to ready for the first weighing),
// and one confirmation, from a stable scale packet handed to the station to the weighing committed,
// its entry label spooled and the totals and history refreshed, in mode
// "Balança" with automatic weighing. Reports p50/p90/p99 and the statements
// one confirmation sends. A second case runs the write of four stations
// confirming into one order at once, each on its own session.
// Every weighing made here is deleted again at the end.
#include "data/Database.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "devices/Rotinas.h"
#include "host/EntradaModule.h"
#include "weighing/GanchosModulo.h"
#include "weighing/GravacaoPesagem.h"
#include "weighing/RegrasModoEntrada.h"
#include "weighing/TF_PesagemDesossa.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include "BenchConnection.h"
#include "BenchTiming.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>
#include <benchmark/benchmark.h>

namespace {

QString valor(const char *sql)
{
    PGresult *r = PQexec(benchConnection(), sql);
    const QString v = PQntuples(r) > 0 ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    return v;
}

void limpa(const char *terminais)
{
    const QByteArray sql = QByteArray("DELETE FROM norda_pec.pesagem_desossa WHERE nome_terminal LIKE '") + terminais + "'";
    PQclear(PQexec(benchConnection(), sql.constData()));
}

int avisos = 0;   // device warnings the bench answered

QByteArray pacote(char estado, int gramas)
{
    return QStringLiteral("\x02%1%2\x03").arg(QLatin1Char(estado)).arg(gramas, 6, 10, QLatin1Char('0')).toLatin1();
}

// The module loaded on the bench database with the session list open, as the
// host leaves it; the list row of order 1021, or -1.
TF_PesagemDesossa &listaAberta(int &linha)
{
    static int argc = 1;
    static char nome[] = "confirmation_bench";
    static char *argv[] = {nome, nullptr};
    static TF_PesagemDesossa *lista = nullptr;
    if (!lista) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The bench machine is the demo workstation, whose scale and printer it uses.
        qputenv("ClientName", valor("SELECT estacao FROM norda_pcp.parametro_balanca WHERE id_parametro_balanca = 1").toUtf8());
        new QApplication(argc, argv);
        // The bench drives the station's scale reading itself: the demo devices are not
        // running, and a warning about their ports must not wait for an operator.
        DefineManipuladorAviso([](const QString &, const QString &) { ++avisos; });
        EntradaModule::load();
        EntradaModule::DBSync(benchConnection());
        GanchosModulo::instala();
        lista = new TF_PesagemDesossa;
        lista->show();
        QCoreApplication::processEvents();
    }
    const Query &q = lista->Q_PesagemDesossa;
    linha = -1;
    for (int r = 0; q.isOpen() && r < q.recordCount(); ++r)
        if (q.valueAt(r, q.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"))).toLongLong() == 1021)
            linha = r;
    return *lista;
}

// List click to the station ready for its first weighing: the station built,
// set up on the order and shown.
void StationOpen(benchmark::State &state)
{
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0"));
    int linha = -1;
    TF_PesagemDesossa &lista = listaAberta(linha);
    if (linha < 0) {
        state.SkipWithError("order 1021 is not listed");
        return;
    }
    std::vector<double> tempos;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        lista.selecionaOrdem(linha);
        auto *e = new TF_PesagemDesossaDetalhe(&lista);
        e->show();
        QCoreApplication::processEvents();
        tempos.push_back(msDesde(inicio));
        e->close();
        delete e;
        QCoreApplication::processEvents();
    }
    state.counters["p50_ms"] = percentil(tempos, 0.50);
    state.counters["p90_ms"] = percentil(tempos, 0.90);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 1"));
}
BENCHMARK(StationOpen)->Iterations(50)->Unit(benchmark::kMillisecond);

void StationConfirmation(benchmark::State &state)
{
    // No production-stop monitor: its idle window would wait for an operator.
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0"));
    int linha = -1;
    TF_PesagemDesossa &lista = listaAberta(linha);
    if (linha < 0) {
        state.SkipWithError("order 1021 is not listed");
        return;
    }
    Database &banco = TDataModule_Library::instance()->Database1;
    lista.selecionaOrdem(linha);
    TF_PesagemDesossaDetalhe e(&lista);
    e.show();
    QCoreApplication::processEvents();
    e.parametroPeriferico.TempoEspera = 0;
    // Weighing by scale alone: no label to read before each weighing.
    e.setFormaEntrada(RegrasModoEntrada::Balanca);
    // The label goes to a spool file of its own.
    const QString spool = QDir::temp().filePath(QStringLiteral("confirmation_bench_label.txt"));
    QFile::remove(spool);
    QFile(spool).open(QIODevice::WriteOnly);
    e.parametroPeriferico.portaImpressora1 = spool;
    e.Edit3->setText(QStringLiteral("1001"));
    e.Edit3Exit();
    e.SpeedButton10Click();
    // Reading open and automatic weighing on, as when the scale's port opened.
    e.leitura.Pesando = true;
    e.CheckBox1->setChecked(true);
    const QString terminal = e.nomeTerminal;

    const auto le = [&](const QByteArray &p) {
        const int antes = e.leiturasProcessadas();
        e.ComDataPacketBalancaPacket(QString::fromLatin1(p));
        while (e.leiturasProcessadas() == antes)
            QCoreApplication::processEvents();
    };
    std::vector<double> tempos;
    std::vector<double> comandos;
    int falhas = 0;
    for (auto _ : state) {
        le(pacote('O', 500));   // the load leaves: armed again
        const qlonglong numero = e.numero_carcaca;
        const quint64 c0 = banco.statementCount();
        const auto inicio = std::chrono::steady_clock::now();
        le(pacote('E', 40000 + int(tempos.size() % 1000)));
        tempos.push_back(msDesde(inicio));
        comandos.push_back(double(banco.statementCount() - c0));
        if (e.numero_carcaca == numero)
            ++falhas;
    }
    state.counters["p50_ms"] = percentil(tempos, 0.50);
    state.counters["p90_ms"] = percentil(tempos, 0.90);
    state.counters["p99_ms"] = percentil(tempos, 0.99);
    state.counters["statements"] = percentil(comandos, 0.50);
    state.counters["statements_max"] = percentil(comandos, 1.0);
    state.counters["not_recorded"] = falhas;
    state.counters["label_bytes"] = double(QFileInfo(spool).size());
    state.counters["device_warnings"] = avisos;
    e.close();
    QCoreApplication::processEvents();
    limpa(terminal.toUtf8().constData());
    QFile::remove(spool);
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 1"));
}
BENCHMARK(StationConfirmation)->Iterations(2000)->Unit(benchmark::kMillisecond);

// The write of four stations at once into one order, each confirmation a
// single-piece transaction on its own session.
void FourStationsOneOrder(benchmark::State &state)
{
    const char *db = std::getenv("ENTRADA_BENCH_DB");
    const char *user = std::getenv("ENTRADA_DB_OPERATOR");
    const std::string info = std::string("dbname=") + (db ? db : "entrada") + " user=" + (user ? user : "operador1");
    constexpr int estacoes = 4;
    for (auto _ : state) {
        std::vector<std::vector<double>> tempos(estacoes);
        std::atomic<int> falhas{0};
        std::vector<std::thread> threads;
        const int porEstacao = int(state.range(0));
        for (int s = 0; s < estacoes; ++s) {
            threads.emplace_back([&, s] {
                Database banco(QStringLiteral("bench%1").arg(s));
                banco.adoptHandle(PQconnectdb(info.c_str()));
                PQclear(PQexec(banco.handle(), "SELECT norda.pkg_norda_set_empresa(1)"));
                GravacaoPesagem g(banco);
                GravacaoPesagem::Peca p;
                p.idOrdemProducao = 1021;
                p.idTabelaPcp = 102;
                p.sequencialProduto = 1;
                p.nomeTerminal = QStringLiteral("BENCH4_%1").arg(s);
                for (int i = 0; i < porEstacao; ++i) {
                    p.peso = Weight::fromGrams(40000 + i);
                    const auto inicio = std::chrono::steady_clock::now();
                    try {
                        g.grava({p});
                    } catch (const std::exception &) {
                        ++falhas;
                    }
                    tempos[s].push_back(msDesde(inicio));
                }
                PGconn *c = banco.handle();
                banco.adoptHandle(nullptr);
                PQfinish(c);
            });
        }
        for (auto &t : threads)
            t.join();
        std::vector<double> todos;
        for (const auto &v : tempos)
            todos.insert(todos.end(), v.begin(), v.end());
        state.counters["p50_ms"] = percentil(todos, 0.50);
        state.counters["p90_ms"] = percentil(todos, 0.90);
        state.counters["p99_ms"] = percentil(todos, 0.99);
        state.counters["confirmations"] = double(todos.size());
        state.counters["failures"] = falhas.load();
    }
    limpa("BENCH4_%");
}
BENCHMARK(FourStationsOneOrder)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
