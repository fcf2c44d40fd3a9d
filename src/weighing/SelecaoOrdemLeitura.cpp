/*
 * Runs the one-statement lookups that a label reading uses to find its order, each on a fresh
 * Query over the caller's Database, and builds the operator texts for their refusals. Two helpers
 * in the anonymous namespace belong together. condicaoTerminal splices a SQL fragment that names
 * :controla_terminal and :terminal into a statement. vinculaTerminal must then be called on the
 * same Query so that both parameters get values. The slaughter-date rule is written once, as
 * kSqlExigeDataAbateIgual. exigeDataAbateIgual embeds it in its own statement, and
 * sqlExigeDataAbateIgual hands the raw text to statements that bring their own aliases.
 */
#include "SelecaoOrdemLeitura.h"

#include "data/Query.h"

namespace {
// Evaluates to 1 (the dates must match) whenever the company's DATA_ABATE_MERCADO_DESTINO is not
// 1, which includes a missing par row. Otherwise it takes the largest data_abate flag among the
// destinations of the sales orders on the order's planning table. When there are no such
// destinations, max gives NULL and the flag of the lowest-id domestic 'D' destination is used
// instead; with neither, the result is 1. The enclosing statement must supply the aliases par and
// o.
const char *const kSqlExigeDataAbateIgual =
    "CASE WHEN COALESCE(par.data_abate_mercado_destino, 0) <> 1 THEN 1\n"
    "     ELSE COALESCE(\n"
    "       (SELECT max(COALESCE(d.data_abate, 0))\n"
    "          FROM norda_pcp.item_tabela_pcp it\n"
    "          JOIN norda_ven.ordem_venda ov ON ov.id_ordem_venda = it.id_ordem_venda\n"
    "          JOIN norda_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate\n"
    "         WHERE it.id_tabela_pcp = o.id_tabela_pcp),\n"
    "       (SELECT COALESCE(d.data_abate, 0) FROM norda_pec.destino_abate d\n"
    "         WHERE d.mercado_interno = 1 AND d.tipo_destino = 'D'\n"
    "         ORDER BY d.id_destino_abate LIMIT 1),\n"
    "       1) END";

// Formats a date as day/month/year for the operator texts; an invalid QDate gives an empty string.
QString data(const QDate &d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// The orders this workstation may weigh into, for the order aliased `ordem`: any order
// when the terminal is not controlled, else those linked to the workstation.
QString condicaoTerminal(const char *ordem)
{
    // The alias is spliced in by arg, so it must be a bare identifier of the enclosing statement.
    // The two named parameters are left for vinculaTerminal to bind on the same Query.
    return QStringLiteral("(:controla_terminal <> 1 OR EXISTS (\n"
                          "  SELECT 1 FROM norda_pcp.ordem_producao_terminal opt\n"
                          "    JOIN norda_pcp.parametro_balanca pb ON pb.id_parametro_balanca = opt.id_parametro_balanca\n"
                          "   WHERE opt.id_ordem_producao = %1.id_ordem_producao AND pb.estacao = :terminal))")
        .arg(QLatin1String(ordem));
}

// controla becomes 1 or 0, so the fragment lets every order through unless terminal control is on;
// the workstation name is compared with PARAMETRO_BALANCA.ESTACAO exactly as given.
void vinculaTerminal(Query &q, const SelecaoOrdemLeitura::Terminal &terminal)
{
    q.setParam(QStringLiteral("controla_terminal"), terminal.controla ? 1 : 0);
    q.setParam(QStringLiteral("terminal"), terminal.nome);
}
} // namespace

const char *SelecaoOrdemLeitura::sqlExigeDataAbateIgual()
{
    // Returns the same static text that exigeDataAbateIgual embeds, so both places evaluate the
    // rule identically.
    return kSqlExigeDataAbateIgual;
}

SelecaoOrdemLeitura::QuarteioAutomatico SelecaoOrdemLeitura::verificaQuarteioAutomatico(Database &db,
                                                                                      qlonglong sequencialProduto)
{
    Query q(&db);
    q.setSql(QStringLiteral(
        "SELECT /*Q_VerificaQuarteioAutomatico*/\n"
        "       norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(p.sequencial_produto) AS quarteia,\n"
        "       p.sequencial_produto, p.codigo_produto\n"
        "  FROM norda_ven.produto p\n"
        " WHERE p.sequencial_produto = :sequencial_produto\n"
        "   AND EXISTS (SELECT 1 FROM norda.config_norda c WHERE c.gerar_estoque_abate = 'X')"));
    q.setParam(QStringLiteral("sequencial_produto"), sequencialProduto);
    q.open();
    // The default struct, with quarteia false and empty product fields, is the answer when the
    // product is unknown or no config_norda row has gerar_estoque_abate 'X'.
    QuarteioAutomatico r;
    if (q.isEmpty())
        return r;
    // The package function's answer counts as quartering only when it is exactly 1; any other
    // value, NULL included, is false.
    r.quarteia = q.asInteger(QStringLiteral("quarteia")) == 1;
    r.sequencialProduto = q.asInteger(QStringLiteral("sequencial_produto"));
    r.codigoProduto = q.asString(QStringLiteral("codigo_produto"));
    return r;
}

qlonglong SelecaoOrdemLeitura::localizaOPTendal(Database &db, qlonglong codigoEmpresa)
{
    Query q(&db);
    // DISTINCT with descending order makes the first row the highest id_tabela_pcp among the
    // company's rail ('T') tables that have an active history row with no end date. Callers pair
    // the 0 answer with mensagemSemOPTendal.
    q.setSql(QStringLiteral(
        "SELECT /*LocalizaOPTendal*/ DISTINCT h.id_tabela_pcp\n"
        "  FROM norda_pcp.historico_horas_tabela_pcp h\n"
        "  JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp\n"
        "  JOIN norda_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao\n"
        " WHERE t.origem = 'T' AND h.situacao = 'A' AND h.data_fim IS NULL\n"
        "   AND l.codigo_empresa = :codigo_empresa\n"
        " ORDER BY h.id_tabela_pcp DESC"));
    // Prepared so that the repeated executions reuse one plan.
    q.setPrepared(true);   // every scan of an automatically quartered product asks again
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.open();
    return q.isEmpty() ? 0 : q.asInteger(QStringLiteral("id_tabela_pcp"));
}

QString SelecaoOrdemLeitura::mensagemSemOPTendal(qlonglong codigoEmpresa)
{
    return tr("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção Tendal ativa  para a empresa %1 !")
        .arg(codigoEmpresa);
}

QList<SelecaoOrdemLeitura::OrdemMateriaPrima> SelecaoOrdemLeitura::localizaMateriaPrimaOP(Database &db,
                                                                                        qlonglong idLinhaProducao,
                                                                                        const QDate &data,
                                                                                        qlonglong sequencialProduto)
{
    // "Iniciada" as the station's order list counts it: a started table whose
    // activation history is neither active nor in progress is still "Programada".
    Query q(&db);
    // The day window [data, data + 1) matches an order timestamp anywhere on that day. On lines of
    // process 'T', only planning tables with operation 'R' are offered.
    q.setSql(QStringLiteral(
        "SELECT /*LocalizaMateriaPrimaOP*/ o.id_ordem_producao, o.id_tabela_pcp, p.codigo_produto,\n"
        "       'O.P: ' || t.id_tabela_pcp || ' - ' || COALESCE(t.descricao, '') || ', Matéria-Prima: '\n"
        "           || COALESCE(p.descricao, '') AS texto\n"
        "  FROM norda_pcp.ordem_producao o\n"
        "  JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp\n"
        "  JOIN norda_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao\n"
        "  JOIN norda_ven.produto p ON p.sequencial_produto = o.sequencial_produto\n"
        " WHERE t.id_linha_producao = :id_linha_producao\n"
        "   AND o.data >= :data::date AND o.data < :data::date + 1\n"
        "   AND o.sequencial_produto = :sequencial_produto\n"
        "   AND (COALESCE(l.tipo_processo, ' ') <> 'T' OR t.operacao = 'R')\n"
        "   AND norda_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(t.id_tabela_pcp) = 'Iniciada'\n"
        "   AND COALESCE(substr(norda_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(t.id_tabela_pcp), 1, 1), ' ')\n"
        "       IN ('A', 'E')\n"
        " ORDER BY o.id_ordem_producao"));
    // The same date value binds both ends of the window.
    q.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
    q.setParam(QStringLiteral("data"), data);
    q.setParam(QStringLiteral("sequencial_produto"), sequencialProduto);
    q.open();
    QList<OrdemMateriaPrima> r;
    // Every matching order is returned in id order, so the caller can tell none, one and several
    // apart; mensagemVariasOP words the case of several.
    for (; !q.eof(); q.next())
        r << OrdemMateriaPrima{q.asInteger(QStringLiteral("id_ordem_producao")), q.asInteger(QStringLiteral("id_tabela_pcp")),
                               q.asString(QStringLiteral("codigo_produto")), q.asString(QStringLiteral("texto"))};
    return r;
}

QString SelecaoOrdemLeitura::mensagemVariasOP(const QList<OrdemMateriaPrima> &ordens)
{
    QStringList textos;
    for (const OrdemMateriaPrima &o : ordens)
        textos << o.texto;
    // Joins each order's texto with a bare comma after the fixed sentence; an empty list leaves
    // the placeholder empty.
    return tr("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima %1\r").arg(textos.join(QLatin1Char(',')));
}

SelecaoOrdemLeitura::LoteAbate SelecaoOrdemLeitura::localizaOPPorLoteAbate(Database &db, qlonglong sequencialProduto,
                                                                         qlonglong idRegistroAbate, const QDate &data,
                                                                         const Terminal &terminal)
{
    Query q(&db);
    // Selecting from a one-row derived table through LEFT JOINs always yields exactly one row, so
    // the fields below are read without an emptiness check. An unknown record leaves the date
    // invalid and the order id 0. The LATERAL subquery takes the lowest-id order of the day for
    // this product that was made with the record's lot and is allowed for the terminal. ON true
    // keeps the row when that subquery finds nothing.
    q.setSql(QStringLiteral(
        "SELECT /*LocalizaOPPorLoteAbate*/ ra.data_abate::date AS data_abate, la.numero_lote,\n"
        "       la.sequencia::text AS sequencia, op.id_ordem_producao, op.codigo_produto\n"
        "  FROM (SELECT 1) um\n"
        "  LEFT JOIN norda_pec.registro_abate ra ON ra.id_registro_abate = :id_registro_abate\n"
        "  LEFT JOIN norda_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
        "  LEFT JOIN LATERAL (\n"
        "       SELECT ordp.id_ordem_producao, p.codigo_produto\n"
        "         FROM norda_pcp.ordem_producao_lote opl\n"
        "         JOIN norda_pcp.ordem_producao ordp ON ordp.id_ordem_producao = opl.id_ordem_producao\n"
        "         JOIN norda_ven.produto p ON p.sequencial_produto = ordp.sequencial_produto\n"
        "        WHERE opl.id_lote_abate = ra.id_lote_abate\n"
        "          AND ordp.sequencial_produto = :sequencial_produto\n"
        "          AND ordp.data >= :data::date AND ordp.data < :data::date + 1\n"
        "          AND %1\n"
        "        ORDER BY ordp.id_ordem_producao LIMIT 1) op ON true").arg(condicaoTerminal("ordp")));
    q.setParam(QStringLiteral("id_registro_abate"), idRegistroAbate);
    q.setParam(QStringLiteral("sequencial_produto"), sequencialProduto);
    q.setParam(QStringLiteral("data"), data);
    // Binds the parameters of the condicaoTerminal fragment spliced into the LATERAL subquery.
    vinculaTerminal(q, terminal);
    q.open();
    LoteAbate r;
    r.dataAbate = q.asDateTime(QStringLiteral("data_abate")).date();
    r.numeroLote = q.asString(QStringLiteral("numero_lote"));
    r.sequencia = q.asString(QStringLiteral("sequencia"));
    r.idOrdemProducao = q.asInteger(QStringLiteral("id_ordem_producao"));
    r.codigoProduto = q.asString(QStringLiteral("codigo_produto"));
    return r;
}

qlonglong SelecaoOrdemLeitura::localizaOrdemTabela(Database &db, qlonglong idTabelaPcp, qlonglong sequencialProduto,
                                                  const QDate &data, const Terminal &terminal)
{
    Query q(&db);
    // With several orders of the table, product and day, LIMIT 1 after the id order gives the
    // lowest id; 0 when none passes the terminal condition.
    q.setSql(QStringLiteral(
        "SELECT /*LocalizaOPTabela*/ o.id_ordem_producao\n"
        "  FROM norda_pcp.ordem_producao o\n"
        " WHERE o.id_tabela_pcp = :id_tabela_pcp AND o.sequencial_produto = :sequencial_produto\n"
        "   AND o.data >= :data::date AND o.data < :data::date + 1\n"
        "   AND %1\n"
        " ORDER BY o.id_ordem_producao LIMIT 1").arg(condicaoTerminal("o")));
    q.setParam(QStringLiteral("id_tabela_pcp"), idTabelaPcp);
    q.setParam(QStringLiteral("sequencial_produto"), sequencialProduto);
    q.setParam(QStringLiteral("data"), data);
    vinculaTerminal(q, terminal);
    q.open();
    return q.isEmpty() ? 0 : q.asInteger(QStringLiteral("id_ordem_producao"));
}

QString SelecaoOrdemLeitura::mensagemDataAbate(const QDate &dataAbate)
{
    // The carcass's slaughter date goes into the text through data, so an invalid date shows as
    // empty parentheses.
    return tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!").arg(data(dataAbate));
}

QString SelecaoOrdemLeitura::mensagemLoteSemOP(const LoteAbate &l, qlonglong idTabelaPcp)
{
    // The two-string arg fills %1 and %2 in one pass, and the next arg then fills the lowest
    // remaining placeholder, %3, with the table id.
    return tr("O Lote (%1) Sequência ( %2 ) deste Produto não está cadastrado na Matéria-Prima da OP %3! Verifique!")
        .arg(l.numeroLote, l.sequencia)
        .arg(idTabelaPcp);
}

bool SelecaoOrdemLeitura::exigeDataAbateIgual(Database &db, qlonglong codigoEmpresa, qlonglong idOrdemProducao)
{
    Query q(&db);
    // The same one-row LEFT JOIN shape keeps the CASE evaluable when the order or the company's
    // parameters do not exist. A missing par row makes the expression 1, so in that case the dates
    // are required.
    q.setSql(QStringLiteral("SELECT /*ExigeDataAbateIgual*/ %1 AS exige\n"
                            "  FROM (SELECT 1) um\n"
                            "  LEFT JOIN norda_pcp.ordem_producao o ON o.id_ordem_producao = :id_ordem_producao\n"
                            "  LEFT JOIN norda_pcp.parametros par ON par.codigo_empresa = :codigo_empresa")
                 .arg(QLatin1String(kSqlExigeDataAbateIgual)));
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.open();
    // Any value other than 1 means the slaughter date need not match.
    return q.asInteger(QStringLiteral("exige")) == 1;
}
