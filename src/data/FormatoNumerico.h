#pragma once

#include <QLocale>

// The module's one number format, whatever the workstation's locale: "." before
// the decimals and "," between thousands (13,713.003), as the scale strings are
// read and as the grids and reports show numbers.
class FormatoNumerico
{
public:
    static QLocale locale();
};
