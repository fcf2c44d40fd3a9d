/*
 * Checks that `CachedDataSet` keeps inserts, edits and deletes in memory until `applyUpdates` runs
 * its SQL templates. The templates use `:FIELD` for new values and `:OLD_ID` for a row's original
 * key. Also checks how `QueryTableModel` presents query rows, that closing the connection closes
 * open queries, and how `Database` and the data module log in from their parameters.
 */
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/CachedDataSet.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/QueryTableModel.h"
#include "data/TDataModule_Library.h"

#include <gtest/gtest.h>

class DataSetTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The grant lets the module's session, logged in as `norda_user`, write the rows the tests
        // change.
        db->exec("create table norda.t_item (id numeric primary key, nome varchar(30), peso numeric);"
                 "grant select, insert, update, delete on norda.t_item to norda_user;"
                 "insert into norda.t_item values (1, 'um', 1.5), (2, 'dois', 2.5), (3, 'tres', null)");
        ds.selectQuery().setSql("select id, nome, peso from norda.t_item order by id");
        ds.insertSql = "insert into norda.t_item (id, nome, peso) values (:ID, :NOME, :PESO)";
        // `:OLD_ID` finds the row by its key before the edit, so the key itself can change.
        ds.modifySql = "update norda.t_item set id = :ID, nome = :NOME, peso = :PESO where id = :OLD_ID";
        ds.deleteSql = "delete from norda.t_item where id = :OLD_ID";
        ds.open();
    }
    QString table() const
    {
        // Renders the table as `id:nome:peso` with `-` for a null weight, read through `db` rather
        // than through the cache.
        return db->scalar("select string_agg(id || ':' || nome || ':' || coalesce(peso::text, '-'), ',' order by id) from norda.t_item")
            .toString();
    }
    CachedDataSet ds;
};

TEST_F(DataSetTest, AppliesInsertModifyDeleteWithOldAndNewValues)
{
    // `setRecNo` counts from zero, so this edits the row with id 2 and the later `setRecNo(0)`
    // deletes id 1.
    ds.setRecNo(1);
    ds.edit();
    ds.setValue("id", 20);            // the key itself changes: the update finds the row by its old key
    ds.setValue("nome", QStringLiteral("vinte"));
    ds.post();
    ds.setRecNo(0);
    ds.deleteRecord();
    ds.append();
    ds.setValue("id", 9);
    ds.setValue("nome", QStringLiteral("nove"));
    ds.setValue("peso", 9.25);
    ds.post();
    EXPECT_EQ(ds.value("id").toInt(), 9) << "the new record is current";
    EXPECT_EQ(table(), QStringLiteral("1:um:1.5,2:dois:2.5,3:tres:-")) << "nothing written before apply";
    EXPECT_TRUE(ds.updatesPending());

    auto &conn = DataModule_Library->Database1;
    conn.startTransaction();
    ds.applyUpdates();
    // The cache is committed only after the database commit, so a failed commit would leave the
    // updates pending.
    conn.commit();
    ds.commitUpdates();
    EXPECT_FALSE(ds.updatesPending());
    // Id 1 was deleted, 2 became 20 but kept its 2.5 weight, and 9 was added: traced, that gives
    // `3, 9, 20`.
    EXPECT_EQ(table(), QStringLiteral("3:tres:-,9:nove:9.25,20:vinte:2.5"));
    // One row deleted and one added leaves three.
    EXPECT_EQ(ds.recordCount(), 3);
}

TEST_F(DataSetTest, FailedApplyKeepsTheCacheAndCancelRestores)
{
    ds.edit();
    // The first row's key becomes 2, so applying it breaks the primary key.
    ds.setValue("id", 2);             // clashes with the second row
    ds.post();
    auto &conn = DataModule_Library->Database1;
    conn.startTransaction();
    EXPECT_THROW(ds.applyUpdates(), DatabaseError);
    // After the failure the transaction is rolled back, but the cache still holds the edit until
    // `cancelUpdates` drops it.
    conn.rollback();
    EXPECT_TRUE(ds.updatesPending());
    EXPECT_EQ(table(), QStringLiteral("1:um:1.5,2:dois:2.5,3:tres:-"));
    ds.cancelUpdates();
    EXPECT_FALSE(ds.updatesPending());
    ds.first();
    EXPECT_EQ(ds.value("id").toInt(), 1);

    ds.edit();
    ds.setValue("nome", QStringLiteral("outro"));
    ds.cancel();
    EXPECT_EQ(ds.value("nome").toString(), QStringLiteral("um"));
    EXPECT_FALSE(ds.updatesPending());
    // Writing a field outside edit or insert state throws instead of changing the record.
    EXPECT_THROW(ds.setValue("nome", QStringLiteral("fora de edição")), ModuleError);
}

TEST_F(DataSetTest, TableModelShowsTheQueryRows)
{
    Query q("select id, nome, peso, timestamp '2026-02-03 00:00:00' as quando from norda.t_item order by id");
    q.open();
    QueryTableModel model(&q);
    // The caption key `PESO` matches the lower-case column `peso`.
    model.setCaption("PESO", "Peso");
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Peso"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("dois"));
    EXPECT_EQ(model.index(1, 2).data().toString(), QStringLiteral("2.5"));
    // A null weight shows as empty text.
    EXPECT_EQ(model.index(2, 2).data().toString(), QString());
    // A timestamp at midnight is shown as a date only, in day/month/year form.
    EXPECT_EQ(model.index(0, 3).data().toString(), QStringLiteral("03/02/2026"));
    // `EditRole` returns the number itself, not its display text.
    EXPECT_EQ(model.index(2, 0).data(Qt::EditRole).toDouble(), 3.0);
}

TEST_F(DataSetTest, CloseClosesEveryOpenDatasetAndKeepsTheHostConnection)
{
    Query a("select 1 as x"), b("select 2 as y");
    a.open();
    b.open();
    DataModule_Library->Database1.close();
    EXPECT_FALSE(a.isOpen());
    EXPECT_FALSE(b.isOpen());
    // `conn` is the fixture's host connection, which stays open after `close()`.
    EXPECT_EQ(PQstatus(conn), CONNECTION_OK);
}

TEST(DatabaseLogin, LogsInFromItsParametersAndRunsTheAfterConnectSteps)
{
    ScratchDatabase scratch;
    Database db;
    QStringList ran;
    db.setParams({"DATABASE NAME=" + scratch.name(), "USER NAME=" + TestCluster::operatorRole(), "DEFAULT COMPANY=3"});
    // `afterConnect` must run exactly once, after the automatic login.
    db.afterConnect = [&] { ran << "after"; };
    Query q("select current_database() as d", &db);
    q.open();   // no handle yet: the connection logs in by itself
    EXPECT_EQ(q.asString("d"), scratch.name());
    EXPECT_EQ(ran, QStringList{"after"});

    Database bad;
    bad.setParams({"DATABASE NAME=" + scratch.name(), "USER NAME=" + TestCluster::operatorRole(), "PASSWORD=errada"});
    // A wrong password makes `open` throw.
    EXPECT_THROW(bad.open(), DatabaseError);
}

TEST(DatabaseLogin, DataModuleLoginTakesTheGroupRoleAndTheDefaultCompany)
{
    ScratchDatabase scratch;
    struct Case { QString company; double expected; };
    // A non-numeric company or none at all falls back to company 1.
    for (const Case &c : {Case{"3", 3}, Case{"abc", 1}, Case{"", 1}}) {
        TDataModule_Library dm;
        QStringList params{"DATABASE NAME=" + scratch.name(), "USER NAME=" + TestCluster::operatorRole()};
        if (!c.company.isEmpty())
            params << "DEFAULT COMPANY=" + c.company;
        dm.Database1.setParams(params);
        Query q("select norda.pkg_norda_get_empresa() e, current_user u, session_user s", &dm.Database1);
        q.open();
        EXPECT_EQ(q.asFloat("e"), c.expected) << c.company.toStdString();
        EXPECT_EQ(q.asString("u"), QStringLiteral("norda_user"));
        // `current_user` is the group role while `session_user` stays the login role, so the login
        // switched roles after connecting.
        EXPECT_EQ(q.asString("s"), TestCluster::operatorRole());
    }
}
