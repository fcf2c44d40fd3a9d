#pragma once

#include "data/Query.h"

#include <QDate>
#include <QImage>
#include <QString>
#include <QVariant>

class QPagedPaintDevice;
class QPainter;

// "Resumo de Pesagem para Desossa": the entry weighings of one order item on one
// deboning day by species, product and (optionally) carcass quality, analytic
// (every weight) or synthetic (counts and sums), drawn on A4 portrait pages.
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

    Query Q_Relatorio;
    Query Q_RelatorioSintetico;
    Query Q_Peso;
    Query Q_SomaProduto;
    Query Q_SomaEspecie;
    Query Q_SomaTotal;

    // Opens the chosen report query; false when it has no row.
    bool abre(const Parametros &parametros);
    void fecha();
    // Draws the opened report; returns the number of pages.
    int desenha(QPagedPaintDevice *device);
    bool gravaPdf(const QString &arquivo);

    static QString formata(double valor, int decimais);

private:
    struct Pagina;
    Query &consulta() { return m_parametros.sintetico ? Q_RelatorioSintetico : Q_Relatorio; }
    void carregaLogotipo();

    Parametros m_parametros;
    QImage m_logotipo[2];                  // analytic, synthetic: each loads the logo once
    bool m_logotipoCarregado[2] = {false, false};
};
