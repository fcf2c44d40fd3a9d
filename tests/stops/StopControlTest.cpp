#include "StopsSupport.h"

#include "support/TestCluster.h"

#include "stops/AtividadeEstacao.h"
#include "stops/Cronometro.h"
#include "stops/DetectorOciosidade.h"
#include "stops/RotuloClicavel.h"

#include "data/CommonRoutines.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "weighing/TF_PesagemDesossa.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const QString kSemOrdem = QStringLiteral("ATENÇÃO! Não existe Ordem de Produção Ativa.");
const QString kMotivoObrigatorio = QStringLiteral("ATENÇÃO! É obrigatório informar o motivo da parada!");
const QString kErroInsercao = QStringLiteral("Erro na inserção da Parada!");
const QString kErroGravacao = QStringLiteral("Erro ao gravar o motivo da parada!");
const QString kLogoff = QStringLiteral("Confirma o Logoff da Aplicação?");

// Demo categories by name: Abastecimento (3), Manutenção (1), Operacional (2), Qualidade (4).
// Reasons of Abastecimento by name: Falta de embalagem (8), Falta de matéria-prima (7).

} // namespace

// ---------------------------------------------------------------- plain rules

TEST(IdleInterval, MinutesSettingBecomesMilliseconds)
{
    const struct { QVariant minutos; int ms; } casos[] = {
        {QVariant(), 30000},
        {QVariant(0), 30000},
        {QVariant(-2), 30000},
        {QVariant(QStringLiteral("abc")), 30000},
        {QVariant(5), 300000},
        {QVariant(QStringLiteral("0.5")), 30000},
        {QVariant(QStringLiteral("1.5")), 90000},
        {QVariant(0.005), 300},
        {QVariant(1e12), INT_MAX},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DetectorOciosidade::intervaloDeMinutos(c.minutos), c.ms) << c.minutos.toString().toStdString();
}

TEST(IdleActivity, OnlyOperatorAndStationEventsCount)
{
    const QPointF p(5, 5);
    const struct { const char *nome; std::shared_ptr<QEvent> evento; bool atividade; } casos[] = {
        {"key press", std::make_shared<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier), true},
        {"shortcut key", std::make_shared<QKeyEvent>(QEvent::ShortcutOverride, Qt::Key_F5, Qt::NoModifier), true},
        {"key release", std::make_shared<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier), false},
        {"left press", std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, p, p, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier), true},
        {"right press", std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, p, p, Qt::RightButton, Qt::RightButton, Qt::NoModifier), true},
        {"middle press", std::make_shared<QMouseEvent>(QEvent::MouseButtonPress, p, p, Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier), false},
        {"mouse move", std::make_shared<QMouseEvent>(QEvent::MouseMove, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier), false},
        {"wheel", std::make_shared<QWheelEvent>(p, p, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false), false},
        {"timer", std::make_shared<QTimerEvent>(1), false},
        {"station activity", std::make_shared<QEvent>(AtividadeEstacao::tipo()), true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(DetectorOciosidade::ehAtividade(c.evento.get()), c.atividade) << c.nome;
}

TEST(StopChronometer, RunsOnLocalTimeFromTheServerOffset)
{
    const QDateTime inicio(QDate(2026, 3, 10), QTime(8, 0, 0));
    const QDateTime local(QDate(2026, 3, 10), QTime(6, 0, 0));   // two hours behind the server
    const struct { QDateTime servidor; qint64 depoisMs; const char *texto; } casos[] = {
        {inicio, 0, "00:00:00"},
        {inicio.addSecs(3661), 0, "01:01:01"},
        {inicio.addSecs(59), 1999, "00:01:00"},
        {inicio.addSecs(25 * 3600), 0, "25:00:00"},
        {inicio.addSecs(-30), 0, "00:00:00"},   // a start ahead of the clock shows zero
    };
    for (const auto &c : casos) {
        Cronometro crono;
        crono.inicia(inicio, c.servidor, local);
        EXPECT_EQ(crono.texto(local.addMSecs(c.depoisMs)), QLatin1String(c.texto)) << c.texto;
    }
}

// ---------------------------------------------------------------- idle detection

class IdleStopTest : public ParadaFixture {};

TEST_F(IdleStopTest, NoActivityOpensTheWindowAfterTheIntervalAndTheStopIsDatedFromItsStart)
{
    defineTempoOcioso(QStringLiteral("0.05"));   // 3 s
    QElapsedTimer relogio;
    qint64 abertaApos = -1;
    double idadeNaAbertura = -1;
    operador->naJanela = [&] {
        abertaApos = relogio.elapsed();
        idadeNaAbertura = db->scalar(QStringLiteral(
                                         "SELECT extract(epoch FROM LOCALTIMESTAMP - data_hora_inicio)"
                                         " FROM norda_pcp.controle_parada_producao"
                                         " WHERE estacao_trabalho = '%1' AND data_hora_final IS NULL")
                                         .arg(terminal))
                              .toDouble();
        EXPECT_EQ(controle->lblLinhaProducao->text(), QStringLiteral("DESOSSA BOVINOS"));
        EXPECT_EQ(controle->lblOperador->text(), UsuarioBanco());
        EXPECT_EQ(controle->lblEstacaoTrabalho->text(),
                  db->scalar(QStringLiteral("SELECT nome_alias FROM norda_pcp.parametro_balanca WHERE estacao = '%1'")
                                 .arg(terminal))
                      .toString());
        escolhe(0, 1);   // Abastecimento, Falta de matéria-prima
        clicaVoltar();
    };
    relogio.start();
    gerencia();
    EXPECT_EQ(controle->detector().intervalo(), 3000);
    ASSERT_TRUE(esperaAte([&] { return operador->aberturas == 1 && !controle->isVisible(); }, 60000));
    // A coarse timer may fire up to 5 % early.
    EXPECT_GE(abertaApos, 2850);
    // Dated from the start of the idle period: about the interval before the window.
    EXPECT_GE(idadeNaAbertura, 2.0);
    EXPECT_LE(idadeNaAbertura, 10.0);
    EXPECT_EQ(paradas(QStringLiteral("data_hora_final IS NULL")), 0);
    EXPECT_EQ(paradas(QStringLiteral("id_categoria_parada_motivo = 7 AND id_tabela_pcp = 102 AND id_linha_producao = 1"
                                     " AND origem_parada = 0 AND operador = '%1'"
                                     " AND data_hora_final BETWEEN LOCALTIMESTAMP - interval '10 s' AND LOCALTIMESTAMP"
                                     " AND data_hora_final >= data_hora_inicio + interval '2 s'")
                          .arg(TestCluster::operatorRole())),
              1);
    EXPECT_TRUE(operador->mensagens.isEmpty()) << operador->mensagens.join(QLatin1Char('|')).toStdString();
}

// What happens repeatedly during twice the idle interval, and whether it keeps the stop away.
struct CasoAtividade
{
    const char *nome;
    std::function<void(QWidget *alvo)> acao;
    bool reinicia;
};

void PrintTo(const CasoAtividade &c, std::ostream *os) { *os << c.nome; }

class IdleActivityTest : public ParadaFixture, public ::testing::WithParamInterface<CasoAtividade> {};

TEST_P(IdleActivityTest, ActivityRestartsTheIdlePeriod)
{
    defineTempoOcioso(QStringLiteral("0.04"));   // 2.4 s
    QWidget campo;
    campo.setObjectName(QStringLiteral("campo"));
    campo.resize(100, 40);
    campo.show();
    operador->naJanela = [&] {
        escolhe(0, 0);
        clicaVoltar();
    };
    QTimer atividade;
    QObject::connect(&atividade, &QTimer::timeout, &campo, [&] { GetParam().acao(&campo); });
    atividade.start(200);
    QElapsedTimer relogio;
    relogio.start();
    gerencia();
    // Twice the interval with the activity going on.
    esperaAte([&] { return operador->aberturas > 0; }, 6000);
    const bool abriuDuranteAtividade = operador->aberturas > 0;
    atividade.stop();
    if (GetParam().reinicia) {
        EXPECT_FALSE(abriuDuranteAtividade);
        EXPECT_EQ(paradas(), 0);
        // Once the activity stops, the stop comes.
        EXPECT_TRUE(esperaAte([&] { return operador->aberturas == 1 && !controle->isVisible(); }, 60000));
        EXPECT_EQ(paradas(), 1);
    } else {
        EXPECT_TRUE(abriuDuranteAtividade);
        EXPECT_TRUE(esperaAte([&] { return !controle->isVisible(); }, 30000));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Activity, IdleActivityTest,
    ::testing::Values(
        CasoAtividade{"KeyPress", [](QWidget *w) { QTest::keyClick(w, Qt::Key_A); }, true},
        CasoAtividade{"RightClick", [](QWidget *w) { QTest::mouseClick(w, Qt::RightButton); }, true},
        CasoAtividade{"StationEvent", [](QWidget *) { AtividadeEstacao::sinaliza(); }, true},
        CasoAtividade{"MouseMoveAndWheel",
                      [](QWidget *w) {
                          static int x = 0;
                          const QPointF p(++x % 20, 5);
                          QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                                           Qt::NoModifier);
                          QCoreApplication::sendEvent(w, &move);
                          QWheelEvent roda(p, w->mapToGlobal(p), QPoint(), QPoint(0, 120), Qt::NoButton,
                                           Qt::NoModifier, Qt::NoScrollPhase, false);
                          QCoreApplication::sendEvent(w, &roda);
                      },
                      false}),
    [](const ::testing::TestParamInfo<CasoAtividade> &i) { return std::string(i.param.nome); });

// ---------------------------------------------------------------- the station's transactions

struct CasoTransacao
{
    const char *nome;
    bool ocioso;      // the stop comes from idle time (else from "Parar")
    bool confirma;    // the station commits its work (else rolls it back)
};

void PrintTo(const CasoTransacao &c, std::ostream *os) { *os << c.nome; }

class StopDuringTransactionTest : public ParadaFixture, public ::testing::WithParamInterface<CasoTransacao> {};

TEST_P(StopDuringTransactionTest, StopIsWrittenAfterTheStationTransactionAndNeverTouchesIt)
{
    const CasoTransacao caso = GetParam();
    defineTempoOcioso(QStringLiteral("0.01"));   // 0.6 s
    operador->naJanela = [&] {
        escolhe(1, 0);
        clicaVoltar();
    };
    gerencia();
    // A hook rack under way on the module's connection: two weighings, not committed.
    Database &conexao = TDataModule_Library::instance()->Database1;
    conexao.startTransaction();
    for (int id : {9101, 9102}) {
        Query q(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                               " sequencial_produto, id_especie_gado, id_qualidade_carcaca, tara_carretilha, nome_terminal)"
                               " VALUES (:ID, :ID, 1021, 70.2, 1, 1, 1, 3.3, :T)"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("T"), terminal);
        q.execSql();
    }
    if (!caso.ocioso)
        controle->ativaParadaProducao();
    // The stop falls due; nothing may be written while the rack is open.
    EXPECT_FALSE(esperaAte([&] { return operador->aberturas > 0 || paradas() > 0; }, 3000));
    EXPECT_TRUE(controle->parada().aguardandoTransacao());
    EXPECT_TRUE(conexao.inTransaction());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa > 9100")).toInt(), 0);
    if (caso.confirma)
        conexao.commit();
    else
        conexao.rollback();
    ASSERT_TRUE(esperaAte([&] { return operador->aberturas == 1 && !controle->isVisible(); }, 30000));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa > 9100")).toInt(),
              caso.confirma ? 2 : 0);
    // The stop is dated from when it fell due, not from when it could be written.
    EXPECT_EQ(paradas(QStringLiteral("data_hora_final IS NOT NULL AND id_categoria_parada_motivo = 2"
                                     " AND data_hora_final - data_hora_inicio >= interval '2 s'")),
              1);
    EXPECT_FALSE(conexao.inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Station, StopDuringTransactionTest,
                         ::testing::Values(CasoTransacao{"IdleThenCommit", true, true},
                                           CasoTransacao{"ParadaThenRollback", false, false}),
                         [](const ::testing::TestParamInfo<CasoTransacao> &i) { return std::string(i.param.nome); });

TEST_F(ParadaFixture, EndOfStopWaitsForAnOpenTransactionToo)
{
    Database &conexao = TDataModule_Library::instance()->Database1;
    operador->naJanela = [&] {
        escolhe(2, 0);   // Operacional, Intervalo
        conexao.startTransaction();
        clicaVoltar();
        QTest::qWait(1500);
        EXPECT_TRUE(controle->isVisible());
        EXPECT_EQ(paradas(QStringLiteral("data_hora_final IS NULL")), 1);
        conexao.rollback();
    };
    gerencia();
    controle->ativaParadaProducao();
    ASSERT_EQ(operador->aberturas, 1);
    EXPECT_FALSE(controle->isVisible());
    EXPECT_EQ(paradas(QStringLiteral("data_hora_final IS NOT NULL AND id_categoria_parada_motivo = 5")), 1);
}

// ---------------------------------------------------------------- the window

class StopWindowTest : public ParadaFixture {};

TEST_F(StopWindowTest, ClosingNeedsACategoryAndAReason)
{
    const struct { const char *nome; std::function<void()> passos; int avisos; } casos[] = {
        {"nothing chosen", [] {}, 1},
        {"category only", [this] { clicaCategoria(1); esperaConfirmacao(); }, 1},
        {"reason then another category",
         [this] {
             escolhe(1, 0);
             clicaCategoria(2);
             esperaConfirmacao();
         },
         1},
        {"category and reason", [this] { escolhe(1, 0); }, 0},
    };
    gerencia();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        operador->mensagens.clear();
        bool aindaAberta = false;
        operador->naJanela = [&] {
            c.passos();
            clicaVoltar();
            QTest::qWait(300);
            aindaAberta = controle->isVisible();
            if (aindaAberta) {
                escolhe(0, 0);
                clicaVoltar();
            }
        };
        controle->ativaParadaProducao();
        EXPECT_EQ(aindaAberta, c.avisos > 0);
        EXPECT_EQ(operador->mensagens.count(kMotivoObrigatorio), c.avisos);
        EXPECT_EQ(paradas(QStringLiteral("data_hora_final IS NULL")), 0);
    }
    // The full choice went in as made: Manutenção's first reason by name.
    EXPECT_EQ(paradas(QStringLiteral("id_categoria_parada_motivo = 2")), 1);
}

TEST_F(StopWindowTest, ChoiceSurvivesRepaintsAndAClickDuringTheAcknowledgementIsIgnored)
{
    gerencia();
    operador->naJanela = [&] {
        clicaCategoria(3);   // Qualidade
        EXPECT_TRUE(controle->confirmandoClique());
        clicaCategoria(0);   // ignored: the first click is still being acknowledged
        esperaConfirmacao();
        EXPECT_EQ(controle->parada().categoriaEscolhida(), 4);
        clicaMotivo(0);      // Contaminação - higienização
        esperaConfirmacao();
        // Repaints, a resize and scrolling the grids leave the choice alone.
        controle->repaint();
        controle->DBCtrlGrid1->widget()->repaint();
        controle->DBCtrlGrid2->widget()->repaint();
        controle->resize(controle->width() - 50, controle->height() - 50);
        QTest::qWait(100);
        EXPECT_EQ(controle->parada().categoriaEscolhida(), 4);
        EXPECT_EQ(controle->parada().motivoEscolhido(), 10);
        const auto motivos = controle->DBCtrlGrid2->widget()->findChildren<RotuloClicavel *>();
        ASSERT_FALSE(motivos.isEmpty());
        EXPECT_TRUE(motivos.first()->styleSheet().contains(QStringLiteral("#FFFF00")));
        clicaVoltar();
    };
    controle->ativaParadaProducao();
    EXPECT_EQ(operador->aberturas, 1);
    EXPECT_TRUE(operador->mensagens.isEmpty());
    EXPECT_EQ(paradas(QStringLiteral("id_categoria_parada_motivo = 10 AND data_hora_final IS NOT NULL")), 1);
}

TEST_F(StopWindowTest, StopLeftOpenIsTakenUpWithTheCurrentOperator)
{
    db->exec(QStringLiteral("INSERT INTO norda_pcp.controle_parada_producao (id_controle_parada_producao,"
                            " id_linha_producao, id_tabela_pcp, estacao_trabalho, data_hora_inicio, operador, origem_parada)"
                            " VALUES (5001, 1, 102, '%1', date_trunc('second', LOCALTIMESTAMP) - interval '10 min',"
                            " 'outro_operador', 0)")
                 .arg(terminal));
    const QString inicio = db->scalar(QStringLiteral("SELECT to_char(data_hora_inicio, 'DD/MM/YYYY HH24:MI:SS')"
                                                     " FROM norda_pcp.controle_parada_producao WHERE id_controle_parada_producao = 5001"))
                               .toString();
    QString desde, operadorMostrado, cronometro, operadorGravado;
    operador->naJanela = [&] {
        desde = controle->lblDataHoraInicio->text();
        operadorMostrado = controle->lblOperador->text();
        operadorGravado = db->scalar(QStringLiteral("SELECT operador FROM norda_pcp.controle_parada_producao"
                                                    " WHERE id_controle_parada_producao = 5001")).toString();
        QTest::qWait(1200);
        cronometro = controle->lblCronometro->text();
        escolhe(0, 0);
        clicaVoltar();
    };
    gerencia();
    EXPECT_EQ(operador->aberturas, 1);
    EXPECT_EQ(desde, inicio);
    EXPECT_EQ(operadorMostrado, UsuarioBanco());
    EXPECT_EQ(operadorGravado, UsuarioBanco());
    EXPECT_TRUE(cronometro.startsWith(QStringLiteral("00:10:")) || cronometro.startsWith(QStringLiteral("00:11:")))
        << cronometro.toStdString();
    EXPECT_EQ(paradas(QStringLiteral("id_controle_parada_producao = 5001 AND id_categoria_parada_motivo = 8"
                                     " AND data_hora_final IS NOT NULL")),
              1);
}

TEST_F(StopWindowTest, WithoutAnActiveOrderNoStopIsRecordedAndOnlyParadaSaysSo)
{
    db->exec(QStringLiteral("DELETE FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa = 9001"));
    defineTempoOcioso(QStringLiteral("0.01"));
    gerencia();
    controle->ativaParadaProducao();
    EXPECT_EQ(operador->mensagens, QStringList{kSemOrdem});
    // Idle time without an order: silent.
    EXPECT_FALSE(esperaAte([&] { return operador->aberturas > 0; }, 2500));
    EXPECT_EQ(operador->mensagens, QStringList{kSemOrdem});
    EXPECT_EQ(paradas(), 0);

    // With a planning row set, a weighing of another day on it makes the order active.
    db->exec(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                            " sequencial_produto, id_especie_gado, id_qualidade_carcaca, tara_carretilha, nome_terminal,"
                            " data_movimento) VALUES (9002, 9002, 1021, 60, 1, 1, 1, 3.3, '%1', LOCALTIMESTAMP(0) - interval '2 days')")
                 .arg(terminal));
    operador->naJanela = [&] {
        escolhe(0, 0);
        clicaVoltar();
    };
    controle->atualizaLinhaProducao(2);
    controle->setIdTabelaPCP(102);
    controle->ativaParadaProducao();
    EXPECT_EQ(paradas(), 0);   // line 2 has no such weighing
    EXPECT_EQ(operador->mensagens, (QStringList{kSemOrdem, kSemOrdem}));
    controle->atualizaLinhaProducao(1);
    controle->ativaParadaProducao();
    EXPECT_EQ(operador->aberturas, 1);
    EXPECT_EQ(paradas(QStringLiteral("id_tabela_pcp = 102")), 1);
}

TEST_F(StopWindowTest, FailuresAreShownAndAFailedEndLeavesTheStopOpen)
{
    gerencia();
    db->exec(QStringLiteral("REVOKE INSERT ON norda_pcp.controle_parada_producao FROM norda_user"));
    controle->ativaParadaProducao();
    EXPECT_EQ(operador->mensagens, QStringList{kErroInsercao});
    EXPECT_EQ(operador->aberturas, 0);
    db->exec(QStringLiteral("GRANT INSERT ON norda_pcp.controle_parada_producao TO norda_user"));

    operador->mensagens.clear();
    operador->naJanela = [&] {
        escolhe(0, 0);
        // Someone ended this stop meanwhile: this close records nothing and says so.
        db->exec(QStringLiteral("UPDATE norda_pcp.controle_parada_producao SET data_hora_final = LOCALTIMESTAMP(0)"));
        clicaVoltar();
    };
    controle->ativaParadaProducao();
    EXPECT_EQ(operador->aberturas, 1);
    EXPECT_FALSE(controle->isVisible());
    EXPECT_EQ(operador->mensagens, QStringList{kErroGravacao});
    EXPECT_EQ(paradas(QStringLiteral("id_categoria_parada_motivo IS NOT NULL")), 0);
}

TEST_F(StopWindowTest, LogoffAsksFirstAndLeavesTheStopOpen)
{
    gerencia();
    for (bool sim : {false, true}) {
        operador->responderSim = sim;
        operador->naJanela = [&] {
            QTest::mouseClick(controle->B_Logoff, Qt::LeftButton);
            QTest::qWait(200);
            escolhe(0, 0);
            clicaVoltar();
        };
        controle->ativaParadaProducao();
        EXPECT_EQ(logoffs, sim ? 1 : 0);
    }
    EXPECT_EQ(operador->mensagens, (QStringList{kLogoff, kLogoff}));
}

TEST_F(ParadaFixture, TheSessionListWatchesTheWorkstationThroughThisWindow)
{
    auto lista = std::make_unique<TF_PesagemDesossa>();
    lista->show();
    QTest::qWait(50);
    auto *janela = dynamic_cast<TF_ControleParadaProducao *>(F_ControleParadaProducao);
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(janela->detector().ligado());
    EXPECT_EQ(janela->detector().intervalo(), 5 * 60000);
    EXPECT_EQ(janela->parada().vIdLinhaProducaoAtiva, 1);
    lista.reset();
    EXPECT_EQ(F_ControleParadaProducao, nullptr);
}
