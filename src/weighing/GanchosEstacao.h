#pragma once

#include <QString>
#include <functional>
#include <memory>

class TF_PesagemDesossaDetalhe;
class TF_PesagemDesossaLeituraEtiqueta;

// The station's plug points for the work that lives outside the station form:
// recording a confirmed weighing, barcode reading, the label reading dialog,
// destination-market validation, pallets, label reversal, production stops and
// the quarter-label printer dialog. Each has a default that changes nothing;
// the module installs the real ones through setFactory as they are built.
class GanchosEstacao
{
public:
    virtual ~GanchosEstacao() = default;

    // "F5 - &Confirma": records the weighing of the station's current state.
    // Returns PermiteGravar (the weighing was recorded).
    virtual bool ConfirmaPesagem(TF_PesagemDesossaDetalhe &) { return false; }
    // A barcode read by the serial reader or typed into the label field.
    virtual void LeituraCodigoBarras(TF_PesagemDesossaDetalhe &, const QString &) {}
    // "F12 - Manual " lot-grouped list and the label reading dialog.
    virtual void AbreLeituraEtiquetas(TF_PesagemDesossaDetalhe &) {}
    virtual bool LeituraEtiquetasAberta() const { return false; }
    // The open label reading dialog of a multi-piece rack (null when none), and its release
    // once the rack's weighing has been confirmed.
    virtual TF_PesagemDesossaLeituraEtiqueta *LeituraEtiquetas() const { return nullptr; }
    virtual void LiberaLeituraEtiquetas() {}
    // Destination-market requirements of the order (ValidaMercadoDestino).
    // banda: the carcass side as text ("1"/"A", "2"/"B").
    virtual bool ValidaMercadoDestino(TF_PesagemDesossaDetalhe &, const QString &) { return true; }
    // The slaughter date of a label that is not a carcass quarter (ValidaDataAbateEtiqueta).
    virtual bool ValidaDataAbateEtiqueta(TF_PesagemDesossaDetalhe &) { return true; }
    // A pallet code read ("P", "OP" or "RP" + key + product): feeding and weighing records.
    virtual void PesagemPallet(TF_PesagemDesossaDetalhe &, const QString &) {}
    // "F10-&Ultima" and "Alt+F10-Et&iq.": reversal of the last weighing / of a label.
    virtual void EstornaUltima(TF_PesagemDesossaDetalhe &) {}
    virtual void EstornaEtiqueta(TF_PesagemDesossaDetalhe &) {}
    // "&Impressora": the quarter-label printer port dialog.
    virtual void DialogoImpressora(TF_PesagemDesossaDetalhe &) {}
    // "&Retornar Matéria-Prima" and "&Carregar GRF".
    virtual void RetornoMateriaPrima(TF_PesagemDesossaDetalhe &) {}
    virtual void CarregaGrf(TF_PesagemDesossaDetalhe &) {}

    using Factory = std::function<std::unique_ptr<GanchosEstacao>()>;
    static void setFactory(Factory factory);
    static std::unique_ptr<GanchosEstacao> create();
};
