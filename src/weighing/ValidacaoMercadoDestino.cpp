/*
 * Reads the combined market requirements of a production order and the facts of one carcass side,
 * then decides whether that carcass may be read into the order. Exigencias::le reduces every
 * destination of the order to one set of flags and bounds, and its destinos text feeds
 * Carcaca::le, which uses it to limit origin rules and anomalies to those destinations, so the
 * requirements must be read first. valida runs no statement. It walks the rules in a fixed order
 * and returns the first refusal, with its message, source number and sound flag, or nothing when
 * the carcass may go on.
 */
#include "ValidacaoMercadoDestino.h"

#include "data/Decimal.h"
#include "data/Query.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Looks messages up under the "LeituraCodigoBarras" context, so their translations live with the
// barcode reading's other texts.
QString tr(const char *texto)
{
    return QCoreApplication::translate("LeituraCodigoBarras", texto);
}

// Day/month/year for messages. An invalid date yields empty text in the message.
QString dataBr(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Text that does not parse becomes a default-constructed Decimal rather than failing, so an
// unreadable pH or bound still takes part in the comparison.
Decimal dec(const QString &s)
{
    return Decimal::parse(s).value_or(Decimal());
}

// json_build_object hands numeric columns over as JSON numbers, which arrive here as doubles. The
// 'g' format with 15 digits prints 5.8 as "5.8" and 6 as "6". Null and boolean values give empty
// text.
QString jsonTexto(const QJsonValue &v)
{
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}
} // namespace

// The aggregate has no GROUP BY, so the statement yields exactly one row even when the order has
// no destination. The COALESCE defaults then leave every flag at 0, the months at 0–99, the pH at
// 0–99 and destinos at '{}'.
ValidacaoMercadoDestino::Exigencias ValidacaoMercadoDestino::Exigencias::le(Database &db, qlonglong idOrdemProducao)
{
    Query q(&db);
    // Destinations come from the sales orders of the order's planning items and are marked as
    // export. When any item has no sales order, the domestic-market destinations are added, marked
    // 0. Flags take max and upper bounds take min, so the strictest destination wins. Bounds count
    // only from destinations that switch the rule on. For example, chronology ranges 6–30 and
    // 12–24 give 12–24.
    q.setSql(QStringLiteral(
        "WITH itens AS (\n"
        "    SELECT it.id_ordem_venda FROM norda_pcp.ordem_producao o\n"
        "      JOIN norda_pcp.item_tabela_pcp it ON it.id_tabela_pcp = o.id_tabela_pcp\n"
        "     WHERE o.id_ordem_producao = :id_ordem_producao),\n"
        "destinos AS (\n"
        "    SELECT d.*, 1 AS ordem_exportacao\n"
        "      FROM itens i JOIN norda_ven.ordem_venda ov ON ov.id_ordem_venda = i.id_ordem_venda\n"
        "      JOIN norda_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate\n"
        "    UNION ALL\n"
        "    SELECT d.*, 0 FROM norda_pec.destino_abate d\n"
        "     WHERE d.tipo_destino = 'D' AND d.mercado_interno = 1\n"
        "       AND EXISTS (SELECT 1 FROM itens i WHERE i.id_ordem_venda IS NULL))\n"
        "SELECT /*Q_VerificaDestino*/ COALESCE(max(data_abate), 0) AS data_abate, COALESCE(max(ph), 0) AS ph,\n"
        "       COALESCE(max(tempo_maturacao), 0) AS tempo_maturacao,\n"
        "       COALESCE(max(classificado_abate), 0) AS classificado_abate,\n"
        "       COALESCE(max(quantidade_tempo), 0) AS qtde_tempo_maturacao,\n"
        "       COALESCE(max(CASE upper(left(modelo_rastreabilidade, 1)) WHEN 'S' THEN 3 WHEN 'B' THEN 2\n"
        "                     WHEN 'N' THEN 1 END), 0) AS modelo_rastreabilidade,\n"
        "       COALESCE(max(exigencia_cronologia), 0) AS exigencia_cronologia,\n"
        "       COALESCE(max(CASE WHEN exigencia_cronologia = 1 THEN mes_minino_cronologia ELSE 0 END), 0) AS mes_minino_cronologia,\n"
        "       COALESCE(min(CASE WHEN exigencia_cronologia = 1 THEN mes_maximo_cronologia ELSE 99 END), 99) AS mes_maximo_cronologia,\n"
        "       COALESCE(max(CASE WHEN ph = 1 THEN minimo_ph ELSE 0 END), 0) AS minimo_ph,\n"
        "       COALESCE(min(CASE WHEN ph = 1 THEN limite_ph ELSE 99 END), 99) AS maximo_ph,\n"
        "       COALESCE(max(CASE WHEN ph = 1 THEN minimo_ph_maturado ELSE 0 END), 0) AS minimo_ph_maturado,\n"
        "       COALESCE(min(CASE WHEN ph = 1 THEN limite_ph_maturado ELSE 99 END), 99) AS maximo_ph_maturado,\n"
        "       COALESCE(max(ordem_exportacao), 0) AS ordem_exportacao,\n"
        "       COALESCE(array_agg(DISTINCT id_destino_abate) FILTER (WHERE id_destino_abate IS NOT NULL), '{}')::text AS destinos\n"
        "  FROM destinos"));
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.open();
    Exigencias e;
    // Every flag and month column is read as an integer and narrowed to int.
    const auto i = [&q](const char *c) { return int(q.asInteger(QLatin1String(c))); };
    e.dataAbate = i("data_abate");
    e.ph = i("ph");
    e.tempoMaturacao = i("tempo_maturacao");
    e.classificadoAbate = i("classificado_abate");
    e.qtdeTempoMaturacao = i("qtde_tempo_maturacao");
    e.modeloRastreabilidade = i("modelo_rastreabilidade");
    e.exigenciaCronologia = i("exigencia_cronologia");
    e.mesMinimoCronologia = i("mes_minino_cronologia");
    e.mesMaximoCronologia = i("mes_maximo_cronologia");
    // The pH bounds stay as text and are compared later through Decimal, not as floating point.
    e.minimoPh = q.asString(QStringLiteral("minimo_ph"));
    e.maximoPh = q.asString(QStringLiteral("maximo_ph"));
    e.minimoPhMaturado = q.asString(QStringLiteral("minimo_ph_maturado"));
    e.maximoPhMaturado = q.asString(QStringLiteral("maximo_ph_maturado"));
    e.ordemExportacao = i("ordem_exportacao");
    // Text such as "{3,7}", passed later as a numeric[] literal to Carcaca::le.
    e.destinos = q.asString(QStringLiteral("destinos"));
    return e;
}

// The side letter 'B' picks side B's Chile classification and final origin, and any other letter
// picks side A's. The origin comes from the unit's own procedencia first, then the side's final
// origin, then the slaughter lot's destination. historico_ph lists chamber readings first, newest
// opening first, and then the readings of the traceability receptions of quarters cut from this
// record.
ValidacaoMercadoDestino::Carcaca ValidacaoMercadoDestino::Carcaca::le(Database &db, qlonglong idRegistroAbate, QChar lado,
                                                                      qlonglong idLoteEntrada, qlonglong idOrdemProducao,
                                                                      const Exigencias &e)
{
    Query q(&db);
    q.setSql(QStringLiteral(
        "SELECT /*Q_RegistroAbate*/ ra.id_registro_abate, ra.data_abate::date AS data_abate, ra.sequencia_abate,\n"
        "       CASE WHEN :lado = 'B' THEN ra.classificacao_chile_b ELSE ra.classificacao_chile_a END AS classificacao_chile,\n"
        "       COALESCE(ida.meses_inicio, 0) AS idade_minima, COALESCE(ida.meses_fim, 0) AS idade_maxima,\n"
        "       org.id_destino_procedencia,\n"
        "       norda_pec.desclassifica_destino_abate(ra.id_lote_abate, :id_ordem_producao) AS desclassifica_lote,\n"
        "       (SELECT json_agg(json_build_object('valor', h.valor_ph, 'maturacao', h.maturacao, 'horas', h.horas,\n"
        "                                         'camara', h.camara, 'resultado', h.resultado) ORDER BY h.ordem, h.abertura DESC)\n"
        "          FROM (SELECT 0 AS ordem, hc.data_abertura_camara AS abertura, hi.valor_ph,\n"
        "                       COALESCE(hc.maturacao, 0) AS maturacao,\n"
        "                       norda.horas(hc.data_abertura_camara, hc.data_fechamento_camara) AS horas,\n"
        "                       c.numero || ' - ' || c.descricao AS camara, ra.resultado_classificacao AS resultado\n"
        "                  FROM norda_pec.historico_abertura_camara_item hi\n"
        "                  JOIN norda_pec.historico_abertura_camara hc\n"
        "                    ON hc.id_historico_abertura_camara = hi.id_historico_abertura_camara\n"
        "                  LEFT JOIN norda_mat.camara c ON c.id_camara = hc.id_camara\n"
        "                 WHERE hi.id_registro_abate = ra.id_registro_abate\n"
        "                UNION ALL\n"
        "                SELECT 1, NULL, r.valor_ph, CASE WHEN r.maturacao_sanitaria IS NOT NULL THEN 1 ELSE 0 END,\n"
        "                       r.maturacao_sanitaria, NULL, r.resultado_classificacao\n"
        "                  FROM norda_pcp.quarteio qq\n"
        "                  JOIN norda_pcp.lote_entrada lq ON lq.id_lote_entrada = qq.id_lote_entrada\n"
        "                  JOIN norda_pcp.recepcao_item_rastreado r ON r.id_recepcao_item_rastreado = lq.id_rastreio_origem\n"
        "                 WHERE qq.id_registro_abate = ra.id_registro_abate) h) AS historico_ph,\n"
        "       (SELECT json_agg(json_build_object('sigla_procedencia', o.sigla, 'descricao_procedencia', o.descricao,\n"
        "                                         'sigla_destino', d.sigla, 'descricao_destino', d.descricao,\n"
        "                                         'permitir', dp.permitir,\n"
        "                                         'exige_chile', COALESCE(dp.exige_classificacao_chile, 0),\n"
        "                                         'classificacoes', dp.classificacoes_permitidas) ORDER BY d.id_destino_abate)\n"
        "          FROM norda_pec.destino_abate_procedencia dp\n"
        "          JOIN norda_pec.destino_abate d ON d.id_destino_abate = dp.id_destino_abate\n"
        "          JOIN norda_pec.destino_abate o ON o.id_destino_abate = dp.id_procedencia\n"
        "         WHERE dp.id_procedencia = org.id_destino_procedencia\n"
        "           AND dp.id_destino_abate = ANY (CAST(:destinos AS numeric[]))) AS procedencias,\n"
        "       (SELECT json_build_object('motivos', json_agg(DISTINCT m.motivo_desclassificacao), 'sigla', min(d.sigla))\n"
        "          FROM norda_pec.historico_anomalia ha\n"
        "          JOIN norda_pec.destino_abate_motivo m ON m.motivo_desclassificacao = ha.motivo_desclassificacao\n"
        "                                               AND m.desclassifica = 1\n"
        "          JOIN norda_pec.destino_abate d ON d.id_destino_abate = m.id_destino_abate\n"
        "         WHERE ha.id_registro_abate = ra.id_registro_abate AND ha.banda IN ('AB', :lado)\n"
        "           AND m.id_destino_abate = ANY (CAST(:destinos AS numeric[]))) AS desclassificacao\n"
        "  FROM norda_pec.registro_abate ra\n"
        "  LEFT JOIN norda_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
        "  LEFT JOIN norda_pec.idade ida ON ida.id_idade = ra.id_idade\n"
        "  LEFT JOIN norda_pcp.lote_entrada le ON le.id_lote_entrada = :id_lote_entrada\n"
        "  CROSS JOIN LATERAL (SELECT COALESCE(le.procedencia,\n"
        "                                      CASE WHEN :lado = 'B' THEN ra.procedencia_final_b ELSE ra.procedencia_final END,\n"
        "                                      la.id_destino_abate) AS id_destino_procedencia) org\n"
        " WHERE ra.id_registro_abate = :id_registro_abate"));
    q.setPrepared(true);   // once per traceability label
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("lado"), QString(lado));
    // A zero or negative unit id becomes NULL. The LEFT JOIN then finds no unit, and the origin
    // falls back to the side's.
    q.setParam(QStringLiteral("id_lote_entrada"), idLoteEntrada > 0 ? QVariant(idLoteEntrada) : QVariant());
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    // An empty text would not cast to numeric[]. '{}' casts, and ANY over it matches nothing, so
    // procedencias and desclassificacao come back null.
    q.setParam(QStringLiteral("destinos"), e.destinos.isEmpty() ? QStringLiteral("{}") : e.destinos);
    q.open();
    Carcaca c;
    // No slaughter record leaves existe false and every field at its default. valida refuses that
    // only when exigeCarcaca holds.
    if (q.isEmpty())
        return c;
    c.existe = true;
    c.idRegistroAbate = q.asInteger(QStringLiteral("id_registro_abate"));
    c.dataAbate = q.asDateTime(QStringLiteral("data_abate")).date();
    c.sequenciaAbate = q.asString(QStringLiteral("sequencia_abate"));
    // Trimmed so that it can match the trimmed entries of classificacoesPermitidas in valida.
    c.classificacaoChile = q.asString(QStringLiteral("classificacao_chile")).trimmed();
    c.idadeMinima = int(q.asInteger(QStringLiteral("idade_minima")));
    c.idadeMaxima = int(q.asInteger(QStringLiteral("idade_maxima")));
    c.idDestinoProcedencia = q.asInteger(QStringLiteral("id_destino_procedencia"));
    c.loteDesclassificado = q.asString(QStringLiteral("desclassifica_lote")).trimmed();
    // json_agg over no rows is NULL. The resulting empty text parses to a null document, whose
    // array() and object() are empty, so the loops below simply add nothing.
    const auto json = [&q](const char *c) { return QJsonDocument::fromJson(q.asString(QLatin1String(c)).toUtf8()); };
    for (const QJsonValue &v : json("historico_ph").array()) {
        const QJsonObject o = v.toObject();
        // The first element stays first. valida takes its maturation, hours and result as the
        // carcass's own.
        c.historicoPh.append(Ph{jsonTexto(o.value(QLatin1String("valor"))), o.value(QLatin1String("maturacao")).toInt(),
                                o.value(QLatin1String("horas")).toInt(), o.value(QLatin1String("camara")).toString(),
                                o.value(QLatin1String("resultado")).toString()});
    }
    for (const QJsonValue &v : json("procedencias").array()) {
        const QJsonObject o = v.toObject();
        Procedencia p;
        p.siglaProcedencia = o.value(QLatin1String("sigla_procedencia")).toString().trimmed();
        p.descricaoProcedencia = o.value(QLatin1String("descricao_procedencia")).toString();
        p.siglaDestino = o.value(QLatin1String("sigla_destino")).toString().trimmed();
        p.descricaoDestino = o.value(QLatin1String("descricao_destino")).toString();
        p.permitir = o.value(QLatin1String("permitir")).toInt();
        p.exigeClassificacaoChile = o.value(QLatin1String("exige_chile")).toInt();
        // Classifications are stored as one semicolon-separated text. For example, "A; B;;C" gives
        // A, B and C.
        for (const QString &s : o.value(QLatin1String("classificacoes")).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            p.classificacoesPermitidas << s.trimmed();
        c.procedencias.append(p);
    }
    const QJsonObject d = json("desclassificacao").object();
    // Motives may arrive as numbers or text; both end up as text for the message.
    for (const QJsonValue &v : d.value(QLatin1String("motivos")).toArray())
        c.motivos << jsonTexto(v);
    c.siglaMercadoMotivos = d.value(QLatin1String("sigla")).toString().trimmed();
    return c;
}

QString ValidacaoMercadoDestino::letraLado(const QString &banda)
{
    if (banda == QLatin1String("1"))
        return QStringLiteral("A");
    if (banda == QLatin1String("2"))
        return QStringLiteral("B");
    return banda;
}

// The order of the checks decides which refusal the operator sees when several apply.
std::optional<RecusaLeitura> ValidacaoMercadoDestino::valida(const Exigencias &e, const Carcaca &c, const Situacao &s)
{
    const auto recusa = [](const QString &t, int fonte, bool som) {
        RecusaLeitura r{t, fonte};
        r.som = som;
        return r;
    };
    // A reprocess skips everything, including the missing-carcass check.
    if (s.operacaoReprocesso)
        return std::nullopt;
    // A label with no slaughter record passes only while no rule needs carcass data. The origin,
    // pH, anomaly and age checks below then find nothing to compare.
    if (exigeCarcaca(e) && !c.existe)
        return recusa(tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados necessários para validação de exigências "
                         "do destino informado nos Itens da Ordem de Venda desta O.P. !\rEsta etiqueta não pode ser lida nesta O.P.!"),
                      16, true);
    // A disqualified slaughter lot is refused whatever the flags say.
    if (!c.loteDesclassificado.isEmpty())
        return recusa(tr("Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o Mercado de Destino %1!").arg(c.loteDesclassificado),
                      18, false);
    if (c.existe) {
        // With UE enabled, an origin that has no rule for any of the order's destinations is
        // refused. Without UE, having no rules is accepted.
        if (c.procedencias.isEmpty() && s.habilitadoUE)
            return recusa(tr("Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.\r"
                             "Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!"),
                          18, false);
        // Rules arrive ordered by destination id, and the first failing one is reported. The Chile
        // check applies with or without UE. An empty classification fails unless the list holds
        // empty text, which the split never produces.
        for (const Procedencia &p : c.procedencias) {
            if (p.permitir == 0 && s.habilitadoUE)
                return recusa(tr("O Mercado Destino \"%1\" - %2 da O.V. não permite carcaças habilitada para \"%3\" - %4")
                                  .arg(p.siglaDestino, p.descricaoDestino, p.siglaProcedencia, p.descricaoProcedencia),
                              18, false);
            if (p.exigeClassificacaoChile == 1 && !p.classificacoesPermitidas.contains(c.classificacaoChile))
                return recusa(tr("O Mercado Destino \"%1\" da O.V. não permite a Classificação Chile \"%2\"").arg(p.descricaoDestino, c.classificacaoChile),
                              18, false);
        }
    }
    // The session date must be set before it can be compared. The wording of the refusal names an
    // export or a domestic destination according to ordemExportacao.
    if (e.dataAbate == 1) {
        if (!s.dataAbateSessao.isValid())
            return recusa(tr("Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba \"Lote Matéria-Prima\"."), 20, true);
        if (!c.existe || c.dataAbate != s.dataAbateSessao)
            return recusa(tr("A data de abate da ordem de produção (%1) não é a mesma do abate da carcaça (%2). \r").arg(dataBr(s.dataAbateSessao), dataBr(c.dataAbate))
                              + (e.ordemExportacao == 1 ? tr("E o destino informado na Ordem de Venda exige que essas datas sejam iguais!")
                                                        : tr("E o destino M.I. exige que essas datas sejam iguais!")),
                          20, true);
    }
    // At least one pH row is needed whenever pH or maturation is required.
    if (e.ph == 1 || e.tempoMaturacao == 1) {
        if (c.historicoPh.isEmpty())
            return recusa(tr("PH não informado para esta Carcaça!\rData Abate: %1\rSequência: %2").arg(dataBr(c.dataAbate), c.sequenciaAbate), 22, true);
        // The newest chamber reading when there is one, otherwise the traceability reading.
        const Ph &primeiro = c.historicoPh.first();
        // The bounds are chosen once, from whether the first row is matured, and every row must
        // lie within them. With bounds 5.5–5.8 and rows 5.6 and 6.0, the read is refused quoting
        // 6.0.
        if (e.ph == 1 && s.habilitadoUE) {
            const bool maturado = primeiro.maturacao == 1;
            const QString minimo = maturado ? e.minimoPhMaturado : e.minimoPh;
            const QString maximo = maturado ? e.maximoPhMaturado : e.maximoPh;
            for (const Ph &h : c.historicoPh)
                if (dec(h.valor) < dec(minimo) || dec(h.valor) > dec(maximo))
                    return recusa(tr("Esta carcaça não está classificada por PH!\rPH Carcaça = %1\rPH Mercado Destino = %2 a %3").arg(h.valor, minimo, maximo),
                                  22, true);
        } else if (e.ph == 1) {
            // Without UE, only the first row's result code counts. Model S or B demands "EX",
            // model N refuses only "NE", and model 0 passes any code.
            if (e.modeloRastreabilidade >= 2 && primeiro.resultado != QLatin1String("EX"))
                return recusa(tr("Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \r"
                                 "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                              20, true);
            if (e.modeloRastreabilidade == 1 && primeiro.resultado == QLatin1String("NE"))
                return recusa(tr("Esta carcaça não está classificada como \"EX\" ou \"NR\" - Exportável ou Não Exportável na Digitação de PH. \r"
                                 "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!"),
                              20, true);
        }
        // The first row must come from a matured chamber and have stayed closed at least the
        // required hours. For example, a 48-hour requirement against a 36-hour chamber is refused.
        if (e.tempoMaturacao == 1) {
            if (primeiro.maturacao == 0)
                return recusa(tr("A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!"), 22, true);
            if (primeiro.horas < e.qtdeTempoMaturacao)
                return recusa(tr("A quantidade de tempo de maturação - %1 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (%2) - %3 hora(s) -. \r"
                                 "E o destino informado na Ordem de Venda exige que seja maior ou igual.!!")
                                  .arg(e.qtdeTempoMaturacao).arg(primeiro.camara).arg(primeiro.horas),
                              20, true);
        }
    }
    // Disqualifying anomalies count when a destination requires slaughter classification or when
    // UE is enabled.
    if ((e.classificadoAbate == 1 || s.habilitadoUE) && !c.motivos.isEmpty())
        return recusa(tr("Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino %1\rMotivo(s) :%2")
                          .arg(c.siglaMercadoMotivos, c.motivos.join(QStringLiteral(" , "))),
                      18, false);
    // The carcass's age range must lie inside the order's months. For an order of 12–24, a carcass
    // of 18–30 fails because 24 < 30. A carcass without an age record reads 0–0 and fails any
    // minimum above 0.
    if (e.exigenciaCronologia == 1
        && !(e.mesMinimoCronologia <= c.idadeMinima && e.mesMaximoCronologia >= c.idadeMaxima))
        return recusa(tr("Esta carcaça possui uma cronologia(%1 - %2) não válida para o Destino da Ordem de Venda que prevê Cronologia de \"%3 à %4\". \r"
                         "O destino informado na Ordem de Venda exige que a Cronologia seja válida!!")
                          .arg(c.idadeMinima).arg(c.idadeMaxima).arg(e.mesMinimoCronologia).arg(e.mesMaximoCronologia),
                      18, true);
    return std::nullopt;
}
