/*
 * Loads a workstation's peripheral parameters from the database into a TParametrizacaoPeriferico
 * record, with scale-item columns falling back to the workstation row. It also opens and closes
 * the scale and reader devices that record describes. Serial ports take their settings from the
 * record, or from a PORT.INI section when the record is not parametrized. Closing a connected port
 * always writes its settings back to that file in the temporary folder. A scale can be located by
 * probing candidate serial ports for incoming data, and a port found elsewhere is written back to
 * the database. Every warning goes through one replaceable handler, whose default shows a message
 * box.
 */
#include "Rotinas.h"

#include "ComPort.h"
#include "data/Query.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTimer>

namespace {

// Puts every text of this file under the TextosDispositivos translation context.
QString tr(const char *texto) { return TextosDispositivos::tr(texto); }

QString tituloAdvertencia() { return tr(".:: Advertência ::."); }

void avisoPadrao(const QString &titulo, const QString &texto)
{
    QString mostrado = texto;
    // Message texts use '\r' as their line break, and the message box needs '\n'.
    mostrado.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox::warning(QApplication::activeWindow(), titulo, mostrado);
}

TManipuladorAviso &manipuladorAviso()
{
    // A function-local static, so it is initialized on first use, before any call to MostraAviso
    // or DefineManipuladorAviso can read it.
    static TManipuladorAviso manipulador = avisoPadrao;
    return manipulador;
}

void avisoPortaIndisponivel(const QString &porta)
{
    MostraAviso(tituloAdvertencia(),
                tr("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.").arg(porta));
}

void avisoDispositivoDesconhecido()
{
    MostraAviso(tituloAdvertencia(), tr("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"));
}

// Columns of the scale item that fall back to the workstation row.
const char *const colunasItemOuCabecalho[] = {
    "ARMAZENA_BUFFER", "PORTA", "SLEEP", "CARACTER_ESTAB", "CARACTER_ZERADA", "MASCARA_STRING_PESO",
    "UTILIZA_ESTABILIZACAO_BALANCA", "TAMANHO_STRING", "NUMERO_DECIMAIS", "INICIO_STRING", "FIM_STRING",
    "POSICOES_PESO", "POSICOES_ESTAB", "QUANTIDADE_VERIFICACAO_PESO", "VARIACAO_VERIFICACAO_PESO",
    "BITS_SEGUNDOS", "BITS_DADOS", "BITS_PARADA", "PARIDADE", "CONTROLE_FLUXO", "INTERVALO_PESO"};

// Columns of the workstation row only.
const char *const colunasCabecalho[] = {
    "ID_PARAMETRO_BALANCA", "BALANCA", "UTILIZA_ESTABILIZACAO_BALANCAO",
    "PORTA_LEITOR", "TIPO_LEITOR", "STRING_INICIO_LEITOR", "STRING_FIM_LEITOR", "BITS_SEGUNDOS_LEITOR",
    "BITS_DADOS_LEITOR", "BITS_PARADA_LEITOR", "PARIDADE_LEITOR", "CONTROLE_FLUXO_LEITOR",
    "ENVIAR_FEEDBACK_LEITOR_SERIAL",
    "ATIVA_LEITOR_2", "PORTA_LEITOR_2", "TIPO_LEITOR_2", "STRING_INICIO_LEITOR_2", "STRING_FIM_LEITOR_2",
    "BITS_SEGUNDOS_LEITOR_2", "BITS_DADOS_LEITOR_2", "BITS_PARADA_LEITOR_2", "PARIDADE_LEITOR_2",
    "CONTROLE_FLUXO_LEITOR_2", "ENV_FEEDBACK_LEITOR_SERIAL_2",
    "PORTA_LEITOR_PH", "TIPO_LEITOR_PH", "BITS_SEGUNDOS_LEITOR_PH", "BITS_DADOS_LEITOR_PH",
    "BITS_PARADA_LEITOR_PH", "PARIDADE_LEITOR_PH", "CONTROLE_FLUXO_LEITOR_PH", "UTILIZA_LEITOR_PH",
    "STRING_INICIO_LEITOR_PH", "STRING_FIM_LEITOR_PH", "TAMANHO_MEDICAO_PH", "POSICAO_INICIO_MEDICAO_PH",
    "NUMERO_DECIMAIS_MEDICAO_PH",
    "USA_SPOOL_IMPRESSAO_ETIQUETA", "TERMINAL_SEM_PORTA_SERIAL", "UTILIZA_RFID",
    "EQUIP_CLAS_CONFIRMACAO_AUTO", "EQUIP_CLAS_CARC_INI_STR", "EQUIP_CLAS_CARC_FIM_STR", "EQUIP_CLAS_PORTA",
    "EQUIP_CLAS_BITS_SEGUNDOS", "EQUIP_CLAS_BITS_DADOS", "EQUIP_CLAS_BITS_PARADA", "EQUIP_CLAS_PARIDADE",
    "EQUIP_CLAS_CONTROLE_FLUXO", "EQUIP_CLAS_INICIO_TOUCINHO", "EQUIP_CLAS_TAMANHO_TOUCINHO",
    "EQUIP_CLAS_INICIO_LOMBO", "EQUIP_CLAS_TAMANHO_LOMBO", "EQUIP_CLAS_INICIO_PCM", "EQUIP_CLAS_TAMANHO_PCM",
    "TROCAR_PROD_BALANCA_ZERADA", "PORTA_IMPRESSORA_1", "PORTA_IMPRESSORA_2", "TERMINAL_DIF"};

// Columns of the scale item only.
const char *const colunasItem[] = {
    "ID_PARAMETRO_BALANCA_ITEM", "TAMANHO_BUFFER", "COMANDO_LEITURA_BALANCA", "PROTOCOLO_CAPTURA_PESO",
    "COMUNICACAO", "IP", "IP_PORTA", "DETECTAR_PORTA_SERIAL"};

// Builds the load query with header columns from P, item-only columns from PBI, and
// item-over-header fallbacks. Every select line ends in a comma except the last, ROTINA. The LEFT
// JOINs still return the workstation row when it has no items, with the item columns null.
QStringList sqlCarga(bool itemInformado)
{
    QStringList sql;
    sql << QStringLiteral("SELECT /*ROTINASBALANCA*/");
    for (const char *c : colunasCabecalho)
        sql << QStringLiteral("  P.%1,").arg(QLatin1String(c));
    for (const char *c : colunasItem)
        sql << QStringLiteral("  PBI.%1,").arg(QLatin1String(c));
    for (const char *c : colunasItemOuCabecalho)
        sql << QStringLiteral("  COALESCE(PBI.%1, P.%1) AS %1,").arg(QLatin1String(c));
    // These three columns fall back to the scale model rather than to the workstation row.
    for (const char *c : {"FORMA_ENVIO_PESO", "POSICAO_INICIO_SEQ_PESAGEM", "TAMANHO_SEQ_PESAGEM"})
        sql << QStringLiteral("  COALESCE(PBI.%1, B.%1) AS %1,").arg(QLatin1String(c));
    sql << QStringLiteral("  B.NOME_MODELO_BALANCA,")
        << QStringLiteral("  COALESCE(B.ROTINA, 'G') AS ROTINA")
        << QStringLiteral("FROM NORDA_PCP.PARAMETRO_BALANCA P")
        << QStringLiteral("LEFT JOIN NORDA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA")
        << QStringLiteral("LEFT JOIN NORDA_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA")
        << QStringLiteral("WHERE ") + CondicaoEstacao(QStringLiteral("P.ESTACAO"), QStringLiteral("NOME_ESTACAO"))
        << QStringLiteral("  AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // With no item given, default items are chosen. A row without an item has a null PADRAO and so
    // also qualifies, which lets a workstation without items still load.
    if (itemInformado)
        sql << QStringLiteral("  AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    else
        sql << QStringLiteral("  AND COALESCE(PBI.PADRAO, 1) = 1");
    // The loader reads only the first row, so among several matching items the lowest item id
    // wins.
    sql << QStringLiteral("ORDER BY PBI.ID_PARAMETRO_BALANCA_ITEM");
    return sql;
}

// Gives an empty string for empty input, otherwise its first character.
QString primeiroCaractere(const QString &s) { return s.left(1); }

} // namespace

// Matching ignores case. Any unrecognized text, empty included, gives ppEspaco.
TParidadePeriferico ParidadeDoTexto(const QString &texto)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return ppNenhum;
    if (t == QLatin1String("PAR"))
        return ppPar;
    // The accented form needs fromUtf8; toUpper turns a lowercase accented "ímpar" into this same
    // text.
    if (t == QString::fromUtf8("ÍMPAR"))
        return ppImpar;
    if (t == QLatin1String("MARCA"))
        return ppMarca;
    return ppEspaco;
}

// Unrecognized text returns atual, so the caller's current value survives. Example: an empty
// column leaves the record's default.
TControleFluxo ControleFluxoDoTexto(const QString &texto, TControleFluxo atual)
{
    const QString t = texto.toUpper();
    if (t == QLatin1String("NENHUM"))
        return cfNenhum;
    if (t == QLatin1String("HARDWARE"))
        return cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return cfSoftware;
    return atual;
}

// Example: ("P.ESTACAO", "ESTACAO") gives "upper(P.ESTACAO) = upper(:ESTACAO)", a station match
// that ignores case.
QString CondicaoEstacao(const QString &coluna, const QString &parametro)
{
    return QStringLiteral("upper(%1) = upper(:%2)").arg(coluna, parametro);
}

QString NomePortaNormalizado(const QString &nome)
{
    // Device paths are case-sensitive and kept as written. Other names are uppercased, so "com3"
    // becomes "COM3".
    return nome.startsWith(QLatin1Char('/')) ? nome : nome.toUpper();
}

TParametrizacaoPeriferico CarregaParametrosPeriferico(int empresa, const QString &estacao, int itemBalanca)
{
    TParametrizacaoPeriferico r;
    Query q;
    // Item 0 stands for the default item of the workstation.
    q.sql() = sqlCarga(itemBalanca != 0);
    q.setParam(QStringLiteral("NOME_ESTACAO"), estacao);
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), qlonglong(empresa));
    if (itemBalanca != 0)
        q.setParam(QStringLiteral("ITEM_BALANCA"), qlonglong(itemBalanca));
    q.open();
    // With no row the record keeps its defaults, with Parametrizado false and every port name
    // empty.
    if (q.isEmpty())
        return r;

    // The readers work on the current row, which stays the first one.
    auto texto = [&q](const char *c) { return q.asString(QLatin1String(c)); };
    auto inteiro = [&q](const char *c) { return qint32(q.asInteger(QLatin1String(c))); };
    auto curto = [&q](const char *c) { return qint16(q.asInteger(QLatin1String(c))); };
    auto real = [&q](const char *c) { return q.asFloat(QLatin1String(c)); };
    auto porta = [&](const char *c) { return NomePortaNormalizado(texto(c)); };

    r.Parametrizado = true;
    r.ArmazenaBuffer = inteiro("ARMAZENA_BUFFER") == 1;
    // The model name of the scale table takes priority over the workstation's BALANCA text. Both
    // are uppercased.
    r.Balanca = (q.isNull(QStringLiteral("NOME_MODELO_BALANCA")) ? texto("BALANCA") : texto("NOME_MODELO_BALANCA")).toUpper();
    r.TipoRotinaBalanca = texto("ROTINA").toUpper();
    r.PortaComunicacao = porta("PORTA");
    r.TempoEspera = inteiro("SLEEP");
    r.CaracterEstab = primeiroCaractere(texto("CARACTER_ESTAB"));
    r.CaracterOsc = primeiroCaractere(texto("CARACTER_ZERADA"));
    r.MascaraStringPeso = texto("MASCARA_STRING_PESO");
    r.UtilizaEstabilizacaoBalanca = inteiro("UTILIZA_ESTABILIZACAO_BALANCA");
    r.UtilizaEstabilizacaoBalancao = inteiro("UTILIZA_ESTABILIZACAO_BALANCAO");
    r.TamanhoBuffer = inteiro("TAMANHO_BUFFER");
    r.TamanhoString = inteiro("TAMANHO_STRING");
    r.NumeroDecimais = inteiro("NUMERO_DECIMAIS");
    // Character codes, turned into the packet delimiters by ConfiguraPacoteBalanca.
    r.CaracterInicio = inteiro("INICIO_STRING");
    r.CaracterFim = inteiro("FIM_STRING");
    r.PosicoesInicioPeso = inteiro("POSICOES_PESO");
    r.PosicoesInicioEstab = inteiro("POSICOES_ESTAB");
    r.QuantidadeVerificacaoPeso = inteiro("QUANTIDADE_VERIFICACAO_PESO");
    r.VariacaoVerificacaoPeso = inteiro("VARIACAO_VERIFICACAO_PESO");
    r.BitsSegundos = inteiro("BITS_SEGUNDOS");
    r.BitsDados = inteiro("BITS_DADOS");
    // Read as a real number because 1.5 stop bits is a valid setting.
    r.BitsParada = real("BITS_PARADA");
    r.Paridade = ParidadeDoTexto(texto("PARIDADE"));
    // The field itself is passed as fallback, so an unknown text keeps its initialized value.
    r.ControleFluxo = ControleFluxoDoTexto(texto("CONTROLE_FLUXO"), r.ControleFluxo);
    r.IntervaloPeso = inteiro("INTERVALO_PESO");

    r.PortaComunicacaoLeitor = porta("PORTA_LEITOR");
    r.TipoLeitor = texto("TIPO_LEITOR");
    r.StringInicioLeitor = texto("STRING_INICIO_LEITOR");
    r.StringFimLeitor = texto("STRING_FIM_LEITOR");
    r.BitsSegundosLeitor = inteiro("BITS_SEGUNDOS_LEITOR");
    r.BitsDadosLeitor = inteiro("BITS_DADOS_LEITOR");
    r.BitsParadaLeitor = real("BITS_PARADA_LEITOR");
    r.ParidadeLeitor = ParidadeDoTexto(texto("PARIDADE_LEITOR"));
    r.ControleFluxoLeitor = ControleFluxoDoTexto(texto("CONTROLE_FLUXO_LEITOR"), r.ControleFluxoLeitor);
    r.EnviarFeedBackLeitorSerial = inteiro("ENVIAR_FEEDBACK_LEITOR_SERIAL");

    r.FormaEnvioPeso = inteiro("FORMA_ENVIO_PESO");
    r.PosicaoInicioIndicadorPesagem = inteiro("POSICAO_INICIO_SEQ_PESAGEM");
    r.TamanhoIndicadorPesagem = inteiro("TAMANHO_SEQ_PESAGEM");

    r.AtivaLeitor2 = inteiro("ATIVA_LEITOR_2");
    r.PortaComunicacaoLeitor2 = porta("PORTA_LEITOR_2");
    r.TipoLeitor2 = texto("TIPO_LEITOR_2");
    r.StringInicioLeitor2 = texto("STRING_INICIO_LEITOR_2");
    r.StringFimLeitor2 = texto("STRING_FIM_LEITOR_2");
    r.BitsSegundosLeitor2 = inteiro("BITS_SEGUNDOS_LEITOR_2");
    r.BitsDadosLeitor2 = inteiro("BITS_DADOS_LEITOR_2");
    r.BitsParadaLeitor2 = real("BITS_PARADA_LEITOR_2");
    r.ParidadeLeitor2 = ParidadeDoTexto(texto("PARIDADE_LEITOR_2"));
    r.ControleFluxoLeitor2 = ControleFluxoDoTexto(texto("CONTROLE_FLUXO_LEITOR_2"), r.ControleFluxoLeitor2);
    r.EnviarFeedBackLeitorSerial2 = inteiro("ENV_FEEDBACK_LEITOR_SERIAL_2");

    r.PortaComunicacaoLeitorPH = porta("PORTA_LEITOR_PH");
    r.TipoLeitorPH = texto("TIPO_LEITOR_PH");
    r.BitsSegundosLeitorPH = inteiro("BITS_SEGUNDOS_LEITOR_PH");
    r.BitsDadosLeitorPH = inteiro("BITS_DADOS_LEITOR_PH");
    r.BitsParadaLeitorPH = real("BITS_PARADA_LEITOR_PH");
    r.ParidadeLeitorPH = ParidadeDoTexto(texto("PARIDADE_LEITOR_PH"));
    r.ControleFluxoLeitorPH = ControleFluxoDoTexto(texto("CONTROLE_FLUXO_LEITOR_PH"), r.ControleFluxoLeitorPH);
    r.TerminalPossuiLeitorPH = inteiro("UTILIZA_LEITOR_PH");
    r.StringInicioLeitorPH = texto("STRING_INICIO_LEITOR_PH");
    r.StringFimLeitorPH = texto("STRING_FIM_LEITOR_PH");
    r.TamanhoMedicaoPH = inteiro("TAMANHO_MEDICAO_PH");
    r.PosicaoInicioMedicaoPH = inteiro("POSICAO_INICIO_MEDICAO_PH");
    r.NumeroDecimaisMedicaoPH = inteiro("NUMERO_DECIMAIS_MEDICAO_PH");

    r.UsaSpoolImpressaoEtiqueta = inteiro("USA_SPOOL_IMPRESSAO_ETIQUETA") == 1;
    r.TerminalSemPortaSerial = inteiro("TERMINAL_SEM_PORTA_SERIAL");
    r.utilizaRFID = inteiro("UTILIZA_RFID");

    r.EquipClasConfirmacaoAuto = inteiro("EQUIP_CLAS_CONFIRMACAO_AUTO") == 1;
    r.EquipClasCarcIniStr = texto("EQUIP_CLAS_CARC_INI_STR");
    r.EquipClasCarcFimStr = texto("EQUIP_CLAS_CARC_FIM_STR");
    r.EquipClasPortaComunicacao = porta("EQUIP_CLAS_PORTA");
    r.EquipClasBitsSegundos = inteiro("EQUIP_CLAS_BITS_SEGUNDOS");
    r.EquipClasBitsDados = inteiro("EQUIP_CLAS_BITS_DADOS");
    r.EquipClasBitsParada = inteiro("EQUIP_CLAS_BITS_PARADA");
    r.EquipClasParidade = ParidadeDoTexto(texto("EQUIP_CLAS_PARIDADE"));
    r.EquipClasControleFluxo = ControleFluxoDoTexto(texto("EQUIP_CLAS_CONTROLE_FLUXO"), r.EquipClasControleFluxo);
    r.PosicaoInicialToucinho = curto("EQUIP_CLAS_INICIO_TOUCINHO");
    r.TamanhoToucinho = curto("EQUIP_CLAS_TAMANHO_TOUCINHO");
    r.PosicaoInicialLombo = curto("EQUIP_CLAS_INICIO_LOMBO");
    r.TamanhoLombo = curto("EQUIP_CLAS_TAMANHO_LOMBO");
    r.PosicaoCarneMagra = curto("EQUIP_CLAS_INICIO_PCM");
    r.TamanhoCarneMagra = curto("EQUIP_CLAS_TAMANHO_PCM");

    // PROTOCOLO_CAPTURA_PESO fills both protocoloBalancaPrix and protocoloCapturaPeso.
    r.ComandoLeituraPrix = curto("COMANDO_LEITURA_BALANCA");
    r.protocoloBalancaPrix = curto("PROTOCOLO_CAPTURA_PESO");
    r.trocarProdBalancaZerada = curto("TROCAR_PROD_BALANCA_ZERADA");
    r.protocoloCapturaPeso = curto("PROTOCOLO_CAPTURA_PESO");
    r.portaImpressora1 = texto("PORTA_IMPRESSORA_1");
    r.portaImpressora2 = texto("PORTA_IMPRESSORA_2");
    r.balancaComunicacao = texto("COMUNICACAO");
    r.balancaIP = texto("IP");
    r.balancaIpPorta = inteiro("IP_PORTA");
    r.terminalDIF = curto("TERMINAL_DIF");
    r.detectar_porta_serial = curto("DETECTAR_PORTA_SERIAL");
    r.id_parametro_balanca_item = NvlVariant(q.value(QStringLiteral("ID_PARAMETRO_BALANCA_ITEM")), 0);
    r.id_parametro_balanca = NvlVariant(q.value(QStringLiteral("ID_PARAMETRO_BALANCA")), 0);
    return r;
}

TParametrizacaoPeriferico CarregaParametrosPerifericoPadrao(int empresa, const QString &estacao)
{
    return CarregaParametrosPeriferico(empresa, estacao, 0);
}

// ---------------------------------------------------------------- helpers

QString PastaTemporaria()
{
    // The returned path always ends in '/', so callers append file names directly.
    QString pasta = QDir(QDir::tempPath()).filePath(QStringLiteral("VELTRANO")) + QLatin1Char('/');
    if (!QDir().mkpath(pasta)) {
        // A fixed fallback folder whose creation result is not checked.
        pasta = QStringLiteral("/tmp/NORDA/");
        QDir().mkpath(pasta);
    }
    return pasta;
}

// Keeps ASCII digits only. Example: "12,5 kg" gives "125".
QString SoNumeros(const QString &texto)
{
    QString r;
    for (QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r;
}

QString TrocaCaractere(const QString &texto, QChar caractere, QChar novo)
{
    QString r = texto;
    return r.replace(caractere, novo);
}

QVariant NvlVariant(const QVariant &valor, const QVariant &padrao)
{
    // An invalid and a null QVariant are both replaced by padrao.
    return (!valor.isValid() || valor.isNull()) ? padrao : valor;
}

void AguardaProcessando(int ms)
{
    // A nested event loop: timers, socket signals and UI events keep running during the wait, so
    // slots can run before this returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TManipuladorAviso DefineManipuladorAviso(TManipuladorAviso manipulador)
{
    TManipuladorAviso anterior = manipuladorAviso();
    // An empty handler restores the default. The previous handler is returned so the caller can
    // put it back.
    manipuladorAviso() = manipulador ? std::move(manipulador) : TManipuladorAviso(avisoPadrao);
    return anterior;
}

void MostraAviso(const QString &titulo, const QString &texto)
{
    manipuladorAviso()(titulo, texto);
}

// ---------------------------------------------------------------- ports

namespace {

// The settings of a parameter record applied to a port object; values outside
// the tables leave the port's setting as it was.
void aplicaConfiguracao(TComPort *porta, const QString &nome, qint32 velocidade, const QList<qint32> &velocidades,
                        qint32 bitsDados, double bitsParada, TParidadePeriferico paridade, TControleFluxo fluxo)
{
    // Only the speed and data bits are checked against ranges. Name, stop bits, parity and flow
    // are always overwritten when a value maps.
    TConfiguracaoSerial &c = porta->configuracao();
    c.porta = nome;
    if (velocidades.contains(velocidade))
        c.velocidade = velocidade;
    if (bitsDados >= 5 && bitsDados <= 8)
        c.bitsDados = bitsDados;
    // Example: 1 maps to one stop bit and 1.5 to one and a half. Any other value, 0 or 2 included,
    // maps to two.
    c.bitsParada = bitsParada == 1 ? TStopBits::Um : bitsParada == 1.5 ? TStopBits::UmEMeio : TStopBits::Dois;
    switch (paridade) {
    case ppNenhum: c.paridade = TParidade::Nenhuma; break;
    case ppPar: c.paridade = TParidade::Par; break;
    case ppImpar: c.paridade = TParidade::Impar; break;
    case ppMarca: c.paridade = TParidade::Marca; break;
    case ppEspaco: c.paridade = TParidade::Espaco; break;
    }
    switch (fluxo) {
    case cfNenhum: c.fluxo = TFluxo::Nenhum; break;
    case cfHardware: c.fluxo = TFluxo::Hardware; break;
    case cfSoftware: c.fluxo = TFluxo::Software; break;
    }
}

// Speeds a scale may use. An unlisted speed leaves the port's current one, which is 9600 for a
// fresh object or whatever PORT.INI gave.
const QList<qint32> velocidadesBalanca = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200,
                                          38400, 56000, 57600, 115200, 128000, 256000};
// A narrower table for readers. Example: a reader set to 115200 keeps the port's previous speed.
const QList<qint32> velocidadesLeitor = {2400, 4800, 9600, 14400, 19200, 38400};

QString arquivoPortIni() { return PastaTemporaria() + QStringLiteral("PORT.INI"); }

} // namespace

bool LeConfiguracaoPorta(TComPort *porta)
{
    // A null port gives false without reading the file.
    return porta && porta->leConfiguracao(arquivoPortIni());
}

bool AbreBalanca(QObject *dispositivo, TParametrizacaoPeriferico &parametro)
{
    // Makes sure the folder exists before PORT.INI is read or written.
    PastaTemporaria();
    // Closing a connected port first saves its current settings to PORT.INI.
    FechaDispositivo(dispositivo);
    if (auto *porta = qobject_cast<TComPort *>(dispositivo)) {
        try {
            // Without a record the PORT.INI section of the component name supplies the settings.
            // The port still opens only if the record names a port.
            if (parametro.Parametrizado)
                aplicaConfiguracao(porta, parametro.PortaComunicacao, parametro.BitsSegundos, velocidadesBalanca,
                                   parametro.BitsDados, parametro.BitsParada, parametro.Paridade,
                                   parametro.ControleFluxo);
            else
                LeConfiguracaoPorta(porta);
            if (parametro.PortaComunicacao.isEmpty())
                return false;
            // The probe opens a handle itself. Because FechaDispositivo has already run, this
            // object's own open handle does not make it fail.
            if (!PortaDisponivel(parametro.PortaComunicacao)) {
                avisoPortaIndisponivel(parametro.PortaComunicacao);
                return false;
            }
            // The record's name is set again, overriding any name read from PORT.INI.
            porta->setPorta(parametro.PortaComunicacao);
            if (!porta->abre())
                return false;
            // Discards bytes queued before the open so the first packet is fresh.
            porta->limpaBuffers();
            return true;
        } catch (...) {
            return false;
        }
    }
    if (auto *socket = qobject_cast<TClientSocket *>(dispositivo)) {
        socket->fecha();
        // Gives the dropped connection time to finish, with events processed, before a new one
        // starts.
        AguardaProcessando(250);
        QString motivo;
        // Port 0 counts as not informed. Other values outside 1 to 65535, negatives included, get
        // the range message.
        if (parametro.balancaIP.trimmed().isEmpty() || parametro.balancaIpPorta == 0)
            motivo = tr("Endereço ou porta da balança não informados.");
        else if (parametro.balancaIpPorta < 1 || parametro.balancaIpPorta > 65535)
            motivo = tr("A porta TCP deve estar entre 1 e 65535.");
        if (!motivo.isEmpty()) {
            MostraAviso(tituloAdvertencia(),
                        tr("Não foi possível abrir a porta de comunicação \"%1:%2\r%3")
                            .arg(parametro.balancaIP).arg(parametro.balancaIpPorta).arg(motivo));
            return false;
        }
        socket->host = parametro.balancaIP.trimmed();
        socket->port = quint16(parametro.balancaIpPorta);
        socket->abre();
        // The connect is asynchronous and its outcome is unknown here. The caller checks the
        // socket state and waits with AguardaConexaoBalanca.
        return false;
    }
    avisoDispositivoDesconhecido();
    return false;
}

bool AguardaConexaoBalanca(TClientSocket *socket)
{
    if (!socket)
        return false;
    // Two 300 ms waits, each followed by a pass of pending events, give the connection about 600
    // ms before its state is judged.
    AguardaProcessando(300);
    QCoreApplication::processEvents();
    AguardaProcessando(300);
    QCoreApplication::processEvents();
    if (socket->ativo())
        return true;
    // The warning names the target as host:port.
    MostraAviso(tituloAdvertencia(),
                tr("Porta de Comunicação parametrizada \"%1\" não existe ou está indisponível.")
                    .arg(socket->host + QLatin1Char(':') + QString::number(socket->port)));
    return false;
}

// Only a TComPort can serve as a reader; anything else gets the unknown-device warning.
bool AbrePortaLeitor(QObject *objeto, TComDataPacket *pacote, TParametrizacaoPeriferico &parametro)
{
    PastaTemporaria();
    auto *porta = qobject_cast<TComPort *>(objeto);
    if (!porta) {
        avisoDispositivoDesconhecido();
        return false;
    }
    FechaDispositivo(porta);
    // Without a record, the port name comes from PORT.INI and is copied into the record so the
    // availability check below tests it.
    if (!parametro.Parametrizado) {
        LeConfiguracaoPorta(porta);
        parametro.PortaComunicacaoLeitor = porta->porta();
    }
    // Unlike AbreBalanca, availability is checked before any settings are applied.
    if (!PortaDisponivel(parametro.PortaComunicacaoLeitor)) {
        avisoPortaIndisponivel(parametro.PortaComunicacaoLeitor);
        return false;
    }
    try {
        if (parametro.Parametrizado)
            aplicaConfiguracao(porta, parametro.PortaComunicacaoLeitor, parametro.BitsSegundosLeitor,
                               velocidadesLeitor, parametro.BitsDadosLeitor, parametro.BitsParadaLeitor,
                               parametro.ParidadeLeitor, parametro.ControleFluxoLeitor);
        // The framer is bound and given the reader's delimiters before the port opens. Reader
        // packets leave the delimiters out.
        if (pacote) {
            pacote->setComPort(porta);
            pacote->setStartString(parametro.StringInicioLeitor);
            pacote->setStopString(parametro.StringFimLeitor);
            pacote->includeStrings = false;
        }
        if (!porta->abre())
            return false;
        porta->limpaBuffers();
        return true;
    } catch (...) {
        return false;
    }
}

// Every exception is swallowed. A port that is not connected is left alone, so its settings are
// not saved. The QTcpSocket cast also covers TClientSocket.
void FechaDispositivo(QObject *dispositivo)
{
    try {
        if (auto *porta = qobject_cast<TComPort *>(dispositivo)) {
            if (porta->conectado()) {
                // An empty folder sends the file to the temporary folder, so PORT.INI holds the
                // last saved settings of each component name's section.
                GravaConfiguracaoPorta(porta, QString(), QStringLiteral("PORT.INI"));
                porta->limpaBuffers();
                porta->fecha();
            }
        } else if (auto *socket = qobject_cast<QTcpSocket *>(dispositivo)) {
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->abort();
            socket->close();
        }
    } catch (...) {
    }
}

void GravaConfiguracaoPorta(QObject *objeto, const QString &pasta, const QString &arquivo)
{
    auto *porta = qobject_cast<TComPort *>(objeto);
    if (!porta)
        return;
    try {
        // A blank folder falls back to the temporary folder.
        const QString dir = pasta.trimmed().isEmpty() ? PastaTemporaria() : pasta;
        porta->gravaConfiguracao(QDir(dir).filePath(arquivo));
    } catch (...) {
    }
}

bool PortaDisponivel(const QString &porta)
{
    const QString caminho = CaminhoPortaSerial(porta);
    // An empty path means the name maps to no device.
    if (caminho.isEmpty())
        return false;
    // Opening takes the port for this process only; a port in use fails.
    QSerialPort teste;
    teste.setPortName(caminho);
    if (!teste.open(QIODevice::ReadWrite))
        return false;
    teste.close();
    return true;
}

// Closes the port, renames it and reopens it with its current settings. It then makes up to 31
// reads of 4 ms each, about 124 ms in all, and returns the first chunk as Latin-1. It stops early
// if the port is lost. After a successful open the port stays open on nomePorta, data or not.
QString TestaPortaBalanca(TComPort *porta, const QString &nomePorta)
{
    porta->fecha();
    porta->setPorta(nomePorta);
    if (!porta->abre())
        return QString();
    for (int i = 0; i < 31; ++i) {
        const QByteArray lido = porta->leDireto(4, 1024);
        if (!lido.isEmpty())
            return QString::fromLatin1(lido);
        if (!porta->conectado())
            break;
    }
    return QString();
}

QStringList PortasCandidatas(const TParametrizacaoPeriferico &parametro)
{
    QStringList portas;
    auto inclui = [&portas](const QString &p) {
        if (!p.trimmed().isEmpty() && !portas.contains(p))
            portas << p;
    };
    // COM1 to COM20 are always candidates, whether or not they exist. Blank and duplicate names
    // are skipped and insertion order is kept.
    for (int i = 1; i <= 20; ++i)
        inclui(QStringLiteral("COM%1").arg(i));
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts())
        inclui(info.systemLocation());
    // Pseudo-terminals and symlinks are not listed by the system: the paths
    // configured for the workstation's scales are tried too.
    if (parametro.id_parametro_balanca.toDouble() != 0) {
        Query q;
        q.sql() << QStringLiteral("SELECT DISTINCT COALESCE(PBI.PORTA, P.PORTA) AS PORTA")
                << QStringLiteral("FROM NORDA_PCP.PARAMETRO_BALANCA P")
                << QStringLiteral("LEFT JOIN NORDA_PCP.PARAMETRO_BALANCA_ITEM PBI ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA")
                << QStringLiteral("WHERE P.ID_PARAMETRO_BALANCA = :ID_PARAMETRO_BALANCA")
                << QStringLiteral("ORDER BY 1");
        q.setParam(QStringLiteral("ID_PARAMETRO_BALANCA"), parametro.id_parametro_balanca.toDouble());
        for (q.open(); !q.eof(); q.next()) {
            const QString p = q.asString(QStringLiteral("PORTA"));
            // Only absolute paths are taken from the table.
            if (p.startsWith(QLatin1Char('/')))
                inclui(p);
        }
    }
    return portas;
}

void DetectaPortaBalanca(const TParametrizacaoPeriferico &parametro, TComPort *porta)
{
    // Runs only when the item enables detection and a port is given.
    if (parametro.detectar_porta_serial != 1 || !porta)
        return;
    // The configured port is tried first. Only if it stays silent are the candidates tried in
    // order, the configured one possibly again, and the first that sends data wins.
    QString lido = TestaPortaBalanca(porta, parametro.PortaComunicacao);
    QString achada;
    if (lido.isEmpty()) {
        for (const QString &candidata : PortasCandidatas(parametro)) {
            lido = TestaPortaBalanca(porta, candidata);
            if (!lido.isEmpty()) {
                achada = candidata;
                break;
            }
        }
    }
    // Nothing answered anywhere, so the configured port is reopened and left open before the
    // warning.
    if (lido.isEmpty()) {
        // Back on the configured port, so that a scale switched on later is read.
        TestaPortaBalanca(porta, parametro.PortaComunicacao);
        MostraAviso(tr("Aviso"), tr("Atenção! Balança não localizada! Verifique se a Balança está ligada e "
                                    "conectada na Estação de Trabalho!!"));
        return;
    }
    // A scale found on the configured port itself leaves achada empty, so nothing is written.
    // Otherwise the port stays open on the found name and that name is stored for the item.
    if (!achada.isEmpty() && achada != parametro.PortaComunicacao)
        GravaPortaSerialBalanca(parametro, achada);
}

void GravaPortaSerialBalanca(const TParametrizacaoPeriferico &parametro, const QString &porta)
{
    // A blank name is never written.
    if (porta.trimmed().isEmpty())
        return;
    Query q;
    q.sql() << QStringLiteral("SELECT norda_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca(")
            << QStringLiteral("  p_id_parametro_balanca_item => :P_ID_PARAMETRO_BALANCA_ITEM,")
            << QStringLiteral("  p_porta => :P_PORTA)");
    // The item id is sent as a double.
    q.setParam(QStringLiteral("P_ID_PARAMETRO_BALANCA_ITEM"), parametro.id_parametro_balanca_item.toDouble());
    q.setParam(QStringLiteral("P_PORTA"), porta);
    q.execSql();
}
