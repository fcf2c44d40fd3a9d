/*
 * Turns raw scale packets into weights and stability flags. Number text is read and written with a
 * module-wide pair of separators kept in atomics, not the process locale. The 1-based helpers
 * (Copia, CaractereEm, Posicao) cut fields out of packets, and ExtraiUltimoQuadro picks the newest
 * complete frame. TBalanca is configured once from a parameter record, then fed packet by packet
 * through processarString, which keeps the previous weight and a count of repeated readings
 * between calls. The fixed routine (ExtraiLeituraFixa via ExtraiCamposFixos) takes fields at the
 * places each maker's packet layout puts them.
 */
#include "U_RotinaBalanca.h"

#include "ComPort.h"
#include "Rotinas.h"

#include <QLocale>
#include <QRegularExpression>
#include <atomic>
#include <climits>
#include <cmath>

// ---------------------------------------------------------------- number format

namespace {

// Read by the label worker thread too, hence atomic.
std::atomic<char16_t> separadorDecimal{QLocale::system().decimalPoint().isEmpty()
                                           ? u'.' : QLocale::system().decimalPoint().at(0).unicode()};
// Both separators start from the first character of the system locale's symbol, falling back to
// "." and "," when the locale gives an empty one.
std::atomic<char16_t> separadorMilhar{QLocale::system().groupSeparator().isEmpty()
                                          ? u',' : QLocale::system().groupSeparator().at(0).unicode()};

// A code of 0 or one above 0xFFFF gives an empty text, which Posicao reports as absent (0).
QString caractereDoCodigo(int codigo)
{
    return codigo > 0 && codigo <= 0xFFFF ? QString(QChar(char16_t(codigo))) : QString();
}

} // namespace

TFormatoNumerico FormatoNumerico()
{
    return {QChar(separadorDecimal.load()), QChar(separadorMilhar.load())};
}

void DefineFormatoNumerico(QChar decimal, QChar milhar)
{
    separadorDecimal = decimal.unicode();
    separadorMilhar = milhar.unicode();
}

void AjustaSeparadoresDecimais()
{
    DefineFormatoNumerico(QLatin1Char('.'), QLatin1Char(','));
}

bool TextoParaReal(const QString &texto, double &valor)
{
    const QChar decimal = FormatoNumerico().separadorDecimal;
    QString t = texto.trimmed();
    // Only digits, one sign, one decimal separator and an exponent.
    int digitos = 0, i = 0;
    const int n = t.size();
    QString normal;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        normal += t[i++];
    while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
        normal += t[i++], ++digitos;
    if (i < n && t[i] == decimal) {
        normal += QLatin1Char('.');
        ++i;
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
            normal += t[i++], ++digitos;
    }
    // A lone sign or separator such as "-" or "," has no digits and is not a number.
    if (digitos == 0)
        return false;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        normal += QLatin1Char('e');
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            normal += t[i++];
        int exp = 0;
        while (i < n && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
            normal += t[i++], ++exp;
        if (exp == 0)
            return false;
    }
    // Any character left over, such as a thousands separator or a unit, rejects the whole text.
    if (i != n)
        return false;
    bool ok = false;
    const double v = normal.toDouble(&ok);
    // Overflow such as "1e400" is refused instead of returning infinity.
    if (!ok || !std::isfinite(v))
        return false;
    valor = v;
    return true;
}

bool TestaReal(const QString &texto)
{
    double v;
    return TextoParaReal(texto, v);
}

QString FormataReal(double valor, int decimais)
{
    // Decimals are clamped to 0..20, so FormataReal(1.5, 3) gives "1.500", or "1,500" under a ","
    // separator.
    QString s = QString::number(valor, 'f', qBound(0, decimais, 20));
    const QChar decimal = FormatoNumerico().separadorDecimal;
    if (decimal != QLatin1Char('.'))
        s.replace(QLatin1Char('.'), decimal);
    return s;
}

// ---------------------------------------------------------------- positions

QString Copia(const QString &texto, int posicao, int quantidade)
{
    // Copia("ABCDE", 0, 2) counts from 1 and gives "AB"; a count past the end is cut short by mid.
    if (posicao < 1)
        posicao = 1;
    if (quantidade <= 0 || posicao > texto.size())
        return QString();
    return texto.mid(posicao - 1, quantidade);
}

QString CaractereEm(const QString &texto, int posicao)
{
    return posicao >= 1 && posicao <= texto.size() ? QString(texto.at(posicao - 1)) : QString();
}

int Posicao(const QString &caractere, const QString &texto)
{
    // indexOf returns -1 when the text is absent, so adding 1 yields 0, the "absent" value.
    return caractere.isEmpty() ? 0 : int(texto.indexOf(caractere)) + 1;
}

// Each pass keeps the body of the first complete frame and drops the text through its end marker.
// An end marker before the next start drops a partial frame's tail. With "<" and ">", the text
// "C><AB><CD" drops "C>", keeps "AB", then stops at the unfinished "<CD".
QString ExtraiUltimoQuadro(const QString &inicio, const QString &fim, const QString &texto)
{
    QString resultado;
    QString t = texto;
    for (;;) {
        const int b = Posicao(inicio, t);
        const int a = Posicao(fim, t);
        if (b > 0 && a > 0 && a > b) {
            resultado = t.mid(b - 1 + inicio.size(), a - b - inicio.size());
            t.remove(0, a - 1 + fim.size());
        } else if (a > 0 && a <= b) {
            t.remove(0, a - 1 + fim.size());
        } else {
            break;
        }
    }
    return resultado;
}

bool EnviaComandoLeitura(TComDataPacket *pacoteBalanca, const TParametrizacaoPeriferico &parametro)
{
    if (!pacoteBalanca || !pacoteBalanca->comPort() || !pacoteBalanca->comPort()->conectado())
        return false;
    // Only the low 8 bits of the command code are sent, as a single byte.
    return pacoteBalanca->comPort()->escreve(QByteArray(1, char(parametro.ComandoLeituraPrix & 0xFF)));
}

// ---------------------------------------------------------------- TBalanca

void TBalanca::Configura(const TParametrizacaoPeriferico &p)
{
    FPosicaoCaracterEstabilizacao = qint16(p.PosicoesInicioEstab);
    FCaracterPesoEstavel = p.CaracterEstab;
    FPosicaoInicioPeso = qint16(p.PosicoesInicioPeso);
    FTamanhoPeso = qint16(p.TamanhoString);
    FCasasDecimaisPeso = qint16(p.NumeroDecimais);
    FUtilizaEstabilizacaoBalanca = qint16(p.UtilizaEstabilizacaoBalanca);
    FQuantidadeVerificacoesPeso = qint16(p.QuantidadeVerificacaoPeso);
    FUtilizaProtocoloPrt1 = p.protocoloBalancaPrix == 1;
}

double TBalanca::FatorDecimais() const
{
    // Three decimals give a factor of 1000, so the digits "12345" read as 12.345.
    return std::pow(10.0, FCasasDecimaisPeso);
}

static QString semQuebras(const QString &s)
{
    QString r = s;
    r.remove(QLatin1Char('\r'));
    r.remove(QLatin1Char('\n'));
    return r;
}

double TBalanca::ExtraiPeso(const QString &s) const
{
    // Line breaks are removed before positions are counted. The first comma and the first point
    // are then dropped, so the decimals come only from FCasasDecimaisPeso.
    QString w = Copia(semQuebras(s), FPosicaoInicioPeso, FTamanhoPeso);
    const int virgula = w.indexOf(QLatin1Char(','));
    if (virgula >= 0)
        w.remove(virgula, 1);
    const int ponto = w.indexOf(QLatin1Char('.'));
    if (ponto >= 0)
        w.remove(ponto, 1);
    // Only digits, spaces and at most one further point pass.
    QString verifica = w;
    const int outroPonto = verifica.indexOf(QLatin1Char('.'));
    if (outroPonto >= 0)
        verifica.remove(outroPonto, 1);
    verifica.remove(QLatin1Char(' '));
    // When the text fails a check, the previous weight is returned. processarString then sees an
    // unchanged weight and counts the garbled packet as another matching reading.
    if (verifica != SoNumeros(w))
        return FPesoAnterior;
    double valor;
    if (!TextoParaReal(w, valor))
        return FPesoAnterior;
    return valor / FatorDecimais();
}

QString TBalanca::CaracterEstabilidade(const QString &s) const
{
    return CaractereEm(semQuebras(s), FPosicaoCaracterEstabilizacao);
}

void TBalanca::processarString(const QVariant &stringBalanca)
{
    // The flag stays false when parsing throws, and the catch block restores the last weight and
    // stability.
    FStringProcessada = false;
    try {
        const QString s = stringBalanca.toString();
        FPeso = ExtraiPeso(s);
        // The count is of consecutive readings that compare exactly equal, and it saturates
        // instead of overflowing.
        if (FPeso == FPesoAnterior) {
            if (m_quantidadeVezesPesoVerificado < INT_MAX)
                ++m_quantidadeVezesPesoVerificado;
        } else {
            m_quantidadeVezesPesoVerificado = 0;
        }
        bool estavel;
        // Mode 1 needs the stability character at its position. Mode 0 needs repeats: with 3
        // verifications, a new weight sets the count to 0 and the fourth identical reading makes
        // it stable. Any other mode is never stable.
        if (FUtilizaEstabilizacaoBalanca == 1 && CaracterEstabilidade(s) == FCaracterPesoEstavel)
            estavel = true;
        else
            estavel = FUtilizaEstabilizacaoBalanca == 0
                      && m_quantidadeVezesPesoVerificado >= FQuantidadeVerificacoesPeso;
        // Mode 0 with zero verifications would be stable at once, so it is forced unstable.
        if (FQuantidadeVerificacoesPeso == 0 && FUtilizaEstabilizacaoBalanca == 0)
            estavel = false;
        // The Prix protocol 1 reports every reading as stable.
        if (FUtilizaProtocoloPrt1)
            estavel = true;
        FPesoEstavel = estavel;
        FPesoAnterior = FPeso;
        FPesoEstavelAnterior = FPesoEstavel;
        FStringProcessada = true;
    } catch (...) {
        FPeso = FPesoAnterior;
        FPesoEstavel = FPesoEstavelAnterior;
    }
}

// ---------------------------------------------------------------- fixed routine

void ExtraiCamposFixos(const TParametrosLeituraFixa &p, const QString &pacote, int ini, int fim,
                       QString &estabilidade, QString &textoPeso)
{
    // The maker is compared trimmed and in upper case; an unknown maker leaves both texts empty.
    const QString maker = p.balanca.trimmed().toUpper();
    estabilidade.clear();
    textoPeso.clear();
    if (maker == QLatin1String("TOLEDO")) {
        // With the start at 1, stability is character 3 and the weight is characters 5 to 10.
        estabilidade = CaractereEm(pacote, ini + 2);
        const QString quadro = Copia(pacote, ini + 4, fim - ini - 2);
        textoPeso = Copia(quadro, 1, 6);
    } else if (maker == QLatin1String("LIDER")) {
        const QString quadro = ExtraiUltimoQuadro(caractereDoCodigo(p.inicioString),
                                                  caractereDoCodigo(p.fimString), pacote);
        // The frame's last character is the stability mark. The weight is everything before that
        // mark's first occurrence in the frame.
        estabilidade = quadro.right(1);
        const int e = Posicao(estabilidade, quadro);
        textoPeso = Copia(quadro, 1, e - 1);
        textoPeso.replace(QLatin1Char(','), QLatin1Char('.'));
        textoPeso = textoPeso.trimmed();
    } else if (maker == QLatin1String("DIGITRON")) {
        // The stability position counts from the packet start, not the frame start.
        estabilidade = CaractereEm(pacote, p.posicoesEstab);
        const QString quadro = Copia(pacote, ini, fim - 1);
        textoPeso = SoNumeros(Copia(quadro, p.posicoesPeso, p.tamanhoString).trimmed());
    }
}

TLeituraFixa ExtraiLeituraFixa(const TParametrosLeituraFixa &p, const QString &pacote)
{
    TLeituraFixa r;
    const QString inicio = caractereDoCodigo(p.inicioString);
    const int ini = Posicao(inicio, pacote);
    const int fim = Posicao(caractereDoCodigo(p.fimString), pacote);
    const QString primeiro = CaractereEm(pacote, ini == 0 ? 1 : ini);
    // A start marker is needed before the end marker. DIGITRON needs only an end marker found
    // after position ini.
    r.aceito = ini < fim
               && ((!inicio.isEmpty() && primeiro == inicio) || p.balanca.trimmed().toUpper() == QLatin1String("DIGITRON"));
    if (!r.aceito)
        return r;
    ExtraiCamposFixos(p, pacote, ini, fim, r.estabilidade, r.textoPeso);
    double valor;
    if (TextoParaReal(r.textoPeso.trimmed(), valor)) {
        r.pesoValido = true;
        // With 2 decimals, the weight text "001234" gives 12.34.
        r.peso = valor / std::pow(10.0, p.numeroDecimais);
    }
    // Stability is judged even when the weight text is not a number.
    r.estavel = r.estabilidade == p.caracterEstab;
    return r;
}
