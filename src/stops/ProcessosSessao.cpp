/*
 * Lists, from /proc on Linux, the other processes that belong to this user and this login session
 * and whose resolved executable path is the same as this one's, and kills them with SIGKILL.
 * outrosProcessos checks each numeric /proc entry in turn: owner, then session, then executable.
 * encerraAplicacao runs that list through termina and then kills its own process.
 */
#include "ProcessosSessao.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

// Linux: the process list is /proc. Another platform gets its own branch here.
QList<qint64> ProcessosSessao::outrosProcessos()
{
    const QString nosso = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const pid_t eu = getpid();
    const pid_t sessao = getsid(0);
    const uid_t usuario = getuid();
    QList<qint64> out;
    // An empty path would match every process whose exe link cannot be resolved, so no process is
    // listed in that case.
    if (nosso.isEmpty())
        return out;
    const QStringList entradas = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &nome : entradas) {
        bool ok = false;
        const qint64 pid = nome.toLongLong(&ok);
        if (!ok || pid <= 0 || pid == eu)
            continue;
        struct stat st;
        const QByteArray dir = QByteArrayLiteral("/proc/") + nome.toLatin1();
        // The owner of /proc/<pid> is the owner of that process.
        if (stat(dir.constData(), &st) != 0 || st.st_uid != usuario)
            continue;
        if (getsid(pid_t(pid)) != sessao)
            continue;
        if (QFileInfo(QString::fromLatin1(dir + "/exe")).canonicalFilePath() != nosso)
            continue;
        out << pid;
    }
    return out;
}

void ProcessosSessao::termina(const QList<qint64> &processos)
{
    for (qint64 pid : processos)
        if (pid > 0 && pid != getpid())
            kill(pid_t(pid), SIGKILL);
}

void ProcessosSessao::encerraAplicacao()
{
    termina(outrosProcessos());
    kill(getpid(), SIGKILL);
    // Exits at once if the process is still running after the kill.
    std::_Exit(EXIT_FAILURE);
}
