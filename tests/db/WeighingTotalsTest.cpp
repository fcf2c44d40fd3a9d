// The per-order totals of weighings that the station's totals read: whatever
// statement changes the weighings, the kept figures equal a fresh count.
#include "PlantDb.h"

namespace {

// Kept totals that differ from the weighings themselves, one line per order.
const char *const divergencias =
    "SELECT coalesce(w.id_ordem_producao, t.id_ordem_producao) || ':' || coalesce(w.qtde, 0) || '/' || coalesce(w.peso, 0)"
    "       || ' kept ' || coalesce(t.qtde, 0) || '/' || coalesce(t.peso, 0)"
    "  FROM (SELECT id_ordem_producao, count(*) qtde, sum(peso) peso FROM norda_pec.pesagem_desossa"
    "         GROUP BY id_ordem_producao) w"
    "  FULL JOIN norda_pec.pesagem_desossa_total t ON t.id_ordem_producao = w.id_ordem_producao"
    " WHERE coalesce(w.qtde, 0) <> coalesce(t.qtde, 0) OR coalesce(w.peso, 0) <> coalesce(t.peso, 0)"
    " ORDER BY 1";

} // namespace

// Checks that the kept per-order weighing totals always equal a fresh count and sum of the
// weighings, whatever statement changes them, and that those totals cannot be written directly.
// Each test runs statements against the plant database through the PlantDb fixture and then runs
// divergencias. That query full-joins the grouped weighings with the kept totals and returns one
// line per order whose count or weight differ, counting a missing side as zero. An empty result
// therefore means the two agree.
class WeighingTotals : public PlantDb {};

TEST_F(WeighingTotals, FollowEveryKindOfChange)
{
    struct Passo {
        const char *descricao;
        const char *sql;
    };
    // The steps run in order and each builds on the rows left by the ones before it. The bulk
    // insert makes rows 800001 to 800040: even n goes to order 1021 and odd n to 1041, each
    // weighing n * 0.125 (n = 3 gives 0.375 on 1041). The later updates and deletes act on those
    // rows, and the last step empties order 1041.
    const Passo passos[] = {
        {"the demo plant as loaded", "SELECT 1"},
        {"one weighing through the numbering routine",
         "SELECT 1 FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 12.345,"
         " p_sequencial_produto => 1)"},
        {"many weighings of several orders in one statement",
         "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto)"
         " SELECT 800000 + n, 500 + n, CASE WHEN n % 2 = 0 THEN 1021 ELSE 1041 END, n * 0.125, 1"
         "   FROM generate_series(1, 40) n"},
        {"a weight corrected", "UPDATE norda_pec.pesagem_desossa SET peso = peso + 0.001 WHERE id_pesagem_desossa = 800003"},
        {"a weighing moved to another order",
         "UPDATE norda_pec.pesagem_desossa SET id_ordem_producao = 1022, numero = 9001 WHERE id_pesagem_desossa = 800004"},
        {"an update that changes no weight", "UPDATE norda_pec.pesagem_desossa SET nome_terminal = 'X' WHERE numero > 500"},
        {"weighings reversed", "DELETE FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa BETWEEN 800010 AND 800020"},
        {"every weighing of an order reversed", "DELETE FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1041"},
    };
    for (const Passo &p : passos) {
        // SCOPED_TRACE names the step in any failure, because the same comparison runs after every
        // statement.
        SCOPED_TRACE(p.descricao);
        run(QString::fromUtf8(p.sql));
        EXPECT_EQ(rows(divergencias), QStringList());
    }
    // Divergencias cannot tell a missing totals row from one holding zeros, since both coalesce to
    // 0. So this checks that the row for the emptied order 1041 remains, with zero count and
    // weight.
    EXPECT_EQ(value("SELECT qtde = 0 AND peso = 0 FROM norda_pec.pesagem_desossa_total WHERE id_ordem_producao = 1041"),
              QStringLiteral("t"));
}

TEST_F(WeighingTotals, AreTheOwnersToWrite)
{
    // Operators record weighings and see the totals move, but cannot set them.
    EXPECT_FALSE(error("UPDATE norda_pec.pesagem_desossa_total SET qtde = 0").isEmpty());
    // The direct update above must fail, but a weighing recorded through the numbering routine
    // must still move the totals.
    run("SELECT 1 FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021,"
        " p_peso => 1.5, p_sequencial_produto => 1)");
    EXPECT_EQ(rows(divergencias), QStringList());
}
