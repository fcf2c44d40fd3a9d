#pragma once

#include "TFormBase.h"

class QMenu;
class QAction;
class QToolButton;

// Root of the module's windows: caption, single border, centred, toolbar strip.
class TF_Global_Form5 : public TFormBase
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);
};

// A form with a "Sair" button, Esc to close and Enter as Tab.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget *parent = nullptr);

    QToolButton *B_Sair;
    QMenu *PopupMenu3;
    QAction *Sair1;

protected:
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    virtual void B_SairClick();
};
