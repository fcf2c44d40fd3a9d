#pragma once

#include "RelatorioPesagemDesossa.h"

#include "forms/base/TF_Print_Form5.h"

class QCheckBox;
class QGroupBox;
class QPrinter;
class QRadioButton;
class TF_PesagemDesossa;

// "Impressão Pesagens Desossa": the weighing report of the order selected in the
// session list, analytic or synthetic, previewed on screen or printed.
class TF_PesagemDesossaImpressao : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaImpressao(TF_PesagemDesossa *lista);

    QGroupBox *RadioGroup1;
    QRadioButton *rbAnalitico;
    QRadioButton *rbSintetico;
    QCheckBox *ckBoxQuebra;

    RelatorioPesagemDesossa relatorio;

    int itemIndex() const;
    // The parameters the list gives at the moment of printing.
    RelatorioPesagemDesossa::Parametros parametros() const;
    // Visualiza and Imprime: preview when porImpressora is false.
    void Imprime(bool porImpressora);
    // A printer to send to: a system printer, or a file chosen in the print setup.
    static bool temImpressora(const QPrinter &printer);

private:
    TF_PesagemDesossa *m_lista;
};
