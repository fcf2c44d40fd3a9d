#include "GanchosModulo.h"

#include "EstornoEstacao.h"

void GanchosModulo::instala()
{
    GanchosEstacao::setFactory([] { return std::make_unique<GanchosModulo>(); });
}

void GanchosModulo::remove()
{
    GanchosEstacao::setFactory(nullptr);
}

void GanchosModulo::EstornaUltima(TF_PesagemDesossaDetalhe &estacao)
{
    EstornoEstacao::EstornaUltima(estacao);
}

void GanchosModulo::EstornaEtiqueta(TF_PesagemDesossaDetalhe &estacao)
{
    EstornoEstacao::EstornaEtiqueta(estacao);
}

void GanchosModulo::RetornoMateriaPrima(TF_PesagemDesossaDetalhe &estacao)
{
    EstornoEstacao::RetornoMateriaPrima(estacao);
}
