/*
 * Login check dialog. When shown, it centres itself on the primary screen, puts the database user
 * in upper case in the user box and resets Conectou. An event filter on both boxes turns Enter
 * into a move to the password box or a check, and Esc into a check. SpeedButton2Click sets
 * Conectou from the credential check and accepts on success; SpeedButton1Click clears the password
 * and rejects.
 */
#include "TF_VerificaSenha.h"

#include "TCF_Login.h"

#include "data/CommonRoutines.h"
#include "data/ErrorGuard.h"
#include "data/Query.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

TF_VerificaSenha::TF_VerificaSenha(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("F_VerificaSenha"));
    setWindowTitle(tr("Login"));
    setKeyPreview(false);
    Image1 = new QLabel(clientArea());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    auto *prompt = new QLabel(tr("Digite o nome do usuário e a senha"), clientArea());
    prompt->setObjectName(QStringLiteral("Label1"));
    Usuario = new QLineEdit(clientArea());
    Usuario->setObjectName(QStringLiteral("Usuario"));
    Senha = new QLineEdit(clientArea());
    Senha->setObjectName(QStringLiteral("Senha"));
    Senha->setEchoMode(QLineEdit::Password);
    auto *g = new QGridLayout(clientArea());
    g->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(prompt, 0, 1, 1, 2);
    g->addWidget(new QLabel(tr("Usuário"), clientArea()), 1, 1);
    g->addWidget(Usuario, 1, 2);
    g->addWidget(new QLabel(tr("Senha"), clientArea()), 2, 1);
    g->addWidget(Senha, 2, 2);
    // Keys typed in both boxes reach eventFilter before the boxes handle them.
    Usuario->installEventFilter(this);
    Senha->installEventFilter(this);
    setMinimumWidth(440);
}

QString TF_VerificaSenha::mensagemSenhaInvalida()
{
    return tr("Senha e usuário não combinam !");
}

void TF_VerificaSenha::showEvent(QShowEvent *event)
{
    TFilter5::showEvent(event);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Usuario->setText(UsuarioBanco().toUpper());
    // Conectou is reset on each show, so a value from an earlier run never carries over.
    Conectou = false;
    if (Senha->isEnabled())
        Senha->setFocus();
}

bool TF_VerificaSenha::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Usuario && event->type() == QEvent::FocusOut) {
        // Returning false lets the box finish its own focus-out handling.
        Usuario->setText(Usuario->text().toUpper());
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != Usuario && watched != Senha))
        return TFilter5::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Usuario && enter) {
        Senha->setFocus();
        return true;
    }
    // Esc in either box presses OK (not Cancela), as Enter does in the password box.
    if (key == Qt::Key_Escape || (watched == Senha && enter)) {
        ErrorGuard::guard([this] { SpeedButton2Click(); });
        return true;
    }
    return false;
}

void TF_VerificaSenha::SpeedButton2Click()
{
    // The module's own connection must be alive before the check.
    Query Query1(QStringLiteral("SELECT /*PRG #4760*/ 1"));
    Query1.open();
    bool ok = false;
    try {
        ok = TCheckConnection::verifica(Usuario->text(), Senha->text());
    } catch (...) {
        ok = false;
    }
    // The password is cleared whatever the outcome, so a retry needs it typed again.
    Senha->clear();
    Conectou = ok;
    if (ok) {
        accept();
        return;
    }
    QMessageBox box(QMessageBox::Critical, windowTitle(), mensagemSenhaInvalida(), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("MsgSenhaInvalida"));
    box.exec();
    // After the message, focus goes back to the emptied password box for the next try.
    Senha->setFocus();
}

void TF_VerificaSenha::SpeedButton1Click()
{
    // Cancel also clears the password and leaves Conectou false before rejecting.
    Senha->clear();
    Conectou = false;
    reject();
}
