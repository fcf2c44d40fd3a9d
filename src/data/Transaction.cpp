#include "Transaction.h"

#include "Database.h"
#include "DatabaseError.h"
#include "Query.h"

#include <QCoreApplication>

Transaction::Transaction(Database &database) : m_database(database), m_lock(database.mutex())
{
    // Logged in first: the login's own statements must not open the transaction.
    m_database.ensureConnected();
    if (m_database.inTransaction()) {
        m_savepoint = Database::nextSavepointName();
        m_database.exec("SAVEPOINT " + m_savepoint);
    } else {
        m_database.m_beginPending = true;
    }
    if (m_database.m_transactionDepth++ == 0)
        m_database.m_transactionGeneration = m_database.generation();
    m_active = true;
}

Transaction::~Transaction()
{
    if (m_active) {
        try {
            rollback();
        } catch (...) {
            // Nothing to undo on a connection that is gone: its session ended the transaction.
        }
    }
    if (--m_database.m_transactionDepth == 0)
        m_database.m_beginPending = false;
}

void Transaction::commit()
{
    commit({});
}

void Transaction::commit(const QVector<Query *> &reads)
{
    if (!m_active)
        throw DatabaseError(QCoreApplication::translate("Database", "A transação já foi encerrada."));
    if (m_database.generation() != m_database.m_transactionGeneration)
        m_database.throwConnectionError("COMMIT", true);
    // A failed commit leaves the object active, so that it still rolls back.
    if (isNested())
        m_database.exec("RELEASE SAVEPOINT " + m_savepoint);
    else if (reads.isEmpty())
        m_database.commit();
    else
        Query::commitAndOpen(m_database, reads);
    m_active = false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    // After a reset the session holds no transaction of ours any more.
    if (m_database.generation() != m_database.m_transactionGeneration || !m_database.inTransaction())
        return;
    if (isNested()) {
        m_database.exec("ROLLBACK TO SAVEPOINT " + m_savepoint);
        m_database.exec("RELEASE SAVEPOINT " + m_savepoint);
    } else {
        m_database.rollback();
    }
}
