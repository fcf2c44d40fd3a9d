/*
 * Parses pallet codes, lists their stock units and records a weighed load against them at the
 * deboning station. idPalletDoCodigo and chaveAgrupada parse the "P" and "OP"/"RP" codes; lePallet
 * and leAgrupado turn the matching units into a Conteudo through the shared row reader.
 * gravaTendal splits the load over every unit, while gravaAgrupado records it on one unit,
 * regrouping labels through the database when no single label matches. Both writers work inside
 * one Transaction, lock and recheck each unit before writing, and throw RecusaPallet to abort; the
 * commit is reached only after every row was written.
 */
#include "RegistrosPallet.h"

#include "ConfirmacaoPesagem.h"
#include "DecodificadorCodigoBarras.h"
#include "data/Database.h"
#include "data/DatabaseError.h"
#include "data/Query.h"
#include "data/Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// A PostgreSQL array literal from numbers already formatted, such as "{12,15}", which the
// statements cast to numeric[]; an empty list gives "{}".
QString listaNumeros(const QStringList &valores)
{
    return QLatin1Char('{') + valores.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The rows of a pallet or lot-grouped contents statement; the first blocked or
// expired unit is read again in full for its refusal text.
RegistrosPallet::Conteudo conteudo(Database &db, Query &q, const UnidadeEstoque::Chave &chave)
{
    // Every row is read even after a refusal, so pesoTotal and qtdeTendal cover all units; only
    // the label of the first refused unit is kept.
    RegistrosPallet::Conteudo c;
    QString recusada;
    for (q.first(); !q.eof(); q.next()) {
        ItemPallet i;
        i.idEtiqueta = q.asInteger(QStringLiteral("ID_LOTE_ENTRADA"));
        i.codbarEtiqueta = q.asString(QStringLiteral("NUMERO_CAIXA")).trimmed();
        i.codigoProduto = q.asString(QStringLiteral("CODIGO_PRODUTO"));
        i.sequencialProduto = q.asInteger(QStringLiteral("SEQUENCIAL_PRODUTO"));
        i.pesoLoteEntrada = q.asWeight(QStringLiteral("PESO"));
        i.pesoMedio = q.asWeight(QStringLiteral("PESO_BRUTO"));
        i.idPallet = q.asInteger(QStringLiteral("ID_PALLET"));
        i.pesoTotalPallet = q.asWeight(QStringLiteral("PESO_TOTAL_PALLET"));
        i.tendal = q.asInteger(QStringLiteral("TENDAL")) == 1;
        i.daFamilia = q.asInteger(QStringLiteral("EXISTE_PRODUTO_RENDIMENTO")) == 1;
        c.itens << i;
        c.pesoTotal += i.pesoLoteEntrada;
        c.qtdeTendal += i.tendal ? 1 : 0;
        if (recusada.isEmpty() && q.asInteger(QStringLiteral("RECUSADA")) == 1)
            recusada = i.codbarEtiqueta;
    }
    // recusa is set only when some row was flagged; the unit is read again to get the full refusal
    // text.
    if (!recusada.isEmpty()) {
        const UnidadeEstoque u = UnidadeEstoque::le(db, recusada, chave);
        c.recusa = RegrasEtiquetaEstoque::verificaValidadeBloqueio(u, true, RecusaLeitura::Tratamento::Despacho);
    }
    return c;
}

// Columns both contents statements share: product, rail line, family, and whether
// the unit is blocked or expired on a line that refuses expired material.
const char *const kColunas =
    "       l.id_lote_entrada, l.numero_caixa, l.peso, p.codigo_produto, p.sequencial_produto, p.peso_bruto,\n"
    "       CASE WHEN ln.origem = 'T' THEN 1 ELSE 0 END AS tendal,\n"
    "       CASE WHEN COALESCE((SELECT c.utiliza_rendimento FROM norda.config_norda c LIMIT 1), 0) = 0\n"
    "              OR EXISTS (SELECT 1 FROM norda_pcp.familia_materia_prima f\n"
    "                          WHERE f.id_familia = :id_familia AND f.codigo_material = p.codigo_material)\n"
    "            THEN 1 END AS existe_produto_rendimento,\n"
    "       CASE WHEN COALESCE(l.bloqueado, 0) = 1\n"
    "              OR (l.data_validade::date < CURRENT_DATE\n"
    "                  AND (SELECT COALESCE(lp.bloqueia_materia_prima_vencida, 0) FROM norda_pcp.linha_producao lp\n"
    "                        WHERE lp.id_linha_producao = :id_linha_producao) = 1)\n"
    "            THEN 1 ELSE 0 END AS recusada\n";

// Units in stock that no weighing took yet.
const char *const kEmEstoque =
    "   AND l.cancelado = 0 AND l.expedido = 0 AND l.id_item_pedido_lote IS NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = l.id_lote_entrada)\n";

} // namespace

// Shared with the station so the same wording is shown wherever this refusal arises.
QString RegistrosPallet::textoPesoZero()
{
    return tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!");
}

QString RegistrosPallet::textoFalhaNovaPesagem()
{
    return tr("Falha na geração da nova pesagem!");
}

// "P" followed by digits, at most 19 characters, which keeps the number within qlonglong. Example:
// "P00123" gives 123; "P0" and "P" alone give nullopt, because the id must parse and be positive.
std::optional<qlonglong> RegistrosPallet::idPalletDoCodigo(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (!c.startsWith(QLatin1Char('P')) || c.size() > 19 || !DecodificadorCodigoBarras::soDigitos(QStringView(c).mid(1)))
        return std::nullopt;
    bool ok = false;
    const qlonglong id = QStringView(c).mid(1).toLongLong(&ok);
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

// Exactly 19 characters: two letters, a 9-digit key and an 8-digit product code. Example:
// "OP000001234" + "00004567" gives idChave 1234 and codigoProduto "4567", the number round-trip
// dropping leading zeros. A zero key is refused.
std::optional<RegistrosPallet::ChaveAgrupada> RegistrosPallet::chaveAgrupada(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.size() != 19 || !(c.startsWith(QLatin1String("OP")) || c.startsWith(QLatin1String("RP")))
        || !DecodificadorCodigoBarras::soDigitos(QStringView(c).mid(2)))
        return std::nullopt;
    ChaveAgrupada k;
    k.tipo = c.left(2);
    k.idChave = QStringView(c).mid(2, 9).toLongLong();
    k.codigoProduto = QString::number(QStringView(c).mid(11, 8).toLongLong());
    if (k.idChave <= 0)
        return std::nullopt;
    return k;
}

// Units of one pallet still in stock, ordered by product then label; peso_total_pallet is NULL
// because a single pallet needs no per-group total, and id_familia feeds
// existe_produto_rendimento.
RegistrosPallet::Conteudo RegistrosPallet::lePallet(Database &db, qlonglong idPallet, qlonglong idFamilia,
                                                    qlonglong codigoEmpresa, qlonglong idLinhaProducao)
{
    Query q(&db);
    q.setSql(QStringLiteral("SELECT /*Q_Pallet*/ l.id_pallet, NULL::numeric AS peso_total_pallet,\n")
             + QLatin1String(kColunas)
             + QStringLiteral("  FROM norda_pcp.lote_entrada l\n"
                              "  JOIN norda_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
                              "  LEFT JOIN norda_ven.linha ln ON ln.sequencial_linha = p.sequencial_linha\n"
                              " WHERE l.id_pallet = :id_pallet\n")
             + QLatin1String(kEmEstoque)
             + QStringLiteral(" ORDER BY p.codigo_produto, l.id_lote_entrada"));
    q.setParam(QStringLiteral("id_pallet"), idPallet);
    q.setParam(QStringLiteral("id_familia"), idFamilia);
    q.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
    q.open();
    return conteudo(db, q, {codigoEmpresa, 0, idLinhaProducao});
}

// "OP" keys match the planning table and "RP" keys the reception. When the order has a traced
// reception item, only units of that origin qualify. Rows are sorted by production date, then
// group, then label, and gravaAgrupado takes labels in exactly this order, so older production is
// used first. peso_total_pallet is the window sum per group.
RegistrosPallet::Conteudo RegistrosPallet::leAgrupado(Database &db, const ChaveAgrupada &chave, qlonglong idOrdemProducao,
                                                      qlonglong codigoEmpresa, qlonglong idLinhaProducao)
{
    // "RP" lists are grouped by their reception: it stands where the pallet stands for "OP".
    Query q(&db);
    q.setSql(QStringLiteral(
        "SELECT /*Q_PalletAgrupadoPorLote*/ x.*, sum(x.peso) OVER (PARTITION BY x.id_pallet) AS peso_total_pallet\n"
        "  FROM (SELECT l.data_producao,\n"
        "               CASE WHEN :tipo = 'RP' THEN i.id_recepcao_produto ELSE l.id_pallet END AS id_pallet,\n")
             + QLatin1String(kColunas)
             + QStringLiteral(
        "          FROM norda_pcp.lote_entrada l\n"
        "          JOIN norda_ven.produto p ON p.sequencial_produto = l.sequencial_produto\n"
        "          LEFT JOIN norda_ven.linha ln ON ln.sequencial_linha = p.sequencial_linha\n"
        "          LEFT JOIN norda_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = l.id_item_recepcao_produto\n"
        "          CROSS JOIN (SELECT COALESCE((SELECT op.id_recepcao_item_rastreado FROM norda_pcp.ordem_producao op\n"
        "                                        WHERE op.id_ordem_producao = :id_ordem_producao), 0) AS rastreio) o\n"
        "         WHERE p.codigo_produto = :codigo_produto AND p.codigo_empresa = :codigo_empresa\n"
        "           AND ((:tipo = 'OP' AND l.id_tabela_pcp = :id_chave) OR (:tipo = 'RP' AND i.id_recepcao_produto = :id_chave))\n"
        "           AND (o.rastreio = 0 OR l.id_rastreio_origem = o.rastreio)\n")
             + QLatin1String(kEmEstoque)
             + QStringLiteral(") x\n ORDER BY x.data_producao, x.id_pallet, x.id_lote_entrada"));
    q.setParam(QStringLiteral("tipo"), chave.tipo);
    q.setParam(QStringLiteral("id_chave"), chave.idChave);
    q.setParam(QStringLiteral("codigo_produto"), chave.codigoProduto);
    q.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("id_familia"), 0);
    q.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
    q.open();
    return conteudo(db, q, {codigoEmpresa, 0, idLinhaProducao});
}

// Splits total in proportion to the weights, in grams, and gives the last share the remainder, so
// the shares always add up exactly to total. Example: 3000 g and 1000 g with total 2001 g gives
// 1501 (from 1500.75) and 500. Returns empty for no weights or a non-positive sum.
QVector<Weight> RegistrosPallet::partilha(const QVector<Weight> &pesos, Weight total)
{
    qint64 soma = 0;
    for (Weight p : pesos)
        soma += p.grams();
    if (pesos.isEmpty() || soma <= 0)
        return {};
    QVector<Weight> r;
    r.reserve(pesos.size());
    qint64 dados = 0;
    for (int i = 0; i < pesos.size() - 1; ++i) {
        // Half a gram rounds away from zero.
        const qint64 n = pesos.at(i).grams() * total.grams();
        // Because C++ division truncates toward zero, adding half the divisor with n's sign rounds
        // n/soma to the nearest gram. Example: n = -3, soma = 2 gives (-6 - 2) / 4 = -2 for -1.5.
        const qint64 g = (2 * n + (n >= 0 ? soma : -soma)) / (2 * soma);
        r << Weight::fromGrams(g);
        dados += g;
    }
    r << Weight::fromGrams(total.grams() - dados);
    return r;
}

// Shares come back in the order of itens, so result i belongs to itens[i].
QVector<Weight> RegistrosPallet::partilhaPallet(const QVector<ItemPallet> &itens, Weight total)
{
    QVector<Weight> pesos;
    pesos.reserve(itens.size());
    for (const ItemPallet &i : itens)
        pesos << i.pesoLoteEntrada;
    return partilha(pesos, total);
}

// A label that now belongs to another lot id counts as not existing. The station's situation is
// copied and marked as a revalidation inside a pallet, and lida is filled only when no refusal was
// returned.
std::optional<RecusaLeitura> RegistrosPallet::validarEtiqueta(Database &db, qlonglong idLoteEntrada, const QString &numeroCaixa,
                                                              const Contexto &ctx, UnidadeEstoque *lida)
{
    UnidadeEstoque u = UnidadeEstoque::le(db, numeroCaixa, ctx.chave);
    RegrasEtiquetaEstoque::Situacao s = ctx.situacao;
    s.revalidacao = true;
    s.lendoPallet = true;
    // Each label records its own product.
    s.codigoProdutoCampo.clear();
    if (u.existe && u.idLoteEntrada != idLoteEntrada)
        u.existe = false;
    if (auto r = RegrasEtiquetaEstoque::verifica(u, s))
        return r;
    if (lida)
        *lida = u;
    return std::nullopt;
}

// Does nothing for ids of zero or less, so groups without a pallet pass through.
void RegistrosPallet::DesmontaPallet(Database &db, qlonglong idPallet)
{
    if (idPallet <= 0)
        return;
    Query q(&db);
    q.setSql(QStringLiteral("SELECT /*DesmontaPallet*/ norda_pcp.pkg_pallet_desmontar_pallet(:ID_PALLET, 1)"));
    q.setParam(QStringLiteral("ID_PALLET"), idPallet);
    q.execSql();
}

namespace {

// One weighing row of a pallet label, its unit locked and its label read again first.
GravacaoPesagem::Gravada gravaEtiqueta(Database &db, qlonglong idLoteEntrada, const QString &numeroCaixa, Weight peso,
                                       const RegistrosPallet::Contexto &ctx)
{
    // The unit is confirmed in the open transaction before its label is checked again; either
    // refusal becomes a RecusaPallet that aborts the whole load.
    if (auto r = UnidadeEstoque::confereNaTransacao(db, idLoteEntrada, ctx.chave.idLinhaProducao, true))
        throw RecusaPallet(*r);
    UnidadeEstoque u;
    if (auto r = RegistrosPallet::validarEtiqueta(db, idLoteEntrada, numeroCaixa, ctx, &u))
        throw RecusaPallet(*r);
    GravacaoPesagem::Peca p = ctx.modelo;
    p.idLoteEntrada = idLoteEntrada;
    p.consomeUnidade = true;
    p.peso = peso;
    p.sequencialProduto = u.sequencialProduto;
    p.etiquetaRastreabilidade = numeroCaixa;
    if (u.idEnderecoAlmoxarifado != 0)
        p.idEnderecoAlmoxarifado = u.idEnderecoAlmoxarifado;
    // Slaughter, carcass and side are carried only when the unit is not accepted directly; a side
    // other than 1 or 2 is stored as 0.
    if (!RegrasEtiquetaEstoque::aceiteDireto(u, ctx.situacao)) {
        p.idRegistroAbate = u.idRegistroAbate;
        p.idCarcacaPesagem = u.idCarcacaPesagem;
        p.banda = u.banda == 1 || u.banda == 2 ? u.banda : 0;
    }
    p.quarteioAutomatico = false;
    return GravacaoPesagem(db).gravaPeca(p);
}

} // namespace

RegistrosPallet::Resultado RegistrosPallet::gravaTendal(Database &db, const QVector<ItemPallet> &itens, Weight peso,
                                                        const Contexto &ctx)
{
    // Every share is checked before the transaction opens. Example: three 1000 g units and a load
    // of 2 g give shares 1, 1 and 0, and the zero share refuses the load.
    const QVector<Weight> partes = partilhaPallet(itens, peso);
    if (partes.isEmpty())
        throw RecusaPallet({textoPesoZero(), 20, RecusaLeitura::Tratamento::Despacho});
    for (Weight w : partes)
        if (!w.isPositive())
            throw RecusaPallet({ConfirmacaoPesagem::textoPesoNaoPositivo(), 20, RecusaLeitura::Tratamento::Despacho});
    Resultado r;
    Transaction t(db);
    for (int i = 0; i < itens.size(); ++i) {
        r.gravadas << gravaEtiqueta(db, itens.at(i).idEtiqueta, itens.at(i).codbarEtiqueta, partes.at(i), ctx);
        r.etiquetas << itens.at(i).codbarEtiqueta;
    }
    // itens cannot be empty here, since partes was not; the first unit's pallet is taken as the
    // pallet of every unit.
    DesmontaPallet(db, itens.first().idPallet);
    t.commit();
    return r;
}

RegistrosPallet::Resultado RegistrosPallet::gravaAgrupado(Database &db, const QVector<ItemPallet> &itens, const QString &tipo,
                                                          Weight peso, const Contexto &ctx)
{
    using T = RecusaLeitura::Tratamento;
    // An empty type is handled as "OP".
    const QString k = tipo.isEmpty() ? QStringLiteral("OP") : tipo;
    if (!peso.isPositive())
        throw RecusaPallet({tr("O Peso deve ser maior que zero!"), 20, T::Produto});
    Weight total;
    for (const ItemPallet &i : itens)
        total += i.pesoLoteEntrada;
    // A load heavier than the listed labels together is refused before anything is locked.
    if (peso > total)
        throw RecusaPallet({tr("O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"), 16, T::Produto});

    Resultado r;
    Transaction t(db);
    // The list read at scan time, locked and checked again: every unit still in stock,
    // not weighed and of the weight listed. Another station may have taken it meanwhile.
    QStringList ids, pesos;
    for (const ItemPallet &i : itens) {
        ids << QString::number(i.idEtiqueta);
        pesos << i.pesoLoteEntrada.toString(3);
    }
    // Locks the listed units in id order and counts those still in stock, not weighed and of the
    // listed weight; weights go as 3-decimal text so that they compare as numeric. Any shortfall
    // against the list's size aborts.
    Query c(&db);
    c.setSql(QStringLiteral(
        "WITH l AS (SELECT l.id_lote_entrada, l.peso, l.cancelado, l.expedido, l.id_item_pedido_lote\n"
        "             FROM norda_pcp.lote_entrada l\n"
        "            WHERE l.id_lote_entrada = ANY (CAST(:ids AS numeric[]))\n"
        "            ORDER BY l.id_lote_entrada FOR UPDATE OF l)\n"
        "SELECT /*PalletAgrupadoConfere*/ count(*) AS iguais\n"
        "  FROM l JOIN unnest(CAST(:ids AS numeric[]), CAST(:pesos AS numeric[])) AS e(id, peso) ON e.id = l.id_lote_entrada\n"
        " WHERE l.peso = e.peso AND l.cancelado = 0 AND l.expedido = 0 AND l.id_item_pedido_lote IS NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = l.id_lote_entrada)"));
    c.setParam(QStringLiteral("ids"), listaNumeros(ids));
    c.setParam(QStringLiteral("pesos"), listaNumeros(pesos));
    c.open();
    if (c.asInteger(QStringLiteral("iguais")) != itens.size())
        throw RecusaPallet({textoFalhaNovaPesagem(), 20, T::Produto});

    // When a label weighs exactly the load, the first such label in list order is recorded as it
    // is, with no regrouping.
    qlonglong id = 0;
    QString numero;
    for (const ItemPallet &i : itens) {
        if (i.pesoLoteEntrada == peso) {
            id = i.idEtiqueta;
            numero = i.codbarEtiqueta;
            break;
        }
    }
    if (id == 0) {
        // The labels in order until their weight reaches the load; a pallet whose
        // labels are all taken is dismantled ("OP" only: "RP" groups by reception).
        QStringList tomados;
        QHash<qlonglong, qint64> porPallet;
        QHash<qlonglong, Weight> totalPallet;
        Weight soma;
        // Example: labels of 10, 8 and 5 kg with a 15 kg load take 10 (sum 10) and then 8 (sum
        // 18), and stop before the 5.
        for (const ItemPallet &i : itens) {
            if (soma >= peso)
                break;
            soma += i.pesoLoteEntrada;
            tomados << QString::number(i.idEtiqueta);
            porPallet[i.idPallet] += i.pesoLoteEntrada.grams();
            totalPallet[i.idPallet] = i.pesoTotalPallet;
        }
        Query m(&db);
        m.setSql(QStringLiteral("SELECT /*Q_InsereLoteEntrada*/ id_lote_entrada, numero_caixa, peso\n"
                                "  FROM norda_pcp.pkg_pallet_reagrupa(:tipo, CAST(:ids AS numeric[]), :novo_peso)"));
        m.setParam(QStringLiteral("tipo"), k);
        m.setParam(QStringLiteral("ids"), listaNumeros(tomados));
        m.setParam(QStringLiteral("novo_peso"), QVariant::fromValue(peso));
        try {
            // The regrouping function returns the new label first and, when there is one, a
            // remainder label second.
            m.open();
        } catch (const DatabaseError &d) {
            // This SQLSTATE becomes the same refusal as an empty result; any other database error
            // propagates unchanged.
            if (d.sqlState() == QLatin1String("NP006"))
                throw RecusaPallet({textoFalhaNovaPesagem(), 20, T::Produto});
            throw;
        }
        if (m.isEmpty())
            throw RecusaPallet({textoFalhaNovaPesagem(), 20, T::Produto});
        id = m.asInteger(QStringLiteral("id_lote_entrada"));
        numero = m.asString(QStringLiteral("numero_caixa"));
        r.etiquetaNova = numero;
        if (m.recordCount() > 1) {
            m.next();
            r.etiquetaResto = m.asString(QStringLiteral("numero_caixa"));
        }
        // A pallet is dismantled only when the grams taken from it reach its listed total; group
        // key 0 is skipped. In the example above, if both labels sit on one pallet totalling 18
        // kg, it is dismantled; a 10 kg take from it is not enough.
        if (k == QLatin1String("OP")) {
            for (auto it = porPallet.cbegin(); it != porPallet.cend(); ++it)
                if (it.key() > 0 && it.value() >= totalPallet.value(it.key()).grams())
                    DesmontaPallet(db, it.key());
        }
    }
    // One weighing row at the full load on the chosen or new label, and then the single commit for
    // the whole operation.
    r.gravadas << gravaEtiqueta(db, id, numero, peso, ctx);
    r.etiquetas << numero;
    t.commit();
    return r;
}
