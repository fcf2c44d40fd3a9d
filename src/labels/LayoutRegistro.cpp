/*
 * Prints record-based label layouts by composing SQL around a layout's data query.
 * AbreCamposLayout reads the layout's fields. TComposicaoLayout::MontaCampoLayout turns each field
 * into a padded, trimmed or formatted select expression, and comando wraps the data query as
 * DADOS_LAYOUT. The composed rows are read back through NomesColunasComposicao into one text line
 * per record (LinhasRegistro) or into a single Unicode text (TextoUnicodeRegistro).
 * ImprimeLayoutRegistro runs this whole path and sends either a print file or the Unicode text.
 * The station entry and quartering functions check the layout setup first and hand the rendering
 * to ComposicaoEstacao.
 */
#include "LayoutRegistro.h"

#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"

#include <QHash>
#include <cmath>
#include <memory>

namespace {

// Text as an SQL literal; empty text is NULL, as the layouts were written for.
QString literal(const QString &texto)
{
    // Quotes are doubled, so "O'Neil" becomes 'O''Neil'.
    if (texto.isEmpty())
        return QStringLiteral("NULL");
    QString t = texto;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString identificador(const QString &nome)
{
    QString t = nome;
    // Embedded double quotes are doubled, so a column name keeps its exact case and spelling in
    // the composed SQL.
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString tamanho(const QVariant &valor)
{
    bool ok = false;
    const double t = valor.toDouble(&ok);
    // A size no line can have (or no number at all) pads nothing.
    if (valor.isNull() || !ok || !std::isfinite(t) || std::fabs(t) > 1e9)
        return QStringLiteral("NULL");
    // The size is cut toward zero, so 12.7 pads to 12.
    return QString::number(qlonglong(t));
}

// The data query's column written in a field, matched exactly as the layouts name it.
int colunaDados(const Query &dados, const QString &nome)
{
    // The match is exact on the layout's form of the name (see NomeColunaLayout), and a field
    // naming no column stops the whole composition.
    for (int c = 0; c < dados.fieldCount(); ++c)
        if (NomeColunaLayout(dados.fieldName(c)) == nome)
            return c;
    throw ModuleError(Etiquetas::tr("Campo '") + nome + Etiquetas::tr("' não encontrado."));
}

bool ehZero(const QVariant &v)
{
    bool ok = false;
    // Null and non-numeric values are not zero, so only an explicit 0 (or "0") counts as inactive.
    return !v.isNull() && v.toDouble(&ok) == 0 && ok;
}

// Runs a query step so that its failure leaves a caller's open transaction usable.
void abreProtegida(Query &q)
{
    q.database()->guardedBySavepoint([&] {
        q.open();
        return 0;
    });
}

// Composes the layout's fields around its open data query and opens the result with the
// data query's parameters.
std::unique_ptr<Query> abreComposicao(Query &dados, double idLayout, TComposicaoLayout &composicao)
{
    Query campos;
    // Fields come in record order and then in field order, and each one adds a select expression
    // in that order.
    AbreCamposLayout(campos, idLayout);
    for (campos.first(); !campos.eof(); campos.next())
        composicao.MontaCampoLayout(TCampoLayout::de(campos), dados);
    // The composed query runs on the data query's own database and gets a copy of every parameter
    // value of the data query.
    auto composto = std::make_unique<Query>(composicao.comando(dados.sqlText()), dados.database());
    for (const QString &nome : dados.paramNames())
        composto->setParam(nome, dados.param(nome));
    abreProtegida(*composto);
    return composto;
}

// A station label refused before printing: the message in the station's dialog size.
bool recusa(const TReportaMensagem &reporta, const QString &texto)
{
    // Font size 15 is the one the station's refusal dialog uses; the function always returns
    // false, so callers can return its result.
    if (reporta)
        reporta(TMensagemEtiqueta{texto, 15, true});
    return false;
}

} // namespace

TCampoLayout TCampoLayout::de(const Query &campos)
{
    TCampoLayout c;
    c.ordemRegistro = int(campos.asInteger(QStringLiteral("ORDEM_REGISTRO")));
    // A null FIXO counts as a free line; the same holds for a null ELIMINA_ESPACO_VAZIO.
    c.fixo = !campos.isNull(QStringLiteral("FIXO")) && campos.asInteger(QStringLiteral("FIXO")) == 1;
    c.tipo = campos.asString(QStringLiteral("TIPO")).trimmed();
    c.conteudo = campos.asString(QStringLiteral("CONTEUDO"));
    c.formato = campos.asString(QStringLiteral("FORMATO"));
    c.tamanho = campos.value(QStringLiteral("TAMANHO"));
    c.eliminaEspacoVazio = !campos.isNull(QStringLiteral("ELIMINA_ESPACO_VAZIO"))
        && campos.asInteger(QStringLiteral("ELIMINA_ESPACO_VAZIO")) == 1;
    return c;
}

void AbreCamposLayout(Query &campos, double idLayout)
{
    // The SQL is cleared first, so a query reused by the caller carries only this statement.
    campos.sql().clear();
    campos.sql() << QStringLiteral("SELECT L.ID_LAYOUT_EXP_CAMPO, L.ORDEM, L.TIPO, L.FORMATO, L.TAMANHO, L.CONTEUDO, ")
                 << QStringLiteral("       L.NOME, L.ELIMINA_ESPACO_VAZIO, R.ORDEM ORDEM_REGISTRO, R.FIXO ")
                 << QStringLiteral("  FROM NORDA_VEN.LAYOUT_EXP_CAMPO L ")
                 << QStringLiteral("  JOIN NORDA_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = L.ID_LAYOUT_EXP_REGISTRO ")
                 << QStringLiteral(" WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP ")
                 << QStringLiteral(" ORDER BY R.ORDEM, L.ORDEM ");
    campos.setParam(QStringLiteral("ID_LAYOUT_EXP"), idLayout);
    campos.open();
}

void TComposicaoLayout::MontaCampoLayout(const TCampoLayout &campo, const Query &dados)
{
    // Type "U" is a Unicode column and "V" a plain column; any other type prints CONTEUDO as a
    // literal. The station variant never trims and never marks Unicode.
    const bool estacao = m_variante == Variante::Estacao;
    const bool larga = campo.tipo == QLatin1String("U");
    const bool coluna = campo.tipo == QLatin1String("V") || larga;
    const bool apara = campo.eliminaEspacoVazio && !estacao;
    const QString t = tamanho(campo.tamanho);
    const QString f = literal(campo.formato);
    if (larga && !estacao)
        m_unicode = true;

    // Fixed lines pad each value to its size; free lines keep it as it is; trimmed fields
    // drop the padding.
    auto ajusta = [&](const QString &valor, bool aparaDentroDoFixo) {
        // Trimming wins over padding: a trimmed field on a fixed line is not padded to its size.
        if (apara)
            return QStringLiteral("TRIM(") + valor + QLatin1Char(')');
        if (campo.fixo)
            return QStringLiteral("RPAD(") + (aparaDentroDoFixo ? QStringLiteral("TRIM(") + valor + QLatin1Char(')') : valor)
                + QStringLiteral(", ") + t + QLatin1Char(')');
        return valor;
    };

    QString expressao;
    if (!coluna) {
        expressao = ajusta(literal(campo.conteudo), false);
    } else {
        const int c = colunaDados(dados, campo.conteudo);
        const QString nome = identificador(dados.fieldName(c));
        switch (dados.fieldType(c)) {
        case QMetaType::LongLong:
        // Numbers on a fixed line are trimmed before RPAD, so only the formatted digits are
        // padded.
        case QMetaType::Double:
            // Decimal comma and thousands point, whatever the server's locale.
            expressao = ajusta(QStringLiteral("NORDA_VEN.TO_CHAR_NLS(") + nome + QStringLiteral(", ") + f
                               + QLatin1Char(')'), true);
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            expressao = ajusta(QStringLiteral("TO_CHAR(") + nome + QStringLiteral(" , ") + f + QLatin1Char(')'), false);
            break;
        case QMetaType::QString:
            expressao = ajusta(nome, false);
            break;
        default:
            // A column of any other type adds no expression, and its field is not printed.
            return;
        }
    }

    // Fields of one record share the alias X<record order>, for example X1, X1, X2.
    // NomesColunasComposicao later tells these apart and LinhasRegistro regroups them by record.
    // Unicode fields get the suffix UNICODE, which TextoUnicodeRegistro looks for.
    const QString alias = QLatin1Char('X') + QString::number(campo.ordemRegistro)
        + (larga && !estacao ? QStringLiteral("UNICODE") : QString());
    // The first expression opens the SELECT; later ones are appended with a separator that holds a
    // carriage return.
    if (m_expressoes == 0)
        m_selecao = QStringLiteral("SELECT ") + expressao + QStringLiteral(" AS ") + alias;
    else
        m_selecao += (estacao ? QStringLiteral("\r, ") : QStringLiteral(", \r")) + expressao + QStringLiteral(" AS ")
            + alias;
    ++m_expressoes;
}

QString TComposicaoLayout::comando(const QString &sqlDados) const
{
    // The data query is closed on a line of its own, so that a trailing comment cannot
    // swallow the parenthesis.
    const QString dados = QStringLiteral("(") + sqlDados + QStringLiteral("\n) DADOS_LAYOUT");
    if (m_expressoes == 0)
        return QStringLiteral("SELECT NULL LINHA FROM ") + dados;
    return m_selecao + QStringLiteral("   FROM ") + dados;
}

QStringList NomesColunasComposicao(const Query &composto)
{
    QStringList nomes;
    QHash<QString, int> vistos;
    for (int c = 0; c < composto.fieldCount(); ++c) {
        const QString nome = NomeColunaLayout(composto.fieldName(c));
        // operator[] starts an unseen name at 0 and the post-increment returns the earlier count.
        // X1, X1, X2 therefore become X1, X1_1, X2.
        const int repeticoes = vistos[nome]++;
        nomes << (repeticoes ? nome + QLatin1Char('_') + QString::number(repeticoes) : nome);
    }
    return nomes;
}

QStringList LinhasRegistro(const Query &composto, const QStringList &nomes)
{
    QStringList linhas;
    QString linha, registro;
    bool coletando = false;
    for (int c = 0; c < composto.fieldCount() && c < nomes.size(); ++c) {
        // The record is the name before its first underscore, so X1 and X1_1 join into one line,
        // while X2 starts the next line.
        const QString deste = nomes[c].section(QLatin1Char('_'), 0, 0);
        const QString valor = TextoValorEtiqueta(composto.value(c));
        if (coletando && deste != registro) {
            // Each line is trimmed on both ends when it is closed, including the last one.
            linhas << linha.trimmed();
            linha.clear();
        }
        registro = deste;
        coletando = true;
        linha += valor;
    }
    if (coletando)
        linhas << linha.trimmed();
    return linhas;
}

QString TextoUnicodeRegistro(const Query &composto, const QStringList &nomes)
{
    QString texto;
    for (int c = 0; c < composto.fieldCount() && c < nomes.size(); ++c) {
        const QString valor = TextoValorEtiqueta(composto.value(c));
        // All columns of the row run together with no separator; only columns with UNICODE in
        // their name are decoded from hexadecimal.
        texto += nomes[c].contains(QLatin1String("UNICODE")) ? HexParaTexto(valor.toUtf8()) : valor;
    }
    return texto;
}

bool LeLayoutExp(double idLayout, TLayoutExp *layout)
{
    Query q;
    q.sql() << QStringLiteral("SELECT /*PRG #8214*/ L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, ")
            << QStringLiteral("       L.ID_IDIOMA, L.SQL, L.ATIVO, COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT ")
            << QStringLiteral("  FROM NORDA_VEN.LAYOUT_EXP L ")
            << QStringLiteral(" WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT ");
    q.setParam(QStringLiteral("ID_LAYOUT"), idLayout);
    q.open();
    // When no row is found, the function returns false and leaves *layout untouched.
    if (q.isEmpty())
        return false;
    layout->id = q.asFloat(QStringLiteral("ID_LAYOUT_EXP"));
    layout->descricao = q.asString(QStringLiteral("DESCRICAO"));
    layout->prefixo = q.asString(QStringLiteral("PREFIXO"));
    layout->extensao = q.asString(QStringLiteral("EXTENSAO"));
    layout->tipo = q.asString(QStringLiteral("TIPO"));
    layout->idIdioma = q.value(QStringLiteral("ID_IDIOMA"));
    layout->sql = q.asString(QStringLiteral("SQL"));
    // A null ATIVO counts as active (1); NOVO_LAYOUT is already made 0 by COALESCE in the query.
    layout->ativo = q.isNull(QStringLiteral("ATIVO")) ? 1 : int(q.asInteger(QStringLiteral("ATIVO")));
    layout->novoLayout = int(q.asInteger(QStringLiteral("NOVO_LAYOUT")));
    return true;
}

TResultadoEtiqueta ImprimeLayoutRegistro(const TLayoutExp &layout, const TParametrosEtiquetaList &parametros,
                                         const TOpcoesRegistro &opcoes)
{
    TResultadoEtiqueta resultado;
    const QString id = TextoIdLayout(layout.id);
    auto mostra = [&](const QString &texto, int fonte) {
        if (opcoes.reporta)
            opcoes.reporta(TMensagemEtiqueta{texto, fonte, true});
    };

    std::unique_ptr<TArquivoImpressao> arquivo;
    bool composta = false;
    try {
        // The print file is created before any check, so a failure to create it is reported
        // through the catch below.
        arquivo = std::make_unique<TArquivoImpressao>(
            opcoes.numeroCaixa, opcoes.pastaArquivo.isEmpty() ? PastaArquivoImpressao() : opcoes.pastaArquivo);
        // An inactive layout is shown with font 20 and then thrown, so it also ends with the "03-"
        // reason from the catch.
        if (layout.ativo == 0) {
            const QString inativo = Etiquetas::tr("O Layout Informado(") + id + Etiquetas::tr(") encontra-se inativo! Por favor, verifique!");
            mostra(inativo, 20);
            throw ModuleError(inativo);
        }

        Query dados(opcoes.sqlFixa.trimmed().isEmpty() ? layout.sql : opcoes.sqlFixa.trimmed());
        // Parameters missing from the list are bound as null here, unlike the template path where
        // they are errors.
        parametros.vinculaParametros(dados, layout.id, false);
        abreProtegida(dados);
        TComposicaoLayout composicao;
        const std::unique_ptr<Query> resultadoComposto = abreComposicao(dados, layout.id, composicao);
        Query &composto = *resultadoComposto;
        const QStringList nomesParametros = dados.paramNames();

        // No composed row: nothing is printed, and the reason "02-" lists each parameter with its
        // value.
        if (composto.isEmpty()) {
            QString texto = Etiquetas::tr("Etiqueta não impressa, faça a pesagem novamente.Layout (") + id + Etiquetas::tr(") ! Parametros: ");
            for (const QString &nome : nomesParametros)
                texto += nome + QStringLiteral(" = ") + TextoValorEtiqueta(dados.param(nome)) + QLatin1Char('\r');
            texto += Etiquetas::tr("Total parametros: ") + QString::number(nomesParametros.size());
            resultado.motivoCancelamento = QStringLiteral("02-") + texto;
            mostra(texto, 20);
        } else {
            const QStringList nomes = NomesColunasComposicao(composto);
            QString larga;
            for (composto.first(); !composto.eof(); composto.next()) {
                // The Unicode form gathers every row into one text sent once; the plain form
                // writes one file line per record.
                if (composicao.unicode())
                    larga += TextoUnicodeRegistro(composto, nomes);
                else
                    for (const QString &linha : LinhasRegistro(composto, nomes))
                        arquivo->escreveLinha(linha);
            }
            if (composicao.unicode()) {
                try {
                    EnviaTextoImpressora(larga, opcoes.portaImpressora, true);
                    resultado.impresso = true;
                } catch (const std::exception &) {
                    // Not printed, without a message or a reason.
                }
            } else {
                // The file is only closed here; it is sent after the usage count and the
                // antesDeEnviar callback.
                arquivo->fecha();
                composta = true;
            }
        }
    } catch (const std::exception &erro) {
        // A ModuleError supplies its own message; any other exception gives its what() text.
        const ModuleError *me = dynamic_cast<const ModuleError *>(&erro);
        const QString texto = Etiquetas::tr("Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r") + id
            + QStringLiteral(" - ") + layout.descricao + QStringLiteral("!\r\r")
            + (me ? me->message() : QString::fromUtf8(erro.what()));
        mostra(texto, 9);
        resultado.impresso = false;
        resultado.motivoCancelamento = QStringLiteral("03-") + texto;
        composta = false;
    }

    // The layout's use is counted whatever the outcome, including an empty result or an error, for
    // any nonzero id.
    if (layout.id != 0)
        AtualizaUsoLayout(TDataModule_Library::instance()->Database1.databaseName(), layout.id);
    // The callback runs on every path, before any file is sent, even when nothing will be sent.
    if (opcoes.antesDeEnviar)
        opcoes.antesDeEnviar();
    if (composta) {
        // A return code of 0 means printed; any other value gives the reason "04-".
        const int rc = opcoes.usaSpoolImpressora
            ? EnviaArquivoSpooler(arquivo->dispositivo(), arquivo->caminho(), QString(), opcoes.reporta)
            : EnviaArquivoPorta(arquivo->dispositivo(), arquivo->caminho(), opcoes.portaImpressora, opcoes.reporta);
        resultado.impresso = rc == 0;
        if (!resultado.impresso)
            resultado.motivoCancelamento = QStringLiteral("04-Falha na impressão");
    }
    return resultado;
}

bool ImprimeEtiquetaQuarteio(const QVariant &layout, const TParametrosEtiquetaList &parametros,
                             const QString &porta, const TReportaMensagem &reporta)
{
    if (layout.isNull() || !layout.isValid())
        return recusa(reporta, Etiquetas::tr("É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!"));
    const double id = layout.toDouble();
    const QVariant ativo = BuscaValor(QStringLiteral("NORDA_VEN.LAYOUT_EXP"), QStringLiteral("ATIVO"),
                                      QStringLiteral("ID_LAYOUT_EXP"), id);
    // Only an explicit zero refuses; a null ATIVO lets the label print.
    if (ehZero(ativo))
        return recusa(reporta, Etiquetas::tr("O Layout (") + TextoIdLayout(id) + Etiquetas::tr(") encontra-se inativo! Por favor, verifique! "));
    EnviaLinhasEstacao(ComposicaoEstacao(id, parametros).linhas(parametros), porta);
    return true;
}

bool ImprimeEtiquetaEntrada(const QVariant &layout, const QVariant &etiquetaAtiva, const QString &descricaoEtiqueta,
                            const TParametrosEtiquetaList &parametros, const QString &porta,
                            const TReportaMensagem &reporta, std::optional<ComposicaoEstacao> *composicao)
{
    std::optional<ComposicaoEstacao> avulsa;
    Query dados;
    // Without a caller's cache, a local optional is used, so the composition is built again on
    // every call.
    if (!PreparaEtiquetaEntrada(layout, etiquetaAtiva, descricaoEtiqueta, parametros, reporta,
                                composicao ? *composicao : avulsa, dados))
        return false;
    // The query is opened only after PreparaEtiquetaEntrada has bound it, and a refusal returns
    // before any query runs.
    dados.open();
    EnviaEtiquetaEntrada(dados, porta);
    return true;
}

bool PreparaEtiquetaEntrada(const QVariant &layout, const QVariant &etiquetaAtiva, const QString &descricaoEtiqueta,
                            const TParametrosEtiquetaList &parametros, const TReportaMensagem &reporta,
                            std::optional<ComposicaoEstacao> &composicao, Query &dados)
{
    if (layout.isNull() || !layout.isValid())
        return recusa(reporta, Etiquetas::tr("É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!"));
    if (ehZero(etiquetaAtiva))
        return recusa(reporta, Etiquetas::tr("O Layout (") + descricaoEtiqueta + Etiquetas::tr(") encontra-se inativo! Por favor, verifique! "));
    const double id = layout.toDouble();
    // A cached composition is reused while the layout id stays the same, even if parametros
    // differs from the list it was built with; a different id builds a new one.
    if (!composicao || composicao->idLayout() != id)
        composicao.emplace(id, parametros);
    composicao->vincula(dados, parametros);
    return true;
}

void EnviaEtiquetaEntrada(Query &dados, const QString &porta)
{
    // The query must already be open: its rows are turned into lines and sent to the port.
    EnviaLinhasEstacao(ComposicaoEstacao::linhas(dados), porta);
}
