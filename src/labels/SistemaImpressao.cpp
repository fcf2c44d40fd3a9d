/*
 * Wraps the workstation's print queues behind the SistemaImpressao interface. With CUPS it lists
 * and checks queues and creates jobs, and without CUPS it reports no queues and refuses every job.
 * A job follows criaTrabalho, then transfere, then escalona. The job object's destructor finishes
 * a document still open and cancels any job escalona did not release. SistemaImpressaoAtual hands
 * out one instance per process, chosen at compile time.
 */
#include "SistemaImpressao.h"

#ifdef ENTRADA_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

#ifdef ENTRADA_HAVE_CUPS

// CUPS keeps one default connection per thread, so a job's calls stay on the
// thread that created it.
class TrabalhoCups : public TrabalhoImpressao
{
public:
    // m_impressora keeps the queue name as UTF-8 bytes because every CUPS call takes it as a C
    // string; the only caller passes the id cupsCreateJob returned.
    TrabalhoCups(QByteArray impressora, int id) : m_impressora(std::move(impressora)), m_id(id) {}
    ~TrabalhoCups() override
    {
        // An abandoned or failed job is not left on the queue: an open document is finished first,
        // then a job not released by escalona is cancelled.
        if (m_documentoAberto)
            cupsFinishDocument(CUPS_HTTP_DEFAULT, m_impressora.constData());
        if (!m_escalonado)
            cupsCancelJob2(CUPS_HTTP_DEFAULT, m_impressora.constData(), m_id, 0);
    }

    // The trailing 1 marks this as the job's last document, so a job carries exactly one document.
    // Empty data only opens the document and writes nothing.
    int transfere(const char *formato, const QByteArray &dados) override
    {
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, m_impressora.constData(), m_id, "Spooler Document Name",
                              formato, 1) != HTTP_STATUS_CONTINUE)
            return erro();
        m_documentoAberto = true;
        if (!dados.isEmpty()
            && cupsWriteRequestData(CUPS_HTTP_DEFAULT, dados.constData(), size_t(dados.size())) != HTTP_STATUS_CONTINUE)
            return erro();
        return 0;
    }

    // The flag is cleared before the call so the destructor never finishes the document twice.
    // m_escalonado is set only on success, so a failed release still ends in cancellation.
    int escalona() override
    {
        m_documentoAberto = false;
        if (int(cupsFinishDocument(CUPS_HTTP_DEFAULT, m_impressora.constData())) >= 0x0100)  // not a successful-* status
            return erro();
        m_escalonado = true;
        return 0;
    }

private:
    // A zero last error becomes IPP_STATUS_ERROR_INTERNAL, so a failure is never returned as 0,
    // which callers read as success.
    static int erro()
    {
        const int codigo = int(cupsLastError());
        return codigo ? codigo : int(IPP_STATUS_ERROR_INTERNAL);
    }

    QByteArray m_impressora;
    int m_id;
    bool m_documentoAberto = false;
    bool m_escalonado = false;
};

class SistemaCups : public SistemaImpressao
{
public:
    // Instances are skipped and names are kept once, so a queue with instances appears a single
    // time: destinations lab, lab/fino and zebra give lab and zebra.
    QStringList impressoras() override
    {
        cups_dest_t *dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList nomes;
        for (int i = 0; i < n; ++i)
            if (!dests[i].instance && !nomes.contains(QString::fromUtf8(dests[i].name)))
                nomes << QString::fromUtf8(dests[i].name);
        cupsFreeDests(n, dests);
        return nomes;
    }

    QString impressoraPadrao() override
    {
        // A null name asks CUPS for the default destination. When there is none, the result is
        // empty and nothing is freed.
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        const QString nome = dest ? QString::fromUtf8(dest->name) : QString();
        cupsFreeDests(dest ? 1 : 0, dest);
        return nome;
    }

    bool existe(const QString &impressora) override
    {
        if (impressora.isEmpty())
            return false;
        // After the free, only whether the pointer was null is used, never its contents.
        cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, impressora.toUtf8().constData(), nullptr);
        cupsFreeDests(dest ? 1 : 0, dest);
        return dest != nullptr;
    }

    std::unique_ptr<TrabalhoImpressao> criaTrabalho(const QString &impressora, const QString &titulo,
                                                    int *erro) override
    {
        const QByteArray nome = impressora.toUtf8();
        const int id = cupsCreateJob(CUPS_HTTP_DEFAULT, nome.constData(), titulo.toUtf8().constData(), 0, nullptr);
        if (id <= 0) {
            *erro = int(cupsLastError()) ? int(cupsLastError()) : int(IPP_STATUS_ERROR_INTERNAL);
            return nullptr;
        }
        *erro = 0;
        return std::make_unique<TrabalhoCups>(nome, id);
    }

    QString descricaoErro() override { return QString::fromUtf8(cupsLastErrorString()); }
};

#else

// Built without CUPS: no queue exists and no job can be created.
class SistemaAusente : public SistemaImpressao
{
public:
    QStringList impressoras() override { return {}; }
    QString impressoraPadrao() override { return {}; }
    bool existe(const QString &) override { return false; }
    std::unique_ptr<TrabalhoImpressao> criaTrabalho(const QString &, const QString &, int *erro) override
    {
        *erro = 1;
        return nullptr;
    }
    QString descricaoErro() override { return QStringLiteral("Sistema de impressão indisponível"); }
};

#endif

} // namespace

SistemaImpressao &SistemaImpressaoAtual()
{
#ifdef ENTRADA_HAVE_CUPS
    static SistemaCups sistema;
#else
    static SistemaAusente sistema;
#endif
    return sistema;
}
