/*
 * Shows errors to the operator in a frameless, always-on-top modal window. Translate takes the
 * error's text; mostra asks the database for a friendly message, falls back to the raw text, then
 * shows it and keeps the technical text for the copy action. An error whose text contains
 * CTB_ONLINE instead makes the database record accounting inconsistencies, which are listed in
 * their own form and cleared afterwards. Each database call here goes through executaProtegido,
 * which holds the connection's mutex, rolls back a failed transaction and wraps the work in a
 * savepoint. F_Erro is a global pointer to an instance.
 */
#include "TF_Erro.h"

#include "TF_ProcessarContabilizacaoInconsistencia.h"

#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

TF_Erro *F_Erro = nullptr;

void executaProtegido(Database &db, const std::function<void()> &work)
{
    // The lock spans both the rollback check and the work, so no other thread uses the connection
    // between them.
    std::lock_guard lock(db.mutex());
    // A PostgreSQL transaction left aborted by the error being reported refuses every further
    // statement, so it is rolled back first.
    if (db.handle() && PQtransactionStatus(db.handle()) == PQTRANS_INERROR)
        db.rollback();
    db.guardedBySavepoint([&] {
        work();
        return 0;
    });
}

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(tr("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);

    // The frame of the borderless window, in the module's dark red.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setStyleSheet(QStringLiteral("#Image1 { border: 4px solid #a01010; background: white; }"));
    Image2 = new QLabel(Image1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(64, 64));
    Image2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Memo1 = new QPlainTextEdit(Image1);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    QFont big = Memo1->font();
    big.setPointSize(18);
    big.setBold(true);
    Memo1->setFont(big);
    SpeedButton1 = new QToolButton(Image1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(tr("&OK"));
    QFont bf = SpeedButton1->font();
    bf.setPointSize(16);
    bf.setBold(true);
    SpeedButton1->setFont(bf);
    SpeedButton1->setMinimumSize(160, 56);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(tr("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(tr("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    // Added to the dialog's actions, this shortcut makes Return close the window whichever widget
    // inside has the focus.
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    addActions(PopupMenu1->actions());
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(Memo1->mapToGlobal(p)); });
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connect(Fechar1, &QAction::triggered, this, &QDialog::accept);
    connect(SpeedButton1, &QToolButton::clicked, this, &QDialog::accept);

    auto *inner = new QVBoxLayout(Image1);
    inner->setContentsMargins(24, 24, 24, 18);
    auto *row = new QHBoxLayout;
    row->addWidget(Image2, 0, Qt::AlignTop);
    row->addSpacing(16);
    row->addWidget(Memo1, 1);
    inner->addLayout(row, 1);
    inner->addWidget(SpeedButton1, 0, Qt::AlignHCenter);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Image1);
    resize(760, 380);
}

QString TF_Erro::textoDoErro(const std::exception &error)
{
    // A ModuleError gives its own message; any other exception gives what(), read in the local
    // 8-bit encoding.
    if (const auto *m = dynamic_cast<const ModuleError *>(&error))
        return m->message();
    return QString::fromLocal8Bit(error.what());
}

QString TF_Erro::MensagemAmigavel(const QString &textoErro)
{
    Database &db = TDataModule_Library::instance()->Database1;
    QString mensagem;
    executaProtegido(db, [&] {
        Query q(QStringLiteral("select norda.pkg_erro_mensagem_erro(:1) mensagem"), &db);
        q.setParam(QStringLiteral("1"), textoErro);
        q.open();
        mensagem = q.asString(QStringLiteral("mensagem"));
    });
    return mensagem;
}

void TF_Erro::Translate(const std::exception &error)
{
    // This instance is already showing, so a further error gets a window on the stack that closes
    // before Translate returns.
    if (isVisible()) {
        // An error while this window is up (a timer, the label worker): a window of its own.
        TF_Erro outro;
        outro.Translate(error);
        return;
    }
    const QString texto = textoDoErro(error);
    // Only the CTB_ONLINE marker in the text selects the accounting path.
    if (!texto.contains(QLatin1String("CTB_ONLINE"))) {
        mostra(texto);
        return;
    }
    try {
        inconsistenciaContabil();
    } catch (const std::exception &e) {
        // The list could not be shown: the operator still gets the error that stopped it.
        mostra(textoDoErro(e));
    }
}

void TF_Erro::mostra(const QString &textoErro)
{
    sMensagemTecnica = textoErro;
    QString amigavel;
    try {
        amigavel = MensagemAmigavel(textoErro);
    } catch (...) {
        // No friendly text without the database (a lost connection): show the error as it came.
        amigavel = textoErro;
    }
    Memo1->setPlainText(amigavel);
    SpeedButton1->setFocus();
    // Blocks until OK, Fechar or Return closes the window.
    exec();
}

void TF_Erro::inconsistenciaContabil()
{
    Database &db = TDataModule_Library::instance()->Database1;
    executaProtegido(db, [&] {
        Query q(QStringLiteral("SELECT norda_fis.pkg_inconsistencia_contabil_grava_inconsistencia()"), &db);
        q.execSql();
    });
    // Runs after the form closes and also when the form throws, so the recorded inconsistencies do
    // not outlive this call; an error thrown by limpa inside the catch replaces the first one.
    auto limpa = [&] {
        executaProtegido(db, [&] {
            Query zera(&db);
            zera.sql() << QStringLiteral("SELECT norda_fis.pkg_inconsistencia_contabil_zera_inconsistencia()");
            zera.execSql();
            Query apaga(QStringLiteral("DELETE FROM norda_fis.inconsistencia_contabilizacao"), &db);
            apaga.execSql();
        });
    };
    try {
        auto form = std::make_unique<TF_ProcessarContabilizacaoInconsistencia>();
        form->Q_Inconsistencia.close();
        form->abreConsulta();
        // With no rows the form is never shown and only the cleanup runs.
        if (!form->Q_Inconsistencia.isEmpty())
            form->exec();
    } catch (...) {
        limpa();
        throw;
    }
    limpa();
}

void TF_Erro::Copiarinformaestcnicas1Click()
{
    // The clipboard gets the shown message, a blank line, then the technical text, each under its
    // own header line.
    const QStringList linhas{QStringLiteral("****** Mensagem Exibida ******"), Memo1->toPlainText(), QString(),
                             QStringLiteral("****** Mensagem Técnica ******"), sMensagemTecnica};
    QApplication::clipboard()->setText(linhas.join(QLatin1Char('\n')));
}
