/*
 * Reads from the database what the station needs about a traceability label. le gathers the
 * slaughter record, the piece flags, any earlier weighing in the order, the stock unit and the
 * origin in a single row. unidadeDoQuarteio picks one stock unit, either of a carcass quarter or
 * of the label itself. etiquetasDoQuarteio lists the in-stock label numbers tied to a quarter.
 * Each method builds its own Query on the given Database, binds named parameters and reads the
 * result before returning, so nothing is kept between calls.
 */
#include "EtiquetaRastreabilidade.h"

#include "data/Query.h"

EtiquetaRastreabilidade EtiquetaRastreabilidade::le(Database &db, const QString &codigo, qlonglong idRegistroAbate,
                                                    int banda, int tipoPeca, qlonglong idOrdemProducao,
                                                    qlonglong idLinhaProducao, const QString &codigoProduto)
{
    Query q(&db);
    // The statement starts from the one-row (SELECT 1) and LEFT JOINs everything else, so it
    // always returns exactly one row: with no matching slaughter record the ra columns are null
    // while the unit, origin and EXISTS columns are still computed. The unit u is the newest
    // non-cancelled, non-shipped unit numbered by the label, and tipo_recepcao falls back to 'X'
    // without a reception. The origin takes the unit's procedencia first, then the side's final
    // origin (procedencia_final_b for side 2, procedencia_final otherwise), then the slaughter
    // lot's destination.
    q.setSql(QStringLiteral(
        "SELECT /*LerEtiquetaRastreabilidade*/ ra.id_registro_abate, COALESCE(ra.id_carcaca_pesagem, 0) AS id_carcaca_pesagem,\n"
        "       ra.id_endereco_almoxarifado, ra.data_abate::date AS data_abate, ra.id_especie, ra.id_tipificacao,\n"
        "       ra.id_qualidade,\n"
        "       COALESCE(CASE :campo WHEN 'A1' THEN ra.a1 WHEN 'A2' THEN ra.a2 WHEN 'A3' THEN ra.a3\n"
        "                            WHEN 'B1' THEN ra.b1 WHEN 'B2' THEN ra.b2 WHEN 'B3' THEN ra.b3 END, 0) AS peca_lida,\n"
        // Q_VerificaComposicao: the pieces (family references) the product is made of.
        "       EXISTS (SELECT 1 FROM norda_ven.produto pai\n"
        "                 JOIN norda_ven.composicao_rastreabilidade cr ON cr.sequencial_produto = pai.sequencial_produto\n"
        "                 JOIN norda_ven.produto filho ON filho.sequencial_produto = cr.sequencial_produto_filho\n"
        "                 JOIN norda_pcp.familia_materia_prima fm ON fm.codigo_material = filho.codigo_material\n"
        "                 JOIN norda_pcp.familia f ON f.id_familia = fm.id_familia\n"
        "                WHERE pai.codigo_produto = :codigo_produto\n"
        "                  AND f.referencia_rastreabilidade <> :tipo_peca\n"
        "                  AND COALESCE(CASE left(:campo, 1) || f.referencia_rastreabilidade::int\n"
        "                                    WHEN 'A1' THEN ra.a1 WHEN 'A2' THEN ra.a2 WHEN 'A3' THEN ra.a3\n"
        "                                    WHEN 'B1' THEN ra.b1 WHEN 'B2' THEN ra.b2 WHEN 'B3' THEN ra.b3 END, 0) = 1)\n"
        "           AS peca_composta_lida,\n"
        "       EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa p\n"
        "                WHERE p.etiqueta_rastreabilidade = :codigo AND p.id_ordem_producao = :id_ordem_producao) AS ja_lida,\n"
        "       u.id_lote_entrada, u.sequencial_produto, COALESCE(u.tipo_recepcao, 'X') AS tipo_recepcao,\n"
        "       (SELECT pc.sequencial_produto FROM norda_ven.produto pc\n"
        "          JOIN norda_pcp.ordem_producao o ON o.codigo_empresa = pc.codigo_empresa\n"
        "         WHERE o.id_ordem_producao = :id_ordem_producao AND pc.codigo_produto = :codigo_produto)\n"
        "           AS sequencial_produto_campo,\n"
        "       (SELECT COALESCE(lp.ativar_validacao_procedencia, 0) FROM norda_pcp.linha_producao lp\n"
        "         WHERE lp.id_linha_producao = :id_linha_producao) AS valida_procedencia,\n"
        "       org.id_destino_procedencia, dorg.sigla AS sigla_procedencia,\n"
        "       EXISTS (SELECT 1 FROM norda_pcp.ordem_producao_procedencia opp\n"
        "                WHERE opp.id_ordem_producao = :id_ordem_producao\n"
        "                  AND opp.id_destino_abate = org.id_destino_procedencia) AS procedencia_permitida,\n"
        "       ARRAY(SELECT trim(d.sigla) FROM norda_pcp.ordem_producao_procedencia opp\n"
        "               JOIN norda_pec.destino_abate d ON d.id_destino_abate = opp.id_destino_abate\n"
        "              WHERE opp.id_ordem_producao = :id_ordem_producao ORDER BY d.sigla)::text AS procedencias\n"
        "  FROM (SELECT 1) um\n"
        "  LEFT JOIN norda_pec.registro_abate ra ON ra.id_registro_abate = :id_registro_abate\n"
        "  LEFT JOIN norda_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
        "  LEFT JOIN LATERAL (SELECT l.id_lote_entrada, l.sequencial_produto, l.procedencia, rp.tipo_recepcao\n"
        "                       FROM norda_pcp.lote_entrada l\n"
        "                       LEFT JOIN norda_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = l.id_item_recepcao_produto\n"
        "                       LEFT JOIN norda_ven.recepcao_produto rp ON rp.id_recepcao_produto = i.id_recepcao_produto\n"
        "                      WHERE l.numero_caixa = :codigo AND l.cancelado = 0 AND l.expedido = 0\n"
        "                      ORDER BY l.id_lote_entrada DESC LIMIT 1) u ON true\n"
        // The side is the one this label names.
        "  LEFT JOIN LATERAL (SELECT COALESCE(u.procedencia,\n"
        "                                     CASE WHEN :banda = 2 THEN ra.procedencia_final_b ELSE ra.procedencia_final END,\n"
        "                                     la.id_destino_abate) AS id_destino_procedencia) org ON true\n"
        "  LEFT JOIN norda_pec.destino_abate dorg ON dorg.id_destino_abate = org.id_destino_procedencia"));
    q.setPrepared(true);   // once per traceability label
    // campo names the piece's flag column: side 1 gives 'A' and any other side gives 'B', followed
    // by the piece type. So banda 2 with tipoPeca 3 gives 'B3' and selects ra.b3. A piece type
    // without a column, such as 9 ('A9'), matches no CASE branch and reads as 0. The composition
    // check pairs the same side letter with each family's reference, so for 'B3' a family with
    // reference 1 looks at ra.b1.
    q.setParam(QStringLiteral("campo"), QString(banda == 1 ? QLatin1Char('A') : QLatin1Char('B')) + QString::number(tipoPeca));
    q.setParam(QStringLiteral("codigo"), codigo);
    // The product field is trimmed before matching codigo_produto; with an empty field no parent
    // product matches, so peca_composta_lida is false and sequencial_produto_campo is null.
    q.setParam(QStringLiteral("codigo_produto"), codigoProduto.trimmed());
    q.setParam(QStringLiteral("tipo_peca"), tipoPeca);
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("banda"), banda);
    q.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
    q.open();
    EtiquetaRastreabilidade r;
    // The row always exists, so a missing slaughter record shows as a null id_registro_abate
    // rather than as an empty result.
    r.registroExiste = !q.isNull(QStringLiteral("id_registro_abate"));
    r.idCarcacaPesagem = q.asInteger(QStringLiteral("id_carcaca_pesagem"));
    r.idEnderecoAlmoxarifado = q.asInteger(QStringLiteral("id_endereco_almoxarifado"));
    r.dataAbate = q.asDateTime(QStringLiteral("data_abate")).date();
    r.idEspecie = q.asInteger(QStringLiteral("id_especie"));
    r.idTipificacao = q.asInteger(QStringLiteral("id_tipificacao"));
    r.idQualidade = q.asInteger(QStringLiteral("id_qualidade"));
    // The piece counts as read when its own flag is 1, or when another piece of the same side has
    // flag 1 and that piece belongs to the product field's composition (a family reference
    // different from tipoPeca).
    r.pecaLida = q.asInteger(QStringLiteral("peca_lida")) == 1 || q.value(QStringLiteral("peca_composta_lida")).toBool();
    r.jaPesadaNaOrdem = q.value(QStringLiteral("ja_lida")).toBool();
    r.idLoteEntrada = q.asInteger(QStringLiteral("id_lote_entrada"));
    r.sequencialProduto = q.asInteger(QStringLiteral("sequencial_produto"));
    r.sequencialProdutoCampo = q.asInteger(QStringLiteral("sequencial_produto_campo"));
    r.tipoRecepcao = q.asString(QStringLiteral("tipo_recepcao"));
    // The origin id and acronym, whether the order allows that origin, the line's validation
    // switch and the order's sorted list of allowed acronyms are all columns of this same row,
    // handed over through q.
    r.origem = OrigemCarcaca::le(q);
    return r;
}

std::optional<EtiquetaRastreabilidade::UnidadeDoQuarteio>
EtiquetaRastreabilidade::unidadeDoQuarteio(Database &db, qlonglong codigoEmpresa, const QString &codigo,
                                           qlonglong idRegistroAbate, int banda, int tipoPeca)
{
    Query q(&db);
    // Two candidate sets are ranked. Ordem 1 is a non-reversed quarter of this carcass, side and
    // piece whose unit is in stock. Ordem 2 is a unit numbered by the label itself that has no
    // quarter row at all, reversed or not. Both sets are limited to warehouses of codigoEmpresa.
    // Sorting by ordem and then by newest id, and keeping one row, makes a quarter win over the
    // label's own unit and the latest unit win within each set.
    q.setSql(QStringLiteral(
        "SELECT /*Q_BuscaProdutoQuarteio*/ x.* FROM (\n"
        "SELECT 1 AS ordem, l.id_lote_entrada, l.numero_caixa, p.codigo_produto\n"
        "  FROM norda_pcp.quarteio q\n"
        "  JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada\n"
        "  JOIN norda_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado\n"
        "  JOIN norda_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        " WHERE q.id_registro_abate = :id_registro_abate AND q.banda = :banda AND q.tipo_peca = :tipo_peca\n"
        "   AND q.data_estorno IS NULL AND l.cancelado = 0 AND l.expedido = 0\n"
        "   AND a.codigo_empresa = :codigo_empresa\n"
        "UNION ALL\n"
        "SELECT 2, l.id_lote_entrada, l.numero_caixa, p.codigo_produto\n"
        "  FROM norda_pcp.lote_entrada l\n"
        "  JOIN norda_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado\n"
        "  JOIN norda_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        " WHERE l.numero_caixa = :numero_caixa AND l.cancelado = 0 AND l.expedido = 0\n"
        "   AND a.codigo_empresa = :codigo_empresa\n"
        "   AND NOT EXISTS (SELECT 1 FROM norda_pcp.quarteio q WHERE q.id_lote_entrada = l.id_lote_entrada)\n"
        ") x ORDER BY x.ordem, x.id_lote_entrada DESC LIMIT 1"));
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("banda"), banda);
    q.setParam(QStringLiteral("tipo_peca"), tipoPeca);
    q.setParam(QStringLiteral("numero_caixa"), codigo);
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.open();
    // When neither set has a candidate, the result is nullopt rather than a zeroed unit.
    if (q.isEmpty())
        return std::nullopt;
    return UnidadeDoQuarteio{q.asInteger(QStringLiteral("id_lote_entrada")), q.asString(QStringLiteral("numero_caixa")),
                             q.asString(QStringLiteral("codigo_produto"))};
}

QStringList EtiquetaRastreabilidade::etiquetasDoQuarteio(Database &db, const QString &codigo, qlonglong idRegistroAbate,
                                                         int banda, int tipoPeca)
{
    Query q(&db);
    // The first branch finds non-reversed quarters of this carcass, piece and side, then lists
    // every in-stock unit that shares the label number of the quarter's unit. The second branch
    // does the same for non-reversed quarters with no piece type whose unit carries the read
    // label. COALESCE treats null shipped or cancelled flags as 0. UNION ALL keeps repeats, so one
    // number can appear more than once when several quarter rows or units lead to it.
    q.setSql(QStringLiteral(
        "SELECT /*Q_RegistroQuarteio*/ l2.numero_caixa AS codbarra\n"
        "  FROM norda_pcp.quarteio q\n"
        "  JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada\n"
        "  JOIN norda_pcp.lote_entrada l2 ON l2.numero_caixa = l.numero_caixa\n"
        " WHERE q.id_registro_abate = :id_registro_abate AND q.tipo_peca = :tipo_peca AND q.banda = :banda\n"
        "   AND q.data_estorno IS NULL\n"
        "   AND COALESCE(l2.expedido, 0) = 0 AND COALESCE(l2.cancelado, 0) = 0\n"
        "UNION ALL\n"
        "SELECT l2.numero_caixa\n"
        "  FROM norda_pcp.quarteio q\n"
        "  JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada\n"
        "  JOIN norda_pcp.lote_entrada l2 ON l2.numero_caixa = l.numero_caixa\n"
        " WHERE q.tipo_peca IS NULL AND q.data_estorno IS NULL AND l.numero_caixa = :numero_caixa\n"
        "   AND COALESCE(l2.expedido, 0) = 0 AND COALESCE(l2.cancelado, 0) = 0"));
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("tipo_peca"), tipoPeca);
    q.setParam(QStringLiteral("banda"), banda);
    q.setParam(QStringLiteral("numero_caixa"), codigo);
    q.open();
    QStringList r;
    for (; !q.eof(); q.next())
        r << q.asString(QStringLiteral("codbarra"));
    return r;
}
