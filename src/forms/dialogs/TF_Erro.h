#pragma once

#include <QDialog>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class Database;

// The module's error window. Translate is the module-wide handler of every error
// that escapes a handler: it shows the database's friendly text for the error,
// keeps the technical text for copying, and for accounting inconsistencies
// ("CTB_ONLINE") shows their list instead.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    void Translate(const std::exception &error);

    // The operator's text for an error text (norda.pkg_erro_mensagem_erro).
    static QString MensagemAmigavel(const QString &textoErro);
    // The text of any error the module throws.
    static QString textoDoErro(const std::exception &error);

    void Copiarinformaestcnicas1Click();

    QString sMensagemTecnica;
    QLabel *Image1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QToolButton *SpeedButton1;
    QMenu *PopupMenu1;
    QAction *Copiarinformaestcnicas1;
    QAction *Fechar1;

private:
    void mostra(const QString &textoErro);
    void inconsistenciaContabil();
};

extern TF_Erro *F_Erro;

// A statement on the module's connection that must also run when an error left
// the connection's transaction aborted: that transaction can only end in a
// rollback, so it is rolled back first; inside a live transaction the work runs
// under a savepoint.
void executaProtegido(Database &db, const std::function<void()> &work);
