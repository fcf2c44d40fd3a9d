#pragma once

#include "ConfirmacaoPesagem.h"
#include "GanchosEstacao.h"

// The hooks the module installs for every station it opens: each one hands the
// station over to the class that does that work. A hook not overridden here
// keeps the do-nothing default of GanchosEstacao.
class GanchosModulo : public GanchosEstacao
{
public:
    static void instala();
    static void remove();

    bool ConfirmaPesagem(TF_PesagemDesossaDetalhe &estacao) override;

private:
    ConfirmacaoPesagem m_confirmacao;
};
