#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// A new connection to the bench database (./run bench sets the environment) as the role
// the variable roleVariable names, else fallbackRole.
inline PGconn *benchConnectAs(const char *roleVariable, const char *fallbackRole)
{
    const char *db = std::getenv("ENTRADA_BENCH_DB");
    const char *role = std::getenv(roleVariable);
    const std::string info = std::string("dbname=") + (db ? db : "entrada") + " user=" + (role ? role : fallbackRole);
    return PQconnectdb(info.c_str());
}

// The operator's connection to the bench database, working on the demo company as the
// host would.
inline PGconn *benchConnection()
{
    static PGconn *conn = [] {
        PGconn *c = benchConnectAs("ENTRADA_DB_OPERATOR", "operador1");
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
            std::exit(1);
        }
        PQclear(PQexec(c, "SELECT norda.pkg_norda_set_empresa(1)"));
        return c;
    }();
    return conn;
}
