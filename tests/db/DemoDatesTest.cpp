// The demo plant is dated by the day it was loaded; ./run demo moves it to today
// with db/demo-dates/bring_to_today.sql, keeping the rows recorded since.
#include "PlantDb.h"

#include <QProcess>

namespace {

// Moves every date of the plant back, as if it had been loaded that many days ago.
QString envelhece(int dias)
{
    return QStringLiteral(
               "DO $$ DECLARE t record; BEGIN"
               " SET LOCAL session_replication_role = replica;"
               " FOR t IN SELECT c.table_schema s, c.table_name n,"
               "   string_agg(format('%I = %I - interval %L', c.column_name, c.column_name, '%1 days'), ', ') novos"
               "   FROM information_schema.columns c JOIN information_schema.tables tb"
               "     ON tb.table_schema = c.table_schema AND tb.table_name = c.table_name AND tb.table_type = 'BASE TABLE'"
               "  WHERE c.table_schema LIKE 'norda%' AND c.data_type IN ('date', 'timestamp without time zone')"
               "  GROUP BY 1, 2 LOOP"
               "   EXECUTE format('UPDATE %I.%I SET %s', t.s, t.n, t.novos);"
               " END LOOP;"
               " UPDATE demo.carga SET dia = dia - %1; END $$;")
        .arg(dias);
}

} // namespace

class DemoDates : public PlantDb
{
protected:
    DemoDates() { dono = db.connect(TestCluster::ownerRole()); }
    ~DemoDates() override { PQfinish(dono); }
    PGconn *dono = nullptr;   // the load day is the demo's own, not the operators'

    // Runs the script as ./run demo does: psql as the superuser.
    void traz()
    {
        QProcess psql;
        psql.start(QStringLiteral("psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                    TestCluster::conninfo(db.name(), QStringLiteral("postgres")), QStringLiteral("-f"),
                    qEnvironmentVariable("ENTRADA_SOURCE_DIR") + QStringLiteral("/db/demo-dates/bring_to_today.sql")});
        ASSERT_TRUE(psql.waitForFinished(60000));
        ASSERT_EQ(psql.exitCode(), 0) << psql.readAllStandardError().toStdString();
    }
};

TEST_F(DemoDates, AnOldDemoPlantComesToTodayWithWhatWasRecorded)
{
    // Recorded by the operator on the load day: a manual close in the order's log.
    run("INSERT INTO norda_pec.pesagem_desossa_log (id_pesagem_desossa_log, id_pesagem_desossa, data, username,"
        " descricao, liberacao, id_ordem_producao)"
        " VALUES (nextval('norda_pec.sq_pesagem_desossa_log'), 0, CURRENT_DATE + time '07:15', 'operador1',"
        " 'ENCERRAMENTO MANUAL - teste', 0, 1021)");
    const QString antes = value("SELECT string_agg(id_tabela_pcp || ':' || (data_programacao::date - CURRENT_DATE),"
                                " ',' ORDER BY id_tabela_pcp) FROM norda_pcp.tabela_pcp");
    TestCluster::superExec(db.name(), envelhece(3));
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.tabela_pcp WHERE data_programacao::date = CURRENT_DATE"), "0");

    traz();
    // Every planning day is where it was relative to the load day, the load day is today.
    EXPECT_EQ(value("SELECT string_agg(id_tabela_pcp || ':' || (data_programacao::date - CURRENT_DATE),"
                    " ',' ORDER BY id_tabela_pcp) FROM norda_pcp.tabela_pcp"), antes);
    EXPECT_EQ(value("SELECT dia = CURRENT_DATE FROM demo.carga", dono), "t");
    EXPECT_EQ(value("SELECT data = CURRENT_DATE + time '07:15' FROM norda_pec.pesagem_desossa_log"
                    " WHERE descricao = 'ENCERRAMENTO MANUAL - teste'"), "t");
    EXPECT_EQ(value("SELECT data = CURRENT_DATE FROM norda_pcp.ordem_producao WHERE id_ordem_producao = 1021"), "t");

    // On the same day it changes nothing.
    traz();
    EXPECT_EQ(value("SELECT string_agg(id_tabela_pcp || ':' || (data_programacao::date - CURRENT_DATE),"
                    " ',' ORDER BY id_tabela_pcp) FROM norda_pcp.tabela_pcp"), antes);
}

TEST_F(DemoDates, APlantLoadedWithoutItsLoadDayTakesItFromItsPlanningDays)
{
    TestCluster::superExec(db.name(), envelhece(2) + QStringLiteral(" DROP TABLE demo.carga;"));
    traz();
    EXPECT_EQ(value("SELECT data_programacao::date = CURRENT_DATE FROM norda_pcp.tabela_pcp WHERE id_tabela_pcp = 101"), "t");
    EXPECT_EQ(value("SELECT dia = CURRENT_DATE FROM demo.carga", dono), "t");
}
