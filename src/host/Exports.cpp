// The module's whole contact with its host: load-time set-up and three exports.
#include "EntradaModule.h"

#include "data/ErrorGuard.h"

#define ENTRADA_EXPORT extern "C" __attribute__((visibility("default")))

// Runs when the library is loaded, before any export is called; an error in load ends in the error
// guard instead of failing the loading.
__attribute__((constructor)) static void loadModule()
{
    ErrorGuard::guard([] { EntradaModule::load(); });
}

ENTRADA_EXPORT void DBSync(void *, PGconn *hostConnection, void *)
{
    ErrorGuard::guard([&] { EntradaModule::DBSync(hostConnection); });
}

ENTRADA_EXPORT void Ex_F_PesagemDesossa(void *, unsigned char modal)
{
    // The host passes a byte, and any nonzero value opens the form modally.
    ErrorGuard::guard([&] { EntradaModule::Ex_F_PesagemDesossa(modal != 0); });
}

ENTRADA_EXPORT void LibExit()
{
    ErrorGuard::guard([] { EntradaModule::LibExit(); });
}
