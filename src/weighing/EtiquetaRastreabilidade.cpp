#include "EtiquetaRastreabilidade.h"

#include "data/Query.h"

EtiquetaRastreabilidade EtiquetaRastreabilidade::le(Database &db, const QString &codigo, qlonglong idRegistroAbate,
                                                    int banda, int tipoPeca, qlonglong idOrdemProducao,
                                                    qlonglong idLinhaProducao)
{
    Query q(&db);
    q.setSql(QStringLiteral(
        "SELECT /*LerEtiquetaRastreabilidade*/ ra.id_registro_abate, COALESCE(ra.id_carcaca_pesagem, 0) AS id_carcaca_pesagem,\n"
        "       ra.id_endereco_almoxarifado, ra.data_abate::date AS data_abate, ra.id_especie, ra.id_tipificacao,\n"
        "       ra.id_qualidade,\n"
        "       COALESCE(CASE :campo WHEN 'A1' THEN ra.a1 WHEN 'A2' THEN ra.a2 WHEN 'A3' THEN ra.a3\n"
        "                            WHEN 'B1' THEN ra.b1 WHEN 'B2' THEN ra.b2 WHEN 'B3' THEN ra.b3 END, 0) AS peca_lida,\n"
        "       EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa p\n"
        "                WHERE p.etiqueta_rastreabilidade = :codigo AND p.id_ordem_producao = :id_ordem_producao) AS ja_lida,\n"
        "       u.id_lote_entrada, COALESCE(u.tipo_recepcao, 'X') AS tipo_recepcao,\n"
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
        "  LEFT JOIN LATERAL (SELECT l.id_lote_entrada, l.procedencia, rp.tipo_recepcao\n"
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
    q.setParam(QStringLiteral("campo"), QString(banda == 1 ? QLatin1Char('A') : QLatin1Char('B')) + QString::number(tipoPeca));
    q.setParam(QStringLiteral("codigo"), codigo);
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("banda"), banda);
    q.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
    q.open();
    EtiquetaRastreabilidade r;
    r.registroExiste = !q.isNull(QStringLiteral("id_registro_abate"));
    r.idCarcacaPesagem = q.asInteger(QStringLiteral("id_carcaca_pesagem"));
    r.idEnderecoAlmoxarifado = q.asInteger(QStringLiteral("id_endereco_almoxarifado"));
    r.dataAbate = q.asDateTime(QStringLiteral("data_abate")).date();
    r.idEspecie = q.asInteger(QStringLiteral("id_especie"));
    r.idTipificacao = q.asInteger(QStringLiteral("id_tipificacao"));
    r.idQualidade = q.asInteger(QStringLiteral("id_qualidade"));
    r.pecaLida = q.asInteger(QStringLiteral("peca_lida")) == 1;
    r.jaPesadaNaOrdem = q.value(QStringLiteral("ja_lida")).toBool();
    r.idLoteEntrada = q.asInteger(QStringLiteral("id_lote_entrada"));
    r.tipoRecepcao = q.asString(QStringLiteral("tipo_recepcao"));
    r.origem = OrigemCarcaca::le(q);
    return r;
}
