/*
 * Writes weighed pieces through the stored function pkg_pesagem_desossa_grava_peca, one call per
 * piece, all inside one transaction, and maps the SQL states the function raises to refusal
 * reasons with operator messages. grava runs the optional Etapas callbacks in a fixed order.
 * antesDasPecas runs before the pieces, antesDeConfirmar runs with all the results, and confirma
 * may settle the transaction. Queries in lidasComAUltimaPeca are opened together with the last
 * piece's call. Each call returns the new record's id and number, plus any new lot, box and
 * quartering values.
 */
#include "GravacaoPesagem.h"

#include "data/Database.h"
#include "data/Query.h"
#include "data/Transaction.h"

namespace {

// A zero id is sent to the database as NULL; any other value is passed as is.
QVariant id(qlonglong v) { return v == 0 ? QVariant() : QVariant(v); }

} // namespace

GravacaoPesagem::Recusa GravacaoPesagem::recusaDe(const QString &sqlState)
{
    if (sqlState == QLatin1String("NP001"))
        return Recusa::OrdemConcluida;
    // Two different states map to the same refusal.
    if (sqlState == QLatin1String("NP002") || sqlState == QLatin1String("NP004"))
        return Recusa::EtiquetaJaLida;
    if (sqlState == QLatin1String("NP003"))
        return Recusa::TaraProdutoNegativa;
    if (sqlState == QLatin1String("NP005"))
        return Recusa::EtiquetaExpedida;
    // Any state not listed gives Nenhuma.
    return Recusa::Nenhuma;
}

QString GravacaoPesagem::textoRecusa(Recusa recusa)
{
    switch (recusa) {
    case Recusa::OrdemConcluida: return tr("Operação não Permitida! Ordem de Produção já conclúida! ");
    case Recusa::EtiquetaJaLida: return tr("Etiqueta já lida na Desossa!");
    case Recusa::TaraProdutoNegativa:
        return tr("Valor da tara do produto não pode ser menor que zero! Verifique no cadastro do produto as embalagens "
                  "cadastradas, embalagem individual e coletiva!");
    case Recusa::EtiquetaExpedida: return tr("Esta etiqueta ja foi expedida no sistema!!");
    // Nenhuma falls through to an empty message.
    case Recusa::Nenhuma: break;
    }
    return QString();
}

GravacaoPesagem::Gravada GravacaoPesagem::gravaPeca(const Peca &p, const QVector<Query *> &junto)
{
    Query q(&m_database);
    q.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ * FROM norda_pec.pkg_pesagem_desossa_grava_peca("
        " p_id_ordem_producao => :ID_ORDEM_PRODUCAO, p_id_tabela_pcp => :ID_TABELA_PCP, p_peso => :PESO,"
        " p_sequencial_produto => :SEQUENCIAL_PRODUTO, p_id_especie_gado => :ID_ESPECIE_GADO,"
        " p_id_tipificacao_gado => :ID_TIPIFICACAO_GADO, p_id_qualidade_carcaca => :ID_QUALIDADE_CARCACA,"
        " p_id_parametro_lote => :ID_PARAMETRO_LOTE, p_id_local_producao => :ID_LOCAL_PRODUCAO,"
        " p_forma_entrada => :FORMA_ENTRADA, p_id_lote_entrada => :ID_LOTE_ENTRADA,"
        " p_id_endereco_almoxarifado => :ID_ENDERECO_ALMOXARIFADO, p_id_registro_abate => :ID_REGISTRO_ABATE,"
        " p_banda => :BANDA, p_etiqueta_rastreabilidade => :ETIQUETA_RASTREABILIDADE,"
        " p_tara_gancheira => :TARA_GANCHEIRA, p_tara_carretilha => :TARA_CARRETILHA, p_tara_balancim => :TARA_BALANCIM,"
        " p_tara_gancheira_produto => :TARA_GANCHEIRA_PRODUTO, p_tara_carretilha_produto => :TARA_CARRETILHA_PRODUTO,"
        " p_id_recipiente_industrial => :ID_RECIPIENTE_INDUSTRIAL, p_peso_recipiente => :PESO_RECIPIENTE,"
        " p_qtde_vara => :QTDE_VARA, p_tara_total_vara => :TARA_TOTAL_VARA, p_nome_terminal => :NOME_TERMINAL,"
        " p_atualiza_tara_gancheira => :ATUALIZA_TARA_GANCHEIRA::smallint,"
        " p_quarteio_automatico => :QUARTEIO_AUTOMATICO::smallint, p_id_linha_producao => :ID_LINHA_PRODUCAO,"
        " p_tipo_peca => :TIPO_PECA, p_id_carcaca_pesagem => :ID_CARCACA_PESAGEM, p_tara_quarteio => :TARA_QUARTEIO,"
        " p_data_entrada => :DATA_ENTRADA, p_id_tabela_pcp_tendal => :ID_TABELA_PCP_TENDAL,"
        " p_id_endereco_abate => :ID_ENDERECO_ABATE, p_id_lote_entrada_composto => :ID_LOTE_ENTRADA_COMPOSTO,"
        " p_rendimento => :RENDIMENTO::smallint, p_consome_unidade => :CONSOME_UNIDADE::smallint)"));
    q.setPrepared(true);
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), p.idOrdemProducao);
    q.setParam(QStringLiteral("ID_TABELA_PCP"), id(p.idTabelaPcp));
    q.setParam(QStringLiteral("PESO"), QVariant::fromValue(p.peso));
    q.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), p.sequencialProduto);
    q.setParam(QStringLiteral("ID_ESPECIE_GADO"), id(p.idEspecieGado));
    q.setParam(QStringLiteral("ID_TIPIFICACAO_GADO"), id(p.idTipificacaoGado));
    q.setParam(QStringLiteral("ID_QUALIDADE_CARCACA"), id(p.idQualidadeCarcaca));
    q.setParam(QStringLiteral("ID_PARAMETRO_LOTE"), id(p.idParametroLote));
    q.setParam(QStringLiteral("ID_LOCAL_PRODUCAO"), id(p.idLocalProducao));
    // An empty entry form is sent as "B".
    q.setParam(QStringLiteral("FORMA_ENTRADA"), p.formaEntrada.isEmpty() ? QStringLiteral("B") : p.formaEntrada);
    q.setParam(QStringLiteral("ID_LOTE_ENTRADA"), id(p.idLoteEntrada));
    q.setParam(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"), id(p.idEnderecoAlmoxarifado));
    q.setParam(QStringLiteral("ID_REGISTRO_ABATE"), id(p.idRegistroAbate));
    q.setParam(QStringLiteral("BANDA"), id(p.banda));
    q.setParam(QStringLiteral("ETIQUETA_RASTREABILIDADE"),
               p.etiquetaRastreabilidade.isEmpty() ? QVariant() : QVariant(p.etiquetaRastreabilidade));
    q.setParam(QStringLiteral("TARA_GANCHEIRA"), QVariant::fromValue(p.taraGancheira));
    q.setParam(QStringLiteral("TARA_CARRETILHA"), QVariant::fromValue(p.taraCarretilha));
    q.setParam(QStringLiteral("TARA_BALANCIM"), QVariant::fromValue(p.taraBalancim));
    q.setParam(QStringLiteral("TARA_GANCHEIRA_PRODUTO"), QVariant::fromValue(p.taraGancheiraProduto));
    q.setParam(QStringLiteral("TARA_CARRETILHA_PRODUTO"), QVariant::fromValue(p.taraCarretilhaProduto));
    q.setParam(QStringLiteral("ID_RECIPIENTE_INDUSTRIAL"), id(p.idRecipienteIndustrial));
    // pesoRecipiente and qtdeVara are sent as they are, so a zero here is not turned into NULL.
    q.setParam(QStringLiteral("PESO_RECIPIENTE"), p.pesoRecipiente);
    q.setParam(QStringLiteral("QTDE_VARA"), p.qtdeVara);
    q.setParam(QStringLiteral("TARA_TOTAL_VARA"), QVariant::fromValue(p.taraTotalVara));
    q.setParam(QStringLiteral("NOME_TERMINAL"), p.nomeTerminal);
    // Flags are sent as 0 or 1 and cast to smallint in the SQL text.
    q.setParam(QStringLiteral("ATUALIZA_TARA_GANCHEIRA"), p.atualizaTaraGancheira ? 1 : 0);
    q.setParam(QStringLiteral("QUARTEIO_AUTOMATICO"), p.quarteioAutomatico ? 1 : 0);
    q.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), id(p.idLinhaProducao));
    q.setParam(QStringLiteral("TIPO_PECA"), id(p.tipoPeca));
    q.setParam(QStringLiteral("ID_CARCACA_PESAGEM"), id(p.idCarcacaPesagem));
    q.setParam(QStringLiteral("TARA_QUARTEIO"), QVariant::fromValue(p.taraQuarteio));
    // An invalid entry date is sent as NULL.
    q.setParam(QStringLiteral("DATA_ENTRADA"), p.dataEntrada.isValid() ? QVariant(p.dataEntrada) : QVariant());
    q.setParam(QStringLiteral("ID_TABELA_PCP_TENDAL"), id(p.idTabelaPcpTendal));
    q.setParam(QStringLiteral("ID_ENDERECO_ABATE"), id(p.idEnderecoAbate));
    q.setParam(QStringLiteral("ID_LOTE_ENTRADA_COMPOSTO"), id(p.idLoteEntradaComposto));
    q.setParam(QStringLiteral("RENDIMENTO"), p.rendimento ? 1 : 0);
    q.setParam(QStringLiteral("CONSOME_UNIDADE"), p.consomeUnidade ? 1 : 0);
    // Without companion queries the call opens on its own. Otherwise Query::openTogether opens it
    // together with them, with this piece's query first.
    if (junto.isEmpty())
        q.open();
    else
        Query::openTogether(QVector<Query *>{&q} + junto);
    Gravada g;
    // The results are read from the row the function returns.
    g.idPesagemDesossa = q.asInteger(QStringLiteral("ID_PESAGEM_DESOSSA"));
    g.numero = q.asInteger(QStringLiteral("NUMERO"));
    g.idLoteEntradaNovo = q.asInteger(QStringLiteral("ID_LOTE_ENTRADA_NOVO"));
    g.numeroCaixaNovo = q.asString(QStringLiteral("NUMERO_CAIXA_NOVO"));
    g.idQuarteioNovo = q.asInteger(QStringLiteral("ID_QUARTEIO_NOVO"));
    return g;
}

QVector<GravacaoPesagem::Gravada> GravacaoPesagem::grava(const QVector<Peca> &pecas, const Etapas &etapas)
{
    // The transaction is created before antesDasPecas, so that callback's work belongs to it as
    // well.
    Transaction t(m_database);
    if (etapas.antesDasPecas)
        etapas.antesDasPecas();
    QVector<Gravada> gravadas;
    gravadas.reserve(pecas.size());
    for (int i = 0; i < pecas.size(); ++i)
        gravadas << gravaPeca(pecas.at(i), i + 1 == pecas.size() ? etapas.lidasComAUltimaPeca : QVector<Query *>());
    if (etapas.antesDeConfirmar)
        etapas.antesDeConfirmar(gravadas);
    if (etapas.confirma)
        etapas.confirma(t);
    // Commits only if confirma left the transaction active.
    if (t.isActive())
        t.commit();
    return gravadas;
}
