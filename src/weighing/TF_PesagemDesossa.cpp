#include "TF_PesagemDesossa.h"

QPointer<TF_PesagemDesossa> F_PesagemDesossa;

TF_PesagemDesossa::TF_PesagemDesossa(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    setWindowTitle(tr("Entrada Produção"));
}
