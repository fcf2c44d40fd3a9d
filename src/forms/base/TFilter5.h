#pragma once

#include "TFormBase.h"

class QToolButton;

// A modal OK / Cancela dialog; Enter moves to the next field.
class TFilter5 : public TFormBase
{
    Q_OBJECT
public:
    explicit TFilter5(QWidget *parent = nullptr);

    QToolButton *SpeedButton2;   // OK
    QToolButton *SpeedButton1;   // Cancela

protected:
    virtual void SpeedButton2Click();
    virtual void SpeedButton1Click();
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
};
