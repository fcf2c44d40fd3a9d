/*
 * Prints a run of labels on a QThread worker that owns a copy of the caller's TEtiqueta. CriarEtq
 * checks the connection, creates the worker, gives it a turn when it prints to a port, registers
 * it and starts it; each worker deletes itself when finished. run waits for its turn and the print
 * lock, then executaEtiquetas loops over the copies: give the box a number, print the main layout
 * and then the secondary one, or a second copy that marks the unit's row, refresh the screen and
 * show the confirmation. Reads go through savepoints and writes through short transactions of
 * their own. Screen updates are posted to the application's thread without waiting, while messages
 * wait for it with the print lock released.
 */
#include "TGeraEtiquetaTesteira.h"

#include "LayoutRegistro.h"
#include "data/CommonRoutines.h"
#include "data/DatabaseError.h"
#include "data/ErrorGuard.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TF_Mensagem.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSet>
#include <condition_variable>

namespace {

// Port-writing workers take turns in the order they were created, so that labels
// requested back to back reach the printer in that order.
class VezImpressao
{
public:
    // Tickets are handed out as 0, 1, 2, … and the turn being served starts at 0: with three
    // workers holding 0, 1 and 2, worker 1 runs only after worker 0 calls passa. A ticket taken
    // must always be passed on, or every later worker waits forever.
    quint64 senha()
    {
        std::lock_guard trava(m_mutex);
        return m_proxima++;
    }
    void aguarda(quint64 senha)
    {
        std::unique_lock trava(m_mutex);
        // The predicate is checked under the mutex, so spurious wakeups and notifications that
        // came before the wait are both handled.
        m_mudou.wait(trava, [&] { return m_atendendo == senha; });
    }
    void passa()
    {
        {
            std::lock_guard trava(m_mutex);
            ++m_atendendo;
        }
        // notify_all, because each waiter waits for a different ticket and a single wakeup could
        // reach one whose turn has not come.
        m_mudou.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_mudou;
    quint64 m_proxima = 0;
    quint64 m_atendendo = 0;
};

VezImpressao &vezImpressao()
{
    // A function-local static is created once, on first use, with thread-safe initialisation.
    static VezImpressao vez;
    return vez;
}

// Workers alive; touched only on the user-interface thread.
QSet<TGeraEtiquetaTesteira *> &trabalhadores()
{
    static QSet<TGeraEtiquetaTesteira *> conjunto;
    return conjunto;
}

QVariant data(const QDateTime &d)
{
    // An invalid date becomes a null QVariant, so the parameter goes to the database as NULL.
    return d.isValid() ? QVariant(d) : QVariant();
}

bool nulo(const QVariant &v)
{
    // Null, invalid and blank strings all count as no value: " " is nulo, while 0 is not.
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Runs a read so that its failure cannot abort a transaction another part keeps open.
template <typename Fn> auto leitura(Database &db, Fn fn)
{
    return db.guardedBySavepoint(fn);
}

// The worker's own writes: one short transaction of their own, taken when the connection
// has none open, so that they never ride on (or are rolled back with) another part's
// transaction. While someone else's transaction stays open the worker waits for it, a few
// seconds at most; then it writes under a savepoint inside it, so that a failure still
// leaves that transaction usable.
template <typename Fn> auto escritaPropria(Database &db, Fn fn)
{
    // How long a write waits for another part's open transaction before falling back to a
    // savepoint inside it.
    const QDeadlineTimer prazo(5000);
    for (;;) {
        // Lock order: print lock (held by the worker) before the database mutex.
        std::unique_lock trava(db.mutex());
        if (!db.inTransaction()) {
            // BEGIN, the work and COMMIT run with the connection's mutex held, so no other thread
            // can start a transaction in between.
            db.exec("BEGIN");
            try {
                auto resultado = fn();
                const Database::Result r = db.exec("COMMIT");
                // The server answers COMMIT with the status ROLLBACK when the transaction had
                // already failed, so the status text is checked rather than only whether the call
                // returned.
                if (QByteArray(PQcmdStatus(r.get())) != "COMMIT")
                    throw DatabaseError(QStringLiteral("A transação da etiqueta não foi gravada."), QStringLiteral("40000"));
                return resultado;
            } catch (...) {
                // A rollback error is swallowed so that the original error is the one rethrown.
                try {
                    db.rollback();
                } catch (...) {
                }
                throw;
            }
        }
        if (prazo.hasExpired())
            return db.guardedBySavepoint(fn);
        // The mutex is released while sleeping so the owner of the open transaction can finish it;
        // the check repeats every 10 ms.
        trava.unlock();
        QThread::msleep(10);
    }
}

// Runs a step on the user-interface thread without waiting for it. Only values are
// captured: the worker may be gone when the step runs.
template <typename Fn> void naTela(Fn fn)
{
    // Without an application object the step is dropped. fn is copied into the queued call, and
    // any exception it throws is handled by ErrorGuard on the interface thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [fn] { ErrorGuard::guard(fn); }, Qt::QueuedConnection);
}

// Closes and reopens a caller's query, ignoring errors.
void reabre(Query *q)
{
    if (!q)
        return;
    try {
        q->close();
        q->open();
    } catch (const std::exception &) {
    }
}

} // namespace

// ---------------------------------------------------------------- lifecycle

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta &etiquetaChamador, bool etiquetaInterna)
    : etiqueta(etiquetaChamador), m_travaImpressao(SecaoCriticaImpressao(), std::defer_lock)
{
    // An internal label prints once and carries the requested count as a parameter: qtdEtiquetas
    // 50 gives one label with QUANTIDADE_ETIQUETAS = 50. Other labels drop the extra-parameters
    // query and the internal-label flags.
    if (etiquetaInterna) {
        etiqueta.etiquetaInterna = true;
        quantidadeEtiquetasInternas = etiqueta.qtdEtiquetas;
        etiqueta.qtdEtiquetas = 1;
    } else {
        etiqueta.Q_ParametrosAdicionais = nullptr;
        etiqueta.atualizarQuantidadeEtiquetasInternasImpressas = false;
        etiqueta.etiquetaInterna = false;
    }
    // A blank database name falls back to "data_base", the same rule CriarEtq checks against the
    // connection.
    dataBaseNameThread = etiqueta.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base")
                                                                     : etiqueta.dataBaseName.trimmed();
}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira()
{
    // Waits for the thread to end before it leaves the registry, so a worker still running is
    // never deleted.
    wait();
    trabalhadores().remove(this);
}

TGeraEtiquetaTesteira *TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta &etiqueta, bool etiquetaInterna)
{
    Database &db = TDataModule_Library::instance()->Database1;
    const QString nome = etiqueta.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base")
                                                                    : etiqueta.dataBaseName.trimmed();
    // Only the single shared connection is known; its name is compared without regard to case, and
    // any other name throws.
    if (nome.compare(db.databaseName(), Qt::CaseInsensitive) != 0)
        throw ModuleError(QStringLiteral("Banco de dados '%1' desconhecido.").arg(nome));
    // The worker shares the connection: rows it prints must not be able to roll back.
    if (db.inTransaction())
        throw ModuleError(tr("A etiqueta só pode ser impressa depois de gravados os dados. Grave a transação antes de imprimir."));

    auto *trabalhador = new TGeraEtiquetaTesteira(etiqueta, etiquetaInterna);
    // Spooled labels get neither a ticket nor the print lock; run tests the same flag, so a ticket
    // is never taken without being passed on.
    if (!etiqueta.usaSpoolImpressora)
        trabalhador->m_vez = vezImpressao().senha();
    trabalhadores().insert(trabalhador);
    // The worker deletes itself through deleteLater, which runs in the event loop of the thread
    // that created it.
    connect(trabalhador, &QThread::finished, trabalhador, &QObject::deleteLater);
    trabalhador->start();
    return trabalhador;
}

void TGeraEtiquetaTesteira::TerminaTodos()
{
    // Iterates a copy, because deleting workers, either directly or through deleteLater during
    // processEvents, removes them from the registry.
    const QSet<TGeraEtiquetaTesteira *> todos = trabalhadores();
    for (TGeraEtiquetaTesteira *t : todos)
        t->requestInterruption();
    for (;;) {
        bool ativos = false;
        for (TGeraEtiquetaTesteira *t : trabalhadores())
            ativos = ativos || !t->isFinished();
        if (!ativos)
            break;
        // Messages of the workers still run here and can be answered.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    // Workers that finished but have not yet been deleted are deleted here.
    const QSet<TGeraEtiquetaTesteira *> restantes = trabalhadores();
    for (TGeraEtiquetaTesteira *t : restantes)
        delete t;
}

int TGeraEtiquetaTesteira::EmExecucao()
{
    // Counts registered workers, including finished ones whose deleteLater has not run yet.
    return trabalhadores().size();
}

Database &TGeraEtiquetaTesteira::banco() const
{
    return TDataModule_Library::instance()->Database1;
}

// ---------------------------------------------------------------- Execute

void TGeraEtiquetaTesteira::run()
{
    const bool usaPorta = !etiqueta.usaSpoolImpressora;
    if (usaPorta) {
        // The turn comes before the lock, so workers take the print lock in the order they were
        // created.
        vezImpressao().aguarda(m_vez);
        m_travaImpressao.lock();
    }
    FprocessoTerminado = false;
    try {
        executaEtiquetas();
    } catch (const std::exception &erro) {
        // A failure outside a label's printing (a database error, a common routine) ends
        // the worker; the operator is told instead of being left without a label.
        const ModuleError *me = dynamic_cast<const ModuleError *>(&erro);
        etiqueta.retornoValidacaoTesteira = false;
        // The message goes out on the interface thread and waits for it, like any other message.
        mensagem(me ? me->message() : QString::fromUtf8(erro.what()), 20);
    }
    FprocessoTerminado = true;
    if (usaPorta) {
        if (m_travaImpressao.owns_lock())
            m_travaImpressao.unlock();
        // Passed on after failures too, since the exception was caught above, so later workers
        // never stay stuck.
        vezImpressao().passa();
    }
    emit terminou(etiqueta.retornoValidacaoTesteira);
}

void TGeraEtiquetaTesteira::executaEtiquetas()
{
    etiqueta.iteracaoEtiquetas = 0;
    const QPointer<QStatusBar> barraStatus = etiqueta.BarraStatus;
    // The status line and the progress bar are set up before the first label, through naTela,
    // since widgets belong to the interface thread.
    const QString inicio = tr("Etiquetas : 1 de ") + QString::number(etiqueta.qtdEtiquetas);
    naTela([barraStatus, inicio] {
        if (barraStatus) {
            barraStatus->clearMessage();
            barraStatus->showMessage(inicio);
        }
    });
    // A count of 0 or less still prints one label.
    if (etiqueta.qtdEtiquetas < 1)
        etiqueta.qtdEtiquetas = 1;
    const QPointer<QProgressBar> barra = etiqueta.BarraProgressao;
    const int total = etiqueta.qtdEtiquetas;
    naTela([barra, total] {
        if (barra) {
            barra->setMaximum(total);
            barra->setValue(0);
        }
    });

    // A request to end is noticed only between labels; a label already started is finished.
    for (int i = 0; i < etiqueta.qtdEtiquetas && !isInterruptionRequested(); ++i) {
        ++etiqueta.iteracaoEtiquetas;
        // A label without a box number ends the whole run rather than skipping that label.
        if (!defineNumeroCaixa()) {
            etiqueta.retornoValidacaoTesteira = false;
            return;
        }
        validouEtq = true;
        etiqueta.retornoValidacaoTesteira = true;
        etiquetaImpressa = false;

        Resultado resultado = Resultado::Impressa;
        if (etiqueta.imprimeTesteira) {
            // A second copy prints both layouts inside imprimeSegundaVia; otherwise the secondary
            // layout is printed only after the main one succeeded.
            resultado = etiqueta.seta2ViaImpressa ? imprimeSegundaVia() : ImprimeEtiqueta(false);
            if (resultado == Resultado::Impressa && !etiqueta.seta2ViaImpressa)
                resultado = ImprimeEtiqueta(true);
            etiquetaImpressa = resultado == Resultado::Impressa;
        }
        // Parar (missing layout) ends the run, while NaoImpressa only marks this label as not
        // validated and goes on with the next one.
        if (resultado == Resultado::Parar) {
            etiqueta.retornoValidacaoTesteira = false;
            return;
        }
        etiqueta.retornoValidacaoTesteira = validouEtq;
        atualizaTela();
        // The confirmation is shown for a printed label, or for every label when printing is off.
        if (etiquetaImpressa || !etiqueta.imprimeTesteira)
            mostraConfirmacao();
        else
            etiqueta.retornoValidacaoTesteira = false;
    }
}

bool TGeraEtiquetaTesteira::defineNumeroCaixa()
{
    // "ISENTO", in any case, needs no number.
    if (etiqueta.numeroCaixa.toUpper() == QLatin1String("ISENTO"))
        return true;
    // An existing unit: its number is read only when the caller gave none, and a missing row
    // leaves it blank, which ends in the message below.
    if (!nulo(etiqueta.idLoteEntrada)) {
        // An existing unit keeps its own number on every copy.
        if (etiqueta.numeroCaixa.trimmed().isEmpty()) {
            etiqueta.numeroCaixa = leitura(banco(), [&] {
                Query q(QStringLiteral("SELECT NUMERO_CAIXA FROM NORDA_PCP.LOTE_ENTRADA WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
                        &banco());
                q.setParam(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada.toDouble());
                q.open();
                return q.isEmpty() ? QString() : q.asString(QStringLiteral("NUMERO_CAIXA"));
            });
        }
    } else if (etiqueta.numeroCaixa.isEmpty() || etiqueta.iteracaoEtiquetas > 1) {
        // New units get a generated number when none was given and on every copy after the first:
        // with a count of 3 and number "A", the first label is "A" and the next two get new
        // numbers.
        etiqueta.numeroCaixa = GeraNumeroCaixa();
    }
    if (!etiqueta.numeroCaixa.trimmed().isEmpty())
        return true;
    mensagem(tr("Etiqueta sem número! Não foi possível gerar o número da etiqueta. "
                "Verifique os parâmetros de número de etiqueta da empresa."), 20);
    return false;
}

QString TGeraEtiquetaTesteira::GeraNumeroCaixa()
{
    Database &db = banco();
    try {
        QVariant fabrica;
        // Only the factory code is kept, and only when the row has one; otherwise the caller's
        // codigoFabricaCodBar stays.
        leitura(db, [&] {
            Query q(QStringLiteral("SELECT CODIGO_FABRICA, CODIGO_EMPRESA FROM NORDA_PCP.LINHA_PRODUCAO "
                                   "WHERE ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO"), &db);
            q.setParam(QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
            q.open();
            if (!q.isEmpty() && !q.isNull(QStringLiteral("CODIGO_FABRICA")))
                etiqueta.codigoFabricaCodBar = q.asString(QStringLiteral("CODIGO_FABRICA"));
            return 0;
        });
        // The company comes from the production line when one is set, otherwise from the caller's
        // codigoEmpresa.
        const QVariant empresa = etiqueta.idLinhaProducao != 0
            ? leitura(db, [&] {
                  return BuscaValor(QStringLiteral("NORDA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                    QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
              })
            : etiqueta.codigoEmpresa;
        if (nulo(empresa))
            return QString();
        // A factory code must read as a number or no box number is made; a blank one leaves the
        // parameter null.
        if (!etiqueta.codigoFabricaCodBar.trimmed().isEmpty()) {
            bool ok = false;
            const double codigo = etiqueta.codigoFabricaCodBar.trimmed().toDouble(&ok);
            if (!ok)
                return QString();
            fabrica = codigo;
        }
        // The company's own numbering; a company without label-number parameters gets none.
        return leitura(db, [&] {
            Query q(QStringLiteral("SELECT NORDA_PCP.NUMERO_CAIXA_EMPRESA(P.CODIGO_EMPRESA, :CODIGO_FABRICA) NUMERO "
                                   "  FROM NORDA_PCP.PARAMETRO_NUMERO_ETIQUETA P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                    &db);
            q.setParam(QStringLiteral("CODIGO_FABRICA"), fabrica);
            q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa.toDouble());
            q.open();
            return q.isEmpty() ? QString() : q.asString(QStringLiteral("NUMERO"));
        });
    } catch (const std::exception &) {
        // Any error gives an empty number, which defineNumeroCaixa reports to the operator.
        return QString();
    }
}

// ---------------------------------------------------------------- second copies

TGeraEtiquetaTesteira::Resultado TGeraEtiquetaTesteira::imprimeSegundaVia()
{
    Database &db = banco();
    const QString estacao = etiqueta.nomeTerminal.trimmed().isEmpty() ? ObtemNomeTerminal() : etiqueta.nomeTerminal;
    // The unit's own row, locked, and only while it is still in stock: another station may
    // have consumed or shipped it since the copy was asked for.
    const QVariant anterior = nulo(etiqueta.idLoteEntrada) ? QVariant() : escritaPropria(db, [&]() -> QVariant {
        Query le(&db);
        le.sql() << QStringLiteral("SELECT COALESCE(SEGUNDA_VIA, 0) SEGUNDA_VIA FROM NORDA_PCP.LOTE_ENTRADA ")
                 << QStringLiteral(" WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA AND CANCELADO = 0 AND EXPEDIDO = 0 ")
                 << QStringLiteral("   AND ID_ITEM_PEDIDO_LOTE IS NULL FOR UPDATE");
        le.setParam(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada.toDouble());
        le.open();
        if (le.isEmpty())
            return QVariant();
        const qlonglong valor = le.asInteger(QStringLiteral("SEGUNDA_VIA"));
        Query marca(QStringLiteral("UPDATE NORDA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = 1 WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
                    &db);
        marca.setParam(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada.toDouble());
        marca.execSql();
        Query registro(&db);
        registro.sql() << QStringLiteral("INSERT INTO NORDA_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO) ")
                       << QStringLiteral("VALUES (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)");
        registro.setParam(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada.toDouble());
        registro.setParam(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"),
                          nulo(etiqueta.idMotivoSegundaVia) ? QVariant() : QVariant(etiqueta.idMotivoSegundaVia.toDouble()));
        registro.setParam(QStringLiteral("ESTACAO"), estacao);
        registro.execSql();
        return valor;
    });
    // Covers both a missing unit id and a row that is no longer eligible.
    if (anterior.isNull()) {
        mensagem(tr("Número de Etiqueta inexistente ou já expedida!\rCaso a etiqueta for expedida, utilize a reimpressão."), 20);
        return Resultado::NaoImpressa;
    }

    Resultado resultado = Resultado::NaoImpressa;
    try {
        resultado = ImprimeEtiqueta(false);
        if (resultado == Resultado::Impressa)
            resultado = ImprimeEtiqueta(true);
    } catch (...) {
        // A failure while restoring is swallowed so that the printing error is the one rethrown.
        try {
            restauraSegundaVia(anterior);
        } catch (...) {
        }
        throw;
    }
    // A copy that was not printed gets its previous SEGUNDA_VIA value back.
    if (resultado != Resultado::Impressa)
        restauraSegundaVia(anterior);
    return resultado;
}

void TGeraEtiquetaTesteira::restauraSegundaVia(const QVariant &anterior)
{
    Database &db = banco();
    escritaPropria(db, [&] {
        Query q(QStringLiteral("UPDATE NORDA_PCP.LOTE_ENTRADA SET SEGUNDA_VIA = :ANTERIOR WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA"),
                &db);
        q.setParam(QStringLiteral("ANTERIOR"), anterior.toLongLong());
        q.setParam(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada.toDouble());
        q.execSql();
        return 0;
    });
}

void TGeraEtiquetaTesteira::MarcaClassificacaoImpressa()
{
    Database &db = banco();
    escritaPropria(db, [&] {
        // Matches slaughter records on the first four characters of the badge, the slaughter date
        // and the company.
        const QString rows = QStringLiteral(" WHERE SUBSTR(CRACHA, 1, 4) = SUBSTR(:CRACHA, 1, 4) AND DATA_ABATE = :DATA_ABATE "
                                            "   AND CODIGO_EMPRESA = :CODIGO_EMPRESA");
        auto vincula = [&](Query &q) {
            q.setParam(QStringLiteral("CRACHA"), etiqueta.cracha);
            q.setParam(QStringLiteral("DATA_ABATE"), nulo(etiqueta.dataAbate) ? QVariant() : QVariant(etiqueta.dataAbate.toDate()));
            q.setParam(QStringLiteral("CODIGO_EMPRESA"),
                       nulo(etiqueta.codigoEmpresa) ? QVariant() : QVariant(etiqueta.codigoEmpresa.toDouble()));
        };
        int marcadas = 0;
        // For a second copy, rows already printed are marked as a second copy by the session's
        // user. When none match, or it is not a second copy, the rows are marked as printed
        // instead.
        if (etiqueta.seta2ViaImpressa) {
            Query segunda(QStringLiteral("UPDATE NORDA_PEC.REGISTRO_ABATE SET SEGUNDA_VIA = 1, USUARIO_SEGUNDA_VIA = TRIM(session_user)")
                              + rows + QStringLiteral(" AND COALESCE(IMPRIMIU, 0) = 1"),
                          &db);
            vincula(segunda);
            segunda.execSql();
            marcadas = segunda.rowsAffected();
        }
        if (marcadas == 0) {
            Query impressa(QStringLiteral("UPDATE NORDA_PEC.REGISTRO_ABATE SET IMPRIMIU = 1") + rows, &db);
            vincula(impressa);
            impressa.execSql();
        }
        return 0;
    });
}

// ---------------------------------------------------------------- printing

TGeraEtiquetaTesteira::Resultado TGeraEtiquetaTesteira::ImprimeEtiqueta(bool secundaria)
{
    // The secondary id is cut to a whole number; below 1 there is no secondary layout, and that
    // counts as printed so the run goes on.
    const double id = secundaria ? double(qlonglong(etiqueta.idLayoutImpressaoSecundaria)) : etiqueta.idLayoutImpressao;
    if (secundaria && id < 1)
        return Resultado::Impressa;

    Database &db = banco();
    TLayoutExp layout;
    const bool existe = leitura(db, [&] { return LeLayoutExp(id, &layout); });
    // A missing layout stops the whole run (Parar), not just this label.
    if (!existe) {
        mensagem(tr("Verifique a existência do Layout Informado(") + TextoIdLayout(id) + QStringLiteral(")!"), 20);
        return Resultado::Parar;
    }

    bool impresso = false;
    if (layout.novoLayout == 1) {
        const QString sql = etiqueta.sqlFixaImpressao.trimmed().isEmpty() ? layout.sql : etiqueta.sqlFixaImpressao;
        try {
            // Errors while printing through the parameter list are shown and count as not printed,
            // instead of ending the worker.
            const TParametrosEtiquetaList lista = parametros(sql, true);
            impresso = lista.ImprimeLayoutEtiqueta(etiqueta.portaImpressora, etiqueta.sqlFixaImpressao, QString(), id);
        } catch (const std::exception &erro) {
            const ModuleError *me = dynamic_cast<const ModuleError *>(&erro);
            mensagem(me ? me->message() : QString::fromUtf8(erro.what()), 20);
            impresso = false;
        }
    } else {
        const QString sql = etiqueta.sqlFixaImpressao.trimmed().isEmpty() ? layout.sql : etiqueta.sqlFixaImpressao.trimmed();
        TOpcoesRegistro opcoes;
        opcoes.sqlFixa = etiqueta.sqlFixaImpressao;
        opcoes.numeroCaixa = etiqueta.numeroCaixa;
        opcoes.portaImpressora = etiqueta.portaImpressora;
        opcoes.usaSpoolImpressora = etiqueta.usaSpoolImpressora;
        opcoes.reporta = reporta();
        if (etiqueta.setaImpressaoClassificacaoFinalRastreabilidade && !etiqueta.cracha.trimmed().isEmpty())
            opcoes.antesDeEnviar = [this] { MarcaClassificacaoImpressa(); };
        impresso = ImprimeLayoutRegistro(layout, parametros(sql, false), opcoes).impresso;
        // With the production-entry services off, a label that was not printed has
        // nothing to cancel.
    }
    etiquetaImpressa = impresso;
    return impresso ? Resultado::Impressa : Resultado::NaoImpressa;
}

TParametrosEtiquetaList TGeraEtiquetaTesteira::parametros(const QString &sql, bool modelo)
{
    Database &db = banco();
    // The layout's SQL is parsed only for its parameter names; each value below is added only when
    // the SQL names it.
    Query consulta(sql, &db);
    const QStringList nomes = consulta.paramNames();
    const bool interna = etiqueta.etiquetaInterna;
    TParametrosEtiquetaList lista;
    // A parameter is added only when the SQL names it (in any case) and the list lacks it, and its
    // value function runs only then, so lookups such as MAQUINA hit the database only when needed.
    // The first entry added under a name is the one kept.
    auto adiciona = [&](const char *nome, TTipoDado tipo, const std::function<QVariant()> &valor) {
        if (nomes.contains(QString::fromLatin1(nome), Qt::CaseInsensitive) && !lista.busca(QString::fromLatin1(nome)))
            lista.adiciona(QString::fromLatin1(nome), valor(), tipo);
    };
    // Turns a blank or null value into a NULL parameter.
    auto valor = [](const QVariant &v) { return [v] { return nulo(v) ? QVariant() : v; }; };
    // Weights are sent in kilograms.
    auto peso = [](Weight w) { return [w] { return QVariant(w.toKg()); }; };
    // The company of the production line, falling back to the caller's code when the line has
    // none.
    auto empresa = [&]() -> QVariant {
        QVariant codigo;
        if (etiqueta.idLinhaProducao != 0)
            codigo = leitura(db, [&] {
                return BuscaValor(QStringLiteral("NORDA_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                                  QStringLiteral("ID_LINHA_PRODUCAO"), etiqueta.idLinhaProducao);
            });
        return nulo(codigo) ? valor(etiqueta.codigoEmpresa)() : codigo;
    };

    adiciona("ID_LOTE_ENTRADA", TTipoDado::Float, valor(etiqueta.idLoteEntrada));
    adiciona("NUMERO_CAIXA", TTipoDado::String, valor(etiqueta.numeroCaixa));
    adiciona("ID_IDIOMA", TTipoDado::Float, valor(etiqueta.idIdioma));
    adiciona("MAQUINA", TTipoDado::String, [&] {
        return leitura(db, [&] {
            return BuscaValor(QStringLiteral("NORDA_PCP.PARAMETRO_BALANCA"), QStringLiteral("ID_PARAMETRO_BALANCA"),
                              QStringLiteral("UPPER(ESTACAO)"), ObtemNomeTerminal().toUpper());
        });
    });
    adiciona("DATA_IMPRESSA", TTipoDado::DateTime, [&] { return data(etiqueta.dataImpressa); });
    adiciona("DATA_PRODUCAO", TTipoDado::DateTime, [&] { return data(etiqueta.dataProducao); });
    // DATA exists only for the model layouts and carries the production date.
    if (modelo)
        adiciona("DATA", TTipoDado::DateTime, [&] { return data(etiqueta.dataProducao); });
    adiciona("PESO", TTipoDado::Float, peso(etiqueta.pesoLiquido));
    // Lot numbers and hook-rack ids are text ids: leading zeros belong to them.
    adiciona("NUMERO_LOTE", TTipoDado::String, valor(etiqueta.numeroLote));
    // The expiry date is a date-time for the model layouts and a plain date otherwise.
    adiciona("DATA_VALIDADE", modelo ? TTipoDado::DateTime : TTipoDado::Date, [&] { return data(etiqueta.dataValidade); });
    adiciona("QUANTIDADE", TTipoDado::Float, [&] { return QVariant(etiqueta.qtdPC); });
    adiciona("CODIGO_PRODUTO", TTipoDado::String, valor(etiqueta.codigoProduto));
    adiciona("TARA_CAIXA", TTipoDado::Float, peso(etiqueta.taraCaixa));
    adiciona("TARA_EMBALAGEM", TTipoDado::Float, peso(etiqueta.taraEmbalagem));
    adiciona("PESO_BRUTO", TTipoDado::Float, peso(etiqueta.pesoBruto));
    adiciona("PESO_LIQUIDO", TTipoDado::Float, peso(etiqueta.pesoLiquido));
    adiciona("SEQUENCIAL_PRODUTO", TTipoDado::Float, [&] { return QVariant(etiqueta.sequencialProduto); });
    adiciona("CODIGO_EMPRESA", TTipoDado::Float, empresa);
    // For internal labels on the model layouts, EMPRESA carries the product code as text; in every
    // other case it carries the company code.
    if (modelo && interna)
        adiciona("EMPRESA", TTipoDado::String, valor(etiqueta.codigoProduto));
    else
        adiciona("EMPRESA", TTipoDado::Float, empresa);
    adiciona("CLIENTE", TTipoDado::Float, valor(etiqueta.codigoCliente));
    adiciona("CODIGO_FABRICA", TTipoDado::String, valor(etiqueta.codigoFabricaCodBar));
    adiciona("PRODUTO_SIMILAR", TTipoDado::String, valor(etiqueta.codigoProdutoSimilar));
    adiciona("SEQUENCIAL_PRODUTO_SIMILAR", TTipoDado::Float, valor(etiqueta.sequencialProdutoSimilar));
    adiciona("ID_CARCACA_PESAGEM", TTipoDado::Float, valor(etiqueta.idCarcacaPesagem));
    adiciona("CRACHA", TTipoDado::String, valor(etiqueta.cracha));
    adiciona("DATA_ABATE", TTipoDado::DateTime, valor(etiqueta.dataAbate));
    adiciona("EMPRESA_CONECTADA", TTipoDado::Float, [&] { return leitura(db, [] { return EmpresaAtual(); }); });
    adiciona("ID_PALLET", TTipoDado::Float, valor(etiqueta.idPallet));
    adiciona("ID_GANCHEIRA", TTipoDado::String, valor(etiqueta.idGancheira));
    adiciona("BANDA", TTipoDado::Integer, [&] { return QVariant(etiqueta.banda); });
    if (modelo) {
        adiciona("RASTREABILIDADE", TTipoDado::String, valor(etiqueta.rastreabilidade));
        adiciona("ID_TABELA_PCP", TTipoDado::Float, valor(etiqueta.idTabelaPcp));
        adiciona("ID_ITEM_TABELA_PCP", TTipoDado::Float, valor(etiqueta.idItemTabelaPcp));
    }
    if (modelo && interna) {
        // Both parameters carry the requested internal count.
        adiciona("REPRESENTANTE", TTipoDado::Integer, [&] { return QVariant(quantidadeEtiquetasInternas); });
        adiciona("QUANTIDADE_ETIQUETAS", TTipoDado::Integer, [&] { return QVariant(quantidadeEtiquetasInternas); });
        adiciona("CODIGO_BARRA", TTipoDado::String, valor(etiqueta.codigoBarrasEtiquetaInterna));
    }
    // Extra parameters are appended as strings without the name and duplicate checks, reading from
    // the current row to the end without rewinding.
    if (modelo && etiqueta.Q_ParametrosAdicionais && etiqueta.Q_ParametrosAdicionais->isOpen()) {
        Query &extra = *etiqueta.Q_ParametrosAdicionais;
        for (; !extra.eof(); extra.next())
            lista.adiciona(extra.asString(QStringLiteral("parametro")), extra.asString(QStringLiteral("valor")),
                           TTipoDado::String);
    }
    return lista;
}

// ---------------------------------------------------------------- user-interface steps

void TGeraEtiquetaTesteira::atualizaTela()
{
    // Widgets are held through QPointer so the queued step skips any that were destroyed
    // meanwhile.
    const QPointer<QProgressBar> barra = etiqueta.BarraProgressao;
    const QPointer<QStatusBar> barraStatus = etiqueta.BarraStatus;
    const QString texto = tr("Etiquetas Impressas: ") + QString::number(etiqueta.iteracaoEtiquetas) + tr(" de ")
        + QString::number(etiqueta.qtdEtiquetas);
    Query *rastreabilidade = etiqueta.Q_Rastreabilidade, *resumo = etiqueta.Q_Resumo;
    Query *pallet = etiqueta.Q_BuscaPallet, *saldo = etiqueta.Q_SaldoProducao;
    naTela([=] {
        if (barra)
            barra->setValue(barra->value() + 1);
        if (barraStatus)
            barraStatus->showMessage(texto);
        reabre(rastreabilidade);
        reabre(resumo);
        if (pallet) {
            pallet->close();
            try {
                pallet->open();
            } catch (const std::exception &) {
                MostraMensagemPadrao(tr("Problemas com a impressão da Etiqueta Pallet!"), 20, true);
            }
        }
        if (saldo) {
            try {
                // The product on the current row is remembered so that, after reopening, the
                // cursor goes back to that product, or to the first row if it is gone; an empty
                // result is closed.
                const QString produto = saldo->isOpen() && !saldo->eof() && saldo->hasField(QStringLiteral("CODIGO_PRODUTO"))
                    ? saldo->asString(QStringLiteral("CODIGO_PRODUTO"))
                    : QString();
                saldo->close();
                saldo->open();
                if (saldo->isEmpty()) {
                    saldo->close();
                } else if (!produto.isEmpty()) {
                    for (saldo->first(); !saldo->eof(); saldo->next())
                        if (saldo->asString(QStringLiteral("CODIGO_PRODUTO")) == produto)
                            break;
                    if (saldo->eof())
                        saldo->first();
                }
            } catch (const std::exception &) {
            }
        }
    });
}

void TGeraEtiquetaTesteira::mostraConfirmacao()
{
    const QPointer<QWidget> painel = etiqueta.pnlConfirmaPesagem;
    // Without a panel there is no 800 ms pause.
    if (!painel)
        return;
    naTela([painel] {
        if (painel) {
            painel->show();
            painel->repaint();
        }
    });
    // The confirmation stays 800 ms; a request to end cuts it short.
    QDeadlineTimer prazo(800);
    // Polled every 20 ms so that a request to end is seen quickly.
    while (!prazo.hasExpired() && !isInterruptionRequested())
        QThread::msleep(20);
    naTela([painel] {
        if (painel)
            painel->hide();
    });
}

void TGeraEtiquetaTesteira::mensagem(const QString &texto, int tamanhoFonte, bool somErro)
{
    // Stored in fields so that MostraMensagemSincronizada can show it; mensagem only returns once
    // the interface thread has shown it.
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = somErro;
    MostraMensagemSincronizada();
}

TReportaMensagem TGeraEtiquetaTesteira::reporta()
{
    // Messages from the layout printing take the same blocking path, print lock handling included.
    return [this](const TMensagemEtiqueta &m) { mensagem(m.texto, m.tamanhoFonte, m.somErro); };
}

void TGeraEtiquetaTesteira::MostraMensagemSincronizada()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // Never wait for the user-interface thread holding the print lock: that thread may
    // need it, and the operator may take a while to answer.
    const bool comTrava = m_travaImpressao.owns_lock();
    // While the lock is released, other code holding SecaoCriticaImpressao can run; workers queued
    // behind this one still wait for their turn.
    if (comTrava)
        m_travaImpressao.unlock();
    // Copied into locals captured by reference, which is only valid because the call blocks until
    // the step has run.
    const QString texto = mensagemSincronizada;
    const int fonte = tamanhoFonteMsg;
    const bool som = disparaSomErro;
    QMetaObject::invokeMethod(
        app, [&] { ErrorGuard::guard([&] { MostraMensagemPadrao(texto, fonte, som); }); },
        Qt::BlockingQueuedConnection);
    if (comTrava)
        m_travaImpressao.lock();
}
