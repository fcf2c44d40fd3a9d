/*
 * Runs a single-shot idle timer that the event dispatcher arms each time the loop is about to
 * block, and that an application-wide event filter stops on any activity; ocioso is emitted when
 * it runs out. liga and desliga install and remove the filter and the dispatcher connection
 * together, and the destructor calls desliga so both are removed with the object.
 */
#include "DetectorOciosidade.h"

#include "AtividadeEstacao.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <cmath>

namespace {
constexpr int kIntervaloPadrao = 30000;
}

DetectorOciosidade::DetectorOciosidade(QObject *parent) : QObject(parent)
{
    m_timer.setObjectName(QStringLiteral("TimerOcioso"));
    m_timer.setSingleShot(true);
    m_timer.setInterval(kIntervaloPadrao);
    connect(&m_timer, &QTimer::timeout, this, &DetectorOciosidade::ocioso);
}

DetectorOciosidade::~DetectorOciosidade()
{
    desliga();
}

int DetectorOciosidade::intervaloDeMinutos(const QVariant &minutos)
{
    bool ok = false;
    // A null value becomes 0 with ok left false, and a non-numeric string also leaves ok false;
    // either case ends at the 30-second default.
    const double m = minutos.isNull() ? 0 : minutos.toString().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(m) || m <= 0)
        return kIntervaloPadrao;
    // A timer cannot wait longer than INT_MAX milliseconds (about 24 days).
    const double ms = std::round(m * 60000.0);
    // For example, 1.5 minutes gives 90000 ms, while 0.000001 minutes rounds to 0 and is raised to
    // 1 ms.
    return ms >= double(INT_MAX) ? INT_MAX : std::max(1, int(ms));
}

bool DetectorOciosidade::ehAtividade(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:   // a key taken by a shortcut never arrives as KeyPress
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseButtonPress: {
        const auto button = static_cast<const QMouseEvent *>(event)->button();
        // Middle and other mouse buttons do not count as activity.
        return button == Qt::LeftButton || button == Qt::RightButton;
    }
    default:
        return event->type() == AtividadeEstacao::tipo();
    }
}

void DetectorOciosidade::liga()
{
    if (m_ligado)
        return;
    m_ligado = true;
    qApp->installEventFilter(this);
    // aboutToBlock fires each time this thread's loop is about to sleep, which is when an idle
    // period can begin.
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(thread()))
        m_aguardando = connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &DetectorOciosidade::momentoOcioso);
}

void DetectorOciosidade::desliga()
{
    if (!m_ligado)
        return;
    m_ligado = false;
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
    // Only the saved connection is cut, leaving other slots on the dispatcher as they are.
    disconnect(m_aguardando);
    m_timer.stop();
}

void DetectorOciosidade::momentoOcioso()
{
    // QTimer::start() restarts a running timer, which would never let it fire.
    if (!m_timer.isActive())
        m_timer.start();
}

bool DetectorOciosidade::eventFilter(QObject *watched, QEvent *event)
{
    // Opening a menu counts as activity too; the filter never consumes an event, so every event
    // still reaches its target.
    if (ehAtividade(event) || (event->type() == QEvent::Show && qobject_cast<QMenu *>(watched)))
        m_timer.stop();
    return false;
}
