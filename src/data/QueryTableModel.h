#pragma once

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

class Query;

// Read-only grid model over an open Query: one row per result row, one column per field.
// Call refresh() after the query was reopened.
class QueryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit QueryTableModel(Query *query, QObject *parent = nullptr);

    Query *query() const { return m_query; }
    void refresh();

    // A query opened one page at a time: the view asks for more rows when it
    // reaches the bottom; fetch() reopens the query with more of them, and
    // canFetch() tells whether the last opening may have left rows out.
    void setFetchMore(std::function<bool()> canFetch, std::function<void()> fetch);
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Column title shown instead of the field name.
    void setCaption(const QString &field, const QString &caption);
    QString fieldName(int column) const;
    int fieldColumn(const QString &field) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString displayText(const QVariant &value);

private:
    Query *m_query;
    QHash<QString, QString> m_captions;   // lower-case field -> title
    std::function<bool()> m_canFetch;
    std::function<void()> m_fetch;
    int m_rowsBeforeFetch = -1;           // the count the view knows while more are read
};
