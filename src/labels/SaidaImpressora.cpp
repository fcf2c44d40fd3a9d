#include "SaidaImpressora.h"

#include "SistemaImpressao.h"
#include "data/ModuleError.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

std::mutex g_impressoraMutex;
QString g_impressoraAtual;

// The system code page of the workstation (the locale's encoding).
QByteArray codificaSistema(const QString &texto)
{
    QStringEncoder codificador(QStringConverter::System);
    return codificador.encode(texto);
}

// Prints text as a plain document on the current printer. Returns the failed stage:
// 0 done, 1 no printer or no job, 2 data not sent, 3 job not scheduled.
int imprimeTextoDocumento(const QByteArray &dados)
{
    SistemaImpressao &sistema = SistemaImpressaoAtual();
    const QString impressora = ImpressoraAtual();
    if (impressora.isEmpty() || !sistema.existe(impressora))
        return 1;
    int erro = 0;
    auto trabalho = sistema.criaTrabalho(impressora, QStringLiteral("Etiqueta"), &erro);
    if (!trabalho)
        return 1;
    if (trabalho->transfere(SistemaImpressao::FormatoTexto, dados) != 0)
        return 2;
    if (trabalho->escalona() != 0)
        return 3;
    return 0;
}

// Opens a port name as a file or device and writes the bytes. 0 done, 1 not opened,
// 2 not written, 3 not closed cleanly.
int escrevePorta(const QString &porta, const QByteArray &dados)
{
    QFile arquivo(porta);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return 1;
    if (arquivo.write(dados) != dados.size())
        return 2;
    arquivo.close();
    return arquivo.error() == QFileDevice::NoError ? 0 : 3;
}

QString nomeSeguro(const QString &numeroCaixa)
{
    // The label number names a file inside the print-file folder and nowhere else.
    QString nome = numeroCaixa;
    for (QChar &c : nome)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            c = QLatin1Char('_');
    return nome;
}

} // namespace

TipoPorta ClassificaPorta(const QString &porta)
{
    if (porta.toUpper() == QLatin1String("GENERIC"))
        return TipoPorta::Generic;
    if (porta == QLatin1String("TSPRN"))
        return TipoPorta::Tsprn;
    if (porta == QLatin1String("PRN"))
        return TipoPorta::Prn;
    return TipoPorta::Arquivo;
}

QString ImpressoraAtual()
{
    {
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

bool ImprimeRawSpooler(const QString &nomeImpressora, const QString &dados)
{
    SistemaImpressao &sistema = SistemaImpressaoAtual();
    const QString procurado = nomeImpressora.toUpper();
    QString impressora;
    for (const QString &nome : sistema.impressoras()) {
        if (nome.toUpper().contains(procurado)) {
            impressora = nome;
            DefineImpressoraAtual(nome);
            break;
        }
    }
    if (impressora.isEmpty())
        impressora = ImpressoraAtual();
    if (impressora.isEmpty() || !sistema.existe(impressora))
        return false;
    int erro = 0;
    auto trabalho = sistema.criaTrabalho(impressora, QStringLiteral("Spooler Document Name"), &erro);
    if (!trabalho)
        return false;
    if (trabalho->transfere(SistemaImpressao::FormatoRaw, dados.toUtf8()) != 0)
        return false;
    return trabalho->escalona() == 0;
}

void EnviaTextoImpressora(const QString &texto, const QString &porta, bool /*unicode*/)
{
    if (texto.trimmed().isEmpty())
        return;
    bool enviado = false;
    switch (ClassificaPorta(porta)) {
    case TipoPorta::Generic:
        enviado = ImprimeRawSpooler(QStringLiteral("Generic"), texto);
        break;
    case TipoPorta::Tsprn:
        enviado = imprimeTextoDocumento(texto.toUtf8() + QuebraLinha) == 0;
        break;
    case TipoPorta::Prn:
    case TipoPorta::Arquivo:
        enviado = escrevePorta(porta, texto.toUtf8() + QuebraLinha) == 0;
        break;
    }
    if (!enviado)
        throw ModuleError(Etiquetas::tr("Problemas ao abrir conexão com a porta ") + porta + Etiquetas::tr(" da impressora !"));
}

int EnviaArquivoPorta(const QString &arquivo, const QString &porta, const TReportaMensagem &reporta, bool *somErro)
{
    if (somErro)
        *somErro = false;
    if (!QFileInfo::exists(arquivo)) {
        if (somErro)
            *somErro = true;
        return 1;
    }
    auto relata = [&](const QString &texto) {
        if (somErro)
            *somErro = true;
        if (reporta)
            reporta(TMensagemEtiqueta{texto, 20, true});
        return 1;
    };

    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        return relata(Etiquetas::tr("Problemas ao acessar o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
    const QByteArray bruto = entrada.readAll();
    if (entrada.error() != QFileDevice::NoError)
        return relata(Etiquetas::tr("Problemas ao ler o arquivo de impressão \"") + arquivo + QStringLiteral("\"!"));
    entrada.close();
    QStringDecoder decodificador(QStringConverter::System);
    QString texto = decodificador.decode(bruto);
    texto.remove(QLatin1Char('\r'));
    texto.remove(QLatin1Char('\n'));
    if (texto.isEmpty())
        return 0;

    const QString falhaAbrir = Etiquetas::tr("Problemas ao abrir a porta ") + porta + Etiquetas::tr(" da impressora !");
    int etapa = 0;
    switch (ClassificaPorta(porta)) {
    case TipoPorta::Generic:
        if (!ImprimeRawSpooler(porta, texto))
            return relata(Etiquetas::tr("Problemas ao abrir conexão com a porta ") + porta + Etiquetas::tr(" da impressora !"));
        return 0;
    case TipoPorta::Tsprn:
    case TipoPorta::Prn:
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
    auto relata = [&](const QString &texto) {
        if (reporta)
            reporta(TMensagemEtiqueta{texto, 9, true});
    };
    SistemaImpressao &sistema = SistemaImpressaoAtual();
    const QString nome = impressora.isEmpty() ? sistema.impressoraPadrao() : impressora;
    if (!sistema.existe(nome)) {
        relata(Etiquetas::tr("Impressora Padrão não localizada !\rCaso não exista impressora Padrão Instale uma ou use "
                  "impressão diretamente para porta da Impressora selecionando por exemplo a porta \"LPT1\"!"));
        return 1;
    }
    int erro = 0;
    auto trabalho = sistema.criaTrabalho(nome, QFileInfo(arquivo).fileName(), &erro);
    if (!trabalho) {
        relata(Etiquetas::tr("Problemas ao adicionar a impressão na fila de Impressão!\r\rCódigo Técnico do Erro => ")
               + QString::number(erro));
        return erro;
    }
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly)) {
        erro = int(entrada.error());
    } else {
        const QByteArray dados = entrada.readAll();
        erro = entrada.error() != QFileDevice::NoError ? int(entrada.error())
                                                       : trabalho->transfere(SistemaImpressao::FormatoRaw, dados);
    }
    if (erro != 0) {
        relata(Etiquetas::tr("Problemas ao transferir dados da impressão para fila de Impressão!\r\rCódigo Técnico do Erro => ")
               + QString::number(erro));
        return erro;
    }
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
    QString pasta = QDir::tempPath() + QStringLiteral("/NORDA/");
    if (!QDir().mkpath(pasta)) {
        pasta = QStringLiteral("/tmp/NORDA/");
        QDir().mkpath(pasta);
    }
    return pasta;
}

TArquivoImpressao::TArquivoImpressao(const QString &numeroCaixa, const QString &pasta)
    : m_codificador(QStringConverter::System)
{
    QString base = pasta;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    base += QStringLiteral("etiqueta_") + nomeSeguro(numeroCaixa);
    QString caminho = base;
    for (int tentativa = 0; QFileInfo::exists(caminho); ++tentativa) {
        if (tentativa == 11)
            throw ModuleError(Etiquetas::tr("O arquivo de impressão \"") + caminho + Etiquetas::tr("\" já existe!"));
        caminho = base + QDateTime::currentDateTime().toString(QStringLiteral("ddMMyy_HH_mm_ss"));
    }
    m_arquivo.setFileName(caminho);
    if (!m_arquivo.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw ModuleError(Etiquetas::tr("Problemas ao criar o arquivo de impressão \"") + caminho + QStringLiteral("\"!"));
    m_caminho = caminho;
}

TArquivoImpressao::~TArquivoImpressao()
{
    m_arquivo.close();
    if (!m_caminho.isEmpty())
        QFile::remove(m_caminho);
}

void TArquivoImpressao::escreveLinha(const QString &linha)
{
    m_arquivo.write(m_codificador.encode(linha + QLatin1Char('\n')));
}

void TArquivoImpressao::fecha()
{
    if (!m_arquivo.isOpen())
        return;
    const bool gravou = m_arquivo.flush() && m_arquivo.error() == QFileDevice::NoError;
    m_arquivo.close();
    if (!gravou)
        throw ModuleError(Etiquetas::tr("Problemas ao gravar o arquivo de impressão \"") + m_caminho + QStringLiteral("\"!"));
}

TFixCriticalSection &SecaoCriticaImpressao()
{
    static TFixCriticalSection secao;
    return secao;
}

void EnviaLinhasEstacao(const QStringList &linhas, const QString &porta)
{
    QString texto;
    for (const QString &linha : linhas)
        texto += linha + QLatin1String(QuebraLinha);
    const int etapa = porta == QLatin1String("TSPRN") ? imprimeTextoDocumento(texto.toUtf8())
                                                      : escrevePorta(porta, codificaSistema(texto));
    switch (etapa) {
    case 0: return;
    case 1: throw ModuleError(Etiquetas::tr("Problemas ao abrir a porta ") + porta + Etiquetas::tr(" da impressora !"));
    case 2: throw ModuleError(Etiquetas::tr("Problemas ao enviar dados para a impressora !"));
    default: throw ModuleError(Etiquetas::tr("Problemas ao fechar a conexão com a impressora !"));
    }
}
