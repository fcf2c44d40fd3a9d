#pragma once

#include <QDialog>

// Shared search dialog of the module.
class TF_PesquisaGlobal2 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *parent = nullptr);
};

extern TF_PesquisaGlobal2 *F_PesquisaGlobal2;
