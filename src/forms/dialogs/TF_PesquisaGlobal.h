#pragma once

#include <QDialog>

// Shared search dialog of the module.
class TF_PesquisaGlobal : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *parent = nullptr);
};

extern TF_PesquisaGlobal *F_PesquisaGlobal;
