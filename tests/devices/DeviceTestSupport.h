#pragma once

#include "devices/Rotinas.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <ostream>
#include <thread>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

// Readable texts in test failures.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A pseudo-terminal pair: the test plays the device on the master side; the
// module opens the slave path (or a symlink to it) as a serial port.
class Pty
{
public:
    Pty()
    {
        char name[256] = {0};
        int slave = -1;
        if (::openpty(&m_master, &slave, name, nullptr, nullptr) == 0) {
            termios t;
            ::tcgetattr(slave, &t);
            ::cfmakeraw(&t);
            ::tcsetattr(slave, TCSANOW, &t);
            m_slave = slave;
            m_path = QString::fromLocal8Bit(name);
            ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        }
    }
    ~Pty() { fecha(); }

    // Sends a packet every ms milliseconds from a thread of its own, as a scale
    // streams its weight (the port scan reads without running the event loop).
    void transmite(const QByteArray &pacote, int ms)
    {
        paraTransmissao();
        m_transmitindo = true;
        m_transmissor = std::thread([this, pacote, ms] {
            while (m_transmitindo) {
                escreve(pacote);
                std::this_thread::sleep_for(std::chrono::milliseconds(ms));
            }
        });
    }
    void paraTransmissao()
    {
        m_transmitindo = false;
        if (m_transmissor.joinable())
            m_transmissor.join();
    }
    Pty(const Pty &) = delete;
    Pty &operator=(const Pty &) = delete;

    bool ok() const { return m_master >= 0; }
    const QString &path() const { return m_path; }

    void escreve(const QByteArray &dados) { (void)!::write(m_master, dados.constData(), size_t(dados.size())); }

    // What the module wrote to the device, waiting up to ms while the event loop runs.
    QByteArray le(int ms)
    {
        QByteArray out;
        QDeadlineTimer prazo(ms);
        while (!prazo.hasExpired() && out.isEmpty()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            char buf[256];
            const ssize_t r = ::read(m_master, buf, sizeof buf);
            if (r > 0)
                out.append(buf, int(r));
            else
                ::usleep(2000);
        }
        return out;
    }

    // The device goes away: both sides closed, the path is gone.
    void fecha()
    {
        paraTransmissao();
        if (m_slave >= 0) ::close(m_slave);
        if (m_master >= 0) ::close(m_master);
        m_slave = m_master = -1;
    }

private:
    int m_master = -1, m_slave = -1;
    QString m_path;
    std::atomic<bool> m_transmitindo{false};
    std::thread m_transmissor;
};

// Runs the event loop until cond holds or ms pass.
inline bool EsperaAte(const std::function<bool()> &cond, int ms = 3000)
{
    QDeadlineTimer prazo(ms);
    while (!cond() && !prazo.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return cond();
}

// Records the device warnings instead of showing boxes; the temporary folder
// (PORT.INI) is private to the test.
class AmbienteDispositivos
{
public:
    AmbienteDispositivos()
    {
        m_tmpAnterior = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        m_anterior = DefineManipuladorAviso([this](const QString &titulo, const QString &texto) {
            avisos << titulo + QLatin1Char('|') + texto;
        });
    }
    ~AmbienteDispositivos()
    {
        DefineManipuladorAviso(m_anterior);
        if (m_tmpAnterior.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", m_tmpAnterior);
    }
    QString portIni() const { return m_tmp.path() + QStringLiteral("/VELTRANO/PORT.INI"); }

    QStringList avisos;

private:
    QTemporaryDir m_tmp;
    QByteArray m_tmpAnterior;
    TManipuladorAviso m_anterior;
};
