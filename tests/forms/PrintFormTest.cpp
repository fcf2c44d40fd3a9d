#include "FormTestUtil.h"
#include "support/ModuleFixture.h"

#include "data/ModuleError.h"
#include "data/Query.h"
#include "forms/base/TF_Print_Form5.h"
#include "forms/report/TReport.h"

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
        q.sql() << "SELECT g N FROM generate_series(1, 300) g";
        report.setDataSource(&q);
        report.addColumn("N", "N", 20, TReport::Format::integer());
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
    whenModal([](QWidget *w) { if (w->objectName() == "F_Erro") w->close(); });
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_FALSE(form.BotaoClicado);
    EXPECT_EQ(form.report.outputCount(), 0);
    QTest::mouseClick(form.B_Imprime, Qt::LeftButton);
    EXPECT_EQ(form.report.outputCount(), 1);
}
