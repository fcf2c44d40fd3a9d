// Rows that belong to one database session: value lists for IN clauses, the
// host's hand-off rows and the accounting inconsistencies. No other session
// sees them, the schema owner included.
#include "PlantDb.h"

#include <QElapsedTimer>
#include <QThread>

// Each test gets a second operator session, other, opened in the constructor and finished in the
// destructor; super runs SQL as superuser on the same database, seeing every session's rows, so it
// checks what the sessions themselves cannot.
class SessionRows : public PlantDb
{
protected:
    SessionRows() { other = db.connect(TestCluster::operatorRole()); }
    ~SessionRows() override { PQfinish(other); }
    QString super(const QString &sql) { return TestCluster::superValue(db.name(), sql); }
    PGconn *other = nullptr;
};

TEST_F(SessionRows, TwoStationsFillingTheSameKeyKeepTheirOwnLists)
{
    // Both stations clear and fill key 33, interleaved, as two stations opening at once.
    run("DELETE FROM norda.clausula_in WHERE chave = 33");
    run("INSERT INTO norda.clausula_in (chave, numero) VALUES (33, 1), (33, 2)");
    run("DELETE FROM norda.clausula_in WHERE chave = 33", other);
    run("INSERT INTO norda.clausula_in (chave, numero) VALUES (33, 7)", other);
    run("INSERT INTO norda.clausula_in (chave, numero) VALUES (33, 3)");

    // The other session's delete and insert left this session's 1 and 2, so a delete only reaches
    // the caller's own rows.
    EXPECT_EQ(value("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM norda.clausula_in WHERE chave = 33"),
              "1,2,3");
    EXPECT_EQ(value("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM norda.clausula_in WHERE chave = 33",
                    other),
              "7");
    // A row claiming another session's key is refused.
    EXPECT_FALSE(error("INSERT INTO norda.clausula_in (chave, numero, session_key) VALUES (33, 9, 'x@y')").isEmpty());

    PGconn *owner = db.connect(TestCluster::ownerRole());
    // The schema owner sees none of the rows, and its delete below removes nothing.
    EXPECT_EQ(value("SELECT count(*) FROM norda.clausula_in", owner), "0") << "the owner does not see past the rule";
    run("DELETE FROM norda.clausula_in", owner);
    PQfinish(owner);
    // All four rows survive: three from this session and one from the other.
    EXPECT_EQ(super("SELECT count(*) FROM norda.clausula_in"), "4");
}

TEST_F(SessionRows, ListsOfEndedSessionsAreCleanedUp)
{
    run("INSERT INTO norda.clausula_in (chave, numero) VALUES (99, 1)");
    run("INSERT INTO norda.clausula_in (chave, numero) VALUES (99, 2)", other);
    // The pid is read before the session closes, so the test can watch for the session's end.
    const QString pid = value("SELECT pg_backend_pid()", other);
    PQfinish(other);
    // Cleared so the destructor does not finish the closed connection a second time.
    other = nullptr;
    QElapsedTimer t;
    t.start();
    // The server backend can linger after the client closes, so the test waits up to 30 s for it
    // to leave pg_stat_activity before cleaning.
    while (super("SELECT count(*) FROM pg_stat_activity WHERE pid = " + pid) != "0" && t.elapsed() < 30000)
        QThread::msleep(50);
    // Removes the lists of sessions that are no longer running; the live session's row with 1
    // stays.
    run("SELECT norda.clausula_in_limpa_sessoes_encerradas()");
    EXPECT_EQ(super("SELECT string_agg(numero::text, ',') FROM norda.clausula_in"), "1")
        << "the live session's list stays, the ended one's goes";
}

TEST_F(SessionRows, HandOffRowsAreHiddenFromTheSchemaOwner)
{
    // A hand-off row written by this session.
    run("INSERT INTO norda.norda_session (name, n_value, c_value) VALUES ('*BDE*PASSWORD', 1, 'segredo')");
    PGconn *owner = db.connect(TestCluster::ownerRole());
    // Neither the owner nor the other session sees it; only its writer does.
    EXPECT_EQ(value("SELECT count(*) FROM norda.norda_session", owner), "0");
    PQfinish(owner);
    EXPECT_EQ(value("SELECT count(*) FROM norda.norda_session", other), "0");
    EXPECT_EQ(value("SELECT count(*) FROM norda.norda_session"), "1");
}

TEST_F(SessionRows, InconsistenciesFollowTheSessionNotAReusedProcessId)
{
    run("SELECT norda_fis.pkg_inconsistencia_contabil_registra(1, LOCALTIMESTAMP(0), 'k', 'NF', '1', 'sem conta')");
    run("SELECT norda_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    // A row left by an earlier session whose process id this session now has.
    const QString pid = value("SELECT pg_backend_pid()");
    // As superuser, rows keyed with this backend's pid but another time stamp go into both tables,
    // as if left by an earlier session with the same pid.
    for (const char *table : {"inconsistencia_contabilizacao", "inconsistencia_contabil_pendente"})
        TestCluster::superExec(db.name(), QStringLiteral("INSERT INTO norda_fis.%1 (descricao_erro, session_key) "
                                                         "VALUES ('antiga', '%2@2000-01-01 00:00:00+00')")
                                              .arg(QLatin1String(table), pid));
    // This session still sees only its own note, so the key holds more than the pid.
    EXPECT_EQ(rows("SELECT descricao_erro FROM norda_fis.inconsistencia_contabilizacao"), QStringList{"sem conta"});
    EXPECT_EQ(value("SELECT count(*) FROM norda_fis.inconsistencia_contabil_pendente"), "0");
    EXPECT_EQ(value("SELECT count(*) FROM norda_fis.inconsistencia_contabilizacao", other), "0");
    PGconn *owner = db.connect(TestCluster::ownerRole());
    EXPECT_EQ(value("SELECT count(*) FROM norda_fis.inconsistencia_contabilizacao", owner), "0");
    PQfinish(owner);
    // Clearing affects only this session's rows.
    run("SELECT norda_fis.pkg_inconsistencia_contabil_zera_inconsistencia()");
    EXPECT_EQ(super("SELECT count(*) FROM norda_fis.inconsistencia_contabil_pendente"), "1")
        << "clearing this session's notes leaves the earlier session's row alone";
}
