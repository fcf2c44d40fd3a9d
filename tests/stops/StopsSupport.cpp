/*
 * Provides the test operator and the fixture for the stop control. OperadorParada polls every 20
 * ms: it clicks any message box on top, counts each showing of the stop window as the active modal
 * widget, and runs the test's steps from a separate timer. ParadaFixture builds on ModuleFixture:
 * it sets the idle time to 5 minutes, records a weighing of today for this workstation, and
 * creates the stop control with a logoff counter and its operator. Its helpers click grid labels
 * by index, wait out a click's acknowledgement, and count stop rows with an SQL condition.
 */
#include "StopsSupport.h"

#include "stops/RotuloClicavel.h"

#include "data/CommonRoutines.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

OperadorParada::OperadorParada(TF_ControleParadaProducao *janela) : m_janela(janela)
{
    m_timer.setInterval(20);
    connect(&m_timer, &QTimer::timeout, this, [this] { verifica(); });
    m_timer.start();
    // The filter is only there to see Hide, so a window closed and shown again counts as a new
    // opening.
    janela->installEventFilter(this);
}

bool OperadorParada::eventFilter(QObject *, QEvent *event)
{
    // Closed and shown again between two looks: the next showing counts anew.
    if (event->type() == QEvent::Hide)
        m_janelaVista = false;
    // Returning false lets the window receive every event; the filter only watches.
    return false;
}

void OperadorParada::verifica()
{
    // The same value answers two questions: whether a message box is on top, and whether the stop
    // window itself is the top modal. While a box covers the window, w is not m_janela, so no
    // opening is counted.
    QWidget *w = QApplication::activeModalWidget();
    if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
        mensagens << box->text();
        // responderSim picks Yes over No; a box with neither is answered with Ok.
        QAbstractButton *b = box->button(responderSim ? QMessageBox::Yes : QMessageBox::No);
        if (!b)
            b = box->button(QMessageBox::Ok);
        b->click();
        // One box per tick; the window check waits for the next tick.
        return;
    }
    const bool aberta = m_janela->isVisible();
    // While the steps run, no opening is counted, but boxes are still answered because that branch
    // comes first.
    if (m_agindo)
        return;
    // m_janelaVista stays true until Hide, so a window shown, hidden and shown again gives
    // aberturas 2.
    if (aberta && !m_janelaVista && w == m_janela) {
        m_janelaVista = true;
        ++aberturas;
        if (naJanela) {
            // The steps run from a timer of their own, so that this one goes on
            // answering the message boxes they bring up.
            m_agindo = true;
            QTimer::singleShot(0, this, [this] {
                naJanela();
                m_agindo = false;
            });
        }
    }
}

void ParadaFixture::SetUp()
{
    ModuleFixture::SetUp();
    // Trimmed because it is compared with the text columns estacao_trabalho and nome_terminal.
    terminal = ObtemNomeTerminal().trimmed();
    // Passed as text and pasted unquoted into the SQL, so a caller can pass NULL.
    defineTempoOcioso(QStringLiteral("5"));
    pesagemDeHoje(9001);
    controle = std::make_unique<TF_ControleParadaProducao>();
    controle->setEncerraAplicacao([this] { ++logoffs; });
    // Created after the window, because its constructor installs a filter on that window.
    operador = std::make_unique<OperadorParada>(controle.get());
}

void ParadaFixture::TearDown()
{
    // The operator goes first: it keeps a raw pointer to the window, and its timer must stop
    // before the window is gone.
    operador.reset();
    controle.reset();
    ModuleFixture::TearDown();
}

void ParadaFixture::defineTempoOcioso(const QString &minutos)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET tempo_ocioso_ctrl_paradas = %1 WHERE codigo_empresa = 1")
                 .arg(minutos));
}

void ParadaFixture::pesagemDeHoje(int id, int idOrdemProducao)
{
    // %1 fills both the id and the numero. For example, pesagemDeHoje(9001) gives row 9001, number
    // 9001, order 1021.
    db->exec(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                            " sequencial_produto, id_especie_gado, id_qualidade_carcaca, tara_carretilha, nome_terminal)"
                            " VALUES (%1, %1, %2, 61.5, 1, 1, 1, 3.3, '%3')")
                 .arg(id)
                 .arg(idOrdemProducao)
                 .arg(terminal));
}

void ParadaFixture::gerencia(qlonglong linha)
{
    controle->gerenciarParada(ControleParadaProducao::Programa::EntradaProducao, linha);
}

bool ParadaFixture::esperaAte(const std::function<bool()> &cond, int ms)
{
    // A condition that already holds returns without running a loop.
    if (cond())
        return true;
    // A real event loop (QTest::qWait never lets the dispatcher block).
    QEventLoop loop;
    QTimer poll, limite;
    bool ok = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cond()) {
            ok = true;
            loop.quit();
        }
    });
    QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(20);
    limite.setSingleShot(true);
    limite.start(ms);
    loop.exec();
    // The final cond() catches a condition that became true in the same pass in which the time
    // limit fired.
    return ok || cond();
}

void ParadaFixture::esperaConfirmacao()
{
    QElapsedTimer relogio;
    relogio.start();
    // Waits up to 5000 ms in 20 ms steps. A window still confirming is only recorded as a failure;
    // the test goes on.
    while (controle->confirmandoClique() && relogio.elapsed() < 5000)
        QTest::qWait(20);
    EXPECT_FALSE(controle->confirmandoClique());
}

static QList<RotuloClicavel *> rotulos(QScrollArea *grade)
{
    // The index counts in the order findChildren returns the labels of the grid's inner widget.
    return grade->widget()->findChildren<RotuloClicavel *>();
}

void ParadaFixture::clicaCategoria(int indice)
{
    const auto r = rotulos(controle->DBCtrlGrid1);
    // ASSERT_LT returns from this helper only; the caller carries on.
    ASSERT_LT(indice, r.size());
    QTest::mouseClick(r[indice], Qt::LeftButton);
}

void ParadaFixture::clicaMotivo(int indice)
{
    const auto r = rotulos(controle->DBCtrlGrid2);
    ASSERT_LT(indice, r.size());
    QTest::mouseClick(r[indice], Qt::LeftButton);
}

void ParadaFixture::escolhe(int categoria, int motivo)
{
    // Each wait makes sure the next click lands after the previous acknowledgement has ended.
    clicaCategoria(categoria);
    esperaConfirmacao();
    clicaMotivo(motivo);
    esperaConfirmacao();
}

void ParadaFixture::clicaVoltar()
{
    // The button is found by its object name.
    QTest::mouseClick(controle->findChild<QToolButton *>(QStringLiteral("B_Sair")), Qt::LeftButton);
}

int ParadaFixture::paradas(const QString &condicao) const
{
    // Both values are pasted into the SQL text. With the default "true", every stop of this
    // workstation is counted.
    return db->scalar(QStringLiteral("SELECT count(*) FROM norda_pcp.controle_parada_producao"
                                     " WHERE estacao_trabalho = '%1' AND (%2)")
                          .arg(terminal, condicao))
        .toInt();
}
