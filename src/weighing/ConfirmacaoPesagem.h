#pragma once

#include "GravacaoPesagem.h"
#include "data/Weight.h"
#include "labels/ComposicaoEstacao.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>
#include <memory>
#include <optional>

class TF_PesagemDesossaDetalhe;

// "F5 - &Confirma": the checks of a weighing in their fixed order, the write of
// its pieces in one transaction (GravacaoPesagem), the entry label spooled
// inside that transaction, then the totals and the re-arming of the scale.
// One object per station: it refuses to run inside itself, so a key, a scale
// ticket or a reader packet that arrives while a confirmation runs is ignored.
class ConfirmacaoPesagem
{
    Q_DECLARE_TR_FUNCTIONS(ConfirmacaoPesagem)
public:
    // Runs the confirmation on the station's current state; true when a weighing was recorded.
    // doPacote: called by the scale's packet (a print-ticket scale's ticket).
    bool executa(TF_PesagemDesossaDetalhe &e, bool doPacote);
    bool emAndamento() const { return m_executando; }

    // A weight typed by the operator: kilograms with "," or "." as decimal separator,
    // at most three decimals, above 0 and at most 99999.999. erro holds the refusal.
    struct PesoDigitado { std::optional<Weight> peso; QString erro; };
    static PesoDigitado lePesoDigitado(const QString &texto);
    // The pieces' weights: each the unit weight truncated to the gram, the last the remainder.
    static QVector<Weight> pesosDasPecas(Weight total, int pecas);

    static QString textoPesoNaoPositivo();

    // The product's weight limits: percentages of its average weight below and above it.
    struct LimitesPeso { Weight pesoMedio; qlonglong minimo = 0; qlonglong maximo = 0; };
    // A unit weight outside the limits closes the reading and shows the refusal dialog
    // (without its release); not checked for typed weights nor racks of several pieces.
    // Returns PermiteGravar.
    static bool ConfereLimitesPeso(TF_PesagemDesossaDetalhe &e, Weight unitario, int pecas, const LimitesPeso &limites);

    // What a confirmation reads once: the product, the order, limits and entry label.
    struct Leitura;

private:
    bool confirma(TF_PesagemDesossaDetalhe &e, bool doPacote);
    bool m_executando = false;
    // A typed weight was recorded and nothing was typed since: the exit of the
    // weight edit and the button's click that follows it are one confirmation.
    bool m_digitadoGravado = false;
    bool m_observaDigitacao = false;
    // The entry label's composed layout, kept for the order it was composed on.
    std::optional<ComposicaoEstacao> m_etiquetaEntrada;
    qlonglong m_ordemEtiqueta = 0;
    // The units of one pallet share their product read (same order, product and rules
    // inside the pallet's transaction): kept for the pallet being fed only.
    std::shared_ptr<const Leitura> m_leituraPallet;
    QString m_chaveLeituraPallet;
};
