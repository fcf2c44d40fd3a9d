/*
 * Tests for the label worker started by TGeraEtiquetaTesteira::CriarEtq, run against a real
 * database. Each test fills a TEtiqueta and hands it to CriarEtq. It then waits until EmExecucao
 * reports no running workers and checks three things: the bytes written to a port file or a print
 * queue's output file, the rows the worker wrote, and the message texts that Operador collected
 * while answering modal windows. LabelWorkerTest prepares record-line layout 701, a temporary port
 * file and a second-copy label. SecondCopyDialogTest drives TF_Impressao2Via through a timer that
 * runs test steps once the dialog is modal. Tests that read queue output need ENTRADA_CUPS_OUT and
 * are skipped without it.
 */
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TF_ImpressaoEtiquetasMensagem.h"
#include "forms/dialogs/TF_Mensagem.h"
#include "host/EntradaModule.h"
#include "labels/TF_Impressao2Via.h"
#include "labels/TGeraEtiquetaTesteira.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace {

// Returns the whole file, or an empty array when it cannot be opened, so a missing port or queue
// file reads the same as an empty one.
QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds ENTRADA_CUPS_OUT/<fila>.out; for example, fila ZEBRA_GENERIC_EXPEDICAO gives
// <dir>/ZEBRA_GENERIC_EXPEDICAO.out. With the variable unset it returns an empty path, which
// conteudo reads as an empty array.
QString filaSaida(const QString &fila)
{
    const QString pasta = qEnvironmentVariable("ENTRADA_CUPS_OUT");
    return pasta.isEmpty() ? QString() : pasta + QLatin1Char('/') + fila + QStringLiteral(".out");
}

// The queue's output once it holds the marker the given number of times (or after 15 s).
QByteArray esperaFila(const QString &fila, const QByteArray &marca, int vezes = 1)
{
    QByteArray dados;
    QDeadlineTimer prazo(15000);
    // Re-reads the whole file every 100 ms; qWait runs the event loop meanwhile, so worker signals
    // and Operador keep working. On timeout the last read is returned even without the marker, and
    // callers check its content themselves.
    do {
        dados = conteudo(filaSaida(fila));
        if (dados.count(marca) >= vezes)
            break;
        QTest::qWait(100);
    } while (!prazo.hasExpired());
    return dados;
}

// Expands to an unbraced if with no else, so GTEST_SKIP returns from the test body; use it as a
// statement at the top of a test.
#define REQUIRE_CUPS()                                                                          \
    if (qEnvironmentVariable("ENTRADA_CUPS_OUT").isEmpty())                                     \
    GTEST_SKIP() << "no private CUPS scheduler (./run test starts one)"

// Answers the module's message windows as an operator would, keeping their texts.
class Operador
{
public:
    // Every 20 ms it looks at the active modal window and answers only the two message window
    // types, keeping their text. Any other modal window, such as TF_Impressao2Via, is left for the
    // test to drive. The timer fires only while an event loop runs: qWait, qWaitFor or exec.
    Operador()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *padrao = qobject_cast<TF_MensagemPadrao *>(w)) {
                textos << padrao->lblMsg->text();
                padrao->btnOk->click();
            } else if (auto *etiqueta = qobject_cast<TF_ImpressaoEtiquetasMensagem *>(w)) {
                textos << etiqueta->panel1Caption();
                etiqueta->SpeedButton1->click();
            }
        });
        m_timer.start();
    }
    // Texts in the order they were answered; tests compare the whole list, so an unexpected extra
    // message fails the check.
    QStringList textos;

private:
    QTimer m_timer;
};

// qWaitFor keeps processing events and returns true as soon as no worker runs, or false after ms
// (60 s by default).
bool esperaTrabalhadores(int ms = 60000)
{
    return QTest::qWaitFor([] { return TGeraEtiquetaTesteira::EmExecucao() == 0; }, ms);
}

} // namespace

class LabelWorkerTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        // Must come first so that db exists before the statements below use it.
        ModuleFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // The port is a plain file; esvaziaPorta truncates it, so conteudo(porta) shows only what
        // this test printed.
        porta = pasta.path() + "/zebra.prn";
        esvaziaPorta();
        // Template labels print the 203 dpi text: no device row for this workstation.
        db->exec(QString("UPDATE norda_pcp.parametro_balanca SET estacao = estacao || '-OUTRA'"
                         " WHERE upper(estacao) = '%1'").arg(ObtemNomeTerminal()));
        // A record-line label: the label number, the unit and two text ids, one line each.
        criaLayoutRegistro(701,
                           "SELECT :NUMERO_CAIXA::text AS NC, :ID_LOTE_ENTRADA::numeric AS ID, :NUMERO_LOTE::text AS LOTE,"
                           " :ID_GANCHEIRA::text AS GANCHEIRA",
                           {{"C:^XA"}, {"C:^FD", "V:NC", "C:^FS"}, {"C:^FD", "N:ID", "C:^FS"}, {"V:LOTE", "C:/", "V:GANCHEIRA"},
                            {"C:^XZ"}});
        // Baseline second copy: reason 2 for unit 1, printed with layout 701 to the port file from
        // terminal EST-TESTE for company 1; tests copy and alter it.
        segundaVia.seta2ViaImpressa = true;
        segundaVia.idMotivoSegundaVia = 2;
        segundaVia.idLoteEntrada = 1;
        segundaVia.idLayoutImpressao = 701;
        segundaVia.portaImpressora = porta;
        segundaVia.nomeTerminal = "EST-TESTE";
        segundaVia.codigoEmpresa = 1;
    }

    // Free record lines of fields "C:constant", "V:column" (text) or "N:column" (number).
    void criaLayoutRegistro(int id, const QString &sql, const QList<QStringList> &linhas)
    {
        QString s = sql;
        // The SQL sits inside a quoted literal, so each single quote is doubled; for example, 'x'
        // becomes ''x''.
        s.replace('\'', "''");
        db->exec(QString("INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql)"
                         " VALUES (%1, 'Teste %1', 1, 0, '%2')").arg(id).arg(s));
        int ordem = 0;
        for (const QStringList &campos : linhas) {
            // Record ids are id * 100 + line order; layout 701's third line, for example, is
            // 70103. Ids stay distinct only while a layout has at most 99 lines.
            const int registro = id * 100 + ++ordem;
            db->exec(QString("INSERT INTO norda_ven.layout_exp_registro VALUES (%1, %2, %3, 0)").arg(registro).arg(id).arg(ordem));
            int n = 0;
            for (const QString &campo : campos) {
                // "C:" fields get type C, while both "V:" and "N:" get type V; only "N:" adds the
                // FM999990 format. Trace: "N:ID" gives V, ID, 'FM999990', and "C:^FD" gives C,
                // ^FD, NULL.
                const QString tipo = campo.left(1) == "C" ? "C" : "V";
                const QString formato = campo.left(1) == "N" ? "'FM999990'" : "NULL";
                db->exec(QString("INSERT INTO norda_ven.layout_exp_campo (id_layout_exp, id_layout_exp_registro, ordem,"
                                 " tipo, conteudo, formato) VALUES (%1, %2, %3, '%4', '%5', %6)")
                             .arg(id).arg(registro).arg(++n).arg(tipo, campo.mid(2), formato));
            }
        }
    }

    void esvaziaPorta()
    {
        QFile f(porta);
        // Opening write-only creates or truncates the file; a failed ASSERT here returns only from
        // this helper, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    // toInt turns NULL or non-numeric results into 0.
    int scalarInt(const QString &sql) const { return db->scalar(sql).toInt(); }

    // Removed with the fixture, so port files never carry over between tests.
    QTemporaryDir pasta;
    QString porta;
    TEtiqueta segundaVia;
    // A fixture member, so messages are answered from the start of every test and for its whole
    // length.
    Operador operador;
};

TEST_F(LabelWorkerTest, TemplateLabelReachesTheQueueByteForByte)
{
    REQUIRE_CUPS();
    // A leading 0 plus the current milliseconds makes the number unique per run, so older jobs in
    // the shared queue file are not matched.
    const QString numero = "0" + QString::number(QDateTime::currentMSecsSinceEpoch());
    TEtiqueta e;
    e.idLayoutImpressao = 101;
    e.portaImpressora = "Generic";
    e.numeroCaixa = numero;
    e.codigoProduto = "0101";
    e.pesoLiquido = Weight::fromGrams(12345);
    e.dataProducao = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    e.dataValidade = QDateTime(QDate(2027, 3, 14), QTime(0, 0));
    TGeraEtiquetaTesteira *t = TGeraEtiquetaTesteira::CriarEtq(e);
    // The spy connects right after CriarEtq returns; the count check relies on terminou arriving
    // later, from the event loop that esperaTrabalhadores runs.
    QSignalSpy fim(t, &TGeraEtiquetaTesteira::terminou);
    ASSERT_TRUE(esperaTrabalhadores());
    ASSERT_EQ(fim.count(), 1);
    // The first argument of terminou is true on success; the failing cases below expect false.
    EXPECT_TRUE(fim.at(0).at(0).toBool());

    const QString empresa = db->scalar("SELECT razao_social FROM norda_fis.empresa WHERE codigo_empresa = 1").toString();
    const QString sif = db->scalar("SELECT sif FROM norda_fis.empresa WHERE codigo_empresa = 1").toString();
    // Expected label text: 12345 g shows as 12,345 kg, and dates show as dd/MM/yyyy.
    const QByteArray esperado = QString("^XA\n^CI28\n^FO30,30^A0N,32,32^FD%1^FS\n^FO30,70^A0N,24,24^FDSIF %2^FS\n"
                                        "^FO30,110^A0N,28,28^FDProduto: 0101^FS\n"
                                        "^FO30,150^A0N,28,28^FDPeso liquido: 12,345 kg^FS\n"
                                        "^FO30,190^A0N,24,24^FDProducao: 14/12/2026  Validade: 14/03/2027^FS\n"
                                        "^FO30,240^BY2^BCN,80,Y,N,N^FD%3^FS\n^XZ")
                                    .arg(empresa, sif, numero)
                                    .toUtf8();
    const QByteArray saida = esperaFila("ZEBRA_GENERIC_EXPEDICAO", numero.toUtf8());
    // Searches backward from this run's number for the header that opens its label, so the
    // comparison starts at this label even when the file holds earlier jobs.
    const int inicio = saida.lastIndexOf("^XA\n^CI28", saida.indexOf(numero.toUtf8()));
    ASSERT_GE(inicio, 0);
    EXPECT_EQ(QString::fromUtf8(saida.mid(inicio, esperado.size())), QString::fromUtf8(esperado));
    // The number appears once, so one label was queued and nothing was repeated.
    EXPECT_EQ(saida.count(numero.toUtf8()), 1);
    EXPECT_TRUE(operador.textos.isEmpty()) << operador.textos.join(" | ").toStdString();
}

TEST_F(LabelWorkerTest, SecondCopyFlagsOnlyTheUnitsOwnRowAndRecordsTheCopy)
{
    // Another unit carrying the same label number must not be marked.
    db->exec("INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, segunda_via)"
             " VALUES (901, '20000001', 1, 5, 0)");
    // These fill the fourth record line, LOTE/GANCHEIRA.
    segundaVia.numeroLote = "00123";
    segundaVia.idGancheira = "0042";
    TGeraEtiquetaTesteira::CriarEtq(segundaVia);
    ASSERT_TRUE(esperaTrabalhadores());

    // The five record lines come out joined with no separator, and the label ends with \r\n; NC is
    // unit 1's number 20000001 and ID prints as 1.
    EXPECT_EQ(conteudo(porta), "^XA^FD20000001^FS^FD1^FS00123/0042^XZ\r\n");
    EXPECT_EQ(scalarInt("SELECT segunda_via FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1"), 1);
    EXPECT_EQ(scalarInt("SELECT segunda_via FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 901"), 0);
    // Exactly one copy record, as unit/reason/terminal.
    EXPECT_EQ(db->scalar("SELECT string_agg(id_lote_entrada || '/' || id_motivo_segunda_via || '/' || estacao, ',')"
                         " FROM norda_pcp.segunda_via").toString(),
              "1/2/EST-TESTE");
    EXPECT_TRUE(operador.textos.isEmpty()) << operador.textos.join(" | ").toStdString();
    // The worker must not leave the shared connection inside a transaction.
    EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction());
}

TEST_F(LabelWorkerTest, CopyThatIsNotPrintedRestoresTheFlagAndKeepsItsRecord)
{
    // anterior is the flag value before the case, which the worker must put back; layout and porta
    // select the failure; mensagem is the one text expected.
    struct Caso { const char *nome; int anterior; double layout; QString porta; QString mensagem; };
    const QString semPasta = pasta.path() + "/nao/existe";
    const QList<Caso> casos = {
        {"missing layout", 0, 999, porta, "Verifique a existência do Layout Informado(999)!"},
        {"missing layout, earlier copy", 1, 999, porta, "Verifique a existência do Layout Informado(999)!"},
        {"port fails", 1, 701, semPasta, "Problemas ao abrir a porta " + semPasta + " da impressora !"},
        {"template fails", 0, 101, porta,
         "Parâmetro (X) informado no SQL do Layout de Etiqueta (101) não previsto na Rotina de Impressão"},
    };
    int registros = 0;
    for (const Caso &c : casos) {
        // Each case starts from its own flag value, so both 0 and 1 must be restored.
        db->exec(QString("UPDATE norda_pcp.lote_entrada SET segunda_via = %1 WHERE id_lote_entrada = 1").arg(c.anterior));
        operador.textos.clear();
        TEtiqueta e = segundaVia;
        e.idLayoutImpressao = c.layout;
        e.portaImpressora = c.porta;
        if (c.layout == 101)
            e.sqlFixaImpressao = "SELECT :X AS A";
        TGeraEtiquetaTesteira *t = TGeraEtiquetaTesteira::CriarEtq(e);
        QSignalSpy fim(t, &TGeraEtiquetaTesteira::terminou);
        ASSERT_TRUE(esperaTrabalhadores()) << c.nome;
        EXPECT_EQ(operador.textos, QStringList{c.mensagem}) << c.nome;
        EXPECT_EQ(scalarInt("SELECT segunda_via FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1"), c.anterior) << c.nome;
        // The copy record stays although nothing printed, so the count grows by one per case, from
        // 1 to 4.
        EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_pcp.segunda_via WHERE id_lote_entrada = 1"), ++registros) << c.nome;
        // Even when the layout exists, nothing reaches the port.
        EXPECT_TRUE(conteudo(porta).isEmpty()) << c.nome;
        ASSERT_EQ(fim.count(), 1);
        EXPECT_FALSE(fim.at(0).at(0).toBool()) << c.nome;
    }
}

TEST_F(LabelWorkerTest, CopyOfAUnitNoLongerInStockOrWithoutNumberPrintsNothing)
{
    // Putting unit 2 on an order item takes it out of stock.
    db->exec("UPDATE norda_pcp.lote_entrada SET id_item_pedido_lote = 7 WHERE id_lote_entrada = 2");
    struct Caso { QVariant unidade; bool segunda; QString mensagem; };
    const QString foraDeEstoque =
        "Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for expedida, utilize a reimpressão.";
    const QString semNumero = "Etiqueta sem número! Não foi possível gerar o número da etiqueta. "
                              "Verifique os parâmetros de número de etiqueta da empresa.";
    const QList<Caso> casos = {
        {13, true, foraDeEstoque},     // consumed
        {14, true, foraDeEstoque},     // shipped
        {2, true, foraDeEstoque},      // on an order
        {99999, true, semNumero},      // no such unit: no number to print
        {QVariant(), false, semNumero} // a new label whose company cannot number it
    };
    // With no numbering parameters, a label without a number cannot get one; this drives the last
    // two cases.
    db->exec("DELETE FROM norda_pcp.parametro_numero_etiqueta");
    for (const Caso &c : casos) {
        operador.textos.clear();
        TEtiqueta e = segundaVia;
        // Only the last case is a new label rather than a second copy.
        e.seta2ViaImpressa = c.segunda;
        e.idLoteEntrada = c.unidade;
        TGeraEtiquetaTesteira::CriarEtq(e);
        ASSERT_TRUE(esperaTrabalhadores());
        EXPECT_EQ(operador.textos, QStringList{c.mensagem}) << c.unidade.toString().toStdString();
        EXPECT_TRUE(conteudo(porta).isEmpty());
    }
    // No refused case left a copy record or a raised flag.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_pcp.segunda_via"), 0);
    EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_pcp.lote_entrada WHERE coalesce(segunda_via, 0) <> 0"), 0);
}

TEST_F(LabelWorkerTest, NewLabelsGetNumbersOfTheLineCompanyExceptIsento)
{
    // Ten-digit mask, with the company part printed.
    db->exec("UPDATE norda_pcp.parametro_numero_etiqueta SET formato_numero_caixa = '0000000000', imprime_empresa = 1");
    db->exec("UPDATE norda_pcp.linha_producao SET codigo_fabrica = 7 WHERE id_linha_producao = 1");
    // The next number drawn from the sequence is 501.
    db->exec("SELECT setval('norda_pcp.sq_numero_caixa', 500)");
    criaLayoutRegistro(702, "SELECT :NUMERO_CAIXA::text AS NC, :CODIGO_FABRICA::text AS F", {{"V:NC", "C:;", "V:F"}});
    struct Caso { QString numero; int etiquetas; QString saida; QVariant unidade = QVariant(); };
    const QList<Caso> casos = {
        {"X", 1, "X;\r\n"},                         // the caller's number, no factory code asked for
        {"", 1, "0000000501007;7\r\n"},             // generated: mask, then the line's factory code
        {"X", 2, "X;\r\n0000000502007;7\r\n"},    // the second label gets a new number
        {"isento", 3, "isento;\r\nisento;\r\nisento;\r\n"}, // never numbered
        {"", 2, "20000001;\r\n20000001;\r\n", 1}, // an existing unit keeps its own number
    };
    for (const Caso &c : casos) {
        esvaziaPorta();
        TEtiqueta e;
        e.idLayoutImpressao = 702;
        e.portaImpressora = porta;
        e.numeroCaixa = c.numero;
        e.qtdEtiquetas = c.etiquetas;
        e.idLinhaProducao = 1;
        e.idLoteEntrada = c.unidade;
        TGeraEtiquetaTesteira::CriarEtq(e);
        ASSERT_TRUE(esperaTrabalhadores());
        EXPECT_EQ(QString::fromUtf8(conteudo(porta)), c.saida) << c.numero.toStdString();
    }
    EXPECT_TRUE(operador.textos.isEmpty()) << operador.textos.join(" | ").toStdString();
    // Only two numbers were drawn (501 and 502); caller numbers, isento and an existing unit's
    // number use none.
    EXPECT_EQ(db->scalar("SELECT last_value FROM norda_pcp.sq_numero_caixa").toInt(), 502);
}

TEST_F(LabelWorkerTest, LabelsQueuedBackToBackPrintInOrder)
{
    REQUIRE_CUPS();
    // A fresh UUID marks this run's labels, so older output in the queue file is ignored.
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QList<QByteArray> numeros;
    for (int i = 0; i < 4; ++i) {
        TEtiqueta e;
        e.idLayoutImpressao = 101;
        e.portaImpressora = "Generic";
        e.numeroCaixa = QString::fromLatin1(marca) + "-" + QString::number(i);
        numeros << e.numeroCaixa.toUtf8();
        // Every other label takes longer to compose: it must still come out in its place.
        if (i % 2 == 0)
            e.sqlFixaImpressao = "SELECT 'E' AS EMPRESA, 'S' AS SIF, 'P' AS CODIGO_PRODUTO, :NUMERO_CAIXA AS NUMERO_CAIXA,"
                                 " '1' AS PESO, (SELECT '' FROM pg_sleep(0.4)) AS DATA_PRODUCAO, '' AS DATA_VALIDADE";
        TGeraEtiquetaTesteira::CriarEtq(e);
    }
    ASSERT_TRUE(esperaTrabalhadores());
    // Waits until all four labels carrying the marker have reached the queue.
    const QByteArray saida = esperaFila("ZEBRA_GENERIC_EXPEDICAO", marca, 4);
    int anterior = -1;
    for (const QByteArray &n : numeros) {
        // Each number must appear after the previous one; a missing number gives -1 and fails,
        // since the first must beat -1.
        const int pos = saida.indexOf("^FD" + n + "^FS");
        EXPECT_GT(pos, anterior) << n.constData();
        anterior = pos;
    }
}

TEST_F(LabelWorkerTest, WorkerAndUserInterfaceStatementsNeitherDeadlockNorMixRows)
{
    // The worker writes 25 second copies while this thread runs its own transactions
    // on the same connection, committing some and rolling others back.
    TEtiqueta e = segundaVia;
    e.qtdEtiquetas = 25;
    e.nomeTerminal = "WORKER";
    TGeraEtiquetaTesteira::CriarEtq(e);

    Database &banco = TDataModule_Library::instance()->Database1;
    QStringList gravadas, desfeitas;
    QDeadlineTimer prazo(90000);
    // Runs at least 20 rounds and goes on while the worker runs, bounded by 90 s.
    for (int k = 0; (TGeraEtiquetaTesteira::EmExecucao() > 0 || k < 20) && !prazo.hasExpired(); ++k) {
        const QString estacao = "UI-" + QString::number(k);
        banco.startTransaction();
        Query insere("INSERT INTO norda_pcp.segunda_via (id_lote_entrada, id_motivo_segunda_via, estacao)"
                     " VALUES (3, 1, :ESTACAO)");
        insere.setParam("ESTACAO", estacao);
        insere.execSql();
        // Lets the event loop run worker statements while this transaction is still open.
        QTest::qWait(2);   // the worker's statements run in between
        Query conta("SELECT count(*) N FROM norda_pcp.segunda_via WHERE estacao = :ESTACAO");
        conta.setParam("ESTACAO", estacao);
        conta.open();
        // Inside its own transaction, the row just inserted is seen exactly once.
        EXPECT_EQ(conta.asInteger("N"), 1);
        // Rounds 0, 3, 6 and so on roll back; the others commit.
        if (k % 3 == 0) {
            banco.rollback();
            desfeitas << estacao;
        } else {
            banco.commit();
            gravadas << estacao;
        }
        QTest::qWait(1);
    }
    ASSERT_FALSE(prazo.hasExpired()) << "the worker did not finish in time";
    ASSERT_TRUE(esperaTrabalhadores());
    // The rollbacks did not discard any of the worker's 25 rows.
    EXPECT_EQ(scalarInt("SELECT count(*) FROM norda_pcp.segunda_via WHERE estacao = 'WORKER' AND id_lote_entrada = 1"), 25);
    // Committed UI rows appear in insert order and match gravadas, so no rolled-back row survived.
    EXPECT_EQ(db->scalar("SELECT string_agg(estacao, ',' ORDER BY id_segunda_via) FROM norda_pcp.segunda_via"
                         " WHERE estacao LIKE 'UI-%'").toString(),
              gravadas.join(","));
    EXPECT_EQ(scalarInt("SELECT segunda_via FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1"), 1);
    EXPECT_TRUE(operador.textos.isEmpty()) << operador.textos.join(" | ").toStdString();
}

TEST_F(LabelWorkerTest, WorkerRefusesToPrintRowsOfAnOpenTransaction)
{
    Database &banco = TDataModule_Library::instance()->Database1;
    banco.startTransaction();
    // With a transaction open on the shared connection, CriarEtq throws instead of starting a
    // worker, and no worker is counted afterwards.
    EXPECT_THROW(TGeraEtiquetaTesteira::CriarEtq(segundaVia), ModuleError);
    // Rolling back keeps the fixture's connection out of a transaction.
    banco.rollback();
    EXPECT_EQ(TGeraEtiquetaTesteira::EmExecucao(), 0);
}

TEST_F(LabelWorkerTest, ExitingTheModuleMidLabelEndsCleanly)
{
    REQUIRE_CUPS();
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    TEtiqueta e;
    e.idLayoutImpressao = 101;
    e.portaImpressora = "Generic";
    // ISENTO draws no number; the marker reaches the label through the fixed SQL, and each of the
    // three labels sleeps 0.8 s.
    e.numeroCaixa = "ISENTO";
    e.qtdEtiquetas = 3;
    e.sqlFixaImpressao = "SELECT 'E' AS EMPRESA, 'S' AS SIF, 'P' AS CODIGO_PRODUTO, '" + QString::fromLatin1(marca)
        + "' AS NUMERO_CAIXA, '1' AS PESO, (SELECT '' FROM pg_sleep(0.8)) AS DATA_PRODUCAO, '' AS DATA_VALIDADE";
    TGeraEtiquetaTesteira::CriarEtq(e);
    QTest::qWait(300);   // inside the first label's query
    // Called while a label's query is still running; once it returns, no worker may remain and the
    // module must be unloaded.
    EntradaModule::LibExit();
    EXPECT_EQ(TGeraEtiquetaTesteira::EmExecucao(), 0);
    EXPECT_FALSE(EntradaModule::loaded());
    // The label under way is finished; no further label starts.
    const QByteArray saida = esperaFila("ZEBRA_GENERIC_EXPEDICAO", marca);
    // An extra wait after the first marker lets any later label show up before the count is
    // checked.
    QTest::qWait(500);
    // Exactly one label, although qtdEtiquetas asked for three.
    EXPECT_EQ(conteudo(filaSaida("ZEBRA_GENERIC_EXPEDICAO")).count(marca), 1);
}

// ---------------------------------------------------------------- second-copy dialog

class SecondCopyDialogTest : public LabelWorkerTest
{
protected:
    // Runs the dialog for a unit; `passos` runs inside it once it is shown.
    int executa(const QVariant &unidade, std::function<void(TF_Impressao2Via &)> passos)
    {
        TF_Impressao2Via dlg;
        dlg.idLoteEntrada = unidade;
        bool feito = false;
        QTimer espera;
        espera.setInterval(10);
        // Fires every 10 ms until the dialog is shown and is the active modal window; feito makes
        // the steps run once.
        QObject::connect(&espera, &QTimer::timeout, &dlg, [&] {
            if (feito || !dlg.isVisible() || QApplication::activeModalWidget() != &dlg)
                return;
            feito = true;
            espera.stop();
            dlg.activateWindow();
            (void)QTest::qWaitForWindowActive(&dlg, 1000);
            passos(dlg);
            // If the steps left the dialog open, SpeedButton1 (the cancel button) closes it so
            // exec returns. A dialog that refuses the unit never runs the steps.
            if (dlg.isVisible())
                dlg.SpeedButton1->click();
        });
        espera.start();
        // exec runs a nested event loop, in which Operador's timer also answers messages.
        const int r = dlg.exec();
        // Read after exec, so the values are the ones the dialog ended with.
        ultimoMotivo = dlg.motivo();
        ultimaDescricao = dlg.txtMotivo->text();
        ultimoCodigo = dlg.edtMotivo->text();
        return r;
    }
    QVariant ultimoMotivo;
    QString ultimaDescricao, ultimoCodigo;
};

TEST_F(SecondCopyDialogTest, OnlyUnitsStillInStockAreOffered)
{
    db->exec("UPDATE norda_pcp.lote_entrada SET id_item_pedido_lote = 7 WHERE id_lote_entrada = 2");
    const QString mensagem = "Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for expedida, utilize a reimpressão.";
    struct Caso { QVariant unidade; bool oferecida; };
    // Only unit 1 is offered; each refusal shows the stock message once.
    const QList<Caso> casos = {{1, true}, {13, false}, {14, false}, {2, false}, {99999, false}, {QVariant(), false}};
    for (const Caso &c : casos) {
        operador.textos.clear();
        bool mostrado = false;
        QString produto, peso;
        executa(c.unidade, [&](TF_Impressao2Via &d) {
            mostrado = true;
            produto = d.findChild<QLabel *>("DESCRICAO_PRODUTO")->text();
            peso = d.findChild<QLabel *>("PESO_LIQUIDO")->text();
            // Saves a screenshot only when ENTRADA_SCREENSHOT_DIR is set.
            if (const QString dir = qEnvironmentVariable("ENTRADA_SCREENSHOT_DIR"); !dir.isEmpty())
                d.grab().save(dir + "/F_Impressao2Via.png");
        });
        EXPECT_EQ(mostrado, c.oferecida) << c.unidade.toString().toStdString();
        EXPECT_EQ(operador.textos, c.oferecida ? QStringList() : QStringList{mensagem});
        if (c.oferecida) {
            EXPECT_TRUE(produto.startsWith("01001 - ")) << produto.toStdString();
            // Unit 1's net weight as the dialog shows it.
            EXPECT_EQ(peso, "62.400");
        }
    }
}

TEST_F(SecondCopyDialogTest, ReasonIsCheckedOnOkAndCancelNeverChecksIt)
{
    const QString naoLocalizado = "Motivo Impressão 2ª Via não Localizado!";
    const QString obrigatorio = "É obrigatório informar o motivo da 2ª Via da Etiqueta!";
    struct Caso { QString digitado; bool aceito; QStringList mensagens; QString codigo; QString descricao; };
    const QList<Caso> casos = {
        {" 2 ", true, {}, " 2 ", "Etiqueta ilegível"},
        {"abc", false, {naoLocalizado}, "abc", ""},
        {"2x", false, {naoLocalizado}, "2x", ""},
        {"999", false, {naoLocalizado}, "999", ""},
        {"0", false, {obrigatorio}, "", ""},
        {"", false, {obrigatorio}, "", ""},
    };
    for (const Caso &c : casos) {
        operador.textos.clear();
        bool visivelDepois = false;
        const int r = executa(1, [&](TF_Impressao2Via &d) {
            QTest::keyClicks(d.edtMotivo, c.digitado);
            d.SpeedButton2->click();
            visivelDepois = d.isVisible();
        });
        EXPECT_EQ(r == QDialog::Accepted, c.aceito) << c.digitado.toStdString();
        EXPECT_EQ(visivelDepois, !c.aceito);
        EXPECT_EQ(operador.textos, c.mensagens) << c.digitado.toStdString();
        EXPECT_EQ(ultimoCodigo, c.codigo);
        EXPECT_EQ(ultimaDescricao, c.descricao);
        // The reason is 2.0 only when accepted; otherwise it is a null QVariant.
        EXPECT_EQ(ultimoMotivo, c.aceito ? QVariant(2.0) : QVariant()) << c.digitado.toStdString();
    }

    // Leaving with a code that is no reason: Cancela and Esc close without a word.
    for (int tecla : {0, int(Qt::Key_Escape)}) {
        operador.textos.clear();
        const int r = executa(1, [&](TF_Impressao2Via &d) {
            QTest::keyClicks(d.edtMotivo, "abc");
            if (tecla)
                QTest::keyClick(d.edtMotivo, Qt::Key(tecla));
            else
                d.SpeedButton1->click();
        });
        EXPECT_EQ(r, QDialog::Rejected);
        EXPECT_TRUE(operador.textos.isEmpty()) << operador.textos.join(" | ").toStdString();
    }
}

TEST_F(SecondCopyDialogTest, EnterChecksTheReasonAndKeepsTheFocusOnAnUnknownOne)
{
    executa(1, [&](TF_Impressao2Via &d) {
        d.edtMotivo->setFocus();
        QTest::keyClicks(d.edtMotivo, "77");
        // Enter on an unknown code gives one message and leaves the description empty.
        QTest::keyClick(d.edtMotivo, Qt::Key_Return);
        EXPECT_EQ(operador.textos, QStringList{"Motivo Impressão 2ª Via não Localizado!"});
        EXPECT_EQ(d.txtMotivo->text(), "");
        d.edtMotivo->setText("3");
        QTest::keyClick(d.edtMotivo, Qt::Key_Return);
        // Enter on a known code fills in its description without a new message.
        EXPECT_EQ(d.txtMotivo->text(), "Etiqueta não impressa");
        EXPECT_EQ(operador.textos.size(), 1);
    });
}

TEST_F(LabelWorkerTest, PrintedClassificationLabelMarksTheCarcassRecords)
{
    // Gives records 1, 2 and 3 the badges C001-A, C001-B and C002, all not yet printed.
    db->exec("UPDATE norda_pec.registro_abate SET imprimiu = 0, cracha = CASE id_registro_abate"
             " WHEN 1 THEN 'C001-A' WHEN 2 THEN 'C001-B' WHEN 3 THEN 'C002' END");
    TEtiqueta e;
    e.idLayoutImpressao = 701;
    e.portaImpressora = porta;
    e.numeroCaixa = "ISENTO";
    e.setaImpressaoClassificacaoFinalRastreabilidade = true;
    e.cracha = "C001-X";
    e.dataAbate = db->scalar("SELECT data_abate FROM norda_pec.registro_abate WHERE id_registro_abate = 1").toDateTime();
    e.codigoEmpresa = 1;
    TGeraEtiquetaTesteira::CriarEtq(e);
    ASSERT_TRUE(esperaTrabalhadores());
    // With badge C001-X, records 1 and 2 are marked and record 3 is not.
    EXPECT_EQ(db->scalar("SELECT string_agg(id_registro_abate::text, ',' ORDER BY id_registro_abate)"
                         " FROM norda_pec.registro_abate WHERE imprimiu = 1").toString(), "1,2");

    // A second copy marks the records already printed as reprinted, by the database user.
    e.seta2ViaImpressa = true;
    e.idLoteEntrada = 1;
    TGeraEtiquetaTesteira::CriarEtq(e);
    ASSERT_TRUE(esperaTrabalhadores());
    EXPECT_EQ(db->scalar("SELECT string_agg(id_registro_abate || '/' || usuario_segunda_via, ',' ORDER BY id_registro_abate)"
                         " FROM norda_pec.registro_abate WHERE segunda_via = 1").toString(),
              QString("1/%1,2/%1").arg(TestCluster::operatorRole()));
    EXPECT_TRUE(operador.textos.isEmpty()) << operador.textos.join(" | ").toStdString();
}
