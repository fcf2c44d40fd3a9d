/*
 * Runs SQL through libpq's PQexec for the plant tests. Each helper uses the given connection, or
 * the operator connection op when none is given, turns failures into non-fatal gtest failures and
 * frees its result before returning. value builds on rows, while run and error call PQexec
 * themselves.
 */
#include "PlantDb.h"

namespace {

// Accepts both command and row-returning success; any other status, including the fatal error
// libpq reports for a null result, is a failure.
bool ok(PGresult *r)
{
    const auto st = PQresultStatus(r);
    return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
}

} // namespace

void PlantDb::run(const QString &sql, PGconn *conn)
{
    conn = conn ? conn : op;
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    EXPECT_TRUE(ok(r)) << PQerrorMessage(conn) << "\n" << sql.toStdString();
    PQclear(r);
}

QStringList PlantDb::rows(const QString &sql, PGconn *conn)
{
    conn = conn ? conn : op;
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    QStringList out;
    // Only a row-returning result is accepted, so a statement without rows passed to rows() fails
    // the test.
    if (PQresultStatus(r) != PGRES_TUPLES_OK) {
        ADD_FAILURE() << PQerrorMessage(conn) << "\n" << sql.toStdString();
    } else {
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList cols;
            for (int c = 0; c < PQnfields(r); ++c)
                cols << (PQgetisnull(r, i, c) ? QStringLiteral("<null>")
                                               : QString::fromUtf8(PQgetvalue(r, i, c)));
            out << cols.join(QLatin1Char('|'));
        }
    }
    PQclear(r);
    return out;
}

QString PlantDb::value(const QString &sql, PGconn *conn)
{
    const QStringList r = rows(sql, conn);
    if (r.isEmpty()) {
        ADD_FAILURE() << "no row: " << sql.toStdString();
        return {};
    }
    // Keeps the text before the first '|', so a value that itself contains '|' comes back cut
    // short.
    return r.first().section(QLatin1Char('|'), 0, 0);
}

QString PlantDb::error(const QString &sql, PGconn *conn)
{
    conn = conn ? conn : op;
    PGresult *r = PQexec(conn, sql.toUtf8().constData());
    QString msg;
    if (ok(r))
        ADD_FAILURE() << "expected an error: " << sql.toStdString();
    else
        msg = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY));
    PQclear(r);
    // Leave the connection usable after a failed explicit transaction.
    if (PQtransactionStatus(conn) == PQTRANS_INERROR)
        PQclear(PQexec(conn, "ROLLBACK"));
    return msg;
}
