// The station as the operator meets it, on the demo plant with the bulk set:
// opening it from the session list (list click to ready for the first weighing),
// and one confirmation, from a stable scale packet handed to the idle station (the
// previous load's departure handled and painted) to the weighing committed, its entry
// label spooled and the totals and history refreshed, in mode "Balança" with automatic
// weighing. Reports p50/p90/p99, the client's CPU time, the statements one confirmation
// sends and, apart, the time until the screen is painted with the new figures. A second
// case runs four stations confirming into one order at once, each a process with its
// own session.
// Every weighing made here is deleted again at the end.
#include "data/Database.h"
#include "data/Query.h"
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
#include <QProcess>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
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

// The weighings a station made here.
void limpa(const char *terminal)
{
    const char *valores[] = {terminal};
    PQclear(PQexecParams(benchConnection(), "DELETE FROM norda_pec.pesagem_desossa WHERE nome_terminal = $1", 1, nullptr,
                         valores, nullptr, nullptr, 0));
}

// The weighings a run deletes again leave dead rows under the order and numbers the next
// run writes (a plant never deletes thousands of weighings): they are vacuumed away before
// measuring, as the tables' owner.
void semLinhasMortas()
{
    PGconn *c = benchConnectAs("ENTRADA_DB_OWNER", "norda_owner");
    if (PQstatus(c) == CONNECTION_OK)
        PQclear(PQexec(c, "VACUUM norda_pec.pesagem_desossa, norda_pec.pesagem_desossa_total, norda_pcp.ordem_producao"));
    else
        std::fprintf(stderr, "bench: no vacuum before measuring: %s", PQerrorMessage(c));
    PQfinish(c);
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

// One station weighing into order 1021 as the operator runs it: scale mode,
// automatic weighing, its entry label spooled to a file of its own.
class EstacaoDeBench
{
public:
    explicit EstacaoDeBench(int numero)
        : m_spool(QDir::temp().filePath(QStringLiteral("confirmation_bench_label_%1_%2.txt")
                                            .arg(QCoreApplication::applicationPid()).arg(numero)))
    {
        int linha = -1;
        TF_PesagemDesossa &lista = listaAberta(linha);
        m_ok = linha >= 0;
        if (!m_ok)
            return;
        lista.selecionaOrdem(linha);
        e = std::make_unique<TF_PesagemDesossaDetalhe>(&lista);
        e->show();
        QCoreApplication::processEvents();
        e->parametroPeriferico.TempoEspera = 0;
        // Weighing by scale alone: no label to read before each weighing.
        e->setFormaEntrada(RegrasModoEntrada::Balanca);
        QFile::remove(m_spool);
        QFile(m_spool).open(QIODevice::WriteOnly);
        e->parametroPeriferico.portaImpressora1 = m_spool;
        e->Edit3->setText(QStringLiteral("1001"));
        e->Edit3Exit();
        e->SpeedButton10Click();
        // Reading open and automatic weighing on, as when the scale's port opened.
        e->leitura.Pesando = true;
        e->CheckBox1->setChecked(true);
        // Each station's weighings carry its own terminal, and are deleted by it at the end.
        if (numero > 0)
            e->nomeTerminal += QStringLiteral("-%1").arg(numero);
    }
    ~EstacaoDeBench()
    {
        if (!e)
            return;
        const QByteArray terminal = e->nomeTerminal.toUtf8();
        e->close();
        QCoreApplication::processEvents();
        e.reset();
        limpa(terminal.constData());
        QFile::remove(m_spool);
    }
    bool ok() const { return m_ok; }
    qint64 bytesEtiquetas() const { return QFileInfo(m_spool).size(); }

    // One confirmation: the load leaves (armed again) and the station is left idle,
    // then a stable load of a varying weight, from the packet to the station ready
    // again; then to its screen painted. aoIniciar runs just before the packet.
    struct Medida { double ms = 0; double cpuMs = 0; double comandos = 0; bool gravou = false; double telaMs = 0; };
    Medida confirma(int i, const std::function<void()> &aoIniciar = {})
    {
        Database &banco = TDataModule_Library::instance()->Database1;
        le(pacote('O', 500));
        ociosa();
        const qlonglong numero = e->numero_carcaca;
        Medida m;
        if (aoIniciar)
            aoIniciar();
        const quint64 c0 = banco.statementCount();
        const double cpu0 = cpuMs();
        const auto inicio = std::chrono::steady_clock::now();
        le(pacote('E', 40000 + i % 1000));
        m.ms = msDesde(inicio);
        m.cpuMs = cpuMs() - cpu0;
        m.comandos = double(banco.statementCount() - c0);
        m.gravou = e->numero_carcaca != numero;
        ociosa();
        m.telaMs = msDesde(inicio);
        return m;
    }

private:
    // Every event the station has posted handled, its screen painted included.
    static void ociosa()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void le(const QByteArray &p)
    {
        const int antes = e->leiturasProcessadas();
        e->ComDataPacketBalancaPacket(QString::fromLatin1(p));
        while (e->leiturasProcessadas() == antes)
            QCoreApplication::processEvents();
    }

    QString m_spool;
    bool m_ok = false;
public:
    std::unique_ptr<TF_PesagemDesossaDetalhe> e;
};

struct Medidas
{
    std::vector<double> ms, cpu, comandos, tela;
    int falhas = 0;
    void adiciona(const EstacaoDeBench::Medida &m)
    {
        ms.push_back(m.ms);
        if (m.telaMs > 0)   // not reported by the other stations' processes
            tela.push_back(m.telaMs);
        cpu.push_back(m.cpuMs);
        comandos.push_back(m.comandos);
        falhas += m.gravou ? 0 : 1;
    }
    void publica(benchmark::State &state) const
    {
        state.counters["p50_ms"] = percentil(ms, 0.50);
        state.counters["p90_ms"] = percentil(ms, 0.90);
        state.counters["p99_ms"] = percentil(ms, 0.99);
        if (tela.size() == ms.size())
            state.counters["painted_p50_ms"] = percentil(tela, 0.50);
        state.counters["cpu_p50_ms"] = percentil(cpu, 0.50);
        state.counters["statements"] = percentil(comandos, 0.50);
        state.counters["statements_max"] = percentil(comandos, 1.0);
        state.counters["confirmations"] = double(ms.size());
        state.counters["not_recorded"] = falhas;
    }
};

// Where one confirmation's time goes, to stderr: for each statement in turn, the
// median time from the previous mark to its sending (the client's work) and to its
// result (the round trip and the server's work), then to the screen painted.
void mostraComandos(EstacaoDeBench &estacao)
{
    using Relogio = std::chrono::steady_clock;
    Database &banco = TDataModule_Library::instance()->Database1;
    std::vector<std::vector<double>> trechos;
    std::vector<QByteArray> nomes;
    for (int i = 0; i < 300; ++i) {
        std::vector<std::pair<QByteArray, Relogio::time_point>> marcas;
        banco.beforeStatement = [&](const QByteArray &sql) { marcas.emplace_back("-> " + sql.simplified().left(60), Relogio::now()); };
        banco.afterStatement = [&] { marcas.emplace_back("<- result", Relogio::now()); };
        Relogio::time_point inicio;
        estacao.confirma(i, [&] { inicio = Relogio::now(); });
        marcas.emplace_back("screen painted", Relogio::now());
        banco.beforeStatement = nullptr;
        banco.afterStatement = nullptr;
        if (!nomes.empty() && marcas.size() != nomes.size())
            continue;   // another path (the first weighing of a session): not comparable
        trechos.resize(marcas.size());
        nomes.resize(marcas.size());
        for (std::size_t k = 0; k < marcas.size(); ++k) {
            trechos[k].push_back(std::chrono::duration<double, std::milli>(marcas[k].second - inicio).count());
            nomes[k] = marcas[k].first;
            inicio = marcas[k].second;
        }
    }
    std::fprintf(stderr, "one confirmation, median per step over %zu:\n", trechos.empty() ? 0 : trechos[0].size());
    for (std::size_t k = 0; k < nomes.size(); ++k)
        std::fprintf(stderr, "  %6.3f ms  %s\n", percentil(trechos[k], 0.5), nomes[k].constData());
}

void StationConfirmation(benchmark::State &state)
{
    // No production-stop monitor: its idle window would wait for an operator.
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0"));
    semLinhasMortas();
    {
        EstacaoDeBench estacao(0);
        if (!estacao.ok()) {
            state.SkipWithError("order 1021 is not listed");
            return;
        }
        Medidas medidas;
        for (auto _ : state)
            medidas.adiciona(estacao.confirma(int(medidas.ms.size())));
        medidas.publica(state);
        state.counters["label_bytes"] = double(estacao.bytesEtiquetas());
        state.counters["device_warnings"] = avisos;
        mostraComandos(estacao);
    }
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 1"));
}
BENCHMARK(StationConfirmation)->Iterations(2000)->Unit(benchmark::kMillisecond);

// Four stations confirming into order 1021 at once, each a process of its own
// (its own widgets, session and label spool) running the whole confirmation.
// This process is the first station; the others are this program started again
// with ENTRADA_BENCH_STATION set. They start together once all four are ready.
constexpr int kEstacoes = 4;

int estacaoFilha(int numero, int confirmacoes)
{
    EstacaoDeBench estacao(numero);
    std::printf("%s\n", estacao.ok() ? "READY" : "FAILED");
    std::fflush(stdout);
    if (!estacao.ok())
        return 1;
    char linha[16];
    if (!std::fgets(linha, sizeof linha, stdin))
        return 1;
    for (int i = 0; i < confirmacoes; ++i) {
        const auto m = estacao.confirma(i);
        std::printf("%.4f %.4f %.0f %d\n", m.ms, m.cpuMs, m.comandos, m.gravou ? 1 : 0);
    }
    std::fflush(stdout);
    return 0;
}

void FourStationsOneOrder(benchmark::State &state)
{
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0"));
    const int porEstacao = int(state.range(0));
    semLinhasMortas();
    for (auto _ : state) {
        EstacaoDeBench estacao(0);
        std::vector<std::unique_ptr<QProcess>> filhas;
        for (int s = 1; s < kEstacoes; ++s) {
            auto p = std::make_unique<QProcess>();
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("ENTRADA_BENCH_STATION"), QString::number(s));
            env.insert(QStringLiteral("ENTRADA_BENCH_CONFIRMATIONS"), QString::number(porEstacao));
            p->setProcessEnvironment(env);
            p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p->start(QCoreApplication::applicationFilePath(), {});
            filhas.push_back(std::move(p));
        }
        bool prontas = estacao.ok();
        for (auto &p : filhas) {
            while (prontas && !p->canReadLine())
                prontas = p->waitForReadyRead(120000);
            prontas = prontas && p->readLine().trimmed() == "READY";
        }
        if (!prontas) {
            for (auto &p : filhas)
                p->kill();
            state.SkipWithError("a station did not open");
            break;
        }
        for (auto &p : filhas) {
            p->write("GO\n");
            p->waitForBytesWritten();
        }
        Medidas medidas;
        for (int i = 0; i < porEstacao; ++i)
            medidas.adiciona(estacao.confirma(i));
        for (auto &p : filhas) {
            p->waitForFinished(600000);
            for (const QByteArray &l : p->readAllStandardOutput().split('\n')) {
                const QList<QByteArray> c = l.split(' ');
                if (c.size() != 4)
                    continue;
                medidas.adiciona({c[0].toDouble(), c[1].toDouble(), c[2].toDouble(), c[3] == "1"});
            }
        }
        medidas.publica(state);
        state.counters["stations"] = kEstacoes;
    }
    PQclear(PQexec(benchConnection(), "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 1"));
}
BENCHMARK(FourStationsOneOrder)->Arg(500)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (const QByteArray n = qgetenv("ENTRADA_BENCH_STATION"); !n.isEmpty())
        return estacaoFilha(n.toInt(), qEnvironmentVariableIntValue("ENTRADA_BENCH_CONFIRMATIONS"));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
