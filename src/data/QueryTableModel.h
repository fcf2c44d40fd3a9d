#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class Query;

// Read-only grid model over the rows of an opened Query (a snapshot taken by load()).
// Columns name query fields; numbers show with fixed decimals, dates as dd/MM/yyyy.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        int decimals = -1;                 // numbers: fixed decimals, -1 as they come
        QString dateFormat = QStringLiteral("dd/MM/yyyy");
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit QueryTableModel(QObject *parent = nullptr);

    // Without columns every field of the query is shown under its own name.
    void setColumns(const QVector<Column> &columns);
    const QVector<Column> &columns() const { return m_columns; }
    void load(const Query &query);
    void clear();

    QVariant rawValue(int row, const QString &field) const;
    int fieldIndex(const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString displayText(const QVariant &value, const Column &column);

private:
    QVector<Column> m_columns;
    QStringList m_fields;                  // field names of the loaded query
    QVector<int> m_columnField;            // column -> field index
    QVector<QVector<QVariant>> m_rows;
    void mapColumns();
};
