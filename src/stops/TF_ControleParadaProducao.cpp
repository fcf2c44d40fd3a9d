/*
 * The stop control window. gerenciarParada starts the idle detector and first finishes any stop
 * left open. An idle timeout or ativaParadaProducao starts a stop through
 * ParadaProducao::quandoLivre, so the write waits for any open transaction. mostraParada fills the
 * labels and category grid and runs the window modally with a one-second chronometer. Closing by
 * any route goes through fechaParada, which requires a category and a reason, writes the end and
 * only then lets the dialog finish. m_fechando and m_podeFechar keep that order.
 */
#include "TF_ControleParadaProducao.h"

#include "ProcessosSessao.h"
#include "RotuloClicavel.h"

#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char *const kVermelho = "#EC0000";        // the window
const char *const kVermelhoEscuro = "#8C0000";  // toolbar and title
const char *const kRotulo = "#FFCFCE";          // a category or reason not chosen
const char *const kEscolhido = "#FFFF00";
const char *const kConfirmando = "#808080";     // the click acknowledgement
// How long a clicked label stays grey; clicks on either grid are ignored during that time.
constexpr int kConfirmacaoMs = 150;

// A white label with its own object name and point size; nome lets it be found with findChild.
QLabel *rotulo(QWidget *parent, const QString &nome, const QString &texto, int pontos, bool negrito = false)
{
    auto *l = new QLabel(texto, parent);
    l->setObjectName(nome);
    QFont f = l->font();
    f.setPointSize(pontos);
    f.setBold(negrito);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

} // namespace

void TF_ControleParadaProducao::instalaFabrica()
{
    // The factory hands ControleParadaProducao a fresh window for each owner that asks; the caller
    // owns it through the unique_ptr.
    ControleParadaProducao::setFactory(
        [](QWidget *owner) { return std::make_unique<TF_ControleParadaProducao>(owner); });
}

TF_ControleParadaProducao::TF_ControleParadaProducao(QWidget *owner)
    : TF_Single_Form5(owner), m_encerraAplicacao(&ProcessosSessao::encerraAplicacao)
{
    setObjectName(QStringLiteral("F_ControleParadaProducao"));
    setWindowTitle(tr("Controle Parada Produção"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setSizeGripEnabled(false);
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#F_ControleParadaProducao { background: %1; }").arg(QLatin1String(kVermelho)));

    // The toolbar stands on the left, in dark red, with big buttons.
    B_Sair->setText(tr("&Voltar"));
    // Its twin does the same; shown twice, their shared Alt+V would only move the focus.
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), tr("&Voltar"), tr("Fechar a tela"));
    // SpeedButton1 closes exactly as B_Sair does, through fechaParada, which refuses to close
    // without a full choice.
    onClick(SpeedButton1, [this] { fechaParada(); });
    setToolButtonVisible(SpeedButton1, false);
    // An expanding spacer in the vertical toolbar, so Logoff sits at the bottom and Voltar at the
    // top.
    auto *mola = new QWidget(toolBar());
    mola->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    toolBar()->addWidget(mola);
    B_Logoff = addToolButton(QStringLiteral("B_Logoff"), tr("&Logoff"), tr("Logoff na aplicação"));
    onClick(B_Logoff, [this] { B_LogoffClick(); });
    // The toolbar's container is taken out of the form's own layout and is put on the left of the
    // client area below; the top-bar panels it carried are hidden.
    QWidget *barra = toolBar()->parentWidget();
    layout()->removeWidget(barra);
    for (const char *linha : {"Panel_TopToolBar", "Panel_Separator_1", "Bevel_Panel"})
        if (auto *w = barra->findChild<QWidget *>(QLatin1String(linha)))
            w->hide();
    toolBar()->setOrientation(Qt::Vertical);
    toolBar()->setStyleSheet(
        QStringLiteral("QToolBar { background: %1; border: none; spacing: 12px; padding: 8px; }"
                       "QToolButton { color: white; background: %2; border: 2px solid white; border-radius: 6px;"
                       " font-size: 22pt; font-weight: bold; min-width: 150px; min-height: 80px; }"
                       "QToolButton:pressed { background: %3; }")
            .arg(QLatin1String(kVermelhoEscuro), QLatin1String(kVermelho), QLatin1String(kConfirmando)));
    barra->setStyleSheet(QStringLiteral("background: %1;").arg(QLatin1String(kVermelhoEscuro)));
    B_Sair->setToolTip(tr("Fechar a tela"));

    auto *principal = new QHBoxLayout(clientArea());
    principal->setContentsMargins(0, 0, 0, 0);
    principal->addWidget(barra);
    auto *conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(16, 0, 16, 12);
    // The content column takes all the width the toolbar leaves.
    principal->addLayout(conteudo, 1);

    pnlTitulo = rotulo(this, QStringLiteral("pnlTitulo"), tr("Estação de Trabalho Parada"), 36, true);
    pnlTitulo->setAutoFillBackground(true);
    pnlTitulo->setStyleSheet(QStringLiteral("color: white; background: %1; padding: 8px;").arg(QLatin1String(kVermelhoEscuro)));
    pnlTitulo->setAlignment(Qt::AlignCenter);
    conteudo->addWidget(pnlTitulo);

    auto *tempo = new QHBoxLayout;
    auto *desde = new QVBoxLayout;
    desde->addWidget(rotulo(this, QStringLiteral("lblParadoDesde"), tr("Parado desde"), 22));
    lblDataHoraInicio = rotulo(this, QStringLiteral("lblDataHoraInicio"), QString(), 30, true);
    desde->addWidget(lblDataHoraInicio);
    tempo->addLayout(desde);
    tempo->addStretch(1);
    lblCronometro = rotulo(this, QStringLiteral("lblCronometro"), QStringLiteral("00:00:00"), 72, true);
    lblCronometro->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(kEscolhido)));
    tempo->addWidget(lblCronometro);
    conteudo->addLayout(tempo);

    auto *grades = new QHBoxLayout;
    auto *colunaCategorias = new QVBoxLayout;
    colunaCategorias->addWidget(rotulo(this, QStringLiteral("lblCategorias"), tr("Categoria"), 20, true));
    DBCtrlGrid1 = new QScrollArea(this);
    m_categorias = montaGrade(DBCtrlGrid1, QStringLiteral("DBCtrlGrid1"));
    // The grid lives on the scroll area's inner panel; abreCategorias clears and refills it.
    m_gradeCategorias = new QGridLayout(m_categorias);
    DBCtrlGrid1->setMinimumWidth(340);
    colunaCategorias->addWidget(DBCtrlGrid1, 1);
    // Categories and reasons share the width 2 to 5, and the reasons grid has three columns.
    grades->addLayout(colunaCategorias, 2);
    auto *colunaMotivos = new QVBoxLayout;
    colunaMotivos->addWidget(rotulo(this, QStringLiteral("lblMotivos"), tr("Motivo"), 20, true));
    DBCtrlGrid2 = new QScrollArea(this);
    m_motivos = montaGrade(DBCtrlGrid2, QStringLiteral("DBCtrlGrid2"));
    m_gradeMotivos = new QGridLayout(m_motivos);
    colunaMotivos->addWidget(DBCtrlGrid2, 1);
    grades->addLayout(colunaMotivos, 5);
    conteudo->addLayout(grades, 1);

    auto *rodape = new QGridLayout;
    // Each title is paired with the member pointer it fills: row 0 holds the titles, row 1 the
    // values set by mostraParada.
    const QList<QPair<QString, QLabel **>> campos = {
        {tr("Linha de Produção"), &lblLinhaProducao},
        {tr("Estação de Trabalho"), &lblEstacaoTrabalho},
        {tr("Operador"), &lblOperador},
    };
    const QStringList nomes = {QStringLiteral("lblLinhaProducao"), QStringLiteral("lblEstacaoTrabalho"),
                               QStringLiteral("lblOperador")};
    for (int i = 0; i < campos.size(); ++i) {
        rodape->addWidget(rotulo(this, nomes[i] + QStringLiteral("Titulo"), campos[i].first, 16), 0, i);
        *campos[i].second = rotulo(this, nomes[i], QString(), 22, true);
        rodape->addWidget(*campos[i].second, 1, i);
    }
    conteudo->addLayout(rodape);

    cronoTimer.setObjectName(QStringLiteral("cronoTimer"));
    cronoTimer.setInterval(1000);
    // ErrorGuard keeps an exception in a timer slot from escaping into the event loop.
    connect(&cronoTimer, &QTimer::timeout, this, [this] { ErrorGuard::guard([this] { cronoTimerTimer(); }); });
    m_confirmacao.setSingleShot(true);
    m_confirmacao.setInterval(kConfirmacaoMs);
    // When the acknowledgement ends, repainting replaces the grey of the clicked label with the
    // colours of the current choice.
    connect(&m_confirmacao, &QTimer::timeout, this, [this] { pintaEscolhas(); });
    connect(&m_detector, &DetectorOciosidade::ocioso, this, [this] { ErrorGuard::guard([this] { TimerOciosoTimer(); }); });
}

TF_ControleParadaProducao::~TF_ControleParadaProducao()
{
    // The detector is switched off before the members it signals are destroyed.
    m_detector.desliga();
}

QWidget *TF_ControleParadaProducao::montaGrade(QScrollArea *area, const QString &nome)
{
    area->setObjectName(nome);
    // With widgetResizable the panel follows the area's width; the horizontal bar is off, so long
    // texts wrap instead.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setFrameShape(QFrame::NoFrame);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: %1; } QScrollBar:vertical { width: 40px; }")
                            .arg(QLatin1String(kVermelhoEscuro)));
    auto *w = new QWidget(area);
    w->setObjectName(nome + QStringLiteral("Painel"));
    w->setStyleSheet(QStringLiteral("QWidget#%1Painel { background: %2; }").arg(nome, QLatin1String(kVermelhoEscuro)));
    area->setWidget(w);
    return w;
}

// ---------------------------------------------------------------- watching

void TF_ControleParadaProducao::gerenciarParada(Programa programa, qlonglong linhaProducaoDefault)
{
    // The terminal, program, line and idle interval must be set before the detector starts,
    // because its first timeout reads them.
    m_parada.nomeTerminal = ObtemNomeTerminal().trimmed();
    m_parada.programaAtivo = programa;
    m_parada.vIdLinhaProducaoAtiva = linhaProducaoDefault;
    m_detector.setIntervalo(m_parada.leIntervaloOcioso(EmpresaAtual()));
    m_detector.liga();
    // A stop left open (the application ended during it) must be finished first.
    auto achou = std::make_shared<bool>(false);
    m_parada.quandoLivre([this, achou](qint64) { *achou = m_parada.retomaParadaAberta(); },
                         [this, achou](std::exception_ptr erro) {
                             // A failed read of the open stop is rethrown out of depois, so no
                             // window opens for it.
                             if (erro)
                                 std::rethrow_exception(erro);
                             if (*achou)
                                 mostraParada();
                         });
}

void TF_ControleParadaProducao::atualizaLinhaProducao(qlonglong novaLinha)
{
    m_parada.vIdLinhaProducaoAtiva = novaLinha;
    // A change of line counts as activity: the idle count starts again.
    m_detector.reinicia();
}

void TF_ControleParadaProducao::setIdTabelaPCP(qlonglong idTabelaPCP)
{
    m_parada.vIdTabelaPCP = idTabelaPCP;
}

void TF_ControleParadaProducao::ativaParadaProducao()
{
    // Neither a second window nor a second queued start: a start waiting for a transaction is not
    // queued again.
    if (isVisible() || m_parada.aguardandoTransacao())
        return;
    iniciaParada(0, true);
}

void TF_ControleParadaProducao::TimerOciosoTimer()
{
    if (isVisible() || m_parada.aguardandoTransacao())
        return;
    // The stop is dated from the start of the idle period.
    iniciaParada(m_detector.intervalo(), false);
}

void TF_ControleParadaProducao::iniciaParada(qint64 atrasoMs, bool avisar)
{
    // Shared with the deferred write; it stays SemOrdemAtiva if iniciaParada throws, and the error
    // branch handles that case first.
    auto resultado = std::make_shared<ParadaProducao::Inicio>(ParadaProducao::Inicio::SemOrdemAtiva);
    m_parada.quandoLivre(
        [this, atrasoMs, resultado](qint64 esperaMs) { *resultado = m_parada.iniciaParada(atrasoMs + esperaMs); },
        [this, avisar, resultado](std::exception_ptr erro) {
            if (erro) {
                mensagem(QMessageBox::Warning, tr("Erro na inserção da Parada!"));
                return;
            }
            if (*resultado == ParadaProducao::Inicio::SemOrdemAtiva) {
                // Only a start asked for explicitly reports the missing order; an idle start
                // without an order passes silently.
                if (avisar)
                    mensagem(QMessageBox::Warning, tr("ATENÇÃO! Não existe Ordem de Produção Ativa."));
                return;
            }
            mostraParada();
        });
}

// ---------------------------------------------------------------- the window

void TF_ControleParadaProducao::mostraParada()
{
    // The writes of both start paths end here, so a window already open or a start that made no
    // row shows nothing.
    if (isVisible() || !m_parada.temParada())
        return;
    const ParadaProducao::Registro &r = m_parada.atual();
    lblDataHoraInicio->setText(r.dataHoraInicio.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    lblLinhaProducao->setText(r.descricaoLinhaProducao);
    lblEstacaoTrabalho->setText(r.descricaoEstacaoTrabalho);
    lblOperador->setText(r.operador);
    abreCategorias();
    // The server's clock is read once; local time runs the chronometer from there.
    m_cronometro.inicia(r.dataHoraInicio, DataHoraServidor(), QDateTime::currentDateTime());
    // Fills the chronometer at once instead of one interval later.
    cronoTimerTimer();
    cronoTimer.start();
    // Each showing starts able to take clicks and unable to close until the end is written.
    m_fechando = false;
    m_podeFechar = false;
    // The whole screen, also where no window manager honours the maximised state.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        setGeometry(tela->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Blocks in a nested event loop until fechaParada calls done; the idle count starts again from
    // the moment the window closes.
    exec();
    cronoTimer.stop();
    m_detector.reinicia();
}

void TF_ControleParadaProducao::cronoTimerTimer()
{
    lblCronometro->setText(m_cronometro.texto(QDateTime::currentDateTime()));
}

void TF_ControleParadaProducao::abreCategorias()
{
    // takeAt(0) until empty removes each label and its layout item; deleting the widget also drops
    // its connection to clicaRotulo.
    while (QLayoutItem *item = m_gradeCategorias->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Each stop starts with no category and no reason chosen, even if the previous stop had them.
    m_parada.limpaEscolha();
    const QList<ParadaProducao::Item> categorias = m_parada.categorias();
    for (int i = 0; i < categorias.size(); ++i) {
        auto *r = new RotuloClicavel(categorias[i].id, categorias[i].descricao, m_categorias);
        r->setObjectName(QStringLiteral("lblDescricaoCategoriaParada"));
        connect(r, &RotuloClicavel::clicado, this, [this](RotuloClicavel *c) { clicaRotulo(c, true); });
        m_gradeCategorias->addWidget(r, i, 0);
    }
    // The stretch row below the last label keeps the labels at the top of the panel.
    m_gradeCategorias->setRowStretch(categorias.size(), 1);
    // The first category's reasons are listed but not chosen; with no categories, 0 lists no
    // reasons.
    abreMotivos(categorias.isEmpty() ? 0 : categorias.first().id);
}

void TF_ControleParadaProducao::abreMotivos(qlonglong idCategoria)
{
    while (QLayoutItem *item = m_gradeMotivos->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_categoriaListada = idCategoria;
    m_parada.limpaMotivo();
    // Id 0 makes no query and leaves the grid empty.
    const QList<ParadaProducao::Item> motivos = idCategoria ? m_parada.motivos(idCategoria) : QList<ParadaProducao::Item>();
    for (int i = 0; i < motivos.size(); ++i) {
        auto *r = new RotuloClicavel(motivos[i].id, motivos[i].descricao, m_motivos);
        r->setObjectName(QStringLiteral("lblDescricaoMotivo"));
        connect(r, &RotuloClicavel::clicado, this, [this](RotuloClicavel *m) { clicaRotulo(m, false); });
        // Three per row: 7 reasons take rows 0 to 2 (3, 3 and 1), and the stretch goes on row
        // 7/3+1 = 3.
        m_gradeMotivos->addWidget(r, i / 3, i % 3);
    }
    m_gradeMotivos->setRowStretch(motivos.size() / 3 + 1, 1);
    pintaEscolhas();
}

void TF_ControleParadaProducao::clicaRotulo(RotuloClicavel *rotulo, bool categoria)
{
    // A click during the acknowledgement of the previous one is not taken.
    if (m_confirmacao.isActive() || m_fechando)
        return;
    if (categoria) {
        m_parada.escolheCategoria(rotulo->id());
        // Clicking the listed category again keeps its reasons and the chosen reason; another
        // category relists and clears the reason.
        if (rotulo->id() != m_categoriaListada)
            abreMotivos(rotulo->id());
    } else {
        // A reason is always recorded with the category it was listed under, whichever category is
        // chosen.
        m_parada.escolheMotivo(rotulo->id(), m_categoriaListada);
    }
    pintaEscolhas();
    // Painted after pintaEscolhas so the grey stays until m_confirmacao's timeout repaints.
    rotulo->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(QLatin1String(kConfirmando)));
    m_confirmacao.start();
}

// The chosen category and reason in yellow, the others in their own colour.
void TF_ControleParadaProducao::pintaEscolhas()
{
    const auto pinta = [](QWidget *grade, qlonglong escolhido, int pontos) {
        // The labels are found as children of the grid panel, so only the labels now listed are
        // painted.
        for (RotuloClicavel *r : grade->findChildren<RotuloClicavel *>()) {
            r->setStyleSheet(QStringLiteral("background: %1; color: black; font-size: %2pt; padding: 10px;"
                                            " border: 2px solid %3;")
                                 .arg(QLatin1String(r->id() == escolhido ? kEscolhido : kRotulo))
                                 .arg(pontos)
                                 .arg(QLatin1String(r->id() == escolhido ? "black" : kVermelhoEscuro)));
            r->setMinimumHeight(64);
        }
    };
    pinta(m_categorias, m_parada.categoriaEscolhida(), 20);
    pinta(m_motivos, m_parada.motivoEscolhido(), 18);
}

// ---------------------------------------------------------------- closing

void TF_ControleParadaProducao::B_SairClick()
{
    fechaParada();
}

void TF_ControleParadaProducao::reject()
{
    ErrorGuard::guard([this] { fechaParada(); });
}

void TF_ControleParadaProducao::closeEvent(QCloseEvent *event)
{
    // Only after fechaParada has written the end does a close pass to the base class; every other
    // close, Escape included through reject, becomes an attempt to end the stop.
    if (m_podeFechar) {
        TF_Single_Form5::closeEvent(event);
        return;
    }
    event->ignore();
    ErrorGuard::guard([this] { fechaParada(); });
}

void TF_ControleParadaProducao::fechaParada()
{
    // Also refused while an end is being written, so repeated clicks or keys do not queue a second
    // write.
    if (!isVisible() || m_fechando)
        return;
    if (!m_parada.escolhaCompleta()) {
        mensagem(QMessageBox::Warning, tr("ATENÇÃO! É obrigatório informar o motivo da parada!"));
        return;
    }
    // Set before the possibly deferred write; clicaRotulo and a second fechaParada check it
    // meanwhile.
    m_fechando = true;
    m_parada.quandoLivre([this](qint64 esperaMs) { m_parada.encerraParada(esperaMs); },
                         [this](std::exception_ptr erro) {
                             // A failed write is reported and the window still closes.
                             if (erro)
                                 mensagem(QMessageBox::Critical, tr("Erro ao gravar o motivo da parada!"));
                             cronoTimer.stop();
                             m_podeFechar = true;
                             // done ends the exec in mostraParada, which then stops the
                             // chronometer and restarts the idle count.
                             done(QDialog::Accepted);
                         });
}

void TF_ControleParadaProducao::B_LogoffClick()
{
    if (mensagem(QMessageBox::Warning, tr("Confirma o Logoff da Aplicação?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // An empty function given to setEncerraAplicacao makes the confirmed logoff do nothing.
    if (m_encerraAplicacao)
        m_encerraAplicacao();
}

QMessageBox::StandardButton TF_ControleParadaProducao::mensagem(QMessageBox::Icon icone, const QString &texto,
                                                                QMessageBox::StandardButtons botoes)
{
    // A hidden window is not used as parent; the box then hangs on the owner, for example in the
    // no-order warning.
    QMessageBox box(icone, windowTitle(), texto, botoes, isVisible() ? this : parentWidget());
    box.setObjectName(QStringLiteral("MensagemParada"));
    box.setStyleSheet(QStringLiteral("QLabel { font-size: 20pt; } QPushButton { font-size: 18pt; min-width: 120px;"
                                     " min-height: 50px; }"));
    return QMessageBox::StandardButton(box.exec());
}
