/*
 * Tests Query in two ways: its SQL rewriting, and its behaviour against a live server through
 * ModuleFixture. Covered are named parameters turned into positional ones, typed values bound and
 * read back, row walking, server errors raised as DatabaseError, and several prepared queries
 * opened in one go. The static fromText decoder is also fed buffers directly, padded past the
 * value's length, so a read that overruns shows up as a wrong value. The TEST_F cases use the
 * module's connection; the plain TEST cases only rewrite SQL or decode text.
 */
#include "support/ModuleFixture.h"

#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"
#include "data/QueryTableModel.h"
#include "labels/EtiquetaZPL.h"

#include <gtest/gtest.h>

// Uses ModuleFixture unchanged for the server-backed tests.
class QueryTest : public ModuleFixture {};

TEST(QueryBinding, NamesBecomePositionalOutsideStringsCommentsAndCasts)
{
    struct Case { QString sql; QByteArray bound; QStringList names; };
    // Each name becomes $n, numbered by first appearance and matched without regard to case, so :A
    // and :a share $1. paramNames lists the names upper-cased in that order. Colons inside string
    // literals, quoted identifiers, comments and dollar-quoted bodies are left alone, as are a ::
    // cast and :=.
    const QList<Case> cases = {
        {"select :A, :b, :a", "select $1, $2, $1", {"A", "B"}},
        {"select ':x' || :y", "select ':x' || $1", {"Y"}},
        {"select 1 /* :c */ -- :d\n, :e", "select 1 /* :c */ -- :d\n, $1", {"E"}},
        {"select :v::numeric, x := 1", "select $1::numeric, x := 1", {"V"}},
        {"select \"a:b\", :1", "select \"a:b\", $1", {"1"}},
        {"do $$ begin :z; end $$", "do $$ begin :z; end $$", {}},
    };
    for (const Case &c : cases) {
        // A null database is enough here, since only the rewritten text and the names are checked.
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
    // Text shaped like SQL comes back byte for byte, so it reaches the server as a value and not
    // as part of the statement.
    q.setParam("q", QStringLiteral("o'; drop table x; --"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.asString("T"), QStringLiteral("Açougue 'x'"));
    // Lookups mix cases ("T", "I", "f") against lower-case aliases, so field names match
    // regardless of case.
    EXPECT_EQ(q.value("I").toLongLong(), 42);
    EXPECT_DOUBLE_EQ(q.value("f").toDouble(), 12.34);
    EXPECT_EQ(q.fieldType(q.fieldIndex("f")), QMetaType::Double);
    EXPECT_EQ(q.asDateTime("D"), when);
    // The NULL bound for n stays NULL through the ::text cast.
    EXPECT_TRUE(q.isNull("N"));
    EXPECT_EQ(q.asString("q"), QStringLiteral("o'; drop table x; --"));
}

TEST_F(QueryTest, WalksRowsAndReportsServerErrors)
{
    Query q("select g as n from generate_series(1, 3) g order by g");
    q.open();
    QList<qlonglong> seen;
    // eof() turns true once next() passes the last row, so the loop sees each of the three rows
    // once.
    for (; !q.eof(); q.next())
        seen << q.asInteger("N");
    EXPECT_EQ(seen, (QList<qlonglong>{1, 2, 3}));

    Query bad("select * from norda.tabela_que_nao_existe");
    try {
        bad.open();
        FAIL() << "no error";
    } catch (const DatabaseError &e) {
        // This is the server's SQLSTATE for a missing table, and the message names that table.
        EXPECT_EQ(e.sqlState(), QStringLiteral("42P01"));
        EXPECT_TRUE(e.message().contains("tabela_que_nao_existe"));
    }
}

// Prepared queries read together: each gets its own rows, a failure is the failing
// query's error and leaves the session usable, statements deallocated on the server
// are prepared again, and a transaction begun just before takes them in.
TEST_F(QueryTest, QueriesOpenedTogetherGetTheirOwnRowsAndErrors)
{
    Database &m = DataModule_Library->Database1;
    Query a("select g as n from generate_series(1, :ATE::int) g order by g", &m);
    Query b("select :TEXTO::text || '!' as t", &m);
    a.setPrepared(true);
    b.setPrepared(true);
    // le binds both parameters, opens both queries in one call and returns a's rows joined by
    // commas, then "|", then b's text, so one string shows both results.
    const auto le = [&](int ate, const QString &texto) {
        a.setParam("ATE", ate);
        b.setParam("TEXTO", texto);
        Query::openTogether({&a, &b});
        QStringList vistos;
        for (; !a.eof(); a.next())
            vistos << a.asString("N");
        return vistos.join(',') + '|' + b.asString("T");
    };
    EXPECT_EQ(le(3, "x"), QStringLiteral("1,2,3|x!"));
    // The second call reuses the prepared statements with new values; rows from the first call
    // must not linger.
    EXPECT_EQ(le(2, "y"), QStringLiteral("1,2|y!"));

    // The first fails: its own error, nothing left half-open.
    Query c("select 1 / :D::int as q", &m);
    c.setPrepared(true);
    c.setParam("D", 0);
    b.setParam("TEXTO", "z");
    try {
        Query::openTogether({&c, &b});
        FAIL() << "division by zero accepted";
    } catch (const DatabaseError &e) {
        // The division-by-zero SQLSTATE shows the error raised is c's own, not b's.
        EXPECT_EQ(e.sqlState(), QStringLiteral("22012"));
    }
    EXPECT_FALSE(c.isOpen());
    // The failure leaves no transaction open.
    EXPECT_FALSE(m.inTransaction());
    EXPECT_EQ(le(1, "w"), QStringLiteral("1|w!")) << "the session goes on after the failure";

    // This drops every prepared statement on the server, so the next le has to notice and prepare
    // them again instead of failing.
    Query("DEALLOCATE ALL", &m).execSql();
    EXPECT_EQ(le(2, "v"), QStringLiteral("1,2|v!")) << "prepared again after DEALLOCATE ALL";

    // statementCount is sampled here so the difference counts only what the transaction block
    // sends.
    const quint64 antes = m.statementCount();
    {
        Transaction t(m);
        EXPECT_EQ(le(1, "u"), QStringLiteral("1|u!"));
        // The server reports an open transaction while the block runs, so the BEGIN reached it
        // before or with the queries.
        EXPECT_EQ(PQtransactionStatus(m.handle()), PQTRANS_INTRANS);
        t.commit();
    }
    EXPECT_EQ(m.statementCount() - antes, 4u) << "BEGIN, the two queries and COMMIT";
}

// Oids of the server's types as they come in a result.
enum : Oid { kBool = 16, kDate = 1082, kTime = 1083, kTimestamp = 1114, kTimestamptz = 1184, kNumeric = 1700 };

// The value's text in a buffer of exactly its length, followed by digits that must never
// be read: a reader that runs past the length sees "99" instead of the end.
QVariant fromExactText(const QByteArray &text, Oid type)
{
    const QByteArray padded = text + "99";
    return Query::fromText(padded.constData(), int(text.size()), type);
}

TEST(QueryText, DatesAndTimesReadWithinTheirLength)
{
    using DT = QDateTime;
    struct Case { QByteArray text; Oid type; QVariant expected; };
    // BC years map to negative QDate years with no year zero, so 0001 BC gives -1, and years past
    // 9999 are kept. infinity maps to Query's sentinel values. Fractions are truncated to
    // milliseconds, so .999999 gives 999. Timestamps need seconds, timestamptz needs an offset
    // (offsets with seconds included), and a bad value gives an invalid value of the expected
    // type.
    const QList<Case> cases = {
        {"2026-03-05", kDate, QDate(2026, 3, 5)},
        {"infinity", kDate, Query::infiniteDate()},
        {"-infinity", kDate, Query::minusInfiniteDate()},
        {"0044-03-15 BC", kDate, QDate(-44, 3, 15)},
        {"0001-01-01 BC", kDate, QDate(-1, 1, 1)},
        {"12026-01-02", kDate, QDate(12026, 1, 2)},
        {"2026-02-30", kDate, QDate()},
        {"2026-03", kDate, QDate()},
        {"", kDate, QDate()},
        {"infinity", kTimestamp, Query::infiniteDateTime()},
        {"-infinity", kTimestamp, Query::minusInfiniteDateTime()},
        {"-infinity", kTimestamptz, Query::minusInfiniteDateTime()},
        {"2026-12-31 23:59:59.999999", kTimestamp, DT(QDate(2026, 12, 31), QTime(23, 59, 59, 999))},
        {"2026-12-31 23:59:59.6", kTimestamp, DT(QDate(2026, 12, 31), QTime(23, 59, 59, 600))},
        {"2026-01-02 03:04:05", kTimestamp, DT(QDate(2026, 1, 2), QTime(3, 4, 5))},
        {"0044-03-15 12:00:00 BC", kTimestamp, DT(QDate(-44, 3, 15), QTime(12, 0))},
        {"2026-01-02 03:04", kTimestamp, DT()},
        {"2026-01-02", kTimestamp, DT()},
        {"2026-01-02 03:04:05-03", kTimestamptz, DT(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::OffsetFromUTC, -3 * 3600)},
        {"2026-01-02 03:04:05.5+05:30", kTimestamptz,
         DT(QDate(2026, 1, 2), QTime(3, 4, 5, 500), Qt::OffsetFromUTC, 5 * 3600 + 1800)},
        {"1890-01-01 00:00:00+00:53:28", kTimestamptz, DT(QDate(1890, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 3208)},
        {"0044-03-15 12:00:00+00 BC", kTimestamptz, DT(QDate(-44, 3, 15), QTime(12, 0), Qt::UTC)},
        {"2026-01-02 03:04:05", kTimestamptz, DT()},
        {"07:08:09.25", kTime, QTime(7, 8, 9, 250)},
        {"07:08", kTime, QTime()},
    };
    for (const Case &c : cases) {
        const QVariant v = fromExactText(c.text, c.type);
        // The type must match even when the value is invalid, so a bad date is still a QDate and
        // not an empty variant.
        EXPECT_EQ(v.typeId(), c.expected.typeId()) << c.text.toStdString();
        // QDateTime equality compares instants, so the date and time are also checked separately;
        // this catches the right instant read with the wrong offset.
        if (c.expected.typeId() == QMetaType::QDateTime) {
            const QDateTime got = v.toDateTime(), want = c.expected.toDateTime();
            EXPECT_EQ(got.isValid(), want.isValid()) << c.text.toStdString();
            if (want.isValid()) {
                EXPECT_EQ(got, want) << c.text.toStdString() << " read " << got.toString(Qt::ISODateWithMs).toStdString();
                EXPECT_EQ(got.date(), want.date()) << c.text.toStdString();
                EXPECT_EQ(got.time(), want.time()) << c.text.toStdString();
            }
        } else {
            EXPECT_EQ(v, c.expected) << c.text.toStdString();
        }
    }
    // The infinite values lie beyond every date either way.
    EXPECT_GT(Query::infiniteDate(), QDate(5874897, 12, 31));
    EXPECT_LT(Query::minusInfiniteDate(), QDate(-4714, 11, 24));
    // A null buffer of length zero read as bool gives false rather than an invalid value.
    EXPECT_EQ(Query::fromText(nullptr, 0, kBool), QVariant(false));
}

TEST_F(QueryTest, InfiniteAndBeforeChristDatesRoundTripThroughTheServer)
{
    Query q("select 'infinity'::date a, '-infinity'::timestamp b, '0044-03-15 BC'::date c,"
            " '0044-03-15 12:30:00 BC'::timestamp d, 'infinity'::timestamptz e");
    q.open();
    // Values from the server decode to the same sentinels and BC dates as the direct fromText
    // cases.
    EXPECT_EQ(q.value("a").toDate(), Query::infiniteDate());
    EXPECT_EQ(q.value("b").toDateTime(), Query::minusInfiniteDateTime());
    EXPECT_EQ(q.value("c").toDate(), QDate(-44, 3, 15));
    EXPECT_EQ(q.value("d").toDateTime(), QDateTime(QDate(-44, 3, 15), QTime(12, 30)));
    EXPECT_EQ(q.value("e").toDateTime(), Query::infiniteDateTime());

    // Bound back, each value is the one the server sent.
    Query back("select :a = 'infinity'::date a, :b = '-infinity'::timestamp b, :c = '0044-03-15 BC'::date c,"
               " :d = '0044-03-15 12:30:00 BC'::timestamp d, :e::date is null e");
    // Each value read is bound back and compared on the server with the literal it came from. e
    // binds an invalid QDate, which must reach the server as NULL.
    for (const char *name : {"a", "b", "c", "d"})
        back.setParam(name, q.value(name));
    back.setParam("e", QDate());
    back.open();
    for (const char *name : {"a", "b", "c", "d", "e"})
        EXPECT_EQ(back.asString(name), QStringLiteral("true")) << name;
}

TEST_F(QueryTest, NumericIsReadExactlyWhereShownPrintedOrCompared)
{
    Query q("select 123456789012345678::numeric big, 3.3340::numeric(12,4) weight, -0.001::numeric small,"
            " 10.0 / 3 third, 'NaN'::numeric nan, null::numeric none, 1.28 * 0.55 product");
    q.open();
    // The 18-digit value survives every display path, label text and table cell included, where a
    // double would round its last digits.
    EXPECT_EQ(q.value("big").toString(), QStringLiteral("123456789012345678"));
    EXPECT_EQ(q.asString("big"), QStringLiteral("123456789012345678"));
    EXPECT_EQ(q.asInteger("big"), 123456789012345678LL);
    EXPECT_EQ(TextoValorEtiqueta(q.value("big")), QStringLiteral("123456789012345678"));
    EXPECT_EQ(QueryTableModel::displayText(q.value("big")), QStringLiteral("123456789012345678"));
    EXPECT_EQ(q.asString("weight"), QStringLiteral("3.334"));
    // asWeight reads the kilogram value as whole grams: 3.334 gives 3334.
    EXPECT_EQ(q.asWeight("weight").grams(), 3334);
    EXPECT_EQ(q.asString("small"), QStringLiteral("-0.001"));
    // The division result keeps the server's own digits instead of passing through a double.
    EXPECT_EQ(q.asString("third"), QStringLiteral("3.3333333333333333"));
    EXPECT_EQ(q.asString("nan"), QStringLiteral("NaN"));
    EXPECT_TRUE(q.isNull("none"));
    EXPECT_EQ(q.asWeight("none").grams(), 0);
    // A weight exactly at a limit compares equal to it.
    EXPECT_EQ(q.value("product").value<Decimal>(), *Decimal::parse(u"0.704"));
    EXPECT_EQ(q.asWeight("product"), *Weight::parse(u"0.704"));
    // Callers that want an approximate figure still get one.
    EXPECT_DOUBLE_EQ(q.asFloat("weight"), 3.334);
    EXPECT_DOUBLE_EQ(q.value("small").toDouble(), -0.001);
    // The field type still reports Double for a numeric column, although value() holds a Decimal.
    EXPECT_EQ(q.fieldType(q.fieldIndex("big")), QMetaType::Double);

    // Bound back, the exact value reaches the server unchanged.
    Query back("select :v = 123456789012345678.000000000001 same, :w::text w");
    // A double could not hold this value; a true result shows the bound text kept every digit.
    back.setParam("v", QVariant::fromValue(*Decimal::parse(u"123456789012345678.000000000001")));
    back.setParam("w", q.value("big"));
    back.open();
    EXPECT_EQ(back.asString("same"), QStringLiteral("true"));
    EXPECT_EQ(back.asString("w"), QStringLiteral("123456789012345678"));
}
