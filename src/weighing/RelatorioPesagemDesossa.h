#pragma once

#include "data/Query.h"
#include "forms/report/TReport.h"

#include <QDate>
#include <QString>
#include <QVariant>

// "Resumo de Pesagem para Desossa": the entry weighings of one order item on one
// deboning day by species, product and (optionally) carcass quality, analytic
// (every weight) or synthetic (counts and sums), on A4 portrait pages.
class RelatorioPesagemDesossa
{
public:
    struct Parametros
    {
        QVariant codigoEmpresa;
        QVariant ordemProducao;
        QDate dataDesossa;
        bool quebraQualidade = true;
        bool sintetico = false;
    };

    RelatorioPesagemDesossa();
    RelatorioPesagemDesossa(const RelatorioPesagemDesossa &) = delete;
    RelatorioPesagemDesossa &operator=(const RelatorioPesagemDesossa &) = delete;

    Query Q_Relatorio;
    Query Q_RelatorioSintetico;
    Query Q_Peso;
    Query Q_SomaProduto;
    Query Q_SomaEspecie;
    Query Q_SomaTotal;

    TReport ppReportAnalitico;
    TReport ppReportSintetico;

    // Running subtotals of the analytic quality break: pieces and kg of the row.
    double SubTotalPeca = 0;
    Weight SubTotalPeso;   // exact: the sum of the detail line's weights

    // Opens the chosen report query; false when it has no row.
    bool abre(const Parametros &parametros);
    void fecha();
    // The report of the layout chosen in the last abre().
    TReport &relatorio() { return m_parametros.sintetico ? ppReportSintetico : ppReportAnalitico; }
    // Writes the opened report as a PDF file; false when it has no page.
    bool gravaPdf(const QString &arquivo);
    // Times the company logo was read (each report reads it once).
    int leiturasLogotipo() const { return m_leiturasLogotipo; }

private:
    void montaCabecalho(TReport &r, const QString &titulo, int &logotipo);
    void montaAnalitico();
    void montaSintetico();
    void carregaLogotipo(TReport &r, int logotipo, bool &carregado);
    void abreSoma(Query &soma, TReport &r);
    void DetalheAnaliticoBeforePrint();

    Parametros m_parametros;
    int m_logotipo[2] = {-1, -1};          // page-header item of the logo: analytic, synthetic
    bool m_logotipoCarregado[2] = {false, false};
    int m_leiturasLogotipo = 0;
    QString m_pesos;                       // the analytic detail line: every weight of the row
    // Values of the analytic footers, read from the sum queries before each prints.
    QString m_pecasProduto, m_pesoProduto, m_taraMedia, m_pecasEspecie, m_pesoEspecie, m_pecasTotal, m_pesoTotal;
};
