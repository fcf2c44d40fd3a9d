/*
 * Records raw material returned from deboning: a label read at a station is padded to its full
 * length, checked against the order's deboning entry weighings and an active production schedule,
 * and the returned weight is written as a new unit plus a return row. Q_DadosEtiqueta is the state
 * shared between calls: ValidaEtiquetaRetorno opens it and Grava reads the read unit from its
 * current row, so Grava has to follow a successful validation for the same order. Grava locks the
 * read unit and refuses a return that would push the summed returns past the weight that deboning
 * consumed. EstornoRetorno::Estorna undoes one return under row locks, switching the session
 * company for its duration, and texto turns its outcome into the operator message.
 */
#include "RetornoMateriaPrima.h"

#include "data/ModuleError.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"

namespace {

// The connection of the library data module singleton; every query and transaction here runs on
// it.
Database &banco()
{
    return TDataModule_Library::instance()->Database1;
}

// Weights in messages are shown with three decimals.
QString peso3(Weight w)
{
    return w.toString(3);
}

} // namespace

RetornoMateriaPrima::RetornoMateriaPrima()
{
    // One row per deboning weighing of the unit whose box number was read, newest unit and
    // weighing first, so the current row after open() is the latest. The reception item falls back
    // to the one stored on a return that produced this unit, so a return label read again keeps
    // its origin. The PCP table is coalesced to 0 so a missing order table can be tested as a
    // number, and peso_entrada_desossa sums the weight over all the rows returned.
    Q_DadosEtiqueta.setSql(QStringLiteral(
        "SELECT /*PRG #4910*/ l.id_lote_entrada, l.sequencial_produto, l.data_validade, l.data_producao,\n"
        "       l.tipo_embalagem, l.origem, l.id_idioma, l.codigo_sif, l.data_impressa, l.numero_caixa,\n"
        "       coalesce(l.id_item_recepcao_produto,\n"
        "                (SELECT r.id_item_recepcao_produto FROM norda_pec.entrada_desossa_retorno r\n"
        "                  WHERE r.id_lote_entrada_retorno = l.id_lote_entrada LIMIT 1)) AS id_item_recepcao_produto,\n"
        "       pr.descricao, pr.codigo_produto, pr.sexo, pr.imprimir_etiqueta_producao, m.id_layout_exp,\n"
        "       lp.descricao AS descricao_linha, t.data_programacao,\n"
        "       coalesce(o.id_tabela_pcp, 0) AS id_tabela_pcp_producao, p.peso AS peso_desossa,\n"
        "       (SELECT min(it.id_idioma) FROM norda_pcp.item_tabela_pcp it\n"
        "         WHERE it.id_tabela_pcp = o.id_tabela_pcp) AS id_idioma_pcp,\n"
        "       sum(p.peso) OVER () AS peso_entrada_desossa\n"
        "  FROM norda_pcp.lote_entrada l\n"
        "  JOIN norda_pec.pesagem_desossa p ON p.id_lote_entrada = l.id_lote_entrada\n"
        "  JOIN norda_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao\n"
        "  LEFT JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = o.id_tabela_pcp\n"
        "  LEFT JOIN norda_pcp.linha_producao lp ON lp.id_linha_producao = t.id_linha_producao\n"
        "  LEFT JOIN norda_ven.produto pr ON pr.sequencial_produto = l.sequencial_produto\n"
        "  LEFT JOIN norda_mat.material m ON m.codigo_material = pr.codigo_material\n"
        " WHERE l.numero_caixa = :etiqueta AND p.id_ordem_producao = :id_ordem_producao\n"
        " ORDER BY l.id_lote_entrada DESC, p.id_pesagem_desossa DESC"));
    // Returns of one order, newest first; the unit weight comes back as text already formatted by
    // to_char with three decimals.
    Q_PesagemRetorno.setSql(QStringLiteral(
        "SELECT /*PRG #4911*/ r.*, l.id_item_recepcao_produto AS id_item_recepcao_produto_lote, l.numero_caixa,\n"
        "       to_char(l.peso, 'FM999G999G990D000') AS peso, l.data_producao, l.data_validade, l.quantidade, l.segunda_via, l.id_idioma,\n"
        "       l.id_lote_entrada, l.sequencial_produto, l.expedido, l.cancelado, pr.descricao, pr.codigo_produto,\n"
        "       m.id_layout_exp,\n"
        "       (SELECT min(it.id_idioma) FROM norda_pcp.item_tabela_pcp it\n"
        "         WHERE it.id_tabela_pcp = l.id_tabela_pcp) AS id_idioma_pcp\n"
        "  FROM norda_pec.entrada_desossa_retorno r\n"
        "  LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno\n"
        "  LEFT JOIN norda_ven.produto pr ON pr.sequencial_produto = l.sequencial_produto\n"
        "  LEFT JOIN norda_mat.material m ON m.codigo_material = pr.codigo_material\n"
        " WHERE r.id_ordem_producao = :id_ordem_producao\n"
        " ORDER BY r.id_entrada_desossa_retorno DESC"));
}

void RetornoMateriaPrima::AbreRetornos(qlonglong idOrdemProducao)
{
    // Closed before the parameter is set so that reopening runs with the new order.
    Q_PesagemRetorno.close();
    Q_PesagemRetorno.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    Q_PesagemRetorno.open();
}

// Looks up the box-number digit count of the first barcode parameter item whose key field equals
// the given length; 0 when no parameter matches.
int RetornoMateriaPrima::DigitosNumeroCaixa(int comprimento)
{
    Query q(QStringLiteral(
        "SELECT /*PRG #4912*/ i.qtd_digitos FROM norda_pcp.item_parametro_codigo_barras i\n"
        "  JOIN norda_pcp.parametro_codigo_barras p ON p.id_parametro_codigo_barras = i.id_parametro_codigo_barras\n"
        " WHERE p.campo_chave = :campo_chave AND i.coluna_relacionada = 'NUMERO_CAIXA'\n"
        " ORDER BY i.id_item_parametro_codigo_barras LIMIT 1"));
    q.setParam(QStringLiteral("campo_chave"), comprimento);
    q.open();
    return q.isEmpty() ? 0 : int(q.asInteger(QStringLiteral("QTD_DIGITOS")));
}

QString RetornoMateriaPrima::CompletaEtiqueta(const QString &texto)
{
    const QString t = texto.trimmed();
    // Blank text, the literal "PA", text already 16 characters or longer, and lengths that a
    // barcode parameter claims are all returned trimmed but otherwise as read.
    if (t.isEmpty() || t == QLatin1String("PA") || t.size() >= 16 || DigitosNumeroCaixa(int(t.size())) != 0)
        return t;
    // The result is always 16 characters: "123" becomes "R" plus 12 zeros plus "123", and "A45"
    // keeps its "A" followed by 13 zeros and "45".
    const int n = 16 - int(t.size());
    if (!t.startsWith(QLatin1Char('R')) && !t.startsWith(QLatin1Char('A')))
        return QLatin1Char('R') + QString(n - 1, QLatin1Char('0')) + t;
    return t.left(1) + QString(n, QLatin1Char('0')) + t.mid(1);
}

// Returns an empty string when the label is usable, otherwise the message to show. On success
// Q_DadosEtiqueta stays open on the row that Grava later uses.
QString RetornoMateriaPrima::ValidaEtiquetaRetorno(const QString &etiqueta, qlonglong idOrdemProducao)
{
    Q_DadosEtiqueta.close();
    Q_DadosEtiqueta.setParam(QStringLiteral("etiqueta"), etiqueta);
    Q_DadosEtiqueta.setParam(QStringLiteral("id_ordem_producao"), idOrdemProducao);
    Q_DadosEtiqueta.open();
    if (Q_DadosEtiqueta.isEmpty())
        return tr("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!");
    // The 0 here comes from the query's coalesce: the weighing's order has no PCP table.
    const qlonglong tabela = Q_DadosEtiqueta.asInteger(QStringLiteral("ID_TABELA_PCP_PRODUCAO"));
    if (tabela == 0)
        return tr("\rNão foi encontrada a Ordem de Produção para a Etiqueta Lida!");
    // The order's table counts as active only when it has a history row in situation A or E with
    // no end time.
    Query ativa(QStringLiteral(
        "SELECT 1 FROM norda_pcp.historico_horas_tabela_pcp h\n"
        "  JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = h.id_tabela_pcp\n"
        " WHERE h.id_tabela_pcp = :id_tabela_pcp AND h.situacao IN ('A', 'E') AND h.data_fim IS NULL"));
    ativa.setParam(QStringLiteral("id_tabela_pcp"), tabela);
    ativa.open();
    if (ativa.isEmpty())
        return tr("Atenção! \rA Ordem de Produção ") + QString::number(tabela) + tr(" Linha: ")
               + Q_DadosEtiqueta.asString(QStringLiteral("DESCRICAO_LINHA")) + tr(" Data: ")
               + Q_DadosEtiqueta.asDateTime(QStringLiteral("DATA_PROGRAMACAO")).toString(QStringLiteral("dd/MM/yyyy"))
               + QStringLiteral("\r") + tr(" , não esta ativa no Controle de Produção!");
    return QString();
}

// Checks run in a fixed order and only the first failure is reported. *erroEtiqueta is true for
// the tara, barcode and product failures and false for a weight failure or success, so the caller
// can tell which input to return focus to.
QString RetornoMateriaPrima::ValidaEntrada(const Entrada &e, const QString &etiqueta, const QString &produto,
                                           bool *erroEtiqueta)
{
    if (erroEtiqueta)
        *erroEtiqueta = true;
    if (e.tara.isNegative())
        return tr("Valor Tara (") + QString::number(e.tara.toKg(), 'f', 2) + tr(") não pode ser menor que zero!");
    if (etiqueta.trimmed().isEmpty())
        return tr("É necessário informar o Código de Barras!");
    if (produto.trimmed().isEmpty())
        return tr("É necessário informar o Código do Produto!");
    if (erroEtiqueta)
        *erroEtiqueta = false;
    // Zero is rejected together with negative weights.
    if (!e.pesoLiquido.isPositive())
        return tr("Peso Zerado(0)!\rPeso Inválido!!");
    return QString();
}

// Username is matched without regard to case after trimming; with several matching employees the
// highest flag wins, no match gives 0, and only a value of 1 grants the reprint.
bool RetornoMateriaPrima::PermiteSegundaVia(const QString &usuario)
{
    Query q(QStringLiteral(
        "SELECT /*PRG #4920*/ coalesce(max(permite_impressao_2_via), 0) AS permite FROM norda_rh.funcionario\n"
        " WHERE lower(username) = lower(:usuario)"));
    q.setParam(QStringLiteral("usuario"), usuario.trimmed());
    q.open();
    return q.asInteger(QStringLiteral("PERMITE")) == 1;
}

QString RetornoMateriaPrima::TextoExcesso(Weight pesoDesossa, Weight totalRetorno)
{
    return tr("Atenção! O Peso da Etiqueta Lida: ") + peso3(pesoDesossa) + tr(" é Menor que o Peso de Retorno: ")
           + peso3(totalRetorno) + QStringLiteral(" ! ");
}

// Precondition: ValidaEtiquetaRetorno succeeded, so Q_DadosEtiqueta holds the read unit. Every
// refusal throws ModuleError before the commit.
RetornoMateriaPrima::Gravado RetornoMateriaPrima::Grava(const Entrada &e)
{
    if (!Q_DadosEtiqueta.isOpen() || Q_DadosEtiqueta.isEmpty())
        throw ModuleError(tr("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"));
    const qlonglong lido = Q_DadosEtiqueta.asInteger(QStringLiteral("ID_LOTE_ENTRADA"));

    Transaction transacao(banco());
    // The read unit is locked while the weight already returned from it is summed, so
    // two stations returning from the same unit cannot both pass the check.
    Query trava(QStringLiteral("SELECT 1 FROM norda_pcp.lote_entrada WHERE id_lote_entrada = :id FOR UPDATE"));
    trava.setParam(QStringLiteral("id"), lido);
    trava.open();
    // The weighing that consumed the unit, read again under the lock: a reversal of it
    // (which takes the same lock) may have committed since the label was read.
    Query entrada(QStringLiteral(
        "SELECT /*PRG #4919*/ p.peso FROM norda_pec.pesagem_desossa p\n"
        " WHERE p.id_lote_entrada = :id_lote_entrada AND p.id_ordem_producao = :id_ordem_producao\n"
        " ORDER BY p.id_pesagem_desossa DESC LIMIT 1"));
    entrada.setParam(QStringLiteral("id_lote_entrada"), lido);
    entrada.setParam(QStringLiteral("id_ordem_producao"), e.idOrdemProducao);
    entrada.open();
    if (entrada.isEmpty())
        throw ModuleError(tr("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"));
    // The weight limit is this latest weighing of the unit for the order, not the sum carried by
    // Q_DadosEtiqueta.
    const Weight pesoDesossa = entrada.asWeight(QStringLiteral("PESO"));
    Query retornado(QStringLiteral(
        "SELECT /*PRG #4913*/ coalesce(sum(peso_retorno), 0) AS peso FROM norda_pec.entrada_desossa_retorno\n"
        " WHERE id_lote_entrada_lido = :id_lote_entrada_lido"));
    retornado.setParam(QStringLiteral("id_lote_entrada_lido"), lido);
    retornado.open();
    // The new weight is added to what was already returned from the same read unit, across all
    // orders. With 30.000 kg deboned and 25.000 kg returned, 5.000 kg gives 30.000 and passes,
    // while 6.000 kg gives 31.000 and is refused.
    const Weight total = retornado.asWeight(QStringLiteral("PESO")) + e.pesoLiquido;
    if (total > pesoDesossa)
        throw ModuleError(TextoExcesso(pesoDesossa, total));

    Gravado g;
    // The new unit's id and box number are drawn in one statement; the number depends on the
    // production line.
    Query numero(QStringLiteral("SELECT nextval('norda_pcp.sq_lote_entrada') AS id,\n"
                                "       norda_pcp.pkg_lote_entrada_gera_numero_caixa(:id_linha_producao) AS numero"));
    numero.setParam(QStringLiteral("id_linha_producao"), e.idLinhaProducao);
    numero.open();
    g.idLoteEntrada = numero.asInteger(QStringLiteral("ID"));
    g.numeroCaixa = numero.asString(QStringLiteral("NUMERO")).trimmed();
    if (g.numeroCaixa.isEmpty())
        throw ModuleError(tr("Não foi possível gerar o número da etiqueta de retorno!"));

    // The new unit copies product, dates (validity truncated to the day), SIF, origin and language
    // from the read unit. Movement type, warehouse, address and company come from the production
    // line, and the terminal flags are fixed.
    Query Q_GravaDados(QStringLiteral(
        "INSERT /*PRG #4914*/ INTO norda_pcp.lote_entrada\n"
        "       (id_lote_entrada, numero_caixa, sequencial_produto, data_producao, data_validade, tipo_embalagem,\n"
        "        codigo_sif, origem, id_tabela_pcp, id_item_recepcao_produto, data_impressa, peso, quantidade,\n"
        "        tara_total, tara_embalagem, tara_caixa, tipo_movimento, especie_movimento, codigo_almoxarifado,\n"
        "        id_endereco_almoxarifado, nome_terminal, reimpressao, producao, reprocessamento, quarteio,\n"
        "        desossa, data_etiqueta, codigo_empresa, id_idioma)\n"
        "SELECT :id_lote_entrada, :numero_caixa, l.sequencial_produto, l.data_producao,\n"
        "       date_trunc('day', l.data_validade), l.tipo_embalagem, l.codigo_sif, l.origem, :id_tabela_pcp,\n"
        "       :id_item_recepcao_produto, l.data_impressa, :peso, :quantidade, :tara_total, 0, 0,\n"
        "       lp.tp_mov_entrada_retorno_des, tm.especie_relacionada, lp.codigo_almoxarifado_producao,\n"
        "       lp.id_endereco_almoxarifado, :nome_terminal, 0, 1, 0, 1, 1, LOCALTIMESTAMP(0), lp.codigo_empresa,\n"
        "       l.id_idioma\n"
        "  FROM norda_pcp.lote_entrada l\n"
        "  JOIN norda_pcp.linha_producao lp ON lp.id_linha_producao = :id_linha_producao\n"
        "  LEFT JOIN norda_mat.tipo_movimentacao tm ON tm.codigo_tipo_movimentacao = lp.tp_mov_entrada_retorno_des\n"
        " WHERE l.id_lote_entrada = :id_lote_entrada_lido"));
    Q_GravaDados.setParam(QStringLiteral("id_lote_entrada"), g.idLoteEntrada);
    Q_GravaDados.setParam(QStringLiteral("numero_caixa"), g.numeroCaixa);
    Q_GravaDados.setParam(QStringLiteral("id_tabela_pcp"), Q_DadosEtiqueta.value(QStringLiteral("ID_TABELA_PCP_PRODUCAO")));
    Q_GravaDados.setParam(QStringLiteral("id_item_recepcao_produto"),
                          Q_DadosEtiqueta.value(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")));
    Q_GravaDados.setParam(QStringLiteral("peso"), QVariant::fromValue(e.pesoLiquido));
    Q_GravaDados.setParam(QStringLiteral("quantidade"), e.pecas);
    Q_GravaDados.setParam(QStringLiteral("tara_total"), QVariant::fromValue(e.tara));
    Q_GravaDados.setParam(QStringLiteral("nome_terminal"), e.nomeTerminal);
    Q_GravaDados.setParam(QStringLiteral("id_linha_producao"), e.idLinhaProducao);
    Q_GravaDados.setParam(QStringLiteral("id_lote_entrada_lido"), lido);
    Q_GravaDados.execSql();
    // The insert selects from the read unit joined to the line, so a missing unit or an unknown
    // line inserts nothing and is reported as an invalid label.
    if (Q_GravaDados.rowsAffected() != 1)
        throw ModuleError(tr("\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!"));

    // Links the read unit to the new unit with the returned weight and pieces; RETURNING gives the
    // id that a later reversal needs.
    Query retorno(QStringLiteral(
        "INSERT /*PRG #4915*/ INTO norda_pec.entrada_desossa_retorno\n"
        "       (id_entrada_desossa_retorno, id_ordem_producao, id_lote_entrada_lido, peso_retorno,\n"
        "        qtde_pecas_retorno, id_lote_entrada_retorno, id_item_recepcao_produto, nome_terminal)\n"
        "VALUES (nextval('norda_pec.sq_entrada_desossa_retorno'), :id_ordem_producao, :id_lote_entrada_lido,\n"
        "        :peso_retorno, :qtde_pecas_retorno, :id_lote_entrada_retorno, :id_item_recepcao_produto,\n"
        "        :nome_terminal)\n"
        "RETURNING id_entrada_desossa_retorno"));
    retorno.setParam(QStringLiteral("id_ordem_producao"), e.idOrdemProducao);
    retorno.setParam(QStringLiteral("id_lote_entrada_lido"), lido);
    retorno.setParam(QStringLiteral("peso_retorno"), QVariant::fromValue(e.pesoLiquido));
    retorno.setParam(QStringLiteral("qtde_pecas_retorno"), e.pecas);
    retorno.setParam(QStringLiteral("id_lote_entrada_retorno"), g.idLoteEntrada);
    retorno.setParam(QStringLiteral("id_item_recepcao_produto"),
                     Q_DadosEtiqueta.value(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO")));
    retorno.setParam(QStringLiteral("nome_terminal"), e.nomeTerminal);
    retorno.open();
    g.idEntradaDesossaRetorno = retorno.asInteger(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"));
    // Committed only after both inserts, so a unit never exists without its return row through
    // this path.
    transacao.commit();
    return g;
}

// Outcomes other than Estornado return before the commit and before the company is restored.
EstornoRetorno::Resultado EstornoRetorno::Estorna(qlonglong idEntradaDesossaRetorno, const QVariant &codigoEmpresa)
{
    Transaction transacao(banco());
    // The company switch is session-wide: the one in force is put back before the commit
    // (a rollback undoes the switch by itself).
    Query empresa(QStringLiteral("SELECT norda.pkg_norda_get_empresa() AS anterior,\n"
                                 "       norda.pkg_norda_set_empresa(:codigo_empresa)"));
    empresa.setParam(QStringLiteral("codigo_empresa"), codigoEmpresa);
    empresa.open();
    // The company in force before the switch; it may be null.
    const QVariant anterior = empresa.value(QStringLiteral("ANTERIOR"));

    // The return row and then its unit are locked first; a return reversed meanwhile is gone.
    Query Q_DadosEtiqueta(QStringLiteral(
        "SELECT /*PRG #4916*/ r.id_lote_entrada_retorno FROM norda_pec.entrada_desossa_retorno r\n"
        " WHERE r.id_entrada_desossa_retorno = :id_entrada_desossa_retorno FOR UPDATE"));
    Q_DadosEtiqueta.setParam(QStringLiteral("id_entrada_desossa_retorno"), idEntradaDesossaRetorno);
    Q_DadosEtiqueta.open();
    if (Q_DadosEtiqueta.isEmpty())
        return Resultado::NaoEncontrado;
    const QVariant unidade = Q_DadosEtiqueta.value(QStringLiteral("ID_LOTE_ENTRADA_RETORNO"));
    // A return whose unit row no longer exists is still reversed; the status checks and the unit
    // delete apply only when the row is found.
    Query estado(QStringLiteral("SELECT coalesce(expedido, 0) AS expedido, coalesce(cancelado, 0) AS cancelado\n"
                                "  FROM norda_pcp.lote_entrada WHERE id_lote_entrada = :id_lote_entrada FOR UPDATE"));
    estado.setParam(QStringLiteral("id_lote_entrada"), unidade);
    estado.open();
    // Shipped is checked before cancelled, so a unit flagged both ways reports Expedido.
    if (!estado.isEmpty() && estado.asInteger(QStringLiteral("EXPEDIDO")) == 1)
        return Resultado::Expedido;
    if (!estado.isEmpty() && estado.asInteger(QStringLiteral("CANCELADO")) == 1)
        return Resultado::Cancelado;

    Query apaga(QStringLiteral(
        "DELETE /*PRG #4917*/ FROM norda_pec.entrada_desossa_retorno\n"
        " WHERE id_entrada_desossa_retorno = :id_entrada_desossa_retorno"));
    apaga.setParam(QStringLiteral("id_entrada_desossa_retorno"), idEntradaDesossaRetorno);
    apaga.execSql();
    // A second station that deleted the same return first makes this delete touch no row.
    if (apaga.rowsAffected() != 1)
        return Resultado::NaoEncontrado;
    if (!estado.isEmpty()) {
        Query apagaUnidade(QStringLiteral("DELETE FROM norda_pcp.lote_entrada WHERE id_lote_entrada = :id_lote_entrada"));
        apagaUnidade.setParam(QStringLiteral("id_lote_entrada"), unidade);
        apagaUnidade.execSql();
    }
    // set_config with false sets the value for the session, not just the transaction; a null
    // previous company is stored as an empty string.
    Query volta(QStringLiteral("SELECT set_config('norda.empresa', coalesce(:anterior::text, ''), false)"));
    volta.setParam(QStringLiteral("anterior"), anterior);
    volta.open();
    transacao.commit();
    return Resultado::Estornado;
}

// Maps each outcome to the operator message; a value outside the enum yields an empty string.
QString EstornoRetorno::texto(Resultado r)
{
    switch (r) {
    case Resultado::Estornado: return tr("Estorno realizado com sucesso!");
    case Resultado::NaoEncontrado: return tr("Número de Etiqueta inexistente ou não foi lida na Conferência de Abate !");
    case Resultado::Expedido: return tr("Operação não permitida! Esta Etiqueta já foi baixada no estoque!");
    case Resultado::Cancelado: return tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na Entada Desossa!");
    }
    return QString();
}
