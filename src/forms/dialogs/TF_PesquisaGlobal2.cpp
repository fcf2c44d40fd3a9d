/*
 * Reuses the TF_PesquisaGlobal5 search with its Localizar button exposed and renamed as
 * B_Pesquisa; Open forwards to the base with no initial order column.
 */
#include "TF_PesquisaGlobal2.h"

#include <QToolButton>

TF_PesquisaGlobal2 *F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = B_Localiza;
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisa"));
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                                  TPesquisaStyle Style)
{
    return TF_PesquisaGlobal5::Open(SQL, ResultField, DefaultField, DefaultOperator, Style, QString());
}
