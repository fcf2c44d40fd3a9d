#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <libpq-fe.h>

class DatabaseError;
class Query;

// The module's one connection. Normally it adopts the host's open PGconn and
// never closes it; it can also log in by itself from its parameter list.
// Every statement (and every walk over a live result) takes the same lock,
// so the label worker can share the connection with the user-interface thread.
class Database
{
public:
    explicit Database(const QString &databaseName = QStringLiteral("Data_Base"));
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &databaseName() const { return m_databaseName; }

    // Takes a handle the caller keeps owning. nullptr releases it.
    void adoptHandle(PGconn *conn);
    PGconn *handle() const { return m_conn; }
    // True when the connection was opened by the module itself (not adopted).
    bool ownsHandle() const { return m_ownsConn; }
    bool connected() const;

    // "NAME=value" lines, as the host handed them over.
    QStringList params() const { return m_params; }
    void setParams(const QStringList &params) { m_params = params; }
    QString param(const QString &name) const;

    // Logs in from the parameter list when there is no handle, then runs afterConnect.
    void open();
    // Sets this session's lock and statement time limits (after a login, an adoption
    // or a reset). A row another station keeps locked fails the statement after
    // lockTimeoutSeconds instead of freezing the station.
    void applySessionSettings();
    int lockTimeoutSeconds() const;
    int statementTimeoutSeconds() const;
    // Closes every open dataset, then drops the handle (closing it only when we opened it).
    void close();
    std::function<void()> afterConnect;
    // Restores what the session held (company, role) after a lost connection was re-established.
    std::function<void()> afterReset;
    // Counts the times the connection was re-established; a transaction begun
    // under an older count was lost with its session.
    quint64 generation() const { return m_generation; }

    void startTransactionUnlessRunning();
    void startTransaction();
    // Throws DatabaseError when the server did not commit (the transaction had failed).
    void commit();
    void rollback();
    bool inTransaction() const;

    // Runs fn so that a failure inside it does not abort a caller's open transaction.
    template <typename Fn> auto guardedBySavepoint(Fn fn);

    // Runs one statement with positional parameters already bound; throws DatabaseError.
    // The result is owned by the caller.
    struct ResultDeleter { void operator()(PGresult *r) const { PQclear(r); } };
    using Result = std::unique_ptr<PGresult, ResultDeleter>;
    Result exec(const QByteArray &sql, int nParams = 0, const Oid *types = nullptr,
                const char *const *values = nullptr);
    // The same through a statement of this session prepared on its first run: the server
    // parses it once and may keep its plan. For the few statements run again and again
    // (never for text built anew each time: each one stays prepared in the session).
    Result execPrepared(const QByteArray &sql, int nParams, const Oid *types, const char *const *values);

    // Prepared statements run one after the other in a single round trip (reads refreshed
    // together). The first that fails throws, as execPrepared would.
    struct Statement
    {
        QByteArray sql;
        int nParams = 0;
        const Oid *types = nullptr;
        const char *const *values = nullptr;
    };
    std::vector<Result> execPreparedTogether(const std::vector<Statement> &statements);
    // COMMIT and, in its round trip, prepared statements that read after it (the station's
    // totals and history after a weighing). Throws as commit() does when nothing was
    // committed. The reads' results come back as the server gave them, never thrown: what
    // was committed stays committed. A read this session has not prepared yet is not sent
    // (preparing it inside the transaction could undo it): its result is null.
    std::vector<Result> commitTogether(const std::vector<Statement> &reads);

    std::recursive_mutex &mutex() { return m_mutex; }

    // Statements sent to the server on this connection since it was created (transaction
    // control included): the benchmarks' statement counts, and a mark of "nothing sent since".
    quint64 statementCount() const { return m_statements; }
    // Called with each statement just before it is sent (tracing, fault drills).
    std::function<void(const QByteArray &sql)> beforeStatement;
    // Called as each statement's result has come back, before it is checked (tracing).
    std::function<void()> afterStatement;

    // Datasets register themselves while open so that close() can close them.
    void registerDataset(Query *query);
    void unregisterDataset(Query *query);

    // Closes a connection we opened ourselves (used by the supervisor logins too).
    static PGconn *connectWith(const QStringList &params, QString *error);

    // Operator's texts for a lost connection.
    static QString connectionLostText();
    static QString connectionRestoredText();
    // A prepared statement whose tables changed under it failed inside a transaction.
    static QString schemaChangedText();

private:
    friend class Transaction;
    void ensureConnected();
    void resetConnection(const QByteArray &sql);
    [[noreturn]] void throwConnectionError(const QByteArray &sql, bool restored);
    // Sends one statement (send() returns its result) with the checks, counting and
    // error handling every statement gets.
    // sendAsync() sends the same without waiting, for when it follows a deferred BEGIN.
    template <typename Send, typename SendAsync> Result run(const QByteArray &sql, Send send, SendAsync sendAsync);
    void beforeSending(const QByteArray &sql);
    Result checked(const QByteArray &sql, Result r);
    static void confirmaCommit(const Result &r);
    std::vector<Result> sendTogether(const std::vector<QByteArray> &sqls, const std::vector<std::function<int()>> &sends);
    std::vector<Result> pipelined(bool begin, const std::vector<std::function<int()>> &sends);
    Result lastResult();
    QByteArray preparedName(const QByteArray &sql, int nParams, const Oid *types);
    static QByteArray preparedKey(const QByteArray &sql, int nParams, const Oid *types);
    static QByteArray nextSavepointName();
    // Deallocates the statements left behind by a change of their tables.
    void discardStalePrepared();
    void forgetPrepared(const DatabaseError &e, int tentativa, const QByteArray &sql,
                        const std::vector<Statement> &list, const std::vector<QByteArray> &names);

    QString m_databaseName;
    PGconn *m_conn = nullptr;
    bool m_ownsConn = false;
    QStringList m_params;
    QSet<Query *> m_openDatasets;
    quint64 m_generation = 0;
    bool m_resetting = false;
    // Read without the connection's lock (the station checks it while the label worker may send).
    std::atomic<quint64> m_statements{0};
    QHash<QByteArray, QByteArray> m_prepared;   // statement text and parameter types -> prepared name
    quint64 m_preparedGeneration = 0;
    quint64 m_preparedCount = 0;
    QByteArray m_preparedPrefix;
    QList<QByteArray> m_stalePrepared;          // prepared names to deallocate when the session allows
    int m_transactionDepth = 0;          // open Transaction objects
    // A Transaction began: BEGIN goes out with its first statement, saving a round trip.
    bool m_beginPending = false;
    quint64 m_transactionGeneration = 0; // generation when the outermost one began
    mutable std::recursive_mutex m_mutex;
};

template <typename Fn> auto Database::guardedBySavepoint(Fn fn)
{
    std::lock_guard lock(m_mutex);
    if (!inTransaction())
        return fn();
    const QByteArray name = nextSavepointName();
    exec("SAVEPOINT " + name);
    try {
        auto result = fn();
        exec("RELEASE SAVEPOINT " + name);
        return result;
    } catch (...) {
        exec("ROLLBACK TO SAVEPOINT " + name);
        throw;
    }
}
