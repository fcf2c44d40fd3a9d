/*
 * Delivers each event inside the error guard; when the guard stops an error, handled stays false.
 */
#include "ModuleApplication.h"

#include "data/ErrorGuard.h"

bool ModuleApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    ErrorGuard::guard([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
