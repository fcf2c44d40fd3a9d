#pragma once

#include <QObject>
#include <QTimer>
#include <QVariant>

class QEvent;

// Watches the whole application for operator activity: the idle timer is armed
// whenever the event loop is about to wait (and not already running), and every
// key press, left or right mouse press, menu opening or station activity event
// stops it. So it fires only after a whole interval without activity.
class DetectorOciosidade : public QObject
{
    Q_OBJECT
public:
    explicit DetectorOciosidade(QObject *parent = nullptr);
    ~DetectorOciosidade() override;

    // The idle interval in milliseconds for a setting in minutes (fractions allowed);
    // null, zero, negative or unreadable means 30 seconds.
    static int intervaloDeMinutos(const QVariant &minutos);
    // Whether an event counts as operator or station activity.
    static bool ehAtividade(const QEvent *event);

    void setIntervalo(int ms) { m_timer.setInterval(ms); }
    int intervalo() const { return m_timer.interval(); }

    // Starts and stops watching the application.
    void liga();
    void desliga();
    bool ligado() const { return m_ligado; }
    // Stops the idle timer: the idle period starts again at the next idle moment.
    void reinicia() { m_timer.stop(); }
    bool contando() const { return m_timer.isActive(); }

signals:
    // The interval passed without activity (the timer is stopped again).
    void ocioso();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void momentoOcioso();

    QTimer m_timer;   // TimerOcioso
    QMetaObject::Connection m_aguardando;
    bool m_ligado = false;
};
