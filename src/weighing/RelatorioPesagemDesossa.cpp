#include "RelatorioPesagemDesossa.h"

#include "data/CommonRoutines.h"

#include <QDateTime>
#include <QLocale>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QVector>

namespace {

const char *const kOrigem =
    "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
    "  JOIN NORDA_PCP.ORDEM_PRODUCAO ORDP ON ORDP.ID_ORDEM_PRODUCAO = PESD.ID_ORDEM_PRODUCAO"
    "  JOIN NORDA_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = PESD.SEQUENCIAL_PRODUTO"
    "  JOIN NORDA_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = ORDP.ID_PROCEDENCIA"
    "  LEFT JOIN NORDA_PEC.QUALIDADE_CARCACA QUAL ON QUAL.ID_QUALIDADE_CARCACA = PESD.ID_QUALIDADE_CARCACA"
    "  LEFT JOIN NORDA_PEC.ESPECIE_GADO ESP ON ESP.ID_ESPECIE_GADO = PESD.ID_ESPECIE_GADO"
    " WHERE ORDP.CODIGO_EMPRESA = :CODIGO_EMPRESA"
    "   AND ORDP.DATA >= :DATA_DESOSSA::date AND ORDP.DATA < :DATA_DESOSSA::date + 1"
    "   AND ORDP.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO";

const char *const kCabecalho =
    "ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, PROC.DESCRICAO DESCRICAO_PROCEDENCIA, ORDP.CODIGO_EMPRESA,"
    " ORDP.QUANTIDADE, ORDP.PLACA, ORDP.NUMERO_CERTIFICADO, ORDP.SEQUENCIAL_PRODUTO SEQUENCIAL_PRODUTO_ORDEM,"
    " PROD.CODIGO_PRODUTO, PROD.DESCRICAO DESCRICAO_PRODUTO, PESD.SEQUENCIAL_PRODUTO,"
    " COALESCE(PESD.ID_ESPECIE_GADO, 0) ID_ESPECIE_GADO, ESP.DESCRICAO DESCRICAO_ESPECIE,"
    " CASE WHEN :QUEBRA_QUALIDADE = 1 THEN COALESCE(PESD.ID_QUALIDADE_CARCACA, 0) ELSE 0 END ID_QUALIDADE_CARCACA,"
    " CASE WHEN :QUEBRA_QUALIDADE = 1 THEN COALESCE(QUAL.DESCRICAO, '') ELSE '' END DESCRICAO_QUALIDADE,"
    " :DATA_DESOSSA::date DATA";

// Weighings of one order item, species and product (and quality, with the break on).
const char *const kFiltroItem =
    " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO"
    "   AND COALESCE(PESD.ID_ESPECIE_GADO, 0) = :ESPECIE";

const QLocale &numeros()
{
    static const QLocale l(QLocale::English, QLocale::UnitedStates);
    return l;
}

} // namespace

RelatorioPesagemDesossa::RelatorioPesagemDesossa()
{
    Q_Relatorio.sql() << QStringLiteral("SELECT /*PRG# 5108*/ DISTINCT %1").arg(QLatin1String(kCabecalho))
                      << QLatin1String(kOrigem)
                      << " ORDER BY ID_ESPECIE_GADO, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA";

    Q_RelatorioSintetico.sql()
        << QStringLiteral("SELECT /*PRG# 5108*/ %1,").arg(QLatin1String(kCabecalho))
        << "       COUNT(*) TOTAL_PECAS, SUM(PESD.PESO) TOTAL_PESO"
        << QLatin1String(kOrigem)
        << " GROUP BY COALESCE(PESD.ID_ESPECIE_GADO, 0), ESP.DESCRICAO, PESD.SEQUENCIAL_PRODUTO, PROD.CODIGO_PRODUTO,"
        << "          PROD.DESCRICAO, ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, PROC.DESCRICAO, ORDP.CODIGO_EMPRESA,"
        << "          ORDP.SEQUENCIAL_PRODUTO, ORDP.QUANTIDADE, ORDP.PLACA, ORDP.NUMERO_CERTIFICADO,"
        << "          CASE WHEN :QUEBRA_QUALIDADE = 1 THEN COALESCE(PESD.ID_QUALIDADE_CARCACA, 0) ELSE 0 END,"
        << "          CASE WHEN :QUEBRA_QUALIDADE = 1 THEN COALESCE(QUAL.DESCRICAO, '') ELSE '' END"
        << " ORDER BY ID_ESPECIE_GADO, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA";

    Q_Peso.sql() << "SELECT /*PRG# 5108*/ PESD.PESO"
                 << "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
                 << QLatin1String(kFiltroItem)
                 << "   AND PESD.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"
                 << "   AND (:QUEBRA_QUALIDADE = 0 OR COALESCE(PESD.ID_QUALIDADE_CARCACA, 0) = :QUALIDADE)"
                 << " ORDER BY PESD.NUMERO, PESD.ID_PESAGEM_DESOSSA";

    Q_SomaProduto.sql()
        << "SELECT /*PRG# 5108*/ SUM(PESD.PESO) PESO, COUNT(*) QUANTIDADE,"
        << "       ROUND(SUM(COALESCE(PESD.TARA_GANCHEIRA, 0) + COALESCE(PESD.TARA_CARRETILHA, 0)"
        << "                 + COALESCE(PESD.TARA_BALANCIM, 0)) / COUNT(*), 3) TARA_MEDIA"
        << "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
        << QLatin1String(kFiltroItem)
        << "   AND PESD.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO";

    Q_SomaEspecie.sql() << "SELECT /*PRG# 5108*/ SUM(PESD.PESO) PESO, COUNT(*) QUANTIDADE"
                        << "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
                        << QLatin1String(kFiltroItem);

    Q_SomaTotal.sql() << "SELECT /*PRG# 5108*/ SUM(PESD.PESO) PESO, COUNT(*) QUANTIDADE"
                      << "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
                      << " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO";
}

QString RelatorioPesagemDesossa::formata(double valor, int decimais)
{
    return numeros().toString(valor, 'f', decimais);
}

bool RelatorioPesagemDesossa::abre(const Parametros &parametros)
{
    m_parametros = parametros;
    Query &q = consulta();
    q.close();
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), parametros.codigoEmpresa);
    q.setParam(QStringLiteral("DATA_DESOSSA"), parametros.dataDesossa);
    q.setParam(QStringLiteral("ORDEM_PRODUCAO"), parametros.ordemProducao);
    q.setParam(QStringLiteral("QUEBRA_QUALIDADE"), parametros.quebraQualidade ? 1 : 0);
    q.open();
    return !q.isEmpty();
}

void RelatorioPesagemDesossa::fecha()
{
    Q_Relatorio.close();
    Q_RelatorioSintetico.close();
}

void RelatorioPesagemDesossa::carregaLogotipo()
{
    const int i = m_parametros.sintetico ? 1 : 0;
    if (m_logotipoCarregado[i])
        return;
    try {
        m_logotipo[i] = LogotipoEmpresa();
    } catch (const std::exception &) {
        // A report without the logo is still a report.
    }
    m_logotipoCarregado[i] = true;
}

namespace {

// One printed line of the report body.
struct Item
{
    enum Tipo { GrupoEspecie, GrupoProduto, Detalhe, Subtotal, RodapeProduto, RodapeEspecie, Resumo };
    Tipo tipo;
    QString texto;
    QString pecas;
    QString peso;
    QString extra;    // "Tara Média" of the analytic product footer
};

} // namespace

int RelatorioPesagemDesossa::desenha(QPagedPaintDevice *device)
{
    Query &q = consulta();
    const bool sintetico = m_parametros.sintetico;
    const bool quebra = m_parametros.quebraQualidade;
    carregaLogotipo();

    // The body, band by band.
    QVector<Item> itens;
    const auto soma = [&](Query &s, const QVariant &especie, const QVariant &produto) {
        s.close();
        s.setParam(QStringLiteral("ORDEM_PRODUCAO"), m_parametros.ordemProducao);
        if (s.paramNames().contains(QStringLiteral("ESPECIE")))
            s.setParam(QStringLiteral("ESPECIE"), especie);
        if (s.paramNames().contains(QStringLiteral("SEQUENCIAL_PRODUTO")))
            s.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
        s.open();
    };
    double pecasProduto = 0, pesoProduto = 0, pecasEspecie = 0, pesoEspecie = 0, pecasGeral = 0, pesoGeral = 0;
    const int n = q.recordCount();
    for (int r = 0; r < n; ++r) {
        q.setRecNo(r);
        const QVariant especie = q.value(QStringLiteral("ID_ESPECIE_GADO"));
        const QVariant produto = q.value(QStringLiteral("SEQUENCIAL_PRODUTO"));
        bool novaEspecie = r == 0, novoProduto = r == 0;
        if (r > 0) {
            novaEspecie = q.valueAt(r - 1, q.fieldIndex(QStringLiteral("ID_ESPECIE_GADO"))) != especie;
            novoProduto = novaEspecie || q.valueAt(r - 1, q.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"))) != produto;
        }
        if (novaEspecie)
            itens.append({Item::GrupoEspecie, QObject::tr("Espécie:") + QLatin1Char(' ')
                                                  + q.asString(QStringLiteral("DESCRICAO_ESPECIE")), {}, {}, {}});
        if (novoProduto)
            itens.append({Item::GrupoProduto, QObject::tr("Produto:") + QLatin1Char(' ')
                                                  + q.asString(QStringLiteral("CODIGO_PRODUTO")) + QStringLiteral(" - ")
                                                  + q.asString(QStringLiteral("DESCRICAO_PRODUTO")), {}, {}, {}});
        const QString qualidade = QObject::tr("Qualidade:") + QLatin1Char(' ') + q.asString(QStringLiteral("DESCRICAO_QUALIDADE"));
        if (sintetico) {
            const double pecas = q.asFloat(QStringLiteral("TOTAL_PECAS")), peso = q.asFloat(QStringLiteral("TOTAL_PESO"));
            if (quebra)
                itens.append({Item::Detalhe, qualidade, formata(pecas, 0), formata(peso, 3), {}});
            pecasProduto += pecas; pesoProduto += peso;
            pecasEspecie += pecas; pesoEspecie += peso;
            pecasGeral += pecas; pesoGeral += peso;
        } else {
            double subTotalPeca = 0, subTotalPeso = 0;
            Q_Peso.close();
            Q_Peso.setParam(QStringLiteral("ORDEM_PRODUCAO"), m_parametros.ordemProducao);
            Q_Peso.setParam(QStringLiteral("ESPECIE"), especie);
            Q_Peso.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), produto);
            Q_Peso.setParam(QStringLiteral("QUEBRA_QUALIDADE"), quebra ? 1 : 0);
            Q_Peso.setParam(QStringLiteral("QUALIDADE"), q.value(QStringLiteral("ID_QUALIDADE_CARCACA")));
            Q_Peso.open();
            subTotalPeca = Q_Peso.recordCount();
            QString linha;
            for (; !Q_Peso.eof(); Q_Peso.next()) {
                const double peso = Q_Peso.asFloat(QStringLiteral("PESO"));
                linha += QLatin1Char(' ') + formata(peso, 3) + QStringLiteral(" -");
                subTotalPeso += peso;
            }
            Q_Peso.close();
            itens.append({Item::Detalhe, linha, {}, {}, {}});
            if (quebra)
                itens.append({Item::Subtotal, QObject::tr("Subtotal") + QStringLiteral("   ") + qualidade,
                              formata(subTotalPeca, 2), formata(subTotalPeso, 3), {}});
        }
        const bool fimProduto = r == n - 1
                                || q.valueAt(r + 1, q.fieldIndex(QStringLiteral("ID_ESPECIE_GADO"))) != especie
                                || q.valueAt(r + 1, q.fieldIndex(QStringLiteral("SEQUENCIAL_PRODUTO"))) != produto;
        const bool fimEspecie = r == n - 1 || q.valueAt(r + 1, q.fieldIndex(QStringLiteral("ID_ESPECIE_GADO"))) != especie;
        if (fimProduto) {
            if (sintetico) {
                itens.append({Item::RodapeProduto, QObject::tr("Total Produto:"), formata(pecasProduto, 0),
                              formata(pesoProduto, 3), {}});
            } else {
                soma(Q_SomaProduto, especie, produto);
                itens.append({Item::RodapeProduto, QObject::tr("Total do Produto: "),
                              formata(Q_SomaProduto.asFloat(QStringLiteral("QUANTIDADE")), 2),
                              formata(Q_SomaProduto.asFloat(QStringLiteral("PESO")), 2),
                              QObject::tr("Tara Média") + QLatin1Char(' ')
                                  + formata(Q_SomaProduto.asFloat(QStringLiteral("TARA_MEDIA")), 3) + QStringLiteral(" kg")});
                Q_SomaProduto.close();
            }
            pecasProduto = pesoProduto = 0;
        }
        if (fimEspecie) {
            if (sintetico) {
                itens.append({Item::RodapeEspecie, QObject::tr("Total Espécie:"), formata(pecasEspecie, 0),
                              formata(pesoEspecie, 3), {}});
            } else {
                soma(Q_SomaEspecie, especie, produto);
                itens.append({Item::RodapeEspecie, QObject::tr("Total da Espécie: "),
                              formata(Q_SomaEspecie.asFloat(QStringLiteral("QUANTIDADE")), 2),
                              formata(Q_SomaEspecie.asFloat(QStringLiteral("PESO")), 2), {}});
                Q_SomaEspecie.close();
            }
            pecasEspecie = pesoEspecie = 0;
        }
    }
    if (sintetico) {
        itens.append({Item::Resumo, QObject::tr("Total Geral:"), formata(pecasGeral, 0), formata(pesoGeral, 3), {}});
    } else {
        soma(Q_SomaTotal, {}, {});
        itens.append({Item::Resumo, QObject::tr("Total Geral"), formata(Q_SomaTotal.asFloat(QStringLiteral("QUANTIDADE")), 2),
                      formata(Q_SomaTotal.asFloat(QStringLiteral("PESO")), 3), {}});
        Q_SomaTotal.close();
    }

    // Page geometry: A4 portrait, 6.35 mm margins.
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter));
    QPainter p;
    if (!p.begin(device))
        return 0;
    const QRect pagina = p.viewport();
    const int largura = pagina.width();
    QFont normal(QStringLiteral("Sans Serif"), 9);
    QFont negrito = normal;
    negrito.setBold(true);
    QFont titulo = normal;
    titulo.setPointSize(13);
    titulo.setBold(true);
    p.setFont(normal);
    const int linhaAltura = p.fontMetrics().height() * 13 / 10;
    const int colPecas = largura * 55 / 100, colPeso = largura * 70 / 100, colExtra = largura * 86 / 100;
    const int larguraNumero = largura * 14 / 100;
    const int alturaTitulo = linhaAltura * 3;
    const int topo = alturaTitulo + linhaAltura * 3 + linhaAltura / 2 + linhaAltura;
    const int fundo = pagina.height() - linhaAltura * 2;

    // Lay the body out on pages.
    struct Posicao { int pagina; int y; int altura; };
    QVector<Posicao> posicoes;
    int paginas = 1;
    {
        int y = topo;
        for (const Item &it : itens) {
            int h = linhaAltura;
            if (it.tipo == Item::Detalhe && !sintetico)
                h = qMax(linhaAltura, p.fontMetrics().boundingRect(QRect(0, 0, largura - 20, 1000000), Qt::TextWordWrap,
                                                                   it.texto).height() + linhaAltura / 3);
            if (it.tipo == Item::GrupoEspecie || it.tipo == Item::Resumo)
                h += linhaAltura / 2;
            if (y + h > fundo && y > topo) {
                ++paginas;
                y = topo;
            }
            posicoes.append({paginas, y, h});
            y += h;
        }
    }

    q.setRecNo(0);
    const QString tituloRelatorio = sintetico ? QObject::tr("Resumo de Pesagem para Desossa - Sintético")
                                              : QObject::tr("Resumo de Pesagem para Desossa - Analítico");
    const QString impresso = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    const auto campo = [&](int x, int y, const QString &rotulo, const QString &valor) {
        p.setFont(negrito);
        p.drawText(x, y + p.fontMetrics().ascent(), rotulo);
        const int w = p.fontMetrics().horizontalAdvance(rotulo + QLatin1Char(' '));
        p.setFont(normal);
        p.drawText(x + w, y + p.fontMetrics().ascent(), valor);
    };
    const auto cabecalho = [&] {
        const QImage &logo = m_logotipo[sintetico ? 1 : 0];
        if (!logo.isNull())
            p.drawImage(0, 0, logo.scaledToHeight(alturaTitulo, Qt::SmoothTransformation));
        p.setFont(titulo);
        p.drawText(QRect(0, 0, largura, alturaTitulo), Qt::AlignCenter, tituloRelatorio);
        int y = alturaTitulo;
        const int meio = largura / 2;
        campo(0, y, QObject::tr("Ordem de Produção:"), q.asString(QStringLiteral("ID_ORDEM_PRODUCAO")));
        campo(meio, y, QObject::tr("Procedência:"), q.asString(QStringLiteral("DESCRICAO_PROCEDENCIA")));
        y += linhaAltura;
        campo(0, y, QObject::tr("Data:"), m_parametros.dataDesossa.toString(QStringLiteral("dd/MM/yyyy")));
        campo(meio, y, QObject::tr("Placa:"), q.asString(QStringLiteral("PLACA")));
        y += linhaAltura;
        campo(0, y, QObject::tr("Total Estimado:"), formata(q.asFloat(QStringLiteral("QUANTIDADE")), 0));
        campo(meio, y, QObject::tr("N. Certificado:"), q.asString(QStringLiteral("NUMERO_CERTIFICADO")));
        y += linhaAltura;
        p.drawLine(0, y + linhaAltura / 4, largura, y + linhaAltura / 4);
        y += linhaAltura / 2;
        p.setFont(negrito);
        p.drawText(QRect(colPecas, y, larguraNumero, linhaAltura), Qt::AlignRight | Qt::AlignVCenter, QObject::tr("Peças"));
        p.drawText(QRect(colPeso, y, larguraNumero, linhaAltura), Qt::AlignRight | Qt::AlignVCenter, QObject::tr("Kg"));
        p.setFont(normal);
    };
    const auto rodape = [&](int numero) {
        const int y = pagina.height() - linhaAltura * 3 / 2;
        p.drawLine(0, y - linhaAltura / 4, largura, y - linhaAltura / 4);
        const QRect r(0, y, largura, linhaAltura);
        p.setFont(normal);
        p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QObject::tr("NORDA - Sistemas Corporativos"));
        p.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, impresso);
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, QObject::tr("Página %1 de %2").arg(numero).arg(paginas));
    };

    int paginaAtual = 0;
    for (int i = 0; i < itens.size(); ++i) {
        const Item &it = itens[i];
        const Posicao &pos = posicoes[i];
        if (pos.pagina != paginaAtual) {
            if (paginaAtual > 0) {
                rodape(paginaAtual);
                device->newPage();
            }
            paginaAtual = pos.pagina;
            cabecalho();
        }
        int y = pos.y;
        if (it.tipo == Item::GrupoEspecie || it.tipo == Item::Resumo)
            y += linhaAltura / 2;
        const bool destaque = it.tipo != Item::Detalhe;
        p.setFont(destaque ? negrito : normal);
        const int recuo = it.tipo == Item::GrupoEspecie || it.tipo == Item::Resumo ? 0
                          : it.tipo == Item::GrupoProduto || it.tipo == Item::RodapeEspecie ? largura / 40
                                                                                             : largura / 20;
        if (it.tipo == Item::Detalhe && !sintetico) {
            p.drawText(QRect(recuo, y, largura - recuo, pos.altura), Qt::TextWordWrap, it.texto);
            continue;
        }
        if (it.tipo == Item::Resumo || it.tipo == Item::RodapeEspecie)
            p.drawLine(colPecas, y, colPeso + larguraNumero, y);
        const QRect linha(recuo, y, colPecas - recuo, linhaAltura);
        p.drawText(linha, Qt::AlignLeft | Qt::AlignVCenter, it.texto);
        p.drawText(QRect(colPecas, y, larguraNumero, linhaAltura), Qt::AlignRight | Qt::AlignVCenter, it.pecas);
        p.drawText(QRect(colPeso, y, larguraNumero, linhaAltura), Qt::AlignRight | Qt::AlignVCenter, it.peso);
        if (!it.extra.isEmpty())
            p.drawText(QRect(colExtra, y, largura - colExtra, linhaAltura), Qt::AlignRight | Qt::AlignVCenter, it.extra);
    }
    rodape(paginaAtual);
    p.end();
    return paginas;
}

bool RelatorioPesagemDesossa::gravaPdf(const QString &arquivo)
{
    QPdfWriter pdf(arquivo);
    pdf.setResolution(300);
    pdf.setTitle(m_parametros.sintetico ? QObject::tr("Resumo de Pesagem para Desossa - Sintético")
                                        : QObject::tr("Resumo de Pesagem para Desossa - Analítico"));
    return desenha(&pdf) > 0;
}
