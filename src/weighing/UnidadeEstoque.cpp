/*
 * Reads one stock unit by its box number, together with the settings of the session's order, line
 * and company, and turns that row into a UnidadeEstoque. RegrasEtiquetaEstoque::verifica then runs
 * the reading's checks in a fixed order and returns the first refusal, or none when the unit may
 * be weighed. OrigemCarcaca parses the order's allowed origins from the same row and builds the
 * origin refusal. confere rereads only the validity and block of a unit that has already been
 * accepted, locks its row, and disassembles its pallet when that pallet is set to be taken apart
 * automatically.
 */
#include "UnidadeEstoque.h"

#include "SelecaoOrdemLeitura.h"
#include "data/Query.h"

#include <QCoreApplication>

namespace {
// Translates in the "LeituraCodigoBarras" context, so these texts share their translations with
// that context and not with a context of this file's own.
QString tr(const char *texto)
{
    return QCoreApplication::translate("LeituraCodigoBarras", texto);
}

// The inner x subquery starts from (SELECT 1) and only LEFT JOINs, so it always yields exactly one
// row. The order, line and company settings therefore come back even when no unit matches, and the
// l, p and later columns are then null. The unit must not be cancelled, not be shipped, not be
// tied to an order item, and be in a warehouse of the company. Its quantity counts as 1 unless its
// product measures the quantity shipped. When several units share a box number, ORDER BY id DESC
// with LIMIT 1 takes the newest. %1 is filled in with an SQL expression before preparing.
const char *const kSqlUnidade =
    "SELECT /*PRG #LeEtiquetaEstoque*/ l.id_lote_entrada, l.numero_caixa, l.sequencial_produto, l.peso,\n"
    "       CASE WHEN p.apuracao_quantidade_expedida = 1 THEN l.quantidade ELSE 1 END AS quantidade,\n"
    "       l.especie_movimento, COALESCE(l.liberado, 0) AS liberado, l.data_validade::date AS data_validade,\n"
    "       COALESCE(l.bloqueado, 0) AS bloqueado, l.codigo_almoxarifado, l.id_endereco_almoxarifado,\n"
    "       l.codigo_sif, l.id_item_tabela_pcp, l.id_item_recepcao_produto, l.id_rastreio_origem,\n"
    "       l.id_pallet, COALESCE(pa.desmontar_automatico, 0) AS desmontar_automatico, l.id_gancheira,\n"
    "       p.codigo_produto, p.descricao AS desc_produto, p.forma_movimentacao, p.movimentacao_producao,\n"
    "       COALESCE(p.apuracao_quantidade_expedida, 0) AS apuracao_quantidade_expedida, p.tipo_classificacao,\n"
    "       CASE WHEN i.sequencial_produto_origem IS NOT NULL THEN 1 ELSE 0 END AS produto_composto,\n"
    "       i.id_recepcao_produto, rp.tipo_recepcao,\n"
    "       EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa d WHERE d.id_lote_entrada = l.id_lote_entrada) AS ja_pesada,\n"
    "       b.codigo_setor, b.descricao_setor_industria, b.codigo_motivo_bloqueio, b.descricao_motivo_bloqueio,\n"
    "       q.id_quarteio, COALESCE(q.id_carcaca_pesagem, 0) AS id_carcaca_pesagem, q.banda,\n"
    "       COALESCE(pl.sobra_producao, 0) AS sobra_producao,\n"
    "       ra.id_registro_abate, ra.data_abate::date AS data_abate_registro, ra.id_especie, ra.id_tipificacao,\n"
    "       ra.id_qualidade, COALESCE(ida.meses_inicio, 0) AS idade_minima, COALESCE(ida.meses_fim, 0) AS idade_maxima,\n"
    "       org.id_destino_procedencia, dorg.sigla AS sigla_procedencia,\n"
    "       EXISTS (SELECT 1 FROM norda_pcp.ordem_producao_procedencia opp\n"
    "                WHERE opp.id_ordem_producao = :id_ordem_producao\n"
    "                  AND opp.id_destino_abate = org.id_destino_procedencia) AS procedencia_permitida,\n"
    "       x.*\n"
    "  FROM (SELECT CURRENT_DATE AS hoje,\n"
    "               o.sif AS sif_ordem, COALESCE(o.id_recepcao_produto, 0) AS id_recepcao_produto_ordem,\n"
    "               COALESCE(o.id_recepcao_item_rastreado, 0) AS id_recepcao_item_rastreado_ordem,\n"
    "               COALESCE(lp.bloqueia_materia_prima_vencida, 0) AS bloqueia_vencida,\n"
    "               vp.almoxarifado_devolucao, ad.nome AS nome_almoxarifado_devolucao,\n"
    "               COALESCE(ad.devolucao, 0) AS devolucao,\n"
    "               COALESCE(par.pecas_maxima_gancheira, 0) AS pecas_maxima_gancheira,\n"
    "               COALESCE(par.utiliza_quebra_frio_desossa, 0) AS utiliza_quebra_frio,\n"
    "               COALESCE(lp.ativar_validacao_procedencia, 0) AS valida_procedencia,\n"
    "               ARRAY(SELECT trim(d.sigla) FROM norda_pcp.ordem_producao_procedencia opp\n"
    "                       JOIN norda_pec.destino_abate d ON d.id_destino_abate = opp.id_destino_abate\n"
    "                      WHERE opp.id_ordem_producao = :id_ordem_producao ORDER BY d.sigla)::text AS procedencias,\n"
    "               %1 AS exige_data_abate_igual\n"
    "          FROM (SELECT 1) um\n"
    "          LEFT JOIN norda_pcp.ordem_producao o ON o.id_ordem_producao = :id_ordem_producao\n"
    "          LEFT JOIN norda_pcp.linha_producao lp ON lp.id_linha_producao = :id_linha_producao\n"
    "          LEFT JOIN norda_pcp.parametros par ON par.codigo_empresa = :codigo_empresa\n"
    "          LEFT JOIN norda_ven.parametros vp ON vp.codigo_empresa = :codigo_empresa\n"
    "          LEFT JOIN norda_mat.almoxarifado ad ON ad.codigo_almoxarifado = vp.almoxarifado_devolucao) x\n"
    "  LEFT JOIN (norda_pcp.lote_entrada l\n"
    "             JOIN norda_mat.almoxarifado a ON a.codigo_almoxarifado = l.codigo_almoxarifado\n"
    "                                          AND a.codigo_empresa = :codigo_empresa\n"
    "             JOIN norda_ven.produto p ON p.sequencial_produto = l.sequencial_produto)\n"
    "    ON l.numero_caixa = :numero_caixa AND l.cancelado = 0 AND l.expedido = 0\n"
    "   AND l.id_item_pedido_lote IS NULL\n"
    "  LEFT JOIN norda_pcp.pallet pa ON pa.id_pallet = l.id_pallet\n"
    "  LEFT JOIN norda_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = l.id_item_recepcao_produto\n"
    "  LEFT JOIN norda_ven.recepcao_produto rp ON rp.id_recepcao_produto = i.id_recepcao_produto\n"
    "  LEFT JOIN norda_pcp.parametro_lote pl ON pl.id_parametro_lote = l.id_parametro_lote\n"
    "  LEFT JOIN LATERAL (SELECT v.codigo_setor, v.descricao_setor_industria, v.codigo_motivo_bloqueio,\n"
    "                            v.descricao_motivo_bloqueio\n"
    "                       FROM norda_pcp.v_hist_bloqueio_lote_entrada v\n"
    "                      WHERE v.id_lote_entrada = l.id_lote_entrada AND l.bloqueado = 1\n"
    "                      ORDER BY v.data_bloqueio LIMIT 1) b ON true\n"
    "  LEFT JOIN LATERAL (SELECT q.id_quarteio, q.id_carcaca_pesagem, q.banda, q.id_registro_abate\n"
    "                       FROM norda_pcp.quarteio q\n"
    "                      WHERE q.id_lote_entrada = l.id_lote_entrada AND q.data_estorno IS NULL\n"
    "                      ORDER BY q.id_quarteio DESC LIMIT 1) q ON true\n"
    "  LEFT JOIN norda_pec.registro_abate ra ON ra.id_registro_abate = q.id_registro_abate\n"
    "  LEFT JOIN norda_pec.idade ida ON ida.id_idade = ra.id_idade\n"
    "  LEFT JOIN norda_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate\n"
    "  LEFT JOIN LATERAL (SELECT COALESCE(l.procedencia,\n"
    "                                     CASE WHEN q.banda = 2 THEN ra.procedencia_final_b ELSE ra.procedencia_final END,\n"
    "                                     la.id_destino_abate) AS id_destino_procedencia) org ON true\n"
    "  LEFT JOIN norda_pec.destino_abate dorg ON dorg.id_destino_abate = org.id_destino_procedencia\n"
    " ORDER BY l.id_lote_entrada DESC NULLS LAST\n"
    " LIMIT 1";
} // namespace

// Opens the query once, copies the settings columns, which are always present, and returns early,
// with existe false, when no unit matched. The unit's own columns are read only after that check.
UnidadeEstoque UnidadeEstoque::le(Database &db, const QString &numeroCaixa, const Chave &chave)
{
    Query q(&db);
    // The text is fixed for every call, since it only differs by the %1 expression, which is why
    // preparing it can pay off across reads.
    q.setSql(QString::fromLatin1(kSqlUnidade).arg(QLatin1String(SelecaoOrdemLeitura::sqlExigeDataAbateIgual())));
    // Every scan runs it (40 times for a pallet): planned once a session, not at each read
    // (its many joins cost more to plan than to run).
    q.setPrepared(true);
    q.setParam(QStringLiteral("numero_caixa"), numeroCaixa);
    q.setParam(QStringLiteral("codigo_empresa"), chave.codigoEmpresa);
    q.setParam(QStringLiteral("id_ordem_producao"), chave.idOrdemProducao);
    q.setParam(QStringLiteral("id_linha_producao"), chave.idLinhaProducao);
    q.open();
    UnidadeEstoque u;
    // Short readers by column name for the long run of integer and text fields below.
    const auto i = [&q](const char *c) { return q.asInteger(QLatin1String(c)); };
    const auto s = [&q](const char *c) { return q.asString(QLatin1String(c)); };
    u.hoje = q.asDateTime(QStringLiteral("hoje")).date();
    u.sifOrdem = s("sif_ordem").trimmed();
    u.idRecepcaoProdutoOrdem = i("id_recepcao_produto_ordem");
    u.idRecepcaoItemRastreadoOrdem = i("id_recepcao_item_rastreado_ordem");
    u.bloqueiaVencida = int(i("bloqueia_vencida"));
    // Starts false so that a missing unit, which returns early, never reports the return
    // warehouse. The real value is set at the end of this method.
    u.almoxarifadoDevolucao = false;
    u.nomeAlmoxarifadoDevolucao = s("nome_almoxarifado_devolucao");
    u.pecasMaximaGancheira = int(i("pecas_maxima_gancheira"));
    u.utilizaQuebraFrio = int(i("utiliza_quebra_frio"));
    u.exigeDataAbateIgual = i("exige_data_abate_igual") == 1;
    // Read before the existence check because the order's allowed-origins list comes from the
    // settings half of the row. For a missing unit, its origin columns are null.
    u.origem = OrigemCarcaca::le(q);
    // Existence is judged by the unit's id being null, since the settings part guarantees a row
    // even when no unit matched.
    u.existe = !q.isNull(QStringLiteral("id_lote_entrada"));
    if (!u.existe)
        return u;
    u.idLoteEntrada = i("id_lote_entrada");
    u.numeroCaixa = s("numero_caixa");
    u.sequencialProduto = i("sequencial_produto");
    u.codigoProduto = s("codigo_produto");
    u.descProduto = s("desc_produto");
    u.peso = q.asWeight(QStringLiteral("peso"));
    u.quantidade = int(i("quantidade"));
    u.especieMovimento = s("especie_movimento");
    u.liberado = int(i("liberado"));
    u.dataValidade = q.asDateTime(QStringLiteral("data_validade")).date();
    u.bloqueado = int(i("bloqueado"));
    // codigo_setor is non-null only when the lateral b join found a block history row, and that
    // join only looks when bloqueado is 1. Otherwise both messages stay empty, and
    // verificaValidadeBloqueio falls back to its generic text.
    if (!q.isNull(QStringLiteral("codigo_setor"))) {
        const QString setor = s("codigo_setor") + QLatin1Char('-') + s("descricao_setor_industria");
        const QString motivo = s("codigo_motivo_bloqueio") + QLatin1Char('-') + s("descricao_motivo_bloqueio");
        u.mensagemBloqueio = tr("Operação não permitida! Esse produto foi bloqueado pelo Setor: %1! Pelo motivo: %2! Verifique!")
                                 .arg(setor, motivo);
        u.mensagemBloqueioPallet = tr("Operação não permitida! Existem etiquetas bloqueadas pelo Setor: %1! Pelo motivo: %2 dentro deste Pallet! Verifique!")
                                       .arg(setor, motivo);
    }
    u.codigoAlmoxarifado = i("codigo_almoxarifado");
    u.idEnderecoAlmoxarifado = i("id_endereco_almoxarifado");
    u.codigoSif = s("codigo_sif").trimmed();
    u.idItemTabelaPcp = i("id_item_tabela_pcp");
    u.idItemRecepcaoProduto = i("id_item_recepcao_produto");
    u.idRastreioOrigem = i("id_rastreio_origem");
    u.idQuarteio = i("id_quarteio");
    u.idPallet = i("id_pallet");
    u.desmontarAutomatico = int(i("desmontar_automatico"));
    u.idGancheira = s("id_gancheira");
    u.formaMovimentacao = s("forma_movimentacao");
    u.movimentacaoProducao = s("movimentacao_producao");
    u.apuracaoQuantidadeExpedida = int(i("apuracao_quantidade_expedida"));
    u.tipoClassificacao = s("tipo_classificacao");
    u.produtoComposto = int(i("produto_composto"));
    u.idRecepcaoProduto = i("id_recepcao_produto");
    u.tipoRecepcao = s("tipo_recepcao");
    u.jaPesada = q.value(QStringLiteral("ja_pesada")).toBool();
    u.idCarcacaPesagem = i("id_carcaca_pesagem");
    u.banda = int(i("banda"));
    u.sobraProducao = int(i("sobra_producao"));
    u.idRegistroAbate = i("id_registro_abate");
    u.dataAbateRegistro = q.asDateTime(QStringLiteral("data_abate_registro")).date();
    u.idEspecie = i("id_especie");
    u.idTipificacao = i("id_tipificacao");
    u.idQualidade = i("id_qualidade");
    u.idadeMinima = int(i("idade_minima"));
    u.idadeMaxima = int(i("idade_maxima"));
    // The unit is in the return warehouse only when one is configured (a value above 0), the unit
    // sits in that warehouse, and that warehouse is flagged as devolucao. For example, a
    // configured 7, a unit in 7 and a flag of 1 give true; a configured 0 always gives false.
    const qlonglong devolucao = i("almoxarifado_devolucao");
    u.almoxarifadoDevolucao = devolucao > 0 && u.codigoAlmoxarifado == devolucao && i("devolucao") == 1;
    return u;
}

// Fills the origin fields from whichever row q holds; both le and its callers pass the row of
// kSqlUnidade.
OrigemCarcaca OrigemCarcaca::le(const Query &q)
{
    OrigemCarcaca o;
    o.validaLinha = q.asInteger(QStringLiteral("valida_procedencia")) == 1;
    o.idDestinoAbate = q.asInteger(QStringLiteral("id_destino_procedencia"));
    o.permitida = q.value(QStringLiteral("procedencia_permitida")).toBool();
    o.sigla = q.asString(QStringLiteral("sigla_procedencia")).trimmed();
    // A text array: {MI,"U E"}.
    QString lista = q.asString(QStringLiteral("procedencias"));
    // Drops the surrounding braces: {MI,"U E"} becomes MI,"U E". An empty array {} leaves an empty
    // text, which SkipEmptyParts turns into an empty list.
    lista = lista.mid(1, lista.size() - 2);
    for (QString s : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Quoted elements lose their outer quotes and have escaped quotes restored, so "U E"
        // becomes U E and MI is kept as it is.
        if (s.startsWith(QLatin1Char('"')))
            s = s.mid(1, s.size() - 2).replace(QLatin1String("\\\""), QLatin1String("\""));
        o.permitidas << s;
    }
    return o;
}

std::optional<RecusaLeitura> OrigemCarcaca::bloqueio() const
{
    // No refusal when the line does not validate origins, when the unit has no known origin (0),
    // or when the query found its origin among the order's allowed ones.
    if (!validaLinha || idDestinoAbate == 0 || permitida)
        return std::nullopt;
    QStringList lista;
    for (const QString &s : permitidas)
        lista << (s.contains(QLatin1Char(' ')) || s.contains(QLatin1Char(',')) ? QLatin1Char('"') + s + QLatin1Char('"') : s);
    // An empty list means the order allows no origin at all, and the message says so instead of
    // showing empty parentheses.
    const QString permitidasTexto = lista.isEmpty()
        ? tr("Nenhuma Procêdencia permitida para essa Ordem de Produção! Por favor, verifique.")
        : lista.join(QLatin1Char(','));
    RecusaLeitura r{tr("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"%1\" e não está permitida para esta Ordem de Produção! ").arg(sigla)
                        + tr("Procedências permitidas: (%1)!").arg(permitidasTexto),
                    0, RecusaLeitura::Tratamento::Evento};
    // Unlike the other refusals of this file, this one sets caixaErro and clears som on top of
    // code 0 and the Evento handling.
    r.caixaErro = true;
    r.som = false;
    return r;
}

// Checks expiry before block, so an expired unit that is also blocked reports the expiry. hoje is
// the database's CURRENT_DATE, not the terminal's clock. The comparison is strict: with a validity
// of 10/03 the unit passes on 10/03 and is refused from 11/03, with the date shown as dd/MM/yyyy.
std::optional<RecusaLeitura> RegrasEtiquetaEstoque::verificaValidadeBloqueio(const UnidadeEstoque &u, bool lendoPallet,
                                                                            RecusaLeitura::Tratamento t)
{
    if (u.bloqueiaVencida == 1 && u.dataValidade.isValid() && u.hoje > u.dataValidade) {
        const QString data = u.dataValidade.toString(QStringLiteral("dd/MM/yyyy"));
        return RecusaLeitura{lendoPallet ? tr("Operação não permitida! Produto com data validade vencida (%1) dentro deste Pallet! Verifique!").arg(data)
                                         : tr("Operação não permitida! Produto com data validade vencida (%1)! Verifique!").arg(data),
                             20, t};
    }
    if (u.bloqueado == 1) {
        // The message may be empty when no block history row was found, in which case the generic
        // production-block text is used instead.
        QString texto = lendoPallet ? u.mensagemBloqueioPallet : u.mensagemBloqueio;
        if (texto.isEmpty())
            texto = tr("Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!");
        // Code 20, with whatever handling the caller passed, so the same check can serve both the
        // first reading and the in-transaction check.
        return RecusaLeitura{texto, 20, t};
    }
    return std::nullopt;
}

// Order matters: the first failing check is the one reported. revalidacao skips the hanger,
// tracking, origin, validity/block and reception checks. leitor is true only for formaEntrada 2.
std::optional<RecusaLeitura> RegrasEtiquetaEstoque::verifica(const UnidadeEstoque &u, const Situacao &s)
{
    using T = RecusaLeitura::Tratamento;
    const bool leitor = s.formaEntrada == 2;
    if (!u.existe)
        return RecusaLeitura{tr("Etiqueta Inexistente!"), 24, T::Leitura};
    // A label that belongs to a hanger may only be read while reading that hanger, or during a
    // revalidation.
    if (!s.lendoGancheira && !s.revalidacao && !u.idGancheira.isEmpty())
        return RecusaLeitura{tr("Operação não permitida.\r A Etiqueta lida pertence à Gancheira %1 !").arg(u.idGancheira), 24, T::Leitura};
    // Units that came in as a return (DEV) cannot leave while the return is still open, meaning
    // not yet released.
    if (u.especieMovimento == QLatin1String("DEV") && u.liberado == 0)
        return RecusaLeitura{tr("Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! "
                                "É necessário concluir a Devolução para efetuar a saida desta etiqueta!"),
                             20, T::Evento};
    // Only when the order is tied to a tracked reception item. A unit without tracking, or with a
    // different tracking id, is refused; a matching id passes.
    if (u.idRecepcaoItemRastreadoOrdem != 0 && !s.revalidacao) {
        if (u.idRastreioOrigem == 0)
            return RecusaLeitura{tr("Operação não permitida! Etiqueta lida não possui o Rastreio informado !"), 20, T::Evento};
        if (u.idRastreioOrigem != u.idRecepcaoItemRastreadoOrdem)
            return RecusaLeitura{tr("Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( %1 ) !")
                                     .arg(u.idRastreioOrigem),
                                 20, T::Evento};
    }
    if (auto r = u.origem.bloqueio(); r && !s.revalidacao)
        return r;
    // Quarter labels with cold-loss in use are refused on reader entry (formaEntrada 2) under
    // stock control version 1.
    if (u.utilizaQuebraFrio == 1 && leitor && u.idQuarteio != 0 && s.versaoControleEstoque == 1)
        return RecusaLeitura{tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"), 18, T::Leitura};
    // Checked only when both the order and the unit have a SIF. An empty value on either side lets
    // the unit pass. This refusal also sets erroUSBSempre.
    if (!u.sifOrdem.isEmpty() && !u.codigoSif.isEmpty() && u.sifOrdem != u.codigoSif) {
        RecusaLeitura r{tr("Não é permitido gravar o SIF %1!\rO lote de Matéria-Prima %2, da Ordem de Produção %3 pertence ao SIF %4!")
                            .arg(u.codigoSif).arg(s.idOrdemSessao).arg(s.idTabelaPcpSessao).arg(u.sifOrdem),
                        25, T::Leitura};
        r.erroUSBSempre = true;
        return r;
    }
    // ja_pesada is true when the unit's id already appears in pesagem_desossa.
    if (u.jaPesada)
        return RecusaLeitura{tr("Etiqueta já lida na Desossa!"), 24, T::Leitura};
    if (auto r = verificaValidadeBloqueio(u, s.lendoPallet, T::Leitura); r && !s.revalidacao)
        return r;
    if (u.almoxarifadoDevolucao)
        return RecusaLeitura{tr("Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"%1\".\r"
                                " É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!")
                                 .arg(u.nomeAlmoxarifadoDevolucao),
                             18, T::Despacho};
    // Only when the order has a reception and the unit's differs. The message depends on whether
    // the unit has a reception of its own (non-zero) or none.
    if (u.idRecepcaoProdutoOrdem != 0 && u.idRecepcaoProduto != u.idRecepcaoProdutoOrdem && !s.revalidacao) {
        if (u.idRecepcaoProduto != 0)
            return RecusaLeitura{tr("Esta etiqueta possui entrada de Recepção Física (%1) e a matéria-prima Informada está com à ( %2) ")
                                     .arg(u.idRecepcaoProduto).arg(u.idRecepcaoProdutoOrdem),
                                 12, T::Leitura};
        return RecusaLeitura{tr("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( %1) ")
                                 .arg(u.idRecepcaoProdutoOrdem),
                             12, T::Leitura};
    }
    const QString campo = s.codigoProdutoCampo.trimmed();
    // A product typed in the field must match the unit's product, unless products are being
    // reclassified (reclasProdutos not 0). An empty field skips this check.
    if (s.reclasProdutos == 0 && !campo.isEmpty() && campo != u.codigoProduto)
        return RecusaLeitura{tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto %1 - %2").arg(u.codigoProduto, u.descProduto),
                             18, T::Despacho};
    // From here on, the weight, raw-material, leftover, piece-limit and slaughter-date checks
    // apply only to units that aceiteDireto does not let through.
    if (aceiteDireto(u, s))
        return std::nullopt;
    // A zero or negative weight is refused with sound turned off (som false).
    if (!u.peso.isPositive()) {
        RecusaLeitura r{tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"), 20, T::Leitura};
        r.som = false;
        return r;
    }
    // The raw-material and leftover checks apply only under stock control version 2.
    if (s.versaoControleEstoque == 2) {
        if (!s.materiaPrimaAtiva)
            return RecusaLeitura{tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!"),
                                 20, T::Produto};
        if (auto r = verificaSobra(u, s))
            return r;
    }
    // A limit of 0 means no limit. With a limit of 10, a label of 12 pieces is refused and a label
    // of 10 passes.
    if (u.quantidade > u.pecasMaximaGancheira && u.pecasMaximaGancheira > 0)
        return RecusaLeitura{tr("Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção."),
                             20, T::Leitura};
    // Compared only when the unit has a slaughter record, both dates are valid, and the order
    // demands the same slaughter date.
    if (u.idRegistroAbate != 0 && s.dataAbateSessao.isValid() && u.dataAbateRegistro.isValid() && u.exigeDataAbateIgual
        && u.dataAbateRegistro != s.dataAbateSessao)
        return RecusaLeitura{SelecaoOrdemLeitura::mensagemDataAbate(u.dataAbateRegistro), 15, T::Leitura};
    return std::nullopt;
}

// Refuses in both directions: the order item wants leftovers and the unit is not one, or the item
// wants normal production and the unit is a leftover (sobraProducao 1).
std::optional<RecusaLeitura> RegrasEtiquetaEstoque::verificaSobra(const UnidadeEstoque &u, const Situacao &s)
{
    using T = RecusaLeitura::Tratamento;
    // Product code and description one after the other, as the plant's texts have them.
    const QString materia = s.codigoProdutoPesado + s.descricaoProduto;
    if (s.itemSobra && u.sobraProducao != 1)
        return RecusaLeitura{tr("Operação não permitida! Na OP %1 foi indicado que a Materia-Prima %2 precisa ser do tipo sobra de produção!")
                                 .arg(s.idTabelaPcpSessao)
                                 .arg(materia),
                             20, T::Leitura};
    if (!s.itemSobra && u.sobraProducao == 1)
        return RecusaLeitura{tr("Operação não permitida! A etiqueta lida é de sobra de produção e na OP %1 foi indicado que a Materia-Prima %2 deve ser de produção normal!")
                                 .arg(s.idTabelaPcpSessao)
                                 .arg(materia),
                             20, T::Leitura};
    return std::nullopt;
}

// Lets a unit skip the later checks on operation R, on movement form S, or when it is linked to
// both a PCP table item and a reception item.
bool RegrasEtiquetaEstoque::aceiteDireto(const UnidadeEstoque &u, const Situacao &s)
{
    return s.operacao == QLatin1String("R") || s.formaMovimentacao == QLatin1String("S")
        || (u.idItemTabelaPcp != 0 && u.idItemRecepcaoProduto != 0);
}

// Looks the unit up by its id. When the row is gone, confere returns no refusal and leaves
// encontrada at 0, which becomes "Etiqueta Inexistente!" with code 24.
std::optional<RecusaLeitura> UnidadeEstoque::confereNaTransacao(Database &db, qlonglong idLoteEntrada,
                                                               qlonglong idLinhaProducao, bool lendoPallet)
{
    qlonglong encontrada = 0;
    if (auto r = confere(db, idLoteEntrada, QuarteioLido(), idLinhaProducao, lendoPallet, &encontrada))
        return r;
    if (encontrada == 0)
        return RecusaLeitura{tr("Etiqueta Inexistente!"), 24};
    return std::nullopt;
}

// Passing 0 as the id makes the query find the unit through the quarter function. When nothing is
// found, the caller gets no refusal and *idLoteEntrada stays 0, so it must check that value
// itself.
std::optional<RecusaLeitura> UnidadeEstoque::confereQuarteioNaTransacao(Database &db, const QuarteioLido &quarteio,
                                                                       qlonglong idLinhaProducao, bool lendoPallet,
                                                                       qlonglong *idLoteEntrada)
{
    return confere(db, 0, quarteio, idLinhaProducao, lendoPallet, idLoteEntrada);
}

// Runs on the caller's connection. FOR UPDATE OF l locks the unit's row until the surrounding
// transaction ends, so a second reading of the same unit waits for it.
std::optional<RecusaLeitura> UnidadeEstoque::confere(Database &db, qlonglong idLoteEntrada, const QuarteioLido &quarteio,
                                                     qlonglong idLinhaProducao, bool lendoPallet, qlonglong *encontrada)
{
    *encontrada = 0;
    Query q(&db);
    // The unit read, or the unit of the quarter the carcass label stands for (the one the
    // weighing routine consumes for it).
    q.setSql(QStringLiteral(
        "SELECT /*PRG #LeEtiquetaEstoque*/ l.id_lote_entrada, CURRENT_DATE AS hoje, l.data_validade::date AS data_validade,\n"
        "       COALESCE(l.bloqueado, 0) AS bloqueado, l.id_pallet,\n"
        "       (SELECT COALESCE(pa.desmontar_automatico, 0) FROM norda_pcp.pallet pa\n"
        "         WHERE pa.id_pallet = l.id_pallet) AS desmontar_automatico,\n"
        "       (SELECT COALESCE(lp.bloqueia_materia_prima_vencida, 0) FROM norda_pcp.linha_producao lp\n"
        "         WHERE lp.id_linha_producao = :id_linha_producao) AS bloqueia_vencida\n"
        "  FROM norda_pcp.lote_entrada l\n"
        " WHERE l.id_lote_entrada = COALESCE(:id_lote_entrada, norda_pec.pkg_pesagem_desossa_unidade_quarteio(\n"
        "                                        :id_registro_abate, :banda, :tipo_peca, :etiqueta_rastreabilidade))\n"
        "   FOR UPDATE OF l"));
    q.setPrepared(true);
    // A null id makes COALESCE call the quarter function. A non-zero id is used directly, and the
    // quarter parameters are then not needed.
    q.setParam(QStringLiteral("id_lote_entrada"), idLoteEntrada != 0 ? QVariant(idLoteEntrada) : QVariant());
    q.setParam(QStringLiteral("id_registro_abate"), quarteio.idRegistroAbate);
    q.setParam(QStringLiteral("banda"), quarteio.banda);
    q.setParam(QStringLiteral("tipo_peca"), quarteio.tipoPeca);
    // An empty label is sent as null rather than as an empty text.
    q.setParam(QStringLiteral("etiqueta_rastreabilidade"),
               quarteio.etiqueta.isEmpty() ? QVariant() : QVariant(quarteio.etiqueta));
    q.setParam(QStringLiteral("id_linha_producao"), idLinhaProducao);
    q.open();
    // When no row is found, this returns with *encontrada still 0.
    if (q.isEmpty())
        return std::nullopt;
    *encontrada = q.asInteger(QStringLiteral("id_lote_entrada"));
    UnidadeEstoque u;
    u.hoje = q.asDateTime(QStringLiteral("hoje")).date();
    u.dataValidade = q.asDateTime(QStringLiteral("data_validade")).date();
    u.bloqueiaVencida = int(q.asInteger(QStringLiteral("bloqueia_vencida")));
    u.bloqueado = int(q.asInteger(QStringLiteral("bloqueado")));
    // The block reason takes a second query, and only when the unit is blocked. Without a history
    // row, the messages stay empty and the generic text is used.
    if (u.bloqueado == 1) {
        // The block's reason is only needed for the message.
        Query b(&db);
        b.setSql(QStringLiteral("SELECT v.codigo_setor, v.descricao_setor_industria, v.codigo_motivo_bloqueio,\n"
                                "       v.descricao_motivo_bloqueio FROM norda_pcp.v_hist_bloqueio_lote_entrada v\n"
                                " WHERE v.id_lote_entrada = :id_lote_entrada ORDER BY v.data_bloqueio LIMIT 1"));
        b.setParam(QStringLiteral("id_lote_entrada"), *encontrada);
        b.open();
        if (!b.isEmpty()) {
            const QString setor = b.asString(QStringLiteral("codigo_setor")) + QLatin1Char('-') + b.asString(QStringLiteral("descricao_setor_industria"));
            const QString m = b.asString(QStringLiteral("codigo_motivo_bloqueio")) + QLatin1Char('-') + b.asString(QStringLiteral("descricao_motivo_bloqueio"));
            u.mensagemBloqueio = tr("Operação não permitida! Esse produto foi bloqueado pelo Setor: %1! Pelo motivo: %2! Verifique!").arg(setor, m);
            u.mensagemBloqueioPallet = tr("Operação não permitida! Existem etiquetas bloqueadas pelo Setor: %1! Pelo motivo: %2 dentro deste Pallet! Verifique!").arg(setor, m);
        }
    }
    // Only expiry and block are rechecked here, always with Leitura handling, and with no
    // revalidation exemption.
    if (auto r = RegrasEtiquetaEstoque::verificaValidadeBloqueio(u, lendoPallet, RecusaLeitura::Tratamento::Leitura))
        return r;
    // The pallet is disassembled only after the checks pass, so a refused unit never reaches this
    // call. It runs on the same connection as the locking read.
    if (q.asInteger(QStringLiteral("desmontar_automatico")) == 1) {
        Query d(&db);
        d.setSql(QStringLiteral("SELECT norda_pcp.pkg_pallet_desmontar_pallet(:id_pallet, 1)"));
        d.setParam(QStringLiteral("id_pallet"), q.asInteger(QStringLiteral("id_pallet")));
        d.execSql();
    }
    return std::nullopt;
}
