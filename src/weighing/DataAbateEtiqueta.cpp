/*
 * Reads what the slaughter-date check needs for one stock unit and turns it into a refusal when
 * the unit's date disagrees with the session's. The checks are the unit's slaughter date, whether
 * its label number has a quarter with a slaughter record, and the order's same-date requirement.
 * le and EtiquetaSemRegistroAbate share one NOT EXISTS fragment. valida touches no database and
 * only compares what le returned.
 */
#include "DataAbateEtiqueta.h"

#include "SelecaoOrdemLeitura.h"
#include "data/Query.h"

namespace {
// %1 is filled before use: in le with l.numero_caixa, so the test follows the outer unit row; in
// EtiquetaSemRegistroAbate with the :numero_caixa parameter.
const char *const kSqlSemRegistroAbate =
    "NOT EXISTS (SELECT 1 FROM norda_pcp.lote_entrada l2\n"
    "              JOIN norda_pcp.quarteio q ON q.id_lote_entrada = l2.id_lote_entrada\n"
    "             WHERE l2.numero_caixa = %1 AND q.id_registro_abate IS NOT NULL)";
} // namespace

DataAbateEtiqueta DataAbateEtiqueta::le(Database &db, qlonglong idLoteEntrada, qlonglong codigoEmpresa,
                                        qlonglong idOrdemProducao)
{
    // Both joins are LEFT with their keys in ON, so the unit's row comes back even when the order
    // or the company's parameters have no row.
    Query q(&db);
    q.setSql(QStringLiteral("SELECT /*ValidaDataAbateEtiqueta*/ l.data_abate::date AS data_abate,\n"
                            "       %1 AS sem_registro_abate,\n"
                            "       %2 AS exige_data_abate_igual\n"
                            "  FROM norda_pcp.lote_entrada l\n"
                            "  LEFT JOIN norda_pcp.ordem_producao o ON o.id_ordem_producao = :id_ordem_producao\n"
                            "  LEFT JOIN norda_pcp.parametros par ON par.codigo_empresa = :codigo_empresa\n"
                            " WHERE l.id_lote_entrada = :id_lote_entrada")
                 .arg(QString::fromLatin1(kSqlSemRegistroAbate).arg(QLatin1String("l.numero_caixa")),
                      QLatin1String(SelecaoOrdemLeitura::sqlExigeDataAbateIgual())));
    q.setPrepared(true);
    q.setParam(QStringLiteral("id_lote_entrada"), idLoteEntrada);
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.open();
    DataAbateEtiqueta d;
    // No unit with this id: the default value has an invalid date, so valida lets the label go on.
    if (q.isEmpty())
        return d;
    d.dataAbate = q.asDateTime(QStringLiteral("data_abate")).date();
    d.semRegistroAbate = q.value(QStringLiteral("sem_registro_abate")).toBool();
    d.exigeDataAbateIgual = q.asInteger(QStringLiteral("exige_data_abate_igual")) == 1;
    return d;
}

bool DataAbateEtiqueta::EtiquetaSemRegistroAbate(Database &db, const QString &numeroCaixa)
{
    Query q(&db);
    q.setSql(QStringLiteral("SELECT /*EtiquetaSemRegistroAbate*/ %1 AS sem_registro_abate")
                 .arg(QString::fromLatin1(kSqlSemRegistroAbate).arg(QLatin1String(":numero_caixa"))));
    q.setParam(QStringLiteral("numero_caixa"), numeroCaixa);
    q.open();
    return q.value(QStringLiteral("sem_registro_abate")).toBool();
}

std::optional<RecusaLeitura> DataAbateEtiqueta::valida(const DataAbateEtiqueta &d, const QDate &dataAbateSessao)
{
    // A missing session or unit date, a quarter with a slaughter record, no requirement, or equal
    // dates each let the label go on.
    if (!dataAbateSessao.isValid() || !d.dataAbate.isValid() || !d.semRegistroAbate || !d.exigeDataAbateIgual
        || d.dataAbate == dataAbateSessao)
        return std::nullopt;
    return RecusaLeitura{SelecaoOrdemLeitura::mensagemDataAbate(d.dataAbate), 15, RecusaLeitura::Tratamento::Leitura};
}
