#pragma once

class Database;
class QFont;
class QWidget;

// The workstation's font scale (NORDA_PCP.PARAMETRO_BALANCA.ESCALA_FONTE of its
// row for the current company): every base form applies it to itself and to the
// fonts its controls set, so that each window of the module grows alike.
class EscalaTela
{
public:
    // Without a setting: text readable from about 1.5 m at the station.
    static constexpr double kPadrao = 1.5;

    static double fator();
    static void defineFator(double fator);
    // Reads the workstation's setting; the default when there is none or the read fails.
    static void carrega(Database &db);

    static QFont escala(const QFont &font, double fator);
    // Scales the form's font and every font a control set for itself, once per form.
    static void aplica(QWidget *form);
};
