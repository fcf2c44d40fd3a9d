#pragma once

#include "ItemPallet.h"

#include <QString>
#include <QVector>
#include <QVariantMap>

// What the label just read tells the next weighing. The barcode reading fills it;
// the confirmation copies it at its start and the station clears it once the
// weighing is recorded or refused.
struct EtiquetaEstacao
{
    qlonglong id_lote_entrada = 0;
    qlonglong id_registro_abate = 0;
    qlonglong id_carcaca_pesagem = 0;
    qlonglong id_endereco_almoxarifado = 0;
    int banda = 0;       // carcass side, 1 or 2
    int tipo_peca = 0;   // 1 hindquarter, 2 "PA", 3 forequarter, 9
    QString CodBarra;    // the code as read (normalised)
    bool LeuEtiquetaRastreabilidade = false;
    bool LeuProdutoCompostoBalanca = false;
    bool lendo_pallet = false;
    bool vLendoPalletTendal = false;
    bool vLendoPalletAgrupadoPorLote = false;
    // The labels of a rail pallet or lot-grouped code waiting for the scale.
    QVector<ItemPallet> cdsPalletTendal;
    QVector<ItemPallet> cdsPalletAgrupadoPorLote;
    QString vTipoEtqAgrupadaPorLote;   // "OP" or "RP"
    // The label's stock row (NORDA_PCP.LOTE_ENTRADA) as read, keyed by lower-case
    // column name; empty when no stock label was read.
    QVariantMap loteEntrada;

    void limpa() { *this = EtiquetaEstacao{}; }
};
