#pragma once

#include <QFont>
#include <QString>

// Texts of the reversal and return windows, sized in pixels.
inline QFont fontePixels(int pixels, bool negrito = true)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}
