// Stored routines of the plant database, called as an operator and checked
// by their effect on the demo plant.
#include "PlantDb.h"

#include <QRegularExpression>

// Adds nothing to PlantDb, so each test here starts from the fixture's demo plant and uses the
// operator session behind run, value, rows and error.
class DbRoutines : public PlantDb {};

TEST_F(DbRoutines, CompanyContextBelongsToTheSession)
{
    // A second operator session, opened before the company is set, shows that the setting stays
    // with the session that made it.
    PGconn *other = db.connect(TestCluster::operatorRole());
    // Before any set the getter yields SQL NULL, which value() reports as "<null>".
    EXPECT_EQ(value("SELECT norda.pkg_norda_get_empresa()"), "<null>");
    run("SELECT norda.pkg_norda_set_empresa(1)");
    EXPECT_EQ(value("SELECT norda.pkg_norda_get_empresa()"), "1");
    // The company set on the test's own session is not seen here, so the context belongs to each
    // session, not to the user or the database.
    EXPECT_EQ(value("SELECT norda.pkg_norda_get_empresa()", other), "<null>");
    // The test closes this extra connection itself; the fixture does not.
    PQfinish(other);
}

TEST_F(DbRoutines, CompanyPermissionFollowsTheUsersCompanies)
{
    // Company 2 now exists but is given to no user, so merely existing does not grant permission.
    db.exec("INSERT INTO norda_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Filial')");
    // The result is a 1 or 0 flag, and the demo operator has company 1.
    EXPECT_EQ(value("SELECT norda.permissao_empresa(1)"), "1");
    EXPECT_EQ(value("SELECT norda.permissao_empresa(2)"), "0");
    // An unknown company gives 0 rather than an error.
    EXPECT_EQ(value("SELECT norda.permissao_empresa(99)"), "0");
}

TEST_F(DbRoutines, HoursBetweenDateTimes)
{
    struct Case { const char *from, *to, *hours; };
    // Hours are whole and the minutes are dropped: 26 h 30 min gives 26 and 59 min gives 0, a span
    // across midnight counts normally, and a reversed span is negative, 24 h back giving -24.
    const Case cases[] = {
        {"2026-03-01 08:00", "2026-03-02 10:30", "26"},
        {"2026-03-01 08:00", "2026-03-01 08:59", "0"},
        {"2026-03-01 23:00", "2026-03-02 00:00", "1"},
        {"2026-03-02 10:00", "2026-03-01 10:00", "-24"},
    };
    for (const Case &c : cases) {
        const QString args = QStringLiteral("'%1'::timestamp, '%2'::timestamp").arg(c.from, c.to);
        // horas accepts either the day fraction that diferenca_data_hora returns or the two
        // timestamps directly, and both forms must give the same hours; the streamed times name
        // the failing case.
        EXPECT_EQ(value("SELECT norda.horas(norda.diferenca_data_hora(" + args + "))"), c.hours) << c.from << " " << c.to;
        EXPECT_EQ(value("SELECT norda.horas(" + args + ")"), c.hours);
    }
    // diferenca_data_hora measures in days, so 12 hours is half a day, 0.5; the float8 cast fixes
    // the text form that is compared.
    EXPECT_EQ(value("SELECT norda.diferenca_data_hora('2026-03-01 00:00', '2026-03-01 12:00')::float8"), "0.5");
}

TEST_F(DbRoutines, ReplicationSwitch)
{
    // A fresh session starts with replication mode off.
    EXPECT_EQ(value("SELECT norda.pkg_rpl_replication_mode()"), "0");
    // Enable and disable act as plain switches on the same session, each showing at once in the
    // next read.
    run("SELECT norda.pkg_rpl_enable_replication_mode()");
    EXPECT_EQ(value("SELECT norda.pkg_rpl_replication_mode()"), "1");
    run("SELECT norda.pkg_rpl_disable_replication_mode()");
    EXPECT_EQ(value("SELECT norda.pkg_rpl_replication_mode()"), "0");
}

TEST_F(DbRoutines, PlanningRowSituationAndHistoryLetter)
{
    // Each demo row's situation text and history letter; a row with no history gives a NULL letter
    // whatever its situation, as 101 and 199 show.
    struct Case { int row; const char *text; const char *letter; };
    const Case cases[] = {
        {101, "Programada", "<null>"}, {102, "Iniciada", "A"}, {103, "Iniciada", "S"},
        {104, "Concluída", "S"}, {105, "Iniciada", "E"}, {199, "Concluída", "<null>"},
    };
    for (const Case &c : cases) {
        const QString id = QString::number(c.row);
        EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(" + id + ")"), c.text) << c.row;
        EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(" + id + ")"), c.letter) << c.row;
    }
    // An unknown row yields NULL instead of raising an error.
    EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(999999)"), "<null>");
}

TEST_F(DbRoutines, ActivateAndDeactivateRecordTheHistory)
{
    // Lists row 101's history in key order, each entry as letter, whether still open (data_fim
    // NULL) and motive, with '-' shown for no motive.
    const QString hist = "SELECT situacao, data_fim IS NULL, coalesce(motivo, '-') "
                         "FROM norda_pcp.historico_horas_tabela_pcp WHERE id_tabela_pcp = 101 "
                         "ORDER BY id_historico_horas_tabela_pcp";
    // A programmed row is started by its first activation.
    run("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(101, NULL, 'E')");
    // One open E row now exists, and the row's situation moved from Programada to Iniciada.
    EXPECT_EQ(rows(hist), QStringList({"E|t|-"}));
    EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(101)"), "Iniciada");
    EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(101)"), "E");

    // Called with a motive, it closes the open E row and opens an S row that carries the motive.
    run("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(101, 'Produção Finalizada', 'E')");
    EXPECT_EQ(rows(hist), QStringList({"E|f|-", "S|t|Produção Finalizada"}));
    EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(101)"), "S");

    // Activating again leaves exactly one history row open, the new E one.
    run("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(101, NULL, 'E')");
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.historico_horas_tabela_pcp "
                    "WHERE id_tabela_pcp = 101 AND data_fim IS NULL"), "1");
    EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(101)"), "E");

    // An unknown row is refused with its id in the message.
    EXPECT_TRUE(error("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(999999, NULL, 'E')")
                    .contains("999999"));
    // A concluded row cannot be activated; the refusal mentions its state, and its letter stays S.
    EXPECT_TRUE(error("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(104, NULL, 'E')")
                    .contains("concluída"));
    EXPECT_EQ(value("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(104)"), "S");
}

TEST_F(DbRoutines, OrdersShownOnlyInsideTheLinesShift)
{
    const QString call = "SELECT norda_pcp.pkg_linha_producao_visualizaopturno(102, 1, 'M')";
    EXPECT_EQ(value(call), "1"); // no shift set
    // A shift from an hour before to an hour after the server's current time contains now, so the
    // order is still shown.
    db.exec("UPDATE norda_pcp.linha_producao SET "
            "hora_inicio_turno = LOCALTIME(0) - interval '1 hour', "
            "hora_fim_turno = LOCALTIME(0) + interval '1 hour' WHERE id_linha_producao = 1");
    EXPECT_EQ(value(call), "1");
    // A shift that starts an hour from now excludes the present moment, so the order is hidden.
    db.exec("UPDATE norda_pcp.linha_producao SET "
            "hora_inicio_turno = LOCALTIME(0) + interval '1 hour', "
            "hora_fim_turno = LOCALTIME(0) + interval '2 hours' WHERE id_linha_producao = 1");
    EXPECT_EQ(value(call), "0");
}

TEST_F(DbRoutines, LabelNumbersFollowTheCompanyFormat)
{
    struct Case { const char *formato; int imprime; int fabrica; QString pattern; };
    // With no mask, or a blank one, the number has 8 digits, and a ten-zero mask gives 10; with
    // imprime_empresa set, the factory code follows as three digits, 7 becoming 007.
    const Case cases[] = {
        {"NULL", 0, 1, "^\\d{8}$"},
        {"'0000000000'", 0, 1, "^\\d{10}$"},
        {"'00000000'", 1, 7, "^\\d{8}007$"},
        {"'   '", 1, 123, "^\\d{8}123$"},
    };
    for (const Case &c : cases) {
        // The second update has no WHERE, so every line gets the factory code; both statements go
        // in one exec.
        db.exec(QStringLiteral("UPDATE norda_pcp.parametro_numero_etiqueta SET formato_numero_caixa = %1, "
                               "imprime_empresa = %2 WHERE codigo_empresa = 1; "
                               "UPDATE norda_pcp.linha_producao SET codigo_fabrica = %3")
                    .arg(c.formato).arg(c.imprime).arg(c.fabrica));
        // The line generator and the reception-item generator both read the same company format.
        const QString line = value("SELECT norda_pcp.pkg_lote_entrada_gera_numero_caixa(1)");
        const QString reception = value("SELECT norda_ven.pkg_item_recepcao_produto_gera_numero_caixa(1)");
        EXPECT_TRUE(QRegularExpression(c.pattern).match(line).hasMatch()) << line.toStdString();
        EXPECT_TRUE(QRegularExpression(c.pattern).match(reception).hasMatch()) << reception.toStdString();
        // Successive calls give different numbers even across the two generators.
        EXPECT_NE(line, reception);
    }
    // Numbers come from the label-number sequence and are never cut.
    db.exec("UPDATE norda_pcp.parametro_numero_etiqueta SET formato_numero_caixa = '0000', imprime_empresa = 0");
    // last_value + 1 is the number the next draw should take, provided the sequence steps by one
    // and no other session draws meanwhile.
    const qlonglong next = value("SELECT last_value + 1 FROM norda_pcp.sq_numero_caixa").toLongLong();
    // The sequence value is longer than the four-digit mask and comes back whole.
    EXPECT_EQ(value("SELECT norda_pcp.pkg_lote_entrada_gera_numero_caixa(1)"), QString::number(next));
    // An unknown company is refused with its code in the message.
    EXPECT_TRUE(error("SELECT norda_pcp.pkg_lote_entrada_gera_numero_caixa(999)").contains("999"));
}

TEST_F(DbRoutines, StockLedgerEntryOfAUnit)
{
    // Positional call; the routine returns the key of the ledger row it wrote, which is used below
    // to find that row.
    const QString id = value(
        "SELECT norda_pcp.pkg_lote_entrada_incluir_conta_corrente(LOCALTIMESTAMP(0), 'QUA', 1, 62.4, 1, 10, "
        "'20000001', 0, 0, 0, norda.pkg_norda_get_empresa(), 1, 1, 1, 1, 0, 0, 'S', NULL)");
    // 62.4 lands in quantidade and 1 in quantidade2, the NULL quarter reads as -1, and usuario is
    // the calling operator rather than any argument.
    EXPECT_EQ(rows("SELECT sequencial_produto, quantidade, quantidade2, especie, operacao, codigo_tipo_movimentacao, "
                   "historico, id_lote_entrada, coalesce(id_quarteio, -1), codigo_almoxarifado, id_linha_producao, usuario "
                   "FROM norda_ven.conta_corrente_produto WHERE sequencial_conta_corrente = " + id),
              QStringList({"1|62.4|1|QUA|S|10|20000001|1|-1|1|1|" + TestCluster::operatorRole()}));
    // The same kind of call with 'X' where the first had 'S' is refused as invalid, so that
    // argument is checked.
    EXPECT_TRUE(error("SELECT norda_pcp.pkg_lote_entrada_incluir_conta_corrente(LOCALTIMESTAMP(0), 'QUA', 1, 1, 1, "
                      "10, '1', 0, 0, 0, 1, 1, 1, 1, 1, 0, 0, 'X', NULL)")
                    .contains("inválida"));
}

TEST_F(DbRoutines, LotLedgerEntryOfAUnit)
{
    // Returns the key of the new lot ledger row.
    const QString id = value("SELECT norda_pcp.pkg_conta_corrente_lote_incluir(7, NULL, 6, 1, '20000007', "
                             "CURRENT_DATE::timestamp, 18.4, 7, 11, 'PRO', 'S', 0)");
    // data_criacao is only checked for being filled, since its value depends on when the test
    // runs.
    EXPECT_EQ(rows("SELECT id_lote_entrada, sequencial_produto, numero_caixa, peso, especie, operacao, "
                   "data_criacao IS NOT NULL FROM norda_pcp.conta_corrente_lote WHERE id_conta_corrente_lote = " + id),
              QStringList({"7|6|20000007|18.4|PRO|S|t"}));
}

TEST_F(DbRoutines, AutomaticQuarteringGeneratesAndReversesTheOtherQuarters)
{
    // Product 1 has an automatic quartering rule and product 5 has none; the answer is a 1 or 0
    // flag.
    EXPECT_EQ(value("SELECT norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(1)"), "1");
    EXPECT_EQ(value("SELECT norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(5)"), "0");

    // The station's block: the weighed hindquarter and its unit, then the generation.
    run("BEGIN;"
        "INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade, "
        "  codigo_almoxarifado, id_linha_producao, origem, liberado, codigo_empresa) "
        "  VALUES (5000, norda_pcp.pkg_lote_entrada_gera_numero_caixa(1), 1, 60, 1, 1, 1, 'QA', 0, 1);"
        "INSERT INTO norda_pcp.quarteio (id_quarteio, id_registro_abate, banda, sequencial_produto, tipo_peca, peso, "
        "  id_linha_producao, origem, forma_pesagem) VALUES (5000, 7, 1, 1, 1, 60, 1, 'D', 'Q');"
        "UPDATE norda_pcp.quarteio SET id_lote_entrada = 5000 WHERE id_quarteio = 5000;"
        "SELECT norda_pcp.pkg_quarteio_gerar_quarteio_automatico(7, 1, 5000, 1);"
        "COMMIT");
    const QString generated = "SELECT q.tipo_peca, q.sequencial_produto, q.peso, q.origem, l.peso, l.origem, "
                              "l.liberado, l.cancelado, q.data_estorno IS NOT NULL "
                              "FROM norda_pcp.quarteio q JOIN norda_pcp.lote_entrada l USING (id_lote_entrada) "
                              "WHERE q.id_registro_abate = 7 AND q.banda = 1 ORDER BY q.tipo_peca";
    // The weighed quarter is kept, and pieces 2 and 3 are added with products 3 and 2 at 24 and 66
    // kg, origin A, each on its own unit of the same weight with origin QA, neither released nor
    // cancelled.
    EXPECT_EQ(rows(generated), QStringList({"1|1|60|D|60|QA|0|0|f", "2|3|24.000|A|24.000|QA|0|0|f",
                                            "3|2|66.000|A|66.000|QA|0|0|f"}));
    // Generated again: the side already has its quarters.
    run("SELECT norda_pcp.pkg_quarteio_gerar_quarteio_automatico(7, 1, 5000, 1)");
    // Still three quarters for id_registro_abate 7, so a second generation adds none.
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.quarteio WHERE id_registro_abate = 7"), "3");

    // Reversal cancels the generated units and stamps data_estorno on the generated quarters,
    // leaving the weighed quarter and its unit as they were.
    run("SELECT norda_pcp.pkg_quarteio_estornar_quarteio_automatico(7, 1)");
    EXPECT_EQ(rows(generated), QStringList({"1|1|60|D|60|QA|0|0|f", "2|3|24.000|A|24.000|QA|0|1|t",
                                            "3|2|66.000|A|66.000|QA|0|1|t"}));
}

TEST_F(DbRoutines, ReversingAShippedGeneratedQuarterIsRefused)
{
    // A generated quarter (origin A) on side 2 of record 8, tied to unit 14.
    run("INSERT INTO norda_pcp.quarteio (id_quarteio, id_registro_abate, banda, sequencial_produto, tipo_peca, peso, "
        "id_linha_producao, origem, id_lote_entrada) VALUES (5001, 8, 2, 2, 3, 70, 1, 'A', 14)"); // unit 14 shipped
    // The reversal is refused because the unit was shipped, and the message says so.
    EXPECT_TRUE(error("SELECT norda_pcp.pkg_quarteio_estornar_quarteio_automatico(8, 2)").contains("expedido"));
    // Nothing was reversed: the quarter still has no data_estorno.
    EXPECT_EQ(value("SELECT data_estorno IS NULL FROM norda_pcp.quarteio WHERE id_quarteio = 5001"), "t");
}

TEST_F(DbRoutines, PalletWeighingsAndDismantling)
{
    // Registers pallet 1's weighings on terminal BALANCA-01.
    run("SELECT norda_pec.pkg_pesagem_desossa_incluir_registros_pallet(1, 102, 1, 1, 2, 102, 'BALANCA-01', 3.3)");
    // Units 18 to 20 each get one weighing, numbered 4 to 6 after the order's existing weighings,
    // each carrying quality 2, address 102, tare 3.3 and the operator, and every consumed unit is
    // cancelled.
    EXPECT_EQ(rows("SELECT p.numero, p.id_ordem_producao, p.peso, p.id_lote_entrada, p.forma_entrada, "
                   "p.id_qualidade_carcaca, p.id_endereco_almoxarifado, p.tara_carretilha, p.usuario, l.cancelado "
                   "FROM norda_pec.pesagem_desossa p JOIN norda_pcp.lote_entrada l USING (id_lote_entrada) "
                   "WHERE p.nome_terminal = 'BALANCA-01' ORDER BY p.numero"),
              QStringList({"4|1021|10.000|18|L|2|102|3.3|" + TestCluster::operatorRole() + "|1",
                           "5|1021|20.000|19|L|2|102|3.3|" + TestCluster::operatorRole() + "|1",
                           "6|1021|30.000|20|L|2|102|3.3|" + TestCluster::operatorRole() + "|1"}));
    // A second registration finds nothing left to record.
    run("SELECT norda_pec.pkg_pesagem_desossa_incluir_registros_pallet(1, 102, 1, 1, 2, 102, 'BALANCA-01', 3.3)");
    // Still three rows, so a repeated call records nothing twice.
    EXPECT_EQ(value("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE nome_terminal = 'BALANCA-01'"), "3");
    // An unknown pallet makes the call fail.
    EXPECT_FALSE(error("SELECT norda_pec.pkg_pesagem_desossa_incluir_registros_pallet(2, 999, 1, 1, 1, 0, 'X', 0)")
                     .isEmpty());

    // Dismantling stamps pallet 1 with a date and the operator.
    run("SELECT norda_pcp.pkg_pallet_desmontar_pallet(1, 1)");
    const QString stamp = "SELECT data_desmontagem, usuario_desmontagem FROM norda_pcp.pallet WHERE id_pallet = 1";
    const QStringList first = rows(stamp);
    EXPECT_TRUE(first.value(0).endsWith("|" + TestCluster::operatorRole()));
    // A second dismantle keeps the first stamp instead of renewing it.
    run("SELECT norda_pcp.pkg_pallet_desmontar_pallet(1, 1)");
    EXPECT_EQ(rows(stamp), first);
    // An unknown pallet is refused with its id in the message.
    EXPECT_TRUE(error("SELECT norda_pcp.pkg_pallet_desmontar_pallet(999, 1)").contains("999"));
}

TEST_F(DbRoutines, CoverFatPieceOfAWeighing)
{
    // Weighing 5000 is product 6 at 18.4 kg, and 5001 is product 1 at 60 kg.
    run("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto) "
        "VALUES (5000, 10, 1021, 18.4, 6), (5001, 11, 1021, 60, 1)");
    // The call runs twice for 5000 and once for 5001, to show that it neither duplicates a row nor
    // applies to every product.
    run("SELECT norda_pec.pkg_pesagem_desossa_inserir_registro_capote(5000)");
    run("SELECT norda_pec.pkg_pesagem_desossa_inserir_registro_capote(5000)");
    run("SELECT norda_pec.pkg_pesagem_desossa_inserir_registro_capote(5001)");
    // Only one cover-fat row results, for 5000, as product 9 at 0.920 kg.
    EXPECT_EQ(rows("SELECT id_pesagem_desossa, sequencial_produto, peso FROM norda_pec.pesagem_desossa_capote"),
              QStringList({"5000|9|0.920"}));
}

TEST_F(DbRoutines, LotDisqualifiedForTheOrdersMarket)
{
    // Returns the market for which the lot is disqualified, here Chile for lot 3 and order 1052,
    // or NULL when there is none.
    EXPECT_EQ(value("SELECT norda_pec.desclassifica_destino_abate(3, 1052)"), "Chile");
    EXPECT_EQ(value("SELECT norda_pec.desclassifica_destino_abate(1, 1021)"), "<null>");
    EXPECT_EQ(value("SELECT norda_pec.desclassifica_destino_abate(2, 1051)"), "<null>");
    // An order without markets of its own is judged by the lot's market.
    db.exec("INSERT INTO norda_pec.historico_anomalia VALUES (2, 6, 'A', 11)");
    // After the insert, lot 2 is disqualified for order 1031 with União Europeia.
    EXPECT_EQ(value("SELECT norda_pec.desclassifica_destino_abate(2, 1031)"), "União Europeia");
}

TEST_F(DbRoutines, GrossWeightOfAProduct)
{
    struct Case { const char *args; const char *weight; };
    // The second argument is added as it is: 10 with no wraps or boxes gives 10; product 1 gives 0
    // even with units given, and an unknown product gives NULL.
    const Case cases[] = {
        {"5, 0, 12, 1", "1.7"},   // 12 wraps of 0.05 + collective 0.3 + box 0.8
        {"5, 10, 0, 0", "10"},
        {"5, 10, 1, 2", "12.25"},
        {"1, 0, 1, 1", "0"},      // a quarter has no packaging
        {"999, 0, 1, 1", "<null>"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(value(QStringLiteral("SELECT norda_ven.peso_bruto_produto(%1)::float8").arg(c.args)), c.weight) << c.args;
}

TEST_F(DbRoutines, OrderItemTotalsFromItsLots)
{
    // Item 1 gets two lots (4 + 4 units, 18.4 + 18.1 kg), and item 2 gets one lot of 60 kg.
    db.exec("INSERT INTO norda_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade, peso) "
            "VALUES (1, 1, 4, 18.4), (2, 1, 4, 18.1), (3, 2, 1, 60)");
    // Recomputes served totals from the lots, so item 1 becomes 8 units and 36.5 kg; item 2 keeps
    // 0 despite its lot, so it lies outside what the call with 1 covers.
    run("SELECT norda_ven.pkg_item_pedido_lote_atualiza_item_pedido(1)");
    EXPECT_EQ(rows("SELECT sequencial_item_pedido, quantidade_atendida, peso_atendido FROM norda_ven.item_pedido "
                   "ORDER BY 1"),
              QStringList({"1|8|36.5", "2|0|0"}));
    // With item 1's lots gone, the same recompute sets its totals back to 0, not to the old sums
    // or to NULL.
    run("DELETE FROM norda_ven.item_pedido_lote WHERE sequencial_item_pedido = 1");
    run("SELECT norda_ven.pkg_item_pedido_lote_atualiza_item_pedido(1)");
    EXPECT_EQ(rows("SELECT quantidade_atendida, peso_atendido FROM norda_ven.item_pedido "
                   "WHERE sequencial_item_pedido = 1"),
              QStringList({"0|0"}));
}

TEST_F(DbRoutines, OperatorsChangeDataButNotDefinitions)
{
    // The operator may change rows but not create, alter or drop objects; each refusal is matched
    // by a piece of PostgreSQL's message.
    EXPECT_TRUE(error("CREATE TABLE norda_pcp.x (a int)").contains("permission denied"));
    EXPECT_TRUE(error("ALTER TABLE norda_pcp.lote_entrada DISABLE TRIGGER USER").contains("owner"));
    EXPECT_TRUE(error("DROP FUNCTION norda.permissao_empresa(numeric)").contains("owner"));
}

// Label numbers padded to the company's mask, never cut; weights written with a decimal
// comma and a thousands point by D and G whatever the server's locale.
TEST_F(DbRoutines, LabelNumberAndWeightTexts)
{
    // The mask sets the digit count, NULL or blank falls back to 8 digits, and a number longer
    // than the mask passes whole; to_char_nls writes G and D, in either letter case, as point and
    // comma, while a literal '.' stays a point.
    const struct { const char *sql; const char *texto; } casos[] = {
        {"norda_pcp.formata_numero_caixa(42, '000000')", "000042"},
        {"norda_pcp.formata_numero_caixa(42, NULL)", "00000042"},
        {"norda_pcp.formata_numero_caixa(42, '  ')", "00000042"},
        {"norda_pcp.formata_numero_caixa(123456789, '0000')", "123456789"},
        {"norda_ven.to_char_nls(1234.5, 'FM9G990D000')", "1.234,500"},
        {"norda_ven.to_char_nls(12.5, 'FM99990d000')", "12,500"},
        {"norda_ven.to_char_nls(12.5, 'FM99990.000')", "12.500"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(value(QStringLiteral("SELECT %1").arg(QLatin1String(c.sql))), QLatin1String(c.texto)) << c.sql;
}
