#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSerialPort>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

// Serial settings as the port component keeps them and stores them in PORT.INI.
enum class TStopBits { Um, UmEMeio, Dois };
enum class TParidade { Nenhuma, Impar, Par, Marca, Espaco };
enum class TFluxo { Hardware, Software, Nenhum, Personalizado };

struct TConfiguracaoSerial
{
    QString porta;              // "COM1" or a device path
    qint32 velocidade = 9600;   // bits per second
    int bitsDados = 8;
    TStopBits bitsParada = TStopBits::Um;
    TParidade paridade = TParidade::Nenhuma;
    TFluxo fluxo = TFluxo::Nenhum;
};

// The device path a serial port name stands for: "COMn" is the n-th serial
// device of the machine, a path is taken as it is, any other name lives in /dev.
QString CaminhoPortaSerial(const QString &nome);

// A serial port object of a form: its settings, its component name (the section
// of PORT.INI), NUL discarding, and the data it receives, delivered by signal.
class TComPort : public QObject
{
    Q_OBJECT
public:
    explicit TComPort(const QString &nomeComponente = QString(), QObject *parent = nullptr);
    ~TComPort() override;

    QString nomeComponente() const { return objectName(); }

    TConfiguracaoSerial &configuracao() { return m_config; }
    const TConfiguracaoSerial &configuracao() const { return m_config; }
    QString porta() const { return m_config.porta; }
    void setPorta(const QString &porta) { m_config.porta = porta; }

    // Opens the device of the port name with the settings; false with errorString() on failure.
    bool abre();
    void fecha();
    bool conectado() const { return m_serial.isOpen(); }
    void limpaBuffers();
    QString errorString() const { return m_erro; }

    // Writes bytes to an open port; false when closed or on error.
    bool escreve(const QByteArray &dados);

    // Reads what arrives within ms milliseconds (up to max bytes), bypassing the
    // packet delivery; used by the port scan.
    QByteArray leDireto(int ms, int max);

    // PORT.INI: the basic settings under the component name.
    bool gravaConfiguracao(const QString &arquivo) const;
    bool leConfiguracao(const QString &arquivo);

    bool descartaNulos = true;

signals:
    // Bytes received (NUL bytes removed when descartaNulos).
    void dadosRecebidos(const QByteArray &dados);
    // The port failed while open (device removed, I/O error); it has been closed.
    void portaPerdida(const QString &motivo);

private:
    void lePendentes();
    void trataErro(QSerialPort::SerialPortError erro);

    TConfiguracaoSerial m_config;
    QSerialPort m_serial;
    QString m_erro;
    bool m_entregaSuspensa = false;
};

// Framer that turns a stream into packets between a start and a stop string.
// Empty start and stop strings deliver every received chunk as one packet.
// A frame torn off by a newer one (a start string before the stop string of the
// frame it began) is dropped: the packet starts at the last start string before
// its stop string. With a start string and no stop string a packet ends where the
// next one starts, or when the line stays quiet for intervaloOcioso milliseconds
// (a print-ticket scale sends one packet and nothing after it).
// Text is single-byte (Latin-1), as the devices send it.
class TComDataPacket : public QObject
{
    Q_OBJECT
public:
    explicit TComDataPacket(const QString &nome = QString(), QObject *parent = nullptr);

    // Binds to a port (nullptr unbinds); the buffer is cleared.
    void setComPort(TComPort *porta);
    TComPort *comPort() const { return m_porta; }

    QString startString() const { return QString::fromLatin1(m_inicio); }
    QString stopString() const { return QString::fromLatin1(m_fim); }
    void setStartString(const QString &s) { m_inicio = s.toLatin1(); }
    void setStopString(const QString &s) { m_fim = s.toLatin1(); }
    // Packets carry their start and stop strings (scales) or not (readers).
    bool includeStrings = true;
    // A buffer that grows past this without a complete packet is discarded.
    int tamanhoMaximo = 4096;
    // Quiet time that ends a packet framed by a start string alone.
    int intervaloOcioso = 100;

    void limpaBuffer();
    // Feeds bytes as if they came from the port (used by the port binding).
    void recebe(const QByteArray &dados);

signals:
    void pacote(const QString &texto);

private:
    void emite(const QByteArray &corpo);
    void linhaOciosa();

    QPointer<TComPort> m_porta;
    QMetaObject::Connection m_conexao;
    QByteArray m_inicio, m_fim, m_buffer;
    QTimer m_ocioso;
};

// Client socket of a network scale: reads arrive as text; socket errors are
// silenced (the station shows nothing and keeps running).
class TClientSocket : public QTcpSocket
{
    Q_OBJECT
public:
    explicit TClientSocket(const QString &nome = QString(), QObject *parent = nullptr);

    QString host;
    quint16 port = 0;

    bool ativo() const { return state() == QAbstractSocket::ConnectedState; }
    void abre();   // connects to host:port
    void fecha();  // drops the connection

signals:
    void leitura(const QString &texto);
};
