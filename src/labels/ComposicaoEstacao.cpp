/*
 * Composes a station layout once in the constructor from the layout's SQL text, its field rows and
 * one opened run of the data query. After that, each label only rebinds the parameters to the
 * composed statement, and every result row becomes record lines through LinhasRegistro.
 */
#include "ComposicaoEstacao.h"

#include "LayoutRegistro.h"
#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "data/Query.h"

ComposicaoEstacao::ComposicaoEstacao(double idLayout, const TParametrosEtiquetaList &parametros)
    : m_idLayout(idLayout)
{
    // The data query's SQL text is read from the layout's own row in LAYOUT_EXP.
    const QString sql = BuscaValor(QStringLiteral("NORDA_VEN.LAYOUT_EXP"), QStringLiteral("SQL"),
                                   QStringLiteral("ID_LAYOUT_EXP"), idLayout).toString();
    if (sql.trimmed().isEmpty())
        throw ModuleError(Etiquetas::tr("O campo Comando SQL do Layout Etiqueta (") + TextoIdLayout(idLayout)
                          + Etiquetas::tr(") está vazio. Por favor verifique."));
    Query dados(sql);
    parametros.vinculaParametros(dados, idLayout, false);
    dados.open();
    TComposicaoLayout composicao(TComposicaoLayout::Variante::Estacao);
    Query campos;
    AbreCamposLayout(campos, idLayout);
    // Each field row of the layout is added to the composition in the order the field query
    // returns it.
    for (campos.first(); !campos.eof(); campos.next())
        composicao.MontaCampoLayout(TCampoLayout::de(campos), dados);
    m_comando = composicao.comando(dados.sqlText());
}

QStringList ComposicaoEstacao::linhas(const TParametrosEtiquetaList &parametros) const
{
    Query composto;
    vincula(composto, parametros);
    composto.open();
    return linhas(composto);
}

void ComposicaoEstacao::vincula(Query &dados, const TParametrosEtiquetaList &parametros) const
{
    // The composed statement holds the data query's text, so it takes the same parameters.
    dados.close();
    // The query is closed first so the composed statement replaces whatever it held.
    dados.setSql(m_comando);
    dados.setPrepared(true);
    parametros.vinculaParametros(dados, m_idLayout, false);
}

QStringList ComposicaoEstacao::linhas(Query &dados)
{
    // Column names are read once for the result; each row appends its lines, so an empty result
    // gives an empty list.
    const QStringList nomes = NomesColunasComposicao(dados);
    QStringList linhas;
    for (dados.first(); !dados.eof(); dados.next())
        linhas << LinhasRegistro(dados, nomes);
    return linhas;
}
