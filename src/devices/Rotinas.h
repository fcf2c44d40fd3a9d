#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QObject;
class TComPort;
class TComDataPacket;
class TClientSocket;

enum TParidadePeriferico { ppNenhum, ppPar, ppImpar, ppMarca, ppEspaco };
enum TControleFluxo { cfNenhum, cfHardware, cfSoftware };

// The device parameters of one workstation and scale item, as loaded from
// NORDA_PCP.PARAMETRO_BALANCA (header), PARAMETRO_BALANCA_ITEM (item) and
// BALANCA (model). Copied by value between the forms that use devices.
struct TParametrizacaoPeriferico
{
    bool Parametrizado = false;
    bool ArmazenaBuffer = false;
    QString Balanca;
    QString TipoRotinaBalanca;
    QString PortaComunicacao;
    qint32 TempoEspera = 0;
    QString CaracterEstab;
    QString CaracterOsc;
    QString MascaraStringPeso;
    qint32 UtilizaEstabilizacaoBalanca = 1;
    qint32 UtilizaEstabilizacaoBalancao = 1;
    qint32 TamanhoBuffer = 0;
    qint32 TamanhoString = 0;
    qint32 NumeroDecimais = 0;
    qint32 CaracterInicio = 0;
    qint32 CaracterFim = 0;
    qint32 PosicoesInicioPeso = 0;
    qint32 PosicoesInicioEstab = 0;
    qint32 QuantidadeVerificacaoPeso = 0;
    double VariacaoVerificacaoPeso = 0;
    qint32 BitsSegundos = 0;
    qint32 BitsDados = 0;
    double BitsParada = 0;
    TParidadePeriferico Paridade = ppNenhum;
    TControleFluxo ControleFluxo = cfNenhum;
    qint32 IntervaloPeso = 0;

    // First barcode reader.
    QString PortaComunicacaoLeitor;
    QString TipoLeitor;
    QString StringInicioLeitor;
    QString StringFimLeitor;
    qint32 BitsSegundosLeitor = 0;
    qint32 BitsDadosLeitor = 0;
    double BitsParadaLeitor = 0;
    TParidadePeriferico ParidadeLeitor = ppNenhum;
    TControleFluxo ControleFluxoLeitor = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial = 0;

    // Weighing sequence indicator (item, else model).
    qint32 FormaEnvioPeso = 0;
    qint32 PosicaoInicioIndicadorPesagem = 0;
    qint32 TamanhoIndicadorPesagem = 0;

    // Second barcode reader.
    qint32 AtivaLeitor2 = 0;
    QString PortaComunicacaoLeitor2;
    QString TipoLeitor2;
    QString StringInicioLeitor2;
    QString StringFimLeitor2;
    qint32 BitsSegundosLeitor2 = 0;
    qint32 BitsDadosLeitor2 = 0;
    double BitsParadaLeitor2 = 0;
    TParidadePeriferico ParidadeLeitor2 = ppNenhum;
    TControleFluxo ControleFluxoLeitor2 = cfNenhum;
    qint32 EnviarFeedBackLeitorSerial2 = 0;

    // pH reader.
    QString PortaComunicacaoLeitorPH;
    QString TipoLeitorPH;
    qint32 BitsSegundosLeitorPH = 0;
    qint32 BitsDadosLeitorPH = 0;
    double BitsParadaLeitorPH = 0;
    TParidadePeriferico ParidadeLeitorPH = ppNenhum;
    TControleFluxo ControleFluxoLeitorPH = cfNenhum;
    qint32 TerminalPossuiLeitorPH = 0;
    QString StringInicioLeitorPH;
    QString StringFimLeitorPH;
    qint32 TamanhoMedicaoPH = 0;
    qint32 PosicaoInicioMedicaoPH = 0;
    qint32 NumeroDecimaisMedicaoPH = 0;

    // Workstation.
    bool UsaSpoolImpressaoEtiqueta = false;
    qint32 TerminalSemPortaSerial = 0;
    qint32 utilizaRFID = 0;

    // Classification equipment.
    bool EquipClasConfirmacaoAuto = false;
    QString EquipClasCarcIniStr;
    QString EquipClasCarcFimStr;
    QString EquipClasPortaComunicacao;
    qint32 EquipClasBitsSegundos = 0;
    qint32 EquipClasBitsDados = 0;
    double EquipClasBitsParada = 0;
    TParidadePeriferico EquipClasParidade = ppNenhum;
    TControleFluxo EquipClasControleFluxo = cfNenhum;
    qint16 PosicaoInicialToucinho = 0;
    qint16 TamanhoToucinho = 0;
    qint16 PosicaoInicialLombo = 0;
    qint16 TamanhoLombo = 0;
    qint16 PosicaoCarneMagra = 0;
    qint16 TamanhoCarneMagra = 0;

    // Scale item protocol, printer ports and network.
    qint16 ComandoLeituraPrix = 0;
    qint16 protocoloBalancaPrix = 0;
    qint16 trocarProdBalancaZerada = 0;
    qint16 protocoloCapturaPeso = 0;
    QString portaImpressora1;
    QString portaImpressora2;
    QString balancaComunicacao;
    QString balancaIP;
    qint32 balancaIpPorta = 0;   // TCP ports go up to 65535
    qint16 terminalDIF = 0;
    qint16 detectar_porta_serial = 0;
    QVariant id_parametro_balanca_item = 0;
    QVariant id_parametro_balanca = 0;
};

// Loads the record of a workstation's scale item (0: its default item).
TParametrizacaoPeriferico CarregaParametrosPeriferico(int empresa, const QString &estacao, int itemBalanca);
TParametrizacaoPeriferico CarregaParametrosPerifericoPadrao(int empresa, const QString &estacao);

TParidadePeriferico ParidadeDoTexto(const QString &texto);
// The flow rule: unknown texts leave the value as it was.
TControleFluxo ControleFluxoDoTexto(const QString &texto, TControleFluxo atual = cfNenhum);

// The one rule that finds a workstation's rows: its name compared ignoring letter
// case. The SQL condition on a column against a named parameter.
QString CondicaoEstacao(const QString &coluna, const QString &parametro);

// Serial port names are upper case ("COM1"); a device path keeps its spelling.
QString NomePortaNormalizado(const QString &nome);

// Port routines. A device object is a TComPort or a TClientSocket.
bool AbreBalanca(QObject *dispositivo, TParametrizacaoPeriferico &parametro);
bool AguardaConexaoBalanca(TClientSocket *socket);
bool AbrePortaLeitor(QObject *porta, TComDataPacket *pacote, TParametrizacaoPeriferico &parametro);
void FechaDispositivo(QObject *dispositivo);
void GravaConfiguracaoPorta(QObject *porta, const QString &pasta, const QString &arquivo);
// Loads a port's settings from PORT.INI of the temporary folder; false when absent.
bool LeConfiguracaoPorta(TComPort *porta);
bool PortaDisponivel(const QString &porta);
void DetectaPortaBalanca(const TParametrizacaoPeriferico &parametro, TComPort *porta);
QString TestaPortaBalanca(TComPort *porta, const QString &nomePorta);
void GravaPortaSerialBalanca(const TParametrizacaoPeriferico &parametro, const QString &porta);
// Ports the scan tries after the configured one: COM1..COM20, the serial
// devices the system lists and the device paths configured for the workstation.
QStringList PortasCandidatas(const TParametrizacaoPeriferico &parametro);

QString PastaTemporaria();
QString SoNumeros(const QString &texto);
QString TrocaCaractere(const QString &texto, QChar caractere, QChar novo);
QVariant NvlVariant(const QVariant &valor, const QVariant &padrao);

// Waits ms milliseconds while the message loop runs.
void AguardaProcessando(int ms);

// The warnings of the device routines are modal message boxes; tests and
// headless runs put another handler in place (the old one is returned).
using TManipuladorAviso = std::function<void(const QString &titulo, const QString &texto)>;
TManipuladorAviso DefineManipuladorAviso(TManipuladorAviso manipulador);
void MostraAviso(const QString &titulo, const QString &texto);

struct TextosDispositivos
{
    Q_DECLARE_TR_FUNCTIONS(Rotinas)
};
