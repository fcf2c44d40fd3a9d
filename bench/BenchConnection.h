#pragma once

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The operator's connection to the bench database (./run bench sets the environment),
// working on the demo company as the host would.
inline PGconn *benchConnection()
{
    static PGconn *conn = [] {
        const char *db = std::getenv("ENTRADA_BENCH_DB");
        const char *user = std::getenv("ENTRADA_DB_OPERATOR");
        const std::string info = std::string("dbname=") + (db ? db : "entrada") + " user=" + (user ? user : "operador1");
        PGconn *c = PQconnectdb(info.c_str());
        if (PQstatus(c) != CONNECTION_OK) {
            std::fprintf(stderr, "bench: %s", PQerrorMessage(c));
            std::exit(1);
        }
        PQclear(PQexec(c, "SELECT norda.pkg_norda_set_empresa(1)"));
        return c;
    }();
    return conn;
}
