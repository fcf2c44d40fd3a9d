#pragma once

#include "RelatorioPesagemDesossa.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class TF_PesagemDesossa;

// "Impressão Pesagens Desossa": the weighing report of the order selected in the
// session list, analytic or synthetic, previewed on screen or printed.
class TF_PesagemDesossaImpressao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaImpressao(TF_PesagemDesossa *lista);

    QGroupBox *RadioGroup1;
    QRadioButton *rbAnalitico;
    QRadioButton *rbSintetico;
    QCheckBox *ckBoxQuebra;
    QPushButton *B_Visualiza;
    QPushButton *B_Imprime;
    QPushButton *B_Sair;

    RelatorioPesagemDesossa relatorio;

    int itemIndex() const;
    // The parameters the list gives at the moment of printing.
    RelatorioPesagemDesossa::Parametros parametros() const;
    // Visualiza and Imprime: preview when porImpressora is false.
    void Imprime(bool porImpressora);

private:
    TF_PesagemDesossa *m_lista;
    bool m_botaoClicado = false;
};
