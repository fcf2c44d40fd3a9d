#pragma once

#include "forms/base/TF_Global_Form5.h"

#include <functional>

class QLabel;
class QPushButton;

// Base of the weighing warning: a single form without toolbar whose Esc does nothing.
class TCF_MensagensPesagemDesossa : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TCF_MensagensPesagemDesossa(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The weighing station's warning that only a supervisor can release.
// The outcome goes to the station's Cancelou (1 cancelled, 0 released), given as
// `cancelou`; GravaLog is the station's log call-back (argument: release flag).
class TF_MensagensPesagemDesossa : public TCF_MensagensPesagemDesossa
{
    Q_OBJECT
public:
    explicit TF_MensagensPesagemDesossa(int *cancelou = nullptr, QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *B_Continuar;
    QPushButton *B_Cancelar;
    std::function<void(int liberado)> GravaLog;

    int cancelou() const { return *m_cancelou; }

    void B_ContinuarClick();
    void B_CancelarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    int m_ownCancelou = 0;
    int *m_cancelou;
};
