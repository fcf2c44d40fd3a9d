/*
 * Reads a weighing to reverse and undoes it in the database. LeEtiqueta and LeUltimaPesagem fill
 * an EtiquetaEstorno from one shared SELECT, and EstornaGancheira walks a hook rack's labels
 * through LeEtiqueta and estornarEtiquetas. In one transaction, estornarEtiquetas locks the
 * weighing and its unit and refuses when raw material was returned from the unit. Otherwise it
 * deletes that weighing and every weighing of the same unit with their ledger rows, then restores
 * stock, quarters and the unit. The record passed in is cleared on every exit; the caller gets the
 * refusal text and any automatically quartering product through Desfecho.
 */
#include "EstornoEtiquetas.h"

#include "data/CommonRoutines.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"

namespace {

// The weighing with its unit, as both ways into the reversal read it.
const char *const kColunas = R"(
SELECT l.numero_caixa, p.etiqueta_rastreabilidade,
       CASE WHEN i.sequencial_produto_origem IS NOT NULL THEN 1 ELSE 0 END AS produto_composto,
       l.id_lote_entrada, l.especie_movimento, l.tipo_movimento, l.peso, l.id_parametro_lote, l.quantidade,
       l.id_linha_producao, l.codigo_almoxarifado, l.sequencial_produto, l.desossa,
       (SELECT q.id_quarteio FROM norda_pcp.quarteio q
         WHERE q.id_lote_entrada = l.id_lote_entrada
         ORDER BY q.data_estorno NULLS FIRST, q.id_quarteio DESC LIMIT 1) AS id_quarteio,
       p.id_pesagem_desossa, pr.codigo_produto, pr.descricao AS descricao_produto, pl.numero_lote,
       l.data_producao, l.data_validade, l.peso + coalesce(l.tara_total, 0) AS peso_bruto, l.tara_total,
       l.id_gancheira, p.numero, p.peso AS peso_pesagem
  FROM norda_pec.pesagem_desossa p
  LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada
  LEFT JOIN norda_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = l.id_item_recepcao_produto
  LEFT JOIN norda_ven.produto pr ON pr.sequencial_produto = l.sequencial_produto
  LEFT JOIN norda_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote
)";

Database &banco()
{
    return TDataModule_Library::instance()->Database1;
}

QVariant nuloSeZero(qlonglong v)
{
    // Zero means no unit. Binding NULL makes p.id_lote_entrada = :id_lote_entrada match nothing,
    // so the reversed set shrinks to the weighing itself.
    return v == 0 ? QVariant() : QVariant(v);
}

} // namespace

void EtiquetaEstorno::LimparEtiqueta()
{
    // Clears every field except the reversal kind and production date, which are restored
    // afterwards. This also clears ConfimadoEstorno.
    const TTipoEstorno tipo = tipoEstorno;
    const QDateTime data = dataProducao;
    *this = EtiquetaEstorno{};
    tipoEstorno = tipo;
    dataProducao = data;
}

// Leaves tipoEstorno and ConfimadoEstorno as the caller set them.
void EstornoEtiquetas::preenche(const Query &q, EtiquetaEstorno &r)
{
    r.CodigoBarras = q.asString(QStringLiteral("ETIQUETA_RASTREABILIDADE"));
    r.flagProdutoComposto = int(q.asInteger(QStringLiteral("PRODUTO_COMPOSTO")));
    r.idLoteEntrada = q.asInteger(QStringLiteral("ID_LOTE_ENTRADA"));
    r.especieMovimento = q.asString(QStringLiteral("ESPECIE_MOVIMENTO"));
    r.numeroCaixa = q.asString(QStringLiteral("NUMERO_CAIXA"));
    r.tipoMovimento = q.value(QStringLiteral("TIPO_MOVIMENTO"));
    r.peso = q.asWeight(QStringLiteral("PESO"));
    r.idParametroLote = q.value(QStringLiteral("ID_PARAMETRO_LOTE"));
    r.quantidade = q.value(QStringLiteral("QUANTIDADE"));
    r.idLinhaProducao = q.value(QStringLiteral("ID_LINHA_PRODUCAO"));
    r.codigoAlmoxarifado = q.value(QStringLiteral("CODIGO_ALMOXARIFADO"));
    r.sequencialProduto = q.asInteger(QStringLiteral("SEQUENCIAL_PRODUTO"));
    r.flagDesossa = int(q.asInteger(QStringLiteral("DESOSSA")));
    r.idQuarteio = q.asInteger(QStringLiteral("ID_QUARTEIO"));
    r.idPesagemDesossa = q.asInteger(QStringLiteral("ID_PESAGEM_DESOSSA"));
    r.codigoProduto = q.asString(QStringLiteral("CODIGO_PRODUTO"));
    r.descricaoProduto = q.asString(QStringLiteral("DESCRICAO_PRODUTO"));
    r.numeroLote = q.asString(QStringLiteral("NUMERO_LOTE"));
    r.dataProducao = q.asDateTime(QStringLiteral("DATA_PRODUCAO"));
    r.pesoBruto = q.asWeight(QStringLiteral("PESO_BRUTO"));
    r.taraTotal = q.asWeight(QStringLiteral("TARA_TOTAL"));
    r.numero = q.asInteger(QStringLiteral("NUMERO"));
    r.pesoPesagem = q.asWeight(QStringLiteral("PESO_PESAGEM"));
}

bool EstornoEtiquetas::LeEtiqueta(const QString &tipoEtiqueta, const QString &etiqueta, qlonglong idOrdemProducao,
                                  EtiquetaEstorno &registro)
{
    // A kind of 'R' matches the traceability code and any other kind matches the label number.
    // Shipped units and units bound to an order item are not offered. Of several weighings of the
    // label, the highest number wins.
    Query q(QString::fromLatin1(kColunas)
            + QStringLiteral(" WHERE /*PRG #4901*/ p.id_ordem_producao = :id_ordem_producao\n"
                             "   AND l.id_lote_entrada IS NOT NULL AND coalesce(l.expedido, 0) = 0\n"
                             "   AND l.id_item_pedido_lote IS NULL\n"
                             "   AND CASE WHEN :tipo_etiqueta = 'R' THEN p.etiqueta_rastreabilidade = :etiqueta\n"
                             "            ELSE l.numero_caixa = :etiqueta END\n"
                             " ORDER BY p.numero DESC LIMIT 1"));
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("tipo_etiqueta"), tipoEtiqueta);
    q.setParam(QStringLiteral("etiqueta"), etiqueta);
    q.open();
    if (q.isEmpty())
        return false;
    preenche(q, registro);
    return true;
}

bool EstornoEtiquetas::LeUltimaPesagem(qlonglong idOrdemProducao, qlonglong idLocalProducao,
                                       const QString &nomeTerminal, EtiquetaEstorno &registro)
{
    // Unlike LeEtiqueta, this also finds weighings with no unit. A place of 0 matches only
    // weighings recorded with no place.
    Query q(QString::fromLatin1(kColunas)
            + QStringLiteral(" WHERE /*PRG #4902*/ p.id_ordem_producao = :id_ordem_producao\n"
                             "   AND coalesce(p.id_local_producao, 0) = :id_local_producao\n"
                             "   AND p.nome_terminal = :nome_terminal\n"
                             " ORDER BY p.numero DESC LIMIT 1"));
    q.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    q.setParam(QStringLiteral("id_local_producao"), idLocalProducao);
    q.setParam(QStringLiteral("nome_terminal"), nomeTerminal);
    q.open();
    if (q.isEmpty())
        return false;
    preenche(q, registro);
    return true;
}

QString EstornoEtiquetas::GancheiraDaEtiqueta(const QString &numeroCaixa)
{
    // Any unit with this number and a rack decides; with several, LIMIT 1 takes whichever row
    // comes first.
    Query q(QStringLiteral("SELECT id_gancheira FROM norda_pcp.lote_entrada\n"
                           " WHERE numero_caixa = :numero_caixa AND id_gancheira IS NOT NULL LIMIT 1"));
    q.setParam(QStringLiteral("numero_caixa"), numeroCaixa);
    q.open();
    return q.isEmpty() ? QString() : q.asString(QStringLiteral("ID_GANCHEIRA"));
}

QStringList EstornoEtiquetas::EtiquetasGancheira(const QString &idGancheira)
{
    // Shipped units are left out; the rest come in unit id order.
    Query q(QStringLiteral("SELECT numero_caixa FROM norda_pcp.lote_entrada\n"
                           " WHERE id_gancheira = :id_gancheira AND coalesce(expedido, 0) = 0\n"
                           " ORDER BY id_lote_entrada"));
    q.setParam(QStringLiteral("id_gancheira"), idGancheira);
    q.open();
    QStringList etiquetas;
    for (q.first(); !q.eof(); q.next())
        etiquetas << q.asString(QStringLiteral("NUMERO_CAIXA"));
    return etiquetas;
}

QString EstornoEtiquetas::EstornaGancheira(const QString &idGancheira, qlonglong idOrdemProducao,
                                           int versaoControleEstoque, EtiquetaEstorno &registro,
                                           Desfecho *desfecho)
{
    // Each label is reversed in its own estornarEtiquetas transaction, so a stop midway leaves the
    // earlier labels reversed. The number returned is the label where it stopped; empty means
    // every label went through, or the rack had none.
    for (const QString &numero : EtiquetasGancheira(idGancheira)) {
        // LeEtiqueta overwrites the record and estornarEtiquetas clears it on exit, so the kind is
        // kept and the confirmation set again on each pass.
        const EtiquetaEstorno::TTipoEstorno tipo = registro.tipoEstorno;
        if (!LeEtiqueta(QStringLiteral("C"), numero, idOrdemProducao, registro))
            return numero;
        registro.tipoEstorno = tipo;
        registro.ConfimadoEstorno = true;
        const Resultado r = estornarEtiquetas(registro, versaoControleEstoque, desfecho);
        if (r == Resultado::NaoEncontrada || r == Resultado::ComRetornos)
            return numero;
    }
    return QString();
}

QString EstornoEtiquetas::textoComRetornos(const QString &numeroCaixa, const QString &etiquetasRetorno)
{
    return tr("Estorno não permitido! Da etiqueta %1 já foi retornada matéria-prima (etiquetas de retorno: %2).")
               .arg(numeroCaixa, etiquetasRetorno)
           + QStringLiteral("\r") + tr("Estorne primeiro os retornos na Pesagem Retorno de Matéria-Prima.");
}

EstornoEtiquetas::Resultado EstornoEtiquetas::estornarEtiquetas(EtiquetaEstorno &r, int versaoControleEstoque,
                                                                Desfecho *desfecho)
{
    // Without a caller's Desfecho the outcome goes to a local. Only recusa is reset here;
    // produtoQuarteioAutomatico keeps a value set by an earlier label of the same rack.
    Desfecho semUso;
    Desfecho &d = desfecho ? *desfecho : semUso;
    d.recusa.clear();
    // Esvazia is declared before the transaction, so on every return the transaction object is
    // destroyed first and the record is cleared after it.
    struct Esvazia
    {
        EtiquetaEstorno &r;
        ~Esvazia() { r.LimparEtiqueta(); }
    } esvazia{r};
    if (!r.ConfimadoEstorno)
        return Resultado::NaoConfirmada;

    // Any return before the commit at the end leaves this transaction's writes uncommitted.
    Transaction transacao(banco());

    // The weighing is locked first: a second station reversing it waits here and
    // then finds nothing, so it writes nothing.
    Query pesagem(QStringLiteral(
        "SELECT /*PRG #4903*/ p.id_lote_entrada, p.transacao, p.sequencial_produto, p.id_ordem_producao\n"
        "  FROM norda_pec.pesagem_desossa p WHERE p.id_pesagem_desossa = :id_pesagem_desossa FOR UPDATE"));
    pesagem.setParam(QStringLiteral("id_pesagem_desossa"), r.idPesagemDesossa);
    pesagem.open();
    // The weighing is already gone, for example reversed by another station after this one read
    // it.
    if (pesagem.isEmpty())
        return Resultado::NaoEncontrada;
    // The unit the weighing consumed (0: a scale weighing).
    const qlonglong lote = pesagem.asInteger(QStringLiteral("ID_LOTE_ENTRADA"));
    const QVariant transacaoPesagem = pesagem.value(QStringLiteral("TRANSACAO"));
    if (lote != 0) {
        Query trava(QStringLiteral("SELECT 1 FROM norda_pcp.lote_entrada WHERE id_lote_entrada = :id FOR UPDATE"));
        trava.setParam(QStringLiteral("id"), lote);
        trava.open();
        // Raw material already went back to stock from this unit: putting the unit back
        // whole would count that weight twice. The returns are reversed first. A return
        // being recorded holds the same lock, so none can slip in after this check.
        Query retornos(QStringLiteral(
            "SELECT /*PRG #4904*/ string_agg(coalesce(l.numero_caixa, '-'), ', '\n"
            "                                ORDER BY r.id_entrada_desossa_retorno) AS etiquetas\n"
            "  FROM norda_pec.entrada_desossa_retorno r\n"
            "  LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno\n"
            " WHERE r.id_lote_entrada_lido = :id"));
        retornos.setParam(QStringLiteral("id"), lote);
        retornos.open();
        // string_agg over no rows yields NULL, so a non-null list means at least one return
        // exists. Return rows with no unit show as '-'.
        if (!retornos.isNull(QStringLiteral("ETIQUETAS"))) {
            d.recusa = textoComRetornos(r.numeroCaixa, retornos.asString(QStringLiteral("ETIQUETAS")));
            return Resultado::ComRetornos;
        }
    }

    // The set reversed: this weighing and every other weighing of the same unit
    // (the unit goes back to stock whole). Exactly their ledger movements go with them.
    const QString conjunto = QStringLiteral(
        "(p.id_pesagem_desossa = :id_pesagem_desossa OR p.id_lote_entrada = :id_lote_entrada)");
    auto executa = [&](const QString &sql) {
        Query q(sql);
        q.setParam(QStringLiteral("id_pesagem_desossa"), r.idPesagemDesossa);
        q.setParam(QStringLiteral("id_lote_entrada"), nuloSeZero(lote));
        q.execSql();
        return q.rowsAffected();
    };
    // The whole set is locked before any delete. Ledger and pesagem_desossa_capote rows are
    // reached through a join to the weighing rows, so they must be deleted before those rows.
    executa(QStringLiteral("SELECT 1 FROM norda_pec.pesagem_desossa p WHERE %1 FOR UPDATE").arg(conjunto));
    // Exit movements go before entry ones. Each is found by the weighing's id or by the entry and
    // exit ledger sequences the weighing recorded.
    for (const char *operacao : {"S", "E"})
        executa(QStringLiteral("DELETE FROM norda_ven.conta_corrente_produto c\n"
                               " USING norda_pec.pesagem_desossa p\n"
                               " WHERE %1 AND c.operacao = '%2'\n"
                               "   AND (c.id_pesagem_desossa = p.id_pesagem_desossa\n"
                               "        OR c.sequencial_conta_corrente IN (p.sq_conta_corrente_entrada,\n"
                               "                                           p.sq_conta_corrente_saida))")
                    .arg(conjunto, QLatin1String(operacao)));
    executa(QStringLiteral("DELETE FROM norda_pec.pesagem_desossa_capote k USING norda_pec.pesagem_desossa p\n"
                           " WHERE %1 AND k.id_pesagem_desossa = p.id_pesagem_desossa").arg(conjunto));
    executa(QStringLiteral("DELETE FROM norda_pec.pesagem_desossa p WHERE %1").arg(conjunto));

    // A composed product's unit gets its stock back as an entry movement.
    if (!r.CodigoBarras.startsWith(QLatin1Char('R')) && r.flagProdutoComposto == 1 && lote != 0) {
        Query volta(QStringLiteral(
            "SELECT norda_pcp.pkg_lote_entrada_incluir_conta_corrente(LOCALTIMESTAMP(0), :especie, :id_lote_entrada,\n"
            "       :peso, :sequencial_produto, :tipo_movimento, :numero_caixa, 0, 0, 0, norda.pkg_norda_get_empresa(),\n"
            "       :id_parametro_lote, :quantidade, :id_linha_producao, :codigo_almoxarifado, 0, 0, 'E', NULL)"));
        volta.setParam(QStringLiteral("especie"), r.especieMovimento);
        volta.setParam(QStringLiteral("id_lote_entrada"), lote);
        volta.setParam(QStringLiteral("peso"), QVariant::fromValue(r.peso));
        volta.setParam(QStringLiteral("sequencial_produto"), r.sequencialProduto);
        volta.setParam(QStringLiteral("tipo_movimento"), r.tipoMovimento);
        volta.setParam(QStringLiteral("numero_caixa"), r.numeroCaixa);
        volta.setParam(QStringLiteral("id_parametro_lote"), r.idParametroLote);
        volta.setParam(QStringLiteral("quantidade"), r.quantidade);
        volta.setParam(QStringLiteral("id_linha_producao"), r.idLinhaProducao);
        volta.setParam(QStringLiteral("codigo_almoxarifado"), r.codigoAlmoxarifado);
        volta.open();
    }

    // The weighing's own quarter row: the quarter of its unit, or the quarter the same
    // confirmation made (a composed product's weighing keeps the read unit).
    Query quarteio(QStringLiteral(
        "SELECT q.id_quarteio, q.id_registro_abate, q.banda, q.origem, q.id_lote_entrada,\n"
        "       (l.transacao_criacao = :transacao) AS criado_pela_pesagem\n"
        "  FROM norda_pcp.quarteio q\n"
        "  JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = q.id_lote_entrada\n"
        " WHERE q.data_estorno IS NULL AND coalesce(q.origem, ' ') <> 'A'\n"
        "   AND (q.id_lote_entrada = :id_lote_entrada\n"
        "        OR (l.transacao_criacao = :transacao AND q.sequencial_produto = :sequencial_produto))\n"
        " ORDER BY (q.id_lote_entrada = :id_lote_entrada) DESC, q.id_quarteio DESC LIMIT 1 FOR UPDATE OF q"));
    // The weighing row is already deleted, but its transaction and product were read under the
    // lock and are bound from memory. The ORDER BY prefers the unit's own quarter, else the newest
    // quarter for the weighing's product whose unit was created in its transaction. Quarters
    // already reversed or of origin A are never taken.
    quarteio.setParam(QStringLiteral("transacao"), transacaoPesagem);
    quarteio.setParam(QStringLiteral("id_lote_entrada"), nuloSeZero(lote));
    quarteio.setParam(QStringLiteral("sequencial_produto"), pesagem.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
    quarteio.open();
    const bool temQuarteio = !quarteio.isEmpty();
    // The quarter counts as created by the weighing when its unit's creation transaction equals
    // the weighing's.
    const bool quarteioCriado = temQuarteio && quarteio.value(QStringLiteral("CRIADO_PELA_PESAGEM")).toBool();
    const qlonglong loteQuarteio = temQuarteio ? quarteio.asInteger(QStringLiteral("ID_LOTE_ENTRADA")) : 0;

    if (quarteioCriado) {
        // Made by this weighing: it goes with it, and its unit never becomes free stock.
        Query estorno(QStringLiteral(
            "UPDATE norda_pcp.quarteio SET data_estorno = :data, usuario_estorno = :usuario\n"
            " WHERE id_quarteio = :id_quarteio AND coalesce(origem, ' ') NOT IN ('H', 'A', 'P')"));
        estorno.setParam(QStringLiteral("data"), DataHoraServidor());
        estorno.setParam(QStringLiteral("usuario"), UsuarioBanco());
        estorno.setParam(QStringLiteral("id_quarteio"), quarteio.asInteger(QStringLiteral("ID_QUARTEIO")));
        estorno.execSql();
        // The unit is cancelled even when the update above skipped the quarter for origin H, A or
        // P.
        Query cancela(QStringLiteral("SELECT norda_pcp.cancela_lote_entrada(:id)"));
        cancela.setParam(QStringLiteral("id"), loteQuarteio);
        cancela.open();
    }

    // Yields 0 unless the configuration's largest gerar_estoque_abate is 'X'; then the package
    // decides whether the product quarters automatically.
    Query automatico(QStringLiteral(
        "SELECT CASE WHEN (SELECT max(gerar_estoque_abate) FROM norda.config_norda) = 'X'\n"
        "            THEN norda_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(:sequencial_produto)\n"
        "            ELSE 0 END AS produto_quarteio_automatico"));
    // The record's product, or the weighing's when the record's is 0.
    automatico.setParam(QStringLiteral("sequencial_produto"),
                        r.sequencialProduto != 0 ? QVariant(r.sequencialProduto)
                                                 : pesagem.value(QStringLiteral("SEQUENCIAL_PRODUTO")));
    automatico.open();
    const bool quarteiaAutomatico = automatico.asInteger(QStringLiteral("PRODUTO_QUARTEIO_AUTOMATICO")) == 1;
    if (quarteiaAutomatico)
        d.produtoQuarteioAutomatico = r.codigoProduto;
    // The automatic quarter is undone only under stock control version 1, for a traceability,
    // composed or boning unit, and only when the quarter found has both a slaughter record and a
    // side.
    if (versaoControleEstoque == 1 && quarteiaAutomatico && temQuarteio
        && (r.CodigoBarras.startsWith(QLatin1Char('R')) || r.flagProdutoComposto == 1 || r.flagDesossa == 1)
        && !quarteio.isNull(QStringLiteral("ID_REGISTRO_ABATE")) && !quarteio.isNull(QStringLiteral("BANDA"))) {
        Query estorno(QStringLiteral(
            "SELECT norda_pcp.pkg_quarteio_estornar_quarteio_automatico(:id_registro_abate, :banda)"));
        estorno.setParam(QStringLiteral("id_registro_abate"), quarteio.value(QStringLiteral("ID_REGISTRO_ABATE")));
        estorno.setParam(QStringLiteral("banda"), quarteio.value(QStringLiteral("BANDA")));
        estorno.open();
    }

    // The consumed unit is in stock again, unless the weighing itself made it.
    if (lote != 0 && !(quarteioCriado && loteQuarteio == lote)) {
        Query volta(QStringLiteral(
            "UPDATE norda_pcp.lote_entrada\n"
            "   SET cancelado = 0, data_cancelamento = NULL, usuario_cancelamento = NULL\n"
            " WHERE id_lote_entrada = :id_lote_entrada\n"
            "   AND transacao_criacao IS DISTINCT FROM :transacao"));
        volta.setParam(QStringLiteral("id_lote_entrada"), lote);
        volta.setParam(QStringLiteral("transacao"), transacaoPesagem);
        volta.execSql();
    }
    // The deletions, movements and updates are committed only here; Esvazia clears the record
    // right after.
    transacao.commit();
    return Resultado::Estornada;
}
