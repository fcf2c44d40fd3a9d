/*
 * Role names come from environment variables, with defaults. conninfo gives libpq only the
 * database and user; host, port and password come from libpq's own environment and password file.
 * connect returns its connection to the caller even on failure. superExec and superValue each open
 * and close a superuser connection of their own.
 */
#include "TestCluster.h"

#include <QFile>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {
QString env(const char *name, const char *fallback)
{
    const QString v = qEnvironmentVariable(name);
    return v.isEmpty() ? QString::fromLatin1(fallback) : v;
}

QString quoted(const QString &v)
{
    QString s = v;
    // Backslashes are doubled before quotes are escaped, so the added backslashes are not doubled
    // again. For example, O'Neil becomes 'O\'Neil'.
    s.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("'"), QLatin1String("\\'"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}
} // namespace

QString TestCluster::ownerRole() { return env("ENTRADA_DB_OWNER", "norda_owner"); }
QString TestCluster::operatorRole() { return env("ENTRADA_DB_OPERATOR", "operador1"); }
QString TestCluster::supervisorRole() { return env("ENTRADA_DB_SUPERVISOR", "supervisor1"); }

QString TestCluster::password(const QString &role)
{
    QFile f(qEnvironmentVariable("PGPASSFILE"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char(':'));
        // A password file line is host:port:database:user:password, and only the user field is
        // matched. For example, "localhost:5432:*:operador1:x" gives "x" for operador1.
        if (parts.size() == 5 && parts[3] == role)
            return parts[4];
    }
    return QString();
}

QString TestCluster::conninfo(const QString &database, const QString &role)
{
    return QStringLiteral("dbname=%1 user=%2").arg(quoted(database), quoted(role));
}

PGconn *TestCluster::connect(const QString &database, const QString &role)
{
    PGconn *conn = PQconnectdb(conninfo(database, role).toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK) {
        ADD_FAILURE() << "cannot connect to " << database.toStdString() << " as " << role.toStdString()
                      << ": " << PQerrorMessage(conn);
    }
    // The connection is returned even when it failed; the caller still has to finish it.
    return conn;
}

void TestCluster::superExec(const QString &database, const QString &sql)
{
    PGconn *conn = PQconnectdb(conninfo(database, env("ENTRADA_DB_SUPERUSER", "postgres")).toUtf8().constData());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << PQerrorMessage(conn) << sql.toStdString();
    PQclear(r);
    PQfinish(conn);
}

QString TestCluster::superValue(const QString &database, const QString &sql)
{
    PGconn *conn = PQconnectdb(conninfo(database, env("ENTRADA_DB_SUPERUSER", "postgres")).toUtf8().constData());
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn) << sql.toStdString();
    // An error and a query with no rows both give an empty string; only the error also fails the
    // test.
    const QString v = PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0
                          ? QString::fromUtf8(PQgetvalue(r, 0, 0)) : QString();
    PQclear(r);
    PQfinish(conn);
    return v;
}
