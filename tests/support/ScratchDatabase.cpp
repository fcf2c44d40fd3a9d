/*
 * Each instance creates a uniquely named database copied from a template and drops it in its
 * destructor. exec and scalar each open a fresh connection as the owner role, run one statement,
 * record a test failure on error and close that connection. They share no session with the
 * module's connection.
 */
#include "ScratchDatabase.h"

#include "TestCluster.h"

#include "data/Query.h"

#include <QUuid>
#include <gtest/gtest.h>

ScratchDatabase::ScratchDatabase(Content content)
{
    // Id128 has no braces or dashes, so the name is "t_" followed by 16 hex digits, 18 characters
    // in all.
    m_name = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128).left(16);
    // When the variable is unset, both contents fall back to entrada_demo.
    const QString templ = qEnvironmentVariable(content == Content::Demo ? "ENTRADA_TEMPLATE_DEMO"
                                                                        : "ENTRADA_TEMPLATE_SCHEMA");
    TestCluster::superExec(QStringLiteral("postgres"),
                           QStringLiteral("CREATE DATABASE \"%1\" TEMPLATE \"%2\" OWNER %3")
                               .arg(m_name, templ.isEmpty() ? QStringLiteral("entrada_demo") : templ,
                                    TestCluster::ownerRole()));
}

ScratchDatabase::~ScratchDatabase()
{
    // FORCE ends any sessions still connected, so a connection left open does not block the drop.
    TestCluster::superExec(QStringLiteral("postgres"),
                           QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(m_name));
}

PGconn *ScratchDatabase::connect(const QString &role) const
{
    return TestCluster::connect(m_name, role);
}

void ScratchDatabase::exec(const QString &sql) const
{
    PGconn *conn = connect(TestCluster::ownerRole());
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    const auto st = PQresultStatus(r);
    EXPECT_TRUE(st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK) << PQerrorMessage(conn) << sql.toStdString();
    PQclear(r);
    PQfinish(conn);
}

QVariant ScratchDatabase::scalar(const QString &sql) const
{
    PGconn *conn = connect(TestCluster::ownerRole());
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    QVariant v;
    // A NULL value, no rows, or an error all give an invalid QVariant. Only the error is recorded
    // as a failure.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0 && !PQgetisnull(r, 0, 0))
        v = Query::fromText(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0), PQftype(r, 0));
    else
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn) << sql.toStdString();
    PQclear(r);
    PQfinish(conn);
    return v;
}
