#pragma once

#include "TF_PesquisaGlobal5.h"

// The older search dialog: the same statement layout, comparisons and case
// options, without an initial order column; its search button is B_Pesquisa.
class TF_PesquisaGlobal2 : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);

    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, TPesquisaStyle Style);

    QToolButton *B_Pesquisa;
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
