/*
 * Implements the station hooks by passing each one to the class that does the work. Reversals go
 * to EstornoEstacao. Barcode reads, the label-reading dialog and the market and slaughter-date
 * checks go to a single LeituraCodigoBarras that this object holds. Pallet weighing goes to a
 * PalletEstacao built around that same reading, and confirmation goes to the member
 * ConfirmacaoPesagem. instala registers a factory so GanchosEstacao creates a GanchosModulo, and
 * remove clears that factory again.
 */
#include "GanchosModulo.h"

#include "EstornoEstacao.h"
#include "LeituraCodigoBarras.h"
#include "PalletEstacao.h"
#include "TF_PesagemDesossa.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaLeituraEtiqueta.h"
#include "labels/EnvioGrf.h"
#include "labels/TF_ImpressaoEtiquetaInternaGRF.h"
#include "labels/TF_PesagemQuarteioImpressora.h"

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

void GanchosModulo::DialogoImpressora(TF_PesagemDesossaDetalhe &estacao)
{
    // The printer dialog is created on the first call and kept on the station with the station as
    // its parent, so later calls reopen the same dialog.
    if (!estacao.F_PesagemQuarteioImpressora)
        estacao.F_PesagemQuarteioImpressora = new TF_PesagemQuarteioImpressora(&estacao);
    estacao.F_PesagemQuarteioImpressora->exec();
}

void GanchosModulo::CarregaGrf(TF_PesagemDesossaDetalhe &estacao)
{
    // The layouts of the station's labels now: its destination, the materials weighed on
    // the order and the line's entry label.
    const QVariant linha = estacao.lista() ? estacao.lista()->linha(QStringLiteral("ID_LAYOUT_ETQ_ENTRADA_DESOSSA")) : QVariant();
    EnvioGrf::PreencheLayouts(EnvioGrf::ChaveLayouts,
                              EnvioGrf::LayoutsEstacao(estacao.FpLayout, estacao.estacao().idOrdemProducao, linha));
    // The dialog reads the layouts filled just above, so PreencheLayouts must run first.
    TF_ImpressaoEtiquetaInternaGRF dialogo(&estacao);
    dialogo.exec();
}

::LeituraCodigoBarras &GanchosModulo::leitura(TF_PesagemDesossaDetalhe &estacao)
{
    // Created lazily and bound to the station given on that first call; later calls reuse it
    // whatever station they pass.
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
    // False until some hook has created the reading, because no dialog can exist before that.
    return m_leitura && m_leitura->dialogo();
}

TF_PesagemDesossaLeituraEtiqueta *GanchosModulo::LeituraEtiquetas() const
{
    return m_leitura ? m_leitura->dialogo() : nullptr;
}

void GanchosModulo::LiberaLeituraEtiquetas()
{
    // Does nothing when no reading has been created yet.
    if (m_leitura)
        m_leitura->liberaDialogo();
}

bool GanchosModulo::ValidaMercadoDestino(TF_PesagemDesossaDetalhe &estacao, const QString &banda)
{
    return leitura(estacao).ValidaMercadoDestino(banda);
}

bool GanchosModulo::ValidaDataAbateEtiqueta(TF_PesagemDesossaDetalhe &estacao)
{
    return leitura(estacao).ValidaDataAbateEtiqueta();
}

void GanchosModulo::PesagemPallet(TF_PesagemDesossaDetalhe &estacao, const QString &codigo)
{
    // The PalletEstacao lives only for this call, but it works on the shared reading, which this
    // call creates if needed.
    PalletEstacao(estacao, leitura(estacao)).PesagemPallet(codigo);
}

bool GanchosModulo::ConfirmaPesagem(TF_PesagemDesossaDetalhe &estacao)
{
    // The station's confirmandoPacote flag is passed along with the station.
    return m_confirmacao.executa(estacao, estacao.confirmandoPacote);
}
