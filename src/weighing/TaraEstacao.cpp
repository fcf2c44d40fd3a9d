/*
 * Applies the container rule to a station's tares and formats net weights with a zero-padded
 * integer part.
 */
#include "TaraEstacao.h"

void TaraEstacao::aplicaRecipiente(bool layoutRecipiente, Weight pesoRecipiente, int &varas, Weight taraVara)
{
    if (layoutRecipiente) {
        recipiente = pesoRecipiente;
        totalVara = taraVara * varas;
        totalRecipiente = totalVara + recipiente;
        carretilha = Weight();
        gancheira = Weight();
    } else {
        recipiente = Weight();
        totalRecipiente = Weight();
        varas = 0;
        totalVara = Weight();
    }
}

QString TextoLiquidoQuatroDigitos(Weight w)
{
    const QString abs = (w.isNegative() ? -w : w).toString(3);
    const int ponto = abs.indexOf(QLatin1Char('.'));
    QString inteiro = abs.left(ponto);
    // For example, 12.5 gives "12.500", and its integer part "12" is padded to "0012", giving
    // "0012.500". The sign is added back after padding, so -3.3 gives "-0003.300".
    if (inteiro.size() < 4)
        inteiro = QString(4 - inteiro.size(), QLatin1Char('0')) + inteiro;
    return (w.isNegative() ? QStringLiteral("-") : QString()) + inteiro + abs.mid(ponto);
}
