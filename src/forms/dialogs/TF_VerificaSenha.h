#pragma once

#include "forms/base/TFilter5.h"

class QLabel;
class QLineEdit;

// Asks a person's database user and password before a guarded action (a second
// copy of a label); the server checks them on a separate, short-lived connection.
class TF_VerificaSenha : public TFilter5
{
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget *parent = nullptr);

    bool Conectou = false;
    QLabel *Image1;
    QLineEdit *Usuario;
    QLineEdit *Senha;

    static QString mensagemSenhaInvalida();

protected:
    void SpeedButton2Click() override;
    void SpeedButton1Click() override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
