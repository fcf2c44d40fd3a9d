/*
 * Checks TReport's bands, group totals, page numbering, wrapped fields and the preview window. A
 * shared builder sets up a page header, three columns, a group on PRODUTO with a header and footer
 * totals, a summary total and a page footer. The PDF tests export with exportPdf and read the text
 * back through pdftotext, so checks are on laid-out text. The preview test drives TF_Preview's
 * page edit, navigation buttons and zoom list inside its modal loop.
 */
#include "FormTestUtil.h"
#include "support/ModuleFixture.h"

#include "data/Query.h"
#include "forms/base/TF_Preview.h"
#include "forms/report/TReport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class ReportTest : public ModuleFixture
{
protected:
    ModalWatchdog watchdog;
};

namespace {

// 70 rows in two product groups: enough for more than one A4 page.
const char *rowsSql =
    "SELECT CASE WHEN g <= 40 THEN 'COSTELA' ELSE 'PALETA' END PRODUTO, g SEQ, "
    "       (g * 1.5)::numeric PESO, date '2026-03-01' + g DATA "
    "  FROM generate_series(1, 70) g ORDER BY 1, 2";

void buildReport(TReport &r, Query &q)
{
    r.title = QStringLiteral("Pesagens de Teste");
    r.setDataSource(&q);
    r.pageHeader.height = 10;
    r.pageHeader.label({0, 0, r.printableWidth(), 8}, r.title, Qt::AlignCenter, 12, true);
    r.addColumn(QStringLiteral("Seq"), QStringLiteral("SEQ"), 20, TReport::Format::integer(), Qt::AlignRight);
    r.addColumn(QStringLiteral("Data"), QStringLiteral("DATA"), 30, TReport::Format::date());
    r.addColumn(QStringLiteral("Peso"), QStringLiteral("PESO"), 30, TReport::Format::number(3), Qt::AlignRight);
    // Grouping on PRODUTO gives two breaks over rowsSql, so two group headers and two group
    // footers are expected.
    auto &g = r.addGroup(QStringLiteral("PRODUTO"));
    g.header.label({0, 0, 20, 5}, QStringLiteral("Produto:"), Qt::AlignLeft | Qt::AlignVCenter, 0, true)
        .field({20, 0, 60, 5}, QStringLiteral("PRODUTO"));
    // Footer totals are reset per group: the PESO sum and the SEQ count. The summary total below
    // runs over all rows.
    g.footer.label({0, 0, 50, 5}, QStringLiteral("Total produto"))
        .total({50, 0, 30, 5}, QStringLiteral("PESO"), TReport::Total::Sum, TReport::Format::number(3),
               TReport::Scope::Group)
        .total({80, 0, 30, 5}, QStringLiteral("SEQ"), TReport::Total::Count, TReport::Format::integer(),
               TReport::Scope::Group);
    r.summary.label({0, 0, 50, 5}, QStringLiteral("Total geral"))
        .total({50, 0, 30, 5}, QStringLiteral("PESO"), TReport::Total::Sum, TReport::Format::number(3));
    // PageOfPages prints "current/total", which the test checks for the first and last page.
    r.pageFooter.system({0, 0, 60, 5}, TReport::System::PrintDate, QStringLiteral("Emissão: "))
        .system({140, 0, 50, 5}, TReport::System::PageOfPages, QStringLiteral("Pag.: "), Qt::AlignRight);
}

} // namespace

TEST_F(ReportTest, PdfHoldsBandsGroupTotalsAndPageNumbers)
{
    Query q(QString::fromLatin1(rowsSql));
    q.open();
    TReport r;
    buildReport(r, q);
    QTemporaryDir dir;
    const QString pdf = dir.filePath("r.pdf");
    r.exportPdf(pdf);
    ASSERT_GE(r.pageCount(), 2);
    const QString text = pdfText(pdf);
    // Sum of 1..40 * 1.5 = 1230; of 41..70 * 1.5 = 2497.5; all = 3727.5 (numbers in Brazilian format).
    EXPECT_TRUE(text.contains("1.230,000")) << text.toStdString();
    EXPECT_TRUE(text.contains("2.497,500"));
    EXPECT_TRUE(text.contains("3.727,500"));
    EXPECT_TRUE(text.contains("Total geral"));
    // The page header prints the title once per page, so the count must equal pageCount.
    EXPECT_EQ(text.count("Pesagens de Teste"), r.pageCount());
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: 1/%1").arg(r.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.: %1/%1").arg(r.pageCount())));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão: ") + QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_TRUE(text.contains("02/03/2026"));   // first row's date
    EXPECT_EQ(text.count("Produto:"), 2);
    EXPECT_EQ(text.count("Total produto"), 2);
    EXPECT_EQ(r.outputCount(), 1);
}

TEST_F(ReportTest, EmptySourceStillGivesOnePageWithSummary)
{
    // WHERE false gives zero rows with the same columns buildReport needs.
    Query q("SELECT 1 SEQ, now()::date DATA, 1.0 PESO, 'X' PRODUTO WHERE false");
    q.open();
    TReport r;
    buildReport(r, q);
    QTemporaryDir dir;
    r.exportPdf(dir.filePath("e.pdf"));
    EXPECT_EQ(r.pageCount(), 1);
    const QString text = pdfText(dir.filePath("e.pdf"));
    EXPECT_TRUE(text.contains("Total geral"));
    // The summary total over no rows is expected to print as zero in the number(3) format.
    EXPECT_TRUE(text.contains("0,000"));
}

TEST_F(ReportTest, WrappedFieldGrowsTheDetailBand)
{
    Query q("SELECT repeat('palavra ', 60) DESCRICAO, 'fim' OUTRO");
    q.open();
    TReport r;
    r.setDataSource(&q);
    // The final true argument makes the 60-unit column wrap. 60 words do not fit on one line, so
    // the detail band must grow.
    r.addColumn("Descrição", "DESCRICAO", 60, TReport::Format::text(), Qt::AlignLeft | Qt::AlignTop, true);
    r.summary.label({0, 0, 50, 5}, "depois do detalhe");
    QTemporaryDir dir;
    r.exportPdf(dir.filePath("w.pdf"));
    const QString text = pdfText(dir.filePath("w.pdf"));
    // All 60 words printed, none elided, and the summary below them.
    EXPECT_EQ(text.count("palavra"), 60) << text.toStdString();
    // The summary must be placed after the last wrapped line, not over it.
    EXPECT_GT(text.indexOf("depois do detalhe"), text.lastIndexOf("palavra"));
}

TEST_F(ReportTest, PreviewPagesZoomAndPageEdit)
{
    Query q(QString::fromLatin1(rowsSql));
    q.open();
    TReport r;
    buildReport(r, q);
    TF_Preview preview;
    int pages = 0;
    whenModal([&](QWidget *w) {
        auto *edit = child<QLineEdit>(w, "NumEdit1");
        pages = preview.ppViewer1->pageCount();
        EXPECT_TRUE(preview.Executed);
        // Executed is expected to be set and the status to read page 1 of the total while the
        // preview is up.
        EXPECT_EQ(preview.L_Status->text(), QStringLiteral("Página 1 de %1").arg(pages));
        // Type a page and press Enter.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, "2");
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(preview.ppViewer1->absolutePageNo(), 2);
        // Ctrl+Home first page, Ctrl+End last page; the edit follows.
        QTest::keyClick(edit, Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), "1");
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QString::number(pages));
        QTest::mouseClick(preview.B_Primeira, Qt::LeftButton);
        EXPECT_EQ(edit->text(), "1");
        QTest::mouseClick(preview.B_Proxima, Qt::LeftButton);
        EXPECT_EQ(edit->text(), "2");
        // Zoom entries: a percentage entry gives that zoom.
        preview.CB_Zoom->setCurrentIndex(5);
        EXPECT_EQ(preview.ppViewer1->zoomPercentage(), 50);
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), TReportViewer::ZoomSetting::Percentage);
        preview.CB_Zoom->setCurrentIndex(1);
        EXPECT_EQ(preview.ppViewer1->zoomSetting(), TReportViewer::ZoomSetting::WholePage);
        // Esc in the page edit closes the preview and ends Execute.
        QTest::keyClick(edit, Qt::Key_Escape);
    });
    // Execute shows the preview modally, so the watcher armed above does the checks while it is
    // open.
    preview.Execute(&r);
    EXPECT_GE(pages, 2);
    EXPECT_FALSE(preview.isVisible());
}
