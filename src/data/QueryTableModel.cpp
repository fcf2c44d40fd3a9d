#include "QueryTableModel.h"

#include "Query.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>

QueryTableModel::QueryTableModel(Query *query, QObject *parent) : QAbstractTableModel(parent), m_query(query) {}

void QueryTableModel::refresh()
{
    beginResetModel();
    endResetModel();
}

void QueryTableModel::setCaption(const QString &field, const QString &caption)
{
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
    return parent.isValid() || !m_query || !m_query->isOpen() ? 0 : m_query->recordCount();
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
