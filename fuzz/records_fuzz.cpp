// The text paths of record-line labels, from the server to the print file. The first
// byte chooses the path (even: values and statements; odd: layouts and print files):
// - Query::fromText must read any text of any type within its length, and the ":NAME"
//   binder must turn any statement into "$n" placeholders without losing or inventing text;
// - the composition of a layout's fields around its data query must keep every constant,
//   format and column name inside its quotes; the record lines must read any composed
//   row; the print file must stay in its folder whatever the label number.
#include "data/Decimal.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "labels/LayoutRegistro.h"
#include "labels/SaidaImpressora.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace values {

// bool, bytea, int8, int2, int4, text, oid, float4, float8, bpchar, varchar, date, time,
// timestamp, timestamptz, numeric.
const Oid kTypes[] = {16, 17, 20, 21, 23, 25, 26, 700, 701, 1042, 1043, 1082, 1083, 1114, 1184, 1700};

void checkValue(const char *text, int length, Oid type)
{
    const QVariant v = Query::fromText(text, length, type);
    if (type == 1700 && !v.isNull()) {
        // An exact number prints as text that reads back as the same number.
        const Decimal d = v.value<Decimal>();
        const QByteArray printed = d.toString().toLatin1();
        const auto again = Decimal::parse(printed.constData(), int(printed.size()));
        if (!again || *again != d || again->toString() != d.toString())
            abort();
    }
    if ((type == 1114 || type == 1184) && v.toDateTime().isValid()) {
        const QDateTime t = v.toDateTime();
        if (t != Query::infiniteDateTime() && t != Query::minusInfiniteDateTime()
            && (t >= Query::infiniteDateTime() || t <= Query::minusInfiniteDateTime()))
            abort();
    }
}

void checkBinder(const QString &sql)
{
    Database unconnected(QStringLiteral("fuzz"));
    Query q(sql, &unconnected);
    const QStringList names = q.paramNames();
    const QByteArray bound = q.boundSql();
    // Every name is distinct, upper case and made of name characters.
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty() || names[i] != names[i].toUpper() || names.indexOf(names[i]) != i)
            abort();
    }
    // Without a colon there is nothing to bind: the text goes as it is.
    if (!sql.contains(QLatin1Char(':')) && (bound != sql.toUtf8() || !names.isEmpty()))
        abort();
    // Binding is stable: the same statement binds to the same text.
    Query again(sql, &unconnected);
    if (again.boundSql() != bound || again.paramNames() != names)
        abort();
}


// Input: one byte choosing the type, the value text, then (after the first NUL, if any)
// a statement for the binder.
int fuzzQuery(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const Oid type = kTypes[data[0] % (sizeof kTypes / sizeof kTypes[0])];
    const char *rest = reinterpret_cast<const char *>(data + 1);
    const size_t restSize = size - 1;
    const void *nul = memchr(rest, 0, restSize);
    const size_t valueSize = nul ? size_t(static_cast<const char *>(nul) - rest) : restSize;

    // The value in a buffer of exactly its length: any read past it is caught.
    std::vector<char> value(rest, rest + valueSize);
    checkValue(value.empty() ? nullptr : value.data(), int(value.size()), type);
    for (const Oid t : kTypes)
        if (t != 17)
            (void)Query::fromText(value.empty() ? nullptr : value.data(), int(value.size()), t);
    if (value.size() > 0)
        (void)Decimal::parse(QString::fromLatin1(value.data(), int(value.size())));

    checkBinder(QString::fromUtf8(rest, int(restSize)));
    if (nul)
        checkBinder(QString::fromUtf8(static_cast<const char *>(nul) + 1, int(rest + restSize - static_cast<const char *>(nul) - 1)));
    return 0;
}

} // namespace values

namespace layouts {

// int8, numeric, float8, date, timestamp, text, bytea, bool
const Oid kTypes[] = {20, 1700, 701, 1082, 1114, 25, 17, 16};

// A result made on the client: the given column names and types, one row of values.
Database::Result resultOf(const QStringList &names, const QList<Oid> &types, const QStringList &values)
{
    Database::Result r(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK));
    QList<QByteArray> keep;
    QVector<PGresAttDesc> attrs(names.size());
    for (int c = 0; c < names.size(); ++c) {
        keep << names[c].toUtf8();
        attrs[c] = PGresAttDesc{const_cast<char *>(keep.last().constData()), 0, 0, 0, types[c], -1, -1};
    }
    if (!PQsetResultAttrs(r.get(), int(attrs.size()), attrs.data()))
        abort();
    for (int c = 0; c < values.size() && c < names.size(); ++c) {
        QByteArray v = values[c].toUtf8();
        if (!PQsetvalue(r.get(), 0, c, v.data(), int(v.size())))
            abort();
    }
    return r;
}

// The composed selection with its quoted texts and names taken out holds nothing but
// the composition's own words.
void checkSelection(const QString &selecao)
{
    QString rest;
    for (int i = 0; i < selecao.size(); ++i) {
        const QChar q = selecao[i];
        if (q != QLatin1Char('\'') && q != QLatin1Char('"')) {
            rest += q;
            continue;
        }
        int j = i + 1;
        for (;; ++j) {
            if (j >= selecao.size())
                abort();   // a quote left open
            if (selecao[j] == q) {
                if (j + 1 < selecao.size() && selecao[j + 1] == q) { ++j; continue; }
                break;
            }
        }
        rest += QLatin1String(" Q ");
        i = j;
    }
    static const QRegularExpression words(QStringLiteral(
        "^(\\s|[(),]|Q|SELECT|AS|TRIM|RPAD|NORDA_VEN\\.TO_CHAR_NLS|TO_CHAR|NULL|X-?\\d+(UNICODE)?|-?\\d+)*$"));
    if (!selecao.isEmpty() && !words.match(rest).hasMatch())
        abort();
}


// Input: 8 bytes of settings, then "\x1F"-separated texts: for each of up to 3 data
// columns its name and value, for each of up to 3 fields its content, format and size,
// the label number.
int fuzzLayout(const uint8_t *data, size_t size)
{
    if (size < 8 || size > 4096)
        return 0;
    const QStringList parts = QString::fromUtf8(reinterpret_cast<const char *>(data + 8), int(size - 8)).split(QChar(0x1F));
    const auto part = [&](int i) { return i < parts.size() ? parts[i] : QString(); };

    Database unconnected(QStringLiteral("fuzz"));
    QStringList names, values;
    QList<Oid> types;
    const int columns = 1 + data[0] % 3;
    for (int c = 0; c < columns; ++c) {
        names << part(2 * c);
        values << part(2 * c + 1);
        types << kTypes[data[1 + c] % (sizeof kTypes / sizeof kTypes[0])];
    }
    Query dados(QStringLiteral("SELECT 1"), &unconnected);
    dados.openResult(resultOf(names, types, values));

    const auto variante = data[4] & 1 ? TComposicaoLayout::Variante::Estacao : TComposicaoLayout::Variante::Etiqueta;
    TComposicaoLayout composicao(variante);
    for (int f = 0; f < 3; ++f) {
        const int base = 2 * columns + 3 * f;
        TCampoLayout campo;
        campo.ordemRegistro = (data[5] >> f) & 3;
        campo.fixo = (data[6] >> f) & 1;
        campo.eliminaEspacoVazio = (data[6] >> (f + 3)) & 1;
        const int tipo = (data[7] >> (2 * f)) & 3;
        campo.tipo = tipo == 0 ? QStringLiteral("V") : tipo == 1 ? QStringLiteral("U") : QStringLiteral("C");
        campo.conteudo = part(base);
        campo.formato = part(base + 1);
        const QString tamanho = part(base + 2);
        const auto exato = Decimal::parse(tamanho);
        campo.tamanho = tamanho.isEmpty() ? QVariant() : exato ? QVariant::fromValue(*exato) : QVariant(tamanho);
        try {
            composicao.MontaCampoLayout(campo, dados);
        } catch (const ModuleError &) {
            // A field naming a column the data query does not have.
        }
    }
    checkSelection(composicao.selecao());
    (void)composicao.comando(part(10));

    // The composed row as the server would return it: one column per field alias.
    QStringList aliases, linha;
    QList<Oid> tipos;
    for (int c = 0; c < columns; ++c) {
        aliases << (c == 2 ? QStringLiteral("x%1unicode").arg(data[5] & 7) : QStringLiteral("x%1").arg(data[5 + c % 3] & 7));
        linha << values[c];
        tipos << types[c];
    }
    Query composto(QStringLiteral("SELECT 1"), &unconnected);
    composto.openResult(resultOf(aliases, tipos, linha));
    const QStringList nomes = NomesColunasComposicao(composto);
    if (QSet<QString>(nomes.begin(), nomes.end()).size() != nomes.size())
        abort();   // every column keeps a name of its own
    (void)LinhasRegistro(composto, nomes);
    (void)TextoUnicodeRegistro(composto, nomes);

    // The print file of the label number: created inside the folder, removed after.
    static QTemporaryDir pasta;
    const QString numeroCaixa = part(11);
    QString caminho;
    try {
        TArquivoImpressao arquivo(numeroCaixa, pasta.path());
        caminho = arquivo.caminho();
        const QFileInfo info(caminho);
        if (QDir(info.absolutePath()) != QDir(pasta.path()) || !info.fileName().startsWith(QLatin1String("etiqueta_"))
            || !info.exists())
            abort();
        arquivo.escreveLinha(part(0));
        arquivo.fecha();
    } catch (const ModuleError &) {
        // A name the file system refuses (too long).
    }
    if (!caminho.isEmpty() && QFileInfo::exists(caminho))
        abort();
    return 0;
}

} // namespace layouts

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    return data[0] & 1 ? layouts::fuzzLayout(data + 1, size - 1) : values::fuzzQuery(data + 1, size - 1);
}
