/*
 * SetUp clones a scratch database, connects as the operator role, selects company 1 on that
 * session, then loads the module and syncs it to the connection. TearDown works in reverse order:
 * it exits the module, clears its local clock, closes the connection and drops the database.
 */
#include "ModuleFixture.h"

#include "TestCluster.h"

#include "data/Query.h"
#include "host/EntradaModule.h"

void ModuleFixture::SetUp()
{
    db = std::make_unique<ScratchDatabase>(m_content);
    conn = db->connect(TestCluster::operatorRole());
    // If the connection fails, the ASSERT ends SetUp, so the module is never loaded on a dead
    // connection.
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK);
    // As the host does: its session works on the demo company.
    PQclear(PQexec(conn, "select norda.pkg_norda_set_empresa(1)"));
    EntradaModule::load();
    EntradaModule::DBSync(conn);
}

void ModuleFixture::TearDown()
{
    EntradaModule::LibExit();
    EntradaModule::setLocalClock(nullptr);
    if (conn)
        PQfinish(conn);
    conn = nullptr;
    db.reset();
}

void ModuleFixture::writeHandOff(const QList<QPair<QString, QString>> &params)
{
    int n = 1;
    for (const auto &p : params) {
        // n_value holds the pair's 1-based position; the second pair gets "2".
        const QByteArray name = p.first.toUtf8(), value = p.second.toUtf8(), order = QByteArray::number(n++);
        const char *values[] = {name.constData(), order.constData(), value.constData()};
        PGresult *r = PQexecParams(conn, "insert into norda.norda_session (name, n_value, c_value) values ($1, $2, $3)",
                                   3, nullptr, values, nullptr, nullptr, 0);
        EXPECT_EQ(PQresultStatus(r), PGRES_COMMAND_OK) << PQerrorMessage(conn);
        PQclear(r);
    }
}
