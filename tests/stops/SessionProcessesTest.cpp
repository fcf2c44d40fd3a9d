#include "stops/ProcessosSessao.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

// Not a test: the program run as a second copy of itself, waiting to be ended.
TEST(SessionProcesses, DISABLED_WaitsToBeEnded)
{
    QThread::sleep(60);
}

TEST(SessionProcesses, OnlyOurOwnProgramInThisSessionIsEndedAndThisProcessIsNotListed)
{
    QProcess copia;   // a second copy of this program
    copia.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=SessionProcesses.DISABLED_WaitsToBeEnded")});
    QProcess outro;   // another program of the same user and session
    outro.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(copia.waitForStarted(10000));
    ASSERT_TRUE(outro.waitForStarted(10000));

    const QList<qint64> lista = ProcessosSessao::outrosProcessos();
    EXPECT_TRUE(lista.contains(copia.processId()));
    EXPECT_FALSE(lista.contains(outro.processId()));
    EXPECT_FALSE(lista.contains(qint64(getpid())));

    ProcessosSessao::termina({copia.processId(), qint64(getpid())});   // never this process
    EXPECT_TRUE(copia.waitForFinished(10000));
    EXPECT_EQ(copia.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(outro.state(), QProcess::Running);
    outro.kill();
    outro.waitForFinished(5000);
}
