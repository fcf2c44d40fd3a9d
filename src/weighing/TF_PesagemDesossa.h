#pragma once

#include <QDialog>
#include <QPointer>

// The deboning entry session list: the orders of a line and day.
class TF_PesagemDesossa : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossa(QWidget *parent = nullptr);
};

extern QPointer<TF_PesagemDesossa> F_PesagemDesossa;
