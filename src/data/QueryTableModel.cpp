/*
 * Presents an open Query's result to Qt views as a flat read-only table, reading each cell through
 * valueAt and formatting it for display. Column titles come from captions keyed by lower-case
 * field name, falling back to the field name. Rows can grow a page at a time: fetchMore runs the
 * supplied fetch, which reopens the query with more rows, then announces the added rows or resets
 * the view. Every accessor returns empty or zero while there is no query or it is closed.
 */
#include "QueryTableModel.h"

#include "Query.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

QueryTableModel::QueryTableModel(Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query) {}

void QueryTableModel::refresh()
{
    // An empty reset makes the view reread counts and cells from the query as it now stands.
    beginResetModel();
    endResetModel();
}

void QueryTableModel::setCaption(const QString &field, const QString &caption)
{
    // Stored lower-case so headerData finds the caption whatever case the field name arrives in.
    m_captions.insert(field.toLower(), caption);
}

QString QueryTableModel::fieldName(int column) const
{
    return m_query && m_query->isOpen() ? m_query->fieldName(column) : QString();
}

int QueryTableModel::fieldColumn(const QString &field) const
{
    return m_query && m_query->isOpen() ? m_query->fieldIndex(field) : -1;
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->isOpen())
        return 0;
    // m_rowsBeforeFetch is -1 except inside fetchMore, where it keeps the count the view was last
    // told until the new rows are announced.
    return m_rowsBeforeFetch >= 0 ? m_rowsBeforeFetch : m_query->recordCount();
}

void QueryTableModel::setFetchMore(std::function<bool()> canFetch, std::function<void()> fetch)
{
    m_canFetch = std::move(canFetch);
    m_fetch = std::move(fetch);
}

bool QueryTableModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_canFetch && m_fetch && m_query && m_query->isOpen() && m_canFetch();
}

void QueryTableModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const int before = rowCount();
    m_rowsBeforeFetch = before;
    // Resets m_rowsBeforeFetch to -1 on every way out, including the early return and the rethrow.
    struct Release {
        int &rows;
        ~Release() { rows = -1; }
    } release{m_rowsBeforeFetch};
    try {
        m_fetch();
    } catch (...) {
        m_rowsBeforeFetch = -1;
        refresh();
        throw;
    }
    const int after = m_query->isOpen() ? m_query->recordCount() : 0;
    // A shrunken result, e.g. a query left closed so after is 0, cannot be told as inserts, so the
    // view is reset.
    if (after < before) {
        m_rowsBeforeFetch = -1;
        refresh();
        return;
    }
    if (after > before) {
        // With before 50 and after 100, rows 50 to 99 are announced, and the old count is dropped
        // so the view reads 100 at endInsertRows.
        beginInsertRows(QModelIndex(), before, after - 1);
        m_rowsBeforeFetch = -1;
        endInsertRows();
    }
    // Rows recorded meanwhile shift the page: the rows already shown may have moved.
    if (before > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(before - 1, columnCount() - 1));
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_query || !m_query->isOpen() ? 0 : m_query->fieldCount();
}

QString QueryTableModel::displayText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDate: return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime d = value.toDateTime();
        // A date-time at exactly midnight shows as a date alone.
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::Double: return QLocale::c().toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
    default: return value.toString();
    }
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_query || !m_query->isOpen())
        return QVariant();
    const QVariant v = m_query->valueAt(index.row(), index.column());
    if (role == Qt::DisplayRole)
        return displayText(v);
    if (role == Qt::EditRole)
        return v;
    if (role == Qt::TextAlignmentRole) {
        const auto t = m_query->fieldType(index.column());
        // Alignment follows the field's type, so a numeric column stays right-aligned even in its
        // null cells.
        if (t == QMetaType::Double || t == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString name = fieldName(section);
    return m_captions.value(name.toLower(), name);
}
