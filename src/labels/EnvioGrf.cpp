/*
 * Sends stored GRF files to a printer port and records each send. The expected order is Abre, then
 * CarregaArquivos, then Envia. Abre loads the packages and layouts and preselects the packages
 * linked to the layouts listed under clause key 99. CarregaArquivos writes the selected package
 * ids to the clause list under ChavePacotes and loads their files. Envia reads, sends and logs
 * each selected file. The static helpers fill a clause list with the layouts that apply to a
 * production order, and AbrePacotes opens the packages of such a list. The selection lives in
 * pacotes and arquivos; the selection columns of the queries are not read.
 */
#include "EnvioGrf.h"

#include "SaidaImpressora.h"
#include "data/CommonRoutines.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"

#include <QSet>

#include <algorithm>

namespace {

// Walks every row, null values included, and leaves the cursor past the end.
QVariantList coluna(Query &q, const QString &campo)
{
    QVariantList valores;
    for (q.first(); !q.eof(); q.next())
        valores << q.value(campo);
    return valores;
}

} // namespace

EnvioGrf::EnvioGrf()
{
    Q_Grf.setSql(QStringLiteral("SELECT 0 SELECIONADO, P.* FROM NORDA_PCP.PACOTE_GRF P ORDER BY P.ID_PACOTE_GRF"));
    Q_Layout.setSql(QStringLiteral(
        "SELECT L.ID_LAYOUT_EXP, L.DESCRICAO FROM NORDA_VEN.LAYOUT_EXP L"
        " WHERE L.ID_LAYOUT_EXP IN (SELECT NUMERO FROM NORDA.CLAUSULA_IN WHERE CHAVE = 99)"
        " ORDER BY L.ID_LAYOUT_EXP"));
    Q_ExpGRF.setSql(QStringLiteral(
        "SELECT G.ID_PACOTE_GRF FROM NORDA_VEN.LAYOUT_EXP_GRF G"
        " WHERE G.ID_LAYOUT_EXP IN (SELECT NUMERO FROM NORDA.CLAUSULA_IN WHERE CHAVE = 99)"
        " ORDER BY G.ID_PACOTE_GRF"));
    // Files start selected, matching the true that CarregaArquivos gives each entry.
    Q_GrfItem.setSql(QStringLiteral(
        "SELECT 1 SELECIONADO, G.ID_ARQUIVOS_GRF, g.nome_arquivo, lpad(' ', 254) status, P.DESCRICAO DESCRICAO_PACOTE"
        "  FROM NORDA_PCP.ARQUIVOS_GRF G"
        "  JOIN NORDA_PCP.PACOTE_GRF P ON P.ID_PACOTE_GRF = G.ID_PACOTE_GRF"
        " WHERE G.ID_PACOTE_GRF IN (SELECT NUMERO FROM NORDA.CLAUSULA_IN WHERE CHAVE = 1)"
        " ORDER BY G.ID_PACOTE_GRF, G.ID_ARQUIVOS_GRF"));
    // Reopened once per file in Envia with that file's id.
    Q_ArqGRF.setSql(QStringLiteral("SELECT ARQUIVO FROM NORDA_PCP.ARQUIVOS_GRF WHERE ID_ARQUIVOS_GRF = :ID_ARQUIVOS_GRF"));
    // The id comes from the sequence, the time is truncated to whole seconds, and the user is the
    // trimmed current_user.
    Q_Log.setSql(QStringLiteral(
        "INSERT INTO NORDA_PCP.ARQUIVOS_GRF_IMPRESSAO (ID_ARQUIVOS_GRF_IMPRESSAO, ID_ARQUIVOS_GRF, DESCRICAO_PACOTE,"
        " NOME_ARQUIVO, DATA_IMPRESSAO, USUARIO_IMPRESSAO, ESTACAO_TRABALHO, PORTA_IMPRESSAO)"
        " VALUES (nextval('norda_pcp.sq_arquivos_grf_impressao'), :ID_ARQUIVOS_GRF, :DESCRICAO_PACOTE, :NOME_ARQUIVO,"
        " date_trunc('second', LOCALTIMESTAMP), trim(current_user), :ESTACAO_TRABALHO, :PORTA_IMPRESSAO)"));
}

// ---------------------------------------------------------------- layouts

QVariant EnvioGrf::LayoutDestino(qlonglong idOrdemProducao)
{
    // The destinations of the sales orders behind the order's planning items and, when a
    // planning item has no sales order, the domestic destinations.
    Query q(QStringLiteral(
        "SELECT /*PRG #5107*/ max(X.LAYOUT) LAYOUT FROM ("
        " SELECT DA.LAYOUT_ETIQUETA LAYOUT"
        "   FROM NORDA_PCP.ORDEM_PRODUCAO O"
        "   JOIN NORDA_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = O.ID_TABELA_PCP"
        "   JOIN NORDA_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA"
        "   JOIN NORDA_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE"
        "  WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"
        " UNION ALL"
        " SELECT DA.LAYOUT_ETIQUETA"
        "   FROM NORDA_PEC.DESTINO_ABATE DA"
        "  WHERE DA.TIPO_DESTINO = 'D' AND DA.MERCADO_INTERNO = 1"
        "    AND EXISTS (SELECT 1 FROM NORDA_PCP.ORDEM_PRODUCAO O"
        "                  JOIN NORDA_PCP.ITEM_TABELA_PCP IT ON IT.ID_TABELA_PCP = O.ID_TABELA_PCP"
        "                 WHERE O.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND IT.ID_ORDEM_VENDA IS NULL)"
        ") X"));
    // One binding serves both uses of the parameter in the statement.
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
    // max makes the result one row; its value is null when neither branch finds a layout.
    return q.value(QStringLiteral("LAYOUT"));
}

QVariantList EnvioGrf::LayoutsMaterial(qlonglong idOrdemProducao)
{
    // The unit weighed and, when it went back to the cold store, the unit it became.
    Query q(QStringLiteral(
        "SELECT /*PRG #5107*/ DISTINCT M.ID_LAYOUT_EXP"
        "  FROM NORDA_PEC.PESAGEM_DESOSSA D"
        "  JOIN NORDA_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = D.ID_LOTE_ENTRADA"
        "  LEFT JOIN NORDA_PEC.ENTRADA_DESOSSA_RETORNO R ON R.ID_LOTE_ENTRADA_LIDO = L.ID_LOTE_ENTRADA"
        "  LEFT JOIN NORDA_PCP.LOTE_ENTRADA LR ON LR.ID_LOTE_ENTRADA = R.ID_LOTE_ENTRADA_RETORNO"
        "  JOIN NORDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO IN (L.SEQUENCIAL_PRODUTO, LR.SEQUENCIAL_PRODUTO)"
        "  JOIN NORDA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
        " WHERE D.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO AND M.ID_LAYOUT_EXP IS NOT NULL"
        " ORDER BY M.ID_LAYOUT_EXP"));
    q.setParam(QStringLiteral("ID_ORDEM_PRODUCAO"), idOrdemProducao);
    q.open();
    // Ids come out distinct and ascending, and never null.
    return coluna(q, QStringLiteral("ID_LAYOUT_EXP"));
}

void EnvioGrf::PreencheLayouts(int chave, const QVariantList &layouts)
{
    // The list is cleared first, so each call replaces it. Values that are null, non-numeric or
    // not positive are skipped: [null, "x", 0, 12] inserts only 12.
    LimpaClausulaIn(chave);
    for (const QVariant &layout : layouts) {
        bool ok = false;
        const double id = layout.toDouble(&ok);
        if (!layout.isNull() && ok && id > 0)
            InsereClausulaIn(chave, id);
    }
}

QVariantList EnvioGrf::LayoutsEstacao(const QVariant &layoutDestino, qlonglong idOrdemProducao,
                                      const QVariant &layoutEntradaLinha)
{
    // The order is destination, material layouts, entry line. Null or zero entries are left for
    // PreencheLayouts to drop.
    QVariantList layouts{layoutDestino};
    layouts << LayoutsMaterial(idOrdemProducao) << layoutEntradaLinha;
    return layouts;
}

void EnvioGrf::AbrePacotes(Query &q, int chaveLayouts)
{
    // Closed before setSql so a query that was already open takes the new statement.
    q.close();
    q.setSql(QStringLiteral(
        "SELECT /*PRG #5107*/ P.* FROM NORDA_PCP.PACOTE_GRF P"
        " WHERE P.ID_PACOTE_GRF IN (SELECT G.ID_PACOTE_GRF FROM NORDA_VEN.LAYOUT_EXP_GRF G"
        "                            WHERE G.ID_LAYOUT_EXP IN (SELECT NUMERO FROM NORDA.CLAUSULA_IN WHERE CHAVE = :CHAVE))"
        " ORDER BY P.ID_PACOTE_GRF"));
    q.setParam(QStringLiteral("CHAVE"), chaveLayouts);
    q.open();
}

// ---------------------------------------------------------------- selection

void EnvioGrf::Abre()
{
    Q_Grf.close();
    Q_Grf.open();
    // Rebuilt from scratch with every package unselected; PreSeleciona then marks the linked ones.
    pacotes.clear();
    for (Q_Grf.first(); !Q_Grf.eof(); Q_Grf.next())
        pacotes.push_back({Q_Grf.asInteger(QStringLiteral("ID_PACOTE_GRF")), Q_Grf.asString(QStringLiteral("DESCRICAO")), false});
    Q_Grf.first();
    Q_Layout.close();
    Q_Layout.open();
    layouts.clear();
    for (Q_Layout.first(); !Q_Layout.eof(); Q_Layout.next())
        layouts.push_back({Q_Layout.asInteger(QStringLiteral("ID_LAYOUT_EXP")), Q_Layout.asString(QStringLiteral("DESCRICAO"))});
    Q_Layout.first();
    PreSeleciona();
}

void EnvioGrf::PreSeleciona()
{
    // Every package a layout of the list is linked to, whatever the order or repetition of the links.
    Q_ExpGRF.close();
    Q_ExpGRF.open();
    QSet<qlonglong> ligados;
    for (Q_ExpGRF.first(); !Q_ExpGRF.eof(); Q_ExpGRF.next())
        ligados.insert(Q_ExpGRF.asInteger(QStringLiteral("ID_PACOTE_GRF")));
    // This only ever sets packages to selected, never clears them; since Abre has just rebuilt the
    // list, the result is exactly the linked packages.
    for (Pacote &p : pacotes)
        if (ligados.contains(p.id))
            p.selecionado = true;
}

void EnvioGrf::SelecionaTodos(bool selecionado)
{
    for (Pacote &p : pacotes)
        p.selecionado = selecionado;
}

void EnvioGrf::InverteSelecao()
{
    for (Pacote &p : pacotes)
        p.selecionado = !p.selecionado;
}

bool EnvioGrf::CarregaArquivos()
{
    // The clause list is rewritten on every call, so packages deselected since the last call drop
    // out.
    LimpaClausulaIn(ChavePacotes);
    for (const Pacote &p : pacotes)
        if (p.selecionado)
            InsereClausulaIn(ChavePacotes, p.id);
    Q_GrfItem.close();
    Q_GrfItem.open();
    arquivos.clear();
    for (Q_GrfItem.first(); !Q_GrfItem.eof(); Q_GrfItem.next())
        arquivos.push_back({Q_GrfItem.asInteger(QStringLiteral("ID_ARQUIVOS_GRF")), Q_GrfItem.asString(QStringLiteral("NOME_ARQUIVO")),
                            Q_GrfItem.asString(QStringLiteral("DESCRICAO_PACOTE")), true, QString()});
    Q_GrfItem.first();
    // False when no package is selected or when the selected ones have no files.
    return !arquivos.isEmpty();
}

// ---------------------------------------------------------------- sending

bool EnvioGrf::AlgumArquivoSelecionado() const
{
    return std::any_of(arquivos.begin(), arquivos.end(), [](const Arquivo &a) { return a.selecionado; });
}

bool EnvioGrf::PortaValida(const QString &porta)
{
    if (porta.trimmed().isEmpty())
        return false;
    // A blank port is invalid. Other ports are valid, except a file port that
    // CaminhoPortaImpressora cannot resolve to a path.
    return ClassificaPorta(porta) != TipoPorta::Arquivo || !CaminhoPortaImpressora(porta).isEmpty();
}

int EnvioGrf::Envia(const QString &porta, const QString &terminal, const std::function<void(const QString &)> &escreveLog,
                    const std::function<void(const QString &)> &portaInvalida)
{
    int falhas = 0;
    const QString falhou = tr("Falhou");
    for (Arquivo &a : arquivos) {
        if (!a.selecionado)
            continue;
        const QString doArquivo = tr(". Arquivo ") + a.nome;
        auto falha = [&](const QString &texto, const QString &status) {
            escreveLog(tr("FALHA: ") + texto + doArquivo);
            a.status = status;
            ++falhas;
        };
        // The port is checked for each file, so an invalid port with three selected files gives
        // three failures and three calls to portaInvalida.
        if (!PortaValida(porta)) {
            const QString texto = tr("Porta inválida! (") + porta + QLatin1Char(')');
            if (portaInvalida)
                portaInvalida(texto);
            falha(texto, falhou);
            continue;
        }
        QByteArray dados;
        try {
            Q_ArqGRF.close();
            Q_ArqGRF.setParam(QStringLiteral("ID_ARQUIVOS_GRF"), a.id);
            Q_ArqGRF.open();
            dados = Q_ArqGRF.value(QStringLiteral("ARQUIVO")).toByteArray();
            Q_ArqGRF.close();
        } catch (const std::exception &e) {
            // A failed read closes the query so the next file can rebind it, then moves on.
            Q_ArqGRF.close();
            falha(QString::fromUtf8(e.what()), falhou);
            continue;
        }
        // 0 means sent, 1 access denied, 2 a send problem, and any other value a problem closing
        // the connection.
        switch (EnviaDadosImpressora(dados, porta)) {
        case 0:
            break;
        case 1:
            falha(tr("Acesso Negado"), falhou);
            continue;
        case 2:
            falha(Etiquetas::tr("Problemas ao enviar dados para a impressora !"), falhou);
            continue;
        default:
            falha(Etiquetas::tr("Problemas ao fechar a conexão com a impressora !"), falhou);
            continue;
        }
        // Marked as sent only once the log holds it.
        try {
            registraEnvio(a, porta, terminal);
        } catch (const std::exception &e) {
            falha(tr("Enviado, mas o envio não foi registrado (") + QString::fromUtf8(e.what()).trimmed() + QLatin1Char(')'),
                  tr("Enviado sem registro"));
            continue;
        }
        escreveLog(tr("SUCESSO: Arquivo ") + a.nome + tr(" OK!"));
        // Only a fully sent and recorded file is deselected. A failed file stays selected for
        // another Envia, and so does one that was sent without a record.
        a.selecionado = false;
        a.status = tr("Enviado com sucesso!");
    }
    // The count of selected files that failed; 0 when every file went through or none was
    // selected.
    return falhas;
}

void EnvioGrf::registraEnvio(const Arquivo &arquivo, const QString &porta, const QString &terminal)
{
    // Each send is committed on its own, so the records of earlier files stay when a later one
    // fails.
    Transaction transacao(TDataModule_Library::instance()->Database1);
    Q_Log.setParam(QStringLiteral("ID_ARQUIVOS_GRF"), arquivo.id);
    Q_Log.setParam(QStringLiteral("DESCRICAO_PACOTE"), arquivo.descricaoPacote);
    Q_Log.setParam(QStringLiteral("NOME_ARQUIVO"), arquivo.nome);
    Q_Log.setParam(QStringLiteral("ESTACAO_TRABALHO"), terminal);
    Q_Log.setParam(QStringLiteral("PORTA_IMPRESSAO"), porta);
    Q_Log.execSql();
    transacao.commit();
}
