// Printer port files and dialogs, and the upload of printer graphics: the packages the
// labels need, the files sent byte for byte to file ports and raw queues, and the log.
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"
#include "support/XScreenshot.h"

#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"
#include "data/Query.h"
#include "labels/ArquivoPortaImpressao.h"
#include "labels/EnvioGrf.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF_Enviar.h"
#include "labels/TF_PesagemQuarteioImpressora.h"
#include "labels/TF_PortaImpressao.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dados);
}

// The process works in a folder of its own while the test runs (the port files live in
// the current folder).
struct PastaAtual
{
    PastaAtual() : antes(QDir::currentPath()) { QDir::setCurrent(pasta.path()); }
    ~PastaAtual() { QDir::setCurrent(antes); }
    QString arquivo(const QString &nome) const { return pasta.filePath(nome); }
    QTemporaryDir pasta;
    QString antes;
};

// Answers the message boxes as an operator would, keeping what they said.
class Respostas
{
public:
    Respostas()
    {
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); caixa && caixa->isVisible()) {
                textos << caixa->text();
                icones << caixa->icon();
                caixa->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start();
    }
    QStringList textos;
    QList<QMessageBox::Icon> icones;

private:
    QTimer m_timer;
};

QStringList linhas(const QByteArray &dados)
{
    QStringList l = QString::fromUtf8(dados).split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

QString filaSaida(const QString &fila)
{
    return qEnvironmentVariable("ENTRADA_CUPS_OUT") + QLatin1Char('/') + fila + QStringLiteral(".out");
}

const QString SecaoQuarteio = QStringLiteral("F_PesagemQuarteioImpressora");

} // namespace

// ---------------------------------------------------------------- port files

TEST(ArquivoPortaImpressao, PortLineAndQuarterSectionKeepEachOther)
{
    PastaAtual atual;
    const QString ini = ArquivoPortaImpressao::caminhoPortIni();
    grava(ini, "[F_PesagemQuarteioImpressora]\nPORT=LPT2\n\n[Outra]\nA=1\n");

    ArquivoPortaImpressao::gravaPortaSelecionada("COM1");
    EXPECT_EQ(linhas(le(ini)).value(0), "[PORTA] COM1") << "the dialog's line is the first line";
    EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada(), "COM1");
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "LPT2") << "the quarter port survives";
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, "Outra", "A", ""), "1");

    ArquivoPortaImpressao::gravaValor(ini, SecaoQuarteio, "PORT", "/dev/usb/lp0");
    EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada(), "COM1") << "the quarter dialog keeps the port line";
    EXPECT_EQ(linhas(le(ini)).value(0), "[PORTA] COM1");
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "/dev/usb/lp0");

    ArquivoPortaImpressao::gravaPortaSelecionada("LPT3");
    ArquivoPortaImpressao::gravaValor(ini, "Nova", "PORT", "COM2");
    const QStringList l = linhas(le(ini));
    EXPECT_EQ(l.filter(QRegularExpression("^\\[PORTA\\]")).size(), 1) << l.join('|').toStdString();
    EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada(), "LPT3");
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "/dev/usb/lp0");
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, "Outra", "A", ""), "1");
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, "Nova", "PORT", ""), "COM2");

    // A file of the dialog alone holds its one line without a line break.
    QFile::remove(ini);
    ArquivoPortaImpressao::gravaPortaSelecionada("LPT1");
    EXPECT_EQ(le(ini), "[PORTA] LPT1");
}

TEST(ArquivoPortaImpressao, PortLineIsReadWhereverTheSectionsAre)
{
    PastaAtual atual;
    const QString ini = ArquivoPortaImpressao::caminhoPortIni();
    struct Caso { QByteArray conteudo; QString porta; };
    const QList<Caso> casos = {
        {"[PORTA] LPT2", "LPT2"},
        {"[PORTA]    COM3  \r\n[F_PesagemQuarteioImpressora]\r\nPORT=LPT1\r\n", "COM3"},
        {"[F_PesagemQuarteioImpressora]\nPORT=LPT1\n[PORTA] GENERIC\n", "GENERIC"},
        {"[F_PesagemQuarteioImpressora]\nPORT=LPT1\n", QString()},
        {"", QString()},
    };
    for (const Caso &c : casos) {
        grava(ini, c.conteudo);
        EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada(), c.porta) << c.conteudo.toStdString();
        EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada().isNull(), c.porta.isNull()) << c.conteudo.toStdString();
    }
    QFile::remove(ini);
    EXPECT_TRUE(ArquivoPortaImpressao::lePortaSelecionada().isNull());
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "PRN");

    // Anyone could have put this port there: it is not used.
    grava(ini, "[PORTA] /home/outro/.profile\n[F_PesagemQuarteioImpressora]\nPORT=/etc/x\n");
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther
                                   | QFileDevice::WriteOther);
    EXPECT_TRUE(ArquivoPortaImpressao::lePortaSelecionada().isNull());
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "PRN");
}

TEST(PortDialogs, PortDialogSavesOnlyAChosenPortAndKeepsTheQuarterPort)
{
    PastaAtual atual;
    Respostas respostas;
    const QString ini = ArquivoPortaImpressao::caminhoPortIni();
    const QByteArray antes = "[PORTA] LPT2\n[F_PesagemQuarteioImpressora]\nPORT=COM3\n";
    grava(ini, antes);

    TF_PortaImpressao dialogo;
    dialogo.show();
    EXPECT_EQ(dialogo.ComboBox1->currentText(), "LPT2");
    dialogo.ComboBox1->setCurrentText("  ");
    dialogo.b_OK->click();
    EXPECT_EQ(respostas.textos, QStringList{"A porta de impressão não foi selecionada!"});
    EXPECT_EQ(respostas.icones.value(0), QMessageBox::Critical);
    EXPECT_TRUE(dialogo.isVisible());
    EXPECT_EQ(le(ini), antes) << "an empty port leaves the file untouched";

    dialogo.ComboBox1->setCurrentText("COM1");
    dialogo.b_OK->click();
    EXPECT_EQ(dialogo.result(), QDialog::Accepted);
    EXPECT_EQ(linhas(le(ini)).value(0), "[PORTA] COM1");
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "COM3");

    // Without a file nothing is chosen yet.
    QFile::remove(ini);
    TF_PortaImpressao novo;
    novo.show();
    EXPECT_TRUE(novo.ComboBox1->currentText().isEmpty());
}

TEST(PortDialogs, QuarterPrinterDialogRemembersItsPortBesideThePortLine)
{
    PastaAtual atual;
    const QString ini = ArquivoPortaImpressao::caminhoPortIni();
    {
        TF_PesagemQuarteioImpressora dialogo;
        EXPECT_EQ(dialogo.porta(), "PRN") << "no file: the first port";
    }
    grava(ini, "[PORTA] GENERIC\n[F_PesagemQuarteioImpressora]\nPORT=LPT3\n");
    TF_PesagemQuarteioImpressora dialogo;
    EXPECT_EQ(dialogo.porta(), "LPT3");
    dialogo.show();
    dialogo.ComboBox1->setCurrentText("COM2");
    dialogo.close();
    EXPECT_EQ(ArquivoPortaImpressao::leValor(ini, SecaoQuarteio, "PORT", "PRN"), "COM2");
    EXPECT_EQ(ArquivoPortaImpressao::lePortaSelecionada(), "GENERIC");
}

// ---------------------------------------------------------------- graphics upload

class GraficosTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        // Beside the demo packages (1 logo, 2 seal): a package of two files with every byte
        // a port could mangle, and a package without files. Layout 104 needs package 3 and
        // a package that does not exist.
        db->exec("INSERT INTO norda_pcp.pacote_grf VALUES (3, 'Setas'), (4, 'Sem arquivos');"
                 "INSERT INTO norda_pcp.arquivos_grf VALUES (3, 3, 'A.GRF', decode('7e4447523a412e4752462c3200ff0d0a', 'hex')),"
                 "  (4, 3, 'B.GRF', decode('0a0d001b80fe7e', 'hex'));"
                 "INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao) VALUES (104, 'Etiqueta Setas');"
                 "INSERT INTO norda_ven.layout_exp_grf VALUES (104, 3), (104, 99);");
        bytesA = QByteArray::fromHex("7e4447523a412e4752462c3200ff0d0a");
        bytesB = QByteArray::fromHex("0a0d001b80fe7e");
        portaArquivo = atual.arquivo("zebra.prn");
        grava(portaArquivo, QByteArray());
    }
    void TearDown() override
    {
        EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
        ErrorGuard::setHandler(nullptr);
        ModuleFixture::TearDown();
    }

    QList<qlonglong> selecionados(const EnvioGrf &e) const
    {
        QList<qlonglong> ids;
        for (const auto &p : e.pacotes)
            if (p.selecionado)
                ids << p.id;
        return ids;
    }
    QList<qlonglong> lista(int chave) const
    {
        Query q(QString("SELECT NUMERO FROM NORDA.CLAUSULA_IN WHERE CHAVE = :C ORDER BY NUMERO"));
        q.setParam("C", chave);
        q.open();
        QList<qlonglong> v;
        for (; !q.eof(); q.next())
            v << q.asInteger("NUMERO");
        return v;
    }
    // Loads the files of the given packages, as "&Arquivos" does.
    void carrega(EnvioGrf &e, const QList<qlonglong> &pacotes)
    {
        e.Abre();
        for (auto &p : e.pacotes)
            p.selecionado = pacotes.contains(p.id);
        ASSERT_TRUE(e.CarregaArquivos());
    }
    int registros() const { return db->scalar("SELECT count(*) FROM norda_pcp.arquivos_grf_impressao").toInt(); }

    PastaAtual atual;
    QStringList erros;
    QByteArray bytesA, bytesB;
    QString portaArquivo;
};

TEST_F(GraficosTest, PreSelectionChecksEveryPackageTheLayoutsAreLinkedTo)
{
    // 101 and 102 both need package 1 (the link list holds it twice), 104 needs 3 and a
    // package that does not exist; 2 and 4 are not needed.
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts, {101, 102, 104});
    EnvioGrf e;
    e.Abre();
    ASSERT_EQ(e.pacotes.size(), 4);
    EXPECT_EQ(selecionados(e), (QList<qlonglong>{1, 3}));
    ASSERT_EQ(e.layouts.size(), 3);
    EXPECT_EQ(e.layouts[2].id, 104);
    EXPECT_EQ(e.layouts[2].descricao, "Etiqueta Setas");

    e.InverteSelecao();
    EXPECT_EQ(selecionados(e), (QList<qlonglong>{2, 4}));
    e.SelecionaTodos(true);
    EXPECT_EQ(selecionados(e), (QList<qlonglong>{1, 2, 3, 4}));
    e.SelecionaTodos(false);
    EXPECT_TRUE(selecionados(e).isEmpty());
    EXPECT_FALSE(e.CarregaArquivos()) << "no package, no file";
}

TEST_F(GraficosTest, TheOrdersLayoutsComeFromItsDestinationsAndTheMaterialsWeighedOnIt)
{
    // Order 1021 weighed unit 13, which went back to the cold store as unit 12.
    db->exec("UPDATE norda_pcp.lote_entrada SET sequencial_produto = 1 WHERE id_lote_entrada = 13;"
             "UPDATE norda_pcp.lote_entrada SET sequencial_produto = 3 WHERE id_lote_entrada = 12;"
             "UPDATE norda_mat.material SET id_layout_exp = CASE codigo_material WHEN 1001 THEN 104 WHEN 1003 THEN 105 END;");
    QList<qlonglong> materiais;
    for (const QVariant &v : EnvioGrf::LayoutsMaterial(1021))
        materiais << v.toLongLong();
    EXPECT_EQ(materiais, (QList<qlonglong>{104, 105}));
    EXPECT_TRUE(EnvioGrf::LayoutsMaterial(1022).isEmpty()) << "its weighing has no unit";

    // Without a sales order the order labels as the domestic market does.
    db->exec("UPDATE norda_pec.destino_abate SET tipo_destino = 'MI' WHERE tipo_destino = 'D'");
    EXPECT_TRUE(EnvioGrf::LayoutDestino(1021).isNull()) << "no domestic destination";
    db->exec("UPDATE norda_pec.destino_abate SET tipo_destino = 'D', layout_etiqueta = 107 WHERE id_destino_abate = 1");
    EXPECT_EQ(EnvioGrf::LayoutDestino(1021).toInt(), 107);
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts, EnvioGrf::LayoutsEstacao(107, 1021, QVariant()));
    EXPECT_EQ(lista(EnvioGrf::ChaveLayouts), (QList<qlonglong>{104, 105, 107}));
}

TEST_F(GraficosTest, NullLayoutIdsAreSkippedWhenTheListIsFilled)
{
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts, {101});
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts,
                              {QVariant(), 103, QVariant(QMetaType(QMetaType::Double)), 0, 102});
    EXPECT_EQ(lista(EnvioGrf::ChaveLayouts), (QList<qlonglong>{102, 103})) << "cleared first, nulls skipped";
}

TEST_F(GraficosTest, TwoStationsUploadingAtOnceKeepTheirOwnLists)
{
    PGconn *outra = db->connect(TestCluster::operatorRole());
    ASSERT_EQ(PQstatus(outra), CONNECTION_OK);
    PQclear(PQexec(outra, "INSERT INTO norda.clausula_in (chave, numero) VALUES (99, 103), (99, 104), (1, 2), (1, 4)"));

    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts, {101});
    EnvioGrf e;
    e.Abre();
    ASSERT_EQ(e.layouts.size(), 1);
    EXPECT_EQ(e.layouts[0].id, 101);
    EXPECT_EQ(selecionados(e), QList<qlonglong>{1});
    ASSERT_TRUE(e.CarregaArquivos());
    ASSERT_EQ(e.arquivos.size(), 1);
    EXPECT_EQ(e.arquivos[0].nome, "LOGO.GRF");

    // Clearing ours leaves the other station's lists alone.
    LimpaClausulaIn(EnvioGrf::ChaveLayouts);
    LimpaClausulaIn(EnvioGrf::ChavePacotes);
    PGresult *r = PQexec(outra, "SELECT count(*) FROM norda.clausula_in");
    EXPECT_EQ(QByteArray(PQgetvalue(r, 0, 0)), "4");
    PQclear(r);
    PQfinish(outra);
}

TEST_F(GraficosTest, FilesReachAFilePortByteForByteAndEachSendIsLogged)
{
    EnvioGrf e;
    carrega(e, {3});
    ASSERT_EQ(e.arquivos.size(), 2);
    EXPECT_EQ(e.arquivos[0].descricaoPacote, "Setas");
    QStringList log, invalidas;
    const int falhas = e.Envia(portaArquivo, "EST-07", [&](const QString &l) { log << l; },
                               [&](const QString &t) { invalidas << t; });
    EXPECT_EQ(falhas, 0);
    EXPECT_EQ(le(portaArquivo), bytesA + bytesB) << "written unchanged, nothing added";
    EXPECT_EQ(log, (QStringList{"SUCESSO: Arquivo A.GRF OK!", "SUCESSO: Arquivo B.GRF OK!"}));
    EXPECT_TRUE(invalidas.isEmpty());
    for (const auto &a : e.arquivos) {
        EXPECT_FALSE(a.selecionado);
        EXPECT_EQ(a.status, "Enviado com sucesso!");
    }
    const QString linhas = db->scalar(QString(
        "SELECT string_agg(id_arquivos_grf || '|' || nome_arquivo || '|' || descricao_pacote || '|' || estacao_trabalho"
        " || '|' || porta_impressao || '|' || usuario_impressao || '|' || (data_impressao IS NOT NULL), ';'"
        " ORDER BY id_arquivos_grf_impressao) FROM norda_pcp.arquivos_grf_impressao")).toString();
    const QString comum = "|Setas|EST-07|" + portaArquivo + "|" + TestCluster::operatorRole() + "|true";
    EXPECT_EQ(linhas, "3|A.GRF" + comum + ";4|B.GRF" + comum);
    EXPECT_GT(db->scalar("SELECT min(id_arquivos_grf_impressao) FROM norda_pcp.arquivos_grf_impressao").toInt(), 1000)
        << "numbered by the sequence";
}

TEST_F(GraficosTest, GenericInAnyCaseSendsTheBytesUnchangedAsARawJob)
{
    if (qEnvironmentVariable("ENTRADA_CUPS_OUT").isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler (./run test starts one)";
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QByteArray dados = "~DGR:M.GRF,4,1," + marca + QByteArray("\x00\xff\r\n\x1b", 5);
    db->exec("UPDATE norda_pcp.arquivos_grf SET arquivo = decode('" + QString::fromLatin1(dados.toHex())
             + "', 'hex') WHERE id_arquivos_grf = 3; DELETE FROM norda_pcp.arquivos_grf WHERE id_arquivos_grf = 4");
    EnvioGrf e;
    carrega(e, {3});
    QStringList log;
    EXPECT_EQ(e.Envia("generic", "EST-07", [&](const QString &l) { log << l; }, nullptr), 0) << log.join('\n').toStdString();
    QByteArray saida;
    QDeadlineTimer prazo(15000);
    while (!(saida = le(filaSaida("ZEBRA_GENERIC_EXPEDICAO"))).contains(marca) && !prazo.hasExpired())
        QTest::qWait(100);
    EXPECT_TRUE(saida.contains(dados)) << "the queue received the bytes as they are";
    EXPECT_EQ(registros(), 1);
}

TEST_F(GraficosTest, FailedPortsLeaveTheFilesCheckedAndUnlogged)
{
    struct Caso { QString porta; bool invalida; QString falha; };
    const QString semArquivo = atual.arquivo("nao_existe.prn");
    const QList<Caso> casos = {
        {semArquivo, false, "FALHA: Acesso Negado. Arquivo %1"},
        {"LPT9", true, "FALHA: Porta inválida! (LPT9). Arquivo %1"},
        {"", true, "FALHA: Porta inválida! (). Arquivo %1"},
        {"/dev/full", false, "FALHA: Problemas ao enviar dados para a impressora !. Arquivo %1"},
    };
    if (QFile::exists("/dev/lp8") || QFile::exists("/dev/usb/lp8"))
        GTEST_SKIP() << "this machine has a ninth printer port";
    for (const Caso &c : casos) {
        EnvioGrf e;
        carrega(e, {3});
        QStringList log, invalidas;
        EXPECT_EQ(e.Envia(c.porta, "EST-07", [&](const QString &l) { log << l; }, [&](const QString &t) { invalidas << t; }), 2)
            << c.porta.toStdString();
        EXPECT_EQ(log, (QStringList{c.falha.arg("A.GRF"), c.falha.arg("B.GRF")}));
        EXPECT_EQ(invalidas.size(), c.invalida ? 2 : 0);
        if (c.invalida)
            EXPECT_EQ(invalidas.value(0), "Porta inválida! (" + c.porta + ")");
        for (const auto &a : e.arquivos) {
            EXPECT_TRUE(a.selecionado);
            EXPECT_EQ(a.status, "Falhou");
        }
    }
    EXPECT_FALSE(QFile::exists(semArquivo)) << "a port is never created";
    EXPECT_EQ(registros(), 0);
}

TEST_F(GraficosTest, ASendThatCannotBeLoggedSaysSoAndStaysChecked)
{
    db->exec("CREATE FUNCTION norda_pcp.recusa_a() RETURNS trigger LANGUAGE plpgsql AS $$"
             " BEGIN IF NEW.nome_arquivo = 'A.GRF' THEN RAISE EXCEPTION 'log fora do ar'; END IF; RETURN NEW; END $$;"
             "CREATE TRIGGER recusa_a BEFORE INSERT ON norda_pcp.arquivos_grf_impressao"
             " FOR EACH ROW EXECUTE FUNCTION norda_pcp.recusa_a();");
    EnvioGrf e;
    carrega(e, {1, 3});
    ASSERT_EQ(e.arquivos.size(), 3);
    QStringList log;
    EXPECT_EQ(e.Envia(portaArquivo, "EST-07", [&](const QString &l) { log << l; }, nullptr), 1);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0], "SUCESSO: Arquivo LOGO.GRF OK!");
    EXPECT_TRUE(log[1].startsWith("FALHA: Enviado, mas o envio não foi registrado (")) << log[1].toStdString();
    EXPECT_TRUE(log[1].contains("log fora do ar")) << log[1].toStdString();
    EXPECT_TRUE(log[1].endsWith("). Arquivo A.GRF")) << log[1].toStdString();
    EXPECT_EQ(log[2], "SUCESSO: Arquivo B.GRF OK!");
    EXPECT_TRUE(e.arquivos[1].selecionado);
    EXPECT_EQ(e.arquivos[1].status, "Enviado sem registro");
    EXPECT_FALSE(e.arquivos[0].selecionado);
    EXPECT_FALSE(e.arquivos[2].selecionado);
    EXPECT_EQ(registros(), 2) << "the files logged before and after stay logged";

    // Sent again once the log works: only the file still checked.
    db->exec("DROP TRIGGER recusa_a ON norda_pcp.arquivos_grf_impressao");
    grava(portaArquivo, QByteArray());
    log.clear();
    EXPECT_EQ(e.Envia(portaArquivo, "EST-07", [&](const QString &l) { log << l; }, nullptr), 0);
    EXPECT_EQ(log, QStringList{"SUCESSO: Arquivo A.GRF OK!"});
    EXPECT_EQ(le(portaArquivo), bytesA);
    EXPECT_EQ(registros(), 3);
}

// ---------------------------------------------------------------- the dialogs

TEST_F(GraficosTest, SelectionDialogShowsTheNeedsAndRefusesWhatCannotBeSent)
{
    Respostas respostas;
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts, {101, 103});
    TF_ImpressaoEtiquetaInternaGRF f;
    f.Abre();
    f.show();
    auto *modelo = qobject_cast<QStandardItemModel *>(f.DBGridPacotes->model());
    ASSERT_EQ(modelo->rowCount(), 4);
    QList<Qt::CheckState> marcas;
    for (int r = 0; r < 4; ++r)
        marcas << modelo->item(r, 0)->checkState();
    EXPECT_EQ(marcas, (QList<Qt::CheckState>{Qt::Checked, Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    EXPECT_EQ(f.DBGridLayouts->model()->rowCount(), 2);
    EXPECT_TRUE(f.btnConfirmar->isEnabled());

    // The operator's check is taken at once; the buttons act on every row.
    modelo->item(3, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(f.envio.pacotes[3].selecionado);
    f.btnDesmarcarTodos->click();
    EXPECT_EQ(modelo->item(0, 0)->checkState(), Qt::Unchecked);
    f.btnInverterSelecao->click();
    EXPECT_EQ(selecionados(f.envio), (QList<qlonglong>{1, 2, 3, 4}));

    f.btnConfirmar->click();
    EXPECT_EQ(respostas.textos.value(0), "A porta de impressão não foi selecionada!");
    EXPECT_EQ(respostas.icones.value(0), QMessageBox::Critical);

    ArquivoPortaImpressao::gravaPortaSelecionada(portaArquivo);
    f.btnDesmarcarTodos->click();
    modelo->item(3, 0)->setCheckState(Qt::Checked);
    f.btnConfirmar->click();
    EXPECT_EQ(respostas.textos.value(1), "É Necessário selecionar ao menos um pacote com arquivo!");
    EXPECT_EQ(respostas.icones.value(1), QMessageBox::Warning);
    EXPECT_EQ(lista(EnvioGrf::ChavePacotes), QList<qlonglong>{4});

    f.done(QDialog::Rejected);
    EXPECT_TRUE(lista(EnvioGrf::ChaveLayouts).isEmpty()) << "closing clears the dialog's lists";
    EXPECT_TRUE(lista(EnvioGrf::ChavePacotes).isEmpty());
    EXPECT_EQ(respostas.textos.size(), 2);
}

TEST_F(GraficosTest, SendingDialogShowsEachOutcome)
{
    Respostas respostas;
    EnvioGrf e;
    carrega(e, {3});
    TF_ImpressaoEtiquetaInternaGRF_Enviar f(e, portaArquivo);
    f.show();
    auto *modelo = qobject_cast<QStandardItemModel *>(f.DBGrid1->model());
    ASSERT_EQ(modelo->rowCount(), 2);
    modelo->item(0, 0)->setCheckState(Qt::Unchecked);
    modelo->item(1, 0)->setCheckState(Qt::Unchecked);
    f.btnConfirmar->click();
    EXPECT_EQ(respostas.textos.value(0), "É Necessário selecionar ao menos um arquivo!");
    EXPECT_EQ(respostas.icones.value(0), QMessageBox::Warning);

    // Ports that fail: the warning at the end, the invalid port's error for each file.
    f.sPorta = "LPT9";
    modelo->item(0, 0)->setCheckState(Qt::Checked);
    modelo->item(1, 0)->setCheckState(Qt::Checked);
    f.btnConfirmar->click();
    EXPECT_EQ(respostas.textos.mid(1), (QStringList{"Porta inválida! (LPT9)", "Porta inválida! (LPT9)",
                                                    "Procedimento de Envio concluído com falhas, verifique e tente novamente!"}));
    EXPECT_EQ(respostas.icones.mid(1), (QList<QMessageBox::Icon>{QMessageBox::Critical, QMessageBox::Critical,
                                                                 QMessageBox::Warning}));
    EXPECT_EQ(modelo->item(0, 4)->text(), "Falhou");

    f.sPorta = portaArquivo;
    f.btnConfirmar->click();
    EXPECT_EQ(respostas.textos.last(), "Procedimento de Envio concluído!");
    EXPECT_EQ(respostas.icones.last(), QMessageBox::Information);
    EXPECT_EQ(f.Memo1->toPlainText(), "SUCESSO: Arquivo A.GRF OK!\nSUCESSO: Arquivo B.GRF OK!") << "the log of this send only";
    EXPECT_EQ(modelo->item(1, 4)->text(), "Enviado com sucesso!");
    EXPECT_EQ(modelo->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(le(portaArquivo), bytesA + bytesB);
}

// ---------------------------------------------------------------- pictures

TEST(GraphicsScreenshots, OnTheXDisplay)
{
    if (screenshotDir().isEmpty() || isScreenshotChild())
        GTEST_SKIP() << "set ENTRADA_SCREENSHOT_DIR and run under xvfb-run";
    runScreenshotChildOnX(QStringLiteral("GraphicsScreenshotsChild.*"));
}

class GraphicsScreenshotsChild : public GraficosTest
{
protected:
    void SetUp() override
    {
        if (!isScreenshotChild())
            GTEST_SKIP();
        GraficosTest::SetUp();
    }
    void foto(QWidget *w, const QString &nome)
    {
        QTest::qWait(200);
        EXPECT_TRUE(w->grab().save(QDir(screenshotDir()).filePath(nome + ".png")));
    }
};

TEST_F(GraphicsScreenshotsChild, PortAndGraphicsDialogs)
{
    ArquivoPortaImpressao::gravaPortaSelecionada("GENERIC");
    TF_PortaImpressao porta;
    porta.show();
    foto(&porta, "porta_impressao");
    porta.close();

    TF_PesagemQuarteioImpressora quarteio;
    quarteio.show();
    foto(&quarteio, "quarteio_impressora");
    quarteio.close();

    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts, {101, 103, 104});
    TF_ImpressaoEtiquetaInternaGRF selecao;
    selecao.Abre();
    selecao.show();
    foto(&selecao, "pacotes_grf");
    selecao.PageControl1->setCurrentIndex(1);
    foto(&selecao, "layouts_grf");

    Respostas respostas;
    EnvioGrf e;
    carrega(e, {1, 3});
    TF_ImpressaoEtiquetaInternaGRF_Enviar envio(e, portaArquivo);
    envio.show();
    foto(&envio, "arquivos_grf");
    db->exec("CREATE FUNCTION norda_pcp.recusa_a() RETURNS trigger LANGUAGE plpgsql AS $$"
             " BEGIN IF NEW.nome_arquivo = 'A.GRF' THEN RAISE EXCEPTION 'log fora do ar'; END IF; RETURN NEW; END $$;"
             "CREATE TRIGGER recusa_a BEFORE INSERT ON norda_pcp.arquivos_grf_impressao"
             " FOR EACH ROW EXECUTE FUNCTION norda_pcp.recusa_a();");
    envio.btnConfirmar->click();
    foto(&envio, "arquivos_grf_enviados");
    selecao.done(QDialog::Rejected);
}
