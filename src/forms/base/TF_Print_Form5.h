#pragma once

#include "TFormBase.h"

#include <functional>

class QPrintDialog;
class QToolButton;
class TReport;

// Base of the report forms: "Visualiza" and "Imprime" run the derived form's
// handlers through guarded dispatchers, so a second click while a report is
// being produced is dropped.
class TF_Print_Form5 : public TFormBase
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);

    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Sair;
    QToolButton *B_Configura;
    QPrintDialog *PrintDialog1();

    // The derived form's click handlers; Sender is the button clicked.
    std::function<void(QObject *sender)> EventoVisualizaFilho;
    std::function<void(QObject *sender)> EventoImprimeFilho;
    bool BotaoClicado = false;

    // Shows a report in a preview form created for this call.
    void Preview(QObject *sender, TReport *report);

protected:
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;

private:
    void despacha(QToolButton *button, const std::function<void(QObject *)> &handler);
    QPrintDialog *m_printDialog = nullptr;
};
