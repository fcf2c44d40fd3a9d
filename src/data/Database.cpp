#include "Database.h"

#include "DatabaseError.h"
#include "Query.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QVector>
#include <atomic>
#include <utility>

namespace {

// Connection defaults: a server that accepts and never answers fails the login
// after connectTimeout seconds, and a peer that vanished (cable, power) is
// noticed by TCP keepalives instead of a statement waiting forever.
const char *const connectTimeout = "10";
const char *const keepalivesIdle = "30";
const char *const keepalivesInterval = "10";
const char *const keepalivesCount = "3";

constexpr int defaultLockTimeout = 5;         // seconds
constexpr int defaultStatementTimeout = 300;  // seconds

int secondsParam(const Database &db, const char *name, int fallback)
{
    bool ok = false;
    const int v = db.param(QLatin1String(name)).trimmed().toInt(&ok);
    return ok && v > 0 ? v : fallback;
}

} // namespace

Database::Database(const QString &databaseName) : m_databaseName(databaseName) {}

Database::~Database()
{
    close();
}

void Database::adoptHandle(PGconn *conn)
{
    std::lock_guard lock(m_mutex);
    if (m_ownsConn && m_conn && m_conn != conn)
        PQfinish(m_conn);
    // Another handle is another session: the statements prepared in this one are not there.
    if (conn != m_conn) {
        m_prepared.clear();
        m_stalePrepared.clear();
    }
    m_conn = conn;
    m_ownsConn = false;
}

bool Database::connected() const
{
    std::lock_guard lock(m_mutex);
    return m_conn && PQstatus(m_conn) == CONNECTION_OK;
}

QString Database::param(const QString &name) const
{
    for (const QString &line : m_params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

// Maps the host's parameter names (and libpq's own keywords) to a libpq connection.
PGconn *Database::connectWith(const QStringList &params, QString *error)
{
    static const QList<QPair<QString, QByteArray>> names = {
        {QStringLiteral("SERVER NAME"), "host"}, {QStringLiteral("HOST"), "host"},
        {QStringLiteral("PORT"), "port"},         {QStringLiteral("DATABASE NAME"), "dbname"},
        {QStringLiteral("DBNAME"), "dbname"},     {QStringLiteral("USER NAME"), "user"},
        {QStringLiteral("USER"), "user"},         {QStringLiteral("PASSWORD"), "password"},
        {QStringLiteral("PASSFILE"), "passfile"},
    };
    QVector<QByteArray> keys, values;
    for (const QString &line : params) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = line.left(eq).trimmed().toUpper();
        for (const auto &n : names) {
            if (n.first == name) {
                keys << n.second;
                values << line.mid(eq + 1).toUtf8();
            }
        }
    }
    keys << "application_name" << "client_encoding";
    values << "entrada_producao" << "UTF8";
    keys << "keepalives" << "keepalives_idle" << "keepalives_interval" << "keepalives_count";
    values << "1" << keepalivesIdle << keepalivesInterval << keepalivesCount;
    if (qEnvironmentVariableIsEmpty("PGCONNECT_TIMEOUT")) {
        keys.prepend("connect_timeout");
        values.prepend(connectTimeout);
    }
    QVector<const char *> k, v;
    for (int i = 0; i < keys.size(); ++i) {
        k << keys[i].constData();
        v << values[i].constData();
    }
    k << nullptr;
    v << nullptr;
    PGconn *conn = PQconnectdbParams(k.constData(), v.constData(), 0);
    if (PQstatus(conn) != CONNECTION_OK) {
        if (error)
            *error = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
        PQfinish(conn);
        return nullptr;
    }
    return conn;
}

void Database::open()
{
    std::lock_guard lock(m_mutex);
    if (m_conn)
        return;
    QString error;
    PGconn *conn = connectWith(m_params, &error);
    if (!conn)
        throw DatabaseError(error, QStringLiteral("08001"));
    m_conn = conn;
    m_ownsConn = true;
    applySessionSettings();
    if (afterConnect)
        afterConnect();
}

int Database::lockTimeoutSeconds() const
{
    return secondsParam(*this, "LOCK TIMEOUT", defaultLockTimeout);
}

int Database::statementTimeoutSeconds() const
{
    return secondsParam(*this, "STATEMENT TIMEOUT", defaultStatementTimeout);
}

void Database::applySessionSettings()
{
    std::lock_guard lock(m_mutex);
    const QByteArray lockTimeout = QByteArray::number(lockTimeoutSeconds()) + "s";
    const QByteArray statementTimeout = QByteArray::number(statementTimeoutSeconds()) + "s";
    const char *values[] = {lockTimeout.constData(), statementTimeout.constData()};
    exec("SELECT set_config('lock_timeout', $1, false), set_config('statement_timeout', $2, false)", 2,
         nullptr, values);
}

QString Database::connectionLostText()
{
    return QCoreApplication::translate("Database",
                                       "Sem conexão com o banco de dados. Verifique a rede e tente novamente; "
                                       "os dados ainda não gravados continuam na tela.");
}

QString Database::schemaChangedText()
{
    return QCoreApplication::translate("Database",
                                       "O banco de dados foi atualizado enquanto a estação estava aberta. "
                                       "A última operação não foi gravada: repita-a.");
}

QString Database::connectionRestoredText()
{
    return QCoreApplication::translate("Database",
                                       "A conexão com o banco de dados caiu e foi restabelecida. "
                                       "A última operação não foi gravada: repita-a.");
}

void Database::throwConnectionError(const QByteArray &sql, bool restored)
{
    throw DatabaseError(restored ? connectionRestoredText() : connectionLostText(), QStringLiteral("08006"),
                        QString::fromUtf8(sql));
}

// Re-establishes a broken connection in place: an adopted handle stays the
// host's pointer. The session is new, so its settings are applied again.
void Database::resetConnection(const QByteArray &sql)
{
    if (m_resetting)
        throwConnectionError(sql, false);
    m_resetting = true;
    m_beginPending = false;
    struct Done { bool &flag; ~Done() { flag = false; } } done{m_resetting};
    PQreset(m_conn);
    if (PQstatus(m_conn) != CONNECTION_OK)
        throwConnectionError(sql, false);
    ++m_generation;
    try {
        applySessionSettings();
        if (afterReset)
            afterReset();
    } catch (const DatabaseError &) {
        throwConnectionError(sql, false);
    }
}

void Database::close()
{
    std::lock_guard lock(m_mutex);
    const auto open = m_openDatasets;
    for (Query *q : open)
        q->close();
    m_openDatasets.clear();
    if (m_ownsConn && m_conn)
        PQfinish(m_conn);
    m_conn = nullptr;
    m_ownsConn = false;
}

void Database::ensureConnected()
{
    if (!m_conn)
        open();
}

Database::Result Database::exec(const QByteArray &sql, int nParams, const Oid *types,
                                const char *const *values)
{
    return run(sql, [&] { return PQexecParams(m_conn, sql.constData(), nParams, types, values, nullptr, nullptr, 0); },
               [&] { return PQsendQueryParams(m_conn, sql.constData(), nParams, types, values, nullptr, nullptr, 0); });
}

QByteArray Database::preparedName(const QByteArray &sql, int nParams, const Oid *types)
{
    // Statements prepared in a session that was lost are gone with it.
    if (m_preparedGeneration != m_generation) {
        m_prepared.clear();
        m_stalePrepared.clear();
        m_preparedGeneration = m_generation;
    }
    const QByteArray key = preparedKey(sql, nParams, types);
    QByteArray name = m_prepared.value(key);
    if (!name.isEmpty())
        return name;
    // Named per connection object: a module loaded again on the host's session
    // must not meet the names its previous load prepared there.
    if (m_preparedPrefix.isEmpty())
        m_preparedPrefix = "entrada_ps_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '_';
    name = m_preparedPrefix + QByteArray::number(++m_preparedCount);
    run(sql, [&] { return PQprepare(m_conn, name.constData(), sql.constData(), nParams, types); },
        [&] { return PQsendPrepare(m_conn, name.constData(), sql.constData(), nParams, types); });
    if (m_preparedGeneration != m_generation) {
        m_prepared.clear();
        m_stalePrepared.clear();
        m_preparedGeneration = m_generation;
    }
    m_prepared.insert(key, name);
    return name;
}

QByteArray Database::preparedKey(const QByteArray &sql, int nParams, const Oid *types)
{
    QByteArray key = sql;
    if (types)
        key.append(reinterpret_cast<const char *>(types), qsizetype(sizeof(Oid)) * nParams);
    return key;
}

Database::Result Database::execPrepared(const QByteArray &sql, int nParams, const Oid *types,
                                        const char *const *values)
{
    std::lock_guard lock(m_mutex);
    ensureConnected();
    for (int tentativa = 0;; ++tentativa) {
        discardStalePrepared();
        const QByteArray name = preparedName(sql, nParams, types);
        try {
            return run(sql, [&] { return PQexecPrepared(m_conn, name.constData(), nParams, values, nullptr, nullptr, 0); },
                       [&] { return PQsendQueryPrepared(m_conn, name.constData(), nParams, values, nullptr, nullptr, 0); });
        } catch (const DatabaseError &e) {
            forgetPrepared(e, tentativa, sql, {{sql, nParams, types, nullptr}}, {name});
        }
    }
}

// A prepared statement the server no longer runs: someone deallocated the session's
// statements (DISCARD ALL), or a table, view or routine it reads changed its columns while
// the station was open (the server refuses the old plan: "cached plan must not change result
// type"). Forgotten, to be prepared again once; rethrown when that cannot help.
void Database::forgetPrepared(const DatabaseError &e, int tentativa, const QByteArray &sql,
                              const std::vector<Statement> &list, const std::vector<QByteArray> &names)
{
    const bool planoMudou = e.sqlState() == QLatin1String("0A000");
    if (tentativa > 0 || (e.sqlState() != QLatin1String("26000") && !planoMudou))
        throw e;
    for (const Statement &s : list)
        m_prepared.remove(preparedKey(s.sql, s.nParams, s.types));
    if (planoMudou)
        m_stalePrepared.append(QList<QByteArray>(names.begin(), names.end()));
    // The failure aborted the open transaction: running it again there is not possible,
    // and what the transaction wrote is lost. The caller rolls back and tells the operator;
    // the next run prepares the statement anew.
    if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
        if (planoMudou)
            throw DatabaseError(schemaChangedText(), e.sqlState(), QString::fromUtf8(sql));
        throw e;
    }
}

void Database::discardStalePrepared()
{
    if (m_stalePrepared.isEmpty() || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return;
    const QList<QByteArray> names = std::exchange(m_stalePrepared, {});
    for (const QByteArray &name : names) {
        const QByteArray sql = "DEALLOCATE " + name;
        run(sql, [&] { return PQexec(m_conn, sql.constData()); },
            [&] { return PQsendQueryParams(m_conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0); });
    }
}

std::vector<Database::Result> Database::execPreparedTogether(const std::vector<Statement> &list)
{
    std::lock_guard lock(m_mutex);
    ensureConnected();
    for (int tentativa = 0;; ++tentativa) {
        discardStalePrepared();
        std::vector<QByteArray> names;
        for (const Statement &s : list)
            names.push_back(preparedName(s.sql, s.nParams, s.types));
        std::vector<std::function<int()>> sends;
        for (std::size_t i = 0; i < list.size(); ++i)
            sends.push_back([&, i] {
                return PQsendQueryPrepared(m_conn, names[i].constData(), list[i].nParams, list[i].values, nullptr, nullptr, 0);
            });
        std::vector<QByteArray> sqls;
        for (const Statement &s : list)
            sqls.push_back(s.sql);
        try {
            beforeSending(sqls.front());
            return sendTogether(sqls, sends);
        } catch (const DatabaseError &e) {
            forgetPrepared(e, tentativa, list.front().sql, list, names);
        }
    }
}

void Database::beforeSending(const QByteArray &sql)
{
    ensureConnected();
    if (PQstatus(m_conn) == CONNECTION_BAD)
        resetConnection(sql);
    // The transaction this statement belongs to was lost with the old session:
    // running it now would write it outside that transaction.
    if (!m_resetting && m_transactionDepth > 0 && m_transactionGeneration != m_generation
        && !sql.startsWith("ROLLBACK"))
        throwConnectionError(sql, true);
}

template <typename Send, typename SendAsync>
Database::Result Database::run(const QByteArray &sql, Send send, SendAsync sendAsync)
{
    std::lock_guard lock(m_mutex);
    beforeSending(sql);
    if (m_beginPending)
        return std::move(sendTogether({sql}, {sendAsync}).front());
    ++m_statements;
    if (beforeStatement)
        beforeStatement(sql);
    return checked(sql, Result(send()));
}

// The statements in one round trip, after the deferred BEGIN when one is pending,
// counted and traced as each statement is; their results, or the first failure thrown.
std::vector<Database::Result> Database::sendTogether(const std::vector<QByteArray> &sqls,
                                                     const std::vector<std::function<int()>> &sends)
{
    const bool begin = m_beginPending;
    m_beginPending = false;
    m_statements += sqls.size() + (begin ? 1 : 0);
    if (beforeStatement) {
        if (begin)
            beforeStatement("BEGIN");
        for (const QByteArray &sql : sqls)
            beforeStatement(sql);
    }
    std::vector<Result> results = pipelined(begin, sends);
    if (begin)
        checked("BEGIN", std::move(results.front()));
    std::vector<Result> answers;
    for (std::size_t i = 0; i < sqls.size(); ++i)
        answers.push_back(checked(sqls[i], std::move(results[i + (begin ? 1 : 0)])));
    return answers;
}

// The result when the statement succeeded; otherwise the server's error, or the lost
// connection's (re-established first), as a DatabaseError.
Database::Result Database::checked(const QByteArray &sql, Result r)
{
    if (afterStatement)
        afterStatement();
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return r;
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        resetConnection(sql);
        throwConnectionError(sql, true);
    }
    QString message, state;
    if (r && st != PGRES_PIPELINE_ABORTED) {
        message = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY));
        state = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
    }
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    throw DatabaseError(message, state, QString::fromUtf8(sql));
}

// Sends BEGIN (when asked) and the statements without waiting between them, ended by
// one sync: one round trip. One result per statement sent, in order (null when it was
// not sent); after a failure the server skips the rest (aborted results).
std::vector<Database::Result> Database::pipelined(bool begin, const std::vector<std::function<int()>> &sends)
{
    std::vector<std::function<int()>> all;
    if (begin)
        all.push_back([this] { return PQsendQueryParams(m_conn, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0); });
    all.insert(all.end(), sends.begin(), sends.end());
    std::vector<Result> results(all.size());
    if (!PQenterPipelineMode(m_conn)) {
        // Not possible on this connection: one statement after the other.
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (!all[i]())
                break;
            results[i] = lastResult();
            if (PQresultStatus(results[i].get()) != PGRES_COMMAND_OK && PQresultStatus(results[i].get()) != PGRES_TUPLES_OK)
                break;
        }
        return results;
    }
    std::size_t sent = 0;
    while (sent < all.size() && all[sent]())
        ++sent;
    // Synced even after a failed send, so that the pipeline can be left.
    if (PQpipelineSync(m_conn)) {
        for (std::size_t i = 0; i < sent; ++i)
            results[i] = lastResult();
        // The sync's own result closes the pipeline.
        while (PGresult *sync = PQgetResult(m_conn)) {
            const bool fim = PQresultStatus(sync) == PGRES_PIPELINE_SYNC;
            PQclear(sync);
            if (fim)
                break;
        }
    }
    PQexitPipelineMode(m_conn);
    return results;
}

// The result of the statement sent last, read up to its end.
Database::Result Database::lastResult()
{
    Result r(PQgetResult(m_conn));
    while (PGresult *more = PQgetResult(m_conn))
        PQclear(more);
    return r;
}

void Database::startTransactionUnlessRunning()
{
    std::lock_guard lock(m_mutex);
    if (!inTransaction())
        startTransaction();
}

void Database::startTransaction() { exec("BEGIN"); }
void Database::commit()
{
    std::lock_guard lock(m_mutex);
    if (m_beginPending) {   // a transaction that ran no statement has nothing to commit
        m_beginPending = false;
        return;
    }
    confirmaCommit(exec("COMMIT"));
}

// COMMIT of a transaction that had failed answers ROLLBACK: nothing was written.
void Database::confirmaCommit(const Result &r)
{
    if (qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
        throw DatabaseError(QCoreApplication::translate("Database",
                                                        "A gravação foi desfeita pelo banco de dados: um comando "
                                                        "anterior da mesma transação falhou. Nada foi gravado."),
                            QStringLiteral("25P02"), QStringLiteral("COMMIT"));
}

std::vector<Database::Result> Database::commitTogether(const std::vector<Statement> &reads)
{
    std::lock_guard lock(m_mutex);
    std::vector<Result> answers(reads.size());
    if (m_beginPending) {   // nothing ran, nothing to commit; the reads are left to their owners
        m_beginPending = false;
        return answers;
    }
    beforeSending("COMMIT");
    std::vector<std::size_t> sent;
    std::vector<QByteArray> names;
    if (m_preparedGeneration == m_generation)
        for (std::size_t i = 0; i < reads.size(); ++i) {
            const QByteArray name = m_prepared.value(preparedKey(reads[i].sql, reads[i].nParams, reads[i].types));
            if (name.isEmpty())
                continue;
            sent.push_back(i);
            names.push_back(name);
        }
    std::vector<std::function<int()>> sends{
        [this] { return PQsendQueryParams(m_conn, "COMMIT", 0, nullptr, nullptr, nullptr, nullptr, 0); }};
    for (std::size_t k = 0; k < sent.size(); ++k)
        sends.push_back([&, k] {
            const Statement &s = reads[sent[k]];
            return PQsendQueryPrepared(m_conn, names[k].constData(), s.nParams, s.values, nullptr, nullptr, 0);
        });
    m_statements += sends.size();
    if (beforeStatement) {
        beforeStatement("COMMIT");
        for (std::size_t i : sent)
            beforeStatement(reads[i].sql);
    }
    std::vector<Result> results = pipelined(false, sends);
    confirmaCommit(checked("COMMIT", std::move(results.front())));
    for (std::size_t k = 0; k < sent.size(); ++k) {
        if (afterStatement)
            afterStatement();
        answers[sent[k]] = std::move(results[k + 1]);
    }
    return answers;
}

void Database::rollback()
{
    std::lock_guard lock(m_mutex);
    if (m_beginPending) {
        m_beginPending = false;
        return;
    }
    if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        exec("ROLLBACK");
}

bool Database::inTransaction() const
{
    std::lock_guard lock(m_mutex);
    if (m_beginPending)
        return true;
    if (!m_conn)
        return false;
    const PGTransactionStatusType st = PQtransactionStatus(m_conn);
    return st == PQTRANS_INTRANS || st == PQTRANS_INERROR || st == PQTRANS_ACTIVE;
}

void Database::registerDataset(Query *query)
{
    std::lock_guard lock(m_mutex);
    m_openDatasets.insert(query);
}

void Database::unregisterDataset(Query *query)
{
    std::lock_guard lock(m_mutex);
    m_openDatasets.remove(query);
}

QByteArray Database::nextSavepointName()
{
    static std::atomic<int> counter{0};
    return "entrada_sp_" + QByteArray::number(++counter);
}
