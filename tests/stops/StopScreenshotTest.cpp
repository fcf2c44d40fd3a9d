// A picture of the stop window for a person to look at. Run under a real X server:
//   xvfb-run -a -s "-screen 0 1280x1024x24" env ENTRADA_SCREENSHOT_DIR=/tmp/shots ./run test -R StopScreenshot
// The test programs run offscreen, so the test starts itself again on the X display.
#include "StopsSupport.h"
#include "support/XScreenshot.h"

#include <QDir>
#include <QProcess>
#include <QTest>

namespace {
QString shotDir() { return screenshotDir(); }
} // namespace

TEST(StopScreenshot, OnTheXDisplay)
{
    if (shotDir().isEmpty() || qEnvironmentVariableIsSet("ENTRADA_SCREENSHOT_CHILD"))
        GTEST_SKIP() << "set ENTRADA_SCREENSHOT_DIR and run under xvfb-run";
    runScreenshotChildOnX(QStringLiteral("StopScreenshotChild.*"));
}

class StopScreenshotChild : public ParadaFixture
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ENTRADA_SCREENSHOT_CHILD"))
            GTEST_SKIP();
        ParadaFixture::SetUp();
    }
};

TEST_F(StopScreenshotChild, StopWindow)
{
    db->exec(QStringLiteral("INSERT INTO norda_pcp.controle_parada_producao (id_controle_parada_producao,"
                            " id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, origem_parada)"
                            " VALUES (5001, 1, 102, '%1', date_trunc('second', LOCALTIMESTAMP) - interval '17 min 42 s',"
                            " session_user, 0)")
                 .arg(terminal));
    operador->naJanela = [&] {
        clicaCategoria(2);
        esperaConfirmacao();
        clicaMotivo(1);
        QTest::qWait(60);   // inside the click acknowledgement
        EXPECT_TRUE(controle->grab().save(QDir(shotDir()).filePath("parada_confirmando.png")));
        esperaConfirmacao();
        QTest::qWait(1200);
        EXPECT_TRUE(controle->grab().save(QDir(shotDir()).filePath("parada.png")));
        clicaVoltar();
    };
    gerencia();
    EXPECT_EQ(operador->aberturas, 1);
}
