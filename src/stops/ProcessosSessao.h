#pragma once

#include <QList>

// Ending the application for a logoff: every process of this user's login session
// that runs this very program. Other users' and other sessions' processes are left alone.
namespace ProcessosSessao {

// The other processes (not this one) of this user and session running our executable.
QList<qint64> outrosProcessos();
// Ends the given processes at once.
void termina(const QList<qint64> &processos);
// Ends the other processes, then this one; does not return.
[[noreturn]] void encerraAplicacao();

} // namespace ProcessosSessao
