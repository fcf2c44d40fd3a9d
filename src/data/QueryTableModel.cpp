#include "QueryTableModel.h"

#include "Query.h"

#include <QDateTime>
#include <QLocale>

QueryTableModel::QueryTableModel(QObject *parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setColumns(const QVector<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    mapColumns();
    endResetModel();
}

void QueryTableModel::mapColumns()
{
    if (m_columns.isEmpty()) {
        for (const QString &f : m_fields)
            m_columns.append(Column{f, f});
    }
    m_columnField.clear();
    for (const Column &c : std::as_const(m_columns))
        m_columnField << fieldIndex(c.field);
}

int QueryTableModel::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void QueryTableModel::load(const Query &query)
{
    beginResetModel();
    m_fields.clear();
    m_rows.clear();
    for (int c = 0; c < query.fieldCount(); ++c)
        m_fields << query.fieldName(c);
    m_rows.reserve(query.recordCount());
    for (int r = 0; r < query.recordCount(); ++r) {
        QVector<QVariant> row(m_fields.size());
        for (int c = 0; c < m_fields.size(); ++c)
            row[c] = query.valueAt(r, c);
        m_rows << row;
    }
    mapColumns();
    endResetModel();
}

void QueryTableModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

QVariant QueryTableModel::rawValue(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    if (row < 0 || row >= m_rows.size() || f < 0)
        return QVariant();
    return m_rows[row][f];
}

int QueryTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int QueryTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns.size();
}

QString QueryTableModel::displayText(const QVariant &value, const Column &column)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
        return column.decimals >= 0 ? QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value.toDouble(), 'f', column.decimals)
                                    : value.toString();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(column.dateFormat);
    case QMetaType::QDate:
        return value.toDate().toString(column.dateFormat);
    default:
        return value.toString();
    }
}

QVariant QueryTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return QVariant();
    const int f = m_columnField[index.column()];
    const QVariant value = f < 0 ? QVariant() : m_rows[index.row()][f];
    switch (role) {
    case Qt::DisplayRole: return displayText(value, m_columns[index.column()]);
    case Qt::EditRole: return value;
    case Qt::TextAlignmentRole: return QVariant::fromValue(m_columns[index.column()].alignment);
    default: return QVariant();
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns[section].caption;
    return QAbstractTableModel::headerData(section, orientation, role);
}
