#include "GanchosModulo.h"

#include "TF_PesagemDesossaDetalhe.h"

void GanchosModulo::instala()
{
    GanchosEstacao::setFactory([] { return std::make_unique<GanchosModulo>(); });
}

void GanchosModulo::remove()
{
    GanchosEstacao::setFactory(nullptr);
}

bool GanchosModulo::ConfirmaPesagem(TF_PesagemDesossaDetalhe &estacao)
{
    return m_confirmacao.executa(estacao, estacao.confirmandoPacote);
}
