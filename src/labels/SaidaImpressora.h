#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <functional>
#include <mutex>

// The label printing's texts for the operator, translated under one context.
class Etiquetas
{
    Q_DECLARE_TR_FUNCTIONS(Etiquetas)
};

// A message of the label outputs for the operator: text, font size and whether the
// error sound goes with it. The label worker routes it to the user-interface thread.
struct TMensagemEtiqueta
{
    QString texto;
    int tamanhoFonte = 20;
    bool somErro = true;
};
using TReportaMensagem = std::function<void(const TMensagemEtiqueta &)>;

// How a printer port text is served.
enum class TipoPorta {
    Generic,   // "GENERIC" in any letter case: a raw job to a queue chosen by name
    Tsprn,     // "TSPRN": the current printer, text printed as a document
    Prn,       // "PRN": as "TSPRN" for print files, a file name for label text
    Arquivo    // anything else: a device or file opened for writing
};
TipoPorta ClassificaPorta(const QString &porta);

// The device or file a printer port name stands for on this workstation: "COMn" the
// serial device, "LPTn" the parallel or USB printer device of that number that exists
// (empty when none does), anything else the name as a path. "PRN" is no path: it is
// the workstation's default printer.
QString CaminhoPortaImpressora(const QString &porta, const QString &pastaDispositivos = QStringLiteral("/dev"));

// The line break written after label text on every output.
inline constexpr const char *QuebraLinha = "\r\n";

// The printer that "TSPRN"/"PRN" print on and raw jobs fall back to: the default queue
// until ImprimeRawSpooler makes another one current (process-wide, like the workstation's
// current printer).
QString ImpressoraAtual();
void DefineImpressoraAtual(const QString &impressora);

// Raw job of the data text (UTF-8) to the first queue whose name contains the printer-name
// text (compared in upper case), which becomes current; to the current printer when none
// matches. No message is shown; the result says whether the job was scheduled.
bool ImprimeRawSpooler(const QString &nomeImpressora, const QString &dados);

// Printer data sent exactly as it is (printer graphics): "GENERIC" (any case) a raw job as
// ImprimeRawSpooler with "Generic", "TSPRN" a raw job on the current printer, "PRN" on the
// default queue, any other name an existing device or file (see below). 0 sent, 1 the
// port or queue could not be opened, 2 the data was not written, 3 not closed or scheduled.
int EnviaDadosImpressora(const QByteArray &dados, const QString &porta);

// Port names that are neither "GENERIC" nor "TSPRN" are written as follows: "PRN" as a
// raw job to the default printer; any other name (see CaminhoPortaImpressora) only when
// it is a device or a regular file that exists, appended to and never truncated, so that
// a port text never creates or empties a file anywhere.

// Label text of template and Unicode record-line labels. Blank text does nothing.
// Throws ModuleError "Problemas ao abrir conexão com a porta ... da impressora !" on failure.
void EnviaTextoImpressora(const QString &texto, const QString &porta, bool unicode);

// A print file of record-line labels, joined into one line and sent to the port.
// 0 when sent (an empty file counts as sent), 1 after a report. *somErro is cleared on entry
// and set when the file does not exist (failure without a message).
int EnviaArquivoPorta(const QString &arquivo, const QString &porta, const TReportaMensagem &reporta,
                      bool *somErro = nullptr);
// The same for a print file already open for reading (read from its start); caminho names
// it in the messages.
int EnviaArquivoPorta(QIODevice &arquivo, const QString &caminho, const QString &porta,
                      const TReportaMensagem &reporta, bool *somErro = nullptr);

// A print file copied as a job into a queue (empty name = the default queue).
// 0 when the job was scheduled, otherwise the system's error code.
int EnviaArquivoSpooler(const QString &arquivo, const QString &impressora, const TReportaMensagem &reporta);
int EnviaArquivoSpooler(QIODevice &arquivo, const QString &caminho, const QString &impressora,
                        const TReportaMensagem &reporta);

// Folder of print files: NORDA in the user's runtime folder (else cache folder), private
// to the user (mode 0700, owned by the user, not a link); created when missing.
// Throws ModuleError when no such folder can be had.
QString PastaArquivoImpressao();

// The print file of one record-line label: "etiqueta_" + label number in the print-file
// folder; while that name exists it is rebuilt with the current time, at most 11 times.
// The file is created new, written and sent through one open handle (it is never
// reopened by name), and deleted when this object goes, whatever happened.
class TArquivoImpressao
{
public:
    // Throws ModuleError when no free name is found or the file cannot be created.
    explicit TArquivoImpressao(const QString &numeroCaixa, const QString &pasta = PastaArquivoImpressao());
    ~TArquivoImpressao();
    TArquivoImpressao(const TArquivoImpressao &) = delete;
    TArquivoImpressao &operator=(const TArquivoImpressao &) = delete;

    const QString &caminho() const { return m_caminho; }
    // One text line in the system code page.
    void escreveLinha(const QString &linha);
    // Ends the writing; throws ModuleError when the data could not be written. The file
    // stays open for sending.
    void fecha();
    // The written file, for the outputs to read from its start.
    QIODevice &dispositivo() { return m_arquivo; }

private:
    QString m_caminho;
    QFile m_arquivo;
    QStringEncoder m_codificador;
};

// The print lock: one for the whole module. A label worker that writes to ports holds it
// for its whole run, so such workers print one after another; workers using the spooler
// do not take it. The output routines above do not take it themselves: a worker holds it
// while it waits for the operator to close a message on the user-interface thread, so the
// station's own output (on that thread) must never wait for it. The padding keeps the
// object at 128 bytes.
class TFixCriticalSection : public std::recursive_mutex
{
    char FDummy[128 - sizeof(std::recursive_mutex)] = {};
};
static_assert(sizeof(TFixCriticalSection) == 128);
TFixCriticalSection &SecaoCriticaImpressao();

// Station output of quarter and entry labels: each record line followed by a line break,
// to the current printer as a document for "TSPRN", else to the port opened as a file in
// the system code page. Throws ModuleError with the output's message on failure.
void EnviaLinhasEstacao(const QStringList &linhas, const QString &porta);
