// Scales and readers on real ports: pseudo-terminals for serial devices, a local
// TCP server for network scales, PORT.INI on disk.
#include "DeviceTestSupport.h"
#include "support/ModuleFixture.h"

#include "devices/ComPort.h"
#include "devices/DispositivosBalanca.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "data/Query.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

TParametrizacaoPeriferico balancaSerial(const QString &porta)
{
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.balancaComunicacao = QStringLiteral("S");
    p.PortaComunicacao = porta;
    p.BitsSegundos = 9600;
    p.BitsDados = 8;
    p.BitsParada = 1;
    p.CaracterInicio = 2;
    p.CaracterFim = 3;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    return p;
}

// A serial scale: framed packets through the scale packet component into the parser,
// with garbage, NUL bytes and split packets on the line; then the device vanishes.
TEST(PortasSeriais, BalancaEntregaPacotesAoLeitor)
{
    AmbienteDispositivos ambiente;
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TParametrizacaoPeriferico p = balancaSerial(pty.path());
    TComPort porta(QStringLiteral("ComPortBalanca"));
    TComDataPacket pacote;
    pacote.setComPort(&porta);
    TDispositivosBalanca configura;   // framing from the record's character codes
    configura.ConfiguraPacoteBalanca(p);
    pacote.setStartString(configura.ComDataPacketBalanca()->startString());
    pacote.setStopString(configura.ComDataPacketBalanca()->stopString());
    ASSERT_TRUE(AbreBalanca(&porta, p));
    EXPECT_TRUE(porta.conectado());

    AjustaSeparadoresDecimais();
    TBalanca balanca;
    balanca.Configura(p);
    QStringList pacotes;
    QObject::connect(&pacote, &TComDataPacket::pacote, [&](const QString &t) {
        pacotes << t;
        balanca.processarString(t);
    });
    pty.escreve(QByteArray("ruido\x02" "E01", 9));
    pty.escreve(QByteArray("2\0" "340\x03\x02" "O0", 9));
    ASSERT_TRUE(EsperaAte([&] { return pacotes.size() == 1; }));
    EXPECT_EQ(pacotes.first(), QStringLiteral("\x02" "E012340\x03"));
    EXPECT_DOUBLE_EQ(balanca.Peso(), 12.34);
    EXPECT_TRUE(balanca.PesoEstavel());
    pty.escreve(QByteArray("05000\x03"));
    ASSERT_TRUE(EsperaAte([&] { return pacotes.size() == 2; }));
    EXPECT_DOUBLE_EQ(balanca.Peso(), 5.0);
    EXPECT_FALSE(balanca.PesoEstavel());
    // Garbage between frames changes nothing.
    pty.escreve(QByteArray("\x02" "E-1x\x03"));
    ASSERT_TRUE(EsperaAte([&] { return pacotes.size() == 3; }));
    EXPECT_DOUBLE_EQ(balanca.Peso(), 5.0);

    // The device goes away: the port is closed quietly.
    QSignalSpy perdida(&porta, &TComPort::portaPerdida);
    pty.fecha();
    EXPECT_TRUE(EsperaAte([&] { return !porta.conectado(); }));
    EXPECT_EQ(perdida.count(), 1);
    FechaDispositivo(&porta);
    EXPECT_TRUE(ambiente.avisos.isEmpty());
}

// Print-ticket scale: the read command goes out on the scale port and the answer is stable.
TEST(PortasSeriais, ProtocoloPrt1ComandoDeLeitura)
{
    AmbienteDispositivos ambiente;
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TParametrizacaoPeriferico p = balancaSerial(pty.path());
    p.ComandoLeituraPrix = 5;
    p.protocoloBalancaPrix = 1;
    p.UtilizaEstabilizacaoBalanca = 0;
    TDispositivosBalanca d;
    TComPort porta;
    EXPECT_FALSE(EnviaComandoLeitura(d.ComDataPacketBalanca(), p));   // not bound
    d.ComDataPacketBalanca()->setComPort(&porta);
    d.ConfiguraPacoteBalanca(p);
    EXPECT_FALSE(EnviaComandoLeitura(d.ComDataPacketBalanca(), p));   // not open
    ASSERT_TRUE(AbreBalanca(&porta, p));

    AjustaSeparadoresDecimais();
    TBalanca balanca;
    balanca.Configura(p);
    QObject::connect(&d, &TDispositivosBalanca::pacoteBalanca, [&](const QString &t) { balanca.processarString(t); });
    ASSERT_TRUE(EnviaComandoLeitura(d.ComDataPacketBalanca(), p));
    EXPECT_EQ(pty.le(2000), QByteArray("\x05"));
    pty.escreve("\x02" "O007500\x03");
    ASSERT_TRUE(EsperaAte([&] { return balanca.StringProcessada(); }));
    EXPECT_DOUBLE_EQ(balanca.Peso(), 7.5);
    EXPECT_TRUE(balanca.PesoEstavel());
}

// A serial reader: codes arrive without their start and stop strings.
TEST(PortasSeriais, LeitorDeCodigoDeBarras)
{
    AmbienteDispositivos ambiente;
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TParametrizacaoPeriferico p;
    p.Parametrizado = true;
    p.TipoLeitor = QStringLiteral("S");
    p.PortaComunicacaoLeitor = pty.path();
    p.StringInicioLeitor = QStringLiteral("\x02");
    p.StringFimLeitor = QStringLiteral("\r\n");
    p.BitsSegundosLeitor = 115200;   // beyond the reader table: the speed stays
    p.BitsDadosLeitor = 7;
    p.BitsParadaLeitor = 2;
    p.ParidadeLeitor = ppPar;
    TComPort porta(QStringLiteral("ComPortLeitor"));
    TComDataPacket pacote(QStringLiteral("DataPacketLeitor"));
    QStringList codigos;
    QObject::connect(&pacote, &TComDataPacket::pacote, [&](const QString &t) { codigos << t; });
    ASSERT_TRUE(AbrePortaLeitor(&porta, &pacote, p));
    EXPECT_EQ(pacote.comPort(), &porta);
    EXPECT_EQ(porta.configuracao().velocidade, 9600);
    EXPECT_EQ(porta.configuracao().bitsDados, 7);
    EXPECT_EQ(porta.configuracao().bitsParada, TStopBits::Dois);
    EXPECT_EQ(porta.configuracao().paridade, TParidade::Par);
    pty.escreve(QByteArray("\x02" "R123456789012345\r\n\x02" "78912345\0" "6\r\n", 32));
    ASSERT_TRUE(EsperaAte([&] { return codigos.size() == 2; }));
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("R123456789012345"), QStringLiteral("789123456")}));

    // Not a serial port object.
    QObject outro;
    EXPECT_FALSE(AbrePortaLeitor(&outro, &pacote, p));
    ASSERT_EQ(ambiente.avisos.size(), 1);
    EXPECT_EQ(ambiente.avisos.first(),
              QStringLiteral(".:: Advertência ::.|Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
}

TEST(PortasSeriais, PortaInexistenteAvisa)
{
    AmbienteDispositivos ambiente;
    TParametrizacaoPeriferico p = balancaSerial(QStringLiteral("/nao/existe/balanca"));
    TComPort porta;
    EXPECT_FALSE(AbreBalanca(&porta, p));
    EXPECT_FALSE(porta.conectado());
    ASSERT_EQ(ambiente.avisos.size(), 1);
    EXPECT_EQ(ambiente.avisos.first(),
              QStringLiteral(".:: Advertência ::.|Porta de Comunicação parametrizada \"/nao/existe/balanca\" não existe ou está indisponível."));
    EXPECT_FALSE(PortaDisponivel(QString()));
    EXPECT_FALSE(PortaDisponivel(QStringLiteral("/nao/existe")));

    QObject outro;
    EXPECT_FALSE(AbreBalanca(&outro, p));
    EXPECT_EQ(ambiente.avisos.size(), 2);
}

// Without a parameter row and without PORT.INI nothing opens and nothing is said.
TEST(PortasSeriais, SemParametrosNemPortIni)
{
    AmbienteDispositivos ambiente;
    TParametrizacaoPeriferico p;
    TComPort porta(QStringLiteral("ComPortBalanca"));
    EXPECT_FALSE(AbreBalanca(&porta, p));
    EXPECT_TRUE(ambiente.avisos.isEmpty());
    EXPECT_FALSE(QFile::exists(ambiente.portIni()));
}

// Settings stored when a port closes and read back by a port of the same name.
TEST(PortasSeriais, PortIniGravadoELido)
{
    AmbienteDispositivos ambiente;
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TParametrizacaoPeriferico p = balancaSerial(pty.path());
    p.BitsSegundos = 19200;
    p.BitsDados = 7;
    p.BitsParada = 1.2;           // anything but 1 and 1.5: two
    p.Paridade = ppMarca;
    p.ControleFluxo = cfSoftware;
    TComPort porta(QStringLiteral("ComPortLeitor"));
    ASSERT_TRUE(AbreBalanca(&porta, p));
    FechaDispositivo(&porta);
    EXPECT_FALSE(porta.conectado());

    QSettings ini(ambiente.portIni(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("ComPortLeitor"));
    EXPECT_EQ(ini.value(QStringLiteral("Port")).toString(), pty.path());
    EXPECT_EQ(ini.value(QStringLiteral("BaudRate")).toString(), QStringLiteral("19200"));
    EXPECT_FALSE(ini.contains(QStringLiteral("CustomBaudRate")));
    EXPECT_EQ(ini.value(QStringLiteral("StopBits")).toString(), QStringLiteral("2"));
    EXPECT_EQ(ini.value(QStringLiteral("DataBits")).toString(), QStringLiteral("7"));
    EXPECT_EQ(ini.value(QStringLiteral("Parity")).toString(), QStringLiteral("Mark"));
    EXPECT_EQ(ini.value(QStringLiteral("FlowControl")).toString(), QStringLiteral("Software"));
    ini.endGroup();

    // A reader without parameter row takes its port from PORT.INI.
    TParametrizacaoPeriferico semLinha;
    TComPort leitor(QStringLiteral("ComPortLeitor"));
    TComDataPacket pacote;
    ASSERT_TRUE(AbrePortaLeitor(&leitor, &pacote, semLinha));
    EXPECT_EQ(semLinha.PortaComunicacaoLeitor, pty.path());
    EXPECT_EQ(leitor.configuracao().velocidade, 19200);
    EXPECT_EQ(leitor.configuracao().paridade, TParidade::Marca);
    EXPECT_EQ(leitor.configuracao().fluxo, TFluxo::Software);
    FechaDispositivo(&leitor);

    // Speeds outside the table are stored as "Custom"; 1.5 stop bits keep their text.
    TComPort outra(QStringLiteral("ComPort3"));
    outra.configuracao().porta = QStringLiteral("COM2");
    outra.configuracao().velocidade = 9601;
    outra.configuracao().bitsParada = TStopBits::UmEMeio;
    GravaConfiguracaoPorta(&outra, QString(), QStringLiteral("PORT.INI"));
    TComPort relida(QStringLiteral("ComPort3"));
    ASSERT_TRUE(LeConfiguracaoPorta(&relida));
    EXPECT_EQ(relida.configuracao().porta, QStringLiteral("COM2"));
    EXPECT_EQ(relida.configuracao().velocidade, 9601);
    EXPECT_EQ(relida.configuracao().bitsParada, TStopBits::UmEMeio);
    QSettings ini2(ambiente.portIni(), QSettings::IniFormat);
    EXPECT_EQ(ini2.value(QStringLiteral("ComPort3/BaudRate")).toString(), QStringLiteral("Custom"));
    EXPECT_EQ(ini2.value(QStringLiteral("ComPort3/CustomBaudRate")).toString(), QStringLiteral("9601"));
    EXPECT_EQ(ini2.value(QStringLiteral("ComPort3/StopBits")).toString(), QStringLiteral("1.5"));
    // Both sections are there.
    EXPECT_TRUE(ini2.contains(QStringLiteral("ComPortLeitor/Port")));
}

// A scale framed by a start character alone (a print-ticket scale): its one packet is
// delivered when the line goes quiet, not held until a next packet that never comes.
TEST(PortasSeriais, PacoteSemFimEntregueQuandoALinhaSilencia)
{
    AmbienteDispositivos ambiente;
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TComPort porta;
    porta.setPorta(pty.path());
    TComDataPacket pacote;
    pacote.setComPort(&porta);
    pacote.setStartString(QStringLiteral("\x02"));
    QStringList pacotes;
    QObject::connect(&pacote, &TComDataPacket::pacote, [&](const QString &t) { pacotes << t; });
    ASSERT_TRUE(porta.abre()) << qPrintable(porta.errorString());
    pty.escreve("\x02" "E001234");
    ASSERT_TRUE(EsperaAte([&] { return pacotes.size() == 1; }, 5000));
    EXPECT_EQ(pacotes.first(), QStringLiteral("\x02" "E001234"));
    // The next weighing is again one packet of its own.
    pty.escreve("\x02" "E002500");
    ASSERT_TRUE(EsperaAte([&] { return pacotes.size() == 2; }, 5000));
    EXPECT_EQ(pacotes.last(), QStringLiteral("\x02" "E002500"));
}

TEST(PortasSeriais, VelocidadeForaDaTabelaMantem)
{
    AmbienteDispositivos ambiente;
    Pty pty;
    ASSERT_TRUE(pty.ok());
    TParametrizacaoPeriferico p = balancaSerial(pty.path());
    p.BitsSegundos = 9601;
    p.BitsDados = 9;
    TComPort porta;
    porta.configuracao().velocidade = 4800;
    ASSERT_TRUE(AbreBalanca(&porta, p));
    EXPECT_EQ(porta.configuracao().velocidade, 4800);
    EXPECT_EQ(porta.configuracao().bitsDados, 8);
    EXPECT_EQ(porta.configuracao().bitsParada, TStopBits::Um);
}

// ---------------------------------------------------------------- network scale

TEST(BalancaRede, PacotesDeUmServidorTcp)
{
    AmbienteDispositivos ambiente;
    QTcpServer servidor;
    ASSERT_TRUE(servidor.listen(QHostAddress::LocalHost, 0));
    TParametrizacaoPeriferico p = balancaSerial(QString());
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = qint32(servidor.serverPort());

    TDispositivosBalanca d;
    QStringList leituras;
    QObject::connect(&d, &TDispositivosBalanca::leituraRede, [&](const QString &t) { leituras << t; });
    d.AbreBalancaSelecionada(p, 0, 1);
    ASSERT_TRUE(d.ssClientBalanca()->ativo());
    ASSERT_TRUE(EsperaAte([&] { return servidor.hasPendingConnections(); }));
    QTcpSocket *balanca = servidor.nextPendingConnection();

    AjustaSeparadoresDecimais();
    TBalanca parser;
    parser.Configura(p);
    balanca->write("\x02" "E012340\x03");
    balanca->flush();
    ASSERT_TRUE(EsperaAte([&] { return !leituras.isEmpty(); }));
    parser.processarString(leituras.join(QString()));
    EXPECT_DOUBLE_EQ(parser.Peso(), 12.34);
    EXPECT_TRUE(parser.PesoEstavel());

    // Opening again while connected does nothing; the scale hanging up raises nothing.
    d.AbreBalancaSelecionada(p, 0, 1);
    EXPECT_TRUE(d.ssClientBalanca()->ativo());
    balanca->disconnectFromHost();
    EXPECT_TRUE(EsperaAte([&] { return !d.ssClientBalanca()->ativo(); }));
    EXPECT_TRUE(ambiente.avisos.isEmpty());
}

TEST(BalancaRede, SemServidorAvisaAposAEspera)
{
    AmbienteDispositivos ambiente;
    QTcpServer ocupado;
    ASSERT_TRUE(ocupado.listen(QHostAddress::LocalHost, 0));
    const quint16 porta = ocupado.serverPort();
    ocupado.close();   // nothing listens there any more
    TParametrizacaoPeriferico p;
    p.balancaComunicacao = QStringLiteral("I");
    p.balancaIP = QStringLiteral("127.0.0.1");
    p.balancaIpPorta = porta;
    TDispositivosBalanca d;
    d.AbreBalancaSelecionada(p, 0, 1);
    EXPECT_FALSE(d.ssClientBalanca()->ativo());
    ASSERT_EQ(ambiente.avisos.size(), 1);
    EXPECT_EQ(ambiente.avisos.first(),
              QStringLiteral(".:: Advertência ::.|Porta de Comunicação parametrizada \"127.0.0.1:%1\" não existe ou está indisponível.")
                  .arg(porta));

    // No address at all: the opening itself is refused.
    ambiente.avisos.clear();
    TClientSocket socket;
    p.balancaIP.clear();
    EXPECT_FALSE(AbreBalanca(&socket, p));
    ASSERT_EQ(ambiente.avisos.size(), 1);
    EXPECT_TRUE(ambiente.avisos.first().contains(QStringLiteral("Não foi possível abrir a porta de comunicação \":")));
}

// A port number the socket cannot hold is refused with the reason, not wrapped to another port.
TEST(BalancaRede, PortaForaDoIntervaloRecusada)
{
    struct Caso { qint32 porta; QString motivo; };
    const Caso casos[] = {
        {70000, QStringLiteral("A porta TCP deve estar entre 1 e 65535.")},
        {65536, QStringLiteral("A porta TCP deve estar entre 1 e 65535.")},
        {-5, QStringLiteral("A porta TCP deve estar entre 1 e 65535.")},
        {0, QStringLiteral("Endereço ou porta da balança não informados.")},
    };
    for (const Caso &c : casos) {
        AmbienteDispositivos ambiente;
        TParametrizacaoPeriferico p;
        p.balancaComunicacao = QStringLiteral("I");
        p.balancaIP = QStringLiteral("127.0.0.1");
        p.balancaIpPorta = c.porta;
        TDispositivosBalanca d;
        d.AbreBalancaSelecionada(p, 0, 1);
        EXPECT_EQ(d.ssClientBalanca()->state(), QAbstractSocket::UnconnectedState) << c.porta;
        ASSERT_EQ(ambiente.avisos.size(), 1) << c.porta;   // no second warning about a wrapped port
        EXPECT_EQ(ambiente.avisos.first(),
                  QStringLiteral(".:: Advertência ::.|Não foi possível abrir a porta de comunicação \"127.0.0.1:%1\r%2")
                      .arg(c.porta).arg(c.motivo));
    }
}

// ---------------------------------------------------------------- the station's scale on the database

class BalancaDaEstacaoTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_TRUE(pty.ok());
        db->exec(QStringLiteral(R"(
INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, caracter_estab,
    tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, bits_segundos)
VALUES (800, 1, 'ESTACAO-PTY', 'E', 6, 3, 2, 3, 3, 2, 9600);
INSERT INTO norda_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao,
    comunicacao, porta, detectar_porta_serial)
VALUES (801, 800, 1, 'S', '%1', 1), (802, 800, 0, 'S', '%2', 0);
)").arg(QStringLiteral("/nao/existe/balanca"), pty.path()));
    }
    Pty pty;
};

// The default scale is configured on a port that does not answer; the scan finds
// the scale on another configured device path and stores it.
TEST_F(BalancaDaEstacaoTest, DetectaPortaEGravaAEncontrada)
{
    AmbienteDispositivos ambiente;
    TDispositivosBalanca d;
    TParametrizacaoPeriferico p;
    d.MontaListaBalancas(1, QStringLiteral("ESTACAO-PTY"), p);
    ASSERT_EQ(d.FListaDeBalanca().size(), 2);
    // Ports in order: "/dev/pts/N" (802) then "/nao/existe/balanca" (801).
    p = CarregaParametrosPerifericoPadrao(1, QStringLiteral("ESTACAO-PTY"));
    ASSERT_EQ(p.id_parametro_balanca_item.toInt(), 801);

    pty.transmite("\x02" "E001000\x03", 10);
    QStringList pacotes;
    QObject::connect(&d, &TDispositivosBalanca::pacoteBalanca, [&](const QString &t) { pacotes << t; });
    d.AbreBalancaSelecionada(p, 1, 801);
    ASSERT_NE(d.ComPortBalanca(), nullptr);
    EXPECT_TRUE(d.ComPortBalanca()->conectado());
    EXPECT_EQ(d.ComPortBalanca()->porta(), pty.path());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT porta FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 801")).toString(),
              pty.path());
    // The first warning is the missing configured port; the scan found the scale.
    ASSERT_EQ(ambiente.avisos.size(), 1);
    EXPECT_TRUE(ambiente.avisos.first().contains(QStringLiteral("/nao/existe/balanca")));

    // Packets of the port that answered reach the station.
    pty.paraTransmissao();
    pty.escreve("\x02" "E002500\x03");
    EXPECT_TRUE(EsperaAte([&] { return pacotes.contains(QStringLiteral("\x02" "E002500\x03")); }));
    d.FechaTodos();
    EXPECT_FALSE(d.ComPortBalanca()->conectado());
    // Closing stored the port's settings; list ports have no component name.
    QSettings ini(ambiente.portIni(), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("ComPort/Port")).toString(), pty.path());
}

TEST_F(BalancaDaEstacaoTest, EscalaNaPortaConfiguradaNaoGrava)
{
    AmbienteDispositivos ambiente;
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca_item SET porta = '%1' WHERE id_parametro_balanca_item = 801").arg(pty.path()));
    TDispositivosBalanca d;
    TParametrizacaoPeriferico p;
    d.MontaListaBalancas(1, QStringLiteral("ESTACAO-PTY"), p);
    ASSERT_EQ(d.FListaDeBalanca().size(), 1);
    p = CarregaParametrosPerifericoPadrao(1, QStringLiteral("ESTACAO-PTY"));
    // The function that stores a port must not be called: make any call fail loudly.
    db->exec(QStringLiteral("REVOKE EXECUTE ON FUNCTION norda_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(numeric, varchar) FROM norda_user, PUBLIC"));
    pty.transmite("\x02" "E001000\x03", 10);
    d.AbreBalancaSelecionada(p, 0, 801);
    EXPECT_TRUE(d.ComPortBalanca()->conectado());
    EXPECT_TRUE(ambiente.avisos.isEmpty());
}

TEST_F(BalancaDaEstacaoTest, NadaRespondeAvisa)
{
    AmbienteDispositivos ambiente;
    TDispositivosBalanca d;
    TParametrizacaoPeriferico p;
    d.MontaListaBalancas(1, QStringLiteral("ESTACAO-PTY"), p);
    p = CarregaParametrosPerifericoPadrao(1, QStringLiteral("ESTACAO-PTY"));
    d.AbreBalancaSelecionada(p, 1, 801);   // the pty stays silent
    ASSERT_EQ(ambiente.avisos.size(), 2);
    EXPECT_TRUE(ambiente.avisos.last().endsWith(
        QStringLiteral("Atenção! Balança não localizada! Verifique se a Balança está ligada e conectada na Estação de Trabalho!!")));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT porta FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 801")).toString(),
              QStringLiteral("/nao/existe/balanca"));
}

// A station with a serial scale and two network scales (and an item of an unknown
// kind): every row of the scale selector opens its own scale.
TEST_F(BalancaDaEstacaoTest, EstacaoMistaAbreCadaBalancaDoSeletor)
{
    AmbienteDispositivos ambiente;
    QTcpServer redeA, redeB;
    ASSERT_TRUE(redeA.listen(QHostAddress::LocalHost, 0));
    ASSERT_TRUE(redeB.listen(QHostAddress::LocalHost, 0));
    db->exec(QStringLiteral(R"(
INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, caracter_estab,
    tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab, bits_segundos)
VALUES (820, 1, 'estacao-mista', 'E', 6, 3, 2, 3, 3, 2, 9600);
INSERT INTO norda_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, padrao,
    comunicacao, porta, ip, ip_porta, detectar_porta_serial)
VALUES (821, 820, 1, 'I', NULL, '127.0.0.1', %1, 0),
       (822, 820, 0, 'S', '%2', NULL, NULL, 0),
       (823, 820, 0, 'I', NULL, '127.0.0.1', %3, 0),
       (824, 820, 0, 'X', '/', NULL, NULL, 0);
)").arg(redeA.serverPort()).arg(pty.path()).arg(redeB.serverPort()));

    TDispositivosBalanca d;
    TParametrizacaoPeriferico p;
    d.MontaListaBalancas(1, QStringLiteral("ESTACAO-MISTA"), p);
    ASSERT_EQ(d.FListaDeBalanca().size(), 3);
    QStringList pacotes;
    QObject::connect(&d, &TDispositivosBalanca::pacoteBalanca, [&](const QString &t) { pacotes << t; });

    Query seletor;
    seletor.sql() = TDispositivosBalanca::SqlSeletorBalancas();
    seletor.setParam(QStringLiteral("CODIGO_EMPRESA"), 1);
    seletor.setParam(QStringLiteral("ESTACAO"), QStringLiteral("ESTACAO-MISTA"));
    seletor.open();
    QList<int> itens;
    for (; !seletor.eof(); seletor.next()) {
        const int item = int(seletor.asInteger(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")));
        itens << item;
        if (item == 824) {
            EXPECT_TRUE(seletor.isNull(QStringLiteral("INDICE")));
            continue;
        }
        const int indice = int(seletor.asInteger(QStringLiteral("INDICE")));
        TParametrizacaoPeriferico registro = CarregaParametrosPeriferico(1, QStringLiteral("ESTACAO-MISTA"), item);
        d.AbreBalancaSelecionada(registro, indice, item);
        if (item == 822) {
            EXPECT_TRUE(qobject_cast<TComPort *>(d.FListaDeBalanca().value(indice)));
            ASSERT_NE(d.ComPortBalanca(), nullptr);
            EXPECT_TRUE(d.ComPortBalanca()->conectado());
            EXPECT_EQ(d.ComPortBalanca()->porta(), pty.path());
            pty.escreve("\x02" "E003100\x03");
            EXPECT_TRUE(EsperaAte([&] { return pacotes.contains(QStringLiteral("\x02" "E003100\x03")); }));
            continue;
        }
        QTcpServer &servidor = item == 821 ? redeA : redeB;
        EXPECT_TRUE(qobject_cast<TClientSocket *>(d.FListaDeBalanca().value(indice)));
        EXPECT_TRUE(d.ssClientBalanca()->ativo()) << item;
        EXPECT_EQ(d.ssClientBalanca()->peerPort(), servidor.serverPort()) << item;
        EXPECT_TRUE(EsperaAte([&] { return servidor.hasPendingConnections(); })) << item;
    }
    EXPECT_EQ(itens, QList<int>({821, 822, 823, 824}));   // the default scale first
    EXPECT_TRUE(ambiente.avisos.isEmpty()) << ambiente.avisos.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------- the simulator

QString simulador()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/device-sim/device-sim");
}

TEST(Simulador, BalancaToledoELeitorPorPseudoTerminal)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    AmbienteDispositivos ambiente;
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("toledo"));
    QProcess sim;
    sim.start(simulador(), {QStringLiteral("--kind"), QStringLiteral("toledo"), QStringLiteral("--pty"),
                            QStringLiteral("--link"), link, QStringLiteral("--weight"), QStringLiteral("12.5"),
                            QStringLiteral("--interval"), QStringLiteral("50")});
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    ASSERT_TRUE(QFile::exists(link));

    TComPort porta;
    TComDataPacket pacote;
    pacote.setComPort(&porta);
    pacote.setStartString(QStringLiteral("\x02"));
    pacote.setStopString(QStringLiteral("\r"));
    QStringList pacotes;
    QObject::connect(&pacote, &TComDataPacket::pacote, [&](const QString &t) { pacotes << t; });
    porta.setPorta(link);
    ASSERT_TRUE(porta.abre()) << qPrintable(porta.errorString());
    ASSERT_TRUE(EsperaAte([&] { return !pacotes.isEmpty(); }));
    AjustaSeparadoresDecimais();
    TParametrosLeituraFixa p;
    p.balanca = QStringLiteral("TOLEDO");
    p.inicioString = 2;
    p.fimString = 13;
    p.caracterEstab = QStringLiteral("0");
    p.numeroDecimais = 3;
    TLeituraFixa r = ExtraiLeituraFixa(p, pacotes.last());
    EXPECT_TRUE(r.aceito);
    EXPECT_DOUBLE_EQ(r.peso, 12.5);
    EXPECT_TRUE(r.estavel);

    sim.write("unstable\nweight 3.25\n");
    ASSERT_TRUE(EsperaAte([&] { return !ExtraiLeituraFixa(p, pacotes.last()).estavel; }));
    r = ExtraiLeituraFixa(p, pacotes.last());
    EXPECT_DOUBLE_EQ(r.peso, 3.25);
    sim.terminate();
    sim.waitForFinished(3000);
    EXPECT_FALSE(QFile::exists(link));
}

// Everything the simulator is told to send reaches the line, however slowly it is read.
TEST(Simulador, EscreveTudoNoPseudoTerminal)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    QTemporaryDir dir;
    const QString link = dir.filePath(QStringLiteral("leitor"));
    QProcess sim;
    sim.start(simulador(), {QStringLiteral("--kind"), QStringLiteral("reader"), QStringLiteral("--pty"),
                            QStringLiteral("--link"), link});
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    const int fd = ::open(QFile::encodeName(link).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(fd, 0);
    QByteArray esperado;
    for (int i = 0; esperado.size() < 1024 * 1024; ++i)
        esperado += QByteArray::number(i % 100000).rightJustified(6, '0');
    sim.write("raw " + esperado + "\n");
    QByteArray recebido;
    QDeadlineTimer prazo(60000);
    while (recebido.size() < esperado.size() && !prazo.hasExpired()) {
        char buf[4096];
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r > 0)
            recebido.append(buf, int(r));
        else if (sim.bytesToWrite() > 0)
            sim.waitForBytesWritten(5);   // the command itself is still on its way
        else
            ::usleep(2000);
    }
    ::close(fd);
    EXPECT_EQ(recebido.size(), esperado.size());
    EXPECT_TRUE(recebido == esperado);
    sim.terminate();
    sim.waitForFinished(3000);
}

// A network scale of the simulator with a client of its own: commands go to its standard
// input, packets come back as (weight in grams, stable).
class BalancaSimulada
{
public:
    explicit BalancaSimulada(const QStringList &opcoes = {})
    {
        m_sim.start(simulador(), QStringList{QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--interval"),
                                             QStringLiteral("20")} + opcoes);
        if (!m_sim.waitForReadyRead(10000))
            return;
        const QByteArray linha = m_sim.readLine().trimmed();
        if (!linha.startsWith("127.0.0.1:"))
            return;
        m_socket.connectToHost(QHostAddress::LocalHost, quint16(linha.mid(10).toInt()));
        m_socket.waitForConnected(5000);
    }
    ~BalancaSimulada()
    {
        m_sim.kill();
        m_sim.waitForFinished(5000);
    }
    bool ok() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    QProcess &processo() { return m_sim; }

    void comando(const char *texto)
    {
        m_sim.write(texto);
        m_sim.waitForBytesWritten(5000);
    }

    // Reads until a packet of this weight arrives (what came before is dropped).
    bool ate(int gramas)
    {
        QDeadlineTimer prazo(10000);
        while (!prazo.hasExpired())
            for (const auto &p : pacotes(50))
                if (p.first == gramas)
                    return true;
        return false;
    }

    // The packets that arrive within ms milliseconds.
    QList<QPair<int, bool>> pacotes(int ms)
    {
        QByteArray recebido;
        QDeadlineTimer prazo(ms);
        while (!prazo.hasExpired())
            if (m_socket.waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime()))))
                recebido += m_socket.readAll();
        QList<QPair<int, bool>> lista;
        static const QRegularExpression pacote(QStringLiteral("\x02([EO])(\\d{6})\x03"));
        for (auto m = pacote.globalMatch(QString::fromLatin1(recebido)); m.hasNext();) {
            const auto r = m.next();
            lista << qMakePair(r.captured(2).toInt(), r.captured(1) == QLatin1String("E"));
        }
        return lista;
    }

    static QSet<int> pesos(const QList<QPair<int, bool>> &pacotes)
    {
        QSet<int> s;
        for (const auto &p : pacotes)
            s << p.first;
        return s;
    }

private:
    QProcess m_sim;
    QTcpSocket m_socket;
};

// The scale holds what it is told; "cycle on" loads and unloads it by itself, a weight
// command stops the cycle and is held, "cycle off" empties the scale.
TEST(Simulador, BalancaMantemOPesoDadoEOCicloLigaEDesliga)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    BalancaSimulada balanca;
    ASSERT_TRUE(balanca.ok());

    balanca.comando("weight 61.5\n");
    ASSERT_TRUE(balanca.ate(61500));
    auto lidos = balanca.pacotes(1500);
    ASSERT_FALSE(lidos.isEmpty());
    EXPECT_EQ(lidos.count(qMakePair(61500, true)), lidos.size()) << "held";

    balanca.comando("cycle on 0.4\n");   // each phase 0.2 s
    lidos = balanca.pacotes(1600);
    EXPECT_GE(BalancaSimulada::pesos(lidos).size(), 3) << "the cycle moves the weight";
    EXPECT_TRUE(lidos.contains(qMakePair(12340, true)) || lidos.contains(qMakePair(25105, true)));
    EXPECT_TRUE(std::any_of(lidos.cbegin(), lidos.cend(), [](const auto &p) { return !p.second; })) << "loading is unstable";

    balanca.comando("weight 7.25\n");
    ASSERT_TRUE(balanca.ate(7250));
    lidos = balanca.pacotes(1200);   // three times the cycle's phase
    ASSERT_FALSE(lidos.isEmpty());
    EXPECT_EQ(BalancaSimulada::pesos(lidos), QSet<int>{7250}) << "a weight stops the cycle";

    balanca.comando("cycle on\ncycle off\n");   // read together: the cycle cannot move in between
    ASSERT_TRUE(balanca.ate(0));
    lidos = balanca.pacotes(1000);
    ASSERT_FALSE(lidos.isEmpty());
    EXPECT_EQ(lidos.count(qMakePair(0, true)), lidos.size()) << "off: the scale is empty";

    balanca.comando("cycle sideways\ncycle on 0\ncycle off 3\n");
    QByteArray erros;
    EXPECT_TRUE(EsperaAte([&] {
        balanca.processo().waitForReadyRead(50);
        erros += balanca.processo().readAllStandardError();
        return erros.count("cycle on [SECONDS] or cycle off") == 3;
    })) << erros.constData();
    EXPECT_EQ(BalancaSimulada::pesos(balanca.pacotes(800)), QSet<int>{0}) << "a bad cycle command changes nothing";
}

// With a settling time a new weight moves first and is stable after it; "unstable" keeps
// it moving and "stable" ends the settling at once.
TEST(Simulador, PesoNovoAssentaAntesDeFicarEstavel)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    BalancaSimulada balanca({QStringLiteral("--settle"), QStringLiteral("600")});
    ASSERT_TRUE(balanca.ok());
    balanca.comando("weight 20\n");
    ASSERT_TRUE(balanca.ate(20000));
    auto lidos = balanca.pacotes(1500);
    const auto estavel = std::find_if(lidos.cbegin(), lidos.cend(), [](const auto &p) { return p.second; });
    EXPECT_NE(estavel, lidos.cbegin()) << "moving first";
    EXPECT_NE(estavel, lidos.cend()) << "then stable";
    EXPECT_TRUE(std::all_of(estavel, lidos.cend(), [](const auto &p) { return p == qMakePair(20000, true); })) << "and it stays";

    balanca.comando("weight 0\nunstable\n");
    ASSERT_TRUE(balanca.ate(0));
    lidos = balanca.pacotes(1200);
    EXPECT_EQ(lidos.count(qMakePair(0, false)), lidos.size()) << "unstable holds past the settling time";
    balanca.comando("weight 5\nstable\n");
    ASSERT_TRUE(balanca.ate(5000));
    lidos = balanca.pacotes(300);
    EXPECT_EQ(lidos.count(qMakePair(5000, true)), lidos.size()) << "stable at once";
}

// Started with the cycle on, the scale cycles at once; a bad period is refused before
// anything listens.
TEST(Simulador, CicloNaPartida)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    {
        BalancaSimulada balanca({QStringLiteral("--cycle"), QStringLiteral("0.4")});
        ASSERT_TRUE(balanca.ok());
        EXPECT_GE(BalancaSimulada::pesos(balanca.pacotes(1600)).size(), 3);
    }
    for (const char *periodo : {"0", "-2", "abc"}) {
        QProcess ruim;
        ruim.start(simulador(), {QStringLiteral("--tcp"), QStringLiteral("0"), QStringLiteral("--cycle"), QString::fromLatin1(periodo)});
        ASSERT_TRUE(ruim.waitForFinished(10000)) << periodo;
        EXPECT_EQ(ruim.exitCode(), 2) << periodo;
        EXPECT_TRUE(ruim.readAllStandardOutput().isEmpty()) << periodo << ": nothing listens";
    }
}

TEST(Simulador, RecusaPortaTcpInvalida)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    for (const char *porta : {"abc", "99999", "65536", "-1", ""}) {
        QProcess sim;
        sim.start(simulador(), {QStringLiteral("--tcp"), QString::fromLatin1(porta)});
        ASSERT_TRUE(sim.waitForFinished(10000)) << porta;
        EXPECT_EQ(sim.exitCode(), 2) << porta;
        EXPECT_TRUE(sim.readAllStandardOutput().isEmpty()) << porta << ": nothing listens";
        EXPECT_TRUE(sim.readAllStandardError().contains("--tcp needs a port from 1 to 65535")) << porta;
    }
}

TEST(Simulador, PortaZeroEscolheUmaLivreEAInforma)
{
    if (!QFile::exists(simulador()))
        GTEST_SKIP() << "device-sim not built";
    QProcess sim;
    sim.start(simulador(), {QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(sim.waitForReadyRead(10000));
    const QByteArray linha = sim.readLine().trimmed();
    ASSERT_TRUE(linha.startsWith("127.0.0.1:")) << linha.constData();
    const int porta = linha.mid(10).toInt();
    EXPECT_GT(porta, 0);
    QTcpSocket cliente;
    cliente.connectToHost(QHostAddress::LocalHost, quint16(porta));
    EXPECT_TRUE(cliente.waitForConnected(5000));
    sim.kill();
    sim.waitForFinished(5000);
}

} // namespace
