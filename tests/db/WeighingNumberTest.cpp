// Weighing numbers within an order: taken under a lock of the order, unique,
// never duplicated by stations weighing into one order at the same time.
#include "PlantDb.h"

#include <atomic>
#include <thread>

namespace {

const char *const inclui =
    "SELECT numero FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem("
    "p_id_ordem_producao => 1022, p_peso => 10.125, p_sequencial_produto => 2, p_nome_terminal => 'T')";

} // namespace

class WeighingNumber : public PlantDb {};

TEST_F(WeighingNumber, TwoStationsWeighingIntoOneOrderNeverShareANumber)
{
    // Each station is its own session; each weighing is a transaction that
    // stays open a moment after numbering, as a weighing with its unit does.
    constexpr int perStation = 40;
    std::atomic<bool> go{false};
    struct Station {
        PGconn *conn = nullptr;
        QStringList numbers;
        QStringList errors;
    };
    Station stations[2];
    for (Station &s : stations)
        s.conn = db.connect(TestCluster::operatorRole());
    auto work = [&](Station &s) {
        while (!go.load())
            std::this_thread::yield();
        for (int i = 0; i < perStation; ++i) {
            PQclear(PQexec(s.conn, "BEGIN"));
            PGresult *r = PQexec(s.conn, inclui);
            if (PQresultStatus(r) == PGRES_TUPLES_OK)
                s.numbers << QString::fromLatin1(PQgetvalue(r, 0, 0));
            else
                s.errors << QString::fromUtf8(PQerrorMessage(s.conn));
            PQclear(r);
            PQclear(PQexec(s.conn, "SELECT pg_sleep(0.002)"));
            PGresult *c = PQexec(s.conn, "COMMIT");
            if (qstrcmp(PQcmdStatus(c), "COMMIT") != 0)
                s.errors << QStringLiteral("commit: ") + QString::fromLatin1(PQcmdStatus(c));
            PQclear(c);
        }
    };
    std::thread a(work, std::ref(stations[0])), b(work, std::ref(stations[1]));
    go = true;
    a.join();
    b.join();

    QSet<int> all;
    for (Station &s : stations) {
        EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
        EXPECT_EQ(s.numbers.size(), perStation);
        for (const QString &n : s.numbers)
            all.insert(n.toInt());
        PQfinish(s.conn);
    }
    // The demo order 1022 had weighing 1: the stations took 2 .. 81, each once.
    EXPECT_EQ(all.size(), 2 * perStation);
    EXPECT_EQ(value("SELECT min(numero) || '-' || max(numero) || '/' || count(DISTINCT numero) || '/' || count(*) "
                    "FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1022"),
              QStringLiteral("1-81/81/81"));
    // The order's kept totals saw every weighing of both stations.
    EXPECT_EQ(value("SELECT qtde || '/' || peso FROM norda_pec.pesagem_desossa_total WHERE id_ordem_producao = 1022"),
              value("SELECT count(*) || '/' || sum(peso) FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1022"));
}

TEST_F(WeighingNumber, FillsKeyUserAndDateAndReturnsTheStoredRow)
{
    EXPECT_EQ(rows("SELECT numero, peso, usuario = session_user, data_movimento >= LOCALTIMESTAMP(0) - interval '1 minute',"
                   " id_pesagem_desossa > 0, nome_terminal "
                   "FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem("
                   "p_id_ordem_producao => 1021, p_peso => 61.5, p_sequencial_produto => 1, p_nome_terminal => 'T1')"),
              QStringList{"4|61.5|t|t|t|T1"});
    // A caller that took its key beforehand keeps it.
    EXPECT_EQ(value("SELECT id_pesagem_desossa || '/' || numero FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem("
                    "p_id_ordem_producao => 1041, p_peso => 1, p_sequencial_produto => 3, p_id_pesagem_desossa => 777)"),
              QStringLiteral("777/2"));
    EXPECT_EQ(value("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa = 777"), "1");
    EXPECT_TRUE(error("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 9999,"
                      " p_peso => 1, p_sequencial_produto => 3)")
                    .contains("9999"));
}

TEST_F(WeighingNumber, ANumberIsUniqueWithinItsOrder)
{
    EXPECT_TRUE(error("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                      " sequencial_produto) VALUES (9001, 1, 1021, 1, 1)")
                    .contains("pesagem_desossa_ordem"));
    // The same number in another order is fine.
    run("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
        " sequencial_produto) VALUES (9002, 3, 1022, 1, 2)");
}
