// The plant database provides every table, column, sequence and routine the
// module names, on an empty plant.
#include "PlantDb.h"

#include <QMap>

// Fixture for the catalog checks. As a PlantDb, it sends every query to the operator connection by
// default, so each check sees the catalog with the operator's rights and not the owner's.
// PostgreSQL's information_schema views list only relations and columns the current role holds
// some privilege on, and has_function_privilege tests the current role. A grant missing for the
// operator therefore shows up here as a missing object.
class DbCatalog : public PlantDb
{
protected:
    // Asks for ScratchDatabase::Content::Schema where PlantDb would load Content::Demo by default,
    // so every check in this file runs against structure alone and cannot pass because of a demo
    // row.
    DbCatalog() : PlantDb(ScratchDatabase::Content::Schema) {}
};

// For each listed relation, reads the names of its visible columns and checks that every listed
// name is among them. Columns that exist but are not listed are never reported, so each list is a
// minimum, not the full shape. All checks use EXPECT, so one missing relation or column does not
// stop the rest from being reported.
TEST_F(DbCatalog, TablesAndColumns)
{
    // Keys are schema-qualified relation names and values are the required column names separated
    // by spaces. The compiler joins adjacent string literals, so each piece continued on the next
    // line ends with a space; without it, two names would fuse into one that no table has. An
    // empty value checks only that the relation exists with a visible column. QMap iterates in key
    // order, so failures come out sorted by the whole key string, not in the order written.
    const QMap<QString, QString> tables = {
        {"norda.norda_session", "name n_value c_value"},
        {"norda.clausula_in", "chave numero data caracter"},
        {"norda.config_norda", "versao_controle_estoque utiliza_rendimento arquivo_balanca_desossa "
                               "imprimir_etq_quarteio gerar_estoque_abate"},
        {"norda_fis.empresa", "codigo_empresa razao_social sif logotipo"},
        {"norda_rh.funcionario", "username permite_pesagem_desossa_manual permitir_pesagem_desossa_aut "
                                 "pesagem_desossa_manual pesagem_desossa_leitor permite_impressao_2_via"},
        {"norda_pec.pesagem_desossa",
         "id_pesagem_desossa numero id_ordem_producao peso sequencial_produto id_especie_gado id_tipificacao_gado "
         "id_qualidade_carcaca id_parametro_lote usuario data_movimento id_local_producao forma_entrada "
         "id_lote_entrada id_endereco_almoxarifado id_registro_abate banda etiqueta_rastreabilidade tara_gancheira "
         "tara_carretilha tara_gancheira_produto tara_carretilha_produto id_recipiente_industrial peso_recipiente "
         "qtde_vara tara_total_vara tara_balancim nome_terminal sq_conta_corrente_entrada sq_conta_corrente_saida "
         "codigo_material pesagem_gerada_processo_autom"},
        {"norda_pec.pesagem_desossa_log",
         "id_pesagem_desossa_log id_pesagem_desossa id_ordem_producao data username descricao liberacao"},
        {"norda_pcp.lote_entrada",
         "id_lote_entrada numero_caixa sequencial_produto peso quantidade peso_padrao_real tara_total tara_embalagem "
         "tara_caixa tipo_embalagem tipo_movimento especie_movimento origem origem_entrada_estoque "
         "origem_saida_estoque data_producao data_validade data_abate data_congelamento data_etiqueta data_impressa "
         "data_montagem_pallet data_conferencia_pallet data_movimentacao_saida data_cancelamento id_tabela_pcp "
         "id_item_tabela_pcp id_linha_producao id_local_producao id_parametro_lote numero_lote codigo_almoxarifado "
         "id_endereco_almoxarifado id_camara id_pallet id_pallet_expedicao id_gancheira quantidade_gancheira "
         "id_item_pedido_lote item_pedido_lote_armazenagem id_ordem_venda id_item_recepcao_produto "
         "id_requisicao_produto_item id_item_lote_devolucao tipo_documento numero_documento id_rastreio_origem "
         "codigo_sif sexo id_idioma procedencia id_lote_anterior producao reprocessamento reimpressao segunda_via "
         "estorno exclui_estoque quarteio quarteio_sem_corte_menor corte_menor desossa expedicao liberado "
         "liberado_saida bloqueado cancelado expedido peso_expedido id_motivo_estorno usuario_criacao "
         "usuario_cancelamento usuario_conferencia_pallet nome_terminal"},
        {"norda_pcp.ordem_producao",
         "id_ordem_producao id_tabela_pcp codigo_empresa data data_abate quantidade codigo_unidade_medida situacao "
         "sequencial_produto id_procedencia id_lote_abate id_parametro_lote id_processo id_recepcao_produto "
         "id_recepcao_item_rastreado placa observacao numero_certificado sif ignora_leitura_etiqueta "
         "ignora_pesagem_conferencia sobra"},
        {"norda_pcp.tabela_pcp",
         "id_tabela_pcp id_linha_producao data_programacao descricao id_familia operacao origem prioridade "
         "lote_abate_etiqueta situacao data_encerramento codigo_empresa codigo_unidade_medida peso_entrada"},
        {"norda_pcp.item_tabela_pcp",
         "id_item_tabela_pcp id_tabela_pcp sequencial_produto quantidade_produzir quantidade_produzida tolerancia "
         "situacao id_layout_exp id_idioma id_ordem_venda fator_rastreabilidade_desossa"},
        {"norda_pcp.historico_horas_tabela_pcp", "id_tabela_pcp situacao data_fim"},
        {"norda_pcp.ordem_producao_terminal", "id_ordem_producao id_parametro_balanca"},
        {"norda_pcp.linha_producao",
         "id_linha_producao codigo_empresa descricao ativa tipo_processo ativar_validacao_procedencia "
         "codigo_almoxarifado_producao id_endereco_almoxarifado forma_entrada_padrao codigo_fabrica "
         "utiliza_retorno_materia_prima tp_mov_entrada_retorno_des possui_etapas_producao "
         "localiza_op_said_prod_codbarra id_layout_etq_entrada_desossa gera_materia_prima_produto "
         "permitir_subst_mp_ent_prod bloqueia_materia_prima_vencida exibir_qntd_prog_ent_prod id_local_producao"},
        {"norda_pcp.usuario_linha_producao", "id_linha_producao usuario"},
        {"norda_pcp.processo", "id_processo descricao"},
        {"norda_pcp.linha_producao_processo",
         "id_linha_producao_processo id_linha_producao id_processo sequencia pesagem_entrada pesagem_saida agrupar "
         "imprimir_etiqueta"},
        {"norda_pcp.local_producao", "id_local_producao descricao"},
        {"norda_pcp.local_producao_usuario", "id_parametros id_local_producao usuario"},
        {"norda_pcp.parametros",
         "id_parametros codigo_empresa controla_producao_terminal producao_por_local localiza_materia_prima_desossa "
         "reclas_produtos_entr_desossa utiliza_controle_paradas tempo_ocioso_ctrl_paradas utiliza_controle_producao "
         "exige_produto_materia_prima_op limite_peso_minimo limite_peso_maximo pecas_maxima_gancheira hora_inicio_dia "
         "tipo_mov_quarteio_entrada utiliza_quebra_frio_desossa data_abate_mercado_destino tara_fixa_desossa "
         "tara_carretilha tara_gancheira codigo_almoxarifado sequencial_produto codigo_produto id_grupo"},
        {"norda_pcp.parametro_numero_etiqueta", "codigo_empresa formato_numero_caixa imprime_empresa"},
        {"norda_pcp.parametro_codigo_barras", "id_parametro_codigo_barras campo_chave"},
        {"norda_pcp.item_parametro_codigo_barras", "id_parametro_codigo_barras coluna_relacionada posicao qtd_digitos"},
        {"norda_pcp.parametro_lote", "id_parametro_lote codigo_empresa numero_lote descricao origem operacao sobra_producao"},
        {"norda_pcp.parametro_lote_usuario", "id_parametro_lote"},
        {"norda_pcp.parametro_lote_especie", "id_parametro_lote"},
        {"norda_pcp.familia_lote", "id_familia"},
        {"norda_ven.produto",
         "sequencial_produto codigo_produto descricao descricao_ministerio codigo_empresa codigo_material id_grupo "
         "sequencial_linha id_ficha_tecnica codigo_unidade_medida peso_bruto quantidade_embalagem tara_gancheira "
         "tara_carretilha tara_balancim tara_vara utiliza_gancheira utiliza_recipiente_industrial id_embalagem "
         "embalagem_individual embalagem_coletiva tipo_peca tipo_classificacao sexo forma_movimentacao "
         "movimentacao_producao apuracao_quantidade_expedida romaneio_composicao registro_rotulo dias_validade "
         "imprimir_etiqueta_producao"},
        {"norda_ven.embalagem", "id_embalagem peso"},
        {"norda_ven.composicao", "sequencial_produto sequencial_produto_filho"},
        {"norda_ven.composicao_rastreabilidade", "sequencial_produto sequencial_produto_filho"},
        {"norda_mat.material", "codigo_material id_layout_exp"},
        {"norda_mat.almoxarifado", "codigo_almoxarifado codigo_empresa nome devolucao"},
        {"norda_mat.endereco_almoxarifado", "id_endereco_almoxarifado codigo_almoxarifado descricao busca"},
        {"norda_mat.camara", "id_camara"},
        {"norda_mat.tipo_movimentacao", "codigo_tipo_movimentacao especie_relacionada"},
        {"norda_mat.parametro_materiais", "codigo_empresa"},
        {"norda_pcp.familia", "id_familia descricao id_grupo referencia_rastreabilidade sequencial_produto"},
        {"norda_pcp.familia_materia_prima", "id_familia codigo_material"},
        {"norda_pcp.recipiente_industrial", "id_recipiente_industrial codigo descricao peso"},
        {"norda_ven.layout_exp_grf", "id_layout_exp id_pacote_grf"},
        {"norda_pcp.pacote_grf", "id_pacote_grf descricao"},
        {"norda_pcp.arquivos_grf", "id_arquivos_grf id_pacote_grf nome_arquivo"},
        {"norda_pcp.arquivos_grf_impressao",
         "id_arquivos_grf_impressao id_arquivos_grf nome_arquivo descricao_pacote data_impressao usuario_impressao "
         "estacao_trabalho porta_impressao"},
        {"norda_pec.registro_abate",
         "id_registro_abate id_carcaca_pesagem id_lote_abate data_abate procedencia_final procedencia_final_b "
         "resultado_classificacao imprimiu segunda_via usuario_segunda_via id_idade id_dia sequencia_abate "
         "numero_brinco id_especie id_tipificacao id_qualidade id_endereco_almoxarifado classificacao_chile_a "
         "classificacao_chile_b a1 a2 a3 b1 b2 b3"},
        {"norda_pec.idade", "meses_inicio meses_fim"},
        {"norda_pec.dia", "numero_dia"},
        {"norda_pec.lote_abate", "id_lote_abate numero_lote sequencia id_destino_abate"},
        {"norda_pec.destino_abate",
         "id_destino_abate descricao sigla ativo tipo_destino mercado_interno ph minimo_ph limite_ph "
         "minimo_ph_maturado limite_ph_maturado tempo_maturacao qtde_tempo_maturacao quantidade_tempo "
         "exigencia_cronologia mes_minino_cronologia mes_maximo_cronologia classificado_abate data_abate "
         "imprime_etiqueta layout layout_etiqueta modelo_rastreabilidade"},
        {"norda_pec.destino_abate_procedencia",
         "id_destino_procedencia id_destino_abate permitir exige_classificacao_chile classificacoes_permitidas"},
        {"norda_pec.destino_abate_motivo", "id_destino_abate motivo_desclassificacao desclassifica"},
        {"norda_pec.historico_anomalia", "id_registro_abate banda motivo_desclassificacao"},
        {"norda_pec.historico_abertura_camara",
         "id_historico_abertura_camara id_camara data_abertura_camara data_fechamento_camara maturacao"},
        {"norda_pec.historico_abertura_camara_item", "id_historico_abertura_camara id_registro_abate"},
        {"norda_pec.especie_gado", "id_especie_gado descricao"},
        {"norda_pec.tipificacao_gado", "id_tipificacao_gado sigla descricao"},
        {"norda_pec.qualidade_carcaca", "id_qualidade_carcaca descricao"},
        {"norda_pcp.quarteio",
         "id_quarteio id_registro_abate id_carcaca_pesagem banda sequencial_produto tipo_peca peso tara "
         "codigo_almoxarifado id_endereco_almoxarifado data_movimentacao usuario_criacao id_linha_producao "
         "id_tabela_pcp nome_terminal forma_pesagem origem id_lote_entrada data_estorno usuario_estorno"},
        {"norda_pcp.gancheira",
         "id_gancheira sequencial_produto data_criacao usuario_criacao data_desmontagem usuario_desmontagem"},
        {"norda_pcp.pallet", "id_pallet desmontar_automatico"},
        {"norda_pcp.tag_rfid",
         "id_tag_rfid rfid identificacao id_registro_abate id_carcaca_pesagem banda id_lote_entrada codigo_empresa "
         "usuario data_operacao"},
        {"norda_pec.entrada_desossa_retorno",
         "id_entrada_desossa_retorno id_ordem_producao id_lote_entrada_lido id_lote_entrada_retorno peso_retorno "
         "qtde_pecas_retorno id_item_recepcao_produto"},
        {"norda_ven.recepcao_produto",
         "id_recepcao_produto codigo_empresa data_recepcao tipo_recepcao id_destino_abate certificado_sanitario "
         "tipo_certificado"},
        {"norda_ven.item_recepcao_produto",
         "id_item_recepcao_produto id_recepcao_produto numero_caixa sequencial_produto sequencial_produto_origem "
         "peso peso_bruto quantidade sif banda id_registro_abate id_gancheira quantidade_gancheira id_pallet "
         "etiqueta_fornecedor forma_entrada sequencia_rastreabilidade valor_ph resultado_classificacao "
         "nome_terminal usuario"},
        {"norda_ven.item_recepcao_material", "id_recepcao_produto codigo_material"},
        {"norda_pcp.recepcao_item_rastreado",
         "id_recepcao_item_rastreado id_recepcao_produto id_registro_abate id_carcaca_pesagem sequencial_produto "
         "data_abate data_producao data_validade id_especie id_tipificacao id_qualidade id_idade "
         "resultado_classificacao valor_ph maturacao_sanitaria sif lote documento tipo ignorar_recepcao "
         "id_endereco_almoxarifado"},
        {"norda_ven.conta_corrente_produto",
         "sequencial_conta_corrente sequencial_produto codigo_almoxarifado id_endereco_almoxarifado quantidade "
         "quantidade2 data_saldo especie documento operacao codigo_tipo_movimentacao historico id_lote_entrada "
         "id_tabela_pcp id_quarteio id_pesagem_desossa id_carcaca_pesagem banda_carcaca"},
        {"norda_pcp.conta_corrente_lote", "id_conta_corrente_lote id_lote_entrada data_criacao"},
        {"norda_pcp.segunda_via", "id_lote_entrada id_motivo_segunda_via estacao"},
        {"norda_pcp.motivo_segunda_via", "id_motivo_segunda_via descricao"},
        {"norda_pcp.producao_automatica", "id_producao_automatica string_plc mensagem_erro"},
        {"norda_pcp.etiqueta_interna", ""},
        {"norda_pcp.prateleira", ""},
        {"norda_pcp.item_prateleira", ""},
        {"norda_pcp.lote_entrada_lote_abate", "id_lote_entrada_lote_abate"},
        {"norda_pcp.parametros_produto_retorno", ""},
        {"norda_pcp.controle_parada_producao",
         "id_controle_parada_producao id_linha_producao id_tabela_pcp estacao_trabalho data_hora_inicio "
         "data_hora_final operador origem_parada id_categoria_parada_motivo"},
        {"norda_pcp.categoria_parada", "id_categoria_parada descricao"},
        {"norda_fis.inconsistencia_contabilizacao", "data especie descricao_erro"},
        {"norda_pcp.parametro_balanca", "id_parametro_balanca codigo_empresa estacao nome_alias numero_decimais "
                                        "resolucao_impressora_zebra"},
        {"norda_pcp.parametro_balanca_item", "id_parametro_balanca_item id_parametro_balanca id_balanca padrao "
                                             "comunicacao"},
        {"norda_pcp.balanca", "id_balanca nome_modelo_balanca rotina forma_envio_peso posicao_inicio_seq_pesagem "
                              "tamanho_seq_pesagem"},
        {"norda_ven.layout_exp", "id_layout_exp"},
        {"norda_pcp.categoria_parada_motivo", "id_categoria_parada_motivo id_categoria_parada descricao"},
        {"norda_pcp.ordem_producao_lote", "id_ordem_producao id_lote_abate"},
        {"norda_pcp.ordem_producao_procedencia", "id_ordem_producao id_destino_abate"},
        {"norda_pcp.procedencia", "id_procedencia descricao"},
        {"norda_pcp.grupo", ""},
        {"norda_pcp.familia_composicao_produto", ""},
        {"norda_pcp.ficha_tecnica_item", "alteracao_producao"},
        {"norda_pcp.ficha_tecnica_item_sub", "codigo_material"},
        {"norda_pcp.v_hist_bloqueio_lote_entrada",
         "id_lote_entrada codigo_motivo_bloqueio descricao_motivo_bloqueio codigo_setor descricao_setor_industria"},
        {"norda_pec.classificacao_pesagem", ""},
        {"norda_pec.parametros", "habilitado_ue"},
        {"norda_ven.linha", "sequencial_linha origem"},
        {"norda_ven.ordem_venda", "id_ordem_venda id_destino_abate"},
        {"norda_ven.item_pedido_lote", "id_item_pedido_lote sequencial_item_pedido"},
        {"norda_ven.parametros", "codigo_empresa almoxarifado_devolucao"},
        {"norda_ven.produto_pcp", "sequencial_produto descricao"},
        {"norda_pec.pesagem_desossa_saida_auto", "id_pesagem_desossa_saida_auto"},
    };
    // Walks the map with const iterators so each key and its column list come from the same step.
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        // Splits at the dot. section('.', 0, 0) is the text before the first dot and section('.',
        // 1) is everything after it, so "norda_pcp.tabela_pcp" gives schema "norda_pcp" and table
        // "tabela_pcp". A key without a dot would give an empty table name and be reported
        // missing.
        const QString schema = it.key().section('.', 0, 0), table = it.key().section('.', 1);
        // Both names are pasted into the query as literals, which works only because they come
        // from the constant map above and contain no quote. information_schema keeps unquoted
        // identifiers in lower case and the lookup below is exact, so listed names must be lower
        // case. With one selected column, rows() yields the bare column name for each row.
        const QStringList have = rows(QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                     "WHERE table_schema = '%1' AND table_name = '%2'")
                                          .arg(schema, table));
        // An empty result means either that no such table or view exists or that the operator
        // holds no privilege on any of its columns; both cases are reported alike. The column loop
        // still runs, so a missing relation is followed by one failure per listed column.
        EXPECT_FALSE(have.isEmpty()) << "missing table " << it.key().toStdString();
        // SkipEmptyParts turns an empty value into no checks and ignores doubled spaces, instead
        // of looking for a column with an empty name.
        for (const QString &col : it.value().split(' ', Qt::SkipEmptyParts))
            EXPECT_TRUE(have.contains(col)) << it.key().toStdString() << "." << col.toStdString();
    }
    // The map cannot tell a view from a table, because information_schema.columns lists both, so
    // the one relation expected to be a view is checked here. If the operator cannot see it,
    // value() finds no row, records its own failure and returns an empty string, which also fails
    // this comparison.
    EXPECT_EQ(value("SELECT table_type FROM information_schema.tables "
                    "WHERE table_schema = 'norda_pcp' AND table_name = 'v_hist_bloqueio_lote_entrada'"),
              "VIEW");
}

// Calls nextval on each sequence as the operator, which needs USAGE or UPDATE on it. A missing
// sequence or a missing right makes the query fail: rows() records the server message, then
// value() reports no row, and the name streamed here identifies which sequence it was. Each call
// advances its sequence in the scratch database.
TEST_F(DbCatalog, Sequences)
{
    // Names carry their schema because nextval receives them as text and would otherwise resolve
    // them through the search path, possibly to another sequence or to none.
    const QStringList sequences = {
        "norda_pec.sq_pesagem_desossa", "norda_pec.sq_pesagem_desossa_log", "norda_pcp.sq_lote_entrada",
        "norda_pcp.sq_numero_caixa", "norda_pcp.sq_quarteio", "norda_pec.sq_entrada_desossa_retorno",
        "norda_pcp.sq_controle_parada_producao", "norda_pcp.sq_arquivos_grf_impressao",
        "norda_pcp.sq_lote_entrada_lote_abate", "norda_pcp.sq_producao_automatica", "norda_pcp.sq_tag_rfid",
        "norda_pec.sq_pesagem_desossa_saida_auto", "norda_ven.sq_item_recepcao_produto",
        "norda_ven.sq_conta_corrente_produto",
    };
    // The name is concatenated inside single quotes, so it must not itself contain a quote.
    for (const QString &s : sequences)
        EXPECT_FALSE(value("SELECT nextval('" + s + "')").isEmpty()) << s.toStdString();
}

// Checks each routine by full name and number of input arguments as pg_proc records them.
// Overloads of different arity are separate entries, as with norda.horas taking one and two
// arguments. Argument types are not compared.
TEST_F(DbCatalog, Routines)
{
    // name and argument count
    const QList<QPair<QString, int>> routines = {
        {"norda.pkg_norda_get_empresa", 0}, {"norda.pkg_norda_set_empresa", 1}, {"norda.set_nls_parameters", 0},
        {"norda.pkg_norda_get_no_insert", 0}, {"norda.pkg_norda_get_no_update", 0},
        {"norda.pkg_norda_get_no_delete", 0}, {"norda.permissao_empresa", 1}, {"norda.horas", 1},
        {"norda.horas", 2}, {"norda.diferenca_data_hora", 2}, {"norda.pkg_rpl_enable_replication_mode", 0},
        {"norda.pkg_rpl_disable_replication_mode", 0},
        {"norda_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp", 1},
        {"norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico", 1},
        {"norda_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa", 3},
        {"norda_pcp.pkg_linha_producao_visualizaopturno", 3}, {"norda_pcp.pkg_lote_entrada_gera_numero_caixa", 1},
        {"norda_pcp.pkg_lote_entrada_incluir_conta_corrente", 19}, {"norda_pcp.pkg_conta_corrente_lote_incluir", 12},
        {"norda_pcp.pkg_quarteio_gerar_quarteio_automatico", 4},
        {"norda_pcp.pkg_quarteio_estornar_quarteio_automatico", 2},
        {"norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico", 1},
        {"norda_pec.pkg_pesagem_desossa_incluir_registros_pallet", 8}, {"norda_pcp.pkg_pallet_desmontar_pallet", 2},
        {"norda_pec.pkg_pesagem_desossa_inserir_registro_capote", 1}, {"norda_pec.desclassifica_destino_abate", 2},
        {"norda_ven.peso_bruto_produto", 4}, {"norda_ven.pkg_item_recepcao_produto_gera_numero_caixa", 1},
        {"norda_ven.pkg_item_pedido_lote_atualiza_item_pedido", 1},
        {"norda.pkg_erro_mensagem_erro", 1},
        {"norda_fis.pkg_inconsistencia_contabil_zera_inconsistencia", 0},
        {"norda_fis.pkg_inconsistencia_contabil_grava_inconsistencia", 0},
        {"norda_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca", 2},
        {"norda_ven.pkg_layout_exp_setar_data_utilizacao", 1},
    };
    for (const auto &r : routines) {
        // Matches the schema and routine name joined by a dot, pronargs, and
        // has_function_privilege for the current role, so a routine that exists but that the
        // operator may not execute counts as zero. count(*) yields a row even when nothing
        // matches, so value() does not report a missing row here.
        const QString n = value(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace s ON s.oid = p.pronamespace "
                                               "WHERE s.nspname || '.' || p.proname = '%1' AND p.pronargs = %2 "
                                               "AND has_function_privilege(p.oid, 'EXECUTE')")
                                    .arg(r.first)
                                    .arg(r.second));
        // Requires exactly one match. "0" means the routine is missing, has another arity or is
        // not executable by the operator. Two executable overloads with the same name and arity
        // but different argument types would give "2" and also fail. For example, {"norda.horas",
        // 2} passes only when a single two-argument norda.horas is executable.
        EXPECT_EQ(n, "1") << r.first.toStdString() << "/" << r.second;
    }
}
