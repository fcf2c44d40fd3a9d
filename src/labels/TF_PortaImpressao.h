#pragma once

#include "forms/base/TF_Global_Form5.h"

class QComboBox;
class QGroupBox;
class QToolButton;

// "Porta Impressão": the label printer port the graphics upload sends to, kept in the
// "[PORTA] " line of PORT.INI in the current folder.
class TF_PortaImpressao : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_PortaImpressao(QWidget *parent = nullptr);

    QToolButton *b_OK;
    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;

    void b_OKClick();

protected:
    void showEvent(QShowEvent *event) override;
};
