#include "ComPort.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSettings>

QString CaminhoPortaSerial(const QString &nome)
{
    const QString n = nome.trimmed();
    if (n.isEmpty() || n.startsWith(QLatin1Char('/')))
        return n;
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]{0,2})$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = com.match(n);
    if (m.hasMatch())
        return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
    return QStringLiteral("/dev/") + n;
}

// ---------------------------------------------------------------- TComPort

TComPort::TComPort(const QString &nomeComponente, QObject *parent) : QObject(parent)
{
    setObjectName(nomeComponente);
    connect(&m_serial, &QSerialPort::readyRead, this, [this] { lePendentes(); });
    connect(&m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { trataErro(e); });
}

TComPort::~TComPort()
{
    m_serial.blockSignals(true);
    m_serial.close();
}

bool TComPort::abre()
{
    m_erro.clear();
    if (m_serial.isOpen())
        m_serial.close();
    const QString caminho = CaminhoPortaSerial(m_config.porta);
    if (caminho.isEmpty()) {
        m_erro = tr("Porta não informada.");
        return false;
    }
    m_serial.setPortName(caminho);
    m_serial.setBaudRate(m_config.velocidade);
    m_serial.setDataBits(QSerialPort::DataBits(qBound(5, m_config.bitsDados, 8)));
    // termios has no 1.5 stop bits: two stop bits with five data bits are 1.5 on the line.
    m_serial.setStopBits(m_config.bitsParada == TStopBits::Um ? QSerialPort::OneStop : QSerialPort::TwoStop);
    switch (m_config.paridade) {
    case TParidade::Nenhuma: m_serial.setParity(QSerialPort::NoParity); break;
    case TParidade::Impar: m_serial.setParity(QSerialPort::OddParity); break;
    case TParidade::Par: m_serial.setParity(QSerialPort::EvenParity); break;
    case TParidade::Marca: m_serial.setParity(QSerialPort::MarkParity); break;
    case TParidade::Espaco: m_serial.setParity(QSerialPort::SpaceParity); break;
    }
    switch (m_config.fluxo) {
    case TFluxo::Hardware: m_serial.setFlowControl(QSerialPort::HardwareControl); break;
    case TFluxo::Software: m_serial.setFlowControl(QSerialPort::SoftwareControl); break;
    default: m_serial.setFlowControl(QSerialPort::NoFlowControl); break;
    }
    if (!m_serial.open(QIODevice::ReadWrite)) {
        m_erro = m_serial.errorString();
        m_serial.clearError();
        return false;
    }
    return true;
}

void TComPort::fecha()
{
    if (m_serial.isOpen())
        m_serial.close();
    m_serial.clearError();
}

void TComPort::limpaBuffers()
{
    if (m_serial.isOpen()) {
        m_serial.clear(QSerialPort::AllDirections);
        m_serial.readAll();
    }
}

bool TComPort::escreve(const QByteArray &dados)
{
    if (!m_serial.isOpen())
        return false;
    if (m_serial.write(dados) != dados.size())
        return false;
    m_serial.flush();
    return true;
}

QByteArray TComPort::leDireto(int ms, int max)
{
    if (!m_serial.isOpen())
        return QByteArray();
    m_entregaSuspensa = true;
    QByteArray dados;
    if (m_serial.bytesAvailable() > 0 || m_serial.waitForReadyRead(ms))
        dados = m_serial.read(max);
    m_entregaSuspensa = false;
    if (descartaNulos)
        dados.replace('\0', QByteArray());
    return dados;
}

void TComPort::lePendentes()
{
    if (m_entregaSuspensa || !m_serial.isOpen())
        return;
    QByteArray dados = m_serial.readAll();
    if (descartaNulos)
        dados.replace('\0', QByteArray());
    if (!dados.isEmpty())
        emit dadosRecebidos(dados);
}

void TComPort::trataErro(QSerialPort::SerialPortError erro)
{
    // A device that vanishes or fails while open is closed quietly; errors of
    // opening are reported by abre().
    if (erro == QSerialPort::NoError || !m_serial.isOpen())
        return;
    if (erro == QSerialPort::TimeoutError)
        return;
    const QString motivo = m_serial.errorString();
    m_serial.clearError();
    if (erro == QSerialPort::ResourceError || erro == QSerialPort::ReadError || erro == QSerialPort::WriteError
        || erro == QSerialPort::PermissionError || erro == QSerialPort::DeviceNotFoundError) {
        m_serial.close();
        emit portaPerdida(motivo);
    }
}

// PORT.INI keys and values.
namespace {

const qint32 velocidadesIni[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                 38400, 56000, 57600, 115200, 128000, 256000};

QString textoParidade(TParidade p)
{
    switch (p) {
    case TParidade::Nenhuma: return QStringLiteral("None");
    case TParidade::Impar: return QStringLiteral("Odd");
    case TParidade::Par: return QStringLiteral("Even");
    case TParidade::Marca: return QStringLiteral("Mark");
    case TParidade::Espaco: return QStringLiteral("Space");
    }
    return QStringLiteral("None");
}

QString textoFluxo(TFluxo f)
{
    switch (f) {
    case TFluxo::Hardware: return QStringLiteral("Hardware");
    case TFluxo::Software: return QStringLiteral("Software");
    case TFluxo::Nenhum: return QStringLiteral("None");
    case TFluxo::Personalizado: return QStringLiteral("Custom");
    }
    return QStringLiteral("None");
}

QString secao(const QString &nome)
{
    // Port objects without a component name share one section.
    return nome.isEmpty() ? QStringLiteral("ComPort") : nome;
}

} // namespace

bool TComPort::gravaConfiguracao(const QString &arquivo) const
{
    QSettings ini(arquivo, QSettings::IniFormat);
    ini.beginGroup(secao(objectName()));
    ini.setValue(QStringLiteral("Port"), m_config.porta);
    bool padrao = false;
    for (qint32 v : velocidadesIni)
        padrao = padrao || v == m_config.velocidade;
    if (padrao) {
        ini.setValue(QStringLiteral("BaudRate"), QString::number(m_config.velocidade));
        ini.remove(QStringLiteral("CustomBaudRate"));
    } else {
        ini.setValue(QStringLiteral("BaudRate"), QStringLiteral("Custom"));
        ini.setValue(QStringLiteral("CustomBaudRate"), QString::number(m_config.velocidade));
    }
    const char *parada = m_config.bitsParada == TStopBits::Um ? "1"
                         : m_config.bitsParada == TStopBits::UmEMeio ? "1.5" : "2";
    ini.setValue(QStringLiteral("StopBits"), QString::fromLatin1(parada));
    ini.setValue(QStringLiteral("DataBits"), QString::number(m_config.bitsDados));
    ini.setValue(QStringLiteral("Parity"), textoParidade(m_config.paridade));
    ini.setValue(QStringLiteral("FlowControl"), textoFluxo(m_config.fluxo));
    ini.endGroup();
    ini.sync();
    return ini.status() == QSettings::NoError;
}

bool TComPort::leConfiguracao(const QString &arquivo)
{
    QSettings ini(arquivo, QSettings::IniFormat);
    if (ini.status() != QSettings::NoError)
        return false;
    ini.beginGroup(secao(objectName()));
    if (!ini.contains(QStringLiteral("Port"))) {
        ini.endGroup();
        return false;
    }
    // Unknown values leave the setting as it was.
    m_config.porta = ini.value(QStringLiteral("Port")).toString();
    const QString baud = ini.value(QStringLiteral("BaudRate")).toString();
    bool ok = false;
    if (baud == QLatin1String("Custom")) {
        const qint32 v = ini.value(QStringLiteral("CustomBaudRate")).toString().toInt(&ok);
        if (ok && v > 0)
            m_config.velocidade = v;
    } else {
        const qint32 v = baud.toInt(&ok);
        for (qint32 p : velocidadesIni)
            if (ok && p == v)
                m_config.velocidade = v;
    }
    const QString parada = ini.value(QStringLiteral("StopBits")).toString();
    if (parada == QLatin1String("1"))
        m_config.bitsParada = TStopBits::Um;
    else if (parada == QLatin1String("1.5"))
        m_config.bitsParada = TStopBits::UmEMeio;
    else if (parada == QLatin1String("2"))
        m_config.bitsParada = TStopBits::Dois;
    const int dados = ini.value(QStringLiteral("DataBits")).toString().toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        m_config.bitsDados = dados;
    const QString par = ini.value(QStringLiteral("Parity")).toString();
    for (TParidade p : {TParidade::Nenhuma, TParidade::Impar, TParidade::Par, TParidade::Marca, TParidade::Espaco})
        if (par == textoParidade(p))
            m_config.paridade = p;
    const QString fluxo = ini.value(QStringLiteral("FlowControl")).toString();
    for (TFluxo f : {TFluxo::Hardware, TFluxo::Software, TFluxo::Nenhum, TFluxo::Personalizado})
        if (fluxo == textoFluxo(f))
            m_config.fluxo = f;
    ini.endGroup();
    return true;
}

// ---------------------------------------------------------------- TComDataPacket

TComDataPacket::TComDataPacket(const QString &nome, QObject *parent) : QObject(parent)
{
    setObjectName(nome);
    m_ocioso.setSingleShot(true);
    connect(&m_ocioso, &QTimer::timeout, this, &TComDataPacket::linhaOciosa);
}

void TComDataPacket::setComPort(TComPort *porta)
{
    if (m_conexao)
        disconnect(m_conexao);
    m_porta = porta;
    limpaBuffer();
    if (porta)
        m_conexao = connect(porta, &TComPort::dadosRecebidos, this, &TComDataPacket::recebe);
}

void TComDataPacket::limpaBuffer()
{
    m_buffer.clear();
    m_ocioso.stop();
}

void TComDataPacket::emite(const QByteArray &corpo)
{
    QByteArray texto = includeStrings ? m_inicio + corpo + m_fim : corpo;
    emit pacote(QString::fromLatin1(texto));
}

void TComDataPacket::recebe(const QByteArray &dados)
{
    m_ocioso.stop();
    if (m_inicio.isEmpty() && m_fim.isEmpty()) {
        if (!dados.isEmpty())
            emit pacote(QString::fromLatin1(dados));
        return;
    }
    m_buffer += dados;
    // Packets are cut out one by one; emitting may re-enter (a handler that runs
    // the message loop), so the buffer is updated before each signal.
    for (;;) {
        if (!m_inicio.isEmpty()) {
            const int ini = m_buffer.indexOf(m_inicio);
            if (ini < 0) {
                // Keep a tail that may be the beginning of a start string.
                m_buffer = m_buffer.right(m_inicio.size() - 1);
                return;
            }
            m_buffer.remove(0, ini);
            const int desde = m_inicio.size();
            const int fim = m_fim.isEmpty() ? m_buffer.indexOf(m_inicio, desde) : m_buffer.indexOf(m_fim, desde);
            if (fim < 0)
                break;
            // The frame begins at the last start string before its end: a frame
            // torn off by a newer one must not be glued onto it.
            const int comeco = m_fim.isEmpty() ? 0 : int(m_buffer.lastIndexOf(m_inicio, fim - desde));
            const QByteArray corpo = m_buffer.mid(comeco + desde, fim - comeco - desde);
            // Without a stop string a packet ends where the next one starts.
            m_buffer.remove(0, m_fim.isEmpty() ? fim : fim + m_fim.size());
            emite(corpo);
        } else {
            const int fim = m_buffer.indexOf(m_fim);
            if (fim < 0)
                break;
            const QByteArray corpo = m_buffer.left(fim);
            m_buffer.remove(0, fim + m_fim.size());
            emite(corpo);
        }
    }
    if (m_buffer.size() > tamanhoMaximo)
        m_buffer.clear();
    if (!m_inicio.isEmpty() && m_fim.isEmpty() && m_buffer.size() > m_inicio.size())
        m_ocioso.start(intervaloOcioso);
}

void TComDataPacket::linhaOciosa()
{
    // Start string alone: the last packet ends when the line goes quiet.
    if (m_inicio.isEmpty() || !m_fim.isEmpty() || !m_buffer.startsWith(m_inicio) || m_buffer.size() <= m_inicio.size())
        return;
    const QByteArray corpo = m_buffer.mid(m_inicio.size());
    m_buffer.clear();
    emite(corpo);
}

// ---------------------------------------------------------------- TClientSocket

TClientSocket::TClientSocket(const QString &nome, QObject *parent) : QTcpSocket(parent)
{
    setObjectName(nome);
    connect(this, &QTcpSocket::readyRead, this, [this] {
        const QByteArray dados = readAll();
        if (!dados.isEmpty())
            emit leitura(QString::fromLatin1(dados));
    });
}

void TClientSocket::abre()
{
    connectToHost(host, port);
}

void TClientSocket::fecha()
{
    abort();
}
