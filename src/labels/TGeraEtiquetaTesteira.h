#pragma once

#include "EtiquetaZPL.h"
#include "SaidaImpressora.h"
#include "TEtiqueta.h"

#include <QThread>
#include <mutex>

class Database;

// The label worker: prints the labels of one record on its own thread, so that the
// weighing screens never wait on a printer. It frees itself when it ends.
//
// Locks, always taken in this order and released in the reverse one:
//   1. the worker's turn   - workers that write to ports print one after another, in the
//                            order CriarEtq created them; only workers wait for a turn.
//   2. the print lock      - SecaoCriticaImpressao(), held for the run of a port-writing
//                            worker, except while it waits for the user-interface thread.
//   3. the database mutex  - Database::mutex(), held by each statement and by the
//                            worker's own short write transaction, never while waiting.
// The worker waits for the user-interface thread (its messages) holding only its turn,
// which that thread never waits for, so the two threads cannot deadlock.
class TGeraEtiquetaTesteira : public QThread
{
    Q_OBJECT
public:
    // Copies the record and starts the worker. The caller must have ended its own
    // transaction: a label is printed only for rows that can no longer roll back.
    // Returns the running worker; it deletes itself once finished.
    static TGeraEtiquetaTesteira *CriarEtq(const TEtiqueta &etiqueta, bool etiquetaInterna = false);

    // Asks every running worker to stop after its current label and waits for them,
    // processing events so that their messages can still be answered.
    static void TerminaTodos();
    // Workers started and not yet deleted.
    static int EmExecucao();

    ~TGeraEtiquetaTesteira() override;

signals:
    // The worker's last label: printed (or printing off) and valid.
    void terminou(bool retornoValidacaoTesteira);

protected:
    void run() override;   // Execute

private:
    TGeraEtiquetaTesteira(const TEtiqueta &etiqueta, bool etiquetaInterna);

    enum class Resultado { Impressa, NaoImpressa, Parar };

    void executaEtiquetas();
    bool defineNumeroCaixa();
    QString GeraNumeroCaixa();
    Resultado ImprimeEtiqueta(bool secundaria);
    Resultado imprimeSegundaVia();
    void restauraSegundaVia(const QVariant &anterior);
    void MarcaClassificacaoImpressa();
    TParametrosEtiquetaList parametros(const QString &sql, bool modelo);
    void atualizaTela();
    void mostraConfirmacao();

    // Shows a message on the user-interface thread and waits until the user closes it.
    void MostraMensagemSincronizada();
    void mensagem(const QString &texto, int tamanhoFonte, bool somErro = true);
    TReportaMensagem reporta();

    Database &banco() const;

    bool validouEtq = true;
    bool etiquetaImpressa = false;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 20;
    bool disparaSomErro = true;
    int quantidadeEtiquetasInternas = 0;
    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    bool FprocessoTerminado = false;

    quint64 m_vez = 0;                                        // turn among port-writing workers
    std::unique_lock<TFixCriticalSection> m_travaImpressao;   // the print lock while held
};
