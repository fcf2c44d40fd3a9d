#pragma once

#include "data/Weight.h"

#include <QString>
#include <optional>

class TBalanca;
struct TParametrosLeituraFixa;

// What the station does with one scale reading: the weight-reading state
// (Pesando), the arming of a new load (Nova_Pesagem), the net to record
// (Peso_Gravar), and, per packet, what to show and whether to capture.
// Holds no widgets; the station applies the result to its controls.
class LeituraEstacao
{
public:
    enum class Cor { Nenhuma, Verde, Amarelo, Vermelho };

    // What the station knows at the moment of the reading.
    struct Entrada
    {
        Weight taraTotal;              // every tare, containers and rocker included
        Weight taraSemRecipiente;      // trolley + hook rack + rocker
        Weight pesoMinimo;             // PesoMinimoBalanca of the chosen product
        std::optional<Weight> pesoHistorico;   // Peso of the history's current row
        bool capturaLiberada = true;   // stock-control version other than 2, or its message panel shown
        bool confirmaManual = false;   // "Pesagem Manual" checked or print-ticket scale
    };

    struct Resultado
    {
        bool mostra = false;           // gross, net and colour below go to the displays
        Weight bruto;
        Weight liquido;
        Cor cor = Cor::Nenhuma;
        bool captura = false;          // Edit2 := Peso_Gravar, enable F5, confirm when automatic
        std::optional<bool> habilitaConfirma;  // F5's enabled state when not capturing
    };

    bool Pesando = false;
    bool Nova_Pesagem = false;
    bool v_validar_nova_pesagem = false;
    Weight Peso_Gravar;

    // Generic routine: parses the packet with the station's parser.
    Resultado LeituraGenerica(TBalanca &balanca, const QString &texto, const Entrada &e);
    // Fixed routine of the three scale makers (only while reading is open).
    Resultado LeituraFixa(const TParametrosLeituraFixa &parametros, const QString &pacote, const Entrada &e);

private:
    void reiniciaComparacao();

    // Two-reading comparison of the fixed routine.
    int contador = 0;
    Weight nPeso1 = Weight::fromGrams(1);
    Weight nPeso2 = Weight::fromGrams(2);
};
