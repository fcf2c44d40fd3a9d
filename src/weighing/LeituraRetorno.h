#pragma once

#include "data/Weight.h"

#include <QString>

class TBalanca;

// The return form's scale reading (generic routine): gross, tare and net of each
// packet while a weighing is open, the net to record (PesoLiquidoRetorno) and the
// confirm button's state. Holds no widgets.
class LeituraRetorno
{
public:
    struct Resultado
    {
        bool mostra = false;           // the values below go to the displays
        Weight bruto;
        Weight tara;
        Weight liquido;
        bool habilitaConfirma = false; // confirm button enabled and its lamp on
        bool confirma = false;         // a new stable load: confirm now ("Pesagem Automática")
    };

    bool Pesando = false;
    bool Nova_Pesagem = false;
    Weight PesoLiquidoRetorno;

    Resultado LeituraGenerica(TBalanca &balanca, const QString &texto, Weight tara, bool protocoloPrix,
                              bool pesagemAutomatica);
};
