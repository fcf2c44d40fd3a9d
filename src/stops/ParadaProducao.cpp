/*
 * Records the production stops of one workstation: it reads the idle setting, resumes a stop still
 * open, opens a stop against the line's current order and closes it with a chosen reason. m_atual
 * holds the loaded stop, and m_categoria and m_motivo hold the operator's choice, which
 * encerraParada requires to be complete. Each write first requires that the connection is not
 * inside a transaction, and start and end times are moved back by the given delay on the server's
 * clock. quandoLivre queues writes that must wait for that condition; tentaPendentes runs them in
 * order under the database mutex and retries every 100 ms while a transaction stays open.
 */
#include "ParadaProducao.h"

#include "DetectorOciosidade.h"

#include "data/Database.h"
#include "data/ErrorGuard.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"

#include <mutex>

namespace {

// The open stops of a workstation (or one stop by its key), with the line's name
// and the workstation's scale alias.
const char *const kSelecaoParada =
    "SELECT /*PRG #5101*/ c.id_controle_parada_producao \"ID_CONTROLE_PARADA_PRODUCAO\",\n"
    "       c.id_linha_producao \"ID_LINHA_PRODUCAO\", c.id_tabela_pcp \"ID_TABELA_PCP\",\n"
    "       c.estacao_trabalho \"ESTACAO_TRABALHO\", c.data_hora_inicio \"DATA_HORA_INICIO\",\n"
    "       c.operador \"OPERADOR\", c.origem_parada \"ORIGEM_PARADA\", c.data_hora_final \"DATA_HORA_FINAL\",\n"
    "       c.id_categoria_parada_motivo \"ID_CATEGORIA_PARADA_MOTIVO\",\n"
    "       l.descricao \"DESCRICAO_LINHA_PRODUCAO\",\n"
    "       (SELECT max(b.nome_alias) FROM norda_pcp.parametro_balanca b\n"
    "         WHERE b.estacao = c.estacao_trabalho AND b.codigo_empresa = l.codigo_empresa)\n"
    "         \"DESCRICAO_ESTACAO_TRABALHO\"\n"
    "  FROM norda_pcp.controle_parada_producao c\n"
    "  LEFT JOIN norda_pcp.linha_producao l ON l.id_linha_producao = c.id_linha_producao\n";

} // namespace

// m_verifica repeats every 100 ms while started; tentaPendentes starts it when a write has to wait
// and stops it once the queue is empty.
ParadaProducao::ParadaProducao(Database *database, QObject *parent) : QObject(parent), m_database(database)
{
    m_verifica.setInterval(100);
    connect(&m_verifica, &QTimer::timeout, this, &ParadaProducao::tentaPendentes);
}

Database *ParadaProducao::db() const
{
    // A null m_database falls back to the library data module's Database1.
    return m_database ? m_database : &TDataModule_Library::instance()->Database1;
}

void ParadaProducao::exigeSemTransacao() const
{
    // Throws when the connection is inside a transaction, so the stop's statement does not become
    // part of it.
    if (db()->inTransaction())
        throw ModuleError(tr("A parada não pode ser gravada dentro de outra transação."));
}

int ParadaProducao::leIntervaloOcioso(const QVariant &codigoEmpresa)
{
    Query q(QStringLiteral("SELECT /*PRG #5101*/ tempo_ocioso_ctrl_paradas \"TEMPO_OCIOSO_CTRL_PARADAS\"\n"
                           "  FROM norda_pcp.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"),
            m_database);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa);
    q.open();
    // A company with no parameter row gives a null value, which intervaloDeMinutos turns into the
    // 30-second default.
    return DetectorOciosidade::intervaloDeMinutos(q.isEmpty() ? QVariant() : q.value(QStringLiteral("TEMPO_OCIOSO_CTRL_PARADAS")));
}

void ParadaProducao::carrega(qlonglong id)
{
    // Reads one stop by key; a missing row throws before m_atual is touched, so the previous
    // record stays loaded.
    Query q(QString::fromLatin1(kSelecaoParada) + QStringLiteral(" WHERE c.id_controle_parada_producao = :ID"), m_database);
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (q.isEmpty())
        throw ModuleError(tr("Parada %1 não encontrada.").arg(id));
    Registro r;
    r.id = q.asInteger(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"));
    r.idLinhaProducao = q.asInteger(QStringLiteral("ID_LINHA_PRODUCAO"));
    r.idTabelaPCP = q.asInteger(QStringLiteral("ID_TABELA_PCP"));
    r.dataHoraInicio = q.asDateTime(QStringLiteral("DATA_HORA_INICIO"));
    r.operador = q.asString(QStringLiteral("OPERADOR"));
    r.descricaoLinhaProducao = q.asString(QStringLiteral("DESCRICAO_LINHA_PRODUCAO"));
    r.descricaoEstacaoTrabalho = q.asString(QStringLiteral("DESCRICAO_ESTACAO_TRABALHO"));
    m_atual = r;
}

bool ParadaProducao::retomaParadaAberta()
{
    exigeSemTransacao();
    // The current stop and the choice are cleared first, so a false return leaves no stop loaded.
    m_atual = Registro();
    limpaEscolha();
    // Should more than one be open, the latest is taken up; the others stay as they are.
    Query aberta(QString::fromLatin1(kSelecaoParada)
                     + QStringLiteral(" WHERE c.estacao_trabalho = :ESTACAO_TRABALHO AND c.data_hora_final IS NULL\n"
                                      " ORDER BY c.data_hora_inicio DESC, c.id_controle_parada_producao DESC LIMIT 1"),
                 m_database);
    // Only stops of this workstation with no end time are looked at; the query's order picks the
    // latest start, and the highest key breaks ties.
    aberta.setParam(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    aberta.open();
    if (aberta.isEmpty())
        return false;
    const qlonglong id = aberta.asInteger(QStringLiteral("ID_CONTROLE_PARADA_PRODUCAO"));
    // The resumed stop is handed to the current session user, but only while it is still open.
    Query operador(QStringLiteral("UPDATE /*PRG #5101*/ norda_pcp.controle_parada_producao SET operador = session_user\n"
                                  " WHERE id_controle_parada_producao = :ID AND data_hora_final IS NULL"),
                   m_database);
    operador.setParam(QStringLiteral("ID"), id);
    operador.execSql();
    // Reloading after the update lets m_atual carry the operator just written.
    carrega(id);
    return true;
}

ParadaProducao::Inicio ParadaProducao::iniciaParada(qint64 atrasoMs)
{
    exigeSemTransacao();
    Query ordem(m_database);
    // The active order comes from the program's own movements: pesagem_desossa rows for
    // EntradaProducao, lote_entrada rows otherwise, each tied to a production plan of the active
    // line that has no closing date.
    if (programaAtivo == Programa::EntradaProducao) {
        ordem.setSql(QStringLiteral(
            "SELECT /*PRG #5101*/ op.codigo_empresa \"CODIGO_EMPRESA\", t.id_linha_producao \"ID_LINHA_PRODUCAO\",\n"
            "       t.id_tabela_pcp \"ID_TABELA_PCP\", l.descricao \"DESCRICAO_LINHA_PRODUCAO\"\n"
            "  FROM norda_pec.pesagem_desossa p\n"
            "  JOIN norda_pcp.ordem_producao op ON op.id_ordem_producao = p.id_ordem_producao\n"
            "  JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp\n"
            "  JOIN norda_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao\n"
            " WHERE p.nome_terminal = :NOME_TERMINAL\n"
            "   AND t.id_linha_producao = :ID_LINHA_PRODUCAO\n"
            "   AND t.data_encerramento IS NULL\n"
            "   AND ((:ID_TABELA_PCP = 0 AND p.data_movimento >= CURRENT_DATE AND p.data_movimento < CURRENT_DATE + 1)\n"
            "        OR (:ID_TABELA_PCP > 0 AND t.id_tabela_pcp = :ID_TABELA_PCP))\n"
            " ORDER BY p.data_movimento DESC, p.id_pesagem_desossa DESC\n"
            " LIMIT 1"));
    } else {
        ordem.setSql(QStringLiteral(
            "SELECT /*PRG #5101*/ le.codigo_empresa \"CODIGO_EMPRESA\", t.id_linha_producao \"ID_LINHA_PRODUCAO\",\n"
            "       t.id_tabela_pcp \"ID_TABELA_PCP\", l.descricao \"DESCRICAO_LINHA_PRODUCAO\"\n"
            "  FROM norda_pcp.lote_entrada le\n"
            "  JOIN norda_pcp.tabela_pcp t ON t.id_tabela_pcp = le.id_tabela_pcp\n"
            "  JOIN norda_pcp.linha_producao l ON l.id_linha_producao = t.id_linha_producao\n"
            " WHERE le.nome_terminal = :NOME_TERMINAL\n"
            "   AND le.id_linha_producao = :ID_LINHA_PRODUCAO\n"
            "   AND t.data_encerramento IS NULL\n"
            "   AND ((:ID_TABELA_PCP = 0 AND le.data_producao >= CURRENT_DATE AND le.data_producao < CURRENT_DATE + 1)\n"
            "        OR (:ID_TABELA_PCP > 0 AND t.id_tabela_pcp = :ID_TABELA_PCP))\n"
            " ORDER BY le.data_producao DESC\n"
            " LIMIT 1"));
    }
    ordem.setParam(QStringLiteral("NOME_TERMINAL"), nomeTerminal);
    ordem.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), vIdLinhaProducaoAtiva);
    // A plan of 0 means none chosen, so only today's movements count, the latest first; a positive
    // plan takes that plan whatever the date.
    ordem.setParam(QStringLiteral("ID_TABELA_PCP"), vIdTabelaPCP);
    ordem.open();
    // With no matching movement nothing is written, and the caller is told there is no active
    // order.
    if (ordem.isEmpty())
        return Inicio::SemOrdemAtiva;

    // One statement in the connection's own commit mode: the row is there at once.
    Query insere(QStringLiteral(
        "INSERT /*PRG #5101*/ INTO norda_pcp.controle_parada_producao\n"
        "    (id_controle_parada_producao, id_linha_producao, id_tabela_pcp, estacao_trabalho,\n"
        "     data_hora_inicio, operador, origem_parada)\n"
        "VALUES (nextval('norda_pcp.sq_controle_parada_producao'), :ID_LINHA_PRODUCAO, :ID_TABELA_PCP,\n"
        "        :ESTACAO_TRABALHO,\n"
        "        date_trunc('second', LOCALTIMESTAMP - :ATRASO_MS * interval '1 millisecond'),\n"
        "        session_user, :ORIGEM_PARADA)\n"
        "RETURNING id_controle_parada_producao \"ID\""),
                 m_database);
    insere.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), ordem.value(QStringLiteral("ID_LINHA_PRODUCAO")));
    insere.setParam(QStringLiteral("ID_TABELA_PCP"), ordem.value(QStringLiteral("ID_TABELA_PCP")));
    insere.setParam(QStringLiteral("ESTACAO_TRABALHO"), nomeTerminal);
    // atrasoMs is how long before now the stop began, and negative values become 0; for example,
    // 4500 ms at server time 10:00:07.800 gives 10:00:03.300, truncated to 10:00:03.
    insere.setParam(QStringLiteral("ATRASO_MS"), qMax<qint64>(0, atrasoMs));
    // origem_parada stores 0 for EntradaProducao and 1 for SaidaProducao, the same values as
    // Programa.
    insere.setParam(QStringLiteral("ORIGEM_PARADA"), programaAtivo == Programa::EntradaProducao ? 0 : 1);
    // The insert is opened rather than executed so that its RETURNING key can be read.
    insere.open();
    // A new stop starts with no reason chosen, and reloading it fills m_atual with the start time
    // set by the server and with the line's description.
    limpaEscolha();
    carrega(insere.asInteger(QStringLiteral("ID")));
    return Inicio::Iniciada;
}

void ParadaProducao::encerraParada(qint64 atrasoMs)
{
    exigeSemTransacao();
    // Nothing is sent unless a stop is loaded and the reason choice is complete.
    if (!temParada() || !escolhaCompleta())
        throw ModuleError(tr("Nenhuma parada aberta com motivo escolhido."));
    Query encerra(QStringLiteral(
        "UPDATE /*PRG #5101*/ norda_pcp.controle_parada_producao\n"
        "   SET data_hora_final = date_trunc('second', LOCALTIMESTAMP - :ATRASO_MS * interval '1 millisecond'),\n"
        "       id_categoria_parada_motivo = :ID_CATEGORIA_PARADA_MOTIVO\n"
        " WHERE id_controle_parada_producao = :ID AND data_hora_final IS NULL"),
                  m_database);
    encerra.setParam(QStringLiteral("ATRASO_MS"), qMax<qint64>(0, atrasoMs));
    // Only the reason is stored; its category is not written to the stop.
    encerra.setParam(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO"), m_motivo);
    encerra.setParam(QStringLiteral("ID"), m_atual.id);
    encerra.execSql();
    // Someone else ended or removed it meanwhile: this close did not record anything.
    if (encerra.rowsAffected() != 1)
        throw ModuleError(tr("A parada %1 já não está aberta.").arg(m_atual.id));
    // The current stop is cleared only after a recorded close; when this method throws, it stays
    // loaded so the close can be tried again.
    m_atual = Registro();
}

QList<ParadaProducao::Item> ParadaProducao::categorias()
{
    Query q(QStringLiteral("SELECT /*PRG #5101*/ id_categoria_parada \"ID_CATEGORIA_PARADA\", descricao \"DESCRICAO\"\n"
                           "  FROM norda_pcp.categoria_parada ORDER BY descricao"),
            m_database);
    q.open();
    QList<Item> out;
    // Every category becomes one Item in description order; an empty table gives an empty list.
    for (q.first(); !q.eof(); q.next())
        out << Item{q.asInteger(QStringLiteral("ID_CATEGORIA_PARADA")), q.asString(QStringLiteral("DESCRICAO"))};
    return out;
}

QList<ParadaProducao::Item> ParadaProducao::motivos(qlonglong idCategoria)
{
    Query q(QStringLiteral("SELECT /*PRG #5101*/ 0 \"SELECIONADO\", id_categoria_parada_motivo \"ID_CATEGORIA_PARADA_MOTIVO\",\n"
                           "       descricao \"DESCRICAO\"\n"
                           "  FROM norda_pcp.categoria_parada_motivo\n"
                           " WHERE id_categoria_parada = :ID_CATEGORIA_PARADA ORDER BY descricao"),
            m_database);
    q.setParam(QStringLiteral("ID_CATEGORIA_PARADA"), idCategoria);
    q.open();
    QList<Item> out;
    // Each reason of the given category becomes one Item; an unknown category gives an empty list.
    for (q.first(); !q.eof(); q.next())
        out << Item{q.asInteger(QStringLiteral("ID_CATEGORIA_PARADA_MOTIVO")), q.asString(QStringLiteral("DESCRICAO"))};
    return out;
}

void ParadaProducao::escolheCategoria(qlonglong idCategoria)
{
    // Changing the category drops the reason chosen before, while picking the same category keeps
    // it.
    if (idCategoria != m_categoria)
        m_motivo = 0;
    m_categoria = idCategoria;
}

void ParadaProducao::escolheMotivo(qlonglong idMotivo, qlonglong idCategoria)
{
    // The category is set first: called after the reason, escolheCategoria would reset m_motivo
    // whenever the category changed.
    escolheCategoria(idCategoria);
    m_motivo = idMotivo;
}

void ParadaProducao::quandoLivre(std::function<void(qint64)> escrita, std::function<void(std::exception_ptr)> depois)
{
    Pendente p{std::move(escrita), std::move(depois), {}};
    // The wait clock starts when the write is queued, so the write later receives how many
    // milliseconds it waited.
    p.espera.start();
    m_pendentes << std::move(p);
    // The queue is tried at once, so with no transaction open the write runs before quandoLivre
    // returns.
    tentaPendentes();
}

void ParadaProducao::tentaPendentes()
{
    // Writes run strictly in queue order, and one entry that must wait holds back all the rest.
    while (!m_pendentes.isEmpty()) {
        std::exception_ptr erro;
        {
            // Holding the lock between the test and the write keeps another thread from
            // opening a transaction in between.
            std::unique_lock lock(db()->mutex());
            // A transaction is open, so the entry stays queued and the 100 ms timer calls this
            // method again.
            if (db()->inTransaction()) {
                if (!m_verifica.isActive())
                    m_verifica.start();
                return;
            }
            try {
                // A failing write is still taken off the queue; its exception is handed to depois
                // instead of leaving this loop.
                m_pendentes.first().escrita(m_pendentes.first().espera.elapsed());
            } catch (...) {
                erro = std::current_exception();
            }
        }
        // The entry is taken off only after the lock is released, so depois runs without holding
        // the database mutex.
        Pendente feito = m_pendentes.takeFirst();
        if (m_pendentes.isEmpty())
            m_verifica.stop();
        // depois receives a null exception_ptr when the write succeeded and the write's exception
        // otherwise.
        if (feito.depois)
            ErrorGuard::guard([&] { feito.depois(erro); });
    }
}
