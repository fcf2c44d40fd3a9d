/*
 * Always a fixed English (United States) locale, whatever the system's.
 */
#include "FormatoNumerico.h"

QLocale FormatoNumerico::locale()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}
