/*
 * Routes label output to printer ports, print queues and private print files. Every output returns
 * or maps the same staged result (0 done, 1 not opened, 2 not written, 3 not closed or scheduled)
 * and turns it into operator messages or ModuleError. The port text picks the path through
 * ClassificaPorta: GENERIC and TSPRN go to print queues, PRN goes to the default queue or is
 * printed as a document, and any other name goes to an existing device or file. The current
 * printer is a process-wide name under a mutex. TArquivoImpressao owns one print file from
 * creation to deletion, and SecaoCriticaImpressao hands out the module's single print lock.
 */
#include "SaidaImpressora.h"

#include "SistemaImpressao.h"
#include "data/ModuleError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>

#include "devices/ComPort.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Guards only g_impressoraAtual; an empty value means the system default queue is current.
std::mutex g_impressoraMutex;
QString g_impressoraAtual;

// The system code page of the workstation (the locale's encoding).
QByteArray codificaSistema(const QString &texto)
{
    QStringEncoder codificador(QStringConverter::System);
    return codificador.encode(texto);
}

// One job of the bytes on a queue. Returns the failed stage: 0 done, 1 no printer or
// no job, 2 data not sent, 3 job not scheduled.
int enviaTrabalho(const QString &impressora, const QString &titulo, const char *formato, const QByteArray &dados)
{
    // Each stage stops at its first failure, so a missing queue never creates a job and a failed
    // transfer never schedules one.
    SistemaImpressao &sistema = SistemaImpressaoAtual();
    if (impressora.isEmpty() || !sistema.existe(impressora))
        return 1;
    int erro = 0;
    auto trabalho = sistema.criaTrabalho(impressora, titulo, &erro);
    if (!trabalho)
        return 1;
    if (trabalho->transfere(formato, dados) != 0)
        return 2;
    if (trabalho->escalona() != 0)
        return 3;
    return 0;
}

// Prints text as a plain document on the current printer (stages as enviaTrabalho).
int imprimeTextoDocumento(const QByteArray &dados)
{
    return enviaTrabalho(ImpressoraAtual(), QStringLiteral("Etiqueta"), SistemaImpressao::FormatoTexto, dados);
}

// Opens an existing device or regular file for appending: never creates, truncates or
// follows a port text into anything else (a folder, a pipe). -1 when it cannot.
int abreDispositivoExistente(const QString &caminho)
{
    // An empty path is refused before open(), so an LPT port with no existing device (empty from
    // CaminhoPortaImpressora) counts as not opened.
    if (caminho.isEmpty())
        return -1;
    // Not blocking on a serial line without carrier while opening.
    const int fd = ::open(QFile::encodeName(caminho).constData(),
                          O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st;
    // The type is checked on the opened descriptor, not on the name, so what is written is the
    // object that was checked; directories, pipes and sockets are closed again and refused.
    if (::fstat(fd, &st) != 0 || !(S_ISCHR(st.st_mode) || S_ISREG(st.st_mode))) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Writes the bytes to a port name that is neither "GENERIC" nor "TSPRN": "PRN" is a raw
// job to the default printer, anything else an existing device or file. 0 done, 1 not
// opened, 2 not written, 3 not closed cleanly.
int escrevePorta(const QString &porta, const QByteArray &dados)
{
    // PRN never reaches the device path: it becomes a raw job on the default queue, with the same
    // 0 to 3 stages.
    if (ClassificaPorta(porta) == TipoPorta::Prn)
        return enviaTrabalho(SistemaImpressaoAtual().impressoraPadrao(), QStringLiteral("Etiqueta"),
                             SistemaImpressao::FormatoRaw, dados);
    const int fd = abreDispositivoExistente(CaminhoPortaImpressora(porta));
    if (fd < 0)
        return 1;
    QFile arquivo;
    // AutoCloseHandle hands the descriptor to the QFile, so from here on the descriptor is closed
    // with the QFile, also on the early return for a short write.
    if (!arquivo.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return 1;
    }
    if (arquivo.write(dados) != dados.size())
        return 2;
    // Closing can still report an error from the device, so the result is read after close() and a
    // failed close gives stage 3.
    arquivo.close();
    return arquivo.error() == QFileDevice::NoError ? 0 : 3;
}

// A folder only this user can enter: created 0700 when missing; an existing one must be
// a real folder owned by the user, and is closed to others when it is not yet.
bool pastaPrivada(const QString &pasta)
{
    const QByteArray nome = QFile::encodeName(pasta);
    // EEXIST is the only mkdir error accepted, so an existing folder goes on to the ownership
    // check instead of failing.
    if (::mkdir(nome.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // lstat does not follow links, so a symbolic link in place of the folder is not a directory
    // here and is refused, as is a folder owned by another user.
    if (::lstat(nome.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    // Any group or other permission bit, for example mode 0755, is removed with chmod; a folder
    // already at 0700 is left as it is.
    return (st.st_mode & 0077) == 0 || ::chmod(nome.constData(), 0700) == 0;
}

QString nomeSeguro(const QString &numeroCaixa)
{
    // The label number names a file inside the print-file folder and nowhere else.
    QString nome = numeroCaixa;
    // Slashes, backslashes, colons and control characters become '_', so "12/34" names the file
    // "12_34" in the print-file folder.
    for (QChar &c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return nome;
}

} // namespace

TipoPorta ClassificaPorta(const QString &porta)
{
    // Only GENERIC ignores letter case; "tsprn" or "prn" in lower case fall through to Arquivo and
    // are used as file names.
    if (porta.toUpper() == QLatin1String("GENERIC"))
        return TipoPorta::Generic;
    if (porta == QLatin1String("TSPRN"))
        return TipoPorta::Tsprn;
    if (porta == QLatin1String("PRN"))
        return TipoPorta::Prn;
    return TipoPorta::Arquivo;
}

QString CaminhoPortaImpressora(const QString &porta, const QString &pastaDispositivos)
{
    // COM takes 1 to 999 with no leading zero, so "COM0" and "COM01" are treated as plain paths.
    static const QRegularExpression com(QStringLiteral("^COM[1-9][0-9]{0,2}$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-9][0-9]?)$"), QRegularExpression::CaseInsensitiveOption);
    const QString nome = porta.trimmed();
    if (com.match(nome).hasMatch())
        return CaminhoPortaSerial(nome);
    const auto m = lpt.match(nome);
    if (m.hasMatch()) {
        // LPT numbers count from 1 and device names from 0: "LPT1" looks for /dev/lp0 first, then
        // /dev/usb/lp0.
        const int numero = m.captured(1).toInt() - 1;
        for (const QString &dispositivo : {QStringLiteral("/lp%1"), QStringLiteral("/usb/lp%1")}) {
            const QString caminho = pastaDispositivos + dispositivo.arg(numero);
            if (QFileInfo::exists(caminho))
                return caminho;
        }
        return QString();
    }
    // Names that match neither pattern are returned as given, without the trimming used for
    // matching.
    return porta;
}

QString ImpressoraAtual()
{
    {
        // The lock is held only while the stored name is read; the query of the default queue runs
        // after it is released.
        std::lock_guard lock(g_impressoraMutex);
        if (!g_impressoraAtual.isEmpty())
            return g_impressoraAtual;
    }
    return SistemaImpressaoAtual().impressoraPadrao();
}

void DefineImpressoraAtual(const QString &impressora)
{
    std::lock_guard lock(g_impressoraMutex);
    g_impressoraAtual = impressora;
}

namespace {

// Raw job to the first queue whose name contains the printer-name text (upper case), which
// becomes current; to the current printer when none matches. Stages as enviaTrabalho.
int trabalhoRaw(const QString &nomeImpressora, const QByteArray &dados)
{
    SistemaImpressao &sistema = SistemaImpressaoAtual();
    const QString procurado = nomeImpressora.toUpper();
    QString impressora;
    for (const QString &nome : sistema.impressoras()) {
        // Matching is by upper-case substring, so "Generic" also matches a queue named
        // "Zebra_GENERIC_1"; an empty name matches the first queue.
        if (nome.toUpper().contains(procurado)) {
            impressora = nome;
            DefineImpressoraAtual(nome);
            break;
        }
    }
    // When no queue name matches, the current printer is kept and not set again.
    if (impressora.isEmpty())
        impressora = ImpressoraAtual();
    return enviaTrabalho(impressora, QStringLiteral("Spooler Document Name"), SistemaImpressao::FormatoRaw, dados);
}

} // namespace

bool ImprimeRawSpooler(const QString &nomeImpressora, const QString &dados)
{
    return trabalhoRaw(nomeImpressora, dados.toUtf8()) == 0;
}

int EnviaDadosImpressora(const QByteArray &dados, const QString &porta)
{
    // PRN and file ports fall through to escrevePorta, which sends PRN as a raw job and opens
    // other names as existing devices.
    switch (ClassificaPorta(porta)) {
    case TipoPorta::Generic:
        return trabalhoRaw(QStringLiteral("Generic"), dados);
    case TipoPorta::Tsprn:
        // Printer data, not text: a raw job, so no filter of the queue touches it.
        return enviaTrabalho(ImpressoraAtual(), QStringLiteral("Spooler Document Name"), SistemaImpressao::FormatoRaw,
                             dados);
    case TipoPorta::Prn:
    case TipoPorta::Arquivo:
        break;
    }
    return escrevePorta(porta, dados);
}

void EnviaTextoImpressora(const QString &texto, const QString &porta, bool /*unicode*/)
{
    // Blank or all-whitespace text returns before any port or queue is touched, so it neither
    // prints nor throws.
    if (texto.trimmed().isEmpty())
        return;
    bool enviado = false;
    switch (ClassificaPorta(porta)) {
    case TipoPorta::Generic:
        enviado = ImprimeRawSpooler(QStringLiteral("Generic"), texto);
        break;
    case TipoPorta::Tsprn:
        // TSPRN text is printed as a plain text document in UTF-8, and the line break is added
        // once at the end.
        enviado = imprimeTextoDocumento(texto.toUtf8() + QuebraLinha) == 0;
        break;
    case TipoPorta::Prn:
    case TipoPorta::Arquivo:
        enviado = escrevePorta(porta, texto.toUtf8() + QuebraLinha) == 0;
        break;
    }
    // Every failure stage gives the same message, so the caller cannot tell an open failure from a
    // failed write.
    if (!enviado)
        throw ModuleError(Etiquetas::tr("Problemas ao abrir conexão com a porta ") + porta + Etiquetas::tr(" da impressora !"));
}

namespace {

// Reports a message of the port output: font size 20 and the error sound.
int relataPorta(const QString &texto, const TReportaMensagem &reporta, bool *somErro)
{
    if (somErro)
        *somErro = true;
    if (reporta)
        reporta(TMensagemEtiqueta{texto, 20, true});
    // Always 1, so callers can return the report's result directly as their failure code.
    return 1;
}

} // namespace

int EnviaArquivoPorta(const QString &arquivo, const QString &porta, const TReportaMensagem &reporta, bool *somErro)
{
    if (somErro)
        *somErro = false;
    // A missing file is a failure with the error sound flag set but no message, unlike a file that
    // exists and cannot be opened.
    if (!QFileInfo::exists(arquivo)) {
        if (somErro)
            *somErro = true;
        return 1;
    }
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return relataPorta(Etiquetas::tr("Problemas ao acessar o arquivo de impressão \"") + arquivo
                               + QStringLiteral("\"!"), reporta, somErro);
    return EnviaArquivoPorta(entrada, arquivo, porta, reporta, somErro);
}

int EnviaArquivoPorta(QIODevice &entrada, const QString &arquivo, const QString &porta,
                      const TReportaMensagem &reporta, bool *somErro)
{
    if (somErro)
        *somErro = false;
    auto relata = [&](const QString &texto) { return relataPorta(texto, reporta, somErro); };
    QByteArray bruto;
    // When seek fails, nothing is read and the position check below reports the file as
    // unreadable.
    if (entrada.seek(0))
        bruto = entrada.readAll();
    auto *arquivoLido = qobject_cast<QFileDevice *>(&entrada);
    // A short read (position short of size) or a device error counts as a read failure, even when
    // some bytes were read.
    if (entrada.pos() != entrada.size() || (arquivoLido && arquivoLido->error() != QFileDevice::NoError))
        return relata(Etiquetas::tr("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
    QStringDecoder decodificador(QStringConverter::System);
    QString texto = decodificador.decode(bruto);
    // All CR and LF characters are removed, so a file of lines "A" and "B" is sent as the single
    // line "AB" plus one CRLF.
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    if (texto.isEmpty())
        return 0;

    const QString falhaAbrir = Etiquetas::tr("Problemas ao abrir a porta ") + porta + Etiquetas::tr(" da impressora !");
    int etapa = 0;
    switch (ClassificaPorta(porta)) {
    case TipoPorta::Generic:
        // GENERIC goes by the port text itself; since queue names are matched in upper case, any
        // letter case finds the same queue as "Generic".
        if (!ImprimeRawSpooler(porta, texto))
            return relata(Etiquetas::tr("Problemas ao abrir conexão com a porta ") + porta + Etiquetas::tr(" da impressora !"));
        return 0;
    case TipoPorta::Tsprn:
    case TipoPorta::Prn:
        // Here PRN is printed as a text document on the current printer, in the system code page,
        // and not as a raw job on the default queue.
        etapa = imprimeTextoDocumento(codificaSistema(texto) + QuebraLinha);
        break;
    case TipoPorta::Arquivo:
        etapa = escrevePorta(porta, codificaSistema(texto) + QuebraLinha);
        break;
    }
    switch (etapa) {
    case 0: return 0;
    case 1: return relata(falhaAbrir);
    case 2: return relata(Etiquetas::tr("Problemas ao enviar dados para a impressora !"));
    default: return relata(Etiquetas::tr("Problemas ao fechar a conexão com a impressora !"));
    }
}

int EnviaArquivoSpooler(const QString &arquivo, const QString &impressora, const TReportaMensagem &reporta)
{
    QFile entrada(arquivo);
    entrada.open(QIODevice::ReadOnly);   // a file that cannot be read fails the transfer below
    return EnviaArquivoSpooler(entrada, arquivo, impressora, reporta);
}

int EnviaArquivoSpooler(QIODevice &entrada, const QString &arquivo, const QString &impressora,
                        const TReportaMensagem &reporta)
{
    auto relata = [&](const QString &texto) {
        if (reporta)
            reporta(TMensagemEtiqueta{texto, 9, true});
    };
    SistemaImpressao &sistema = SistemaImpressaoAtual();
    // An empty printer name means the default queue; the existence check gives the operator a hint
    // to use a port such as LPT1 instead.
    const QString nome = impressora.isEmpty() ? sistema.impressoraPadrao() : impressora;
    if (!sistema.existe(nome)) {
        relata(Etiquetas::tr("Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou use "
                  "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!"));
        return 1;
    }
    int erro = 0;
    // The job is titled with the file name alone, without its folder.
    auto trabalho = sistema.criaTrabalho(nome, QFileInfo(arquivo).fileName(), &erro);
    if (!trabalho) {
        relata(Etiquetas::tr("Problemas ao adicionar a impressão na fila de Impressão!\r\rCódigo Técnico do Erro => ")
               + QString::number(erro));
        return erro;
    }
    if (!entrada.isOpen() || !entrada.seek(0)) {
        erro = EIO;
    } else {
        const QByteArray dados = entrada.readAll();
        // The whole device is read from its start; a short read is reported as EIO, like a device
        // that is not open.
        erro = entrada.pos() != entrada.size() ? EIO : trabalho->transfere(SistemaImpressao::FormatoRaw, dados);
    }
    if (erro != 0) {
        relata(Etiquetas::tr("Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => ")
               + QString::number(erro));
        return erro;
    }
    // Scheduling is the last stage; a non-zero result from it is reported and returned as the
    // error code.
    erro = trabalho->escalona();
    if (erro != 0) {
        relata(Etiquetas::tr("Problemas ao escalonar impressão na fila de Impressão!\r\rCódigo Técnico do Erro => ")
               + QString::number(erro));
        return erro;
    }
    return 0;
}

QString PastaArquivoImpressao()
{
    // Label data is the user's alone: never a shared folder of the machine.
    for (const auto local : {QStandardPaths::RuntimeLocation, QStandardPaths::CacheLocation}) {
        const QString base = QStandardPaths::writableLocation(local);
        // A location that is not set or cannot be created is skipped, so the cache folder is tried
        // when the runtime folder is unusable.
        if (base.isEmpty() || !QDir().mkpath(base))
            continue;
        const QString pasta = base + QStringLiteral("/NORDA");
        if (pastaPrivada(pasta))
            return pasta + QLatin1Char('/');
    }
    // Reached only when neither location gives a private NORDA folder.
    throw ModuleError(Etiquetas::tr("Não foi possível preparar a pasta privada dos arquivos de impressão."));
}

TArquivoImpressao::TArquivoImpressao(const QString &numeroCaixa, const QString &pasta)
    : m_codificador(QStringConverter::System)
{
    QString base = pasta;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    base += QStringLiteral("etiqueta_") + nomeSeguro(numeroCaixa);
    QString caminho = base;
    // Up to 11 time-stamped names are tried after the plain name, and the 12th existing name
    // throws; names built in the same second are identical.
    for (int tentativa = 0; QFileInfo::exists(caminho); ++tentativa) {
        if (tentativa == 11)
            throw ModuleError(Etiquetas::tr("O arquivo de impressão \"") + caminho + Etiquetas::tr("\" já existe!"));
        caminho = base + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    m_arquivo.setFileName(caminho);
    // NewOnly makes the open fail if a file of that name appeared after the existence check, so an
    // existing file is never reused or truncated.
    if (!m_arquivo.open(QIODevice::ReadWrite | QIODevice::NewOnly))
        throw ModuleError(Etiquetas::tr("Problemas ao criar o arquivo de impressão \"") + caminho + QStringLiteral("\"!"));
    m_caminho = caminho;
}

TArquivoImpressao::~TArquivoImpressao()
{
    // The file is deleted by path when this object goes; m_caminho is set only after a successful
    // open.
    m_arquivo.close();
    if (!m_caminho.isEmpty())
        QFile::remove(m_caminho);
}

void TArquivoImpressao::escreveLinha(const QString &linha)
{
    // Each line ends with LF only, in the system code page; EnviaArquivoPorta removes these breaks
    // again when it sends the file.
    m_arquivo.write(m_codificador.encode(linha + QLatin1Char('\n')));
}

void TArquivoImpressao::fecha()
{
    if (!m_arquivo.isOpen())
        return;
    // Only a failed flush or a file error throws; the handle stays open so the outputs can seek
    // back and read the same file.
    const bool gravou = m_arquivo.flush() && m_arquivo.error() == QFileDevice::NoError;
    if (!gravou)
        throw ModuleError(Etiquetas::tr("Problemas ao gravar o arquivo de impressão \"") + m_caminho + QStringLiteral("\"!"));
}

TFixCriticalSection &SecaoCriticaImpressao()
{
    // A function-local static, constructed on first use; every caller gets the same lock object.
    static TFixCriticalSection secao;
    return secao;
}

void EnviaLinhasEstacao(const QStringList &linhas, const QString &porta)
{
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + QLatin1String(QuebraLinha);
    // TSPRN is printed as a UTF-8 document; other ports get the system code page through
    // escrevePorta, where PRN becomes a raw job on the default queue.
    const int etapa = porta == QLatin1String("TSPRN") ? imprimeTextoDocumento(texto.toUtf8())
                                                      : escrevePorta(porta, codificaSistema(texto));
    switch (etapa) {
    case 0: return;
    case 1: throw ModuleError(Etiquetas::tr("Problemas ao abrir a porta ") + porta + Etiquetas::tr(" da impressora !"));
    case 2: throw ModuleError(Etiquetas::tr("Problemas ao enviar dados para a impressora !"));
    default: throw ModuleError(Etiquetas::tr("Problemas ao fechar a conexão com a impressora !"));
    }
}
