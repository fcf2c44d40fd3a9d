#pragma once

#include "Database.h"
#include "Decimal.h"
#include "Weight.h"

#include <QDateTime>
#include <QHash>
#include <QMetaType>
#include <QStringList>
#include <QVariant>
#include <QVector>

// A statement kept as lines, with ":NAME" parameters bound as typed "$n" values.
// Opened, it holds the rows of its result and walks them like a dataset.
class Query
{
public:
    // Without a database the statement runs on the data module's connection.
    explicit Query(Database *database = nullptr);
    explicit Query(const QString &sql, Database *database = nullptr);
    ~Query();
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;

    Database *database() const;

    // The statement, one entry per line. Editing the lines is allowed at any time.
    QStringList &sql() { return m_lines; }
    const QStringList &sql() const { return m_lines; }
    void setSql(const QString &text);
    QString sqlText() const { return m_lines.join(QLatin1Char('\n')); }

    // Parameter names in the order of their first use in the statement.
    QStringList paramNames();
    // Binds a value: null, text, integer, floating-point, Decimal and Weight (exact numeric),
    // date, date-time (its own wall time), bool (as 0/1), bytes.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams() { m_values.clear(); }
    // Runs through a statement the session keeps prepared (Database::execPrepared):
    // for a statement of fixed text run again and again.
    void setPrepared(bool prepared) { m_prepared = prepared; }

    void open();
    // Opens prepared queries of one connection in a single round trip (the station's
    // totals and history after each weighing).
    static void openTogether(const QVector<Query *> &queries);
    // Commits the open transaction of db and opens the prepared queries (of db) in the
    // COMMIT's round trip, reading what was just committed. Throws as Database::commit()
    // when nothing was committed. A query that could not be read so (it failed or followed
    // a failure, or is not prepared in this session yet) is left closed: the commit stands.
    static void commitAndOpen(Database &db, const QVector<Query *> &queries);
    // Holds a result made elsewhere (PQmakeEmptyPGresult with PQsetvalue, or another
    // query's takeResult()), as if opened.
    void openResult(Database::Result result);
    // The result this query holds, which it gives up (closed).
    Database::Result takeResult();
    void close();
    bool isOpen() const { return bool(m_result); }
    // Runs a statement that returns no rows (or ignores them).
    void execSql();
    int rowsAffected() const { return m_rowsAffected; }

    int recordCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    bool eof() const { return m_rows == 0 || m_row >= m_rows; }
    bool bof() const { return m_bof; }
    int recNo() const { return m_row; }
    void setRecNo(int row);
    void first();
    void next();
    void prior();
    void last();

    int fieldCount() const;
    QString fieldName(int column) const;
    int fieldIndex(const QString &name) const;   // -1 when absent; case ignored
    QMetaType::Type fieldType(int column) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }

    // Values of the current row. An unknown field name throws ModuleError.
    QVariant value(int column) const;
    QVariant value(const QString &name) const;
    QVariant valueAt(int row, int column) const;
    bool isNull(const QString &name) const { return value(name).isNull(); }
    QString asString(const QString &name) const;
    double asFloat(const QString &name) const;
    // A numeric field as an exact weight (null reads as zero).
    Weight asWeight(const QString &name) const;
    qlonglong asInteger(const QString &name) const;
    QDateTime asDateTime(const QString &name) const;

    // The text sent to the server after binding (for error reports and tests).
    QByteArray boundSql();

    // A value from the server's text of the given type. Numeric values come as Decimal
    // (exact); the infinite dates and timestamps as the values below, which bind back
    // as 'infinity' and '-infinity'. Text that does not fit its type reads as an
    // invalid (empty) value. Never reads past length.
    static QVariant fromText(const char *text, int length, Oid type);
    // The kind of a field's values. Numeric fields are numbers (Double) whose values
    // come as Decimal.
    static QMetaType::Type typeOf(Oid type);

    // Beyond every date the server can hold, either way.
    static QDate infiniteDate();
    static QDate minusInfiniteDate();
    static QDateTime infiniteDateTime();
    static QDateTime minusInfiniteDateTime();

private:
    static QVariant nullValue(Oid type);
    void adopt(Database::Result result);
    void prepare();
    // The parameters as libpq takes them, valid while b lives.
    struct Bound
    {
        QVector<QByteArray> texts;
        QVector<const char *> values;
        QVector<Oid> types;
    };
    void bind(Bound &b);
    static std::vector<Database::Statement> boundTogether(Database &db, const QVector<Query *> &queries,
                                                          QVector<Bound> &bound);
    Database::Result run();
    int requireField(const QString &name) const;

    Database *m_database;
    QStringList m_lines;
    QString m_preparedFrom;
    QByteArray m_boundSql;
    QStringList m_paramOrder;              // $1..$n
    QHash<QString, QVariant> m_values;     // upper-case name -> value
    Database::Result m_result;
    QHash<QString, int> m_fieldIndex;      // lower-case name -> column
    int m_rows = 0;
    int m_row = 0;
    bool m_bof = true;
    int m_rowsAffected = 0;
    bool m_prepared = false;
};
