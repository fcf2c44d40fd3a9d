#pragma once

#include "forms/base/TF_Global_Form5.h"

class QComboBox;
class QGroupBox;

// "Impressora": the port of the station's quarter and entry labels. It remembers the port
// in its own section of PORT.INI in the current folder: read when created, written when
// the dialog closes.
class TF_PesagemQuarteioImpressora : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_PesagemQuarteioImpressora(QWidget *parent = nullptr);

    QGroupBox *GroupBox1;
    QComboBox *ComboBox1;

    QString porta() const;
    void setPorta(const QString &porta);

    void done(int result) override;
};
