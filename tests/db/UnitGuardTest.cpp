// The guards on stock label units: cancellation only through the consuming
// block's flag, deletion only on the paths that own it.
#include "PlantDb.h"

// Adds nothing to PlantDb; the tests act on the demo plant's units.
class DbUnitGuard : public PlantDb {};

namespace {

// Custom setting that the cancellation guard reads; set_config with true makes it last only until
// the end of the transaction.
const char *kFlag = "pkg_lote_entrada.v_setando_expedido_cancelado";

// Builds a full cancellation of the given unit, filling in the date and the user as well.
QString cancelStatement(int id)
{
    return QStringLiteral("UPDATE norda_pcp.lote_entrada SET data_cancelamento = CURRENT_DATE, "
                          "usuario_cancelamento = session_user, cancelado = 1 WHERE id_lote_entrada = %1")
        .arg(id);
}

} // namespace

TEST_F(DbUnitGuard, CancellationNeedsTheConsumptionFlag)
{
    // Without the flag the update is refused, and the unit stays uncancelled.
    EXPECT_TRUE(error(cancelStatement(1)).contains("só pode ser cancelada"));
    EXPECT_EQ(value("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1"), "0");

    // The weighing block: replication on, flag set around the update, both reset.
    run(QStringLiteral("BEGIN;"
                       "SELECT norda.pkg_rpl_enable_replication_mode();"
                       "SELECT set_config('%1', '1', true);"
                       "%2;"
                       "SELECT norda.pkg_rpl_disable_replication_mode();"
                       "SELECT set_config('%1', '0', true);"
                       "COMMIT")
            .arg(kFlag, cancelStatement(1)));
    // The cancellation took effect, with today's date and the operator.
    EXPECT_EQ(rows("SELECT cancelado, data_cancelamento = CURRENT_DATE, usuario_cancelamento "
                   "FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1"),
              QStringList({"1|t|" + TestCluster::operatorRole()}));

    // The flag does not outlive the transaction that set it.
    EXPECT_TRUE(error(cancelStatement(3)).contains("só pode ser cancelada"));
    // Making a unit available again needs no flag.
    run("UPDATE norda_pcp.lote_entrada SET cancelado = 0, data_cancelamento = NULL WHERE id_lote_entrada = 1");
    // Setting cancelado back to 0 succeeded without the flag.
    EXPECT_EQ(value("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1"), "0");
}

TEST_F(DbUnitGuard, ConsumingAComposedProductRecordsItsExitInstead)
{
    // The composed-product branch of the weighing block cancels the read unit
    // and records its exit in the same transaction, without the flag.
    const QString consume = QStringLiteral(
        "BEGIN;"
        "UPDATE norda_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 8;"
        "SELECT norda_pcp.pkg_lote_entrada_incluir_conta_corrente(LOCALTIMESTAMP(0), 'PRO', 8, 14.65, 5, 11, "
        "'20000008', 0, 0, 0, 1, 1, 12, 1, 1, 0, 0, '%1', NULL);"
        "COMMIT");
    // With 'E' the block is refused, and the failed transaction leaves unit 8 uncancelled.
    EXPECT_TRUE(error(consume.arg("E")).contains("só pode ser cancelada"));
    EXPECT_EQ(value("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 8"), "0");
    // With 'S' the same block commits, and the unit is cancelled.
    run(consume.arg("S"));
    EXPECT_EQ(value("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 8"), "1");
}

TEST_F(DbUnitGuard, CancellationStampsDateAndUserWhenLeftOut)
{
    // Only cancelado is set under the flag; the guard fills in the date and the user itself.
    run(QStringLiteral("BEGIN; SELECT set_config('%1', '1', true);"
                       "UPDATE norda_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 3; COMMIT")
            .arg(kFlag));
    EXPECT_EQ(rows("SELECT data_cancelamento = CURRENT_DATE, usuario_cancelamento FROM norda_pcp.lote_entrada "
                   "WHERE id_lote_entrada = 3"),
              QStringList({"t|" + TestCluster::operatorRole()}));
}

TEST_F(DbUnitGuard, AbandonedPrintingDeletesWithItsReason)
{
    // A plain delete is refused.
    EXPECT_TRUE(error("DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 7").contains("não pode ser excluída"));
    run("BEGIN;"
        "SELECT set_config('pkg_lote_entrada.v_cancelando_impressao', '1', true);"
        "SELECT set_config('pkg_lote_entrada.v_motivo_nao_impressao', 'Impressora sem papel', true);"
        "DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 7;"
        "SELECT set_config('pkg_lote_entrada.v_cancelando_impressao', '0', true);"
        "COMMIT");
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 7"), "0");
    // The deleted unit is kept in lote_entrada_excluido with its box number, the reason from the
    // setting and the operator.
    EXPECT_EQ(rows("SELECT numero_caixa, motivo, usuario FROM norda_pcp.lote_entrada_excluido"),
              QStringList({"20000007|Impressora sem papel|" + TestCluster::operatorRole()}));
}

TEST_F(DbUnitGuard, UnitsOutOfStockAreNeverDeletedWithoutTheFlag)
{
    // 13 consumed, 14 shipped.
    for (int id : {13, 14})
        EXPECT_TRUE(error(QStringLiteral("DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = %1").arg(id))
                        .contains("não está em estoque"))
            << id;
    // Both refused units are still present.
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (13, 14)"), "2");
}

TEST_F(DbUnitGuard, ReturnReversalDeletesTheUnitTheReturnCreated)
{
    // The company context is set first, then the return row is deleted before its unit, all in one
    // transaction.
    run("BEGIN;"
        "SELECT norda.pkg_norda_set_empresa(1);"
        "DELETE FROM norda_pec.entrada_desossa_retorno WHERE id_entrada_desossa_retorno = 1;"
        "DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 12;"
        "COMMIT");
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 12"), "0");
    // Deleting the return does not release any other unit.
    EXPECT_TRUE(error("BEGIN; DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 11; COMMIT")
                    .contains("não pode ser excluída"));
}

TEST_F(DbUnitGuard, PalletRegroupingReplacesTheUnitsItDeletes)
{
    // Three labels of 10 kg become one of 25 kg and one of 5 kg, in one block.
    run("BEGIN;"
        "DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (23, 24, 25);"
        "INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, "
        "  id_tabela_pcp, codigo_almoxarifado, codigo_empresa) "
        "VALUES (nextval('norda_pcp.sq_lote_entrada'), norda_pcp.pkg_lote_entrada_gera_numero_caixa(1), 1, 25, 1, 102, 1, 1),"
        "       (nextval('norda_pcp.sq_lote_entrada'), norda_pcp.pkg_lote_entrada_gera_numero_caixa(1), 1, 5, 1, 102, 1, 1);"
        "COMMIT");
    // Only the two new units remain uncancelled on row 102.
    EXPECT_EQ(rows("SELECT peso FROM norda_pcp.lote_entrada WHERE id_tabela_pcp = 102 AND cancelado = 0 ORDER BY peso"),
              QStringList({"5", "25"}));
    // Each deleted unit is archived with the reason Reagrupamento.
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.lote_entrada_excluido WHERE motivo = 'Reagrupamento'"), "3");

    // Without replacements the whole block is refused at commit.
    EXPECT_TRUE(error("BEGIN; DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 4; COMMIT")
                    .contains("não pode ser excluída"));
    // The refused commit rolled back, so unit 4 is still there.
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 4"), "1");
}

TEST_F(DbUnitGuard, ReceptionItemsCarryTheirUnit)
{
    // Inserting a reception item is enough to make a unit for it.
    run("INSERT INTO norda_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, "
        "sequencial_produto, peso, quantidade, codigo_almoxarifado) "
        "VALUES (nextval('norda_ven.sq_item_recepcao_produto'), 1, 2, 70.5, 1, 1)");
    // Joined on the item key: the same box number, weight 70.5, product 2, company 1 and especie
    // REC.
    const QStringList made = rows("SELECT i.numero_caixa = l.numero_caixa, l.peso, l.sequencial_produto, "
                                  "l.codigo_empresa, l.especie_movimento, i.id_item_recepcao_produto "
                                  "FROM norda_ven.item_recepcao_produto i "
                                  "JOIN norda_pcp.lote_entrada l USING (id_item_recepcao_produto) WHERE i.peso = 70.5");
    // Stops the test unless exactly one unit exists, since first() needs a row.
    ASSERT_EQ(made.size(), 1);
    EXPECT_TRUE(made.first().startsWith("t|70.5|2|1|REC|"));
    // section from index 5 takes the text after the fifth separator, the item key.
    const QString item = made.first().section('|', 5);

    run("DELETE FROM norda_ven.item_recepcao_produto WHERE id_item_recepcao_produto = " + item);
    // Deleting the item deletes its unit too.
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_item_recepcao_produto = " + item), "0");
}
