/*
 * Reads a deboning station's planned and recorded totals and the newest page of its weighings, and
 * writes its small records: next number, log row and order status. The screen reads Q_Total and
 * Q_Principal. m_totalLido and m_principalLido are bound to the same statements and handed to the
 * commit in ConfirmaELe. AbreTotalEPrincipal takes their results instead of reading again when the
 * parameters match and no statement was sent since. The listing is paged by raising the LIMIT
 * written into its text, through MaisLinhas and HaMaisLinhas.
 */
#include "TotaisEstacao.h"

#include "data/Transaction.h"

#include <algorithm>

// The totals statement sums three blocks into one row. The order block covers the planning table's
// non-"I" orders and is kept only when it plans pieces. The product block is per unit, for the
// station's product, or on lines that allow substitution for the main product, where "0" means
// any. The day block covers every "P" planning table of the production date and is left out on "I"
// lines. KG and PCS convert between units: a 10 UN order of a 2.5 kg product plans 25 kg, and a
// 100 KG order of it plans 40 pieces. RESTANTES is the product block's planned kg minus its
// recorded weight.
TotaisEstacao::TotaisEstacao()
{
    // Reopened after every weighing: planned once per session (the history's first page too).
    for (Query *q : {&Q_Total, &m_totalLido})
        q->setPrepared(true);
    // Planned and recorded amounts per order of the planning table and of the
    // day's plant-wide planning; the three blocks add up in the outer query.
    Q_Total.setSql(QStringLiteral(
        "WITH ORDENS AS ("
        " SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO,"
        "        COALESCE(L.PERMITIR_SUBST_MP_ENT_PROD, 0) PERMITIR_SUBST, PR.CODIGO_PRODUTO,"
        "        UPPER(COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN')) UNIDADE, COALESCE(O.QUANTIDADE, 0) QUANTIDADE,"
        "        CASE WHEN COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG' THEN COALESCE(O.QUANTIDADE, 0)"
        "             ELSE ROUND(COALESCE(O.QUANTIDADE, 0) * COALESCE(PR.PESO_BRUTO, 1), 3) END KG,"
        // A product without a gross weight plans no pieces (never a division by zero).
        "        CASE WHEN COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') <> 'KG' THEN COALESCE(O.QUANTIDADE, 0)"
        "             WHEN COALESCE(PR.PESO_BRUTO, 1) = 0 THEN 0"
        "             ELSE ROUND(COALESCE(O.QUANTIDADE, 0) / COALESCE(PR.PESO_BRUTO, 1), 3) END PCS,"
        "        COALESCE(PES.QTDE, 0) QTDE_REG, COALESCE(PES.PESO, 0) PESO_REG"
        "   FROM NORDA_PCP.ORDEM_PRODUCAO O"
        "   JOIN NORDA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP"
        "   JOIN NORDA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO"
        "   LEFT JOIN NORDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
        // Recorded amounts come from the per-order totals the database keeps.
        "   LEFT JOIN NORDA_PEC.PESAGEM_DESOSSA_TOTAL PES ON PES.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO"
        // The planning table and, for the day block, every planning table of the day.
        "  WHERE T.ID_TABELA_PCP IN (SELECT :ID_TABELA_PCP::numeric UNION"
        "        SELECT T2.ID_TABELA_PCP FROM NORDA_PCP.TABELA_PCP T2 WHERE T2.ORIGEM = 'P'"
        "           AND T2.DATA_PROGRAMACAO >= :DATA_PRODUCAO::date AND T2.DATA_PROGRAMACAO < :DATA_PRODUCAO::date + 1"
        "           AND :TIPO_LINHA::text IS DISTINCT FROM 'I')"
        "), BLOCOS AS ("
        " SELECT 'PC' U_OP, 'PC' U_PROD, 'PC' U_DIA,"
        "        SUM(QTDE_REG) Q_OP, SUM(PESO_REG) P_OP, SUM(KG) KG_OP, SUM(PCS) PCS_OP,"
        "        0 Q_PROD, 0 P_PROD, 0 KG_PROD, 0 PCS_PROD, 0 Q_DIA, 0 P_DIA, 0 KG_DIA, 0 PCS_DIA"
        "   FROM ORDENS WHERE ID_TABELA_PCP = :ID_TABELA_PCP AND COALESCE(ORIGEM, ' ') <> 'I'"
        "  HAVING SUM(PCS) > 0"
        " UNION ALL"
        " SELECT 'PC', UNIDADE, 'PC', 0, 0, 0, 0, SUM(QTDE_REG), SUM(PESO_REG),"
        "        SUM(CASE WHEN ORIGEM = 'I' THEN QUANTIDADE ELSE KG END),"
        "        SUM(CASE WHEN ORIGEM = 'I' THEN 0 ELSE PCS END), 0, 0, 0, 0"
        "   FROM ORDENS WHERE ID_TABELA_PCP = :ID_TABELA_PCP"
        "    AND ((PERMITIR_SUBST = 0 AND CODIGO_PRODUTO = :CODIGO_PRODUTO::text)"
        "      OR (PERMITIR_SUBST = 1 AND (CODIGO_PRODUTO = :CODIGO_PRODUTO_PRINCIPAL::text"
        "                                  OR :CODIGO_PRODUTO_PRINCIPAL::text = '0')))"
        "  GROUP BY UNIDADE"
        "  HAVING SUM(CASE WHEN ORIGEM = 'I' THEN QUANTIDADE ELSE KG END) > 0"
        " UNION ALL"
        " SELECT 'PC', 'PC', 'PC', 0, 0, 0, 0, 0, 0, 0, 0, SUM(QTDE_REG), SUM(PESO_REG), SUM(KG), SUM(PCS)"
        "   FROM ORDENS WHERE ORIGEM = 'P' AND DATA_PROGRAMACAO >= :DATA_PRODUCAO::date"
        "    AND DATA_PROGRAMACAO < :DATA_PRODUCAO::date + 1 AND :TIPO_LINHA::text IS DISTINCT FROM 'I'"
        "  HAVING SUM(KG) > 0"
        ")"
        " SELECT /*PRG #5107*/ MAX(U_OP) UNIDADE_REGISTRADA_OP, MAX(U_PROD) UNIDADE_REGISTRADA_PRODUTO,"
        "        MAX(U_DIA) UNIDADE_REGISTRADA_DIA,"
        "        SUM(Q_OP) QTDE_REGISTRADA_OP, SUM(Q_PROD) QTDE_REGISTRADA_PRODUTO, SUM(Q_DIA) QTDE_REGISTRADA_DIA,"
        "        SUM(P_OP) PESO_REGISTRADO_OP, SUM(P_PROD) PESO_REGISTRADO_PRODUTO, SUM(P_DIA) PESO_REGISTRADO_DIA,"
        "        SUM(KG_OP) PESO_A_PRODUZIR_OP, SUM(KG_PROD) PESO_A_PRODUZIR_PRODUTO, SUM(KG_DIA) PESO_A_PRODUZIR_DIA,"
        "        SUM(PCS_OP) QTDE_A_PRODUZIR_OP, SUM(PCS_PROD) QTDE_A_PRODUZIR_PRODUTO, SUM(PCS_DIA) QTDE_A_PRODUZIR_DIA,"
        "        SUM(PCS_OP) - SUM(Q_OP) QTDE_RESTANTE_OP, SUM(PCS_PROD) - SUM(Q_PROD) QTDE_RESTANTE_PRODUTO,"
        "        SUM(PCS_DIA) - SUM(Q_DIA) QTDE_RESTANTE_DIA,"
        "        SUM(KG_OP) - SUM(P_OP) PESO_RESTANTE_OP, SUM(KG_PROD) - SUM(P_PROD) PESO_RESTANTE_PRODUTO,"
        "        SUM(KG_DIA) - SUM(P_DIA) PESO_RESTANTE_DIA,"
        "        SUM(KG_PROD) - SUM(P_PROD) RESTANTES"
        "   FROM BLOCOS"));
    // m_totalLido runs the identical statement, so the results it reads with a commit can stand in
    // for Q_Total's own.
    m_totalLido.setSql(Q_Total.sqlText());

    // One row per weighing (every join is on a key), so no DISTINCT: the rows come
    // in NUMERO order straight from the (ID_ORDEM_PRODUCAO, NUMERO) index, unsorted.
    m_sqlPrincipal = QStringLiteral(
        "SELECT /*PRG #5107*/ E.DESCRICAO \"Espécie\", P.NUMERO, P.PESO \"Peso\", T.SIGLA,"
        "       T.DESCRICAO \"Tipificação\", Q.DESCRICAO \"Qualidade\", P.ID_LOCAL_PRODUCAO, P.ID_PESAGEM_DESOSSA,"
        "       P.ID_ORDEM_PRODUCAO, P.ID_QUALIDADE_CARCACA, P.ID_TIPIFICACAO_GADO, P.ID_ESPECIE_GADO, P.USUARIO,"
        "       P.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, P.ID_PARAMETRO_LOTE,"
        "       PL.NUMERO_LOTE, PL.DESCRICAO DESCRICAO_LOTE, P.DATA_MOVIMENTO,"
        "       CASE COALESCE(P.FORMA_ENTRADA, 'B') WHEN 'B' THEN :TEXTO_B::text WHEN 'M' THEN :TEXTO_M::text"
        "            WHEN 'L' THEN :TEXTO_L::text WHEN 'A' THEN :TEXTO_A::text END FORMA_ENTRADA,"
        "       P.ETIQUETA_RASTREABILIDADE, P.ID_RECIPIENTE_INDUSTRIAL, P.PESO_RECIPIENTE, P.QTDE_VARA,"
        "       P.TARA_TOTAL_VARA, P.TARA_BALANCIM"
        "  FROM NORDA_PEC.PESAGEM_DESOSSA P"
        "  JOIN NORDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN NORDA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO"
        "  LEFT JOIN NORDA_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE"
        "  LEFT JOIN NORDA_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO"
        "  LEFT JOIN NORDA_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA"
        " WHERE P.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO");
}

void TotaisEstacao::AbreTotal(const ParametrosTotal &p)
{
    parametrosTotal(p);
    Q_Total.open();
}

void TotaisEstacao::AbreTotalEPrincipal(const ParametrosTotal &p, qlonglong idOrdemProducao, qlonglong localProducao)
{
    parametrosTotal(p);
    // This resets the requested count to LinhasPorPagina, the count ConfirmaELe reads with, so a
    // listing scrolled further is cut back to one page here.
    parametrosPrincipal(idOrdemProducao, localProducao, LinhasPorPagina);
    // Read with the COMMIT of the weighing just made, and nothing sent since: those rows.
    const bool lidos = m_lidos && m_lidos->parametros == p && m_lidos->idOrdemProducao == idOrdemProducao
                       && m_lidos->localProducao == localProducao
                       && m_lidos->comandos == Q_Total.database()->statementCount() && m_totalLido.isOpen()
                       && m_principalLido.isOpen();
    // The cached results are used only if the parameters, order and place match the last
    // ConfirmaELe and the session's statement count is unchanged. takeResult must run before
    // DescartaLidos below closes the two queries.
    if (lidos) {
        Q_Total.openResult(m_totalLido.takeResult());
        Q_Principal.openResult(m_principalLido.takeResult());
    }
    // The cache is used at most once: it is dropped whether or not it was taken, so a second call
    // always reads again.
    DescartaLidos();
    // Otherwise both queries are read from the database through openTogether.
    if (!lidos)
        Query::openTogether({&Q_Total, &Q_Principal});
}

void TotaisEstacao::ConfirmaELe(Transaction &t, const ParametrosTotal &p, qlonglong idOrdemProducao,
                                qlonglong localProducao)
{
    // Any older cache is dropped first. m_lidos is set only once commit returns, so if commit
    // throws, no cache is left.
    DescartaLidos();
    vinculaTotal(m_totalLido, p);
    vinculaPrincipal(m_principalLido, idOrdemProducao, localProducao, LinhasPorPagina);
    t.commit({&m_totalLido, &m_principalLido});
    // The count is taken after the commit, and AbreTotalEPrincipal takes the cache only while the
    // session's count still equals it.
    m_lidos = Lidos{p, idOrdemProducao, localProducao, m_totalLido.database()->statementCount()};
}

void TotaisEstacao::DescartaLidos()
{
    m_lidos.reset();
    m_totalLido.close();
    m_principalLido.close();
}

void TotaisEstacao::parametrosTotal(const ParametrosTotal &p)
{
    vinculaTotal(Q_Total, p);
}

void TotaisEstacao::vinculaTotal(Query &q, const ParametrosTotal &p)
{
    // This only binds; the caller then opens the query (AbreTotal) or hands it to a commit
    // (ConfirmaELe).
    q.close();
    q.setParam(QStringLiteral("ID_TABELA_PCP"), p.idTabelaPcp);
    q.setParam(QStringLiteral("CODIGO_PRODUTO"), p.codigoProduto);
    q.setParam(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), p.codigoProdutoPrincipal);
    q.setParam(QStringLiteral("TIPO_LINHA"), p.tipoLinha);
    q.setParam(QStringLiteral("DATA_PRODUCAO"), p.dataProducao);
}

void TotaisEstacao::AbrePrincipal(qlonglong idOrdemProducao, qlonglong localProducao, int linhas)
{
    parametrosPrincipal(idOrdemProducao, localProducao, linhas);
    Q_Principal.open();
}

void TotaisEstacao::parametrosPrincipal(qlonglong idOrdemProducao, qlonglong localProducao, int linhas)
{
    m_localPrincipal = localProducao;
    // A request below 1 is raised to 1, so the statement's LIMIT is always at least 1.
    m_linhasPedidas = std::max(1, linhas);
    vinculaPrincipal(Q_Principal, idOrdemProducao, localProducao, m_linhasPedidas);
}

void TotaisEstacao::vinculaPrincipal(Query &q, qlonglong idOrdemProducao, qlonglong localProducao, int linhas) const
{
    q.close();
    // The SQL text depends on the place and the row count, so it is rebuilt on every bind.
    q.setSql(sqlPrincipal(localProducao, linhas));
    // Prepared for the page read after every weighing; the longer ones the grid asks for
    // while it is scrolled would each stay prepared in the session.
    q.setPrepared(linhas == LinhasPorPagina);
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), localProducao);
    // These translated texts stand for the entry form codes B, M, L and A; a null code counts as
    // B, and any other code shows as null.
    q.setParam(QStringLiteral("TEXTO_B"), tr("Balança"));
    q.setParam(QStringLiteral("TEXTO_M"), tr("Manual"));
    q.setParam(QStringLiteral("TEXTO_L"), tr("Leitor"));
    q.setParam(QStringLiteral("TEXTO_A"), tr("Leitor/Bal"));
}

// The newest rows of the order (of the production place, when the station has one), as
// many as asked; the grid asks for further pages as it is scrolled. The count is written
// into the statement and the place's filter is there only when there is a place: with
// either as a parameter the server sees no benefit in the LIMIT when it plans for any
// value, and plans the statement again on every weighing (as long as the query runs).
QString TotaisEstacao::sqlPrincipal(qlonglong localProducao, int linhas) const
{
    // For example, place 3 and 50 rows append the place filter and " ORDER BY P.NUMERO DESC LIMIT
    // 50", while place 0 appends only the ordering. A weighing with no place counts as place 0, so
    // with the filter on it is never listed.
    return m_sqlPrincipal
        + (localProducao != 0 ? QStringLiteral(" AND COALESCE(P.ID_LOCAL_PRODUCAO, 0) = :ID_LOCAL_PRODUCAO::numeric")
                              : QString())
        + QStringLiteral(" ORDER BY P.NUMERO DESC LIMIT %1").arg(linhas);
}

bool TotaisEstacao::HaMaisLinhas() const
{
    // A full page means more rows may exist. Asking 50 and reading 50 gives true, and reading 37
    // gives false. An order with exactly 50 rows costs one more read, which returns 50 of 100
    // asked, after which this is false.
    return Q_Principal.isOpen() && Q_Principal.recordCount() >= m_linhasPedidas;
}

void TotaisEstacao::MaisLinhas()
{
    if (!Q_Principal.isOpen())
        return;
    // Each call grows the request by one page and rereads from the newest row, for example from 50
    // rows to 100.
    m_linhasPedidas += LinhasPorPagina;
    Q_Principal.close();
    Q_Principal.setSql(sqlPrincipal(m_localPrincipal, m_linhasPedidas));
    Q_Principal.setPrepared(false);
    Q_Principal.open();
}

Weight TotaisEstacao::Restantes() const
{
    // Returns 0 when the totals are not open or gave no row.
    if (!Q_Total.isOpen() || Q_Total.isEmpty())
        return Weight();
    return Q_Total.asWeight(QStringLiteral("RESTANTES"));
}

qlonglong TotaisEstacao::ProximoNumero(qlonglong idOrdemProducao)
{
    Query q;
    // An order with no weighing gets 1; otherwise the result is its highest NUMERO plus one, as
    // read at the time of the call.
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ COALESCE(MAX(NUMERO), 0) + 1 NUMERO FROM NORDA_PEC.PESAGEM_DESOSSA"
                            " WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"));
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
    return q.asInteger(QStringLiteral("NUMERO"));
}

void TotaisEstacao::GravaLog(const Log &log)
{
    Query q;
    q.setSql(QStringLiteral(
        "INSERT /*PRG #5107*/ INTO NORDA_PEC.PESAGEM_DESOSSA_LOG"
        " (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO, ID_ORDEM_PRODUCAO)"
        " VALUES (nextval('norda_pec.sq_pesagem_desossa_log'), :ID_PESAGEM_DESOSSA, :DATA, :USERNAME, :DESCRICAO, 1,"
        " :ID_ORDEM_PRODUCAO)"));
    q.setParam(QStringLiteral("ID_PESAGEM_DESOSSA"), log.idPesagemDesossa);
    q.setParam(QStringLiteral("DATA"), log.data);
    q.setParam(QStringLiteral("USERNAME"), log.username);
    // The description is cut to 250 characters before binding. The log id comes from the sequence,
    // and LIBERACAO is always 1.
    q.setParam(QStringLiteral("DESCRICAO"), log.descricao.left(250));
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), log.idOrdemProducao);
    q.execSql();
}

int TotaisEstacao::MarcaOrdemEmProducao(qlonglong idOrdemProducao)
{
    Query q;
    q.setSql(QStringLiteral("UPDATE /*PRG #5107*/ NORDA_PCP.ORDEM_PRODUCAO SET SITUACAO = 'P'"
                            " WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND SITUACAO <> 'A'"));
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.execSql();
    // The count is 0 for an order in situation "A" or an unknown id, and 1 for an updated order,
    // including one already in "P".
    return q.rowsAffected();
}
