#pragma once

#include <QDateTime>
#include <QObject>
#include <functional>

#include <libpq-fe.h>

// The module's life inside its host: load, attach to the host's connection,
// open the session list, release.
class EntradaModule : public QObject
{
    Q_OBJECT
public:
    // Creates the module-global objects (and the application object when the host has none).
    static void load();
    static void DBSync(PGconn *hostConnection);
    static void Ex_F_PesagemDesossa(bool modal);
    static void LibExit();

    static bool loaded();
    // True when the two clocks are more than three hours apart (the bound is inclusive).
    static bool clocksTooFarApart(const QDateTime &server, const QDateTime &local);
    // The workstation clock; tests put a fixed one in its place.
    static void setLocalClock(std::function<QDateTime()> clock);

    static QString dateFormat() { return QStringLiteral("dd/MM/yyyy"); }
};
