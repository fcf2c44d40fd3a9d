// device-sim: a scale (generic positions, Toledo, Lider or Digitron packets) or a
// barcode reader on a pseudo-terminal or a TCP port of 127.0.0.1, driven from
// its command line and from commands on standard input.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

char linkPath[4096];
char ptyPath[256];

// The link goes only while it still names this simulator's terminal: another
// simulator started since may have taken the path over (signal-safe calls only).
void removeLinkAndExit(int)
{
    if (linkPath[0]) {
        char target[sizeof ptyPath];
        const ssize_t n = ::readlink(linkPath, target, sizeof target - 1);
        if (n > 0) {
            target[n] = '\0';
            if (std::strcmp(target, ptyPath) == 0)
                ::unlink(linkPath);
        }
    }
    ::_exit(0);
}

// "\r", "\n", "\t", "\\" and "\xHH" escapes, so that control characters can be typed.
QByteArray unescape(const QString &text)
{
    const QByteArray in = text.toLatin1();
    QByteArray out;
    for (int i = 0; i < in.size(); ++i) {
        if (in[i] != '\\' || i + 1 >= in.size()) {
            out += in[i];
            continue;
        }
        const char c = in[++i];
        if (c == 'r') out += '\r';
        else if (c == 'n') out += '\n';
        else if (c == 't') out += '\t';
        else if (c == '0') out += '\0';
        else if (c == 'x' && i + 2 < in.size()) {
            bool ok = false;
            const int v = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) { out += char(v); i += 2; } else out += "\\x";
        } else out += c;
    }
    return out;
}

class Device : public QObject
{
public:
    QString kind = QStringLiteral("generic");
    double weight = 0;
    bool stable = true;
    bool onDemand = false;
    int command = 5;
    double cycleSeconds = 8;
    int settleMs = 0;
    QByteArray prefix, suffix = "\r";

    // --- transports
    bool openPty(const QString &link)
    {
        int slave = -1;
        char name[256] = {0};
        if (::openpty(&m_master, &slave, name, nullptr, nullptr) != 0) {
            std::fprintf(stderr, "device-sim: openpty: %s\n", std::strerror(errno));
            return false;
        }
        termios t;
        ::tcgetattr(slave, &t);
        ::cfmakeraw(&t);
        ::tcsetattr(slave, TCSANOW, &t);
        // The slave stays open here so that the line survives the station closing its port.
        m_slave = slave;
        ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
        m_writable = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
        m_writable->setEnabled(false);
        connect(m_writable, &QSocketNotifier::activated, this, [this] { flushPty(); });
        auto *n = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
        connect(n, &QSocketNotifier::activated, this, [this] {
            char buf[256];
            const ssize_t r = ::read(m_master, buf, sizeof buf);
            if (r > 0)
                received(QByteArray(buf, int(r)));
        });
        QString where = QString::fromLocal8Bit(name);
        if (!link.isEmpty()) {
            ::unlink(link.toLocal8Bit().constData());
            if (::symlink(name, link.toLocal8Bit().constData()) != 0) {
                std::fprintf(stderr, "device-sim: symlink %s: %s\n", qPrintable(link), std::strerror(errno));
                return false;
            }
            std::snprintf(ptyPath, sizeof ptyPath, "%s", name);
            std::snprintf(linkPath, sizeof linkPath, "%s", link.toLocal8Bit().constData());
        }
        QTextStream(stdout) << where << Qt::endl;
        return true;
    }

    bool listenTcp(quint16 port)
    {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, port)) {
            std::fprintf(stderr, "device-sim: listen on 127.0.0.1:%u: %s\n", port, qPrintable(m_server->errorString()));
            return false;
        }
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server->nextPendingConnection()) {
                m_clients << s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received(s->readAll()); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
        QTextStream(stdout) << "127.0.0.1:" << m_server->serverPort() << Qt::endl;
        return true;
    }

    // Everything written reaches the line: what the pseudo-terminal does not take at
    // once waits until it is writable again.
    void write(const QByteArray &bytes)
    {
        if (m_master >= 0) {
            m_pending += bytes;
            flushPty();
        }
        for (const QPointer<QTcpSocket> &s : std::as_const(m_clients))
            if (s && s->state() == QAbstractSocket::ConnectedState)
                s->write(bytes);
    }

    void flushPty()
    {
        while (!m_pending.isEmpty()) {
            const ssize_t n = ::write(m_master, m_pending.constData(), size_t(m_pending.size()));
            if (n > 0) {
                m_pending.remove(0, int(n));
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                std::fprintf(stderr, "device-sim: write: %s\n", std::strerror(errno));
                m_pending.clear();
            }
            break;
        }
        m_writable->setEnabled(!m_pending.isEmpty());
    }

    // --- packets
    QByteArray digits(int width) const
    {
        const long long v = qBound(0LL, qRound64(weight * 1000), 999999LL);
        return QByteArray::number(v).rightJustified(width, '0');
    }

    QByteArray packet() const
    {
        if (kind == QLatin1String("toledo"))
            return QByteArray("\x02") + "1" + (stable ? "0" : "8") + "0" + digits(6) + "000000" + "\r";
        if (kind == QLatin1String("lider")) {
            QByteArray w = digits(6);
            w = w.left(3) + ',' + w.mid(3);
            return QByteArray("\x02") + w + (stable ? "E" : "I") + "\x03";
        }
        if (kind == QLatin1String("digitron"))
            return QByteArray(stable ? "E" : "M") + digits(6) + "kg\r";
        QByteArray w = weight < 0 ? "-" + QByteArray::number(qMin(99999LL, qRound64(-weight * 1000))).rightJustified(5, '0')
                                  : digits(6);
        return QByteArray("\x02") + (stable ? "E" : "O") + w + "\x03";
    }

    bool isReader() const { return kind == QLatin1String("reader"); }

    void sendPacket()
    {
        if (!isReader())
            write(packet());
    }

    void received(const QByteArray &bytes)
    {
        // The print-ticket read command asks for one packet.
        if (!isReader() && bytes.contains(char(command)))
            sendPacket();
    }

    void tick()
    {
        // A streaming scale whose line nobody reads does not pile up stale weights.
        if (!onDemand && m_pending.isEmpty())
            sendPacket();
    }

    // --- the demo cycle: empty, loading, a stable load, unloading. Without it the scale
    // holds the last weight it was given: a weight or stability command stops the cycle,
    // and "cycle off" empties the scale.
    void startCycle(double seconds)
    {
        if (m_settle)
            m_settle->stop();
        if (!m_cycle) {
            m_cycle = new QTimer(this);
            connect(m_cycle, &QTimer::timeout, this, [this] {
                static const double loads[] = {12.340, 25.105, 8.725, 31.480, 18.060};
                ++m_phase;
                switch (m_phase % 4) {
                case 0: weight = 0; stable = true; break;
                case 1: weight = loads[(m_phase / 4) % 5] * 0.6; stable = false; break;
                case 2: weight = loads[(m_phase / 4) % 5]; stable = true; break;
                case 3: weight = loads[(m_phase / 4) % 5] * 0.3; stable = false; break;
                }
            });
        }
        m_cycle->start(qMax(50, qRound(seconds * 1000 / 2)));
    }

    void stopCycle()
    {
        if (m_cycle)
            m_cycle->stop();
    }

    // A new weight moves for a moment before it is stable, as a load does on a real scale
    // (a station arms its next capture on the moving packets of an unloading scale).
    void settle()
    {
        if (settleMs <= 0)
            return;
        if (!m_settle) {
            m_settle = new QTimer(this);
            m_settle->setSingleShot(true);
            connect(m_settle, &QTimer::timeout, this, [this] { stable = true; });
        }
        stable = false;
        m_settle->start(settleMs);
    }

    // --- commands
    bool command_(const QString &line)
    {
        const QString l = line.trimmed();
        const QString verb = l.section(QLatin1Char(' '), 0, 0).toLower();
        const QString arg = l.section(QLatin1Char(' '), 1);
        QTextStream err(stderr);
        if (verb.isEmpty())
            return true;
        if (verb == QLatin1String("weight") || verb == QLatin1String("w")) {
            bool ok = false;
            const double v = arg.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (ok) {
                stopCycle();
                weight = v;
                settle();
            } else {
                err << "device-sim: not a weight: " << arg << Qt::endl;
            }
        } else if (verb == QLatin1String("stable") || verb == QLatin1String("unstable")) {
            stopCycle();
            if (m_settle)
                m_settle->stop();
            stable = verb == QLatin1String("stable");
        } else if (verb == QLatin1String("cycle")) {
            const QString on = arg.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty).toLower();
            const QString every = arg.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty);
            bool ok = true;
            const double seconds = every.isEmpty() ? cycleSeconds : every.toDouble(&ok);
            if (on == QLatin1String("on") && ok && seconds > 0) {
                cycleSeconds = seconds;
                startCycle(seconds);
            } else if (on == QLatin1String("off") && every.isEmpty()) {
                stopCycle();
                weight = 0;
                stable = true;
            } else {
                err << "device-sim: cycle on [SECONDS] or cycle off, not: cycle " << arg << Qt::endl;
            }
        } else if (verb == QLatin1String("send") || verb == QLatin1String("ticket")) {
            sendPacket();
        } else if (verb == QLatin1String("barcode") || verb == QLatin1String("code")) {
            write(prefix + arg.trimmed().toLatin1() + suffix);
        } else if (verb == QLatin1String("raw")) {
            write(unescape(arg));
        } else if (verb == QLatin1String("quit") || verb == QLatin1String("exit")) {
            return false;
        } else {
            err << "device-sim: unknown command: " << verb
                << " (weight KG, stable, unstable, cycle on [SECONDS], cycle off, send, barcode CODE, raw TEXT, quit)" << Qt::endl;
        }
        return true;
    }

    ~Device() override
    {
        if (m_master >= 0) ::close(m_master);
        if (m_slave >= 0) ::close(m_slave);
    }

private:
    int m_master = -1, m_slave = -1, m_phase = 0;
    QTimer *m_cycle = nullptr;
    QTimer *m_settle = nullptr;
    QSocketNotifier *m_writable = nullptr;
    QByteArray m_pending;
    QTcpServer *m_server = nullptr;
    QList<QPointer<QTcpSocket>> m_clients;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("device-sim"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Simulates a scale or a barcode reader on a pseudo-terminal or a TCP port.\n\n"
        "Packets (weights in kg, three implied decimals):\n"
        "  generic   STX, E|O (stable|moving), 6 digits, ETX\n"
        "  toledo    STX, '1', 0|8 (stable|moving), '0', 6 digits, 6 tare digits, CR\n"
        "  lider     STX, ddd,ddd, E|I (stable|moving), ETX\n"
        "  digitron  E|M (stable|moving), 6 digits, 'kg', CR\n"
        "  reader    prefix, code, suffix\n\n"
        "Commands on standard input:\n"
        "  weight KG           the scale holds this weight, stable once it has settled\n"
        "                      (--settle), and the cycle stops\n"
        "  stable, unstable    the stability flag (and stop the cycle)\n"
        "  cycle on [SECONDS]  load and unload by itself: empty, loading, a stable load,\n"
        "                      unloading, each for half of SECONDS (default 8)\n"
        "  cycle off           stop the cycle; the scale is empty\n"
        "  send                one packet now (a print-ticket scale)\n"
        "  barcode CODE        a reader sends CODE with its prefix and suffix\n"
        "  raw TEXT            TEXT as it is (\\r \\n \\xHH escapes)\n"
        "  quit"));
    p.addHelpOption();
    QCommandLineOption kind(QStringLiteral("kind"), QStringLiteral("generic, toledo, lider, digitron or reader."),
                            QStringLiteral("kind"), QStringLiteral("generic"));
    QCommandLineOption pty(QStringLiteral("pty"), QStringLiteral("Serve on a pseudo-terminal (its path is printed)."));
    QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Also make a symlink at this path to the pseudo-terminal."),
                            QStringLiteral("path"));
    QCommandLineOption tcp(QStringLiteral("tcp"), QStringLiteral("Serve on this TCP port of 127.0.0.1 (0: a free one; the port is printed)."), QStringLiteral("port"));
    QCommandLineOption weight(QStringLiteral("weight"), QStringLiteral("Initial weight in kg."), QStringLiteral("kg"), QStringLiteral("0"));
    QCommandLineOption unstable(QStringLiteral("unstable"), QStringLiteral("Start with a moving weight."));
    QCommandLineOption interval(QStringLiteral("interval"), QStringLiteral("Milliseconds between packets."),
                                QStringLiteral("ms"), QStringLiteral("250"));
    QCommandLineOption onDemand(QStringLiteral("on-demand"),
                                QStringLiteral("Print-ticket scale: send only when asked (read command or 'send')."));
    QCommandLineOption command(QStringLiteral("command"), QStringLiteral("Character code of the read command."),
                               QStringLiteral("code"), QStringLiteral("5"));
    QCommandLineOption prefix(QStringLiteral("prefix"), QStringLiteral("Reader: text before each code."), QStringLiteral("text"), QString());
    QCommandLineOption suffix(QStringLiteral("suffix"), QStringLiteral("Reader: text after each code."), QStringLiteral("text"), QStringLiteral("\\r"));
    QCommandLineOption cycle(QStringLiteral("cycle"), QStringLiteral("Start with the cycle on (the command cycle on SECONDS)."),
                             QStringLiteral("seconds"));
    QCommandLineOption settle(QStringLiteral("settle"),
                              QStringLiteral("A weight given by command moves for so many milliseconds before it is stable (default 0)."),
                              QStringLiteral("ms"), QStringLiteral("0"));
    p.addOptions({kind, pty, link, tcp, weight, unstable, interval, onDemand, command, prefix, suffix, cycle, settle});
    p.process(app);

    Device d;
    d.kind = p.value(kind).toLower();
    if (!QStringList{"generic", "toledo", "lider", "digitron", "reader"}.contains(d.kind)) {
        std::fprintf(stderr, "device-sim: unknown kind %s\n", qPrintable(d.kind));
        return 2;
    }
    d.weight = p.value(weight).toDouble();
    d.stable = !p.isSet(unstable);
    d.onDemand = p.isSet(onDemand);
    d.settleMs = qMax(0, p.value(settle).toInt());
    d.command = p.value(command).toInt();
    d.prefix = unescape(p.value(prefix));
    d.suffix = unescape(p.value(suffix));

    if (p.isSet(cycle)) {
        bool ok = false;
        d.cycleSeconds = p.value(cycle).toDouble(&ok);
        if (!ok || d.cycleSeconds <= 0) {
            std::fprintf(stderr, "device-sim: --cycle needs a number of seconds above 0, not \"%s\"\n", qPrintable(p.value(cycle)));
            return 2;
        }
    }

    std::signal(SIGTERM, removeLinkAndExit);
    std::signal(SIGINT, removeLinkAndExit);
    std::signal(SIGPIPE, SIG_IGN);

    if (p.isSet(tcp) == p.isSet(pty)) {
        std::fprintf(stderr, "device-sim: give exactly one of --pty or --tcp PORT\n");
        return 2;
    }
    quint16 tcpPort = 0;
    if (p.isSet(tcp)) {
        bool ok = false;
        const uint v = p.value(tcp).trimmed().toUInt(&ok);
        // 0 asks for a free port, which is then printed.
        if (!ok || v > 65535) {
            std::fprintf(stderr, "device-sim: --tcp needs a port from 1 to 65535 (or 0 for a free one), not \"%s\"\n", qPrintable(p.value(tcp)));
            return 2;
        }
        tcpPort = quint16(v);
    }
    if (p.isSet(pty) ? !d.openPty(p.value(link)) : !d.listenTcp(tcpPort))
        return 1;

    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &d, [&d] { d.tick(); });
    if (!d.isReader())
        timer.start(qMax(10, p.value(interval).toInt()));
    if (p.isSet(cycle))
        d.startCycle(d.cycleSeconds);

    // Commands on standard input; at its end the device keeps running.
    QSocketNotifier in(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    QObject::connect(&in, &QSocketNotifier::activated, &app, [&] {
        char buf[1024];
        const ssize_t r = ::read(STDIN_FILENO, buf, sizeof buf);
        if (r <= 0) {
            in.setEnabled(false);
            return;
        }
        pending += QByteArray(buf, int(r));
        int nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(pending.left(nl));
            pending.remove(0, nl + 1);
            if (!d.command_(line))
                removeLinkAndExit(0);
        }
    });
    return app.exec();
}
