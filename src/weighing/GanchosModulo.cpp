#include "GanchosModulo.h"

void GanchosModulo::instala()
{
    GanchosEstacao::setFactory([] { return std::make_unique<GanchosModulo>(); });
}

void GanchosModulo::remove()
{
    GanchosEstacao::setFactory(nullptr);
}
