#pragma once

#include "data/Weight.h"

#include <QString>

// One label of a pallet list: a stock unit as read when its pallet code was scanned.
struct ItemPallet
{
    qlonglong idEtiqueta = 0;        // its LOTE_ENTRADA id
    QString codbarEtiqueta;          // its label number
    QString codigoProduto;
    qlonglong sequencialProduto = 0;
    Weight pesoLoteEntrada;
    Weight pesoMedio;                // its product's average weight (the weight limits' base)
    qlonglong idPallet = 0;          // lot-grouped "RP" lists: the reception
    Weight pesoTotalPallet;          // lot-grouped lists: weight of its pallet's labels in the list
    bool tendal = false;             // a rail (tendal) product
    bool daFamilia = true;           // EXISTE_PRODUTO_RENDIMENTO
};
