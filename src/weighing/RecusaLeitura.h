#pragma once

#include <QString>

// A label refused by the reading: the message with its font size and how the
// station recovers (which fields it clears, where the focus goes).
struct RecusaLeitura
{
    enum class Tratamento {
        Leitura,      // a stock or traceability reading: the label field back to manual entry
        Despacho,     // the dispatcher: label field enabled, cleared and focused
        Evento,       // the packet's pre-checks: the station's data cleared as well
        Produto,      // the product field takes the focus ("É necessário informar o produto!")
    };
    QString texto;
    int fonte = 20;
    Tratamento tratamento = Tratamento::Leitura;
    bool som = true;
    bool erroUSBSempre = false;   // the keyboard reader goes to manual entry whatever its type
    bool caixaErro = false;       // shown in the error box instead of the big message

    bool operator==(const RecusaLeitura &o) const { return texto == o.texto && fonte == o.fonte; }
};
