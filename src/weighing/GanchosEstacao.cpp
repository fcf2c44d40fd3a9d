/*
 * Keeps one program-wide factory in a function-local static; create calls it when set, otherwise
 * returns the base GanchosEstacao with its default hooks.
 */
#include "GanchosEstacao.h"

namespace {
GanchosEstacao::Factory &fabrica()
{
    static GanchosEstacao::Factory f;
    return f;
}
}

void GanchosEstacao::setFactory(Factory factory)
{
    fabrica() = std::move(factory);
}

std::unique_ptr<GanchosEstacao> GanchosEstacao::create()
{
    if (fabrica())
        return fabrica()();
    return std::make_unique<GanchosEstacao>();
}
