#pragma once

#include "ComposicaoEstacao.h"
#include "EtiquetaZPL.h"
#include "SaidaImpressora.h"

#include <QStringList>
#include <functional>
#include <optional>

class Query;

// One field row of a record-line layout (field joined with its record line).
struct TCampoLayout
{
    int ordemRegistro = 0;
    bool fixo = false;          // record line FIXO = 1
    QString tipo{};             // "V" column, "U" column of hexadecimal wide text, other: constant
    QString conteudo{};         // constant text or the column name (exact)
    QString formato{};          // to_char model of numbers and dates
    QVariant tamanho{};         // padding size of fixed lines
    bool eliminaEspacoVazio = false;

    static TCampoLayout de(const Query &campos);
};

// The field rows of a layout, ordered by record line and field.
void AbreCamposLayout(Query &campos, double idLayout);

// Builds the statement that turns a layout's data query into record-line columns.
class TComposicaoLayout
{
public:
    // The label worker's composition, or the station's (no trimming, no Unicode fields,
    // its own separator).
    enum class Variante { Etiqueta, Estacao };
    explicit TComposicaoLayout(Variante variante = Variante::Etiqueta) : m_variante(variante) {}

    // Appends the expression of one field; the data query must be open so that the type
    // of its column is known. A column of a type that labels do not format adds nothing.
    void MontaCampoLayout(const TCampoLayout &campo, const Query &dados);
    // The complete statement around the data query's text.
    QString comando(const QString &sqlDados) const;
    // A "U" field was composed: the label is sent as one wide text.
    bool unicode() const { return m_unicode; }
    const QString &selecao() const { return m_selecao; }

private:
    Variante m_variante;
    QString m_selecao;
    int m_expressoes = 0;
    bool m_unicode = false;
};

// Names of the composed result's columns: repeated aliases become X1, X1_1, X1_2 ...
QStringList NomesColunasComposicao(const Query &composto);
// The record lines of the composed result's current row, each trimmed.
QStringList LinhasRegistro(const Query &composto, const QStringList &nomes);
// The current row as one wide text: every column without separators, the UNICODE
// columns decoded from their hexadecimal UTF-16.
QString TextoUnicodeRegistro(const Query &composto, const QStringList &nomes);

// A label layout row (NORDA_VEN.LAYOUT_EXP) as the label printing reads it.
struct TLayoutExp
{
    double id = 0;
    QString descricao, prefixo, extensao, tipo, sql;
    QVariant idIdioma;
    int ativo = 1;
    int novoLayout = 0;
};
// False when the layout does not exist.
bool LeLayoutExp(double idLayout, TLayoutExp *layout);

// Options of one record-line label.
struct TOpcoesRegistro
{
    QString sqlFixa;              // replacement data query; blank = the layout's own
    QString numeroCaixa;          // names the print file
    QString portaImpressora;
    bool usaSpoolImpressora = false;
    QString pastaArquivo;         // print-file folder; empty = the standard one
    TReportaMensagem reporta;
    // Runs after the layout's use was stamped and before the print file is sent.
    std::function<void()> antesDeEnviar;
};

// Outcome of a label: printed, or the reason to cancel it with ("02-...", "03-...",
// "04-Falha na impressão"); an empty reason with printed false is a failed Unicode send.
struct TResultadoEtiqueta
{
    bool impresso = false;
    QString motivoCancelamento;
};

// Prints one label of a record-line layout: composes the data, writes the print file and
// sends it (or the wide text in Unicode mode). Messages go through opcoes.reporta.
// Errors outside the composition (stamping the layout's use) propagate.
TResultadoEtiqueta ImprimeLayoutRegistro(const TLayoutExp &layout, const TParametrosEtiquetaList &parametros,
                                         const TOpcoesRegistro &opcoes);

// Station labels. False when the layout is missing or inactive (the message went through
// reporta, font size 15): the weighing fails. Printing errors raise ModuleError; inside a
// transaction they leave it to be undone by the caller (no savepoint of their own).
// composicao keeps the entry layout's composition between labels (composed again when
// empty or of another layout).
bool ImprimeEtiquetaQuarteio(const QVariant &layout, const TParametrosEtiquetaList &parametros,
                             const QString &porta, const TReportaMensagem &reporta);
bool ImprimeEtiquetaEntrada(const QVariant &layout, const QVariant &etiquetaAtiva, const QString &descricaoEtiqueta,
                            const TParametrosEtiquetaList &parametros, const QString &porta,
                            const TReportaMensagem &reporta, std::optional<ComposicaoEstacao> *composicao = nullptr);
// The entry label in two steps, so that its data is read in the round trip of the statement
// before it: the layout's checks (false as above) and its composition into composicao, with
// dados bound (not opened); then, once dados is open, the label spooled to porta.
bool PreparaEtiquetaEntrada(const QVariant &layout, const QVariant &etiquetaAtiva, const QString &descricaoEtiqueta,
                            const TParametrosEtiquetaList &parametros, const TReportaMensagem &reporta,
                            std::optional<ComposicaoEstacao> &composicao, Query &dados);
void EnviaEtiquetaEntrada(Query &dados, const QString &porta);
