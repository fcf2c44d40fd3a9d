// What an operator login may change in the plant: the rows the station
// records, and nothing that every station trusts (layouts, messages, device
// and plant parameters, planning rows), except through the narrow routines
// made for it.
#include "PlantDb.h"

// Adds nothing to PlantDb, so these tests run on the default Demo content over the operator
// connection, and the ids used below rely on rows that content provides.
class DbPrivileges : public PlantDb
{
};

// Each statement goes through error(), which records a failure if it succeeds and otherwise
// returns the server's primary message. That message must contain "permission denied", so a
// statement refused for another reason, such as a missing column, also fails the test.
TEST_F(DbPrivileges, OperatorsCannotChangeWhatEveryStationTrusts)
{
    const char *refused[] = {
        "UPDATE norda_ven.layout_exp SET sql = 'SELECT 1'",
        "UPDATE norda_ven.layout_exp SET data_utilizacao = NULL",
        "INSERT INTO norda_ven.layout_exp (descricao) VALUES ('nova')",
        "INSERT INTO norda_ven.layout_exp_campo (id_layout_exp_registro, ordem) VALUES (1, 1)",
        "DELETE FROM norda_ven.layout_exp_registro",
        "UPDATE norda.erro_mensagem SET mensagem = 'x'",
        "UPDATE norda.config_norda SET caminho_som_erro = '/tmp/x'",
        "UPDATE norda.usuario_restricao SET no_update = 0",
        "UPDATE norda_pcp.parametro_balanca SET porta_impressora_1 = '/tmp/x'",
        "UPDATE norda_pcp.parametro_balanca_item SET porta = '/tmp/x'",
        "UPDATE norda_pcp.parametros SET limite_peso_maximo = 0",
        "UPDATE norda_pcp.linha_producao SET id_layout_etq_entrada_desossa = 1",
        "UPDATE norda_pcp.tabela_pcp SET situacao = 'C'",
        "INSERT INTO norda_pcp.historico_horas_tabela_pcp (id_historico_horas_tabela_pcp, id_tabela_pcp, situacao,"
        " data_inicio) VALUES (999, 1, 'A', LOCALTIMESTAMP)",
        "UPDATE norda_pcp.pallet SET data_desmontagem = NULL",
        "UPDATE norda_pcp.ordem_producao SET quantidade = 0",
        "UPDATE norda_pec.registro_abate SET peso_a = 0",
        "UPDATE norda_ven.produto SET tara_gancheira = 0",
        "UPDATE norda_ven.item_pedido SET peso_atendido = 0",
        "INSERT INTO norda_pcp.lote_entrada_excluido (id_lote_entrada) VALUES (1)",
        "DELETE FROM norda_pec.pesagem_desossa_log",
        "UPDATE norda_pec.pesagem_desossa_log SET descricao = 'x'",
        "SELECT setval('norda_pec.sq_pesagem_desossa', 1)",
    };
    // The statements run outside any explicit transaction, so error() has nothing to roll back and
    // each statement starts on an idle connection.
    for (const char *sql : refused)
        EXPECT_TRUE(error(sql).contains("permission denied")) << sql;
}

TEST_F(DbPrivileges, OperatorsWriteWhatTheStationRecords)
{
    // All writes share one transaction ended by the ROLLBACK below, so the demo rows are left as
    // they were. If one statement fails, run() records it, and every later statement fails in the
    // aborted transaction until ROLLBACK, which still succeeds.
    run("BEGIN");
    run("UPDATE norda_pcp.ordem_producao SET situacao = 'P' WHERE id_ordem_producao = "
        "(SELECT min(id_ordem_producao) FROM norda_pcp.ordem_producao)");
    run("INSERT INTO norda_pec.pesagem_desossa_log (id_ordem_producao, data, username, descricao, liberacao)"
        " VALUES (1, LOCALTIMESTAMP(0), current_user, 'aviso', 0)");
    // Has no WHERE clause, so it touches every row of registro_abate; the rollback undoes it.
    run("UPDATE norda_pec.registro_abate SET imprimiu = 1, segunda_via = 1, usuario_segunda_via = current_user");
    run("INSERT INTO norda_pcp.segunda_via (id_lote_entrada, estacao) VALUES (1, 'BALANCA01')");
    run("INSERT INTO norda_pcp.controle_parada_producao (id_controle_parada_producao, estacao_trabalho,"
        " data_hora_inicio, operador, origem_parada)"
        " VALUES (nextval('norda_pcp.sq_controle_parada_producao'), 'BALANCA01', LOCALTIMESTAMP(0), current_user, 0)");
    run("UPDATE norda_pcp.controle_parada_producao SET data_hora_final = LOCALTIMESTAMP(0)");
    run("INSERT INTO norda_pcp.arquivos_grf_impressao (id_arquivos_grf_impressao, nome_arquivo)"
        " VALUES (nextval('norda_pcp.sq_arquivos_grf_impressao'), 'logo.grf')");
    run("INSERT INTO norda_pcp.tag_rfid (id_tag_rfid, rfid) VALUES (nextval('norda_pcp.sq_tag_rfid'), 'E200')");
    run("ROLLBACK");
}

TEST_F(DbPrivileges, TheNarrowRoutinesChangeReadOnlyRowsForOperators)
{
    const QString layout = value("SELECT min(id_layout_exp) FROM norda_ven.layout_exp");
    // Uses db.exec, not run, because the operator may not update this column directly. Clearing
    // every row first means exactly one stamped row afterwards shows that the routine set only the
    // layout it was given.
    db.exec("UPDATE norda_ven.layout_exp SET data_utilizacao = NULL");
    run("SELECT norda_ven.pkg_layout_exp_setar_data_utilizacao(" + layout + ")");
    EXPECT_EQ(value("SELECT count(*) FROM norda_ven.layout_exp WHERE data_utilizacao IS NOT NULL"), "1");

    const QString item = value("SELECT min(id_parametro_balanca_item) FROM norda_pcp.parametro_balanca_item");
    run("SELECT norda_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(" + item + ", 'COM7')");
    EXPECT_EQ(value("SELECT porta FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = " + item),
              "COM7");

    // Picks a planning row whose situacao is neither 'C' nor 'X'. The id is spliced into the call
    // as text, so an empty result here would also make that call invalid SQL.
    const QString tabela = value("SELECT min(id_tabela_pcp) FROM norda_pcp.tabela_pcp WHERE situacao NOT IN ('C', 'X')");
    const int antes = value("SELECT count(*) FROM norda_pcp.historico_horas_tabela_pcp").toInt();
    // The history must then grow by exactly one row.
    run("SELECT norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(" + tabela + ", 'teste', 'E')");
    EXPECT_EQ(value("SELECT count(*) FROM norda_pcp.historico_horas_tabela_pcp").toInt(), antes + 1);
    // Rows written on the operator's behalf still name the operator.
    EXPECT_EQ(value("SELECT usuario FROM norda_pcp.historico_horas_tabela_pcp ORDER BY id_historico_horas_tabela_pcp"
                    " DESC LIMIT 1"),
              TestCluster::operatorRole());

    // The pallet is then expected to record the operator role as the user who took it apart.
    run("SELECT norda_pcp.pkg_pallet_desmontar_pallet(1, 0)");
    EXPECT_EQ(value("SELECT usuario_desmontagem FROM norda_pcp.pallet WHERE id_pallet = 1"), TestCluster::operatorRole());
}

// Lists each owner-rights routine (prosecdef) or non-immutable routine (provolatile not 'i') in a
// norda schema that lacks the exact setting 'search_path=pg_catalog, pg_temp'. coalesce makes a
// routine with no settings count as lacking it.
TEST_F(DbPrivileges, RoutinesResolveNamesOnAFixedPath)
{
    // Every routine that is not a pure computation, and every owner-rights one.
    const QStringList loose = rows(
        "SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE n.nspname LIKE 'norda%' AND (p.prosecdef OR p.provolatile <> 'i')"
        "   AND NOT coalesce('search_path=pg_catalog, pg_temp' = ANY (p.proconfig), false)");
    EXPECT_TRUE(loose.isEmpty()) << loose.join(", ").toStdString();
    // norda.session_key() is checked by name, so the setting is required of it even if it were
    // immutable and skipped above.
    EXPECT_EQ(value("SELECT 'search_path=pg_catalog, pg_temp' = ANY (proconfig) FROM pg_proc"
                    " WHERE oid = 'norda.session_key()'::regprocedure"),
              "t");
    // Owner-rights routines are not open to every login of the server.
    const QStringList open = rows(
        "SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace"
        " WHERE n.nspname LIKE 'norda%' AND p.prosecdef"
        "   AND (p.proacl IS NULL OR EXISTS (SELECT 1 FROM aclexplode(p.proacl) a"
        "                                   WHERE a.grantee = 0 AND a.privilege_type = 'EXECUTE'))");
    // A null proacl means default privileges, under which functions are executable by PUBLIC, and
    // aclexplode reports PUBLIC as grantee 0; either case puts the routine in this list.
    EXPECT_TRUE(open.isEmpty()) << open.join(", ").toStdString();
}
