#pragma once

#include "forms/base/TFilter5.h"

#include <libpq-fe.h>

class QLabel;
class QLineEdit;

// Proves who a person is by logging into the plant database with the name and
// password typed: a second, short-lived connection to the same server and
// database as the module's connection. The server checks the password; the
// typed password is never logged or kept after the check.
class TCheckConnection
{
public:
    // True when the server accepted the user and the password (and really asked for the password).
    // An empty password is refused without connecting; the user name is taken in lower case.
    static bool verifica(const QString &usuario, const QString &senha);
    // The database user a typed name stands for.
    static QString nomeUsuario(const QString &usuario);
};

// Base of the supervisor login dialogs: user and password boxes.
class TCF_Login : public TFilter5
{
    Q_OBJECT
public:
    explicit TCF_Login(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QLineEdit *Edit1;   // user
    QLineEdit *Edit2;   // password
};

// The supervisor's release of a weighing the station warned about.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login
{
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget *parent = nullptr);

    bool Conected = false;
    QString Username;
    qlonglong UserCode = 0;

    void B_OkClick();
    void B_CancelClick();

protected:
    void SpeedButton2Click() override { B_OkClick(); }
    void SpeedButton1Click() override { B_CancelClick(); }
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;
    void showEvent(QShowEvent *event) override;
};
