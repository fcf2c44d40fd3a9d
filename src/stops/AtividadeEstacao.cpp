/*
 * Keeps one process-wide custom event type and posts it to the application as a mark of station
 * activity.
 */
#include "AtividadeEstacao.h"

#include <QCoreApplication>

QEvent::Type AtividadeEstacao::tipo()
{
    static const QEvent::Type t = static_cast<QEvent::Type>(QEvent::registerEventType());
    return t;
}

void AtividadeEstacao::sinaliza()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QCoreApplication::postEvent(app, new QEvent(tipo()));
}
