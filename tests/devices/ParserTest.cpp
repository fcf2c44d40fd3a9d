// Scale packet parsing: the generic parser, the fixed makers, the framer and the text helpers.
#include "DeviceTestSupport.h"

#include "devices/ComPort.h"
#include "devices/Rotinas.h"
#include "devices/U_RotinaBalanca.h"

#include <QSignalSpy>
#include <QTranslator>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// Generic routine as configured at the plants: weight at 5, six characters, two decimals.
TBalanca balancaGenerica(int estabilizacao = 1, int verificacoes = 0, bool prt1 = false)
{
    // Tests the parsing side of the scale devices. TBalanca reads weight and stability at
    // configured positions of a packet, and ExtraiLeituraFixa reads per-maker fixed layouts.
    // TComDataPacket cuts a byte stream into packets between start and stop strings, and helpers
    // test numbers, strip text, name ports and map parity and flow text. Warning translations are
    // also checked. balancaGenerica builds the TBalanca most tests share. Each parsing test first
    // calls AjustaSeparadoresDecimais, because number handling follows a module-wide format that
    // DefineFormatoNumerico can change.
    TBalanca b;
    // Positions count from 1 and include the start byte. In "\x02E  001234\x03", position 2 is 'E'
    // and positions 5 to 10 are "001234", which with two decimals gives 12.34.
    b.setPosicaoInicioPeso(5);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(2);
    b.setPosicaoCaracterEstabilizacao(2);
    b.setCaracterPesoEstavel(QStringLiteral("E"));
    b.setUtilizaEstabilizacaoBalanca(qint16(estabilizacao));
    b.setQuantidadeVerificacoesPeso(qint16(verificacoes));
    b.setUtilizaProtocoloPrt1(prt1);
    return b;
}

struct CasoPeso
{
    const char *campo;   // the six characters at position 5
    double esperado;     // with a previous weight of 7.5
};

void PrintTo(const CasoPeso &c, std::ostream *os) { *os << "field [" << c.campo << "] weight " << c.esperado; }

class ExtraiPesoTest : public ::testing::TestWithParam<CasoPeso> {};

TEST_P(ExtraiPesoTest, CampoDoPacote)
{
    AjustaSeparadoresDecimais();
    TBalanca b = balancaGenerica();
    b.processarString(QStringLiteral("\x02" "E  00075000\x03"));   // previous weight: 7.50
    ASSERT_DOUBLE_EQ(b.Peso(), 7.5);
    // The field always starts at position 5 after "\x02E  ", and the trailing CR LF must not
    // disturb the read.
    const QString pacote = QStringLiteral("\x02" "E  ") + QString::fromLatin1(GetParam().campo) + QStringLiteral("\x03\r\n");
    EXPECT_DOUBLE_EQ(b.ExtraiPeso(pacote), GetParam().esperado) << GetParam().campo;
}

// Two decimals are always implied, even after a point survives. '1,234.' drops a comma and a point
// to 1234, then 12.34. '12.345' drops its first point to 12345, then 123.45. '1.2.34' drops its
// first point to 12.34, then divides to 0.1234. Rejected fields return the previous 7.5, while
// '000000' gives a true 0.
INSTANTIATE_TEST_SUITE_P(Generica, ExtraiPesoTest, ::testing::Values(
    CasoPeso{"001234", 12.34},
    CasoPeso{"  1234", 12.34},
    CasoPeso{"1,234.", 12.34},      // first comma and first point removed
    CasoPeso{"12.345", 123.45},     // the first point goes, the digits stay
    CasoPeso{"1.2.34", 0.1234},     // the second point is the decimal point of the field
    CasoPeso{"-01234", 7.5},        // a sign keeps the previous weight
    CasoPeso{"12 34 ", 7.5},        // passes the check, but is no number
    CasoPeso{"ABCDEF", 7.5},
    CasoPeso{"1.2.3.", 7.5},        // two further points
    CasoPeso{"000000", 0.0},
    CasoPeso{"", 7.5}));            // packet ends before the field

TEST(TBalanca, CriadoZerado)
{
    // A fresh scale has no weight, no stability, no processed packet and no repetitions.
    TBalanca b;
    EXPECT_EQ(b.Peso(), 0);
    EXPECT_FALSE(b.PesoEstavel());
    EXPECT_FALSE(b.StringProcessada());
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado(), 0);
}

TEST(TBalanca, QuebrasDeLinhaNaoContamNasPosicoes)
{
    AjustaSeparadoresDecimais();
    TBalanca b = balancaGenerica();
    // Once the CR and LF characters are removed, the packet is "\x02E  001234\x03". The weight at
    // 5 and 'E' at 2 are still found.
    b.processarString(QStringLiteral("\r\n\x02\r" "E\n  001234\x03"));
    EXPECT_DOUBLE_EQ(b.Peso(), 12.34);
    EXPECT_TRUE(b.PesoEstavel());
    EXPECT_TRUE(b.StringProcessada());
}

TEST(TBalanca, NaoNumericoContaComoRepeticao)
{
    AjustaSeparadoresDecimais();
    TBalanca b = balancaGenerica(0, 3);
    // Mode 0 with three checks; the first reading starts the repetition count at 0.
    b.processarString(QStringLiteral("\x02" "O  001234\x03"));
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado(), 0);
    // An unreadable field keeps 12.34 and counts as a repetition of it.
    b.processarString(QStringLiteral("\x02" "O  xx@@??\x03"));
    EXPECT_DOUBLE_EQ(b.Peso(), 12.34);
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado(), 1);
    // A different weight resets the count.
    b.processarString(QStringLiteral("\x02" "O  001235\x03"));
    EXPECT_EQ(b.QuantidadeVezesPesoVerificado(), 0);
}

// Stability by repeated readings: the fourth equal packet in a row (third repetition).
TEST(TBalanca, EstavelNaTerceiraRepeticao)
{
    AjustaSeparadoresDecimais();
    TBalanca b = balancaGenerica(0, 3);
    // The count goes 0, 1, 2, 3, 4 over five equal packets, and stability begins when it reaches
    // the configured 3.
    const bool esperado[] = {false, false, false, true, true};
    for (bool e : esperado) {
        b.processarString(QStringLiteral("\x02" "O  002000\x03"));
        EXPECT_EQ(b.PesoEstavel(), e) << "repetitions " << b.QuantidadeVezesPesoVerificado();
    }
    // One changed digit makes the weight unstable again.
    b.processarString(QStringLiteral("\x02" "O  002001\x03"));
    EXPECT_FALSE(b.PesoEstavel());
}

struct CasoEstabilidade
{
    int modo;            // UtilizaEstabilizacaoBalanca
    int verificacoes;    // QuantidadeVerificacaoPeso
    bool prt1;
    const char *estab;   // stability character sent
    bool esperadoPrimeiro, esperadoQuinto;   // after 1 and after 5 equal packets
};

void PrintTo(const CasoEstabilidade &c, std::ostream *os)
{
    *os << "mode " << c.modo << ", checks " << c.verificacoes << ", prt1 " << c.prt1 << ", char " << c.estab;
}

class EstabilidadeTest : public ::testing::TestWithParam<CasoEstabilidade> {};

TEST_P(EstabilidadeTest, Modos)
{
    AjustaSeparadoresDecimais();
    const CasoEstabilidade c = GetParam();
    TBalanca b = balancaGenerica(c.modo, c.verificacoes, c.prt1);
    const QString pacote = QStringLiteral("\x02") + QLatin1String(c.estab) + QStringLiteral("  004321\x03");
    b.processarString(pacote);
    EXPECT_EQ(b.PesoEstavel(), c.esperadoPrimeiro);
    for (int i = 0; i < 4; ++i)
        b.processarString(pacote);
    EXPECT_EQ(b.PesoEstavel(), c.esperadoQuinto);
}

// In mode 0 the stability character is not looked at: 'E' with no count stays unstable, and 'O'
// with three checks becomes stable by repetition. In mode 1 only the character decides.
INSTANTIATE_TEST_SUITE_P(Generica, EstabilidadeTest, ::testing::Values(
    CasoEstabilidade{1, 0, false, "E", true, true},     // character marks stable
    CasoEstabilidade{1, 3, false, "O", false, false},   // other character: never by repetition
    CasoEstabilidade{0, 3, false, "O", false, true},
    CasoEstabilidade{0, 0, false, "E", false, false},   // no count: never stable
    CasoEstabilidade{0, 0, true, "O", true, true},      // print-ticket: always stable
    CasoEstabilidade{2, 3, false, "E", false, false},   // mode 2: never stable
    CasoEstabilidade{2, 3, true, "O", true, true}));

TEST(TBalanca, ProtocoloPrt1EstavelMesmoSemPesoLegivel)
{
    AjustaSeparadoresDecimais();
    TBalanca b = balancaGenerica(1, 0, true);
    // With PRT1, a packet without a readable weight keeps the last 30.0, stays stable and still
    // counts as processed.
    b.processarString(QStringLiteral("\x02" "O  003000\x03"));
    b.processarString(QStringLiteral("garbage"));
    EXPECT_TRUE(b.PesoEstavel());
    EXPECT_DOUBLE_EQ(b.Peso(), 30.0);
    EXPECT_TRUE(b.StringProcessada());
}

TEST(TBalanca, ConfiguraDoRegistro)
{
    TParametrizacaoPeriferico p;
    p.PosicoesInicioEstab = 2;
    p.CaracterEstab = QStringLiteral("E");
    p.PosicoesInicioPeso = 3;
    p.TamanhoString = 6;
    p.NumeroDecimais = 3;
    p.UtilizaEstabilizacaoBalanca = 1;
    p.QuantidadeVerificacaoPeso = 4;
    p.protocoloBalancaPrix = 1;
    TBalanca b;
    // Configura maps PosicoesInicioEstab, PosicoesInicioPeso, TamanhoString, NumeroDecimais and
    // QuantidadeVerificacaoPeso to the scale's settings, and protocoloBalancaPrix 1 turns on PRT1.
    b.Configura(p);
    EXPECT_EQ(b.PosicaoCaracterEstabilizacao(), 2);
    EXPECT_EQ(b.PosicaoInicioPeso(), 3);
    EXPECT_EQ(b.TamanhoPeso(), 6);
    EXPECT_EQ(b.CasasDecimaisPeso(), 3);
    EXPECT_EQ(b.QuantidadeVerificacoesPeso(), 4);
    EXPECT_TRUE(b.UtilizaProtocoloPrt1());
    AjustaSeparadoresDecimais();
    // The weight starts at 3, so "012340" is read with three decimals and gives 12.34.
    b.processarString(QStringLiteral("\x02" "O012340\x03"));
    EXPECT_DOUBLE_EQ(b.Peso(), 12.34);
}

// ---------------------------------------------------------------- numbers

TEST(FormatoNumerico, SeparadoresDoModuloNaoDoProcesso)
{
    // Comma decimal and point thousands: "12.5" is rejected and 3.3 is written "3,300". After
    // AjustaSeparadoresDecimais the roles swap, and 1234.5 is written without grouping as
    // "1234.500".
    DefineFormatoNumerico(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_TRUE(TestaReal(QStringLiteral("12,5")));
    EXPECT_FALSE(TestaReal(QStringLiteral("12.5")));
    EXPECT_EQ(FormataReal(3.3, 3), QStringLiteral("3,300"));
    AjustaSeparadoresDecimais();
    EXPECT_EQ(FormatoNumerico().separadorDecimal, QLatin1Char('.'));
    EXPECT_EQ(FormatoNumerico().separadorMilhar, QLatin1Char(','));
    EXPECT_TRUE(TestaReal(QStringLiteral("12.5")));
    EXPECT_FALSE(TestaReal(QStringLiteral("12,5")));
    EXPECT_EQ(FormataReal(1234.5, 3), QStringLiteral("1234.500"));
}

TEST(FormatoNumerico, TestaReal)
{
    AjustaSeparadoresDecimais();
    // Surrounding spaces, a sign, a missing leading or trailing digit and an exponent are
    // accepted. A lone point, a thousands comma, an incomplete exponent, overflow such as 1e999,
    // nan, inf and inner spaces are rejected.
    struct { const char *texto; bool numero; } casos[] = {
        {"12", true}, {" 12.5 ", true}, {"-3", true}, {"+.5", true}, {"7.", true}, {"1e3", true},
        {"", false}, {" ", false}, {".", false}, {"1,000", false}, {"12a", false}, {"1e", false},
        {"--1", false}, {"1e999", false}, {"nan", false}, {"inf", false}, {"1 2", false}};
    for (const auto &c : casos)
        EXPECT_EQ(TestaReal(QString::fromLatin1(c.texto)), c.numero) << c.texto;
}

// ---------------------------------------------------------------- fixed routine

TEST(ExtraiUltimoQuadro, Casos)
{
    // The result is the text between a start and its end. In "[[a]" the frame opens at the first
    // '[', so the inner '[' stays as text.
    struct { const char *texto; const char *esperado; } casos[] = {
        {"[a][b]", "b"},
        {"x]y[a]z[b", "a"},        // a stray end first is skipped, an open last frame ignored
        {"[abc", ""},
        {"", ""},
        {"]]]", ""},
        {"[[a]", "[a"},
        {"[]", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(ExtraiUltimoQuadro(QStringLiteral("["), QStringLiteral("]"), QString::fromLatin1(c.texto)),
                  QString::fromLatin1(c.esperado)) << c.texto;
}

// The start and end codes used in these tests are those of the packets' framing characters: 2 and
// 13 for Toledo's "\x02...\r", 2 and 3 for Lider's, and 0 for Digitron, which has no start
// character.
TParametrosLeituraFixa fixa(const char *maker, int ini, int fim, int decimais)
{
    TParametrosLeituraFixa p;
    p.balanca = QString::fromLatin1(maker);
    p.inicioString = ini;
    p.fimString = fim;
    p.numeroDecimais = decimais;
    return p;
}

TEST(LeituraFixa, Toledo)
{
    AjustaSeparadoresDecimais();
    TParametrosLeituraFixa p = fixa("TOLEDO", 2, 13, 3);
    p.caracterEstab = QStringLiteral("0");
    // The weight "001234" comes out as 1.234 with three decimals. Stability is the '0' after the
    // leading '1', which matches caracterEstab.
    TLeituraFixa r = ExtraiLeituraFixa(p, QStringLiteral("\x02" "100001234000000\r"));
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.estabilidade, QStringLiteral("0"));
    EXPECT_EQ(r.textoPeso, QStringLiteral("001234"));
    EXPECT_TRUE(r.pesoValido);
    EXPECT_DOUBLE_EQ(r.peso, 1.234);
    EXPECT_TRUE(r.estavel);

    // Only that character changes, to '8', so the packet is accepted but not stable.
    r = ExtraiLeituraFixa(p, QStringLiteral("\x02" "180001234000000\r"));
    EXPECT_TRUE(r.aceito);
    EXPECT_FALSE(r.estavel);

    // Not framed: no start, end before start, or nothing at all.
    for (const char *ruim : {"100001234000000\r", "\r\x02" "1000", "", "\x02\x02\x02"})
        EXPECT_FALSE(ExtraiLeituraFixa(p, QString::fromLatin1(ruim)).aceito) << ruim;
    // Framed but short: nothing readable.
    r = ExtraiLeituraFixa(p, QStringLiteral("\x02\r"));
    EXPECT_TRUE(r.aceito);
    EXPECT_FALSE(r.pesoValido);
}

TEST(LeituraFixa, LiderUsaOUltimoQuadro)
{
    AjustaSeparadoresDecimais();
    TParametrosLeituraFixa p = fixa("LIDER", 2, 3, 0);
    p.caracterEstab = QStringLiteral("E");
    // Only the last frame is read. Its comma becomes a point, so "012,340" is read as 12.34, and
    // its trailing 'E' is the stability character.
    const TLeituraFixa r = ExtraiLeituraFixa(p, QStringLiteral("\x02" "010,000I\x03\x02" " 012,340E\x03"));
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.estabilidade, QStringLiteral("E"));
    EXPECT_EQ(r.textoPeso, QStringLiteral("012.340"));
    EXPECT_DOUBLE_EQ(r.peso, 12.34);
    EXPECT_TRUE(r.estavel);
}

TEST(LeituraFixa, DigitronSemCaractereInicial)
{
    AjustaSeparadoresDecimais();
    TParametrosLeituraFixa p = fixa("digitron", 0, 13, 3);
    p.posicoesEstab = 1;
    p.posicoesPeso = 2;
    p.tamanhoString = 6;
    p.caracterEstab = QStringLiteral("E");
    // The stability character is at 1 and six characters are taken from 2, so "012340" with three
    // decimals is 12.34.
    TLeituraFixa r = ExtraiLeituraFixa(p, QStringLiteral("E012340kg\r"));
    EXPECT_TRUE(r.aceito);
    EXPECT_EQ(r.textoPeso, QStringLiteral("012340"));
    EXPECT_DOUBLE_EQ(r.peso, 12.34);
    EXPECT_TRUE(r.estavel);
    r = ExtraiLeituraFixa(p, QStringLiteral("M01x340kg\r"));
    // The non-digit 'x' is dropped from the weight text, and 'M' is not the stability character.
    EXPECT_EQ(r.textoPeso, QStringLiteral("01340"));
    EXPECT_FALSE(r.estavel);
}

TEST(LeituraFixa, FabricanteDesconhecidoNaoMostraNada)
{
    AjustaSeparadoresDecimais();
    TParametrosLeituraFixa p = fixa("FILIZOLA", 2, 3, 2);
    p.caracterEstab = QStringLiteral("E");
    const TLeituraFixa r = ExtraiLeituraFixa(p, QStringLiteral("\x02" "E001234\x03"));
    EXPECT_TRUE(r.aceito);
    EXPECT_TRUE(r.textoPeso.isEmpty());
    EXPECT_FALSE(r.pesoValido);
    EXPECT_FALSE(r.estavel);   // the station re-arms Nova_Pesagem on every packet
}

// ---------------------------------------------------------------- framer

struct CasoQuadro
{
    const char *inicio, *fim;
    bool incluir;
    QList<QByteArray> pedacos;
    QStringList esperados;
};

TEST(TComDataPacket, Enquadramento)
{
    // The cases cover these behaviours. Bytes before a start are dropped, and frames split over
    // chunks are joined. With an empty start, a packet ends at each stop. With both empty, each
    // non-empty chunk is a packet. With an empty stop, the next start ends a packet. Multi-byte
    // markers split across chunks are still found. A trailing open frame stays pending.
    const CasoQuadro casos[] = {
        {"\x02", "\x03", true, {"lixo\x02" "E01", "2\x03\x02" "E9\x03", "\x03xx\x02"}, {"\x02" "E012\x03", "\x02" "E9\x03"}},
        {"\x02", "\x03", false, {"\x02" "ABC\x03"}, {"ABC"}},
        {"", "\r", false, {"123", "45\r67\r", "8"}, {"12345", "67"}},
        {"", "", true, {"abc", "", "def"}, {"abc", "def"}},
        {"<", "", true, {"<a<b", "<c"}, {"<a", "<b"}},
        {"ST", "EN", true, {"xxS", "TabcE", "Nyy"}, {"STabcEN"}},
        // a torn frame is dropped: the packet starts at the last start before its stop
        {"\x02", "\x03", true, {"\x02" "E000500\x03\x02" "E00\x02" "O001234\x03"}, {"\x02" "E000500\x03", "\x02" "O001234\x03"}},
        {"\x02", "\x03", true, {"\x02" "E00", "\x02" "O0012", "34\x03"}, {"\x02" "O001234\x03"}},
        {"\x02", "\x03", false, {"\x02" "a\x02" "b\x02" "c\x03"}, {"c"}},
        {"ST", "EN", true, {"STabS", "TcdEN"}, {"STcdEN"}},
    };
    for (const CasoQuadro &c : casos) {
        TComDataPacket pacote;
        pacote.setStartString(QString::fromLatin1(c.inicio));
        pacote.setStopString(QString::fromLatin1(c.fim));
        // includeStrings decides whether the start and stop strings stay in the emitted packet.
        pacote.includeStrings = c.incluir;
        QStringList recebidos;
        QObject::connect(&pacote, &TComDataPacket::pacote, [&](const QString &t) { recebidos << t; });
        for (const QByteArray &p : c.pedacos)
            pacote.recebe(p);
        EXPECT_EQ(recebidos, c.esperados) << c.inicio << "|" << c.fim;
    }
}

TEST(TComDataPacket, PacoteLongoDemaisEDescartado)
{
    TComDataPacket pacote;
    pacote.setStartString(QStringLiteral("\x02"));
    pacote.setStopString(QStringLiteral("\x03"));
    // The 100 bytes pending after the start exceed 64, so that frame is dropped, and only the "ok"
    // frame that follows is emitted.
    pacote.tamanhoMaximo = 64;
    QStringList recebidos;
    QObject::connect(&pacote, &TComDataPacket::pacote, [&](const QString &t) { recebidos << t; });
    pacote.recebe("\x02" + QByteArray(100, 'x'));
    pacote.recebe("\x03\x02" "ok\x03");
    EXPECT_EQ(recebidos, QStringList{QStringLiteral("\x02" "ok\x03")});
}

// ---------------------------------------------------------------- helpers

TEST(Rotinas, TextosAuxiliares)
{
    // Only digits stay, so the point and the sign disappear.
    EXPECT_EQ(SoNumeros(QStringLiteral("a1b2 3.4-")), QStringLiteral("1234"));
    EXPECT_EQ(SoNumeros(QString()), QString());
    EXPECT_EQ(TrocaCaractere(TrocaCaractere(QStringLiteral("A0BA"), QLatin1Char('A'), QLatin1Char('1')),
                             QLatin1Char('B'), QLatin1Char('2')), QStringLiteral("1021"));
    // A null double variant counts as missing like an invalid one, but 0 is a value and is kept.
    EXPECT_EQ(NvlVariant(QVariant(), 5).toInt(), 5);
    EXPECT_EQ(NvlVariant(QVariant(QMetaType::fromType<double>()), 5).toInt(), 5);
    EXPECT_EQ(NvlVariant(0, 5).toInt(), 0);
    EXPECT_EQ(NvlVariant(QStringLiteral("x"), 5).toString(), QStringLiteral("x"));
}

TEST(Rotinas, NomesDePorta)
{
    // As the cases show, COMn maps to /dev/ttyS with n minus 1, so COM12 becomes ttyS11. A bare
    // device name gets /dev/, a path is kept, and a blank gives an empty string.
    EXPECT_EQ(CaminhoPortaSerial(QStringLiteral("COM1")), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(CaminhoPortaSerial(QStringLiteral("com12")), QStringLiteral("/dev/ttyS11"));
    EXPECT_EQ(CaminhoPortaSerial(QStringLiteral("/tmp/Balanca")), QStringLiteral("/tmp/Balanca"));
    EXPECT_EQ(CaminhoPortaSerial(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(CaminhoPortaSerial(QStringLiteral(" ")), QString());
    EXPECT_EQ(NomePortaNormalizado(QStringLiteral("com3")), QStringLiteral("COM3"));
    EXPECT_EQ(NomePortaNormalizado(QStringLiteral("/var/devices/Balanca")), QStringLiteral("/var/devices/Balanca"));
}

TEST(Rotinas, RegrasDeParidadeEFluxo)
{
    // Parity text matches without regard to case but needs the accent. Unknown or empty text gives
    // ppEspaco, not ppNenhum.
    EXPECT_EQ(ParidadeDoTexto(QStringLiteral("nenhum")), ppNenhum);
    EXPECT_EQ(ParidadeDoTexto(QStringLiteral("Par")), ppPar);
    EXPECT_EQ(ParidadeDoTexto(QString::fromUtf8("ímpar")), ppImpar);
    EXPECT_EQ(ParidadeDoTexto(QStringLiteral("IMPAR")), ppEspaco);   // without the accent
    EXPECT_EQ(ParidadeDoTexto(QStringLiteral("Marca")), ppMarca);
    EXPECT_EQ(ParidadeDoTexto(QString()), ppEspaco);
    EXPECT_EQ(ControleFluxoDoTexto(QStringLiteral("hardware")), cfHardware);
    EXPECT_EQ(ControleFluxoDoTexto(QStringLiteral("Software")), cfSoftware);
    // The second argument is returned for unknown flow text, while 'nenhum' is recognised and
    // overrides it.
    EXPECT_EQ(ControleFluxoDoTexto(QStringLiteral("XON/XOFF"), cfHardware), cfHardware);
    EXPECT_EQ(ControleFluxoDoTexto(QStringLiteral("nenhum"), cfHardware), cfNenhum);
}

TEST(Rotinas, RegistroLimpoSoEstabilizacaoEmUm)
{
    // A default record is not parametrized and has both stabilization flags at 1; every other
    // shown field is zero, empty or none.
    const TParametrizacaoPeriferico p;
    EXPECT_FALSE(p.Parametrizado);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
    EXPECT_EQ(p.QuantidadeVerificacaoPeso, 0);
    EXPECT_EQ(p.Paridade, ppNenhum);
    EXPECT_EQ(p.ControleFluxo, cfNenhum);
    EXPECT_TRUE(p.PortaComunicacao.isEmpty());
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 0);
    EXPECT_EQ(p.id_parametro_balanca.toInt(), 0);
}

} // namespace

namespace {

// The device warnings exist in Spanish and English, control characters included.
TEST(Traducoes, AvisosDosDispositivos)
{
    for (const auto &[arquivo, aviso, desconhecido] :
         {std::tuple{"devices_en", "Warning", "Unknown device.\rPlease contact technical support!"},
          std::tuple{"devices_es", "Aviso", "Dispositivo desconocido.\rPóngase en contacto con el soporte técnico."}}) {
        QTranslator tradutor;
        // Each translation file is loaded from the resources and installed only for its own check.
        // It is then removed so the next file is not shadowed.
        ASSERT_TRUE(tradutor.load(QStringLiteral(":/i18n/") + QLatin1String(arquivo) + QStringLiteral(".qm"))) << arquivo;
        QCoreApplication::installTranslator(&tradutor);
        EXPECT_EQ(TextosDispositivos::tr("Aviso"), QString::fromUtf8(aviso));
        // The source text contains a CR, and the translation must keep it in the same place.
        EXPECT_EQ(TextosDispositivos::tr("Dispositivo desconhecido.\rEntre em contato com o suporte técnico!"),
                  QString::fromUtf8(desconhecido));
        QCoreApplication::removeTranslator(&tradutor);
    }
}

} // namespace
