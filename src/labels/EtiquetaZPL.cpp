/*
 * Prints label layouts held in NORDA_VEN.LAYOUT_EXP by filling a ZPL template with the rows of the
 * layout's own query. A TParametrosEtiquetaList holds the named values. vinculaParametros converts
 * each value with converte (dates through dataHoraDe) and binds it to the query.
 * ImprimeLayoutEtiqueta then reads the layout, picks the template for the printer resolution, and
 * runs the data query. For each row it turns the column values into text with TextoValorEtiqueta
 * and has RenderizaModelo substitute them into the template, guarding the result size in
 * substitui, before the label goes to the printer port.
 */
#include "EtiquetaZPL.h"

#include "SaidaImpressora.h"
#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "devices/Rotinas.h"

#include <cmath>

namespace {

// Reads a date-time from a Decimal, a native date or date-time, a day count, or text; *ok is false
// when none of these gives a valid value.
QDateTime dataHoraDe(const QVariant &valor, bool *ok)
{
    *ok = true;
    // Decimal is unwrapped as a double, so it takes the day-count path below.
    if (valor.metaType() == QMetaType::fromType<Decimal>())
        return dataHoraDe(QVariant(valor.toDouble()), ok);
    switch (valor.typeId()) {
    case QMetaType::QDateTime: return valor.toDateTime();
    case QMetaType::QDate: return valor.toDate().startOfDay();
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong: {
        // A day count from 30/12/1899, as date-times travel in numbers.
        const double dias = valor.toDouble();
        // The bound keeps the millisecond product far inside qint64; for example 1.5 days gives
        // 31/12/1899 12:00, while an infinite or huge count falls through to the failure at the
        // end.
        if (std::isfinite(dias) && std::fabs(dias) < 3e6)
            return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(dias * 86400000.0)));
        break;
    }
    default: {
        const QString texto = valor.toString().trimmed();
        // Text is tried in the Brazilian forms first, longest first, so that a value carrying
        // seconds is not cut to a shorter pattern; ISO is the last resort.
        for (const char *formato : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
            const QDateTime d = QDateTime::fromString(texto, QString::fromLatin1(formato));
            if (d.isValid())
                return d;
        }
        const QDateTime iso = QDateTime::fromString(texto, Qt::ISODate);
        if (iso.isValid())
            return iso;
    }
    }
    *ok = false;
    return {};
}

// The value in the parameter's type; false when it does not convert.
bool converte(const QVariant &valor, TTipoDado tipo, QVariant *resultado)
{
    // A missing value always binds as SQL null and counts as converted, whatever the declared
    // type.
    if (valor.isNull() || !valor.isValid()) {
        *resultado = QVariant();
        return true;
    }
    bool ok = false;
    switch (tipo) {
    // String parameters never fail: every value is turned into its label text.
    case TTipoDado::String:
        *resultado = TextoValorEtiqueta(valor);
        return true;
    case TTipoDado::Integer: {
        // Text is trimmed before parsing, so " 12 " binds as 12.
        const double d = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toDouble(&ok)
                                                               : valor.toDouble(&ok);
        // The 9.2e18 bound keeps llround inside the qlonglong range; the value is rounded half
        // away from zero, so 2.5 binds as 3 and -2.5 as -3.
        if (!ok || !std::isfinite(d) || std::fabs(d) > 9.2e18)
            return false;
        *resultado = qlonglong(std::llround(d));
        return true;
    }
    case TTipoDado::Float: {
        const double d = valor.typeId() == QMetaType::QString ? valor.toString().trimmed().toDouble(&ok)
                                                               : valor.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            return false;
        *resultado = d;
        return true;
    }
    case TTipoDado::Date: {
        // A Date parameter keeps only the day of the parsed date-time; the time is dropped.
        const QDateTime d = dataHoraDe(valor, &ok);
        *resultado = d.date();
        return ok;
    }
    case TTipoDado::DateTime: {
        const QDateTime d = dataHoraDe(valor, &ok);
        *resultado = d;
        return ok;
    }
    }
    // Reached only for a TTipoDado value outside the five listed cases.
    return false;
}

} // namespace

void TParametrosEtiquetaList::adiciona(const QString &nome, const QVariant &valor, TTipoDado tipo)
{
    m_itens.append(TParametrosEtiqueta{nome, valor, tipo});
}

const TParametrosEtiqueta *TParametrosEtiquetaList::busca(const QString &nome) const
{
    // A linear search: the first entry whose name matches without regard to case wins. The
    // returned pointer lives only as long as the list is not changed.
    for (const TParametrosEtiqueta &p : m_itens)
        if (p.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

void TParametrosEtiquetaList::vinculaParametros(Query &consulta, double idLayout, bool obrigatorios) const
{
    // Every parameter the SQL names is visited, so a parameter that is not in the list is either
    // an error or explicitly set to null, and never left unbound.
    for (const QString &nome : consulta.paramNames()) {
        const TParametrosEtiqueta *p = busca(nome);
        if (!p) {
            if (obrigatorios)
                throw ModuleError(Etiquetas::tr("Parâmetro (") + nome + Etiquetas::tr(") informado no SQL do Layout de Etiqueta (")
                                  + TextoIdLayout(idLayout) + Etiquetas::tr(") não previsto na Rotina de Impressão"));
            consulta.setParam(nome, QVariant());
            continue;
        }
        QVariant valor;
        // The message shows the type ordinal, for example 9 for Date, as declared in TTipoDado.
        if (!converte(p->valor, p->tipoDados, &valor))
            throw ModuleError(Etiquetas::tr("Atenção Problemas no parâmetro ") + nome + Etiquetas::tr(" com valor ")
                              + TextoValorEtiqueta(p->valor) + Etiquetas::tr(" e tipo de dados ")
                              + QString::number(int(p->tipoDados)));
        consulta.setParam(nome, valor);
    }
}

bool TParametrosEtiquetaList::ImprimeLayoutEtiqueta(const QString &portaImpressora, const QString &sqlSubstituto,
                                                    const QString &resolucao, double idLayout) const
{
    // A blank resolution falls back to this workstation's setting.
    const QString res = resolucao.trimmed().isEmpty() ? ResolucaoImpressoraEstacao() : resolucao.trimmed();
    const QString id = TextoIdLayout(idLayout);

    Query layout;
    layout.sql() << QStringLiteral("SELECT L.SQL, L.LAYOUT_ETIQUETA, L.LAYOUT_ETIQUETA_300dpi, L.LAYOUT_ETIQUETA_600dpi ")
                 << QStringLiteral("  FROM NORDA_VEN.LAYOUT_EXP L ")
                 << QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ")
                 << QStringLiteral("   AND L.NOVO_LAYOUT = 1 ");
    layout.setParam(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    layout.open();
    if (layout.isEmpty())
        throw ModuleError(Etiquetas::tr("Layout Etiqueta (") + id + Etiquetas::tr(") não localizado. Por favor verifique."));
    const QString sqlLayout = layout.asString(QStringLiteral("SQL"));
    if (sqlLayout.trimmed().isEmpty())
        throw ModuleError(Etiquetas::tr("O campo Comando SQL do Layout Etiqueta (") + id + Etiquetas::tr(") está vazio. Por favor verifique."));

    struct Versao { const char *resolucao; const char *coluna; const char *rotulo; };
    static const Versao versoes[] = {
        {"1", "LAYOUT_ETIQUETA", QT_TRANSLATE_NOOP("Etiquetas", "O campo Código ZPL 203 dpi do Layout Etiqueta (")},
        {"2", "LAYOUT_ETIQUETA_300DPI", QT_TRANSLATE_NOOP("Etiquetas", "O campo Código ZPL 300 dpi do Layout Etiqueta (")},
        {"3", "LAYOUT_ETIQUETA_600DPI", QT_TRANSLATE_NOOP("Etiquetas", "O campo Código ZPL 600 dpi do Layout Etiqueta (")},
    };
    const Versao *versao = nullptr;
    // The codes are distinct, so at most one entry matches; any other code, such as "4", leaves
    // versao null.
    for (const Versao &v : versoes)
        if (res == QLatin1String(v.resolucao))
            versao = &v;
    // A resolution the layouts have no text for would print nothing while reporting success.
    if (!versao)
        throw ModuleError(Etiquetas::tr("Resolução de impressora (") + res + Etiquetas::tr(") inválida para o Layout Etiqueta (") + id
                          + Etiquetas::tr("). Por favor verifique."));
    const QString modelo = layout.asString(QString::fromLatin1(versao->coluna));
    if (modelo.trimmed().isEmpty())
        throw ModuleError(Etiquetas::tr(versao->rotulo) + id + Etiquetas::tr(") está vazio. Por favor verifique."));
    // The layout row is no longer needed once its SQL and template have been copied out.
    layout.close();

    Query dados;
    // A non-blank substitute SQL replaces the layout's own query but gets the same parameters, all
    // of them required.
    dados.setSql(sqlSubstituto.trimmed().isEmpty() ? sqlLayout : sqlSubstituto);
    vinculaParametros(dados, idLayout, true);
    // A failing layout query must not abort a transaction the caller keeps open.
    dados.database()->guardedBySavepoint([&] {
        dados.open();
        return 0;
    });

    const QString nomeBanco = TDataModule_Library::instance()->Database1.databaseName();
    // Column names are worked out once from the result fields; only the values change from row to
    // row.
    QVector<TColunaEtiqueta> colunas(dados.fieldCount());
    for (int c = 0; c < dados.fieldCount(); ++c)
        colunas[c].nome = NomeColunaLayout(dados.fieldName(c));
    // Each row prints one label and counts one use of the layout. An empty result prints nothing
    // and still returns true.
    for (dados.first(); !dados.eof(); dados.next()) {
        for (int c = 0; c < colunas.size(); ++c)
            colunas[c].valor = TextoValorEtiqueta(dados.value(c));
        bool unicode = false;
        const QString texto = RenderizaModelo(modelo, colunas, &unicode, id);
        EnviaTextoImpressora(texto, portaImpressora, unicode);
        AtualizaUsoLayout(nomeBanco, idLayout);
    }
    return true;
}

QString TextoIdLayout(double id)
{
    // The 15 significant digits show whole ids without a decimal part, for example 12.0 gives "12"
    // and 12.5 gives "12.5".
    return QString::number(id, 'g', 15);
}

QString NomeColunaLayout(const QString &nomeServidor)
{
    // "peso" becomes "PESO", while "Peso" and "PESO" stay as they are; a name with no letters is
    // unchanged either way.
    return nomeServidor == nomeServidor.toLower() ? nomeServidor.toUpper() : nomeServidor;
}

QString TextoValorEtiqueta(const QVariant &valor)
{
    if (valor.isNull() || !valor.isValid())
        return QString();
    switch (valor.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        // A date-time at exactly midnight prints as a date alone, for example 05/03/2024 00:00
        // gives "05/03/2024".
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy"))
                                       : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double: case QMetaType::Float: return QString::number(valor.toDouble(), 'g', 15);
    default: return valor.toString();
    }
}

QString ResolucaoImpressoraEstacao()
{
    Query q;
    q.sql() << QStringLiteral("SELECT RESOLUCAO_IMPRESSORA_ZEBRA ")
            << QStringLiteral("  FROM NORDA_PCP.PARAMETRO_BALANCA ")
            << QStringLiteral(" WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA ")
            << QStringLiteral("   AND ") + CondicaoEstacao(QStringLiteral("ESTACAO"), QStringLiteral("ESTACAO"))
            << QStringLiteral(" ORDER BY ID_PARAMETRO_BALANCA ");
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
    q.setParam(QStringLiteral("ESTACAO"), ObtemNomeTerminal());
    q.open();
    // No row, or a row that leaves the resolution blank: 203 dpi.
    const QString res = q.isEmpty() ? QString() : TextoValorEtiqueta(q.value(0)).trimmed();
    // With several matching rows, the one with the lowest ID_PARAMETRO_BALANCA is the one used.
    return res.isEmpty() ? QStringLiteral("1") : res;
}

namespace {

// Replaces every occurrence (any letter case) of a recognised placeholder, refusing a
// result longer than the label limit before building it.
void substitui(QString &texto, const QString &marcador, const QString &valor, const QString &idLayout)
{
    // The count and the replace below both ignore case, so the estimate matches the work done. For
    // example, a 100-character text with two "<<A>>" markers and a 1005-character value would grow
    // to 100 + 2 × 1000 = 2100 characters.
    const qsizetype vezes = texto.count(marcador, Qt::CaseInsensitive);
    if (texto.size() + vezes * (valor.size() - marcador.size()) > TamanhoMaximoEtiqueta)
        throw ModuleError(Etiquetas::tr("A etiqueta do Layout Etiqueta (") + idLayout
                          + Etiquetas::tr(") passa do tamanho máximo de ") + QString::number(TamanhoMaximoEtiqueta)
                          + Etiquetas::tr(" caracteres ao substituir os campos. Por favor verifique."));
    texto.replace(marcador, valor, Qt::CaseInsensitive);
}

} // namespace

QString RenderizaModelo(const QString &modelo, const QVector<TColunaEtiqueta> &colunas, bool *usouUnicode,
                        const QString &idLayout)
{
    // Columns are applied in order, so a placeholder that an earlier column's value brings in is
    // still replaced when its own column comes; one that names an earlier column stays as text.
    QString texto = modelo;
    bool unicode = false;
    for (const TColunaEtiqueta &coluna : colunas) {
        const QString simples = QStringLiteral("<<") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(simples, Qt::CaseSensitive))
            substitui(texto, simples, coluna.valor, idLayout);
        const QString larga = QStringLiteral("<<UNICODE ") + coluna.nome + QStringLiteral(">>");
        if (texto.contains(larga, Qt::CaseSensitive)) {
            // The value text is taken as UTF-8 bytes of hexadecimal digits before it is decoded.
            substitui(texto, larga, HexParaTexto(coluna.valor.toUtf8()), idLayout);
            unicode = true;
        }
    }
    // The flag tells the sender whether any wide placeholder was found, so the label can be sent
    // as Unicode.
    if (usouUnicode)
        *usouUnicode = unicode;
    return texto;
}
