// The confirmation of a weighing as the station runs it, on the demo plant, with
// the module's real hooks: what it records, what it refuses, and that a weighing
// is written whole or not at all, also when the server goes away mid-way and
// when several stations weigh into one order at once.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"
#include "support/TestCluster.h"

#include "data/Database.h"
#include "data/QueryTableModel.h"
#include "data/DatabaseError.h"
#include "data/ErrorGuard.h"
#include "data/TDataModule_Library.h"
#include "weighing/ConfirmacaoPesagem.h"
#include "weighing/GanchosModulo.h"
#include "weighing/GravacaoPesagem.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <iostream>
#include <thread>

TEST(ConfirmacaoRegras, TypedWeightsAcceptBothSeparatorsAndRefuseTheRest)
{
    struct Caso { const char *texto; int gramas; };   // -1: refused
    const Caso casos[] = {
        {"12,5", 12500}, {"12.5", 12500}, {" 0,001 ", 1}, {"99999.999", 99999999},
        {"12a", -1}, {"abc", -1}, {"", -1}, {"-5", -1}, {"0", -1}, {"0,000", -1},
        {"100000", -1}, {"99999.9991", -1}, {"1.234,5", -1}, {"1,2345", -1},
    };
    for (const Caso &c : casos) {
        const auto r = ConfirmacaoPesagem::lePesoDigitado(QString::fromUtf8(c.texto));
        if (c.gramas < 0) {
            EXPECT_FALSE(r.peso) << c.texto;
            EXPECT_FALSE(r.erro.isEmpty()) << c.texto;
        } else {
            ASSERT_TRUE(r.peso) << c.texto << ": " << r.erro.toStdString();
            EXPECT_EQ(r.peso->grams(), c.gramas) << c.texto;
        }
    }
}

TEST(ConfirmacaoRegras, RackPiecesTruncateAndTheLastTakesTheRemainder)
{
    const auto p = ConfirmacaoPesagem::pesosDasPecas(*Weight::parse(u"10"), 3);
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0], *Weight::parse(u"3.333"));
    EXPECT_EQ(p[1], *Weight::parse(u"3.333"));
    EXPECT_EQ(p[2], *Weight::parse(u"3.334"));
    EXPECT_EQ(ConfirmacaoPesagem::pesosDasPecas(*Weight::parse(u"0.002"), 3).last(), Weight::fromGrams(2));
}

class ConfirmationTest : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        GanchosModulo::instala();
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        ASSERT_TRUE(balanca.ok());
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0, limite_peso_minimo = 0,"
                                " limite_peso_maximo = 100000;"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        estacao.reset();
        GanchosModulo::remove();
        ListaFixture::TearDown();
    }

    TF_PesagemDesossaDetalhe *abre(qlonglong idOrdem = 1021)
    {
        abreLista();
        QFile(etiquetas()).open(QIODevice::WriteOnly);   // the label printer: a print file
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = 'L', porta_leitor = NULL,"
                                " porta_impressora_1 = '%3' WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%2' WHERE id_parametro_balanca_item = 1;")
                     .arg(lista->NomeTerminal, balanca.path(), etiquetas()));
        selecionaOrdem(idOrdem);
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        QApplication::setActiveWindow(estacao.get());
        QTest::qWait(30);
        return estacao.get();
    }
    void ativa()
    {
        QApplication::setActiveWindow(estacao.get());
        QCoreApplication::processEvents();
    }
    void tecla(Qt::Key k)
    {
        ativa();
        QWidget *alvo = estacao->focusWidget() ? estacao->focusWidget() : estacao.get();
        QTest::keyClick(alvo, k);
        QCoreApplication::processEvents();
    }
    // "F1-&Abrir": weight reading opens.
    void abrePesagem()
    {
        ErrorGuard::guard([this] { estacao->SpeedButton10Click(); });
        QCoreApplication::processEvents();
    }
    void produto(const QString &codigo)
    {
        ativa();
        estacao->Edit3->setFocus();
        estacao->Edit3->setText(codigo);
        QTest::keyClick(estacao->Edit3, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    void envia(const QByteArray &p) { enviaBalanca(*estacao, balanca, p); }
    void modo(int m)
    {
        QAbstractButton *b = estacao->grupoFormaEntrada->button(m);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QCoreApplication::processEvents();
    }
    // Types a weight and clicks "F5 - &Confirma", as the operator does.
    void confirmaDigitado(const QString &texto)
    {
        ativa();
        estacao->Edit2->setFocus();
        estacao->Edit2->selectAll();
        QTest::keyClicks(estacao->Edit2, texto);
        QTest::mouseClick(estacao->B_Confirma, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    int pesagens(qlonglong ordem = 1021) const
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = %1").arg(ordem)).toInt();
    }
    QString ultimas(int n, qlonglong ordem = 1021) const
    {
        return db->scalar(QStringLiteral("SELECT string_agg(numero || ':' || peso, ' ' ORDER BY numero) FROM (SELECT numero, peso"
                                         " FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = %1 ORDER BY numero DESC"
                                         " LIMIT %2) x").arg(ordem).arg(n)).toString();
    }

    QString etiquetas() const { return pasta.filePath(QStringLiteral("etiquetas.prn")); }
    QByteArray impresso() const
    {
        QFile f(etiquetas());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    AmbienteDispositivos ambiente;
    QTemporaryDir pasta;
    QStringList erros;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

TEST_F(ConfirmationTest, StableLoadRecordsOneWeighingWithItsColumnsAndMovesTotalsAndGrid)
{
    auto *e = abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    ASSERT_TRUE(e->leitura.Pesando) << watcher.textos().join("|").toStdString() << " modo " << e->formaEntrada() << " F1 " << e->SpeedButton10->isEnabled()
                                    << " " << e->SpeedButton10->text().toStdString() << " foco "
                                    << (e->focusWidget() ? e->focusWidget()->objectName().toStdString() : "-");
    const int antes = pesagens();
    const int linhasGrade = e->modeloPrincipal->rowCount();
    const qlonglong numero = e->numero_carcaca;
    // The movement date is the server's time of the confirmation, not the station's opening.
    QTest::qWait(1100);
    const QDateTime inicio = db->scalar(QStringLiteral("SELECT LOCALTIMESTAMP(0)")).toDateTime();

    envia(pacoteBalanca('E', 12345));
    ASSERT_EQ(pesagens(), antes + 1) << watcher.textos().join("|").toStdString();
    // Net of every tare; the product quarters automatically: its quarter and stock label
    // were made with it and the weighing points at that label.
    const QString linha = db->scalar(QStringLiteral(
        "SELECT concat_ws('|', p.numero, p.peso + p.tara_carretilha + p.tara_gancheira = 12.345, p.forma_entrada,"
        " p.tara_carretilha = 3.3, p.usuario, p.nome_terminal, p.sequencial_produto, q.peso = p.peso, l.origem, l.cancelado)"
        " FROM norda_pec.pesagem_desossa p"
        " LEFT JOIN norda_pcp.quarteio q ON q.id_lote_entrada = p.id_lote_entrada"
        " LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
        " WHERE p.id_ordem_producao = 1021 ORDER BY p.numero DESC LIMIT 1")).toString();
    EXPECT_EQ(linha, QStringLiteral("%1|t|B|t|%2|%3|1|t|QA|0").arg(numero).arg(TestCluster::operatorRole(), e->nomeTerminal));
    const QDateTime movimento = db->scalar(QStringLiteral(
        "SELECT data_movimento FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021 ORDER BY numero DESC LIMIT 1")).toDateTime();
    EXPECT_GE(movimento, inicio);
    EXPECT_EQ(e->numero_carcaca, numero + 1);
    EXPECT_EQ(e->Edit1->text(), QString::number(numero + 1));
    EXPECT_EQ(e->modeloPrincipal->rowCount(), linhasGrade + 1);
    EXPECT_TRUE(e->PermiteGravar);
    EXPECT_FALSE(e->leitura.Nova_Pesagem);
    EXPECT_TRUE(e->Label28->isVisible());
    // Its entry label went to the printer's spool (the order's domestic destination prints labels).
    EXPECT_TRUE(impresso().startsWith("^XA")) << impresso().toStdString();
    EXPECT_TRUE(impresso().contains("1021")) << impresso().toStdString();

    // The same load staying on the scale is not recorded again; an emptied scale re-arms.
    envia(pacoteBalanca('E', 12345));
    EXPECT_EQ(pesagens(), antes + 1);
    envia(pacoteBalanca('O', 500));
    envia(pacoteBalanca('E', 20000));
    EXPECT_EQ(pesagens(), antes + 2);
    EXPECT_EQ(ultimas(1), QStringLiteral("%1:%2").arg(numero + 1).arg((Weight::fromGrams(20000) - e->taras.total()).toString(3)));
}

TEST_F(ConfirmationTest, TypedWeightsAreCheckedAndRecordedOnceEach)
{
    auto *e = abre();
    modo(1);
    ASSERT_EQ(e->formaEntrada(), 1) << watcher.textos().join("|").toStdString();
    produto(QStringLiteral("1001"));
    const int antes = pesagens();
    for (const char *ruim : {"12a", "-5", "0", "100000", "1.234,5"}) {
        watcher.vistos.clear();
        confirmaDigitado(QString::fromUtf8(ruim));
        EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("Peso inválido"))) << ruim << ": "
                                                                                            << watcher.textos().join("|").toStdString();
        EXPECT_EQ(pesagens(), antes) << ruim;
    }
    // "Pesagem Manual": leaving the weight edit records the weight, and the button's
    // click that follows does not record it a second time.
    watcher.vistos.clear();
    {
        const QSignalBlocker b(e->ChkPesagemManual);
        e->ChkPesagemManual->setChecked(true);
    }
    ativa();
    e->Edit2->setFocus();
    e->Edit2->selectAll();
    QTest::keyClicks(e->Edit2, QStringLiteral("12.5"));
    e->Edit2Exit();
    QTest::mouseClick(e->B_Confirma, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(pesagens(), antes + 1) << watcher.textos().join("|").toStdString();
    EXPECT_TRUE(watcher.vistos.isEmpty()) << watcher.textos().join("|").toStdString() << "/" << erros.join("|").toStdString();
    {
        const QSignalBlocker b(e->ChkPesagemManual);
        e->ChkPesagemManual->setChecked(false);
    }
    ASSERT_FALSE(e->Edit2->isReadOnly());
    confirmaDigitado(QStringLiteral("7,25"));
    EXPECT_EQ(pesagens(), antes + 2);
    EXPECT_EQ(ultimas(2), QStringLiteral("%1:12.500 %2:7.250").arg(e->numero_carcaca - 2).arg(e->numero_carcaca - 1));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT string_agg(DISTINCT forma_entrada, ',') FROM norda_pec.pesagem_desossa"
                                        " WHERE id_ordem_producao = 1021 AND numero >= %1").arg(e->numero_carcaca - 2)).toString(),
              QStringLiteral("M"));
}

TEST_F(ConfirmationTest, ClosedOrderIsReReadAtEveryConfirmationAlsoInManualMode)
{
    auto *e = abre();
    modo(1);
    produto(QStringLiteral("1001"));
    const int antes = pesagens();
    db->exec(QStringLiteral("UPDATE norda_pcp.tabela_pcp SET situacao = 'C' WHERE id_tabela_pcp = 102"));
    confirmaDigitado(QStringLiteral("10"));
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("Operação não Permitida! Ordem de Produção já conclúida! ")))
        << watcher.textos().join("|").toStdString();
    EXPECT_EQ(pesagens(), antes);
    EXPECT_TRUE(e->v_erro);
}

TEST_F(ConfirmationTest, RackSplitsTheLoadAndARefusedPieceLeavesNothingWritten)
{
    auto *e = abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    e->cbGancheira->setChecked(true);
    e->SpinGancheira->setValue(3);
    const int antes = pesagens();
    const qlonglong numero = e->numero_carcaca;
    // The third piece is refused by the server: the first two must not stay.
    db->exec(QStringLiteral(
        "CREATE FUNCTION norda_pec.teste_recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
        " IF NEW.peso = 3.334 THEN RAISE EXCEPTION 'peça recusada'; END IF; RETURN NEW; END $$;"
        "CREATE TRIGGER teste_recusa BEFORE INSERT ON norda_pec.pesagem_desossa FOR EACH ROW EXECUTE FUNCTION norda_pec.teste_recusa();"));
    const int bruto = int((Weight::fromGrams(10000) + e->taras.total()).grams());   // 10 kg net
    envia(pacoteBalanca('E', bruto));
    EXPECT_EQ(pesagens(), antes);
    EXPECT_TRUE(watcher.viu(QStringLiteral("msgErroConfirmacao"))) << watcher.textos().join("|").toStdString();
    EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("peça recusada")));
    EXPECT_TRUE(e->leitura.Nova_Pesagem);   // nothing recorded: the same load may be confirmed again

    db->exec(QStringLiteral("DROP TRIGGER teste_recusa ON norda_pec.pesagem_desossa"));
    envia(pacoteBalanca('E', bruto));
    EXPECT_EQ(pesagens(), antes + 3) << watcher.textos().join("|").toStdString();
    EXPECT_EQ(ultimas(3), QStringLiteral("%1:3.333 %2:3.333 %3:3.334").arg(numero).arg(numero + 1).arg(numero + 2));
}

TEST_F(ConfirmationTest, ConsumedUnitIsRefusedAsAlreadyReadAndNothingIsWritten)
{
    auto *e = abre();
    modo(1);
    produto(QStringLiteral("1001"));
    db->exec(QStringLiteral(
        "INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso)"
        " VALUES (990001, 'T990001', 1, 20), (990002, 'T990002', 1, 20)"));
    Database &banco = TDataModule_Library::instance()->Database1;
    GravacaoPesagem g(banco);
    GravacaoPesagem::Peca p;
    p.idOrdemProducao = 1021;
    p.idTabelaPcp = 102;
    p.peso = *Weight::parse(u"20");
    p.sequencialProduto = 1;
    p.idLoteEntrada = 990001;
    p.formaEntrada = QStringLiteral("L");
    const auto primeira = g.grava({p});
    ASSERT_EQ(primeira.size(), 1);
    EXPECT_EQ(db->scalar("SELECT concat_ws('|', cancelado, usuario_cancelamento IS NOT NULL, data_cancelamento = CURRENT_DATE)"
                         " FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 990001").toString(), QStringLiteral("1|t|t"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT id_lote_entrada FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa = %1")
                             .arg(primeira[0].idPesagemDesossa)).toLongLong(), 990001);

    // A second confirmation of the same unit (another station read it too), with a fresh unit before it.
    const int antes = pesagens();
    GravacaoPesagem::Peca outra = p;
    outra.idLoteEntrada = 990002;
    try {
        g.grava({outra, p});
        ADD_FAILURE() << "a consumed unit was consumed again";
    } catch (const DatabaseError &d) {
        EXPECT_EQ(GravacaoPesagem::recusaDe(d.sqlState()), GravacaoPesagem::Recusa::EtiquetaJaLida);
        EXPECT_EQ(GravacaoPesagem::textoRecusa(GravacaoPesagem::recusaDe(d.sqlState())), QStringLiteral("Etiqueta já lida na Desossa!"));
    }
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 990002").toInt(), 0);
    EXPECT_FALSE(banco.inTransaction());
    Q_UNUSED(e);
}

// For every statement a confirmation sends, in turn, the server ends the session just
// before it: the database holds the whole weighing or none of it, the station says so
// and records the next load after reconnecting.
TEST_F(ConfirmationTest, ServerLostAtEveryStatementLeavesTheWholeWeighingOrNone)
{
    db->exec(QStringLiteral("INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso)"
                            " SELECT 980000 + g, 'F' || g, 1, 20 FROM generate_series(1, 60) g"));
    abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    Database &banco = TDataModule_Library::instance()->Database1;

    // How many statements one confirmation sends (after the first, which also marks the order in production).
    envia(pacoteBalanca('E', 12345));
    envia(pacoteBalanca('O', 500));
    QStringList comandos;
    banco.beforeStatement = [&](const QByteArray &sql) { comandos << QString::fromUtf8(sql.left(90)).simplified(); };
    envia(pacoteBalanca('E', 12345));
    banco.beforeStatement = nullptr;
    const int total = comandos.size();
    std::cerr << "statements of one confirmation:\n  " << comandos.join("\n  ").toStdString() << std::endl;
    ASSERT_GE(total, 3) << watcher.textos().join("|").toStdString() << "/" << erros.join("|").toStdString();
    ASSERT_EQ(pesagens(), 5);
    ErrorGuard::setHandler([](const std::exception &) {});

    for (int corte = 1; corte <= total; ++corte) {
        envia(pacoteBalanca('O', 500));
        const int antes = pesagens();
        watcher.vistos.clear();
        int enviados = 0;
        bool cortado = false;
        banco.beforeStatement = [&](const QByteArray &) {
            if (++enviados == corte && !cortado) {
                cortado = true;
                TestCluster::superExec(db->name(), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(PQbackendPID(banco.handle())));
            }
        };
        envia(pacoteBalanca('E', 12345));
        banco.beforeStatement = nullptr;
        ASSERT_TRUE(cortado) << corte;
        const int depois = pesagens();
        EXPECT_TRUE(depois == antes || depois == antes + 1) << corte;
        // Every row of every weighing is whole: a cover-fat piece or quarter never stands alone.
        EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa_capote c WHERE NOT EXISTS"
                             " (SELECT 1 FROM norda_pec.pesagem_desossa p WHERE p.id_pesagem_desossa = c.id_pesagem_desossa)").toInt(), 0);
        if (depois == antes) {
            EXPECT_FALSE(watcher.vistos.isEmpty()) << "cut " << corte << " lost the weighing silently";
        }
        EXPECT_FALSE(banco.inTransaction()) << corte;
    }
    // Usable afterwards.
    envia(pacoteBalanca('O', 500));
    const int antes = pesagens();
    envia(pacoteBalanca('E', 15000));
    EXPECT_EQ(pesagens(), antes + 1) << watcher.textos().join("|").toStdString();
    erros.clear();
}

// Four stations, each with its own session and the station's write, weigh into one
// order at once: every weighing is numbered once, in one run, and each consumes its unit.
TEST_F(ConfirmationTest, FourStationsOnOneOrderNumberEveryWeighingOnce)
{
    db->exec(QStringLiteral(
        "INSERT INTO norda_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao, sequencial_produto)"
        " VALUES (1099, 102, 1, CURRENT_DATE, 'P', 1);"
        "INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso)"
        " SELECT 970000 + g, 'C' || g, 1, 20 FROM generate_series(1, 1050) g"));
    constexpr int estacoes = 4, porEstacao = 250, disputadas = 50;
    std::atomic<int> falhas{0}, recusas{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < estacoes; ++s) {
        threads.emplace_back([&, s] {
            Database banco(QStringLiteral("estacao%1").arg(s));
            banco.adoptHandle(db->connect(TestCluster::operatorRole()));
            GravacaoPesagem g(banco);
            GravacaoPesagem::Peca p;
            p.idOrdemProducao = 1099;
            p.idTabelaPcp = 102;
            p.sequencialProduto = 1;
            p.formaEntrada = QStringLiteral("L");
            p.nomeTerminal = QStringLiteral("T%1").arg(s);
            for (int i = 0; i < porEstacao; ++i) {
                p.peso = Weight::fromGrams(10000 + i);
                p.idLoteEntrada = 970001 + s * porEstacao + i;
                try {
                    g.grava({p});
                } catch (const std::exception &) {
                    ++falhas;
                }
            }
            // Then all four race for the same units: each is consumed by exactly one.
            for (int i = 0; i < disputadas; ++i) {
                p.idLoteEntrada = 971001 + i;
                try {
                    g.grava({p});
                } catch (const DatabaseError &d) {
                    if (GravacaoPesagem::recusaDe(d.sqlState()) == GravacaoPesagem::Recusa::EtiquetaJaLida)
                        ++recusas;
                    else
                        ++falhas;
                }
            }
            PGconn *c = banco.handle();
            banco.adoptHandle(nullptr);
            PQfinish(c);
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(recusas.load(), disputadas * (estacoes - 1));
    const int total = estacoes * porEstacao + disputadas;
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1099").toInt(), total);
    EXPECT_EQ(db->scalar("SELECT count(DISTINCT numero) || '|' || min(numero) || '|' || max(numero)"
                         " FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1099").toString(),
              QStringLiteral("%1|1|%1").arg(total));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada > 970000 AND id_lote_entrada <= 971050"
                         " AND cancelado = 1").toInt(), total);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM (SELECT id_lote_entrada FROM norda_pec.pesagem_desossa"
                         " WHERE id_ordem_producao = 1099 GROUP BY id_lote_entrada HAVING count(*) > 1) x").toInt(), 0);
}

// A print-ticket scale: F5 asks the scale for its ticket, and the ticket is recorded.
TEST_F(ConfirmationTest, TicketAskedWithF5IsRecordedWhenItArrives)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca_item SET protocolo_captura_peso = 1 WHERE id_parametro_balanca_item = 1"));
    auto *e = abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    ASSERT_NE(e->SpeedButton10->text(), QStringLiteral("F1-&Abrir")) << e->formaEntrada();
    const int antes = pesagens();
    balanca.le(50);
    tecla(Qt::Key_F5);
    EXPECT_FALSE(balanca.le(300).isEmpty());   // the reading command went to the scale
    EXPECT_EQ(pesagens(), antes);
    envia(pacoteBalanca('E', 12345));
    EXPECT_EQ(pesagens(), antes + 1) << watcher.textos().join("|").toStdString();
    Q_UNUSED(e);
}

// A label that cannot be printed leaves nothing written and says why.
TEST_F(ConfirmationTest, UnprintableLabelLeavesNothingWritten)
{
    auto *e = abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    e->parametroPeriferico.portaImpressora1 = pasta.filePath(QStringLiteral("sem-impressora"));   // no such device
    const int antes = pesagens();
    envia(pacoteBalanca('E', 12345));
    EXPECT_EQ(pesagens(), antes);
    EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("da impressora"))) << watcher.textos().join("|").toStdString();
    EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction());
    // With the printer back the same load is recorded.
    e->parametroPeriferico.portaImpressora1 = etiquetas();
    envia(pacoteBalanca('E', 12345));
    EXPECT_EQ(pesagens(), antes + 1) << watcher.textos().join("|").toStdString();
}

// The entry label is the weighing's own: product, net weight, piece number, order, the
// weighing's date and time and a barcode of order and piece, one label per weighing.
TEST_F(ConfirmationTest, EntryLabelCarriesTheWeighingJustRecorded)
{
    auto *e = abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    ASSERT_TRUE(e->leitura.Pesando) << watcher.textos().join("|").toStdString();
    const int antes = pesagens();
    envia(pacoteBalanca('E', 12345));
    envia(pacoteBalanca('O', 500));
    envia(pacoteBalanca('E', 20000));
    ASSERT_EQ(pesagens(), antes + 2) << watcher.textos().join("|").toStdString();

    const QStringList etiquetasImpressas = QString::fromUtf8(impresso()).split(QStringLiteral("^XZ"), Qt::SkipEmptyParts)
                                               .filter(QStringLiteral("^XA"));
    ASSERT_EQ(etiquetasImpressas.size(), 2) << impresso().toStdString();
    const QString produto = db->scalar(QStringLiteral("SELECT codigo_produto || ' - ' || descricao FROM norda_ven.produto"
                                                      " WHERE codigo_produto = '1001'")).toString();
    for (int i = 0; i < 2; ++i) {
        const QString &etiqueta = etiquetasImpressas.at(i);
        const QStringList pesagem = db->scalar(QStringLiteral(
            "SELECT concat_ws('|', numero, replace(to_char(peso, 'FM99990.000'), '.', ','),"
            " to_char(data_movimento, 'DD/MM/YYYY HH24:MI:SS'))"
            " FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021 ORDER BY numero DESC OFFSET %1 LIMIT 1")
                                                   .arg(1 - i)).toString().split(QLatin1Char('|'));
        ASSERT_EQ(pesagem.size(), 3);
        const QString numero = pesagem[0];
        EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FD") + produto + QStringLiteral("^FS"))) << etiqueta.toStdString();
        EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDPeso Líquido: %1 kg^FS").arg(pesagem[1]))) << etiqueta.toStdString();
        EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDPeça %1   OP 1021^FS").arg(numero))) << etiqueta.toStdString();
        EXPECT_TRUE(etiqueta.contains(QStringLiteral("^FDEntrada: %1^FS").arg(pesagem[2]))) << etiqueta.toStdString();
        EXPECT_TRUE(etiqueta.contains(QStringLiteral("^BCN,110,Y,N,N^FD000001021%1^FS").arg(numero.toInt(), 5, 10, QLatin1Char('0'))))
            << etiqueta.toStdString();
    }
    EXPECT_FALSE(etiquetasImpressas.at(0).contains(QStringLiteral("12,345"))) << "the net weight, not the gross";
}

// The family rule comes with the confirmation's one read: a product outside the order's
// family is refused with its text and nothing is written; a leftover of the planning
// table passes. A confirmation after the first (entry layout composed, order marked in
// production) sends at most eight statements.
TEST_F(ConfirmationTest, FamilyIsCheckedFromTheReadAndAConfirmationSendsAtMostEightStatements)
{
    auto *e = abre();
    abrePesagem();
    produto(QStringLiteral("1001"));
    ASSERT_TRUE(e->leitura.Pesando) << watcher.textos().join("|").toStdString();
    const int antes = pesagens();
    envia(pacoteBalanca('E', 12345));
    ASSERT_EQ(pesagens(), antes + 1) << watcher.textos().join("|").toStdString();

    Database &banco = TDataModule_Library::instance()->Database1;
    envia(pacoteBalanca('O', 500));
    const quint64 c0 = banco.statementCount();
    envia(pacoteBalanca('E', 13000));
    EXPECT_EQ(pesagens(), antes + 2) << watcher.textos().join("|").toStdString();
    EXPECT_LE(banco.statementCount() - c0, 8u);
    EXPECT_TRUE(impresso().contains("1021"));

    // Typed over without leaving the field: the confirmation itself must refuse it.
    e->Edit3->setText(QStringLiteral("1002"));
    envia(pacoteBalanca('O', 500));
    envia(pacoteBalanca('E', 14000));
    EXPECT_EQ(pesagens(), antes + 2);
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("O Produto 1002 não pertence à Família Traseiro")))
        << watcher.textos().join("|").toStdString();

    db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET sobra = 1 WHERE id_ordem_producao = 1022"));
    envia(pacoteBalanca('O', 500));
    envia(pacoteBalanca('E', 15000));
    EXPECT_EQ(pesagens(), antes + 3) << watcher.textos().join("|").toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT p.codigo_produto FROM norda_pec.pesagem_desossa w JOIN norda_ven.produto p"
                                        " USING (sequencial_produto) WHERE w.id_ordem_producao = 1021 ORDER BY w.numero DESC"
                                        " LIMIT 1")).toString(),
              QStringLiteral("1002"));
}
