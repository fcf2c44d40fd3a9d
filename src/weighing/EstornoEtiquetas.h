#pragma once

#include "data/Weight.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

class Query;

// The station's reversal record (field Etiqueta): what one reversal removes.
struct EtiquetaEstorno
{
    enum TTipoEstorno { ETIQUETA, ULTIMA_PESAGEM };

    TTipoEstorno tipoEstorno = ETIQUETA;
    QString CodigoBarras;            // the weighing's ETIQUETA_RASTREABILIDADE
    int flagProdutoComposto = 0;
    qlonglong idLoteEntrada = 0;     // 0: a scale weighing without a unit
    QString especieMovimento;
    QString numeroCaixa;
    QVariant tipoMovimento;
    Weight peso;
    QVariant idParametroLote;
    QVariant quantidade;
    QVariant idLinhaProducao;
    QVariant codigoAlmoxarifado;
    qlonglong sequencialProduto = 0;
    int flagDesossa = 0;
    qlonglong idQuarteio = 0;
    qlonglong idPesagemDesossa = 0;
    QString codigoProduto;
    QString descricaoProduto;
    QString numeroLote;
    QDateTime dataProducao;
    Weight pesoBruto;
    Weight taraTotal;
    // The weighing itself, for the operator's confirmation.
    qlonglong numero = 0;
    Weight pesoPesagem;
    bool ConfimadoEstorno = false;

    // Empties the record; the kind of reversal and the production date stay.
    void LimparEtiqueta();
};

// Reversal of recorded entry weighings: finds what a label or the station's
// last weighing consumed and undoes it in one transaction.
class EstornoEtiquetas
{
    Q_DECLARE_TR_FUNCTIONS(EstornoEtiquetas)
public:
    enum class Resultado { Estornada, NaoEncontrada, NaoConfirmada, ComRetornos };

    // What the station does after a reversal, beyond its result.
    struct Desfecho
    {
        QString recusa;                      // ComRetornos: the operator's text naming the returns
        QString produtoQuarteioAutomatico;   // the reversed product, when it quarters automatically
    };

    // The recorded weighings of the order with their unit (Q_Etiqueta): tipo "R" by
    // the weighing's traceability label, anything else by the unit's label number.
    static bool LeEtiqueta(const QString &tipoEtiqueta, const QString &etiqueta, qlonglong idOrdemProducao,
                           EtiquetaEstorno &registro);
    // The last weighing this station (terminal) recorded in the order and production place.
    static bool LeUltimaPesagem(qlonglong idOrdemProducao, qlonglong idLocalProducao, const QString &nomeTerminal,
                                EtiquetaEstorno &registro);
    // The hook rack a unit sits on (empty when none) and the labels of a rack.
    static QString GancheiraDaEtiqueta(const QString &numeroCaixa);
    static QStringList EtiquetasGancheira(const QString &idGancheira);

    // Runs the reversal the record describes when it is confirmed, in one transaction
    // that commits; always empties the record. NaoEncontrada when the weighing is gone
    // (another station reversed it): nothing is written. ComRetornos when raw material was
    // already returned from the consumed unit: the unit cannot go back to stock whole while
    // the returned units exist, so nothing is written and desfecho->recusa names them.
    static Resultado estornarEtiquetas(EtiquetaEstorno &registro, int versaoControleEstoque,
                                       Desfecho *desfecho = nullptr);

    // Reverses every label of a hook rack in the order, each in its own transaction.
    // Stops at the first label without a weighing in the order, or with returns (then
    // desfecho->recusa is set), and returns its number; the labels before stay reversed.
    // Empty when all were reversed.
    static QString EstornaGancheira(const QString &idGancheira, qlonglong idOrdemProducao, int versaoControleEstoque,
                                    EtiquetaEstorno &registro, Desfecho *desfecho = nullptr);

    // "Estorno não permitido! ..." for a unit with returns.
    static QString textoComRetornos(const QString &numeroCaixa, const QString &etiquetasRetorno);

private:
    static void preenche(const Query &q, EtiquetaEstorno &registro);
};
