// Pictures of the message windows for a person to look at. Run under a real X
// server:  xvfb-run -a env ENTRADA_SCREENSHOT_DIR=/tmp/shots ./run test -R Screenshots
// The test programs run offscreen, so the test starts itself again on the X display.
#include "FormTestUtil.h"
#include "support/XScreenshot.h"
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/ModuleError.h"
#include "data/Query.h"
#include "forms/dialogs/TCF_Login.h"
#include "forms/dialogs/TF_Erro.h"
#include "forms/dialogs/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "forms/dialogs/TF_MensagensPesagemDesossa.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"
#include "forms/dialogs/TF_ProcessarContabilizacaoInconsistencia.h"
#include "forms/dialogs/TF_VerificaSenha.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
QString shotDir() { return screenshotDir(); }

void grabAndClose(QWidget *w, const QString &name)
{
    QTest::qWait(150);
    EXPECT_TRUE(w->grab().save(QDir(shotDir()).filePath(name + ".png")));
    if (auto *d = qobject_cast<QDialog *>(w))
        d->done(QDialog::Rejected);
    else
        w->close();
}
} // namespace

TEST(Screenshots, OnTheXDisplay)
{
    if (shotDir().isEmpty() || qEnvironmentVariableIsSet("ENTRADA_SCREENSHOT_CHILD"))
        GTEST_SKIP() << "set ENTRADA_SCREENSHOT_DIR and run under xvfb-run";
    runScreenshotChildOnX(QStringLiteral("ScreenshotsChild.*"));
}

class ScreenshotsChild : public ModuleFixture
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ENTRADA_SCREENSHOT_CHILD"))
            GTEST_SKIP();
        ModuleFixture::SetUp();
    }
};

TEST_F(ScreenshotsChild, MessageWindows)
{
    whenModal([](QWidget *w) { grabAndClose(w, "erro"); });
    F_Erro->Translate(ModuleError(
        "duplicate key value violates unique constraint \"pesagem_desossa_pk\""));

    whenModal([](QWidget *w) { grabAndClose(w, "mostra_mensagem"); });
    MostraMensagem("Produto não pertence à ordem de produção!\nVerifique a etiqueta.", 28);

    {
        TF_Mensagem m;
        m.setPanel1Caption("Caixa já pesada nesta ordem!");
        for (QLabel *l : {m.Label1, m.LProduto, m.Label2, m.LNumeroCaixa, m.Label5, m.LPesoLiquido})
            l->show();
        m.LProduto->setText("COSTELA JANELA RESFRIADA");
        m.LNumeroCaixa->setText("000123456789");
        m.LPesoLiquido->setText("24,350 kg");
        m.SpeedButton2->hide();
        m.SpeedButton3->hide();
        whenModal([&](QWidget *w) {
            for (QLabel *l : {m.Label1, m.LProduto, m.Label2, m.LNumeroCaixa, m.Label5, m.LPesoLiquido})
                l->show();
            grabAndClose(w, "mensagem_caixa");
        });
        m.exec();
    }

    whenModal([](QWidget *w) { grabAndClose(w, "mensagem_padrao"); });
    MostraMensagemPadrao("Ordem de produção encerrada.", 18, false);

    {
        TF_ImpressaoEtiquetasMensagem m;
        m.setPanel1Caption("Deseja imprimir a etiqueta novamente?");
        m.SpeedButton1->hide();
        whenModal([](QWidget *w) { grabAndClose(w, "impressao_etiquetas"); });
        m.exec();
    }
    {
        TF_MensagensPesagemDesossa m;
        m.Label1->setText("Peso líquido acima do máximo da embalagem (30,000 kg).\nLiberação do supervisor necessária.");
        whenModal([](QWidget *w) { grabAndClose(w, "mensagens_pesagem"); });
        m.exec();
    }
    {
        TF_LoginLiberacaoPesagemDesossa l;
        whenModal([](QWidget *w) { grabAndClose(w, "login_liberacao"); });
        l.exec();
        TF_VerificaSenha v;
        whenModal([](QWidget *w) { grabAndClose(w, "verifica_senha"); });
        v.exec();
    }
    {
        Query q("SELECT norda_fis.pkg_inconsistencia_contabil_registra(1, LOCALTIMESTAMP(0), 'CH-1', 'NF ENTRADA', "
                "'DOC-7', 'Conta contábil não cadastrada para o produto 4711')");
        q.execSql();
        whenModal([](QWidget *w) { grabAndClose(w, "inconsistencias"); });
        F_Erro->Translate(ModuleError("CTB_ONLINE"));
    }
    whenModal([](QWidget *w) { grabAndClose(w, "pesquisa"); });
    F_PesquisaGlobal5->Open("SELECT codigo_empresa \"Código\", razao_social \"Descrição\" FROM norda_fis.empresa", 1,
                            2, 3, pgWordSearch);
}
