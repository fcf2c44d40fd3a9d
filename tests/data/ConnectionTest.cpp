// The module's connection: time limits on logins, locks and statements, and
// a connection that comes back after the server restarted.
#include "support/ModuleFixture.h"
#include "support/PrivateCluster.h"
#include "support/TestCluster.h"

#include "data/CachedDataSet.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"
#include "data/Weight.h"
#include "forms/dialogs/TF_Erro.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <gtest/gtest.h>

namespace {

QString one(Database &db, const QString &sql)
{
    Query q(sql, &db);
    q.open();
    return q.value(0).toString();
}

bool ok(PGconn *conn, const char *sql)
{
    PGresult *r = PQexec(conn, sql);
    const bool good = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    EXPECT_TRUE(good) << PQerrorMessage(conn) << sql;
    PQclear(r);
    return good;
}

DatabaseError errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const DatabaseError &e) {
        return e;
    }
    ADD_FAILURE() << "no error";
    return DatabaseError(QString());
}

} // namespace

class ConnectionLimits : public ModuleFixture
{
protected:
    Database &module() { return DataModule_Library->Database1; }
};

TEST_F(ConnectionLimits, TheAttachedSessionHasLockAndStatementLimits)
{
    EXPECT_EQ(one(module(), "show lock_timeout"), QStringLiteral("5s"));
    EXPECT_EQ(one(module(), "show statement_timeout"), QStringLiteral("5min"));
}

TEST_F(ConnectionLimits, ARowHeldByAnotherStationFailsSoonWithAClearMessage)
{
    PGconn *other = db->connect(TestCluster::operatorRole());
    // The other station's open transaction: it would hold the row for a minute.
    ok(other, "set idle_in_transaction_session_timeout = '60s'");
    ok(other, "begin");
    ok(other, "select 1 from norda_pcp.ordem_producao where id_ordem_producao = 1021 for update");

    const DatabaseError e = errorOf([&] {
        Query q("update norda_pcp.ordem_producao set situacao = situacao where id_ordem_producao = 1021",
                &module());
        q.execSql();
    });
    EXPECT_EQ(e.sqlState(), QStringLiteral("55P03"));
    const QString shown = TF_Erro::MensagemAmigavel(e.message());
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Outra estação está com este registro em uso")))
        << shown.toStdString();
    ok(other, "rollback");
    PQfinish(other);
}

TEST_F(ConnectionLimits, ALongStatementIsCancelledWithAClearMessage)
{
    module().setParams(module().params() << QStringLiteral("STATEMENT TIMEOUT=1"));
    module().applySessionSettings();
    const DatabaseError e = errorOf([&] { one(module(), "select pg_sleep(30)"); });
    EXPECT_EQ(e.sqlState(), QStringLiteral("57014"));
    const QString shown = TF_Erro::MensagemAmigavel(e.message());
    EXPECT_TRUE(shown.contains(QStringLiteral("tempo limite"))) << shown.toStdString();
}

TEST(ConnectionLogin, AServerThatNeverAnswersFailsTheLogin)
{
    QTcpServer silent;   // accepts connections into its backlog and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    qunsetenv("PGCONNECT_TIMEOUT");
    QString error;
    PGconn *conn = Database::connectWith({"HOST=127.0.0.1", "PORT=" + QString::number(silent.serverPort()),
                                          "DATABASE NAME=x", "USER NAME=y"},
                                         &error);
    EXPECT_EQ(conn, nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("timeout"), Qt::CaseInsensitive)) << error.toStdString();
}

// The server of these tests is their own: it is stopped and started under a
// connection the way a plant server restarts under running stations.
class Reconnect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << server.error().toStdString();
        host = PQconnectdb(server.conninfo().toUtf8().constData());
        ASSERT_EQ(PQstatus(host), CONNECTION_OK) << PQerrorMessage(host);
        ok(host, "create table t_item (id int primary key, nome text);"
                 "create schema norda;"
                 "create function norda.pkg_norda_set_empresa(p numeric) returns void language sql"
                 " as $$ select set_config('norda.empresa', p::text, false) $$");
        module.Database1.setParams({QStringLiteral("DEFAULT COMPANY=1")});
        module.Database1.adoptHandle(host);   // as the host hands its connection over
        module.Database1.applySessionSettings();
    }
    void TearDown() override
    {
        module.Database1.adoptHandle(nullptr);
        PQfinish(host);
    }
    void restart()
    {
        ASSERT_TRUE(server.stop()) << server.error().toStdString();
        ASSERT_TRUE(server.start()) << server.error().toStdString();
    }
    Database &db() { return module.Database1; }
    QString rows() { return one(db(), "select coalesce(string_agg(id::text, ',' order by id), '') from t_item"); }

    PrivateCluster server;
    PGconn *host = nullptr;
    TDataModule_Library module;
};

TEST_F(Reconnect, PendingRowsAreSavedAfterTheServerRestarted)
{
    module.SetEmpresa(3);
    CachedDataSet ds(&db());
    ds.selectQuery().setSql("select id, nome from t_item order by id");
    ds.insertSql = "insert into t_item (id, nome) values (:ID, :NOME)";
    ds.open();
    for (int id : {1, 2}) {
        ds.append();
        ds.setValue("id", id);
        ds.setValue("nome", QStringLiteral("peça"));
        ds.post();
    }
    restart();

    const DatabaseError e = errorOf([&] { ds.applyUpdates(); });
    EXPECT_EQ(e.sqlState(), QStringLiteral("08006"));
    EXPECT_EQ(e.message(), Database::connectionRestoredText());
    EXPECT_TRUE(ds.updatesPending()) << "the operator's rows are still there";
    EXPECT_EQ(db().handle(), host) << "the host's handle was reset in place";
    EXPECT_EQ(PQstatus(host), CONNECTION_OK);
    // The new session got the time limits and the company back.
    EXPECT_EQ(one(db(), "show lock_timeout"), QStringLiteral("5s"));
    EXPECT_EQ(one(db(), "select current_setting('norda.empresa', true)"), QStringLiteral("3"));

    ds.applyUpdates();
    ds.commitUpdates();
    EXPECT_EQ(rows(), QStringLiteral("1,2"));
}

TEST_F(Reconnect, WhileTheServerIsDownTheOperatorIsToldAndTheNextTryWorks)
{
    ASSERT_TRUE(server.stop());
    const DatabaseError e = errorOf([&] { one(db(), "select 1"); });
    EXPECT_EQ(e.message(), Database::connectionLostText());
    EXPECT_EQ(errorOf([&] { one(db(), "select 1"); }).message(), Database::connectionLostText());
    ASSERT_TRUE(server.start());
    EXPECT_EQ(one(db(), "select 41 + 1"), QStringLiteral("42"));
}

TEST_F(Reconnect, ATransactionCutByTheRestartWritesNothing)
{
    {
        Transaction t(db());
        Query(QStringLiteral("insert into t_item values (3, 'antes')"), &db()).execSql();
        restart();
        EXPECT_EQ(errorOf([&] { Query(QStringLiteral("insert into t_item values (4, 'depois')"), &db()).execSql(); })
                      .sqlState(),
                  QStringLiteral("08006"));
        // Its later statements would run outside it: refused as well.
        EXPECT_EQ(errorOf([&] { Query(QStringLiteral("insert into t_item values (5, 'depois')"), &db()).execSql(); })
                      .sqlState(),
                  QStringLiteral("08006"));
        EXPECT_THROW(t.commit(), DatabaseError);
    }
    EXPECT_EQ(rows(), QString());
    Query(QStringLiteral("insert into t_item values (6, 'nova')"), &db()).execSql();
    EXPECT_EQ(rows(), QStringLiteral("6"));
}

// A statement the session keeps prepared: planned once and run with each run's values,
// prepared again in the session that replaces a lost one and after the session's
// statements were deallocated, and never clashing with another module's on the same session.
TEST_F(Reconnect, PreparedStatementsFollowTheSession)
{
    Query q(QStringLiteral("select :A::int * 2"), &db());
    q.setPrepared(true);
    const auto dobro = [&](int a) {
        q.setParam(QStringLiteral("A"), a);
        q.open();
        return q.value(0).toInt();
    };
    const quint64 antes = db().statementCount();
    EXPECT_EQ(dobro(2), 4);
    EXPECT_EQ(dobro(5), 10);
    EXPECT_EQ(db().statementCount() - antes, 3u) << "prepared once, run twice";
    EXPECT_EQ(one(db(), "select count(*) from pg_prepared_statements"), QStringLiteral("1"));

    {
        Database outro;
        outro.adoptHandle(host);
        Query q2(QStringLiteral("select :A::int * 2"), &outro);
        q2.setPrepared(true);
        q2.setParam(QStringLiteral("A"), 21);
        q2.open();
        EXPECT_EQ(q2.value(0).toInt(), 42);
        outro.adoptHandle(nullptr);
    }

    restart();
    EXPECT_EQ(errorOf([&] { dobro(1); }).sqlState(), QStringLiteral("08006"));
    EXPECT_EQ(dobro(7), 14);
    Query(QStringLiteral("deallocate all"), &db()).execSql();
    EXPECT_EQ(dobro(8), 16);

    // A handle adopted in place of this one is another session: the first run there,
    // inside a transaction, prepares the statement rather than failing on an unknown name.
    PGconn *outra = PQconnectdb(server.conninfo().toUtf8().constData());
    ASSERT_EQ(PQstatus(outra), CONNECTION_OK) << PQerrorMessage(outra);
    db().adoptHandle(outra);
    {
        Transaction t(db());
        EXPECT_EQ(dobro(9), 18);
        t.commit();
    }
    db().adoptHandle(host);
    PQfinish(outra);
    EXPECT_EQ(dobro(10), 20);
}

// A plant update changes the columns a prepared statement returns while the station is
// open. Outside a transaction the statement is prepared again and answers with the new
// columns; inside one the failure has already aborted it, so the operator is told that
// nothing was written, and the next run works. The old statement does not stay behind.
TEST_F(Reconnect, APreparedStatementFollowsAChangeOfTheColumnsItReturns)
{
    ok(host, "insert into t_item values (1, 'um')");
    Query q(QStringLiteral("select * from t_item where id >= :MIN order by id"), &db());
    q.setPrepared(true);
    const auto colunas = [&] {
        q.setParam(QStringLiteral("MIN"), 1);
        q.open();
        QStringList c;
        for (int i = 0; i < q.fieldCount(); ++i)
            c << q.fieldName(i).toLower();
        return c.join(QLatin1Char(' '));
    };
    EXPECT_EQ(colunas(), QStringLiteral("id nome"));

    PGconn *plant = PQconnectdb(server.conninfo().toUtf8().constData());
    ASSERT_EQ(PQstatus(plant), CONNECTION_OK) << PQerrorMessage(plant);
    struct Caso { const char *alteracao; const char *esperado; };
    const Caso casos[] = {
        {"alter table t_item add column peso numeric default 1.5", "id nome peso"},
        {"alter table t_item alter column peso type numeric(9,3)", "id nome peso"},
        {"alter table t_item drop column nome", "id peso"},
    };
    for (const Caso &c : casos) {
        ok(plant, c.alteracao);
        EXPECT_EQ(colunas(), QString::fromUtf8(c.esperado)) << c.alteracao;
    }
    EXPECT_EQ(q.asWeight(QStringLiteral("peso")), Weight::fromGrams(1500));
    EXPECT_EQ(one(db(), "select count(*) from pg_prepared_statements"), QStringLiteral("1"));

    // Inside a transaction: what it wrote is undone and the operator is told so.
    ok(plant, "alter table t_item add column lado int default 2");
    {
        Transaction t(db());
        Query(QStringLiteral("insert into t_item (id) values (2)"), &db()).execSql();
        const DatabaseError e = errorOf([&] { colunas(); });
        EXPECT_EQ(e.message(), Database::schemaChangedText());
        EXPECT_THROW(t.commit(), DatabaseError);
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows(), QStringLiteral("1"));
    {
        Transaction t(db());
        Query(QStringLiteral("insert into t_item (id) values (2)"), &db()).execSql();
        EXPECT_EQ(colunas(), QStringLiteral("id peso lado"));
        t.commit();
    }
    EXPECT_EQ(rows(), QStringLiteral("1,2"));
    EXPECT_EQ(one(db(), "select count(*) from pg_prepared_statements"), QStringLiteral("1"));
    PQfinish(plant);
}
