#pragma once

#include "data/Weight.h"

#include <QDateTime>
#include <QPointer>
#include <QProgressBar>
#include <QStatusBar>
#include <QString>
#include <QVariant>
#include <QWidget>

class Query;

// The whole input of the label worker. The caller fills its own record and hands it to
// TGeraEtiquetaTesteira::CriarEtq, which copies it: what the worker changes in its copy is
// never seen by the caller. Controls are watched pointers and are touched only on the
// user-interface thread; queries must outlive the worker (their form waits for it when it
// closes). Variants may hold null; an invalid date is null.
//
// The production-entry services of the worker (validation against the order, creation of
// the stock unit, slaughter-lot links, shelf slots) are not run by this module: its callers
// record their units themselves, commit, and then ask only for the labels.
struct TEtiqueta
{
    // Caller's controls and queries (each may be absent).
    QPointer<QProgressBar> BarraProgressao;   // maximum = labels, advanced by one per label
    QPointer<QStatusBar> BarraStatus;         // progress texts
    Query *Q_Rastreabilidade = nullptr;       // reopened after each label
    Query *Q_Resumo = nullptr;                // reopened after each label
    Query *Q_BuscaPallet = nullptr;           // reopened after each label
    Query *Q_SaldoProducao = nullptr;         // reopened after each label, keeping its product
    QPointer<QWidget> pnlConfirmaPesagem;     // shown 800 ms after each good label
    Query *Q_ParametrosAdicionais = nullptr;  // internal labels: extra parameters (parametro, valor)

    // Set by the worker in its copy.
    int iteracaoEtiquetas = 0;
    bool retornoValidacaoTesteira = false;

    bool seta2ViaImpressa = false;            // the labels are second copies of idLoteEntrada
    QVariant idMotivoSegundaVia;              // NORDA_PCP.MOTIVO_SEGUNDA_VIA
    bool usaSpoolImpressora = false;          // print files go to the default queue; no print lock
    bool imprimeTesteira = true;              // print the labels
    int qtdEtiquetas = 1;                     // below 1 means 1

    // Label data (the parameters a layout's query may name).
    QString numeroCaixa;                      // "ISENTO" (any case) keeps it for every label
    QString portaImpressora;
    QVariant idLoteEntrada;                   // the existing unit the label belongs to
    QVariant idIdioma;
    QDateTime dataImpressa;
    QDateTime dataProducao;
    QDateTime dataValidade;
    QVariant dataAbate;
    Weight pesoLiquido;
    Weight pesoBruto;
    Weight taraCaixa;
    Weight taraEmbalagem;
    QString numeroLote;                       // a text id: leading zeros are kept
    int qtdPC = 0;
    QString codigoProduto;
    double sequencialProduto = 0;
    double idLinhaProducao = 0;               // 0 = none
    QVariant codigoEmpresa;                   // used when no line is given
    QVariant codigoCliente;
    QString codigoFabricaCodBar;              // filled from the line when a number is generated
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idCarcacaPesagem;
    QString cracha;                           // the first four characters identify the carcass
    QVariant idPallet;
    QVariant idGancheira;                     // a text id: leading zeros are kept
    int banda = 0;
    QString rastreabilidade;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
    QString codigoBarrasEtiquetaInterna;

    double idLayoutImpressao = 0;             // main layout (ID_LAYOUT_EXP)
    double idLayoutImpressaoSecundaria = 0;   // below 1 = none
    QString sqlFixaImpressao;                 // replacement data query; blank = the layout's own
    QString nomeTerminal;                     // blank = this workstation's name
    QString dataBaseName;                     // blank = "data_base", the module's connection
    bool setaImpressaoClassificacaoFinalRastreabilidade = false;

    // Set by CriarEtq.
    bool etiquetaInterna = false;
    bool atualizarQuantidadeEtiquetasInternasImpressas = false;
};
