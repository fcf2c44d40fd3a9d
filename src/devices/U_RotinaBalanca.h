#pragma once

#include <QString>
#include <QVariant>

struct TParametrizacaoPeriferico;
class TComDataPacket;

// The module-wide number format: the separators every scale conversion and
// weight display use. Separate from the process's C locale.
struct TFormatoNumerico
{
    QChar separadorDecimal;
    QChar separadorMilhar;
};
TFormatoNumerico FormatoNumerico();
void DefineFormatoNumerico(QChar decimal, QChar milhar);
// Decimal separator "." and thousands separator ",", set before scale packets are parsed.
void AjustaSeparadoresDecimais();
// Converts a text with the module's separators (leading and trailing spaces
// allowed, no thousands separator); false when it is not a number.
bool TextoParaReal(const QString &texto, double &valor);
bool TestaReal(const QString &texto);
// A number with the given decimals and the module's decimal separator ("###0.000" for 3).
QString FormataReal(double valor, int decimais);

// Position helpers with the rules of the scale strings: positions are 1-based,
// a start before 1 counts as 1, anything beyond the end is empty.
QString Copia(const QString &texto, int posicao, int quantidade);
QString CaractereEm(const QString &texto, int posicao);
// 1-based position of a character (0 when absent or when the character is empty).
int Posicao(const QString &caractere, const QString &texto);

// Body of the last complete frame between inicio and fim in the text.
QString ExtraiUltimoQuadro(const QString &inicio, const QString &fim, const QString &texto);

// Writes the read command of a print-ticket scale to the port bound to the
// scale packet component; false when the port is not connected.
bool EnviaComandoLeitura(TComDataPacket *pacoteBalanca, const TParametrizacaoPeriferico &parametro);

// Parser of the generic scale routine: weight and stability from configured positions.
class TBalanca
{
public:
    TBalanca() = default;

    // Copies the generic-routine settings of a parameter record.
    void Configura(const TParametrizacaoPeriferico &parametro);

    void processarString(const QVariant &stringBalanca);
    double ExtraiPeso(const QString &s) const;
    QString CaracterEstabilidade(const QString &s) const;
    double FatorDecimais() const;

    qint16 PosicaoCaracterEstabilizacao() const { return FPosicaoCaracterEstabilizacao; }
    void setPosicaoCaracterEstabilizacao(qint16 v) { FPosicaoCaracterEstabilizacao = v; }
    QString CaracterPesoEstavel() const { return FCaracterPesoEstavel; }
    void setCaracterPesoEstavel(const QString &v) { FCaracterPesoEstavel = v; }
    qint16 PosicaoInicioPeso() const { return FPosicaoInicioPeso; }
    void setPosicaoInicioPeso(qint16 v) { FPosicaoInicioPeso = v; }
    qint16 TamanhoPeso() const { return FTamanhoPeso; }
    void setTamanhoPeso(qint16 v) { FTamanhoPeso = v; }
    qint16 CasasDecimaisPeso() const { return FCasasDecimaisPeso; }
    void setCasasDecimaisPeso(qint16 v) { FCasasDecimaisPeso = v; }
    qint16 UtilizaEstabilizacaoBalanca() const { return FUtilizaEstabilizacaoBalanca; }
    void setUtilizaEstabilizacaoBalanca(qint16 v) { FUtilizaEstabilizacaoBalanca = v; }
    qint16 QuantidadeVerificacoesPeso() const { return FQuantidadeVerificacoesPeso; }
    void setQuantidadeVerificacoesPeso(qint16 v) { FQuantidadeVerificacoesPeso = v; }
    bool UtilizaProtocoloPrt1() const { return FUtilizaProtocoloPrt1; }
    void setUtilizaProtocoloPrt1(bool v) { FUtilizaProtocoloPrt1 = v; }

    double Peso() const { return FPeso; }
    bool PesoEstavel() const { return FPesoEstavel; }
    bool StringProcessada() const { return FStringProcessada; }
    qint32 QuantidadeVezesPesoVerificado() const { return m_quantidadeVezesPesoVerificado; }

private:
    qint16 FPosicaoCaracterEstabilizacao = 0;
    QString FCaracterPesoEstavel;
    qint16 FPosicaoInicioPeso = 0;
    qint16 FTamanhoPeso = 0;
    qint16 FCasasDecimaisPeso = 0;
    qint16 FUtilizaEstabilizacaoBalanca = 0;
    qint16 FQuantidadeVerificacoesPeso = 0;
    bool FUtilizaProtocoloPrt1 = false;
    double FPeso = 0;
    double FPesoAnterior = 0;
    bool FPesoEstavel = false;
    bool FPesoEstavelAnterior = false;
    bool FStringProcessada = false;
    qint32 m_quantidadeVezesPesoVerificado = 0;
};

// Settings of the fixed reading routine (the workstation row of the session list).
struct TParametrosLeituraFixa
{
    QString balanca;          // maker: "TOLEDO", "LIDER", "DIGITRON"
    int inicioString = 0;     // character code that starts a packet
    int fimString = 0;        // character code that ends a packet
    int posicoesEstab = 0;
    int posicoesPeso = 0;
    int tamanhoString = 0;
    QString caracterEstab;
    int numeroDecimais = 2;
};

// What the fixed routine takes out of one packet.
struct TLeituraFixa
{
    bool aceito = false;      // the packet is framed as the maker sends it
    QString estabilidade;     // the stability character E
    QString textoPeso;        // the weight text W
    bool pesoValido = false;  // W trimmed is a number
    double peso = 0;          // W / 10^decimals when valid
    bool estavel = false;     // E equals the configured stability character
};

// The stability character and weight text of a packet by maker; an unknown
// maker gives empty texts.
void ExtraiCamposFixos(const TParametrosLeituraFixa &parametros, const QString &pacote, int ini, int fim,
                       QString &estabilidade, QString &textoPeso);
TLeituraFixa ExtraiLeituraFixa(const TParametrosLeituraFixa &parametros, const QString &pacote);
