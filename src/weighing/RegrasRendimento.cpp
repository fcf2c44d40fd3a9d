/*
 * Checks yield control at confirmation and builds the refusal texts. le reads, in one query, the
 * lot a user may use for the piece's species and the order's family, together with whether the
 * product's material belongs to the piece type's family and to the order's family. The caller
 * picks a text from the Leitura's zero or false fields. referencia links a piece type to the
 * family reference that both the query and textoFamiliaPeca use.
 */
#include "RegrasRendimento.h"

#include "ContextoEstacao.h"
#include "data/Query.h"

RegrasRendimento::Leitura RegrasRendimento::le(Database &db, const ContextoEstacao &ctx, const QString &usuario,
                                               const QString &numeroLote, const Peca &peca)
{
    Query q(&db);
    // The outer FROM (SELECT 1) LEFT JOIN always gives exactly one row, so the lot is read even
    // when the product sequence matches nothing. In that case the product columns are null and
    // both EXISTS are false. Among several matching lots the lowest id is taken, and the user name
    // is compared case-insensitively.
    q.setSql(QStringLiteral(
        "SELECT /*Q_Lote*/ (SELECT pl.id_parametro_lote FROM norda_pcp.parametro_lote pl\n"
        "          WHERE pl.codigo_empresa = :CODIGO_EMPRESA AND pl.numero_lote = :NUMERO_LOTE\n"
        "            AND EXISTS (SELECT 1 FROM norda_pcp.parametro_lote_usuario lu\n"
        "                         WHERE lu.id_parametro_lote = pl.id_parametro_lote AND lower(lu.usuario) = lower(:USUARIO))\n"
        "            AND EXISTS (SELECT 1 FROM norda_pcp.parametro_lote_especie le\n"
        "                         WHERE le.id_parametro_lote = pl.id_parametro_lote AND le.id_especie_gado = :ID_ESPECIE_GADO)\n"
        "            AND EXISTS (SELECT 1 FROM norda_pcp.familia_lote fl\n"
        "                         WHERE fl.id_parametro_lote = pl.id_parametro_lote AND fl.id_familia = :ID_FAMILIA)\n"
        "          ORDER BY pl.id_parametro_lote LIMIT 1) AS id_parametro_lote,\n"
        "       p.codigo_produto, p.descricao,\n"
        "       EXISTS (SELECT 1 FROM norda_pcp.familia f\n"
        "                 JOIN norda_pcp.familia_materia_prima fm ON fm.id_familia = f.id_familia\n"
        "                WHERE fm.codigo_material = p.codigo_material AND f.referencia_rastreabilidade = :REFERENCIA) AS familia_peca,\n"
        "       EXISTS (SELECT 1 FROM norda_pcp.familia_materia_prima fm\n"
        "                WHERE fm.id_familia = :ID_FAMILIA AND fm.codigo_material = p.codigo_material) AS familia_ordem\n"
        "  FROM (SELECT 1) um LEFT JOIN norda_ven.produto p ON p.sequencial_produto = :SEQUENCIAL_PRODUTO"));
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), ctx.codigoEmpresa);
    // Only the lot number is trimmed; the user name goes in as given.
    q.setParam(QStringLiteral("NUMERO_LOTE"), numeroLote.trimmed());
    q.setParam(QStringLiteral("USUARIO"), usuario);
    q.setParam(QStringLiteral("ID_ESPECIE_GADO"), peca.idEspecie);
    q.setParam(QStringLiteral("ID_FAMILIA"), ctx.idFamilia);
    // The family reference, not the raw piece type, is matched against referencia_rastreabilidade;
    // e.g. type 9 is looked up as 2.
    q.setParam(QStringLiteral("REFERENCIA"), referencia(peca.tipoPeca));
    q.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), peca.sequencialProduto);
    q.open();
    Leitura r;
    // Only this field answers the lot check; when no lot matches the user, species and family, the
    // subselect yields no id.
    r.idParametroLote = q.asInteger(QStringLiteral("ID_PARAMETRO_LOTE"));
    r.codigoProduto = q.asString(QStringLiteral("CODIGO_PRODUTO"));
    r.descricaoProduto = q.asString(QStringLiteral("DESCRICAO"));
    // EXISTS never returns null, so these are plain booleans, false when the material is outside
    // the families or no product matched.
    r.familiaDaPeca = q.value(QStringLiteral("FAMILIA_PECA")).toBool();
    r.familiaDaOrdem = q.value(QStringLiteral("FAMILIA_ORDEM")).toBool();
    return r;
}

int RegrasRendimento::referencia(int tipoPeca)
{
    switch (tipoPeca) {
    // Types 1 to 3 are their own reference and 9 shares "PA" with 2; e.g. referencia(9) = 2,
    // referencia(5) = 0.
    case 1: case 2: case 3: return tipoPeca;
    case 9: return 2;
    default: return 0;
    }
}

QString RegrasRendimento::textoFamiliaPeca(int tipoPeca, const QString &codigo, const QString &descricao)
{
    const QString produto = tr("O produto ") + codigo + QStringLiteral(" - ") + descricao;
    // The switch is on the reference, not the type, so type 9 gets the "PA" wording and both
    // reference 3 and reference 0 fall to the forequarter wording.
    switch (referencia(tipoPeca)) {
    case 1: return produto + tr(" não pertence a família do Traseiro!. Verifique nos Parâmetros de Rendimento!!");
    case 2: return produto + tr(" não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
    default: return produto + tr(" não pertence a família do Dianteiro!. Verifique nos Parâmetros de Rendimento!!");
    }
}

QString RegrasRendimento::textoFamiliaOrdem(const QString &descricaoFamilia)
{
    return tr("Produto não permitido porque não pertence à Família %1!").arg(descricaoFamilia);
}

QString RegrasRendimento::textoLote()
{
    return tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!");
}

QString RegrasRendimento::textoLoteEspecie(qlonglong idEspecie)
{
    // The species code shown is the piece's, so the operator knows which lot-species permission to
    // check.
    return tr("Lote Informado não permitido para o usuário ou Espécie de Gado código %1. Checar Cadastro de permissões do Lote e "
              "Espécies de Gado!!!")
        .arg(idEspecie);
}
