/*
 * Builds a boning weighing summary for one production order on one day in two designs: an analytic
 * one listing every weight, and a synthetic one with counts and sums per species, product and,
 * when asked, carcass quality. The constructor lays out both designs and their SQL once. abre then
 * opens the main query of the chosen design, and band callbacks open auxiliary weight and sum
 * queries keyed on the current row before each band prints. Those callbacks write members such as
 * m_pesos and the total strings, which the band expressions read through pointers. fecha closes
 * both main queries.
 */
#include "RelatorioPesagemDesossa.h"

#include "data/CommonRoutines.h"
#include "data/FormatoNumerico.h"

#include <QObject>

namespace {

// A group caption repeated at the top of a page says that the group goes on there.
QString continuacao(const TReport &r)
{
    return r.continuing() ? QObject::tr(" (continuação)") : QString();
}

// The quality of the row; a weighing without one is said so, not left blank.
QString descricaoQualidade(const TReport &r)
{
    const QString descricao = r.currentValue(QStringLiteral("DESCRICAO_QUALIDADE")).toString();
    // "Sem qualidade" is shown only when the id is 0 and the description is empty. With the
    // quality break off, the query returns 0 and '' for every row, so every row reads that way.
    return r.currentValue(QStringLiteral("ID_QUALIDADE_CARCACA")).toLongLong() == 0 && descricao.isEmpty()
               ? QObject::tr("Sem qualidade") : descricao;
}

// Common FROM/WHERE of both main queries: the order must belong to the company and its date must
// fall within the boning day, from that date up to but not including the next. A wrong date
// therefore gives no rows even for an existing order.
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

// Columns of one report row. The quality columns become 0 and '' unless QUEBRA_QUALIDADE is 1, so
// DISTINCT and GROUP BY merge all qualities into one row per species and product.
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

// Page geometry, in mm: A4 portrait with 6.35 mm margins.
constexpr double kMargem = 6.35;
// X positions in mm from the printable left edge. Each number column is 27 mm wide, so the weight
// column ends at 154 and the rules under the totals span kColPeso + kLarguraNumero - kColPecas =
// 54 mm.
constexpr double kColPecas = 100, kColPeso = 127, kColExtra = 155, kLarguraNumero = 27;

const Qt::Alignment kEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// "Rótulo: valor" of a field of the report's current row.
std::function<QString()> campo(TReport &r, const QString &rotulo, const QString &nome,
                               const TReport::Format &formato = TReport::Format())
{
    // The lambda keeps a pointer to the report, which must outlive it. The value is read when the
    // band prints, so it shows the row current at that moment.
    TReport *rp = &r;
    return [rp, rotulo, nome, formato] {
        return rotulo + QLatin1Char(' ') + TReport::formatValue(rp->currentValue(nome), formato, rp->locale);
    };
}

std::function<QString()> texto(const QString *valor)
{
    // The string is read through the pointer each time the band prints, so the member must stay
    // alive and be filled by a beforePrint hook first.
    return [valor] { return *valor; };
}

} // namespace

RelatorioPesagemDesossa::RelatorioPesagemDesossa()
{
    ppReportAnalitico.setDataSource(&Q_Relatorio);
    ppReportSintetico.setDataSource(&Q_RelatorioSintetico);
    montaAnalitico();
    montaSintetico();

    // DISTINCT over header columns gives one row per species, product and quality (a single
    // quality 0 when the break is off). The weights themselves are fetched per row by Q_Peso.
    Q_Relatorio.sql() << QStringLiteral("SELECT /*PRG# 5108*/ DISTINCT %1").arg(QLatin1String(kCabecalho))
                      << QLatin1String(kOrigem)
                      << " ORDER BY ID_ESPECIE_GADO, CODIGO_PRODUTO, SEQUENCIAL_PRODUTO, ID_QUALIDADE_CARCACA";

    // The GROUP BY repeats every non-aggregated column of kCabecalho, including both CASE
    // expressions word for word. Its ORDER BY matches the analytic query, so groups break at the
    // same places.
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

    // Weights of one detail row in weighing order; with the break off, the quality test is
    // bypassed and all qualities are listed.
    Q_Peso.sql() << "SELECT /*PRG# 5108*/ PESD.PESO"
                 << "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
                 << QLatin1String(kFiltroItem)
                 << "   AND PESD.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"
                 << "   AND (:QUEBRA_QUALIDADE = 0 OR COALESCE(PESD.ID_QUALIDADE_CARCACA, 0) = :QUALIDADE)"
                 << " ORDER BY PESD.NUMERO, PESD.ID_PESAGEM_DESOSSA";

    // Average tare is the sum of the three tares (nulls count as 0) divided by the number of
    // weighings, rounded to 3 decimals; e.g. totals of 1.2 and 1.0 over two weighings give 1.1.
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

    // The grand total covers every weighing of the order, filtered neither by species nor by
    // product.
    Q_SomaTotal.sql() << "SELECT /*PRG# 5108*/ SUM(PESD.PESO) PESO, COUNT(*) QUANTIDADE"
                      << "  FROM NORDA_PEC.PESAGEM_DESOSSA PESD"
                      << " WHERE PESD.ID_ORDEM_PRODUCAO = :ORDEM_PRODUCAO";
}

bool RelatorioPesagemDesossa::abre(const Parametros &parametros)
{
    m_parametros = parametros;
    // Only the chosen design's query is opened. The parameters are kept because the band callbacks
    // read ordemProducao and quebraQualidade while printing. The result tells the caller whether
    // any row matched.
    Query &q = m_parametros.sintetico ? Q_RelatorioSintetico : Q_Relatorio;
    // Closed first so the new parameters take effect when the query is reopened.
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

bool RelatorioPesagemDesossa::gravaPdf(const QString &arquivo)
{
    TReport &r = relatorio();
    r.exportPdf(arquivo);
    // An export that produced no pages counts as a failure.
    return r.pageCount() > 0;
}

void RelatorioPesagemDesossa::carregaLogotipo(TReport &r, int logotipo, bool &carregado)
{
    TReport::Item &item = r.pageHeader.items[logotipo];
    // The logo loads once per design, on the first print with a visible page header.
    if (!r.pageHeader.visible || carregado)
        return;
    // The flag is set before the load, so a load that throws is not retried on later prints;
    // m_leiturasLogotipo counts the attempts.
    carregado = true;
    ++m_leiturasLogotipo;
    try {
        item.image = LogotipoEmpresa();
    } catch (const std::exception &) {
        // A report without the logo is still a report.
    }
}

void RelatorioPesagemDesossa::montaCabecalho(TReport &r, const QString &titulo, int &logotipo)
{
    r.title = titulo;
    r.clock = DataHoraServidor;   // printed on the plant's date
    r.margins = QMarginsF(kMargem, kMargem, kMargem, kMargem);
    r.locale = FormatoNumerico::locale();
    const double largura = r.printableWidth();
    const double meio = largura / 2;

    // Header: a 35×12 mm logo at the top left, the title centred over the full width, then three
    // lines of two half-width fields at 13, 18.5 and 24 mm, and a rule at 30.5 mm inside the 32 mm
    // band.
    r.pageHeader.height = 32;
    r.pageHeader.image({0, 0, 35, 12});
    // The logo's item index is handed back to the caller because carregaLogotipo fills the image
    // later, at print time.
    logotipo = r.pageHeader.items.size() - 1;
    r.pageHeader.label({0, 0, largura, 12}, titulo, Qt::AlignCenter, 13, true);
    const auto linha = [&](double y, const QString &rotulo1, const QString &campo1, const TReport::Format &formato1,
                           const QString &rotulo2, const QString &campo2) {
        r.pageHeader.expression({0, y, meio, 5}, campo(r, rotulo1, campo1, formato1))
            .expression({meio, y, meio, 5}, campo(r, rotulo2, campo2));
    };
    linha(13, QObject::tr("Ordem de Produção:"), QStringLiteral("ID_ORDEM_PRODUCAO"), TReport::Format::text(),
          QObject::tr("Procedência:"), QStringLiteral("DESCRICAO_PROCEDENCIA"));
    linha(18.5, QObject::tr("Data:"), QStringLiteral("DATA"), TReport::Format::date(), QObject::tr("Placa:"), QStringLiteral("PLACA"));
    linha(24, QObject::tr("Total Estimado:"), QStringLiteral("QUANTIDADE"), TReport::Format::number(0),
          QObject::tr("N. Certificado:"), QStringLiteral("NUMERO_CERTIFICADO"));
    r.pageHeader.line(0, 30.5, largura);

    r.columnHeader.label({kColPecas, 0.5, kLarguraNumero, 5}, QObject::tr("Peças"), kDireita, 0, true)
        .label({kColPeso, 0.5, kLarguraNumero, 5}, QObject::tr("Kg"), kDireita, 0, true);

    r.pageFooter.height = 7;
    r.pageFooter.line(0, 0.5, largura)
        .label({0, 1.5, largura / 3, 5}, QObject::tr("NORDA - Sistemas Corporativos"))
        .system({largura / 3, 1.5, largura / 3, 5}, TReport::System::PrintDateTime, QString(), Qt::AlignCenter)
        .system({2 * largura / 3, 1.5, largura / 3, 5}, TReport::System::PageSetDescription, QObject::tr("Página %1 de %2"),
                kDireita);

    // Species, then product.
    auto &especie = r.addGroup(QStringLiteral("ID_ESPECIE_GADO"));
    // Groups are indexed in the order they are added: species is groups()[0] and product is
    // groups()[1]. montaAnalitico and montaSintetico rely on these indexes.
    especie.header.height = 7;
    especie.repeatHeader = true;
    especie.header.expression({0, 1.5, largura, 5}, [&r] {
        return QObject::tr("Espécie:") + QLatin1Char(' ') + r.currentValue(QStringLiteral("DESCRICAO_ESPECIE")).toString()
               + continuacao(r);
    }).last().bold = true;
    auto &produto = r.addGroup(QStringLiteral("SEQUENCIAL_PRODUTO"));
    produto.repeatHeader = true;
    TReport *rp = &r;
    produto.header.expression({5, 0, largura - 5, 5}, [rp] {
        return QObject::tr("Produto:") + QLatin1Char(' ') + rp->currentValue(QStringLiteral("CODIGO_PRODUTO")).toString()
               + QStringLiteral(" - ") + rp->currentValue(QStringLiteral("DESCRICAO_PRODUTO")).toString() + continuacao(*rp);
    }).last().bold = true;
}

void RelatorioPesagemDesossa::abreSoma(Query &soma, TReport &r)
{
    soma.close();
    soma.setParam(QStringLiteral("ORDEM_PRODUCAO"), m_parametros.ordemProducao);
    // Only parameters the query declares are set, so one routine serves the product sum (order,
    // species, product), the species sum (order, species) and the grand total (order only).
    if (soma.paramNames().contains(QStringLiteral("ESPECIE")))
        soma.setParam(QStringLiteral("ESPECIE"), r.currentValue(QStringLiteral("ID_ESPECIE_GADO")));
    if (soma.paramNames().contains(QStringLiteral("SEQUENCIAL_PRODUTO")))
        soma.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), r.currentValue(QStringLiteral("SEQUENCIAL_PRODUTO")));
    soma.open();
}

void RelatorioPesagemDesossa::montaAnalitico()
{
    TReport &r = ppReportAnalitico;
    // Index 0 of the logo arrays belongs to the analytic design and index 1 to the synthetic one.
    montaCabecalho(r, QObject::tr("Resumo de Pesagem para Desossa - Analítico"), m_logotipo[0]);
    const double largura = r.printableWidth();
    const auto formata = [&r](const QVariant &v, int decimais) {
        // A null sum, as from a query with no rows, prints as 0.
        return TReport::formatValue(v.isNull() ? QVariant(0.0) : v, TReport::Format::number(decimais), r.locale);
    };
    const auto valores = [&](TReport::Band &band, double x, double y, const QString &rotulo, const QString *pecas,
                             const QString *peso) {
        band.label({x, y, kColPecas - x, 5}, rotulo, kEsquerda, 0, true)
            .expression({kColPecas, y, kLarguraNumero, 5}, texto(pecas), kDireita)
            .expression({kColPeso, y, kLarguraNumero, 5}, texto(peso), kDireita);
    };

    // A footer's totals come from its sum query, read just before the footer prints.
    const auto leSoma = [this, &r, formata](Query &soma, QString *pecas, QString *peso, int decimaisPeso,
                                             QString *taraMedia) {
        // Pieces are formatted with 2 decimals. The sum query is closed once its values are copied
        // into the strings the footer shows.
        abreSoma(soma, r);
        *pecas = formata(soma.value(QStringLiteral("QUANTIDADE")), 2);
        *peso = formata(soma.value(QStringLiteral("PESO")), decimaisPeso);
        if (taraMedia)
            *taraMedia = QObject::tr("Tara Média") + QLatin1Char(' ') + formata(soma.value(QStringLiteral("TARA_MEDIA")), 3)
                         + QStringLiteral(" kg");
        soma.close();
    };

    r.beforePrint = [this, &r] {
        carregaLogotipo(r, m_logotipo[0], m_logotipoCarregado[0]);
        // The quality group, added below as groups()[2], shows its footer only with the break on;
        // without it, each product has a single quality row.
        r.groups()[2].footer.visible = m_parametros.quebraQualidade;
    };

    // Detail: every weight of the row's species, product and quality on one line.
    r.detail.expression({10, 0, largura - 10, 5}, texto(&m_pesos), Qt::AlignLeft | Qt::AlignTop).last().wordWrap = true;
    // Runs before each detail line so m_pesos and the subtotals match the row about to print.
    r.detail.beforePrint = [this] { DetalheAnaliticoBeforePrint(); };

    // Quality break: the subtotals of the detail line above.
    auto &qualidade = r.addGroup(QStringLiteral("ID_QUALIDADE_CARCACA"));
    // The quality group only marks the break; its rows are already captioned by the detail line.
    qualidade.header.visible = false;
    qualidade.footer.expression({10, 0, kColPecas - 10, 5}, [&r] {
        return QObject::tr("Subtotal") + QStringLiteral("   ") + QObject::tr("Qualidade:") + QLatin1Char(' ')
               + descricaoQualidade(r);
    });
    qualidade.footer.expression({kColPecas, 0, kLarguraNumero, 5}, [this, &r] {
        // The count and weight printed here are those DetalheAnaliticoBeforePrint left for the
        // single detail line of this quality.
        return TReport::formatValue(SubTotalPeca, TReport::Format::number(2), r.locale);
    }, kDireita);
    qualidade.footer.expression({kColPeso, 0, kLarguraNumero, 5}, [this, &r] {
        return TReport::formatValue(SubTotalPeso.toKg(), TReport::Format::number(3), r.locale);
    }, kDireita);

    auto &produto = r.groups()[1];
    // Product totals come from Q_SomaProduto over every quality of the product, not from adding up
    // the quality subtotals.
    valores(produto.footer, 5, 0, QObject::tr("Total do Produto: "), &m_pecasProduto, &m_pesoProduto);
    produto.footer.expression({kColExtra, 0, largura - kColExtra, 5}, texto(&m_taraMedia), kDireita);
    produto.footer.beforePrint = [this, leSoma] {
        leSoma(Q_SomaProduto, &m_pecasProduto, &m_pesoProduto, 2, &m_taraMedia);
    };

    auto &especie = r.groups()[0];
    especie.footer.height = 6;
    especie.footer.line(kColPecas, 0.3, kColPeso + kLarguraNumero - kColPecas);
    valores(especie.footer, 5, 0.5, QObject::tr("Total da Espécie: "), &m_pecasEspecie, &m_pesoEspecie);
    // The species weight is shown with 2 decimals and the grand total with 3; the tare average is
    // passed only for the product footer.
    especie.footer.beforePrint = [this, leSoma] { leSoma(Q_SomaEspecie, &m_pecasEspecie, &m_pesoEspecie, 2, nullptr); };

    r.summary.height = 8;
    r.summary.line(kColPecas, 1, kColPeso + kLarguraNumero - kColPecas);
    valores(r.summary, 0, 2, QObject::tr("Total Geral"), &m_pecasTotal, &m_pesoTotal);
    r.summary.beforePrint = [this, leSoma] { leSoma(Q_SomaTotal, &m_pecasTotal, &m_pesoTotal, 3, nullptr); };
}

void RelatorioPesagemDesossa::DetalheAnaliticoBeforePrint()
{
    TReport &r = ppReportAnalitico;
    // Reset before the query, so the subtotals never carry over values from the previous row.
    SubTotalPeca = 0;
    SubTotalPeso = Weight();
    Q_Peso.close();
    Q_Peso.setParam(QStringLiteral("ORDEM_PRODUCAO"), m_parametros.ordemProducao);
    Q_Peso.setParam(QStringLiteral("ESPECIE"), r.currentValue(QStringLiteral("ID_ESPECIE_GADO")));
    Q_Peso.setParam(QStringLiteral("SEQUENCIAL_PRODUTO"), r.currentValue(QStringLiteral("SEQUENCIAL_PRODUTO")));
    Q_Peso.setParam(QStringLiteral("QUEBRA_QUALIDADE"), m_parametros.quebraQualidade ? 1 : 0);
    Q_Peso.setParam(QStringLiteral("QUALIDADE"), r.currentValue(QStringLiteral("ID_QUALIDADE_CARCACA")));
    Q_Peso.open();
    // recordCount gives the number of pieces. The loop adds the weights, and each one is appended
    // as " w -" with 3 decimals; e.g. weights 12.5 and 10 give two entries, 2 pieces and 22.5 kg.
    SubTotalPeca = Q_Peso.recordCount();
    m_pesos.clear();
    const TReport::Format peso = TReport::Format::number(3);
    for (; !Q_Peso.eof(); Q_Peso.next()) {
        const Weight valor = Q_Peso.asWeight(QStringLiteral("PESO"));
        m_pesos += QLatin1Char(' ') + TReport::formatValue(valor.toKg(), peso, r.locale) + QStringLiteral(" -");
        SubTotalPeso += valor;
    }
    Q_Peso.close();
}

void RelatorioPesagemDesossa::montaSintetico()
{
    TReport &r = ppReportSintetico;
    montaCabecalho(r, QObject::tr("Resumo de Pesagem para Desossa - Sintético"), m_logotipo[1]);
    const TReport::Format pecas = TReport::Format::integer();
    const TReport::Format peso = TReport::Format::number(3);

    r.beforePrint = [this, &r] {
        carregaLogotipo(r, m_logotipo[1], m_logotipoCarregado[1]);
        // The synthetic detail has one line per quality row and shows only with the break on;
        // otherwise its single line per product would repeat the product total.
        r.detail.visible = m_parametros.quebraQualidade;
    };

    // Detail: one line per quality.
    r.detail.expression({10, 0, kColPecas - 10, 5}, [&r] { return QObject::tr("Qualidade:") + QLatin1Char(' ') + descricaoQualidade(r); })
        .field({kColPecas, 0, kLarguraNumero, 5}, QStringLiteral("TOTAL_PECAS"), pecas, kDireita)
        .field({kColPeso, 0, kLarguraNumero, 5}, QStringLiteral("TOTAL_PESO"), peso, kDireita);

    // Group and grand totals: sums of the detail's two columns.
    const auto totais = [&](TReport::Band &band, double x, double y, const QString &rotulo, TReport::Scope escopo) {
        // The totals are summed from the detail rows' TOTAL_PECAS and TOTAL_PESO. They still add
        // up with the detail hidden, because the query rows are the same.
        band.label({x, y, kColPecas - x, 5}, rotulo, kEsquerda, 0, true)
            .total({kColPecas, y, kLarguraNumero, 5}, QStringLiteral("TOTAL_PECAS"), TReport::Total::Sum, pecas, escopo)
            .total({kColPeso, y, kLarguraNumero, 5}, QStringLiteral("TOTAL_PESO"), TReport::Total::Sum, peso, escopo);
    };
    // Group scope restarts the sums at each product or species break; the summary below uses
    // report scope over all rows.
    totais(r.groups()[1].footer, 5, 0, QObject::tr("Total Produto:"), TReport::Scope::Group);
    auto &especie = r.groups()[0].footer;
    especie.height = 6;
    especie.line(kColPecas, 0.3, kColPeso + kLarguraNumero - kColPecas);
    totais(especie, 5, 0.5, QObject::tr("Total Espécie:"), TReport::Scope::Group);
    r.summary.height = 8;
    r.summary.line(kColPecas, 1, kColPeso + kLarguraNumero - kColPecas);
    totais(r.summary, 0, 2, QObject::tr("Total Geral:"), TReport::Scope::Report);
}
