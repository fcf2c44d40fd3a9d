/*
 * Tests the boning-weighing report by writing it to a PDF in a temporary directory, turning the
 * PDF back into text with pdftotext and checking captions, weights and totals in that text. The
 * fixture sets order 1021 to situation 'A' and adds two weighings, so every case starts from the
 * demo order plus one weighing without quality and one of a second product. Form tests open the
 * list and select an order before clicking buttons. The watcher's callback gets each dialog that
 * opens, records or inspects it and rejects it, so no modal window blocks the test.
 */
#include "ListaSupport.h"

#include "data/CommonRoutines.h"
#include "weighing/RelatorioPesagemDesossa.h"
#include "weighing/TF_PesagemDesossaImpressao.h"

#include "forms/base/TF_Preview.h"
#include "forms/dialogs/TF_Erro.h"

#include <QDateEdit>
#include <QPrintDialog>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The -layout flag keeps columns in place, so a weight and its separator can be matched as one
// string. The "-" argument sends the text to standard output, with a form feed between pages. If
// pdftotext is missing or runs past 20 seconds, the result is empty, which is why the analytic
// test asserts a non-empty text first.
QString textoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class ReportTest : public ListaFixture
{
protected:
    // Order 1021 of the demo plant, closed, with weighings of two qualities and a weighing without quality.
    void SetUp() override
    {
        ListaFixture::SetUp();
        // 9601 weighs 1234.5 kg with no carcass quality and tares of 2 and 1; 9602 weighs 40.125
        // kg, is product sequence 2 and quality 1, and has zero tares.
        db->exec("UPDATE norda_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1021;"
                 "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                 " sequencial_produto, id_especie_gado, id_qualidade_carcaca, tara_carretilha, tara_gancheira)"
                 " VALUES (9601, 4, 1021, 1234.5, 1, 1, NULL, 2, 1), (9602, 5, 1021, 40.125, 2, 1, 1, 0, 0);");
    }
    // Builds the report for company 1, order 1021 and the server's date, saves it to a PDF and
    // closes it before reading the text back. Any failure in abre or gravaPdf is reported, but the
    // text is still returned, so later checks can also fail.
    QString gera(bool sintetico, bool quebra)
    {
        RelatorioPesagemDesossa r;
        RelatorioPesagemDesossa::Parametros p;
        p.codigoEmpresa = 1;
        p.ordemProducao = 1021;
        p.dataDesossa = DataHoraServidor().date();
        p.sintetico = sintetico;
        p.quebraQualidade = quebra;
        EXPECT_TRUE(r.abre(p));
        // Both flags go into the file name, so each layout combination within one test writes its
        // own file.
        const QString arquivo = dir.filePath(QStringLiteral("r%1%2.pdf").arg(sintetico).arg(quebra));
        EXPECT_TRUE(r.gravaPdf(arquivo));
        r.fecha();
        return textoDoPdf(arquivo);
    }
    // Holds every PDF a test writes and is removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(ReportTest, AnalyticListsEveryWeightWithItsTotals)
{
    // Demo weighings of 1021: 61.500 and 58.200 (quality 1), 60.050 (quality 2); ours: 1234.5 without quality,
    // 40.125 of another product.
    const QString t = gera(false, true);
    ASSERT_FALSE(t.isEmpty()) << "pdftotext gave nothing";
    // Numbers carry a comma as thousands separator, as in 1,234.500. The grand total is 61.5 +
    // 58.2 + 60.05 + 1234.5 + 40.125 = 1454.375 over five weighings.
    for (const char *s : {"Resumo de Pesagem para Desossa - Analítico", "Ordem de Produção: 1021", "Placa: ABC1D23",
                          "CERT-0001", "Espécie: Bovino", " 61.500 - 58.200 -", " 60.050 -",
                          " 1,234.500 -", " 40.125 -", "Total Geral", "1,454.375", "5.00", "Tara Média",
                          "NORDA - Sistemas Corporativos", "Página 1 de 1"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // Product 1: four weighings, 1414.25 kg; average tare (3.3 + 3.3 + 3.3 + 3) / 4 = 3.225.
    EXPECT_TRUE(t.contains("1,414.25")) << t.toStdString();
    EXPECT_TRUE(t.contains("3.225")) << t.toStdString();
    // Group footers follow their groups: product, then species, then the grand total.
    EXPECT_LT(t.indexOf("Total do Produto"), t.indexOf(QString::fromUtf8("Total da Espécie")));
    EXPECT_LT(t.indexOf(QString::fromUtf8("Total da Espécie")), t.indexOf("Total Geral"));
    // Without the quality break every weight of the product is on one line, each once.
    const QString s = gera(false, false);
    // "Subtotal" belongs only to the quality-break layout, so its absence shows the break is
    // really off.
    EXPECT_EQ(s.count("61.500"), 1) << s.toStdString();
    EXPECT_EQ(s.count("1,234.500"), 1) << s.toStdString();
    EXPECT_FALSE(s.contains("Subtotal"));
}

TEST_F(ReportTest, AWeighingWithoutQualityIsSaidSo)
{
    // 9601 has no carcass quality: its quality line says so in both layouts, and only with the break.
    struct Caso { bool sintetico, quebra; const char *esperado; int vezes; };
    // A count of 0 means the caption must not appear at all when the quality break is off.
    const Caso casos[] = {
        {false, true, "Qualidade: Sem qualidade", 1},
        {true, true, "Qualidade: Sem qualidade", 1},
        {false, false, "Sem qualidade", 0},
        {true, false, "Sem qualidade", 0},
    };
    for (const Caso &c : casos) {
        // simplified() collapses the layout's runs of spaces, so "Qualidade:" and its value match
        // with a single space between them.
        const QString t = gera(c.sintetico, c.quebra).simplified();
        EXPECT_EQ(t.count(QString::fromUtf8(c.esperado)), c.vezes) << c.sintetico << c.quebra << "\n" << t.toStdString();
        if (c.quebra) {
            // A weighing that has a quality must still get its own named quality caption alongside
            // the "Sem qualidade" group.
            EXPECT_TRUE(t.contains(QStringLiteral("Qualidade: Tipo A"))) << t.toStdString();
        }
    }
}

TEST_F(ReportTest, SyntheticShowsCountsAndSums)
{
    const QString t = gera(true, true);
    // 119.700 is the quality-1 sum, 61.500 + 58.200, and 60.050 is the one quality-2 weighing.
    for (const char *s : {"Resumo de Pesagem para Desossa - Sintético", "Qualidade:", "Total Produto:", "Total Espécie:",
                          "Total Geral:", "1,454.375", "119.700", "60.050"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    const QString s = gera(true, false);
    EXPECT_FALSE(s.contains("Qualidade:")) << s.toStdString();
    // With no quality break, product 1 shows one sum, 1414.25 kg, written with three decimals in
    // this layout.
    EXPECT_TRUE(s.contains("1,414.250")) << s.toStdString();
}

TEST_F(ReportTest, PrintButtonOpensTheReportForTheSelectedClosedOrder)
{
    abreLista();
    selecionaOrdem(1021);
    ASSERT_TRUE(lista->b_imprime->isEnabled());
    QStringList janelas;
    // Every dialog's name is recorded. The print form's parameters must match the selected order:
    // company 1, the server's date, quality break on and analytic layout.
    watcher.outraJanela = [&](QDialog *d) {
        janelas << d->objectName();
        if (auto *f = qobject_cast<TF_PesagemDesossaImpressao *>(d)) {
            EXPECT_EQ(f->parametros().ordemProducao.toLongLong(), 1021);
            EXPECT_EQ(f->parametros().codigoEmpresa.toLongLong(), 1);
            EXPECT_EQ(f->parametros().dataDesossa, DataHoraServidor().date());
            EXPECT_TRUE(f->parametros().quebraQualidade);
            EXPECT_FALSE(f->parametros().sintetico);
            // Checking the radio button changes parametros() at once, so the parameters are read
            // from the widgets and not from a stored copy.
            f->rbSintetico->setChecked(true);
            EXPECT_TRUE(f->parametros().sintetico);
        }
        d->reject();
    };
    QTest::mouseClick(lista->b_imprime, Qt::LeftButton);
    // Exactly one dialog opens: the print form, with no error or message before it.
    EXPECT_EQ(janelas, QStringList{"F_PesagemDesossaImpressao"});
}

TEST_F(ReportTest, EmptyReportSaysSoAndPrintsNothing)
{
    // Order 1011 is set to the same situation, but it has nothing to print.
    db->exec("UPDATE norda_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1011");
    abreLista();
    selecionaOrdem(1011);
    TF_PesagemDesossaImpressao f(lista.get());
    f.rbSintetico->setChecked(true);
    QStringList previews;
    watcher.outraJanela = [&](QDialog *d) {
        previews << d->objectName();
        d->reject();
    };
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    // Visualiza shows only this message and no preview window.
    EXPECT_EQ(watcher.textos(), QStringList{"Não há nada a ser impresso!!!"});
    EXPECT_TRUE(watcher.viu(QStringLiteral("F_MensagemPadrao")));
    EXPECT_EQ(previews, QStringList{"F_MensagemPadrao"});
    // After the refusal, the synthetic query is left closed.
    EXPECT_FALSE(f.relatorio.Q_RelatorioSintetico.isOpen());
}

TEST_F(ReportTest, VisualizaShowsTheReportInThePreviewAndImprimeSendsItToThePrinter)
{
    abreLista();
    selecionaOrdem(1021);
    TF_PesagemDesossaImpressao f(lista.get());
    f.show();
    int paginas = 0;
    TReport *mostrado = nullptr;
    watcher.outraJanela = [&](QDialog *d) {
        if (auto *p = qobject_cast<TF_Preview *>(d)) {
            mostrado = p->ppViewer1->report();
            paginas = p->ppViewer1->pageCount();
            EXPECT_TRUE(p->Executed);
        }
        d->reject();
    };
    QTest::mouseClick(f.B_Visualiza, Qt::LeftButton);
    // With synthetic unchecked, the preview shows the analytic report, on one page for the
    // fixture's data.
    EXPECT_EQ(mostrado, &f.relatorio.ppReportAnalitico);
    EXPECT_EQ(paginas, 1);
    // The query is closed again once the preview is rejected.
    EXPECT_FALSE(f.relatorio.Q_Relatorio.isOpen());

    // Imprime goes to the printer of the print setup, here a file.
    QPrinter *printer = f.PrintDialog1()->printer();
    const QString arquivo = dir.filePath(QStringLiteral("impresso.pdf"));
    printer->setOutputFileName(arquivo);
    // The destructor clears the output file name on every exit from the test, so later prints of
    // this printer do not go to the temporary file.
    struct Volta {
        QPrinter *p;
        ~Volta() { p->setOutputFileName(QString()); }
    } volta{printer};
    f.rbSintetico->setChecked(true);
    QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
    const QString t = textoDoPdf(arquivo);
    for (const char *s : {"Resumo de Pesagem para Desossa - Sintético", "Ordem de Produção: 1021", "Total Geral:",
                          "1,454.375"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // One click prints the synthetic report exactly once, closes its query and raises no error
    // dialog.
    EXPECT_EQ(f.relatorio.ppReportSintetico.outputCount(), 1);
    EXPECT_FALSE(f.relatorio.Q_RelatorioSintetico.isOpen());
    EXPECT_FALSE(watcher.viu(QStringLiteral("F_Erro")));
}

TEST_F(ReportTest, ImprimeWithoutAnyPrinterSaysSo)
{
    abreLista();
    selecionaOrdem(1021);
    TF_PesagemDesossaImpressao f(lista.get());
    f.show();
    // No system printer: Qt offers a PDF writer with nowhere to write.
    QPrinter *printer = f.PrintDialog1()->printer();
    // The printer's format and name are saved so the destructor below can restore them with an
    // empty output file name.
    const QPrinter::OutputFormat formato = printer->outputFormat();
    const QString nome = printer->printerName();
    struct Volta {
        QPrinter *p;
        QPrinter::OutputFormat f;
        QString n;
        ~Volta() { p->setOutputFormat(f); p->setPrinterName(n); p->setOutputFileName(QString()); }
    } volta{printer, formato, nome};
    printer->setOutputFileName(QString());
    // PDF format with an empty output file name is the "nowhere to write" case that temImpressora
    // must reject.
    printer->setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(TF_PesagemDesossaImpressao::temImpressora(*printer));
    QString erro;
    watcher.outraJanela = [&](QDialog *d) {
        // The error text is copied from the memo before reject, while the dialog still shows it.
        if (d == F_Erro)
            erro = F_Erro->Memo1->toPlainText();
        d->reject();
    };
    QTest::mouseClick(f.B_Imprime, Qt::LeftButton);
    EXPECT_TRUE(erro.contains(QString::fromUtf8("Nenhuma impressora disponível para imprimir o relatório."))) << erro.toStdString();
    // With no printer, nothing is output at all.
    EXPECT_EQ(f.relatorio.ppReportAnalitico.outputCount(), 0);
    // A file chosen in the print setup is somewhere to print.
    printer->setOutputFileName(dir.filePath(QStringLiteral("x.pdf")));
    EXPECT_TRUE(TF_PesagemDesossaImpressao::temImpressora(*printer));
}

TEST_F(ReportTest, AGroupRunningOntoANewPageNamesItsCaptionsAgain)
{
    // Product 2 with 700 weighings: its long line does not fit below product 1 and goes
    // to page 2, which must say whose weights they are before them.
    db->exec("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
             " sequencial_produto, id_especie_gado, id_qualidade_carcaca)"
             " SELECT 9700 + g, 100 + g, 1021, 10 + g / 1000.0, 2, 1, 1 FROM generate_series(1, 700) g");
    RelatorioPesagemDesossa r;
    RelatorioPesagemDesossa::Parametros p;
    p.codigoEmpresa = 1;
    p.ordemProducao = 1021;
    p.dataDesossa = QDate::currentDate();
    ASSERT_TRUE(r.abre(p));
    const QString arquivo = dir.filePath(QStringLiteral("continua.pdf"));
    ASSERT_TRUE(r.gravaPdf(arquivo));
    r.fecha();
    // SkipEmptyParts drops the empty piece after the last form feed, so each list entry is one
    // page.
    const QStringList paginas = textoDoPdf(arquivo).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2) << paginas.join("\n=====\n").toStdString();
    const QString continuacao = QString::fromUtf8("(continuação)");
    // Only pages after the first may carry continuation captions.
    EXPECT_FALSE(paginas[0].contains(continuacao)) << paginas[0].toStdString();
    // Every later page opens with both captions, before any weight, subtotal or total
    // (the last one holds only "Subtotal" and "Total do Produto" of product 2).
    for (int i = 1; i < paginas.size(); ++i) {
        const QString p = paginas[i].simplified();
        const int especie = p.indexOf(QString::fromUtf8("Espécie: Bovino (continuação)"));
        const int produto = p.indexOf(QString::fromUtf8("Produto: 1002 - DIANTEIRO BOVINO (continuação)"));
        EXPECT_GE(especie, 0) << i << p.toStdString();
        EXPECT_GT(produto, especie) << i << p.toStdString();
        // The content starts at the earliest weight, subtotal or total. Generated weights start
        // with " 10.", for example g = 1 gives 10.001. If none of these is found, the page end is
        // used.
        int conteudo = p.size();
        for (const char *s : {" 10.", "Subtotal", "Total do Produto"})
            if (p.indexOf(QLatin1String(s)) >= 0)
                conteudo = qMin(conteudo, int(p.indexOf(QLatin1String(s))));
        EXPECT_LT(produto, conteudo) << i << p.toStdString();
        // Each later page carries exactly the two continuation captions: species and product.
        EXPECT_EQ(p.count(continuacao), 2) << i;
    }
    EXPECT_TRUE(paginas.last().contains(QStringLiteral("Total do Produto")));
}

TEST_F(ReportTest, ManyWeightsWrapAndRunOverPagesWithTheHeaderOnEach)
{
    // 400 weighings of one product and quality: one long detail line over more than one page.
    db->exec("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
             " sequencial_produto, id_especie_gado, id_qualidade_carcaca)"
             " SELECT 9700 + g, 100 + g, 1021, 10 + g / 1000.0, 2, 1, 1 FROM generate_series(1, 400) g");
    RelatorioPesagemDesossa r;
    RelatorioPesagemDesossa::Parametros p;
    p.codigoEmpresa = 1;
    p.ordemProducao = 1021;
    p.dataDesossa = DataHoraServidor().date();
    ASSERT_TRUE(r.abre(p));
    const QString arquivo = dir.filePath(QStringLiteral("longo.pdf"));
    ASSERT_TRUE(r.gravaPdf(arquivo));
    const QString t = textoDoPdf(arquivo);
    for (int g : {1, 200, 400})
        EXPECT_TRUE(t.contains(QStringLiteral(" %1 -").arg(10 + g / 1000.0, 0, 'f', 3))) << g << t.toStdString();
    // The header with the order number must appear once per page, and the footer of the last page
    // names the page count twice.
    EXPECT_EQ(t.count(QStringLiteral("Ordem de Produção: 1021")), r.ppReportAnalitico.pageCount());
    EXPECT_TRUE(t.contains(QStringLiteral("Página %1 de %1").arg(r.ppReportAnalitico.pageCount())));
    // The same report again reads the logo no second time.
    ASSERT_TRUE(r.gravaPdf(dir.filePath(QStringLiteral("longo2.pdf"))));
    // The second gravaPdf on the same open report must reuse the logo already read, so the read
    // count stays at 1.
    EXPECT_EQ(r.leiturasLogotipo(), 1);
    r.fecha();
}
