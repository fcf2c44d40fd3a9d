#include "GanchosModulo.h"

#include "LeituraCodigoBarras.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"

GanchosModulo::GanchosModulo() = default;
GanchosModulo::~GanchosModulo() = default;

void GanchosModulo::instala()
{
    GanchosEstacao::setFactory([] { return std::make_unique<GanchosModulo>(); });
}

void GanchosModulo::remove()
{
    GanchosEstacao::setFactory(nullptr);
}

::LeituraCodigoBarras &GanchosModulo::leitura(TF_PesagemDesossaDetalhe &estacao)
{
    if (!m_leitura)
        m_leitura = std::make_unique<::LeituraCodigoBarras>(estacao);
    return *m_leitura;
}

void GanchosModulo::LeituraCodigoBarras(TF_PesagemDesossaDetalhe &estacao, const QString &codigo)
{
    leitura(estacao).DataPacketLeitorPacket(codigo);
}

bool GanchosModulo::LeituraEtiquetasAberta() const
{
    return m_leitura && m_leitura->dialogo();
}

bool GanchosModulo::ValidaMercadoDestino(TF_PesagemDesossaDetalhe &estacao, const QString &banda)
{
    return leitura(estacao).ValidaMercadoDestino(banda);
}
