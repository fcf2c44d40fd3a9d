#include "support/ModuleFixture.h"

#include "data/DatabaseError.h"
#include "data/Query.h"

#include <gtest/gtest.h>

class QueryTest : public ModuleFixture {};

TEST(QueryBinding, NamesBecomePositionalOutsideStringsCommentsAndCasts)
{
    struct Case { QString sql; QByteArray bound; QStringList names; };
    const QList<Case> cases = {
        {"select :A, :b, :a", "select $1, $2, $1", {"A", "B"}},
        {"select ':x' || :y", "select ':x' || $1", {"Y"}},
        {"select 1 /* :c */ -- :d\n, :e", "select 1 /* :c */ -- :d\n, $1", {"E"}},
        {"select :v::numeric, x := 1", "select $1::numeric, x := 1", {"V"}},
        {"select \"a:b\", :1", "select \"a:b\", $1", {"1"}},
        {"do $$ begin :z; end $$", "do $$ begin :z; end $$", {}},
    };
    for (const Case &c : cases) {
        Query q(c.sql, nullptr);
        EXPECT_EQ(q.boundSql(), c.bound) << c.sql.toStdString();
        EXPECT_EQ(q.paramNames(), c.names) << c.sql.toStdString();
    }
}

TEST_F(QueryTest, TypedValuesRoundTrip)
{
    Query q("select :t as t, :i as i, :f as f, :d as d, :n::text as n, :q as q");
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7));
    q.setParam("t", QStringLiteral("Açougue 'x'"));
    q.setParam("i", 42);
    q.setParam("f", 12.34);
    q.setParam("d", when);
    q.setParam("n", QVariant());
    q.setParam("q", QStringLiteral("o'; drop table x; --"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asString("T"), QStringLiteral("Açougue 'x'"));
    EXPECT_EQ(q.value("I").toLongLong(), 42);
    EXPECT_DOUBLE_EQ(q.value("f").toDouble(), 12.34);
    EXPECT_EQ(q.fieldType(q.fieldIndex("f")), QMetaType::Double);
    EXPECT_EQ(q.asDateTime("D"), when);
    EXPECT_TRUE(q.isNull("N"));
    EXPECT_EQ(q.asString("q"), QStringLiteral("o'; drop table x; --"));
}

TEST_F(QueryTest, WalksRowsAndReportsServerErrors)
{
    Query q("select g as n from generate_series(1, 3) g order by g");
    q.open();
    QList<qlonglong> seen;
    for (; !q.eof(); q.next())
        seen << q.asInteger("N");
    EXPECT_EQ(seen, (QList<qlonglong>{1, 2, 3}));

    Query bad("select * from norda.tabela_que_nao_existe");
    try {
        bad.open();
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
        EXPECT_TRUE(e.message().contains("tabela_que_nao_existe"));
    }
}
