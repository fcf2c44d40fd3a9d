/*
 * Holds the one installed factory in a function-local static and builds stop controls through it,
 * giving nullptr while none is installed.
 */
#include "ControleParadaProducao.h"

ControleParadaProducao *F_ControleParadaProducao = nullptr;

namespace {
ControleParadaProducao::Factory &factory()
{
    static ControleParadaProducao::Factory f;
    return f;
}
} // namespace

void ControleParadaProducao::setFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<ControleParadaProducao> ControleParadaProducao::create(QWidget *owner)
{
    if (!factory())
        return nullptr;
    return factory()(owner);
}
