#pragma once

#include "data/Weight.h"

#include <QString>

// The tares deducted at the station, held as exact weights. The net to record
// is always computed from these numbers, never from what a display shows.
//
// total tare = trolley + hook rack + container total (container + rods) + rocker
class TaraEstacao
{
public:
    Weight carretilha;          // NumEdit1
    Weight gancheira;           // edtTaraGancheira
    Weight balancim;            // edtTaraBalancim (0 while the rocker box is unchecked)
    Weight totalRecipiente;     // vTaraTotalRecipiente: container + rods, 0 outside the container layout
    Weight recipiente;          // weight of the chosen container
    Weight totalVara;           // vTaraTotalVara

    Weight total() const { return carretilha + gancheira + totalRecipiente + balancim; }
    Weight liquido(Weight bruto) const { return bruto - total(); }

    // The tare display: a minus sign before the total ("-3.300").
    QString textoTara() const { return QLatin1Char('-') + total().toString(3); }
    // The container layout's display leaves the rocker out.
    QString textoTaraRecipiente() const { return QLatin1Char('-') + (recipiente + totalVara).toString(3); }

    // The container rule: with the container layout in use, total = rods × rod tare
    // + container weight, and the trolley and hook-rack tares are 0; otherwise
    // everything of the container is 0 (rods included, returned as 0).
    void aplicaRecipiente(bool layoutRecipiente, Weight pesoRecipiente, int &varas, Weight taraVara);
};

// Net weight text with four integer digits ("0012.500", "-0003.300").
QString TextoLiquidoQuatroDigitos(Weight w);
