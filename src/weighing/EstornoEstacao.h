#pragma once

#include <QCoreApplication>

class TF_PesagemDesossaDetalhe;

// The station's side of reversals and returns: "F10-&Ultima" (the station's last
// weighing), "Alt+F10-Et&iq." (the reversal dialog) and "&Retornar Matéria-Prima"
// (the return form, which gets the station's devices while it is open).
class EstornoEstacao
{
    Q_DECLARE_TR_FUNCTIONS(EstornoEstacao)
public:
    static void EstornaUltima(TF_PesagemDesossaDetalhe &estacao);
    static void EstornaEtiqueta(TF_PesagemDesossaDetalhe &estacao);
    static void RetornoMateriaPrima(TF_PesagemDesossaDetalhe &estacao);
};
