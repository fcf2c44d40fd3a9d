/*
 * The constructor creates a temporary folder, hands it to postgres when running as root, runs
 * initdb and starts the server. Any failure stops that sequence and leaves its text in m_error,
 * which ok() reads. run() finds binaries through pg_config's bindir and, under root, runs them as
 * postgres through runuser. The server listens only on a Unix socket in the folder, on port 5432.
 */
#include "PrivateCluster.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <pwd.h>
#include <unistd.h>

namespace {

QString postgresBinDir()
{
    QProcess p;
    p.start(QStringLiteral("pg_config"), {QStringLiteral("--bindir")});
    // When pg_config is missing or fails, this is empty and run() uses the bare program name,
    // found through PATH.
    if (p.waitForFinished(10000) && p.exitCode() == 0)
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
    return QString();
}

} // namespace

PrivateCluster::PrivateCluster() : m_dir(QStringLiteral("/tmp/pgpriv-XXXXXX")), m_bin(postgresBinDir())
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // PostgreSQL refuses to run as root, so the postgres user must own the folder it writes to.
    if (geteuid() == 0) {
        const passwd *pw = getpwnam("postgres");
        if (!pw || chown(m_dir.path().toLocal8Bit().constData(), pw->pw_uid, pw->pw_gid) != 0) {
            m_error = QStringLiteral("cannot hand the folder to the postgres user");
            return;
        }
    }
    const QString data = m_dir.filePath(QStringLiteral("data"));
    // Local socket connections are trusted and TCP is rejected; --no-sync skips flushing to disk.
    if (!run(QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"),
                                        QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C.UTF-8"),
                                        QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=reject"),
                                        QStringLiteral("--no-sync")}))
        return;
    start();
}

PrivateCluster::~PrivateCluster()
{
    stop();
}

bool PrivateCluster::run(const QString &program, const QStringList &args)
{
    const QString path = m_bin.isEmpty() ? program : QDir(m_bin).filePath(program);
    QProcess p;
    // The child starts in "/" rather than a folder the postgres user may not be able to enter.
    p.setWorkingDirectory(QStringLiteral("/"));
    if (geteuid() == 0)
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), path} + args);
    else
        p.start(path, args);
    // A 120 s timeout, a crash or a nonzero exit all fail. stderr and then stdout go into m_error.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        m_error = program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError())
                  + QString::fromLocal8Bit(p.readAllStandardOutput());
        return false;
    }
    return true;
}

bool PrivateCluster::start()
{
    // -w waits until the server is ready, and listen_addresses='' keeps it off TCP.
    return run(QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-l"),
                m_dir.filePath(QStringLiteral("server.log")), QStringLiteral("-w"), QStringLiteral("-o"),
                QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off").arg(m_dir.path()).arg(port()),
                QStringLiteral("start")});
}

bool PrivateCluster::stop()
{
    // With no postmaster.pid the server is not running, so this returns true without calling
    // pg_ctl; the destructor is harmless after a failed start.
    if (!QFile::exists(m_dir.filePath(QStringLiteral("data/postmaster.pid"))))
        return true;
    return run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")),
                                          QStringLiteral("-m"), QStringLiteral("fast"), QStringLiteral("-w"),
                                          QStringLiteral("stop")});
}

QString PrivateCluster::conninfo() const
{
    // A host that is a path makes libpq use the Unix socket in that folder.
    return QStringLiteral("host=%1 port=%2 dbname=postgres user=postgres").arg(m_dir.path()).arg(port());
}
