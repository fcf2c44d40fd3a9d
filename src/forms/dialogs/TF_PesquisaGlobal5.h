#pragma once

#include <QDialog>

// Shared search dialog of the module.
class TF_PesquisaGlobal5 : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *parent = nullptr);
};

extern TF_PesquisaGlobal5 *F_PesquisaGlobal5;
