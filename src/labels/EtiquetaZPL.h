#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

class Query;

// Field types used to bind a label parameter; the numbers are the type ordinals that
// the binding failure message shows.
enum class TTipoDado : int {
    String = 1,
    Integer = 3,
    Float = 6,
    Date = 9,
    DateTime = 11
};

// One named value that a label layout's query may use.
struct TParametrosEtiqueta
{
    QString nome;
    QVariant valor;
    TTipoDado tipoDados = TTipoDado::String;
};

// A column of a label's data row as the placeholders see it: its name and text value.
struct TColunaEtiqueta
{
    QString nome;
    QString valor;
};

// The named values of one label. Names are looked up ignoring letter case; the first
// entry of a name wins.
class TParametrosEtiquetaList
{
public:
    void adiciona(const QString &nome, const QVariant &valor, TTipoDado tipo);
    const TParametrosEtiqueta *busca(const QString &nome) const;
    int count() const { return m_itens.size(); }
    const TParametrosEtiqueta &operator[](int i) const { return m_itens[i]; }

    // Binds every named parameter of the query from the list. With obrigatorios a name
    // missing from the list raises the "não previsto" error of the layout; otherwise it
    // stays null.
    void vinculaParametros(Query &consulta, double idLayout, bool obrigatorios) const;

    // Renders a template layout for every row of its data query and sends each label to
    // the port. True when every label was sent; raises ModuleError otherwise.
    bool ImprimeLayoutEtiqueta(const QString &portaImpressora, const QString &sqlSubstituto,
                               const QString &resolucao, double idLayout) const;

private:
    QList<TParametrosEtiqueta> m_itens;
};

// A layout id written as a number in its shortest form.
QString TextoIdLayout(double id);

// The name of a result column as the layouts write it: names the server folded to lower
// case (unquoted in the query) are read in upper case; quoted names keep their case.
QString NomeColunaLayout(const QString &nomeServidor);

// The text of a data value as labels print it (dates "dd/mm/yyyy", date-times with time).
QString TextoValorEtiqueta(const QVariant &valor);

// The printer resolution of this workstation ("1" 203 dpi, "2" 300 dpi, "3" 600 dpi).
QString ResolucaoImpressoraEstacao();

// The longest label text a template may render to, in characters. Values that hold
// placeholders of later columns can multiply a template's size; a label beyond this is
// a layout fault, not something to send to a printer.
inline constexpr qsizetype TamanhoMaximoEtiqueta = 4 * 1024 * 1024;

// Replaces the placeholders of the row's columns in a template, column by column:
// "<<NAME>>" with the value, then "<<UNICODE NAME>>" with the value's hexadecimal
// UTF-16 decoded. A placeholder is recognised only when written with the exact name;
// once recognised every occurrence is replaced whatever its letter case.
// Throws ModuleError (naming idLayout) when the text would pass TamanhoMaximoEtiqueta.
QString RenderizaModelo(const QString &modelo, const QVector<TColunaEtiqueta> &colunas, bool *usouUnicode = nullptr,
                        const QString &idLayout = QString());
