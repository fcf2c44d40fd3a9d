#include "TCF_Login.h"

#include "data/CommonRoutines.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"

#include <QGridLayout>
#include <QSet>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <vector>

QString TCheckConnection::nomeUsuario(const QString &usuario)
{
    // Database user names are kept in lower case by the server.
    return usuario.trimmed().toLower();
}

bool TCheckConnection::verifica(const QString &usuario, const QString &senha)
{
    PGconn *main = TDataModule_Library::instance()->Database1.handle();
    const QByteArray user = nomeUsuario(usuario).toUtf8();
    // libpq reads an empty password as "none given" and would take one from the
    // environment (PGPASSWORD, a service file) instead: an empty one never logs in.
    if (!main || user.isEmpty() || senha.isEmpty())
        return false;
    QByteArray password = senha.toUtf8();
    // The same server as the module's connection, with every setting that connection
    // ended up with given explicitly, so that nothing is filled in from the environment
    // or a service file; no password file either: only what was typed counts.
    static const QSet<QByteArray> proprios{"user", "password", "passfile", "service", "connect_timeout",
                                           "application_name", "client_encoding"};
    QList<QByteArray> chaves, valores;
    PQconninfoOption *opcoes = PQconninfo(main);
    for (PQconninfoOption *o = opcoes; o && o->keyword; ++o) {
        if (o->val && *o->val && !proprios.contains(o->keyword)) {
            chaves << o->keyword;
            valores << o->val;
        }
    }
    PQconninfoFree(opcoes);
    chaves << "user" << "passfile" << "connect_timeout" << "application_name" << "client_encoding";
    valores << user << "/dev/null" << "10" << "entrada_producao_login" << "UTF8";
    std::vector<const char *> keys, values;
    for (int i = 0; i < chaves.size(); ++i) {
        keys.push_back(chaves[i].constData());
        values.push_back(valores[i].constData());
    }
    keys.push_back("password");
    values.push_back(password.constData());
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *check = PQconnectdbParams(keys.data(), values.data(), 0);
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
    const QString usuario = TCheckConnection::nomeUsuario(Edit1->text());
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
