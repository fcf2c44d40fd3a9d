#include "TCF_Login.h"

#include "data/CommonRoutines.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

bool TCheckConnection::verifica(const QString &usuario, const QString &senha)
{
    PGconn *main = TDataModule_Library::instance()->Database1.handle();
    if (!main || usuario.trimmed().isEmpty())
        return false;
    const QByteArray host = PQhost(main), port = PQport(main), dbname = PQdb(main);
    QByteArray user = usuario.trimmed().toUtf8();
    QByteArray password = senha.toUtf8();
    // No password file and no password from the environment: only what was typed counts.
    const char *keys[] = {"host", "port", "dbname", "user", "password", "passfile", "connect_timeout",
                          "application_name", "client_encoding", nullptr};
    const char *values[] = {host.constData(), port.constData(), dbname.constData(), user.constData(),
                            password.constData(), "/dev/null", "10", "entrada_producao_login", "UTF8", nullptr};
    PGconn *check = PQconnectdbParams(keys, values, 0);
    password.fill('\0');
    // A server that let the login in without asking for the password has not checked it.
    const bool ok = check && PQstatus(check) == CONNECTION_OK && PQconnectionUsedPassword(check);
    if (check)
        PQfinish(check);
    return ok;
}

TCF_Login::TCF_Login(QWidget *parent) : TFilter5(parent)
{
    setObjectName(QStringLiteral("CF_Login"));
    Image1 = new QLabel(clientArea());
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Label1 = new QLabel(tr("Digite o nome e a Senha do Usuário"), clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(clientArea());
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(clientArea());
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setEchoMode(QLineEdit::Password);
    auto *g = new QGridLayout(clientArea());
    g->addWidget(Image1, 0, 0, 3, 1, Qt::AlignTop);
    g->addWidget(Label1, 0, 1, 1, 2);
    g->addWidget(new QLabel(tr("Usuário"), clientArea()), 1, 1);
    g->addWidget(Edit1, 1, 2);
    g->addWidget(new QLabel(tr("Senha"), clientArea()), 2, 1);
    g->addWidget(Edit2, 2, 2);
    setMinimumWidth(440);
}

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget *parent) : TCF_Login(parent)
{
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    setWindowTitle(tr("Login para Liberação"));
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent *event)
{
    TCF_Login::showEvent(event);
    Edit1->setText(UsuarioBanco());
    Edit2->setFocus();
}

bool TF_LoginLiberacaoPesagemDesossa::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        B_OkClick();
        return true;
    }
    if (event->key() == Qt::Key_Escape) {
        B_CancelClick();
        return true;
    }
    return false;
}

void TF_LoginLiberacaoPesagemDesossa::B_OkClick()
{
    const QString usuario = Edit1->text().trimmed();
    bool ok = false;
    try {
        ok = TCheckConnection::verifica(usuario, Edit2->text());
    } catch (...) {
        ok = false;
    }
    Edit2->clear();
    Conected = ok;
    if (ok) {
        Username = usuario;
        Query q;
        q.sql() << QStringLiteral(" SELECT oid ID FROM pg_roles ") << QStringLiteral("  WHERE rolname = :USUARIO ");
        q.setParam(QStringLiteral("USUARIO"), Username);
        q.open();
        UserCode = q.isEmpty() ? 0 : q.asInteger(QStringLiteral("ID"));
    }
    done(ok ? Accepted : Rejected);
}

void TF_LoginLiberacaoPesagemDesossa::B_CancelClick()
{
    Edit2->clear();
    reject();
}
