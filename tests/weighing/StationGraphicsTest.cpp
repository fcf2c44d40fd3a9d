// The station's label printer port and printer graphics: what it reads when it opens,
// and its "&Impressora" and "&Carregar GRF" buttons with the module's own hooks.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"

#include "data/ErrorGuard.h"
#include "data/Query.h"
#include "labels/ArquivoPortaImpressao.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Writes the bytes to the file, replacing any earlier content. ASSERT_TRUE inside a void helper
// only returns from the helper, so a failed open skips the write and the test goes on.
void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

} // namespace

// Runs each test with a temporary folder as the current directory, so the PORT.INI and
// PORTIMPRESSORA.INI files the tests write there are the ones the station finds when it opens.
// Exceptions the error guard reports are collected, and TearDown checks them.
class StationGraphicsTest : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        antes = QDir::currentPath();
        // The previous directory is kept in antes so TearDown can restore it after the temporary
        // folder goes away.
        QDir::setCurrent(pasta.path());
        // Exceptions routed to ErrorGuard are collected instead of being handled elsewhere, so a
        // failure inside the window's slots still fails the test in TearDown.
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        ASSERT_TRUE(balanca.ok());
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0;"
                                // The domestic market labels the orders without a sales order.
                                "UPDATE norda_pec.destino_abate SET tipo_destino = 'D' WHERE id_destino_abate = 1;"));
    }
    void TearDown() override
    {
        // The collected errors are checked before the station is destroyed, so this check does not
        // include errors raised while the window closes.
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        // The window is destroyed while the handler and the temporary directory are still in
        // place.
        estacao.reset();
        ErrorGuard::setHandler(nullptr);
        QDir::setCurrent(antes);
        ListaFixture::TearDown();
    }

    // Binds the scale parameter 1 to this terminal's name (%1) and the pseudo-terminal path (%2),
    // and deletes every other scale item. It then selects the order in the list and opens the
    // detail window with the list as parent. The 30 ms wait lets the window finish the work it
    // queues when shown.
    TF_PesagemDesossaDetalhe *abreEstacao(qlonglong idOrdem = 1021)
    {
        abreLista();
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = 'L'"
                                " WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%2' WHERE id_parametro_balanca_item = 1;")
                     .arg(lista->NomeTerminal, balanca.path()));
        selecionaOrdem(idOrdem);
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        QTest::qWait(30);
        return estacao.get();
    }

    // Numbers stored under key 33 in ascending order. The tests compare them with the layout ids
    // the station registers.
    QList<qlonglong> lista33() const
    {
        Query q(QStringLiteral("SELECT NUMERO FROM NORDA.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO"));
        q.setParam(QStringLiteral("C"), 33);
        q.open();
        QList<qlonglong> v;
        for (; !q.eof(); q.next())
            v << q.asInteger(QStringLiteral("NUMERO"));
        return v;
    }

    QTemporaryDir pasta;
    QString antes;
    AmbienteDispositivos ambiente;
    Pty balanca;
    QStringList erros;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

TEST_F(StationGraphicsTest, OpensWithTheWorkstationsLabelPortAndTheGraphicsOfItsLayouts)
{
    // The quarter dialog's own remembered port gives way to the first port, then to the
    // station's entry in PORTIMPRESSORA.INI.
    grava(pasta.filePath("PORT.INI"), "[PORTA] GENERIC\n[F_PesagemQuarteioImpressora]\nPORT=COM3\n");
    auto *e = abreEstacao();
    ASSERT_FALSE(e->recusada());
    ASSERT_TRUE(e->F_PesagemQuarteioImpressora);
    // COM3 under the dialog's own section does not win: the port comes out as "PRN".
    EXPECT_EQ(e->F_PesagemQuarteioImpressora->porta(), "PRN");
    // The destination's quarter label (103), the box label of the material weighed (101),
    // the line's entry label (102), and the packages they draw.
    EXPECT_EQ(e->FpLayout, 103);
    EXPECT_EQ(lista33(), (QList<qlonglong>{101, 102, 103}));
    QList<qlonglong> pacotes;
    for (e->Q_Grf.first(); !e->Q_Grf.eof(); e->Q_Grf.next())
        pacotes << e->Q_Grf.asInteger("ID_PACOTE_GRF");
    EXPECT_EQ(pacotes, (QList<qlonglong>{1, 2}));
    // The first station is closed before PORTIMPRESSORA.INI exists, so the second open is the only
    // one that can see it.
    estacao.reset();

    const QString zebra = pasta.filePath("zebra.prn");
    // Only the [F_PesagemDesossaDetalhe] section names the zebra file; the LPT2 under
    // [F_QuarteioImpressora] must not be picked.
    grava(pasta.filePath("PORTIMPRESSORA.INI"), "[F_QuarteioImpressora]\nPORTIMPRESSORA=LPT2\n"
                                                "[F_PesagemDesossaDetalhe]\nPORTIMPRESSORA=" + zebra.toUtf8() + "\n");
    e = abreEstacao();
    EXPECT_EQ(e->F_PesagemQuarteioImpressora->porta(), zebra);
}

TEST_F(StationGraphicsTest, OrderSwitchLoadsTheGraphicsOfTheNewOrdersLayouts)
{
    // What a station opened on order 1022 offers.
    auto *e = abreEstacao(1022);
    ASSERT_FALSE(e->recusada());
    const double destino1022 = e->FpLayout;
    const QList<qlonglong> layouts1022 = lista33();
    QList<qlonglong> pacotes1022;
    for (e->Q_Grf.first(); !e->Q_Grf.eof(); e->Q_Grf.next())
        pacotes1022 << e->Q_Grf.asInteger("ID_PACOTE_GRF");
    estacao.reset();

    // Opened on 1021 (whose weighed unit adds the material's box layout) and switched to 1022.
    e = abreEstacao(1021);
    const QList<qlonglong> layouts1021 = lista33();
    // The two orders must give different layout lists, otherwise the switch below would prove
    // nothing.
    ASSERT_NE(layouts1021, layouts1022);
    const int i = e->cmbOrdemProducao->findData(1022);
    ASSERT_GE(i, 0);
    e->cmbOrdemProducao->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the station's order-change handler.
    emit e->cmbOrdemProducao->activated(i);
    QCoreApplication::processEvents();
    ASSERT_EQ(e->estacao().idOrdemProducao, 1022);
    EXPECT_EQ(e->FpLayout, destino1022);
    EXPECT_EQ(lista33(), layouts1022);
    QList<qlonglong> pacotes;
    for (e->Q_Grf.first(); !e->Q_Grf.eof(); e->Q_Grf.next())
        pacotes << e->Q_Grf.asInteger("ID_PACOTE_GRF");
    EXPECT_EQ(pacotes, pacotes1022);
}

TEST_F(StationGraphicsTest, PrinterButtonShowsTheQuarterDialogAndItRemembersThePort)
{
    grava(pasta.filePath("PORT.INI"), "[PORTA] GENERIC\n");
    auto *e = abreEstacao();
    // Picks LPT1 in the quarter dialog and then rejects it. The checks below show that the choice
    // is kept and saved even though the dialog was cancelled.
    watcher.outraJanela = [](QDialog *d) {
        if (auto *q = qobject_cast<TF_PesagemQuarteioImpressora *>(d))
            q->ComboBox1->setCurrentText("LPT1");
        d->reject();
    };
    e->b_Impressora->click();
    EXPECT_TRUE(watcher.viu("F_PesagemQuarteioImpressora"));
    EXPECT_EQ(e->F_PesagemQuarteioImpressora->porta(), "LPT1");
    // The port is written under the dialog's own section. The [PORTA] line read by
    // lePortaSelecionada is expected to keep GENERIC.
    EXPECT_EQ(ArquivoPortaImpressao::leValor(pasta.filePath("PORT.INI"), "F_PesagemQuarteioImpressora", "PORT", ""), "LPT1");
    EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada(), "GENERIC");
}

TEST_F(StationGraphicsTest, LoadGraphicsOpensTheUploadForTheStationsLayouts)
{
    auto *e = abreEstacao();
    QList<qlonglong> layouts, marcados;
    // Records the layouts the upload dialog received and the packages it marked as selected, then
    // closes the dialog.
    watcher.outraJanela = [&](QDialog *d) {
        if (auto *g = qobject_cast<TF_ImpressaoEtiquetaInternaGRF *>(d)) {
            for (const auto &l : g->envio.layouts)
                layouts << l.id;
            for (const auto &p : g->envio.pacotes)
                if (p.selecionado)
                    marcados << p.id;
        }
        d->reject();
    };
    e->B_CarregarGRF->click();
    EXPECT_TRUE(watcher.viu("F_ImpressaoEtiquetaInternaGRF"));
    EXPECT_EQ(layouts, (QList<qlonglong>{101, 102, 103}));
    EXPECT_EQ(marcados, (QList<qlonglong>{1, 2}));
    // Keys 1 and 99 hold the upload dialog's working lists. After it closes they must be empty,
    // while key 33 keeps the station's layouts.
    Query q(QStringLiteral("SELECT count(*) N FROM NORDA.CLAUSULA_IN WHERE CHAVE IN (1, 99)"));
    q.open();
    EXPECT_EQ(q.asInteger("N"), 0) << "the dialog clears its lists when it closes";
    EXPECT_EQ(lista33(), (QList<qlonglong>{101, 102, 103})) << "the station's own list stays";
}
