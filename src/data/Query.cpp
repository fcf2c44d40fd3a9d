#include "Query.h"

#include "DatabaseError.h"
#include "TDataModule_Library.h"

#include <charconv>
#include <cmath>

namespace {

bool isNameChar(QChar c)
{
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
            if (tagEnd < 0) { out += QStringView(sql).mid(i); break; }
            const QString tag = sql.mid(i, tagEnd - i + 1);
            bool plainTag = true;
            for (int k = 1; k < tag.size() - 1; ++k)
                plainTag = plainTag && isNameChar(tag[k]);
            if (!plainTag) { out += c; ++i; continue; }
            int close = sql.indexOf(tag, tagEnd + 1);
            close = close < 0 ? n : close + tag.size();
            out += QStringView(sql).mid(i, close - i);
            i = close;
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && (sql[i + 1] == QLatin1Char(':') || sql[i + 1] == QLatin1Char('='))) {
                out += QStringView(sql).mid(i, 2);
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            if (j == i + 1) { out += c; ++i; continue; }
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
    if (!std::isfinite(v))
        throw ModuleError(QStringLiteral("Valor numérico inválido para parâmetro."));
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(res.ptr - buf));
}

// Oids of the built-in types we send and read.
enum : Oid {
    OidBool = 16, OidBytea = 17, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidText = 25,
    OidOid = 26, OidFloat4 = 700, OidFloat8 = 701, OidBpchar = 1042, OidVarchar = 1043,
    OidDate = 1082, OidTime = 1083, OidTimestamp = 1114, OidTimestamptz = 1184, OidNumeric = 1700
};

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
    return m_database ? m_database : &TDataModule_Library::instance()->Database1;
}

void Query::setSql(const QString &text)
{
    m_lines = text.split(QLatin1Char('\n'));
}

void Query::prepare()
{
    const QString text = sqlText();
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
    m_values.insert(name.toUpper(), value);
}

QVariant Query::param(const QString &name) const
{
    return m_values.value(name.toUpper());
}

Database::Result Query::run()
{
    prepare();
    const int n = m_paramOrder.size();
    QVector<QByteArray> texts(n);
    QVector<const char *> values(n, nullptr);
    QVector<Oid> types(n, 0);
    for (int i = 0; i < n; ++i) {
        const QVariant v = m_values.value(m_paramOrder[i]);
        if (v.isNull() || !v.isValid())
            continue;
        if (v.metaType() == QMetaType::fromType<Weight>()) {
            texts[i] = v.value<Weight>().toString().toLatin1(); types[i] = OidNumeric;
            values[i] = texts[i].constData();
            continue;
        }
        switch (v.typeId()) {
        case QMetaType::Bool:
            texts[i] = v.toBool() ? "1" : "0"; types[i] = OidInt8; break;
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
            texts[i] = v.toString().toLatin1(); types[i] = OidInt8; break;
        case QMetaType::Double: case QMetaType::Float:
            texts[i] = doubleText(v.toDouble()); types[i] = OidNumeric; break;
        case QMetaType::QDate:
            texts[i] = v.toDate().toString(Qt::ISODate).toLatin1(); types[i] = OidDate; break;
        case QMetaType::QDateTime:
            texts[i] = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
            types[i] = OidTimestamp; break;
        case QMetaType::QTime:
            texts[i] = v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1(); types[i] = OidTime; break;
        case QMetaType::QByteArray:
            texts[i] = "\\x" + v.toByteArray().toHex(); types[i] = OidBytea; break;
        default:
            // Text goes untyped, as a literal would: the server reads it in the column's type.
            texts[i] = v.toString().toUtf8(); types[i] = 0; break;
        }
        values[i] = texts[i].constData();
    }
    return database()->exec(m_boundSql, n, types.constData(), values.constData());
}

void Query::open()
{
    close();
    Database *db = database();
    std::lock_guard lock(db->mutex());
    m_result = run();
    m_rows = PQntuples(m_result.get());
    m_row = 0;
    m_bof = true;
    const char *affected = PQcmdTuples(m_result.get());
    m_rowsAffected = affected && *affected ? atoi(affected) : 0;
    const int columns = PQnfields(m_result.get());
    m_fieldIndex.clear();
    for (int c = columns - 1; c >= 0; --c)
        m_fieldIndex.insert(QString::fromUtf8(PQfname(m_result.get(), c)).toLower(), c);
    db->registerDataset(this);
}

void Query::close()
{
    if (!m_result)
        return;
    database()->unregisterDataset(this);
    m_result.reset();
    m_fieldIndex.clear();
    m_rows = m_row = 0;
    m_bof = true;
}

void Query::execSql()
{
    close();
    Database::Result r = run();
    const char *affected = PQcmdTuples(r.get());
    m_rowsAffected = affected && *affected ? atoi(affected) : 0;
}

void Query::setRecNo(int row)
{
    m_row = qBound(0, row, qMax(0, m_rows));
    m_bof = m_row == 0;
}

void Query::first() { m_row = 0; m_bof = true; }
void Query::next()
{
    if (m_row < m_rows)
        ++m_row;
    m_bof = false;
}
void Query::prior()
{
    if (m_row > 0) {
        --m_row;
        m_bof = false;
    } else {
        m_bof = true;
    }
}
void Query::last() { m_row = qMax(0, m_rows - 1); m_bof = m_rows == 0; }

int Query::fieldCount() const { return m_result ? PQnfields(m_result.get()) : 0; }

QString Query::fieldName(int column) const
{
    return m_result ? QString::fromUtf8(PQfname(m_result.get(), column)) : QString();
}

int Query::fieldIndex(const QString &name) const
{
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

QVariant Query::fromText(const char *text, int length, Oid type)
{
    switch (typeOf(type)) {
    case QMetaType::Bool: return QVariant(text[0] == 't');
    case QMetaType::LongLong: return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case QMetaType::Double: return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case QMetaType::QDate: return QVariant(QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate));
    case QMetaType::QTime: return QVariant(QTime::fromString(QString::fromLatin1(text, length), Qt::ISODateWithMs));
    case QMetaType::QDateTime: {
        QString s = QString::fromLatin1(text, length);
        s[10] = QLatin1Char('T');
        return QVariant(QDateTime::fromString(s, Qt::ISODateWithMs));
    }
    case QMetaType::QByteArray: {
        size_t len = 0;
        unsigned char *raw = PQunescapeBytea(reinterpret_cast<const unsigned char *>(text), &len);
        QByteArray bytes(reinterpret_cast<const char *>(raw), int(len));
        PQfreemem(raw);
        return QVariant(bytes);
    }
    default: return QVariant(QString::fromUtf8(text, length));
    }
}

QVariant Query::valueAt(int row, int column) const
{
    if (!m_result || row < 0 || row >= m_rows || column < 0 || column >= fieldCount())
        return QVariant();
    const Oid type = PQftype(m_result.get(), column);
    if (PQgetisnull(m_result.get(), row, column))
        return QVariant(QMetaType(typeOf(type)));
    return fromText(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column), type);
}

QVariant Query::value(int column) const { return valueAt(m_row, column); }
QVariant Query::value(const QString &name) const { return valueAt(m_row, requireField(name)); }

QString Query::asString(const QString &name) const
{
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}
double Query::asFloat(const QString &name) const { return value(name).toDouble(); }
Weight Query::asWeight(const QString &name) const { return Weight::fromNumericText(asString(name)); }
qlonglong Query::asInteger(const QString &name) const { return std::llround(value(name).toDouble()); }
QDateTime Query::asDateTime(const QString &name) const { return value(name).toDateTime(); }
