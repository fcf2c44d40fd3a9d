#pragma once

#include "ConfirmacaoPesagem.h"
#include "GravacaoPesagem.h"
#include "RegistrosPallet.h"
#include "data/Weight.h"

#include <QCoreApplication>
#include <QString>

class LeituraCodigoBarras;
class TF_PesagemDesossaDetalhe;

// A pallet code at the station: an ordinary pallet fed label by label in one
// transaction (mode "Leitor"), or a rail or lot-grouped list that waits for the
// scale and is recorded by the confirmation as one load. The rules and
// statements live in RegistrosPallet; this class talks to the operator.
class PalletEstacao
{
    Q_DECLARE_TR_FUNCTIONS(PalletEstacao)
public:
    PalletEstacao(TF_PesagemDesossaDetalhe &estacao, LeituraCodigoBarras &leitura) : m_estacao(estacao), m_leitura(leitura) {}

    // The dispatcher's hand-over of a "P", "OP" or "RP" code.
    void PesagemPallet(const QString &codigo);

    // The confirmation's pallet branches: the load recorded with the station's weighing
    // row as model. True when it was recorded.
    // Each rail share is checked against its product's weight limits before anything is written.
    static bool GravaPesagemPalletTendal(TF_PesagemDesossaDetalhe &e, const GravacaoPesagem::Peca &modelo, Weight peso,
                                         const ConfirmacaoPesagem::LimitesPeso &limites);
    static bool GravaPesagemPalletAgrupado(TF_PesagemDesossaDetalhe &e, const GravacaoPesagem::Peca &modelo, Weight peso);

private:
    bool alimentarPalletTendal(qlonglong idPallet, const RegistrosPallet::Conteudo &c);
    void AlimentaPallet(qlonglong idPallet, const RegistrosPallet::Conteudo &c);
    bool alimentarPalletAgrupadoPorLote(const QString &codigo);
    void recusa(const QString &texto, int fonte);
    void aguardaBalanca();
    // A carcass label of the pallet against the order's destination markets.
    bool validaMercado(const ItemPallet &i);
    // The order selected before the pallet was read, current again.
    void restauraOrdem();
    void mostraProgresso(int etiquetas);
    void avancaProgresso();

    TF_PesagemDesossaDetalhe &m_estacao;
    LeituraCodigoBarras &m_leitura;
    qlonglong m_ordemAnterior = 0;
};
