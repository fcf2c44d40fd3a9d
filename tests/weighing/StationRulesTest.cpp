// Rules of the weighing station that need no window: input modes, tares and
// the reading of scale packets.
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"
#include "weighing/LeituraEstacao.h"
#include "weighing/RegrasModoEntrada.h"
#include "weighing/TaraEstacao.h"

#include <gtest/gtest.h>

namespace {

// Test literals are known to parse, so the parsed value is used directly.
Weight kg(const char *texto) { return *Weight::parse(QString::fromLatin1(texto)); }

// The generic format of the demo scale: STX, status ("E" stable), six digits with three decimals, ETX.
TBalanca balancaGenerica()
{
    // Positions count from 1 in the packet made by pacote. Position 2 holds the status after STX,
    // and the six weight digits start at position 3 with three decimals, so "012345" reads as
    // 12.345.
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    // Stability is checked, so a packet counts as stable only with 'E' at position 2.
    b.setUtilizaEstabilizacaoBalanca(1);
    return b;
}

QString pacote(char estado, int gramas)
{
    // Grams are zero-padded to six digits: pacote('O', 4000) is STX, 'O', "004000", ETX, read as
    // 4.000 kg.
    return QStringLiteral("\x02%1%2\x03").arg(QLatin1Char(estado)).arg(gramas, 6, 10, QLatin1Char('0'));
}

} // namespace

TEST(StationModeRules, InitialModeFollowsTheLineDefaultAndTheSlaughterDate)
{
    struct Caso { const char *padrao; bool abate; int esperado; };
    // Mode numbers as StationTest's panels show them: 0 scale, 1 manual, 2 reader, 3 reader with
    // scale. With a slaughter date, modes 0 and 1 become 2, and 'A' keeps 3.
    const Caso casos[] = {
        {"", false, 0}, {"B", false, 0}, {"M", false, 1}, {"L", false, 2}, {"A", false, 3},
        {"", true, 2},  {"B", true, 2},  {"M", true, 2},  {"L", true, 2},  {"A", true, 3},
        {"X", false, 3}, // an unknown default keeps the current mode
        {"X", true, 2},  // ... unless the order has a slaughter date and the mode is weighing or typing
    };
    for (const Caso &c : casos) {
        // The current mode is 3 only for the unknown default without a date, so a result of 3
        // there can only come from keeping it; every other case starts from 0.
        const int atual = QByteArray(c.padrao) == "X" && !c.abate ? 3 : 0;
        EXPECT_EQ(RegrasModoEntrada::modoInicial(QString::fromLatin1(c.padrao), c.abate, atual), c.esperado)
            << c.padrao << " abate=" << c.abate;
    }
}

TEST(StationModeRules, ManualAndAutomaticNeedTheirPermissions)
{
    RegrasModoEntrada::Permissoes p;
    // Manual needs both permiteManual and pesagemManual; either one alone is refused.
    EXPECT_FALSE(RegrasModoEntrada::manualPermitido(p));
    p.permiteManual = 1;
    EXPECT_FALSE(RegrasModoEntrada::manualPermitido(p));
    p.pesagemManual = 1;
    EXPECT_TRUE(RegrasModoEntrada::manualPermitido(p));
    p.permiteAutomatica = 1;
    EXPECT_TRUE(RegrasModoEntrada::automaticaDisponivel(p, false));
    // The second argument marks a print-ticket scale: automatic weighing is offered only when it
    // is false.
    EXPECT_FALSE(RegrasModoEntrada::automaticaDisponivel(p, true));   // print-ticket scales confirm by themselves
}

TEST(StationModeRules, DeviceChecksRefuseTheSwitchWithTheTerminalsName)
{
    // Each message names the terminal passed in, T1 here.
    const QString porta = QStringLiteral("Terminal: T1. É necessário configurar a porta da Balança em Parâmetros de Produção!!");
    const QString ip = QStringLiteral("Terminal: T1. É necessário configurar o IP da Balança em Parâmetros de Produção!!");
    const QString leitor = QStringLiteral("Terminal: T1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!");
    struct Caso { const char *comunicacao; const char *portaBalanca; const char *ip; int semPorta;
                  const char *portaLeitor; const char *tipoLeitor; int modo; QString esperado; };
    // A serial scale without a port refuses modes 0 and 3 unless the terminal has no serial ports,
    // and a network scale needs an IP. A serial reader without a port refuses modes 2 and 3, while
    // a keyboard reader needs none. An empty result means the switch is allowed.
    const Caso casos[] = {
        {"S", "", "", 0, "/dev/x", "S", 0, porta},
        {"S", "", "", 0, "/dev/x", "S", 3, porta},
        {"S", "", "", 1, "/dev/x", "S", 0, QString()},     // a terminal without serial ports
        {"S", "", "", 0, "/dev/x", "S", 1, QString()},     // manual needs no scale
        {"I", "", "", 0, "/dev/x", "S", 0, ip},
        {"I", "", "10.0.0.5", 0, "/dev/x", "S", 0, QString()},
        {"S", "/dev/b", "", 0, "", "S", 2, leitor},
        {"S", "/dev/b", "", 0, "", "S", 3, leitor},
        {"S", "/dev/b", "", 0, "", "L", 2, QString()},     // a keyboard reader has no port
        {"S", "/dev/b", "", 0, "", "S", 0, QString()},
    };
    for (const Caso &c : casos) {
        // A fresh parameter set each case, so no field carries over between cases.
        TParametrizacaoPeriferico p;
        p.balancaComunicacao = QString::fromLatin1(c.comunicacao);
        p.PortaComunicacao = QString::fromLatin1(c.portaBalanca);
        p.balancaIP = QString::fromLatin1(c.ip);
        p.TerminalSemPortaSerial = c.semPorta;
        p.PortaComunicacaoLeitor = QString::fromLatin1(c.portaLeitor);
        p.TipoLeitor = QString::fromLatin1(c.tipoLeitor);
        EXPECT_EQ(RegrasModoEntrada::recusaTroca(c.modo, p, QStringLiteral("T1")), c.esperado)
            << c.comunicacao << " modo " << c.modo;
    }
}

TEST(StationTare, TotalNetAndDisplaysAreExact)
{
    TaraEstacao t;
    // 3.3 + 1.5 + 0.8 = 5.6 kg, shown negated with three decimals.
    t.carretilha = kg("3.3");
    t.gancheira = kg("1.5");
    t.balancim = kg("0.8");
    EXPECT_EQ(t.total(), kg("5.6"));
    EXPECT_EQ(t.textoTara(), QStringLiteral("-5.600"));
    // 0.1 + 0.2 style sums never drift.
    EXPECT_EQ(t.liquido(kg("12.345")), kg("6.745"));
    // Four integer digits zero-padded, sign in front: 12.5 gives 0012.500 and −3.3 gives
    // −0003.300. A fifth integer digit is kept, not cut.
    EXPECT_EQ(TextoLiquidoQuatroDigitos(kg("12.5")), QStringLiteral("0012.500"));
    EXPECT_EQ(TextoLiquidoQuatroDigitos(-kg("3.3")), QStringLiteral("-0003.300"));
    EXPECT_EQ(TextoLiquidoQuatroDigitos(kg("12345.678")), QStringLiteral("12345.678"));
}

TEST(StationTare, ContainerLayoutZeroesTrolleyAndHookRackAndLeavesTheRockerOutOfItsDisplay)
{
    TaraEstacao t;
    t.carretilha = kg("3.3");
    t.gancheira = kg("1.5");
    t.balancim = kg("0.8");
    int varas = 4;
    // Container 25 kg with 4 rods at 0.2: trolley and hook rack become zero, rods 4 × 0.2 = 0.8,
    // container total 25 + 0.8 = 25.8. The total adds the rocker's 0.8, giving 26.6.
    t.aplicaRecipiente(true, kg("25"), varas, kg("0.2"));
    EXPECT_EQ(t.carretilha, Weight());
    EXPECT_EQ(t.gancheira, Weight());
    EXPECT_EQ(t.totalVara, kg("0.8"));
    EXPECT_EQ(t.totalRecipiente, kg("25.8"));
    EXPECT_EQ(t.textoTaraRecipiente(), QStringLiteral("-25.800"));
    EXPECT_EQ(t.total(), kg("26.6"));   // the rocker still counts in the net

    // Turning the layout off zeroes the rods through the reference argument and clears the
    // container total.
    t.aplicaRecipiente(false, kg("25"), varas, kg("0.2"));
    EXPECT_EQ(varas, 0);
    EXPECT_EQ(t.totalRecipiente, Weight());
}

TEST(StationReading, ClosedReadingShowsNothingAndArmsOnAnEmptyScale)
{
    TBalanca b = balancaGenerica();
    LeituraEstacao l;
    LeituraEstacao::Entrada e;
    e.taraTotal = e.taraSemRecipiente = kg("3.3");
    e.pesoMinimo = kg("6");
    // Pesando is false by default, so the reading is closed. 30 − 3.3 = 26.7 is above the minimum,
    // so the scale is not armed.
    LeituraEstacao::Resultado r = l.LeituraGenerica(b, pacote('E', 30000), e);
    EXPECT_FALSE(r.mostra);
    EXPECT_FALSE(l.Nova_Pesagem);
    r = l.LeituraGenerica(b, pacote('E', 5000), e);   // 5 - 3.3 <= 6
    EXPECT_FALSE(r.mostra);
    EXPECT_TRUE(l.Nova_Pesagem);
}

TEST(StationReading, StableLoadIsCapturedOnceAndTheScaleRearmsWhenEmptied)
{
    TBalanca b = balancaGenerica();
    LeituraEstacao l;
    l.Pesando = true;
    l.Nova_Pesagem = true;
    LeituraEstacao::Entrada e;
    e.taraTotal = e.taraSemRecipiente = kg("3.3");
    e.pesoMinimo = kg("6");

    // An unstable 'O' packet is shown in yellow with no capture, and confirm is explicitly
    // disabled (the optional has a value).
    LeituraEstacao::Resultado r = l.LeituraGenerica(b, pacote('O', 12000), e);
    EXPECT_TRUE(r.mostra);
    EXPECT_FALSE(r.captura);
    EXPECT_EQ(r.cor, LeituraEstacao::Cor::Amarelo);
    ASSERT_TRUE(r.habilitaConfirma.has_value());
    EXPECT_FALSE(*r.habilitaConfirma);

    // Stable 12.345 with tare 3.3: the net 9.045 is captured, kept in Peso_Gravar and shown green.
    r = l.LeituraGenerica(b, pacote('E', 12345), e);
    EXPECT_TRUE(r.captura);
    EXPECT_EQ(r.bruto, kg("12.345"));
    EXPECT_EQ(r.liquido, kg("9.045"));
    EXPECT_EQ(l.Peso_Gravar, kg("9.045"));
    EXPECT_EQ(r.cor, LeituraEstacao::Cor::Verde);

    l.Nova_Pesagem = false;   // what the confirmation does
    // The same stable load while not armed is not captured again.
    r = l.LeituraGenerica(b, pacote('E', 12345), e);
    EXPECT_FALSE(r.captura);
    r = l.LeituraGenerica(b, pacote('O', 4000), e);   // net 0.7 <= 1 kg
    EXPECT_TRUE(l.Nova_Pesagem);
    EXPECT_EQ(r.cor, LeituraEstacao::Cor::Vermelho);   // below the product minimum
    // Rearmed by the light load before, stable 15 − 3.3 = 11.7 is captured.
    r = l.LeituraGenerica(b, pacote('E', 15000), e);
    EXPECT_TRUE(r.captura);
    EXPECT_EQ(l.Peso_Gravar, kg("11.7"));
}

TEST(StationReading, StableZeroOnlyShowsAndNegativeNetIsRed)
{
    TBalanca b = balancaGenerica();
    LeituraEstacao l;
    l.Pesando = true;
    l.Nova_Pesagem = true;
    l.Peso_Gravar = kg("7");
    LeituraEstacao::Entrada e;
    e.taraTotal = kg("3.3");
    // A stable zero is only shown, in red; Peso_Gravar keeps its earlier 7.
    LeituraEstacao::Resultado r = l.LeituraGenerica(b, pacote('E', 0), e);
    EXPECT_TRUE(r.mostra);
    EXPECT_FALSE(r.captura);
    EXPECT_EQ(r.cor, LeituraEstacao::Cor::Vermelho);
    EXPECT_EQ(l.Peso_Gravar, kg("7"));   // unchanged
    // 2 − 3.3 = −1.3 kg net.
    r = l.LeituraGenerica(b, pacote('E', 2000), e);
    EXPECT_EQ(r.liquido, -kg("1.3"));
    EXPECT_FALSE(r.captura);   // net not above 0
}

TEST(StationReading, SameWeightAsTheLastRecordedIsNotANewLoad)
{
    TBalanca b = balancaGenerica();
    LeituraEstacao l;
    l.Pesando = true;
    l.v_validar_nova_pesagem = true;
    l.Nova_Pesagem = true;
    LeituraEstacao::Entrada e;
    e.taraTotal = kg("3.3");
    e.pesoHistorico = kg("9.048");   // 9.05 at two decimals, as 9.045 rounds
    // With validation on, a net equal to pesoHistorico at two decimals is taken as the load just
    // recorded: no capture, and both flags are cleared.
    LeituraEstacao::Resultado r = l.LeituraGenerica(b, pacote('E', 12345), e);
    EXPECT_FALSE(r.captura);
    EXPECT_FALSE(l.Nova_Pesagem);
    EXPECT_FALSE(l.v_validar_nova_pesagem);
}

TEST(StationReading, VersionTwoCapturesOnlyWithItsMessagePanelShown)
{
    TBalanca b = balancaGenerica();
    LeituraEstacao l;
    l.Pesando = true;
    l.Nova_Pesagem = true;
    LeituraEstacao::Entrada e;
    e.capturaLiberada = false;
    e.confirmaManual = true;
    // capturaLiberada false blocks the capture even of a stable load; with confirmaManual set,
    // confirm is enabled instead.
    LeituraEstacao::Resultado r = l.LeituraGenerica(b, pacote('E', 12345), e);
    EXPECT_FALSE(r.captura);
    ASSERT_TRUE(r.habilitaConfirma.has_value());
    EXPECT_TRUE(*r.habilitaConfirma);
}

TEST(StationReading, FixedRoutineCapturesOnTwoEqualStableReadings)
{
    // Toledo: STX, status words A B C (B "0" stable), six weight digits, six tare digits, CR.
    TParametrosLeituraFixa p;
    p.balanca = QStringLiteral("TOLEDO");
    p.inicioString = 2;
    p.fimString = 13;
    p.caracterEstab = QStringLiteral("0");
    p.numeroDecimais = 3;
    // Builds STX, 'A', the status character, 'C', six weight digits, six zero tare digits and CR.
    const auto toledo = [](char estado, int gramas) {
        return QStringLiteral("\x02" "A%1C%2000000\r").arg(QLatin1Char(estado)).arg(gramas, 6, 10, QLatin1Char('0'));
    };
    LeituraEstacao l;
    LeituraEstacao::Entrada e;
    e.taraTotal = kg("3.3");
    EXPECT_FALSE(l.LeituraFixa(p, toledo('0', 20000), e).mostra);   // reading closed: ignored
    l.Pesando = true;
    // Status '8' is not the stable character: the packet is shown in yellow and arms a new
    // weighing.
    LeituraEstacao::Resultado r = l.LeituraFixa(p, toledo('8', 20000), e);
    EXPECT_TRUE(l.Nova_Pesagem);
    EXPECT_EQ(r.cor, LeituraEstacao::Cor::Amarelo);
    r = l.LeituraFixa(p, toledo('0', 20000), e);
    EXPECT_FALSE(r.captura);   // one stable reading is not enough
    // The second equal stable reading captures 20 − 3.3 = 16.7.
    r = l.LeituraFixa(p, toledo('0', 20000), e);
    EXPECT_TRUE(r.captura);
    EXPECT_EQ(l.Peso_Gravar, kg("16.7"));
    EXPECT_EQ(r.cor, LeituraEstacao::Cor::Verde);
}
