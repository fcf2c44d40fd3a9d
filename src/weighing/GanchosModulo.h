#pragma once

#include "ConfirmacaoPesagem.h"
#include "GanchosEstacao.h"

#include <memory>

class LeituraCodigoBarras;

// The hooks the module installs for every station it opens: each one hands the
// station over to the class that does that work. A hook not overridden here
// keeps the do-nothing default of GanchosEstacao.
class GanchosModulo : public GanchosEstacao
{
public:
    GanchosModulo();
    ~GanchosModulo() override;

    static void instala();
    static void remove();

    void EstornaUltima(TF_PesagemDesossaDetalhe &estacao) override;
    void EstornaEtiqueta(TF_PesagemDesossaDetalhe &estacao) override;
    void RetornoMateriaPrima(TF_PesagemDesossaDetalhe &estacao) override;
    void DialogoImpressora(TF_PesagemDesossaDetalhe &estacao) override;
    void CarregaGrf(TF_PesagemDesossaDetalhe &estacao) override;
    void LeituraCodigoBarras(TF_PesagemDesossaDetalhe &estacao, const QString &codigo) override;
    bool LeituraEtiquetasAberta() const override;
    TF_PesagemDesossaLeituraEtiqueta *LeituraEtiquetas() const override;
    void LiberaLeituraEtiquetas() override;
    bool ValidaMercadoDestino(TF_PesagemDesossaDetalhe &estacao, const QString &banda) override;
    bool ValidaDataAbateEtiqueta(TF_PesagemDesossaDetalhe &estacao) override;
    void PesagemPallet(TF_PesagemDesossaDetalhe &estacao, const QString &codigo) override;

    // The station's reading (created with its first code).
    ::LeituraCodigoBarras &leitura(TF_PesagemDesossaDetalhe &estacao);

    bool ConfirmaPesagem(TF_PesagemDesossaDetalhe &estacao) override;

private:
    ConfirmacaoPesagem m_confirmacao;
    std::unique_ptr<::LeituraCodigoBarras> m_leitura;
};
