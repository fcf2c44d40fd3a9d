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
    return run(sql, [&] { return PQexecParams(m_conn, sql.constData(), nParams, types, values, nullptr, nullptr, 0); });
}

Database::Result Database::execPrepared(const QByteArray &sql, int nParams, const Oid *types,
                                        const char *const *values)
{
    std::lock_guard lock(m_mutex);
    ensureConnected();
    // Statements prepared in a session that was lost are gone with it.
    if (m_preparedGeneration != m_generation) {
        m_prepared.clear();
        m_stalePrepared.clear();
        m_preparedGeneration = m_generation;
    }
    QByteArray key = sql;
    if (types)
        key.append(reinterpret_cast<const char *>(types), qsizetype(sizeof(Oid)) * nParams);
    for (int tentativa = 0;; ++tentativa) {
        discardStalePrepared();
        QByteArray name = m_prepared.value(key);
        if (name.isEmpty()) {
            // Named per connection object: a module loaded again on the host's session
            // must not meet the names its previous load prepared there.
            if (m_preparedPrefix.isEmpty())
                m_preparedPrefix = "entrada_ps_" + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + '_';
            name = m_preparedPrefix + QByteArray::number(++m_preparedCount);
            run(sql, [&] { return PQprepare(m_conn, name.constData(), sql.constData(), nParams, types); });
            if (m_preparedGeneration != m_generation) {
                m_prepared.clear();
                m_stalePrepared.clear();
                m_preparedGeneration = m_generation;
            }
            m_prepared.insert(key, name);
        }
        try {
            return run(sql, [&] { return PQexecPrepared(m_conn, name.constData(), nParams, values, nullptr, nullptr, 0); });
        } catch (const DatabaseError &e) {
            // Someone deallocated the session's statements (DISCARD ALL), or a table, view or
            // routine the statement reads changed its columns while the station was open (the
            // server refuses to run the old plan: "cached plan must not change result type").
            // Either way the statement is prepared again, once.
            const bool planoMudou = e.sqlState() == QLatin1String("0A000");
            if (tentativa > 0 || (e.sqlState() != QLatin1String("26000") && !planoMudou))
                throw;
            m_prepared.remove(key);
            if (planoMudou)
                m_stalePrepared << name;
            // The failure aborted the open transaction: running it again there is not possible,
            // and what the transaction wrote is lost. The caller rolls back and tells the operator;
            // the next run prepares the statement anew.
            if (PQtransactionStatus(m_conn) == PQTRANS_INERROR) {
                if (planoMudou)
                    throw DatabaseError(schemaChangedText(), e.sqlState(), QString::fromUtf8(sql));
                throw;
            }
        }
    }
}

void Database::discardStalePrepared()
{
    if (m_stalePrepared.isEmpty() || PQtransactionStatus(m_conn) == PQTRANS_INERROR)
        return;
    const QList<QByteArray> names = std::exchange(m_stalePrepared, {});
    for (const QByteArray &name : names)
        run("DEALLOCATE " + name, [&] { return PQexec(m_conn, ("DEALLOCATE " + name).constData()); });
}

template <typename Send> Database::Result Database::run(const QByteArray &sql, Send send)
{
    std::lock_guard lock(m_mutex);
    ensureConnected();
    if (PQstatus(m_conn) == CONNECTION_BAD)
        resetConnection(sql);
    // The transaction this statement belongs to was lost with the old session:
    // running it now would write it outside that transaction.
    if (!m_resetting && m_transactionDepth > 0 && m_transactionGeneration != m_generation
        && !sql.startsWith("ROLLBACK"))
        throwConnectionError(sql, true);
    ++m_statements;
    if (beforeStatement)
        beforeStatement(sql);
    Result r(send());
    const ExecStatusType st = r ? PQresultStatus(r.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return r;
    if (PQstatus(m_conn) == CONNECTION_BAD) {
        resetConnection(sql);
        throwConnectionError(sql, true);
    }
    QString message, state;
    if (r) {
        message = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_MESSAGE_PRIMARY));
        state = QString::fromUtf8(PQresultErrorField(r.get(), PG_DIAG_SQLSTATE));
    }
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(m_conn)).trimmed();
    throw DatabaseError(message, state, QString::fromUtf8(sql));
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
    const Result r = exec("COMMIT");
    // COMMIT of a transaction that had failed answers ROLLBACK: nothing was written.
    if (qstrcmp(PQcmdStatus(r.get()), "COMMIT") != 0)
        throw DatabaseError(QCoreApplication::translate("Database",
                                                        "A gravação foi desfeita pelo banco de dados: um comando "
                                                        "anterior da mesma transação falhou. Nada foi gravado."),
                            QStringLiteral("25P02"), QStringLiteral("COMMIT"));
}
void Database::rollback()
{
    std::lock_guard lock(m_mutex);
    if (m_conn && PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        exec("ROLLBACK");
}

bool Database::inTransaction() const
{
    std::lock_guard lock(m_mutex);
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
