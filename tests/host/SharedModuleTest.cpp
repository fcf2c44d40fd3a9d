// The built module as a host sees it: loaded with dlopen, three exports, nothing else.
#include "support/ScratchDatabase.h"
#include "support/TestCluster.h"

#include <QApplication>
#include <QProcess>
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
    // The refused runs left no hand-off rows behind.
    EXPECT_EQ(db.scalar("select count(*) from norda.norda_session").toLongLong(), 0);
}
