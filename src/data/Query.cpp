/*
 * Runs one statement and walks its result. The statement's ":NAME" parameters are rewritten once
 * into "$n" positions, and the set values are bound as text with a type oid each. The statement
 * goes out through Database, plainly or as a prepared statement. The PGresult is then kept with a
 * row cursor, and each field's server text is converted to a QVariant when read. A Query registers
 * with its Database while it holds a result and unregisters when the result is closed or taken.
 * The batch forms bind several prepared queries and send them in one round trip under the
 * connection's lock.
 */
#include "Query.h"

#include "DatabaseError.h"
#include "TDataModule_Library.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool isNameChar(QChar c)
{
    // "$" and "#" count as name characters besides letters, digits and underscore.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

// Finds ":NAME" outside strings, quoted names and comments; "::" (casts) and ":=" are not parameters.
// Returns the statement with "$n" in their place and the names in order of first use.
QByteArray bindNames(const QString &sql, QStringList *order)
{
    QString out;
    out.reserve(sql.size() + 8);
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted strings and quoted names are copied whole, with a doubled quote as an escape, so
        // "'it''s :x'" binds nothing; an unterminated one runs to the end.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) { j += 2; continue; }
                    break;
                }
                ++j;
            }
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // A line comment is copied up to its newline, which the main loop then copies.
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char('$') && i + 1 < n && (sql[i + 1] == QLatin1Char('$') || sql[i + 1].isLetter())
                   && (i == 0 || !isNameChar(sql[i - 1]))) {
            // Dollar-quoted body: copied as it is.
            const int tagEnd = sql.indexOf(QLatin1Char('$'), i + 1);
            // A dollar-quote starts only after a non-name character and before "$" or a letter, so
            // "a$b" and "$1" are not taken. With no closing "$" the rest is copied as it is.
            if (tagEnd < 0) { out += QStringView(sql).mid(i); break; }
            const QString tag = sql.mid(i, tagEnd - i + 1);
            bool plainTag = true;
            for (int k = 1; k < tag.size() - 1; ++k)
                plainTag = plainTag && isNameChar(tag[k]);
            // A tag like "$body$" must hold name characters only; otherwise the "$" is copied
            // alone and scanning goes on.
            if (!plainTag) { out += c; ++i; continue; }
            int close = sql.indexOf(tag, tagEnd + 1);
            // A body without its closing tag is copied to the end.
            close = close < 0 ? n : close + tag.size();
            out += QStringView(sql).mid(i, close - i);
            i = close;
        } else if (c == QLatin1Char(':')) {
            // The pair is copied together so that the second colon never starts a parameter.
            if (i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='))) {
                out += QStringView(sql).mid(i, 2);
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            // A colon with no name after it is copied as it is.
            if (j == i + 1) { out += c; ++i; continue; }
            // Names are uppercased, so "a = :x or b = :X and c = :y" becomes "a = $1 or b = $1 and
            // c = $2" with order [X, Y].
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            int index = order->indexOf(name);
            if (index < 0) { order->append(name); index = order->size() - 1; }
            out += QLatin1Char('$') + QString::number(index + 1);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out.toUtf8();
}

QByteArray doubleText(double v)
{
    // NaN and the infinities are refused, since the parameter is sent as numeric text.
    if (!std::isfinite(v))
        throw ModuleError(QStringLiteral("Valor numérico inválido para parâmetro."));
    char buf[64];
    // to_chars writes the shortest text that reads back as the same double (0.1 gives "0.1").
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(res.ptr - buf));
}

// Oids of the built-in types we send and read.
enum : Oid {
    // The server's fixed oids for these built-in types.
    OidBool = 16, OidBytea = 17, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidText = 25,
    OidOid = 26, OidFloat4 = 700, OidFloat8 = 701, OidBpchar = 1042, OidVarchar = 1043,
    OidDate = 1082, OidTime = 1083, OidTimestamp = 1114, OidTimestamptz = 1184, OidNumeric = 1700
};

// Reads the server's text of dates and times (DateStyle ISO): "2026-03-05",
// "2026-03-05 07:08:09.123456", "...-03", "...+05:30", "...+00:53:28", a " BC" suffix,
// years of more than four digits. Never reads past the given length.
class TextReader
{
public:
    // A null text or negative length gives an empty reader, and every read stays below m_end.
    TextReader(const char *text, int length) : m_p(text), m_end(text + (text ? qMax(0, length) : 0)) {}

    bool atEnd() const { return m_p == m_end; }
    bool take(char c)
    {
        if (m_p == m_end || *m_p != c)
            return false;
        ++m_p;
        return true;
    }
    bool takeText(const char *t)
    {
        const qsizetype n = qsizetype(strlen(t));
        // The literal is compared only when enough text remains.
        if (m_end - m_p < n || memcmp(m_p, t, size_t(n)) != 0)
            return false;
        m_p += n;
        return true;
    }
    // minDigits..maxDigits decimal digits.
    bool number(int minDigits, int maxDigits, qint64 *value)
    {
        qint64 v = 0;
        int n = 0;
        // Digits stop at maxDigits, so number(2, 2) on "0708" reads 7 and leaves "08". No sign is
        // read.
        while (m_p != m_end && n < maxDigits && *m_p >= '0' && *m_p <= '9') {
            v = v * 10 + (*m_p++ - '0');
            ++n;
        }
        *value = v;
        return n >= minDigits;
    }
    // ".ffffff": milliseconds, the finer digits dropped (never rounded into the next second).
    int fractionMs()
    {
        // No point means 0 ms. Only the first three digits count and shorter runs are padded: ".5"
        // gives 500 and ".123456" gives 123.
        if (!take('.'))
            return 0;
        int ms = 0, n = 0;
        while (m_p != m_end && *m_p >= '0' && *m_p <= '9') {
            if (n < 3)
                ms = ms * 10 + (*m_p - '0');
            ++n;
            ++m_p;
        }
        for (; n < 3; ++n)
            ms *= 10;
        return ms;
    }

private:
    const char *m_p;
    const char *m_end;
};

bool readDate(TextReader &r, qint64 *year, qint64 *month, qint64 *day)
{
    // The year takes 4 to 9 digits, and the month and day exactly two; their ranges are checked
    // later by QDate.
    return r.number(4, 9, year) && r.take('-') && r.number(2, 2, month) && r.take('-') && r.number(2, 2, day);
}

bool readTime(TextReader &r, QTime *time)
{
    qint64 h = 0, m = 0, s = 0;
    if (!(r.number(2, 2, &h) && r.take(':') && r.number(2, 2, &m) && r.take(':') && r.number(2, 2, &s)))
        return false;
    const int ms = r.fractionMs();
    *time = QTime(int(h), int(m), int(s), ms);
    // Out-of-range parts, such as minute 60, leave the QTime invalid and give false.
    return time->isValid();
}

// "+hh[:mm[:ss]]" or "-hh[:mm[:ss]]" as seconds east of UTC.
bool readOffset(TextReader &r, int *seconds)
{
    // A sign is required.
    int sign = 0;
    if (r.take('+'))
        sign = 1;
    else if (r.take('-'))
        sign = -1;
    else
        return false;
    qint64 h = 0, m = 0, s = 0;
    if (!r.number(2, 2, &h))
        return false;
    // Minutes and seconds are optional: "+05:30" gives 19800 and "-03" gives -10800.
    if (r.take(':')) {
        if (!r.number(2, 2, &m))
            return false;
        if (r.take(':') && !r.number(2, 2, &s))
            return false;
    }
    if (m > 59 || s > 59)
        return false;
    *seconds = sign * int(h * 3600 + m * 60 + s);
    return true;
}

// The proleptic Gregorian date; year 1 BC is year -1, as QDate counts. Dates outside
// the server's range (which the infinite values stand beyond) are refused.
QDate makeDate(qint64 year, qint64 month, qint64 day, bool bc)
{
    // QDate has no year 0, so "0044-03-15 BC" becomes year -44.
    if (year < 1 || year > 5874897)
        return QDate();
    const QDate date(int(bc ? -year : year), int(month), int(day));
    // Dates at or beyond the two sentinels are refused, so a finite text never reads as an
    // infinite value.
    if (!date.isValid() || date <= Query::minusInfiniteDate() || date >= Query::infiniteDate())
        return QDate();
    return date;
}

QDate dateFromText(const char *text, int length)
{
    TextReader r(text, length);
    qint64 y = 0, m = 0, d = 0;
    if (!readDate(r, &y, &m, &d))
        return QDate();
    // Only " BC" may follow the date; anything else gives an invalid date.
    const bool bc = r.takeText(" BC");
    return r.atEnd() ? makeDate(y, m, d, bc) : QDate();
}

QDateTime dateTimeFromText(const char *text, int length, bool withOffset)
{
    TextReader r(text, length);
    qint64 y = 0, m = 0, d = 0;
    QTime time;
    // Date and time may be separated by a space or "T".
    if (!(readDate(r, &y, &m, &d) && (r.take(' ') || r.take('T')) && readTime(r, &time)))
        return QDateTime();
    int offset = 0;
    // Timestamptz text must carry an offset, while plain timestamp text is never searched for one.
    if (withOffset && !readOffset(r, &offset))
        return QDateTime();
    const bool bc = r.takeText(" BC");
    if (!r.atEnd())
        return QDateTime();
    const QDate date = makeDate(y, m, d, bc);
    if (!date.isValid())
        return QDateTime();
    // A plain timestamp becomes a QDateTime in local time; a timestamptz keeps its offset from
    // UTC.
    return withOffset ? QDateTime(date, time, Qt::OffsetFromUTC, offset) : QDateTime(date, time);
}

QTime timeFromText(const char *text, int length)
{
    TextReader r(text, length);
    QTime time;
    return readTime(r, &time) && r.atEnd() ? time : QTime();
}

bool isText(const char *text, int length, const char *literal)
{
    // The length must match exactly, so "infinity" followed by anything else is not the literal.
    return text && length == int(strlen(literal)) && memcmp(text, literal, size_t(length)) == 0;
}

// Date text for the server: "YYYY-MM-DD", " BC" for years before 1.
QByteArray dateText(const QDate &date)
{
    // The sentinel dates go out as the server's infinity words.
    if (date >= Query::infiniteDate())
        return "infinity";
    if (date <= Query::minusInfiniteDate())
        return "-infinity";
    const int year = date.year();
    char buf[48];
    // A negative year is printed as its magnitude with " BC": year -44 gives "0044-03-15 BC".
    const int n = snprintf(buf, sizeof buf, "%04d-%02d-%02d%s", year < 0 ? -year : year, date.month(), date.day(),
                           year < 0 ? " BC" : "");
    return QByteArray(buf, n);
}

QByteArray timeText(const QTime &time)
{
    char buf[32];
    // Milliseconds are always written with three digits.
    const int n = snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", time.hour(), time.minute(), time.second(), time.msec());
    return QByteArray(buf, n);
}

// The date-time's own wall time, as the statement's timestamp.
QByteArray dateTimeText(const QDateTime &dateTime)
{
    if (dateTime >= Query::infiniteDateTime())
        return "infinity";
    if (dateTime <= Query::minusInfiniteDateTime())
        return "-infinity";
    QByteArray date = dateText(dateTime.date());
    // " BC" moves behind the time, as in "0044-03-15 12:00:00.000 BC".
    const bool bc = date.endsWith(" BC");
    if (bc)
        date.chop(3);
    return date + ' ' + timeText(dateTime.time()) + (bc ? " BC" : "");
}

} // namespace

Query::Query(Database *database) : m_database(database) {}

Query::Query(const QString &sql, Database *database) : m_database(database)
{
    setSql(sql);
}

Query::~Query()
{
    close();
}

Database *Query::database() const
{
    // Without its own database, a Query uses the library singleton's Database1.
    return m_database ? m_database : &TDataModule_Library::instance()->Database1;
}

void Query::setSql(const QString &text)
{
    // The text is kept as lines; prepare() rewrites it the next time it sees a different text.
    m_lines = text.split(QLatin1Char('\n'));
}

void Query::prepare()
{
    const QString text = sqlText();
    // The rewriting is skipped while the text is unchanged and a bound statement exists. An empty
    // bound statement is rewritten each time.
    if (text == m_preparedFrom && !m_boundSql.isEmpty())
        return;
    m_paramOrder.clear();
    m_boundSql = bindNames(text, &m_paramOrder);
    m_preparedFrom = text;
}

QStringList Query::paramNames()
{
    prepare();
    return m_paramOrder;
}

QByteArray Query::boundSql()
{
    prepare();
    return m_boundSql;
}

void Query::setParam(const QString &name, const QVariant &value)
{
    // Names are uppercased to match the names bindNames collects.
    m_values.insert(name.toUpper(), value);
}

QVariant Query::param(const QString &name) const
{
    return m_values.value(name.toUpper());
}

void Query::bind(Bound &b)
{
    prepare();
    // Three parallel arrays are built: texts own the bytes and values point into them, so b must
    // outlive any use of values. A missing, null or invalid value stays as a null pointer with oid
    // 0, which the server reads as NULL.
    const int n = m_paramOrder.size();
    b.texts = QVector<QByteArray>(n);
    b.values = QVector<const char *>(n, nullptr);
    b.types = QVector<Oid>(n, 0);
    QVector<QByteArray> &texts = b.texts;
    QVector<const char *> &values = b.values;
    QVector<Oid> &types = b.types;
    for (int i = 0; i < n; ++i) {
        const QVariant v = m_values.value(m_paramOrder[i]);
        if (v.isNull() || !v.isValid())
            continue;
        if (v.metaType() == QMetaType::fromType<Weight>()) {
            // Weight and Decimal go as exact numeric text.
            texts[i] = v.value<Weight>().toString().toLatin1(); types[i] = OidNumeric;
            values[i] = texts[i].constData();
            continue;
        }
        if (v.metaType() == QMetaType::fromType<Decimal>()) {
            texts[i] = v.value<Decimal>().toString().toLatin1(); types[i] = OidNumeric;
            values[i] = texts[i].constData();
            continue;
        }
        // A date that is no date goes as NULL rather than as text the server refuses.
        if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid())
            || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid())
            || (v.typeId() == QMetaType::QTime && !v.toTime().isValid()))
            continue;
        switch (v.typeId()) {
        case QMetaType::Bool:
            // Bool goes as "1" or "0" typed int8, and every integer width also goes as int8.
            texts[i] = v.toBool() ? "1" : "0"; types[i] = OidInt8; break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
            texts[i] = v.toString().toLatin1(); types[i] = OidInt8; break;
        case QMetaType::Double: case QMetaType::Float:
            // Doubles go as numeric text; NaN or infinity throws from doubleText.
            texts[i] = doubleText(v.toDouble()); types[i] = OidNumeric; break;
        case QMetaType::QDate:
            texts[i] = dateText(v.toDate()); types[i] = OidDate; break;
        case QMetaType::QDateTime:
            texts[i] = dateTimeText(v.toDateTime()); types[i] = OidTimestamp; break;
        case QMetaType::QTime:
            texts[i] = timeText(v.toTime()); types[i] = OidTime; break;
        case QMetaType::QByteArray:
            // Bytes go in the server's hex form: "\x" followed by two hex digits per byte.
            texts[i] = "\\x" + v.toByteArray().toHex(); types[i] = OidBytea; break;
        default:
            // Text goes untyped, as a literal would: the server reads it in the column's type.
            texts[i] = v.toString().toUtf8(); types[i] = 0; break;
        }
        // The pointer is taken once the text is in its final place in the array.
        values[i] = texts[i].constData();
    }
}

Database::Result Query::run()
{
    Bound b;
    // bind() calls prepare(), so m_boundSql matches the current text before it is sent.
    bind(b);
    const int n = b.values.size();
    if (m_prepared)
        return database()->execPrepared(m_boundSql, n, b.types.constData(), b.values.constData());
    return database()->exec(m_boundSql, n, b.types.constData(), b.values.constData());
}

// The prepared queries of db closed and bound, as statements to run together; bound keeps
// their values alive.
std::vector<Database::Statement> Query::boundTogether(Database &db, const QVector<Query *> &queries, QVector<Bound> &bound)
{
    // bound is sized once before the loop, and each Statement points into the arrays of its own
    // entry.
    bound.resize(queries.size());
    std::vector<Database::Statement> statements;
    for (int i = 0; i < queries.size(); ++i) {
        Query *q = queries[i];
        Q_ASSERT(q->m_prepared && q->database() == &db);
        // Each query is closed first, so a read that is not adopted later stays closed.
        q->close();
        q->bind(bound[i]);
        statements.push_back({q->m_boundSql, int(bound[i].values.size()), bound[i].types.constData(),
                              bound[i].values.constData()});
    }
    return statements;
}

void Query::openTogether(const QVector<Query *> &queries)
{
    if (queries.isEmpty())
        return;
    Database &db = *queries.first()->database();
    // The lock is held from sending until every result is adopted, so no other thread's statement
    // interleaves.
    std::lock_guard lock(db.mutex());
    QVector<Bound> bound;
    std::vector<Database::Result> results = db.execPreparedTogether(boundTogether(db, queries, bound));
    for (int i = 0; i < queries.size(); ++i)
        queries[i]->adopt(std::move(results[i]));
}

void Query::commitAndOpen(Database &db, const QVector<Query *> &queries)
{
    std::lock_guard lock(db.mutex());
    QVector<Bound> bound;
    std::vector<Database::Result> results = db.commitTogether(boundTogether(db, queries, bound));
    // Only reads that came back as rows are adopted. A null result (a read not yet prepared) or a
    // failed one leaves its query closed.
    for (int i = 0; i < queries.size(); ++i)
        if (results[i] && PQresultStatus(results[i].get()) == PGRES_TUPLES_OK)
            queries[i]->adopt(std::move(results[i]));
}

void Query::open()
{
    // Closing first unregisters any earlier result.
    close();
    Database *db = database();
    std::lock_guard lock(db->mutex());
    adopt(run());
}

void Query::openResult(Database::Result result)
{
    close();
    std::lock_guard lock(database()->mutex());
    adopt(std::move(result));
}

void Query::adopt(Database::Result result)
{
    Database *db = database();
    m_result = std::move(result);
    m_rows = PQntuples(m_result.get());
    m_row = 0;
    m_bof = true;
    const char *affected = PQcmdTuples(m_result.get());
    // PQcmdTuples gives an empty text for commands without a count, which reads as 0.
    m_rowsAffected = affected && *affected ? atoi(affected) : 0;
    const int columns = PQnfields(m_result.get());
    m_fieldIndex.clear();
    // Names are lowercased and inserted from last column to first, so with duplicate names the
    // leftmost column wins.
    for (int c = columns - 1; c >= 0; --c)
        m_fieldIndex.insert(QString::fromUtf8(PQfname(m_result.get(), c)).toLower(), c);
    db->registerDataset(this);
}

Database::Result Query::takeResult()
{
    // Without a result there is nothing to give and nothing is unregistered.
    if (!m_result)
        return {};
    database()->unregisterDataset(this);
    m_fieldIndex.clear();
    m_rows = m_row = 0;
    m_bof = true;
    // The caller now owns the result.
    return std::move(m_result);
}

void Query::close()
{
    takeResult();
}

void Query::execSql()
{
    close();
    // The result is freed at the end of the method, and only its affected-row count is kept.
    Database::Result r = run();
    const char *affected = PQcmdTuples(r.get());
    m_rowsAffected = affected && *affected ? atoi(affected) : 0;
}

void Query::setRecNo(int row)
{
    // The cursor is clamped to 0..m_rows, where m_rows means past the last row.
    m_row = qBound(0, row, qMax(0, m_rows));
    m_bof = m_row == 0;
}

void Query::first() { m_row = 0; m_bof = true; }
void Query::next()
{
    // next() can reach m_rows, past the end, where value() gives an invalid QVariant.
    if (m_row < m_rows)
        ++m_row;
    m_bof = false;
}
void Query::prior()
{
    // prior() at row 0 only sets bof.
    if (m_row > 0) {
        --m_row;
        m_bof = false;
    } else {
        m_bof = true;
    }
}
// On an empty result, last() leaves row 0 with bof set.
void Query::last() { m_row = qMax(0, m_rows - 1); m_bof = m_rows == 0; }

int Query::fieldCount() const { return m_result ? PQnfields(m_result.get()) : 0; }

QString Query::fieldName(int column) const
{
    return m_result ? QString::fromUtf8(PQfname(m_result.get(), column)) : QString();
}

int Query::fieldIndex(const QString &name) const
{
    // The lookup ignores case and gives -1 for a missing name.
    return m_fieldIndex.value(name.toLower(), -1);
}

int Query::requireField(const QString &name) const
{
    const int c = fieldIndex(name);
    if (c < 0)
        throw ModuleError(QStringLiteral("Campo '%1' não encontrado.").arg(name));
    return c;
}

QMetaType::Type Query::typeOf(Oid type)
{
    switch (type) {
    case OidBool: return QMetaType::Bool;
    // Every integer width maps to LongLong. Numeric reports Double, though its values are read as
    // Decimal.
    case OidInt2: case OidInt4: case OidInt8: case OidOid: return QMetaType::LongLong;
    case OidFloat4: case OidFloat8: case OidNumeric: return QMetaType::Double;
    case OidDate: return QMetaType::QDate;
    case OidTime: return QMetaType::QTime;
    case OidTimestamp: case OidTimestamptz: return QMetaType::QDateTime;
    case OidBytea: return QMetaType::QByteArray;
    default: return QMetaType::QString;
    }
}

QMetaType::Type Query::fieldType(int column) const
{
    return m_result ? typeOf(PQftype(m_result.get(), column)) : QMetaType::UnknownType;
}

// The infinite date lies one year past the last year makeDate accepts.
QDate Query::infiniteDate() { return QDate(5874898, 1, 1); }
QDate Query::minusInfiniteDate() { return QDate::fromJulianDay(-1); }
// Both infinite date-times are midnight UTC on the sentinel dates.
QDateTime Query::infiniteDateTime() { return QDateTime(infiniteDate(), QTime(0, 0), Qt::UTC); }
QDateTime Query::minusInfiniteDateTime() { return QDateTime(minusInfiniteDate(), QTime(0, 0), Qt::UTC); }

QVariant Query::nullValue(Oid type)
{
    // A null numeric is a null Decimal variant, so its type matches that of non-null values.
    if (type == OidNumeric)
        return QVariant(QMetaType::fromType<Decimal>());
    return QVariant(QMetaType(typeOf(type)));
}

QVariant Query::fromText(const char *text, int length, Oid type)
{
    // A null text is read as empty.
    if (!text || length < 0)
        length = 0;
    switch (type) {
    case OidNumeric: {
        // Exact; text that is not a number (never sent by the server) reads as null.
        const auto d = Decimal::parse(text, length);
        return d ? QVariant::fromValue(*d) : nullValue(type);
    }
    case OidDate:
        // The server's infinity words map to the sentinel dates; other text that does not read
        // gives an invalid QDate.
        if (isText(text, length, "infinity"))
            return QVariant(infiniteDate());
        if (isText(text, length, "-infinity"))
            return QVariant(minusInfiniteDate());
        return QVariant(dateFromText(text, length));
    case OidTimestamp: case OidTimestamptz:
        if (isText(text, length, "infinity"))
            return QVariant(infiniteDateTime());
        if (isText(text, length, "-infinity"))
            return QVariant(minusInfiniteDateTime());
        return QVariant(dateTimeFromText(text, length, type == OidTimestamptz));
    case OidTime:
        return QVariant(timeFromText(text, length));
    default:
        break;
    }
    switch (typeOf(type)) {
    // Only a leading 't' reads as true.
    case QMetaType::Bool: return QVariant(length > 0 && text[0] == 't');
    // Text that does not read as a number gives 0.
    case QMetaType::LongLong: return QVariant(QByteArray(text, length).toLongLong());
    case QMetaType::Double: return QVariant(QByteArray(text, length).toDouble());
    case QMetaType::QByteArray: {
        // The unescaping reads up to a terminating NUL: give it a terminated copy.
        const QByteArray escaped(text, length);
        size_t len = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(escaped.constData()), &len);
        // If the unescaping fails, the value is an empty byte array; the bytes it returns are
        // freed with PQfreemem.
        if (!raw)
            return QVariant(QByteArray());
        QByteArray bytes(reinterpret_cast<const char *>(raw), qsizetype(len));
        PQfreemem(raw);
        return QVariant(bytes);
    }
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

QVariant Query::valueAt(int row, int column) const
{
    // A row or column out of range, including the past-the-end cursor, gives an invalid QVariant.
    if (!m_result || row < 0 || row >= m_rows || column < 0 || column >= fieldCount())
        return QVariant();
    const Oid type = PQftype(m_result.get(), column);
    // SQL NULL gives a null variant of the column's type.
    if (PQgetisnull(m_result.get(), row, column))
        return nullValue(type);
    return fromText(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column), type);
}

QVariant Query::value(int column) const { return valueAt(m_row, column); }
QVariant Query::value(const QString &name) const { return valueAt(m_row, requireField(name)); }

QString Query::asString(const QString &name) const
{
    const QVariant v = value(name);
    // Dates and date-times are shown day/month/year; other values use QVariant's own text, which
    // for a Decimal is its exact text.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
double Query::asFloat(const QString &name) const { return value(name).toDouble(); }
Weight Query::asWeight(const QString &name) const { return Weight::fromNumericText(asString(name)); }
qlonglong Query::asInteger(const QString &name) const
{
    const QVariant v = value(name);
    // A Decimal rounds halves away from zero and gives 0 when out of range; any other value rounds
    // its double with llround.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toLongLong();
    return std::llround(v.toDouble());
}
QDateTime Query::asDateTime(const QString &name) const { return value(name).toDateTime(); }
