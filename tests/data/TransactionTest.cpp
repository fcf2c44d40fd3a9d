// Transactions on the module's connection: a commit that did not commit is an
// error, a scoped transaction undoes what it did unless committed, and cached
// rows are written all or nothing.
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/CachedDataSet.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"

#include <gtest/gtest.h>

class TransactionTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        db->exec("create table norda.t_item (id numeric primary key, nome varchar(30));"
                 "grant select, insert, update, delete on norda.t_item to norda_user;"
                 "insert into norda.t_item values (1, 'um'), (2, 'dois')");
    }
    Database &module() { return DataModule_Library->Database1; }
    void run(const QString &sql)
    {
        Query q(sql, &module());
        q.execSql();
    }
    QString table() const
    {
        return db->scalar("select string_agg(id || ':' || nome, ',' order by id) from norda.t_item").toString();
    }
};

TEST_F(TransactionTest, CommitOfAFailedTransactionThrowsAndNothingIsWritten)
{
    module().startTransaction();
    run("insert into norda.t_item values (7, 'sete')");
    EXPECT_THROW(run("insert into norda.t_item values (1, 'repetido')"), DatabaseError);
    try {
        module().commit();
        FAIL() << "the server answered ROLLBACK, yet the commit reported success";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Nada foi gravado"))) << e.message().toStdString();
    }
    EXPECT_FALSE(module().inTransaction());
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois"));
}

TEST_F(TransactionTest, ScopedTransactionRollsBackUnlessCommitted)
{
    {
        Transaction t(module());
        run("insert into norda.t_item values (3, 'tres')");
    }
    EXPECT_FALSE(module().inTransaction());
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois")) << "left without commit: undone";

    {
        Transaction t(module());
        run("insert into norda.t_item values (3, 'tres')");
        t.commit();
    }
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres"));

    // A failed statement inside: the commit reports it and nothing stays.
    {
        Transaction t(module());
        run("insert into norda.t_item values (4, 'quatro')");
        EXPECT_THROW(run("insert into norda.t_item values (1, 'repetido')"), DatabaseError);
        EXPECT_THROW(t.commit(), DatabaseError);
    }
    EXPECT_FALSE(module().inTransaction());
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres"));
}

TEST_F(TransactionTest, InsideACallersTransactionItIsASavepoint)
{
    Transaction outer(module());
    run("insert into norda.t_item values (5, 'cinco')");
    {
        Transaction inner(module());
        EXPECT_TRUE(inner.isNested());
        run("insert into norda.t_item values (6, 'seis')");
        EXPECT_THROW(run("insert into norda.t_item values (1, 'repetido')"), DatabaseError);
    }   // the inner failure is undone, the caller's transaction goes on
    {
        Transaction inner(module());
        run("insert into norda.t_item values (8, 'oito')");
        inner.commit();
    }
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois")) << "nothing visible before the caller commits";
    outer.commit();
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,5:cinco,8:oito"));
}

class ApplyUpdatesTest : public TransactionTest
{
protected:
    void SetUp() override
    {
        TransactionTest::SetUp();
        ds.selectQuery().setSql("select id, nome from norda.t_item order by id");
        ds.insertSql = "insert into norda.t_item (id, nome) values (:ID, :NOME)";
        ds.modifySql = "update norda.t_item set nome = :NOME where id = :OLD_ID and nome = :OLD_NOME";
        ds.deleteSql = "delete from norda.t_item where id = :OLD_ID";
        ds.open();
    }
    void append(int id, const QString &nome)
    {
        ds.append();
        ds.setValue("id", id);
        ds.setValue("nome", nome);
        ds.post();
    }
    CachedDataSet ds;
};

TEST_F(ApplyUpdatesTest, AFailedInsertUndoesTheOthersAndSavingAgainWritesEachOnce)
{
    append(10, "dez");
    append(2, "repete a chave 2");
    EXPECT_THROW(ds.applyUpdates(), DatabaseError);
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois")) << "the first insert was not left behind";
    EXPECT_TRUE(ds.updatesPending());

    // The operator corrects the clashing row (new rows sit after the current one).
    ds.first();
    while (ds.value("nome").toString() != QStringLiteral("repete a chave 2") && !ds.eof())
        ds.next();
    ds.edit();
    ds.setValue("id", 11);
    ds.post();
    ds.applyUpdates();
    ds.commitUpdates();
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,10:dez,11:repete a chave 2"));
    EXPECT_FALSE(module().inTransaction());
}

TEST_F(ApplyUpdatesTest, AnUpdateOrDeleteThatTouchesNoRowRaisesAndWritesNothing)
{
    struct Case {
        const char *name;
        const char *otherSession;   // what another station did after the rows were read
        std::function<void(CachedDataSet &)> change;
    };
    const QList<Case> cases = {
        {"update of a row changed meanwhile", "update norda.t_item set nome = 'outro' where id = 1",
         [](CachedDataSet &d) { d.first(); d.edit(); d.setValue("nome", QStringLiteral("meu")); d.post(); }},
        {"update of a row deleted meanwhile", "delete from norda.t_item where id = 1",
         [](CachedDataSet &d) { d.first(); d.edit(); d.setValue("nome", QStringLiteral("meu")); d.post(); }},
        {"delete of a row deleted meanwhile", "delete from norda.t_item where id = 1",
         [](CachedDataSet &d) { d.first(); d.deleteRecord(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db->exec("delete from norda.t_item; insert into norda.t_item values (1, 'um'), (2, 'dois')");
        ds.open();
        append(12, "doze");   // written first, must go away with the failure
        c.change(ds);
        db->exec(c.otherSession);
        const QString before = table();
        EXPECT_THROW(ds.applyUpdates(), ModuleError);
        EXPECT_EQ(table(), before);
        EXPECT_TRUE(ds.updatesPending());
        EXPECT_FALSE(module().inTransaction());
    }
}

TEST_F(ApplyUpdatesTest, InsideACallersTransactionAFailureKeepsTheCallersWork)
{
    Transaction outer(module());
    run("insert into norda.t_item values (20, 'vinte')");
    append(2, "repete a chave 2");
    EXPECT_THROW(ds.applyUpdates(), DatabaseError);
    outer.commit();
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,20:vinte"));
}

// BEGIN leaves with the transaction's first statement, in one round trip: the statements
// still run inside it, a failure of that first statement is its own, a transaction
// that ran nothing sends nothing, and a session lost at that moment writes nothing.
TEST_F(TransactionTest, BeginTravelsWithTheFirstStatement)
{
    Database &m = module();
    const quint64 antes = m.statementCount();
    {
        Transaction t(m);
        EXPECT_TRUE(m.inTransaction());
        t.commit();
    }
    EXPECT_EQ(m.statementCount(), antes) << "an empty transaction sends nothing";
    EXPECT_FALSE(m.inTransaction());

    {
        Transaction t(m);
        Query q("insert into norda.t_item values (:ID, :NOME)", &m);
        q.setPrepared(true);
        q.setParam("ID", 3);
        q.setParam("NOME", "tres");
        q.execSql();
        EXPECT_EQ(PQtransactionStatus(m.handle()), PQTRANS_INTRANS);
        EXPECT_EQ(table(), QStringLiteral("1:um,2:dois")) << "not visible before the commit";
        Query agora("select (now() = statement_timestamp())::int as primeira", &m);
        agora.open();
        EXPECT_EQ(agora.asInteger("primeira"), 0) << "the transaction began before this statement";
        t.commit();
    }
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres"));

    // The first statement fails: its own error, and the transaction is undone.
    {
        Transaction t(m);
        try {
            run("insert into norda.t_item values (1, 'repetido')");
            FAIL() << "duplicate key accepted";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        }
        EXPECT_THROW(t.commit(), DatabaseError);
    }
    EXPECT_FALSE(m.inTransaction());

    // The session is cut as the transaction begins: nothing written, the next one works.
    m.beforeStatement = [&](const QByteArray &sql) {
        if (sql == "BEGIN")
            TestCluster::superExec(db->name(), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(PQbackendPID(m.handle())));
    };
    {
        Transaction t(m);
        try {
            run("insert into norda.t_item values (4, 'quatro')");
            t.commit();
            FAIL() << "a lost session reported the insert as written";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("08006"));
        }
    }
    m.beforeStatement = nullptr;
    {
        Transaction t(m);
        run("insert into norda.t_item values (5, 'cinco')");
        t.commit();
    }
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres,5:cinco"));
}

TEST_F(TransactionTest, ReadsSentWithTheCommitSeeWhatItCommittedAndNeverUndoIt)
{
    Database &m = module();
    Query nomes("select string_agg(nome, ',' order by id) as nomes from norda.t_item where id >= :DESDE", &m);
    nomes.setPrepared(true);
    nomes.setParam("DESDE", 1);
    nomes.open();   // prepared in this session, as the station's reads are by their first opening
    Query falha("select 1 / (:ZERO::int - :ZERO::int) as x", &m);
    falha.setPrepared(true);
    falha.setParam("ZERO", 0);
    Query nova("select count(*) as n from norda.t_item where id > :ID", &m);
    nova.setPrepared(true);
    nova.setParam("ID", 0);
    const auto insere = [&](int id, const char *nome) {
        Query q("insert into norda.t_item values (:ID, :NOME)", &m);
        q.setParam("ID", id);
        q.setParam("NOME", nome);
        q.execSql();
    };

    // One round trip: COMMIT, then the reads, which see the rows just committed.
    std::vector<QByteArray> enviados;
    m.beforeStatement = [&](const QByteArray &sql) { enviados.push_back(sql.left(6)); };
    {
        Transaction t(m);
        insere(3, "tres");
        enviados.clear();
        t.commit({&nomes});
        EXPECT_FALSE(m.inTransaction());
    }
    m.beforeStatement = nullptr;
    EXPECT_EQ(enviados, (std::vector<QByteArray>{"COMMIT", "select"}));
    ASSERT_TRUE(nomes.isOpen());
    EXPECT_EQ(nomes.asString("nomes"), QStringLiteral("um,dois,tres"));

    // A read that fails, or that this session has not prepared yet, is left closed: the
    // commit stands and the session goes on.
    EXPECT_THROW(falha.open(), DatabaseError);   // prepared, and fails on every run
    {
        Transaction t(m);
        insere(4, "quatro");
        EXPECT_NO_THROW(t.commit({&falha, &nova, &nomes}));
    }
    EXPECT_FALSE(falha.isOpen());
    EXPECT_FALSE(nova.isOpen()) << "not prepared before: preparing it inside the transaction could undo it";
    EXPECT_FALSE(nomes.isOpen()) << "the server skips what follows a failure in the round trip";
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres,4:quatro"));
    nomes.open();
    EXPECT_EQ(nomes.asString("nomes"), QStringLiteral("um,dois,tres,quatro"));
    nova.open();
    EXPECT_EQ(nova.asInteger("n"), 4);

    // A transaction that failed is not committed: the error as commit() gives it, nothing
    // written, the reads closed.
    {
        Transaction t(m);
        insere(5, "cinco");
        EXPECT_THROW(insere(1, "repetido"), DatabaseError);
        try {
            t.commit({&nomes});
            ADD_FAILURE() << "a failed transaction reported as committed";
        } catch (const DatabaseError &e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("25P02"));
        }
    }
    EXPECT_FALSE(nomes.isOpen());
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres,4:quatro"));

    // The session cut as the COMMIT goes: an error, nothing written, the next one works.
    m.beforeStatement = [&](const QByteArray &sql) {
        if (sql == "COMMIT")
            TestCluster::superExec(db->name(), QStringLiteral("SELECT pg_terminate_backend(%1)").arg(PQbackendPID(m.handle())));
    };
    {
        Transaction t(m);
        insere(6, "seis");
        EXPECT_THROW(t.commit({&nomes}), DatabaseError);
    }
    m.beforeStatement = nullptr;
    EXPECT_FALSE(nomes.isOpen());
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres,4:quatro"));

    // Inside a caller's transaction nothing is committed yet, so nothing is read; an empty
    // transaction sends nothing.
    {
        Transaction fora(m);
        insere(7, "sete");
        {
            Transaction dentro(m);
            insere(8, "oito");
            dentro.commit({&nomes});
            EXPECT_FALSE(nomes.isOpen());
        }
        fora.commit();
    }
    const quint64 antes = m.statementCount();
    {
        Transaction vazia(m);
        vazia.commit({&nomes});
    }
    EXPECT_EQ(m.statementCount(), antes);
    EXPECT_FALSE(nomes.isOpen());
    EXPECT_EQ(table(), QStringLiteral("1:um,2:dois,3:tres,4:quatro,7:sete,8:oito"));
}
