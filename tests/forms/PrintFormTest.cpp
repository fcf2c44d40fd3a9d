/*
 * Exercises the click handling of the TF_Print_Form5 report form through a subclass whose single
 * handler serves both buttons. The handler records its sender, can fail once on request, and
 * clicks its own button again while producing a PDF. The tests check three things: that second
 * click produces no second report; BotaoClicado is cleared after success and after an error; and
 * an error raised while the preview builds reaches the caller of Preview, and through the button
 * reaches the error window.
 */
#include "FormTestUtil.h"
#include "support/ModuleFixture.h"

#include "data/ModuleError.h"
#include "data/Query.h"
#include "forms/base/TF_Preview.h"
#include "forms/base/TF_Print_Form5.h"
#include "forms/dialogs/TF_Erro.h"
#include "forms/report/TReport.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

class PrintFormTest : public ModuleFixture
{
protected:
    ModalWatchdog watchdog;
};

namespace {

// A report form as the derived ones are: one handler for both buttons, telling them apart by Sender.
class RelatorioTeste : public TF_Print_Form5
{
public:
    RelatorioTeste()
    {
        // 300 rows, a source large enough to produce a real report.
        q.sql() << "SELECT g N FROM generate_series(1, 300) g";
        report.setDataSource(&q);
        report.addColumn("N", "N", 20, TReport::Format::integer());
        // The handler opens the query before the optional throw, so a failing run still leaves the
        // query open.
        auto handler = [this](QObject *sender) {
            senders << sender;
            q.open();
            if (failNext) {
                failNext = false;
                throw ModuleError("sem impressora");
            }
            // A second, quick click arrives while the report is being produced.
            QTest::mouseClick(qobject_cast<QToolButton *>(sender), Qt::LeftButton);
            QApplication::processEvents();
            // Each output is named after the number of senders so far, so successive reports get
            // separate files.
            report.exportPdf(dir.filePath(QStringLiteral("r%1.pdf").arg(senders.size())));
        };
        EventoVisualizaFilho = handler;
        EventoImprimeFilho = handler;
    }
    Query q;
    TReport report;
    QTemporaryDir dir;
    QList<QObject *> senders;
    bool failNext = false;
};

} // namespace

TEST_F(PrintFormTest, TwoQuickClicksOnImprimeProduceOneReport)
{
    RelatorioTeste form;
    form.show();
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form.report.outputCount(), 1);
    EXPECT_EQ(form.senders, QList<QObject *>{form.B_Imprime});
    // The guard is expected to be cleared once the handler returns.
    EXPECT_FALSE(form.BotaoClicado);
    // Once it is done, the next click produces the next report; Visualiza passes itself as Sender.
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_EQ(form.report.outputCount(), 2);
    EXPECT_EQ(form.senders.last(), form.B_Visualiza);
}

TEST_F(PrintFormTest, AFailingHandlerReleasesTheGuard)
{
    RelatorioTeste form;
    form.show();
    form.failNext = true;
    // Only the error window is closed. Any other modal window is left for the watchdog.
    whenModal([](QWidget *w) { if (w->objectName() == "F_Erro") w->close(); });
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_FALSE(form.BotaoClicado);
    // The handler threw before exporting, so no report was produced. The next click must still
    // work.
    EXPECT_EQ(form.report.outputCount(), 0);
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form.report.outputCount(), 1);
}

TEST_F(PrintFormTest, AReportThatFailsWhileThePreviewBuildsReachesTheCaller)
{
    RelatorioTeste form;
    form.show();
    form.q.open();
    // Makes report generation throw from beforePrint, while the preview is being built.
    form.report.beforePrint = [] { throw ModuleError("Sem dados para o relatório"); };
    auto previews = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<TF_Preview *>(w) != nullptr;
        return n;
    };
    const int antes = previews();
    QString erro;
    try {
        form.Preview(form.B_Visualiza, &form.report);
        ADD_FAILURE() << "the preview swallowed the error";
    } catch (const ModuleError &e) {
        erro = e.message();
    }
    EXPECT_EQ(erro, "Sem dados para o relatório");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Lets the event loop run before the preview forms are counted again.
    QTest::qWait(20);
    EXPECT_EQ(previews(), antes) << "the preview form is released";

    // Through the report form's button the error reaches the module's error window.
    form.EventoVisualizaFilho = [&](QObject *sender) { form.Preview(sender, &form.report); };
    QString mostrado;
    // The preview may still be closing when the watcher looks: only the error window is answered.
    std::function<void(QWidget *)> fechaErro = [&](QWidget *w) {
        if (auto *e = qobject_cast<TF_Erro *>(w)) {
            mostrado = e->Memo1->toPlainText();
            w->close();
        } else {
            whenModal(fechaErro, w);
        }
    };
    whenModal(fechaErro);
    QTest::mouseClick(form.B_Visualiza, Qt::LeftButton);
    EXPECT_TRUE(mostrado.contains("Sem dados para o relatório")) << mostrado.toStdString();
    EXPECT_FALSE(form.BotaoClicado);
}
