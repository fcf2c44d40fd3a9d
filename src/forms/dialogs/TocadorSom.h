#pragma once

#include <QString>

// Plays the module's short WAV sounds (error, alert). A missing file, no audio
// device or a build without Qt Multimedia sounds the system beep instead; any
// failure is silent, a sound never interrupts the operator's work.
class TocadorSom
{
public:
    enum class Resultado { Tocou, Bipe };

    // Plays the file, or beeps.
    static Resultado tocar(const QString &arquivo);

    // The error sound. Its file is the plant setting NORDA.CONFIG_NORDA.CAMINHO_SOM_ERRO;
    // empty or unreadable means the beep.
    static Resultado SomErro();
    // The alert sound, NORDA.CONFIG_NORDA.CAMINHO_SOM_ALERTA.
    static Resultado SomAlerta();
    static QString caminhoSomErro();
    static QString caminhoSomAlerta();

    // What the last call did and how many beeps were sounded (for diagnostics and tests).
    static Resultado ultimoResultado();
    static int bipes();
};
