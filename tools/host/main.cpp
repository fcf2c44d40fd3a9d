// entrada-host: does what the plant's host system does around the module.
// Opens the database connection as the operator, leaves the connection
// parameters in the hand-off table, loads the module and calls its exports.
#include <libpq-fe.h>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using DBSyncFn = void (*)(void *, PGconn *, void *);
using ExFn = void (*)(void *, unsigned char);
using LibExitFn = void (*)();

void usage()
{
    std::fprintf(stderr,
                 "usage: entrada-host [--db CONNINFO] [--library PATH] [--language 1|2|3]\n"
                 "                    [--company CODE]\n"
                 "  CONNINFO is a libpq connection string; PG* variables and the password\n"
                 "  file (PGPASSFILE) fill in what it leaves out.\n");
}

bool exec(PGconn *conn, const char *sql, std::vector<const char *> params)
{
    PGresult *r = PQexecParams(conn, sql, int(params.size()), nullptr, params.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    if (!ok)
        std::fprintf(stderr, "entrada-host: %s", PQerrorMessage(conn));
    PQclear(r);
    return ok;
}

// The parameters the module takes over: language, company and where it is connected.
bool writeHandOff(PGconn *conn, const std::string &language, const std::string &company)
{
    std::vector<std::pair<std::string, std::string>> params = {
        {"LANGUAGE", language}, {"DEFAULT COMPANY", company},
        {"SERVER NAME", PQhost(conn) ? PQhost(conn) : ""}, {"PORT", PQport(conn) ? PQport(conn) : ""},
        {"DATABASE NAME", PQdb(conn)}, {"USER NAME", PQuser(conn)},
    };
    // All rows or none.
    if (!exec(conn, "begin", {}))
        return false;
    bool ok = exec(conn, "delete from norda.norda_session where name like '*BDE*%'", {});
    int order = 1;
    for (const auto &p : params) {
        const std::string name = "*BDE*" + p.first, n = std::to_string(order++);
        ok = ok && exec(conn, "insert into norda.norda_session (name, n_value, c_value) values ($1, $2, $3)",
                        {name.c_str(), n.c_str(), p.second.c_str()});
    }
    if (ok) {
        PGresult *r = PQexec(conn, "commit");
        ok = PQresultStatus(r) == PGRES_COMMAND_OK && std::strcmp(PQcmdStatus(r), "COMMIT") == 0;
        PQclear(r);
        if (!ok)
            std::fprintf(stderr, "entrada-host: the connection parameters were not saved: %s", PQerrorMessage(conn));
        return ok;
    }
    PQclear(PQexec(conn, "rollback"));
    return false;
}

bool isCompanyCode(const std::string &text)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return std::stol(text) > 0;
}

bool hasDisplay()
{
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char *v = std::getenv(name);
        if (v && *v)
            return true;
    }
    return false;
}

// The plant's connection: a server that accepts and never answers fails the
// login after a while instead of hanging the workstation, and keepalives notice
// a server that vanished. The caller's connection string overrides these.
PGconn *connect(const std::string &conninfo)
{
    std::vector<const char *> keys = {"keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count"};
    std::vector<const char *> values = {"1", "30", "10", "3"};
    const char *timeout = std::getenv("PGCONNECT_TIMEOUT");
    if (!timeout || !*timeout) {
        keys.push_back("connect_timeout");
        values.push_back("10");
    }
    keys.push_back("dbname");
    values.push_back(conninfo.c_str());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    return PQconnectdbParams(keys.data(), values.data(), 1);
}

} // namespace

int main(int argc, char **argv)
{
    std::string conninfo, library = "libentrada_producao.so", language = "1", company = "1";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--db") conninfo = next();
        else if (arg == "--library") library = next();
        else if (arg == "--language") language = next();
        else if (arg == "--company") company = next();
        else if (arg == "--help" || arg == "-h") { usage(); return 0; }
        else { usage(); return 2; }
    }

    // Refuse bad arguments and a missing display before anything is written
    // to the database: a run that stops early leaves nothing behind.
    if (!isCompanyCode(company)) {
        std::fprintf(stderr, "entrada-host: --company must be a company code (a whole number above 0), not '%s'\n",
                     company.c_str());
        return 2;
    }
    if (language != "1" && language != "2" && language != "3") {
        std::fprintf(stderr, "entrada-host: --language must be 1, 2 or 3, not '%s'\n", language.c_str());
        return 2;
    }
    if (!hasDisplay()) {
        std::fprintf(stderr, "entrada-host: no display to show the module on: set DISPLAY (or WAYLAND_DISPLAY), "
                             "or QT_QPA_PLATFORM=offscreen for an unattended run\n");
        return 1;
    }

    PGconn *conn = connect(conninfo);
    if (PQstatus(conn) != CONNECTION_OK) {
        std::fprintf(stderr, "entrada-host: cannot connect to the plant database: %s", PQerrorMessage(conn));
        PQfinish(conn);
        return 1;
    }
    void *module = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        std::fprintf(stderr, "entrada-host: cannot load the module: %s\n", dlerror());
        PQfinish(conn);
        return 1;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(module, "DBSync"));
    auto open = reinterpret_cast<ExFn>(dlsym(module, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(module, "LibExit"));
    if (!dbSync || !open || !libExit) {
        std::fprintf(stderr, "entrada-host: %s does not export the module's entry points\n", library.c_str());
        dlclose(module);
        PQfinish(conn);
        return 1;
    }

    // The host works on one company at a time; the module's statements follow it.
    PGresult *company_set = PQexecParams(
        conn, "select norda.pkg_norda_set_empresa(codigo_empresa) from norda_fis.empresa where codigo_empresa = $1",
        1, nullptr, std::vector<const char *>{company.c_str()}.data(), nullptr, nullptr, 0);
    const bool companyOk = PQresultStatus(company_set) == PGRES_TUPLES_OK && PQntuples(company_set) == 1;
    if (!companyOk)
        std::fprintf(stderr, "entrada-host: cannot select company %s: %s\n", company.c_str(),
                     PQresultStatus(company_set) == PGRES_TUPLES_OK ? "no such company" : PQerrorMessage(conn));
    PQclear(company_set);
    if (!companyOk) {
        dlclose(module);
        PQfinish(conn);
        return 1;
    }
    // The rows are written only when the module is there to take them.
    if (!writeHandOff(conn, language, company)) {
        dlclose(module);
        PQfinish(conn);
        return 1;
    }
    dbSync(nullptr, conn, nullptr);
    open(nullptr, 1);
    libExit();
    dlclose(module);
    PQfinish(conn);
    return 0;
}
