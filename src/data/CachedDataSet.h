#pragma once

#include "Query.h"

#include <QObject>
#include <QVariant>
#include <QVector>

// Rows read by a select and edited in memory; applyUpdates writes the changes
// through the insert, modify and delete statements. In those statements ":FIELD"
// is the new value and ":OLD_FIELD" the value read from the database.
class CachedDataSet : public QObject
{
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

    explicit CachedDataSet(Database *database = nullptr, QObject *parent = nullptr);

    Query &selectQuery() { return m_select; }
    QString insertSql;
    QString modifySql;
    QString deleteSql;

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // Navigation over the rows that are not deleted.
    int recordCount() const;
    int recNo() const { return m_current; }
    bool isEmpty() const { return recordCount() == 0; }
    bool eof() const { return m_eof; }
    bool hasCurrentRecord() const;
    void first();
    void next();
    void last();
    void setRecNo(int row);

    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString &name) const;
    QMetaType::Type fieldType(const QString &name) const;
    bool isBlob(const QString &name) const;

    QVariant value(const QString &name) const;
    QVariant oldValue(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    // Set when a blob field was written since the record went into edit or insert.
    bool fieldModified(const QString &name) const;

    void edit();
    void insert();
    void append() { insert(); }
    void post();
    void cancel();
    void deleteRecord();

    UpdateStatus updateStatus() const;
    bool updatesPending() const;
    void applyUpdates();
    void commitUpdates();
    void cancelUpdates();

signals:
    void stateChanged();
    void recordChanged();
    void dataChanged();

private:
    struct Row {
        QVector<QVariant> values;
        QVector<QVariant> original;
        UpdateStatus status = UpdateStatus::Unmodified;
    };
    int requireField(const QString &name) const;
    int rowIndex(int visible) const;
    Row *currentRow();
    const Row *currentRow() const;
    void setState(State s);
    void bindRow(Query &q, const Row &row) const;

    Query m_select;
    Database *m_database;
    QStringList m_fields;
    QVector<QMetaType::Type> m_types;
    QVector<Row> m_rows;
    int m_current = 0;
    bool m_eof = true;
    State m_state = State::Inactive;
    QVector<QVariant> m_buffer;       // the record being edited or inserted
    QVector<bool> m_modified;         // per field, since edit/insert
    int m_insertAt = -1;
};
