/*
 * Builds and runs the SQL that decides which products a station's order accepts, and reads the
 * product and company data the weighing screen needs. sqlBuscaProduto assembles a UNION of
 * branches chosen from the context's flags (stock-control version, yield family, raw-material
 * requirement, substitutes, composite reclassification). Valida, sqlBuscaProdutoLiteral and
 * bindBuscaProduto all work from that text, so any new branch may use only the :ID_TABELA_PCP,
 * :SEQUENCIAL_PRODUTO and :ID_FAMILIA placeholders that the binder and the literal writer handle.
 * m_ctx is a copy taken at construction, so every query sees the order as it stood then.
 */
#include "ProdutoEstacao.h"

#include "data/ModuleError.h"
#include "data/Query.h"

#include <QRegularExpression>

namespace {
// The same nine columns in the same order in every branch, as UNION requires; the outer SELECT of
// sqlBuscaProduto then reads them unqualified from the derived table.
const char *const kColunasRamo =
    "P.CODIGO_PRODUTO, P.DESCRICAO, P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.TARA_CARRETILHA,"
    " P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA, P.TARA_BALANCIM, P.PESO_BRUTO";
}

// Trims before parsing, so " 123 " gives 123; a code such as "12A", an empty code or one beyond
// the qlonglong range leaves ok false and raises a ModuleError quoting the trimmed code.
qlonglong ProdutoEstacao::codigoNumerico(const QString &codigo)
{
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    if (!ok)
        throw ModuleError(tr("'%1' não é um código de produto válido.").arg(codigo.trimmed()));
    return n;
}

// The regex guard makes the CASE yield NULL for any value that is not 1 to 18 digits with optional
// surrounding blanks, so the cast never fails on another product's non-numeric code and such rows
// just never match. Example: ' 0042 ' becomes 42 and matches a scanned "42"; 'A42' becomes NULL.
// QString::arg fills both %1 occurrences.
QString ProdutoEstacao::castNumerico(const QString &coluna)
{
    return QStringLiteral("CASE WHEN %1 ~ '^\\s*[0-9]{1,18}\\s*$' THEN CAST(trim(%1) AS numeric) END").arg(coluna);
}

// Products that have a production order in the planning table; repeats across orders are removed
// by the outer query.
QString ProdutoEstacao::ramoProdutosDaTabela(const QString &colunas) const
{
    return QStringLiteral("SELECT /*PRG #5107*/ %1 FROM NORDA_VEN.PRODUTO P"
                          " WHERE P.SEQUENCIAL_PRODUTO IN (SELECT O.SEQUENCIAL_PRODUTO FROM NORDA_PCP.ORDEM_PRODUCAO O"
                          " WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP)")
        .arg(colunas);
}

// Parent products with exactly one composition child, not flagged ROMANEIO_COMPOSICAO, whose child
// has an order in the table; the columns come from P, so the parent is the product that gets
// accepted.
QString ProdutoEstacao::ramoCompostos(const QString &colunas) const
{
    return QStringLiteral("SELECT %1 FROM NORDA_VEN.PRODUTO P"
                          " JOIN NORDA_VEN.COMPOSICAO CP ON CP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
                          " JOIN NORDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = CP.SEQUENCIAL_PRODUTO_FILHO"
                          " WHERE COALESCE(P.ROMANEIO_COMPOSICAO, 0) = 0"
                          " AND (SELECT COUNT(*) FROM NORDA_VEN.COMPOSICAO C2 WHERE C2.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = 1"
                          " AND EXISTS (SELECT 1 FROM NORDA_PCP.ORDEM_PRODUCAO O2 WHERE O2.ID_TABELA_PCP = :ID_TABELA_PCP"
                          " AND O2.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO)")
        .arg(colunas);
}

// Products whose material is listed as a substitute on a technical-sheet item marked
// ALTERACAO_PRODUCAO = 1, where that item's material equals the material of the order's selected
// product (:SEQUENCIAL_PRODUTO) in this table. The yield-family branch calls it with false, the
// requirement-only branch with true.
QString ProdutoEstacao::ramoSubstitutos(const QString &colunas, bool restritoFamilia) const
{
    QString s = QStringLiteral(
                    "SELECT %1 FROM NORDA_VEN.PRODUTO P"
                    " WHERE P.CODIGO_MATERIAL IN ("
                    "SELECT S.CODIGO_MATERIAL FROM NORDA_PCP.FICHA_TECNICA_ITEM_SUB S"
                    " JOIN NORDA_PCP.FICHA_TECNICA_ITEM FTI ON FTI.ID_FICHA_TECNICA_ITEM = S.ID_FICHA_TECNICA_ITEM"
                    " JOIN NORDA_VEN.PRODUTO PP ON PP.ID_FICHA_TECNICA = FTI.ID_FICHA_TECNICA"
                    " JOIN NORDA_PCP.ITEM_TABELA_PCP IT ON IT.SEQUENCIAL_PRODUTO = PP.SEQUENCIAL_PRODUTO"
                    " JOIN NORDA_PCP.ORDEM_PRODUCAO OMP ON OMP.ID_TABELA_PCP = IT.ID_TABELA_PCP"
                    " JOIN NORDA_VEN.PRODUTO MP ON MP.SEQUENCIAL_PRODUTO = OMP.SEQUENCIAL_PRODUTO"
                    " WHERE FTI.ALTERACAO_PRODUCAO = 1 AND IT.ID_TABELA_PCP = :ID_TABELA_PCP"
                    " AND OMP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND FTI.CODIGO_MATERIAL = MP.CODIGO_MATERIAL)")
                    .arg(colunas);
    // Appended after the closing parenthesis of the IN, so it ANDs onto the outer WHERE and
    // narrows the substitutes to the order's family.
    if (restritoFamilia)
        s += QStringLiteral(" AND P.CODIGO_MATERIAL IN (SELECT FM.CODIGO_MATERIAL FROM NORDA_PCP.FAMILIA_MATERIA_PRIMA FM"
                            " WHERE FM.ID_FAMILIA = :ID_FAMILIA)");
    return s;
}

// Branch choice, traced: version 2 gives the table's products only. Any other version with
// utilizaRendimento 1 and idFamilia > 0 gives the family's products. Otherwise version 1 with
// exigeMateriaPrimaOP 1 gives the selected product. Everything else falls back to the table's
// products. Example: version 1, exige 1, substitutes 1, utilizaRendimento 0 yields the selected
// product joined to its order, UNION family-restricted substitutes.
QString ProdutoEstacao::sqlBuscaProduto(bool filtroPesquisa) const
{
    const QString c = QString::fromLatin1(kColunasRamo);
    const bool v1 = m_ctx.versaoControleEstoque == 1;
    const bool exige = v1 && m_ctx.exigeMateriaPrimaOP == 1;
    const bool substitutos = exige && m_ctx.permitirSubstMpEntProd == 1;
    QStringList ramos;
    if (m_ctx.versaoControleEstoque == 2) {
        ramos << ramoProdutosDaTabela(c);
    } else if (m_ctx.utilizaRendimento == 1 && m_ctx.idFamilia > 0) {
        QString base = QStringLiteral("SELECT /*PRG #5107*/ %1 FROM NORDA_VEN.PRODUTO P"
                                      " JOIN NORDA_PCP.FAMILIA_MATERIA_PRIMA FM ON FM.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
                                      " WHERE FM.ID_FAMILIA = :ID_FAMILIA")
                           .arg(c);
        // Under the requirement, the family branch also narrows to the order's selected product,
        // which must itself have an order in this table.
        if (exige)
            base += QStringLiteral(" AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND EXISTS (SELECT 1 FROM"
                                   " NORDA_PCP.ORDEM_PRODUCAO O WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP"
                                   " AND O.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)");
        ramos << base;
        if (substitutos)
            ramos << ramoSubstitutos(c, false);
    } else if (exige) {
        ramos << QStringLiteral("SELECT /*PRG #5107*/ %1 FROM NORDA_VEN.PRODUTO P"
                                " JOIN NORDA_PCP.ORDEM_PRODUCAO O ON O.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO"
                                " WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO")
                     .arg(c);
        if (substitutos)
            ramos << ramoSubstitutos(c, true);
    } else {
        // No rule names the products here: the planning table's own products are the ones to weigh.
        ramos << ramoProdutosDaTabela(c);
    }
    // Composite parents are added on top of whichever branches were chosen, whatever the
    // stock-control version.
    if (m_ctx.reclasProdutosEntrDesossa == 1)
        ramos << ramoCompostos(c);

    // The search form gets two aliased display columns; otherwise the names are the lower-case
    // ones Valida reads by name, matching how PostgreSQL folds the unquoted column names of TMP.
    const QString colunas = filtroPesquisa
        ? QStringLiteral("CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\"")
        : QStringLiteral("forma_movimentacao, sequencial_produto, descricao, codigo_produto, tara_carretilha,"
                         " tara_gancheira, apuracao_quantidade_expedida, tara_balancim, peso_bruto");
    // Branches are joined inside a derived table so that one outer projection with DISTINCT can
    // rename and deduplicate them all.
    return QStringLiteral("SELECT DISTINCT %1 FROM(%2) TMP").arg(colunas, ramos.join(QStringLiteral(" UNION ")));
}

// Writes the order's three numbers over the placeholders; a placeholder that the chosen branches
// do not contain is simply not found. Example: idTabelaPcp 812 turns "= :ID_TABELA_PCP" into "=
// 812".
QString ProdutoEstacao::sqlBuscaProdutoLiteral() const
{
    QString s = sqlBuscaProduto(true);
    s.replace(QStringLiteral(":ID_TABELA_PCP"), QString::number(m_ctx.idTabelaPcp));
    s.replace(QStringLiteral(":SEQUENCIAL_PRODUTO"), QString::number(m_ctx.sequencialProdutoOrdem));
    s.replace(QStringLiteral(":ID_FAMILIA"), QString::number(m_ctx.idFamilia));
    return s;
}

// Binds each parameter only when the current branch set declares it, since the placeholders
// present vary with the context's flags.
void ProdutoEstacao::bindBuscaProduto(Query &q) const
{
    const QStringList nomes = q.paramNames();
    if (nomes.contains(QStringLiteral("ID_TABELA_PCP")))
        q.setParam(QStringLiteral("ID_TABELA_PCP"), m_ctx.idTabelaPcp);
    if (nomes.contains(QStringLiteral("SEQUENCIAL_PRODUTO")))
        q.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), m_ctx.sequencialProdutoOrdem);
    if (nomes.contains(QStringLiteral("ID_FAMILIA")))
        q.setParam(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
}

ProdutoEstacao::Validacao ProdutoEstacao::Valida(const QString &codigo) const
{
    const QString trimmed = codigo.trimmed();
    // Called only to refuse non-numeric codes; its result is dropped, and the trimmed text is
    // compared with codigo_produto as text, so "42" does not match a stored "042".
    codigoNumerico(trimmed);
    // One statement: the accepted product when the code is among the order's
    // products, else any one of them (to tell "not this one" from "none").
    Query q;
    // ORDER BY ACHOU DESC puts a matching row first, so LIMIT 1 returns the scanned product when
    // the order accepts it, and otherwise one of the accepted products.
    q.setSql(QStringLiteral("SELECT T.*, (T.codigo_produto = :CODIGO_PRODUTO) ACHOU FROM (%1) T"
                            " ORDER BY ACHOU DESC LIMIT 1")
                 .arg(sqlBuscaProduto(false)));
    bindBuscaProduto(q);
    q.setParam(QStringLiteral("CODIGO_PRODUTO"), trimmed);
    q.open();
    Validacao v;
    const QString tabela = QString::number(m_ctx.idTabelaPcp);
    // No row means the branches accept no product at all; only versions 1 and 2 have a text, any
    // other version leaves mensagem empty.
    if (q.isEmpty()) {
        v.situacao = Situacao::SemProdutos;
        if (m_ctx.versaoControleEstoque == 2)
            v.mensagem = tr("Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!").arg(tabela);
        else if (m_ctx.versaoControleEstoque == 1)
            v.mensagem = tr("Este Produto não pertence à Família %1 ou não é o produto selecionado na Ordem de Produção!")
                             .arg(m_ctx.descFamilia);
        return v;
    }
    // Some product is accepted, but not the scanned one.
    if (!q.value(QStringLiteral("ACHOU")).toBool()) {
        v.situacao = Situacao::NaoCadastrado;
        v.mensagem = tr("O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!").arg(trimmed, tabela);
        return v;
    }
    v.situacao = Situacao::Aceito;
    Produto &p = v.produto;
    p.sequencial = q.asInteger(QStringLiteral("sequencial_produto"));
    p.codigo = q.asString(QStringLiteral("codigo_produto"));
    p.descricao = q.asString(QStringLiteral("descricao"));
    p.formaMovimentacao = q.asString(QStringLiteral("forma_movimentacao"));
    p.taraCarretilha = q.asWeight(QStringLiteral("tara_carretilha"));
    p.taraGancheira = q.asWeight(QStringLiteral("tara_gancheira"));
    p.taraBalancim = q.asWeight(QStringLiteral("tara_balancim"));
    p.pesoBruto = q.asWeight(QStringLiteral("peso_bruto"));
    p.apuracaoQuantidadeExpedida = int(q.asInteger(QStringLiteral("apuracao_quantidade_expedida")));
    return v;
}

// True when any order item of the table for this product has SOBRA = 1; MAX with COALESCE returns
// 0 when none match. The code is compared as a number here, so "42" also finds a stored "0042".
bool ProdutoEstacao::ProdutoSobra(const QString &codigo) const
{
    Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ COALESCE(MAX(O.SOBRA), 0) SOBRA FROM NORDA_PCP.ORDEM_PRODUCAO O"
                            " JOIN NORDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
                            " WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP AND %1 = :CODIGO::numeric")
                 .arg(castNumerico(QStringLiteral("P.CODIGO_PRODUTO"))));
    q.setParam(QStringLiteral("ID_TABELA_PCP"), m_ctx.idTabelaPcp);
    q.setParam(QStringLiteral("CODIGO"), codigoNumerico(codigo));
    q.open();
    return q.asInteger(QStringLiteral("SOBRA")) == 1;
}

// Only stock-control version 1 checks the family. In yield-family mode the leftover lookup is
// skipped, and a leftover product skips the family lookup; the verdict comes from FamiliaAceita so
// the rule matches the one applied to colunasFamilia's values.
bool ProdutoEstacao::ValidaFamiliaProduto(const QString &codigo, QString *mensagem) const
{
    if (m_ctx.versaoControleEstoque != 1)
        return true;
    FamiliaLida lida;
    const bool rendimentoFamilia = m_ctx.utilizaRendimento == 1 && m_ctx.idFamilia > 0;
    lida.sobra = !rendimentoFamilia && ProdutoSobra(codigo);
    if (!lida.sobra) {
        Query q;
        // Unlike ProdutoSobra, this compares the code as text and within the context's company.
        q.setSql(QStringLiteral("Select /*PRG #5107*/ p.sequencial_produto, p.descricao, p.codigo_produto, p.tara_carretilha,"
                                " p.tara_gancheira, p.apuracao_quantidade_expedida from norda_ven.produto p"
                                " where p.codigo_produto = :CODIGO_PRODUTO and p.codigo_empresa = :CODIGO_EMPRESA"
                                " and p.codigo_material in (select fm.codigo_material from norda_pcp.familia_materia_prima fm"
                                " where fm.id_familia = :ID_FAMILIA)"));
        q.setParam(QStringLiteral("CODIGO_PRODUTO"), codigo.trimmed());
        q.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
        q.setParam(QStringLiteral("ID_FAMILIA"), m_ctx.idFamilia);
        q.open();
        lida.daFamilia = !q.isEmpty();
    }
    return FamiliaAceita(codigo, lida, mensagem);
}

// Accepted when the product is a leftover outside yield-family mode, or belongs to the family.
// Example: utilizaRendimento 1, idFamilia 7, sobra true, daFamilia false: the leftover does not
// count, so it is refused with the text naming the family.
bool ProdutoEstacao::FamiliaAceita(const QString &codigo, const FamiliaLida &lida, QString *mensagem) const
{
    if (m_ctx.versaoControleEstoque != 1)
        return true;
    const bool rendimentoFamilia = m_ctx.utilizaRendimento == 1 && m_ctx.idFamilia > 0;
    if ((!rendimentoFamilia && lida.sobra) || lida.daFamilia)
        return true;
    if (mensagem)
        *mensagem = tr("O Produto %1 não pertence à Família %2").arg(codigo.trimmed(), m_ctx.descFamilia);
    return false;
}

// The two reads of ValidaFamiliaProduto as columns of a host query, so a single statement can fill
// FamiliaLida; the subquery uses alias PS to stay apart from the host's P, while DA_FAMILIA reads
// the host's P.CODIGO_MATERIAL.
QString ProdutoEstacao::colunasFamilia()
{
    return QStringLiteral("(SELECT COALESCE(MAX(O.SOBRA), 0) FROM NORDA_PCP.ORDEM_PRODUCAO O"
                          " JOIN NORDA_VEN.PRODUTO PS ON PS.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
                          " WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP AND %1 = :CODIGO_NUMERICO::numeric) SOBRA,"
                          " CASE WHEN P.CODIGO_MATERIAL IN (SELECT FM.CODIGO_MATERIAL FROM NORDA_PCP.FAMILIA_MATERIA_PRIMA FM"
                          " WHERE FM.ID_FAMILIA = :ID_FAMILIA) THEN 1 ELSE 0 END DA_FAMILIA")
        .arg(castNumerico(QStringLiteral("PS.CODIGO_PRODUTO")));
}

Weight ProdutoEstacao::LeParametroPCP(const QString &coluna) const
{
    // Only the tare columns are read this way; the name never comes from outside.
    static const QStringList permitidas{QStringLiteral("TARA_CARRETILHA"), QStringLiteral("TARA_GANCHEIRA")};
    // The name is upper-cased and matched against the list before being spliced into the SQL,
    // since a column name cannot be a bind parameter; any other name throws.
    const QString c = coluna.toUpper();
    if (!permitidas.contains(c))
        throw ModuleError(QStringLiteral("LeParametroPCP: %1").arg(coluna));
    Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ %1 VALOR FROM NORDA_PCP.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA")
                 .arg(c));
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    q.open();
    return q.isEmpty() ? Weight() : q.asWeight(QStringLiteral("VALOR"));
}

// existe stays false without a parameters row, which lets the caller tell a missing row from tares
// of zero.
ProdutoEstacao::TarasFixas ProdutoEstacao::CarregaTarasFixas() const
{
    Query q;
    q.setSql(QStringLiteral(" SELECT /*PRG #5107*/ TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA    FROM"
                            " NORDA_PCP.Parametros   WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    q.open();
    TarasFixas t;
    if (q.isEmpty())
        return t;
    t.existe = true;
    t.fixa = q.asInteger(QStringLiteral("TARA_FIXA_DESOSSA")) == 1;
    t.carretilha = q.asWeight(QStringLiteral("TARA_CARRETILHA"));
    t.gancheira = q.asWeight(QStringLiteral("TARA_GANCHEIRA"));
    return t;
}

ProdutoEstacao::LayoutTara ProdutoEstacao::LayoutDoProduto(const QString &codigo) const
{
    LayoutTara l;
    // A blank code returns the defaults without querying.
    if (codigo.trimmed().isEmpty())
        return l;
    Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ utiliza_recipiente_industrial, tara_vara FROM norda_ven.produto"
                            " WHERE codigo_produto = :CODIGO_PRODUTO AND codigo_empresa = :CODIGO_EMPRESA"));
    q.setParam(QStringLiteral("CODIGO_PRODUTO"), codigo.trimmed());
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), m_ctx.codigoEmpresa);
    q.open();
    if (q.isEmpty())
        return l;
    l.recipiente = q.asInteger(QStringLiteral("utiliza_recipiente_industrial")) == 1;
    l.taraVara = q.asWeight(QStringLiteral("tara_vara"));
    return l;
}

// Only weighings dated today or later on the station's line, newest by id; when that newest one
// has no container, achou is false even if an earlier one today had a container.
ProdutoEstacao::UltimoRecipiente ProdutoEstacao::SugereUltimoRecipiente(const QString &codigo) const
{
    UltimoRecipiente u;
    Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA"
                            "  FROM NORDA_PEC.PESAGEM_DESOSSA PD"
                            "  JOIN NORDA_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO"
                            "  JOIN NORDA_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP"
                            "  JOIN NORDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO"
                            " WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO AND T.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"
                            "   AND PD.DATA_MOVIMENTO >= CURRENT_DATE"
                            " ORDER BY PD.ID_PESAGEM_DESOSSA DESC LIMIT 1"));
    q.setParam(QStringLiteral("CODIGO_PRODUTO"), codigo.trimmed());
    q.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), m_ctx.idLinhaProducao);
    q.open();
    if (q.isEmpty() || q.isNull(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL")))
        return u;
    u.achou = true;
    u.idRecipiente = q.asInteger(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"));
    u.varas = int(q.asInteger(QStringLiteral("QTDE_VARA")));
    return u;
}

// Each flag is the MAX over the table's items of this product, so a single item with 1 sets it;
// with no matching item both come back 0, as the aggregate always returns one row.
ProdutoEstacao::ExigenciaLeitura ProdutoEstacao::LeExigenciaLeitura(const QString &codigo) const
{
    Query q;
    q.setSql(QStringLiteral("SELECT /*PRG #5107*/ COALESCE(MAX(O.IGNORA_PESAGEM_CONFERENCIA), 0) IGNORA_PESAGEM_CONFERENCIA,"
                            " COALESCE(MAX(O.IGNORA_LEITURA_ETIQUETA), 0) IGNORA_LEITURA_ETIQUETA"
                            " FROM NORDA_PCP.ORDEM_PRODUCAO O"
                            " JOIN NORDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO"
                            " WHERE O.ID_TABELA_PCP = :ID_TABELA_PCP AND %1 = :CODIGO::numeric")
                 .arg(castNumerico(QStringLiteral("P.CODIGO_PRODUTO"))));
    q.setParam(QStringLiteral("ID_TABELA_PCP"), m_ctx.idTabelaPcp);
    q.setParam(QStringLiteral("CODIGO"), codigoNumerico(codigo));
    q.open();
    ExigenciaLeitura e;
    e.ignoraPesagemConferencia = int(q.asInteger(QStringLiteral("IGNORA_PESAGEM_CONFERENCIA")));
    e.ignoraLeituraEtiqueta = int(q.asInteger(QStringLiteral("IGNORA_LEITURA_ETIQUETA")));
    return e;
}
