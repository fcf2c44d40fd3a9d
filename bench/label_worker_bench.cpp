// The label worker on the demo plant, printing to a file port:
//  - LabelRequestToPort: from CriarEtq until the label's bytes are in the port (template
//    layout 101 and record-line layout 102);
//  - UiStallWhileWorkerPrints: the user-interface thread keeps running statements and
//    events while the worker prints 20 labels; the counter max_stall_ms is its longest
//    wait for one pass (goal: well under the 100 ms an operator notices; the UI must
//    never wait on the printer).
#include "data/Query.h"
#include "labels/TGeraEtiquetaTesteira.h"

#include "BenchModule.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

QTemporaryDir &pasta()
{
    static QTemporaryDir dir;
    return dir;
}

TEtiqueta etiqueta(double layout, const QString &porta)
{
    TEtiqueta e;
    e.idLayoutImpressao = layout;
    e.portaImpressora = porta;
    e.numeroCaixa = QStringLiteral("ISENTO");
    e.codigoProduto = QStringLiteral("1001");
    e.pesoLiquido = Weight::fromGrams(12345);
    e.dataProducao = QDateTime::currentDateTime();
    e.dataValidade = QDateTime::currentDateTime().addDays(30);
    return e;
}

void esperaTrabalhadores()
{
    while (TGeraEtiquetaTesteira::EmExecucao() > 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void LabelRequestToPort(benchmark::State &state)
{
    benchDatabase();
    const QString porta = pasta().path() + QStringLiteral("/porta.prn");
    const double layout = double(state.range(0));
    for (auto _ : state) {
        QFile(porta).open(QIODevice::WriteOnly);   // an empty port file
        QElapsedTimer relogio;
        relogio.start();
        TGeraEtiquetaTesteira::CriarEtq(etiqueta(layout, porta));
        while (QFileInfo(porta).size() == 0 && relogio.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(200);
        }
        state.SetIterationTime(double(relogio.nsecsElapsed()) / 1e9);
        esperaTrabalhadores();
        if (QFileInfo(porta).size() == 0)
            state.SkipWithError("the label never reached the port");
    }
}

void UiStallWhileWorkerPrints(benchmark::State &state)
{
    benchDatabase();
    const QString porta = pasta().path() + QStringLiteral("/estresse.prn");
    QFile(porta).open(QIODevice::WriteOnly);   // the port, as the printer's device file is there
    double pior = 0, soma = 0;
    qint64 passos = 0;
    for (auto _ : state) {
        TEtiqueta e = etiqueta(102, porta);
        e.qtdEtiquetas = 20;
        TGeraEtiquetaTesteira::CriarEtq(e);
        while (TGeraEtiquetaTesteira::EmExecucao() > 0) {
            QElapsedTimer passo;
            passo.start();
            Query q(QStringLiteral("SELECT count(*) FROM norda_pcp.lote_entrada WHERE cancelado = 0"));
            q.open();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const double ms = double(passo.nsecsElapsed()) / 1e6;
            pior = std::max(pior, ms);
            soma += ms;
            ++passos;
        }
    }
    state.counters["max_stall_ms"] = pior;
    state.counters["mean_pass_ms"] = passos ? soma / double(passos) : 0;
    state.counters["ui_passes"] = double(passos);
}

} // namespace

BENCHMARK(LabelRequestToPort)->Arg(101)->Arg(102)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(UiStallWhileWorkerPrints)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
