// The built module as a host sees it: loaded with dlopen, three exports, nothing else.
#include "support/ScratchDatabase.h"
#include "support/TestCluster.h"

#include <QApplication>
#include <QProcess>
#include <QTcpServer>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {
const QString buildDir = QStringLiteral(ENTRADA_BUILD_DIR);
const QString modulePath = buildDir + QStringLiteral("/src/libentrada_producao.so");
const QString hostPath = buildDir + QStringLiteral("/tools/host/entrada-host");
} // namespace

TEST(SharedModule, ExportsOnlyTheThreeEntryPointsAndRunsThem)
{
    ScratchDatabase db;
    PGconn *conn = db.connect(TestCluster::operatorRole());
    void *module = dlopen(modulePath.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto dbSync = reinterpret_cast<void (*)(void *, PGconn *, void *)>(dlsym(module, "DBSync"));
    auto open = reinterpret_cast<void (*)(void *, unsigned char)>(dlsym(module, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<void (*)()>(dlsym(module, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);
    EXPECT_EQ(dlsym(module, "_ZN5Query4openEv"), nullptr) << "internal symbols stay hidden";
    EXPECT_EQ(dlsym(module, "DataModule_Library"), nullptr);

    dbSync(nullptr, conn, nullptr);
    open(nullptr, 0);   // modeless: the list shows and the call returns
    bool listShown = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        listShown = listShown || (w->objectName() == QLatin1String("F_PesagemDesossa") && w->isVisible());
    EXPECT_TRUE(listShown);
    libExit();
    libExit();
    dlclose(module);
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
    PQfinish(conn);
}

TEST(EntradaHost, RefusesClearlyAndExitsNonZero)
{
    ScratchDatabase db;
    struct Case { QStringList args; QString expect; };
    const QString dbArg = QStringLiteral("dbname=%1 user=%2").arg(db.name(), TestCluster::operatorRole());
    const QList<Case> cases = {
        {{"--db", dbArg + " password=errada", "--library", modulePath}, "cannot connect"},
        {{"--db", "dbname=nao_existe user=" + TestCluster::operatorRole(), "--library", modulePath}, "cannot connect"},
        {{"--db", dbArg, "--library", "/nao/existe/libentrada_producao.so"}, "cannot load the module"},
        {{"--nao-existe"}, "usage"},
    };
    for (const Case &c : cases) {
        QProcess host;
        host.start(hostPath, c.args);
        ASSERT_TRUE(host.waitForFinished(30000)) << c.args.join(' ').toStdString();
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << c.args.join(' ').toStdString();
        EXPECT_NE(host.exitCode(), 0) << c.args.join(' ').toStdString();
        const QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_TRUE(err.contains(c.expect)) << err.toStdString();
        EXPECT_FALSE(err.contains(QStringLiteral("errada"))) << "the typed password is never echoed";
    }
    // The refused runs left no hand-off rows behind (counted past the rows' session rule).
    EXPECT_EQ(TestCluster::superValue(db.name(), "select count(*) from norda.norda_session"), "0");
}

TEST(EntradaHost, ChecksArgumentsCompanyAndDisplayBeforeWritingAnyRow)
{
    ScratchDatabase db;
    const QString dbArg = QStringLiteral("dbname=%1 user=%2").arg(db.name(), TestCluster::operatorRole());
    QProcessEnvironment noDisplay = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        noDisplay.remove(QLatin1String(name));
    struct Case {
        QStringList args;
        bool withDisplay;
        int exitCode;
        QString expect;
    };
    const QList<Case> cases = {
        {{"--db", dbArg, "--library", modulePath, "--company", "abc"}, true, 2, "--company"},
        {{"--db", dbArg, "--library", modulePath, "--company", "0"}, true, 2, "--company"},
        {{"--db", dbArg, "--library", modulePath, "--company", "77"}, true, 1, "no such company"},
        {{"--db", dbArg, "--library", modulePath, "--language", "7"}, true, 2, "--language"},
        {{"--db", dbArg, "--library", modulePath}, false, 1, "no display"},
    };
    for (const Case &c : cases) {
        const std::string what = c.args.join(' ').toStdString();
        QProcess host;
        host.setProcessEnvironment(c.withDisplay ? QProcessEnvironment::systemEnvironment() : noDisplay);
        host.start(hostPath, c.args);
        ASSERT_TRUE(host.waitForFinished(60000)) << what;
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << what;
        EXPECT_EQ(host.exitCode(), c.exitCode) << what;
        const QString err = QString::fromUtf8(host.readAllStandardError());
        EXPECT_TRUE(err.contains(c.expect)) << what << ": " << err.toStdString();
        EXPECT_EQ(TestCluster::superValue(db.name(), "select count(*) from norda.norda_session"), "0") << what;
    }
}

TEST(EntradaHost, GivesUpOnAServerThatNeverAnswers)
{
    QTcpServer silent;   // takes connections into its backlog and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("PGCONNECT_TIMEOUT"));
    QProcess host;
    host.setProcessEnvironment(env);
    host.start(hostPath, {"--db", QStringLiteral("host=127.0.0.1 port=%1 dbname=x user=y").arg(silent.serverPort()),
                          "--library", modulePath});
    ASSERT_TRUE(host.waitForFinished(120000)) << "still waiting on a silent server";
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(host.readAllStandardError()).contains("cannot connect"));
}
