#pragma once

#include <QEvent>

// The station's own activity: each recorded weighing posts this event so that
// idle detection counts it like a key press (a scale or reader packet alone does not).
namespace AtividadeEstacao {

// The event type, registered once per process.
QEvent::Type tipo();
// Posts the activity event to the application object.
void sinaliza();

} // namespace AtividadeEstacao
