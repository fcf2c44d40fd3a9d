// Pictures of the session list and of the weighing report in Portuguese and English,
// for a person to look at:  ENTRADA_SCREENSHOT_DIR=/tmp/shots ./run test -R ListScreenshots
#include "ListaSupport.h"

#include "data/TDataModule_Library.h"
#include "weighing/RelatorioPesagemDesossa.h"

#include <QDir>
#include <QProcess>
#include <QTest>

class ListScreenshots : public ListaFixture {};

TEST_F(ListScreenshots, ListAndReportInPortugueseAndEnglish)
{
    const QString pasta = qEnvironmentVariable("ENTRADA_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "set ENTRADA_SCREENSHOT_DIR";
    QDir().mkpath(pasta);
    // A closed order with a weighing without quality, and enough weighings for a second page.
    db->exec("UPDATE norda_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1021;"
             "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
             " sequencial_produto, id_especie_gado, id_qualidade_carcaca)"
             " SELECT 9700 + g, 100 + g, 1021, 10 + g / 1000.0, 2, 1, CASE WHEN g % 7 = 0 THEN NULL ELSE 1 END"
             " FROM generate_series(1, 400) g");
    struct Idioma { int codigo; const char *sufixo; };
    for (const Idioma &i : {Idioma{1, "pt"}, Idioma{3, "en"}}) {
        TDataModule_Library::instance()->setLanguage(i.codigo);
        abreLista();
        lista->showNormal();   // the picture at the size of the plant's 1600×1000 screens
        lista->resize(1600, 1000);
        QTest::qWait(100);
        EXPECT_TRUE(lista->grab().save(QDir(pasta).filePath(QStringLiteral("lista-%1.png").arg(i.sufixo))));

        RelatorioPesagemDesossa r;
        RelatorioPesagemDesossa::Parametros p;
        p.codigoEmpresa = 1;
        p.ordemProducao = 1021;
        p.dataDesossa = QDate::currentDate();
        ASSERT_TRUE(r.abre(p));
        const QString pdf = QDir(pasta).filePath(QStringLiteral("relatorio-%1.pdf").arg(i.sufixo));
        ASSERT_TRUE(r.gravaPdf(pdf));
        r.fecha();
        QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("70"),
                                                       pdf, QDir(pasta).filePath(QStringLiteral("relatorio-%1").arg(i.sufixo))});
        lista.reset();
    }
    TDataModule_Library::instance()->setLanguage(1);
}
