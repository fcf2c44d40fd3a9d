#pragma once

#include <QByteArray>
#include <QVector>
#include <mutex>

class Database;
class Query;

// A unit of work on the module's connection, ended by the code that began it.
// Outside any transaction it runs BEGIN ... COMMIT; inside a caller's
// transaction it runs under a savepoint, so its failure undoes only its own
// statements. It rolls back unless commit() was called and returned, and
// commit() throws DatabaseError when the server did not commit (a transaction
// that had already failed answers COMMIT with ROLLBACK).
// While it lives it holds the connection's lock: another thread (the label
// worker) never has a statement run inside it.
class Transaction
{
public:
    explicit Transaction(Database &database);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();
    // The same, opening prepared reads in the COMMIT's round trip (Query::commitAndOpen).
    // Inside a caller's transaction nothing is committed yet: the reads stay closed.
    void commit(const QVector<Query *> &reads);
    void rollback();
    bool isNested() const { return !m_savepoint.isEmpty(); }
    bool isActive() const { return m_active; }

private:
    Database &m_database;
    std::unique_lock<std::recursive_mutex> m_lock;
    QByteArray m_savepoint;   // empty for an outermost transaction
    bool m_active = false;
};
