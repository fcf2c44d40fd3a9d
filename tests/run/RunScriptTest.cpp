// The entry script's cluster creation, run with the database programs stood in
// for: what reaches the server's command lines, the password file and the
// server settings.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString fonte()
{
    const QString dir = qEnvironmentVariable("ENTRADA_SOURCE_DIR");
    return dir.isEmpty() ? QStringLiteral(ENTRADA_SOURCE_DIR_DEFAULT) : dir;
}

QString le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs shell code with the script's functions defined (the script sourced) and the
// database programs replaced by stand-ins that record their arguments and input.
void rodaScript(const QString &pasta, const QString &codigo)
{
    const QString prologo = QStringLiteral(
        "set -e\n"
        "source \"$ENTRADA_RUN\"\n"
        "T=\"$ENTRADA_T\"\n"
        "superpsql() { printf '%s\\n' \"$*\" >> \"$T/psql.args\"; cat >> \"$T/psql.stdin\"; }\n"
        "pg() {\n"
        "  case \"$1\" in\n"
        "    */initdb) mkdir -p \"$3\"; : > \"$3/postgresql.conf\"; echo 15 > \"$3/PG_VERSION\";;\n"
        "    */pg_ctl) [ \"$4\" = status ] && return 3; return 0;;\n"
        "  esac\n"
        "}\n");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ENTRADA_RUN"), fonte() + QStringLiteral("/run"));
    env.insert(QStringLiteral("ENTRADA_T"), pasta);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), prologo + codigo});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

} // namespace

TEST(RunScript, RolePasswordsGoOnStandardInputAndThePasswordFileNamesTheCluster)
{
    QTemporaryDir t;
    ASSERT_TRUE(t.isValid());
    rodaScript(t.path(), QStringLiteral("export PGHOST=/srv/entrada/sock PGPORT=54999\n"
                                        "create_roles \"$T\"\n"));
    const QStringList linhas = le(t.filePath("pgpass")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 4);   // owner, two operators, supervisor
    const QString argumentos = le(t.filePath("psql.args"));
    const QString entrada = le(t.filePath("psql.stdin"));
    for (const QString &linha : linhas) {
        const QStringList campos = linha.split(QLatin1Char(':'));
        ASSERT_EQ(campos.size(), 5) << linha.toStdString();
        EXPECT_EQ(campos[0], "/srv/entrada/sock");
        EXPECT_EQ(campos[1], "54999");
        EXPECT_EQ(campos[2], "*");
        const QString senha = campos[4];
        ASSERT_GE(senha.size(), 16);
        EXPECT_FALSE(argumentos.contains(senha)) << "a password on psql's command line";
        EXPECT_TRUE(entrada.contains(QStringLiteral("CREATE ROLE %1 LOGIN").arg(campos[3])));
        EXPECT_TRUE(entrada.contains(QStringLiteral("PASSWORD '%1'").arg(senha)));
    }
    EXPECT_EQ(QFile(t.filePath("pgpass")).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST(RunScript, OnlyTheThrowAwayClusterGivesUpDurability)
{
    struct Caso { QString chamada; bool descartavel; };
    const QList<Caso> casos = {
        {QStringLiteral("cluster_start \"$T/demo\""), false},   // as the demo and the benchmarks start theirs
        {QStringLiteral("cluster_start \"$T/test\" throwaway"), true},
    };
    for (const Caso &c : casos) {
        QTemporaryDir t;
        ASSERT_TRUE(t.isValid());
        rodaScript(t.path(), QStringLiteral("create_roles() { :; }\n") + c.chamada + QLatin1Char('\n'));
        const QString nome = c.descartavel ? QStringLiteral("test") : QStringLiteral("demo");
        const QString conf = le(t.filePath(nome + QStringLiteral("/data/postgresql.conf")));
        ASSERT_TRUE(conf.contains("password_encryption = scram-sha-256")) << conf.toStdString();
        for (const char *ajuste : {"fsync = off", "synchronous_commit = off", "full_page_writes = off"})
            EXPECT_EQ(conf.contains(QLatin1String(ajuste)), c.descartavel) << nome.toStdString() << ": " << ajuste;
    }
}

// The build tells its progress in tenths and passes on everything else it says where it
// said it; a failing build fails the script.
TEST(RunScript, BuildShowsItsProgressInTenthsKeepsErrorsAndFailsWithTheBuild)
{
    QStringList esperado;
    for (int p = 10; p <= 100; p += 10) {
        esperado << QStringLiteral("[run] building: %1% (%2/40)").arg(p).arg(p * 40 / 100);
        if (p == 30)
            esperado << QStringLiteral("src/x13.cpp:7:1: error: expected one thing");
    }
    for (const int status : {0, 1}) {
        QTemporaryDir t;
        ASSERT_TRUE(t.isValid());
        rodaScript(t.path(), QStringLiteral(
            "ensure_packages() { :; }\n"
            "cmake() {\n"
            "  [ \"$1\" = --build ] || return 0\n"
            "  for i in $(seq 40); do\n"
            "    echo \"[$i/40] Building CXX object src/x$i.cpp.o\"\n"
            "    [ $i -ne 13 ] || echo 'src/x13.cpp:7:1: error: expected one thing'\n"
            "  done\n"
            "  echo 'ninja: no work to do.'\n"
            "  return %1\n"
            "}\n"
            "BUILD=\"$T/build\"; mkdir -p \"$BUILD\"; : > \"$BUILD/build.ninja\"\n"
            "if build > \"$T/out\" 2>&1; then echo 0 > \"$T/rc\"; else echo 1 > \"$T/rc\"; fi\n").arg(status));
        EXPECT_EQ(le(t.filePath("rc")).trimmed(), QString::number(status));
        EXPECT_EQ(le(t.filePath("out")).split(QLatin1Char('\n'), Qt::SkipEmptyParts), esperado)
            << le(t.filePath("out")).toStdString();
    }
}

// Packages are checked in one query; only those not fully installed are installed.
TEST(RunScript, OnlyPackagesNotFullyInstalledAreInstalled)
{
    QTemporaryDir t;
    ASSERT_TRUE(t.isValid());
    rodaScript(t.path(), QStringLiteral(
        "PACKAGES='cmake qt6-base-dev libgtest-dev xdotool ccache'\n"
        "dpkg-query() {\n"
        "  echo \"$*\" >> \"$T/queries\"\n"
        "  printf '%s\\n' 'cmake install ok installed' 'qt6-base-dev install ok installed'"
        " 'qt6-base-dev install ok installed' 'libgtest-dev deinstall ok config-files'"
        " 'ccache install ok half-configured'\n"
        "  return 1   # xdotool: no such package known\n"
        "}\n"
        "id() { echo 0; }\n"
        "apt-get() { echo \"$*\" >> \"$T/apt\"; }\n"
        "ensure_packages 2> \"$T/log\"\n"));
    EXPECT_EQ(le(t.filePath("queries")).count(QLatin1Char('\n')), 1) << "one query";
    const QString apt = le(t.filePath("apt"));
    EXPECT_TRUE(apt.contains("install -y -q --no-install-recommends --no-upgrade libgtest-dev xdotool ccache\n")) << apt.toStdString();
    EXPECT_TRUE(le(t.filePath("log")).contains("installing: libgtest-dev xdotool ccache")) << le(t.filePath("log")).toStdString();
}
