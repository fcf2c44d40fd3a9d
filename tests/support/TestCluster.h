#pragma once

#include <QString>
#include <QStringList>

#include <libpq-fe.h>

// The throw-away cluster that ./run test starts, as its environment describes it.
namespace TestCluster {

QString ownerRole();
QString operatorRole();
QString supervisorRole();
// Password of a role, read from the cluster's password file.
QString password(const QString &role);
// A connection as a role to a database; fails the test on error. Caller finishes it.
PGconn *connect(const QString &database, const QString &role);
QString conninfo(const QString &database, const QString &role);
// Runs statements as the superuser on a database (administration only).
void superExec(const QString &database, const QString &sql);
// First value of the first row of a query run as the superuser, who sees past
// row-level security (to check session-private rows); empty when no row.
QString superValue(const QString &database, const QString &sql);

} // namespace TestCluster
