#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PostgreSQL server of a test's own, on a socket in a temporary folder, for
// tests that stop and start the server (the shared cluster stays untouched).
// Run as root, the server runs as the postgres user. Local connections are trusted.
class PrivateCluster
{
public:
    PrivateCluster();   // creates and starts it; ok() tells whether that worked
    ~PrivateCluster();  // stops it; the folder goes with it
    PrivateCluster(const PrivateCluster &) = delete;
    PrivateCluster &operator=(const PrivateCluster &) = delete;

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }

    bool start();
    bool stop();
    // Connection parameters for libpq: socket folder, port, database postgres, user postgres.
    QString conninfo() const;
    QString socketDir() const { return m_dir.path(); }
    int port() const { return 5432; }

private:
    bool run(const QString &program, const QStringList &args);

    QTemporaryDir m_dir;
    QString m_bin;
    QString m_error;
};
