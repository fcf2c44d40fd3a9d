/*
 * Shows the weighing station's warning that only a supervisor login can release, and writes the
 * outcome into the caller's Cancelou flag. The base strips the toolbar and ignores Esc, so the
 * operator must answer with a button. Every show resets the flag to 0. Cancelar, closing the
 * window and reject set it to 1. Continuar leaves it at 0 and accepts only after a successful
 * supervisor login. GravaLog, when set, is told 1 on release and 0 on cancel.
 */
#include "TF_MensagensPesagemDesossa.h"

#include "TCF_Login.h"
#include "TF_Mensagem.h"

#include "data/ErrorGuard.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <memory>

TCF_MensagensPesagemDesossa::TCF_MensagensPesagemDesossa(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("CF_MensagensPesagemDesossa"));
    // The toolbar's container is hidden, and every connection of Sair1's triggered signal is
    // removed, so the form's exit action cannot close the warning.
    toolBar()->parentWidget()->hide();
    // Esc does nothing here: the warning needs an answer.
    disconnect(Sair1, &QAction::triggered, nullptr, nullptr);
}

void TCF_MensagensPesagemDesossa::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    TF_Single_Form5::keyPressEvent(event);
}

// Without a caller's flag the dialog writes to its own m_ownCancelou, so m_cancelou is never null.
TF_MensagensPesagemDesossa::TF_MensagensPesagemDesossa(int *cancelou, QWidget *parent)
    : TCF_MensagensPesagemDesossa(parent), m_cancelou(cancelou ? cancelou : &m_ownCancelou)
{
    setObjectName(QStringLiteral("F_MensagensPesagemDesossa"));
    setWindowTitle(tr("Mensagem"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont f = Label1->font();
    f.setPointSize(20);
    f.setBold(true);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: #a01010;"));
    B_Continuar = EstiloMensagem::botao(clientArea(), "B_Continuar", tr("&Continuar"));
    B_Continuar->setToolTip(tr("Liberação para Aceitar o Peso"));
    B_Cancelar = EstiloMensagem::botao(clientArea(), "B_Cancelar", tr("Cancela&r"));
    B_Cancelar->setToolTip(tr("Fecha a Janela"));
    clientArea()->setStyleSheet(
        QStringLiteral("QPushButton { font-size: 16pt; font-weight: bold; min-width: 170px; min-height: 52px; }"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(B_Continuar);
    buttons->addWidget(B_Cancelar);
    buttons->addStretch();
    auto *v = new QVBoxLayout(clientArea());
    v->setContentsMargins(24, 24, 24, 18);
    v->addWidget(Label1, 1);
    v->addLayout(buttons);
    resize(760, 360);
    connect(B_Continuar, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { B_ContinuarClick(); }); });
    connect(B_Cancelar, &QPushButton::clicked, this, [this] { ErrorGuard::guard([this] { B_CancelarClick(); }); });
}

void TF_MensagensPesagemDesossa::showEvent(QShowEvent *event)
{
    // The flag is reset after the base show handling, so every showing starts as not cancelled.
    TCF_MensagensPesagemDesossa::showEvent(event);
    *m_cancelou = 0;
}

void TF_MensagensPesagemDesossa::B_ContinuarClick()
{
    auto login = std::make_unique<TF_LoginLiberacaoPesagemDesossa>(this);
    // The guard writes 0 to the flag when the method leaves, on every path, including a failed
    // login or an exception.
    struct Release {
        int *cancelou;
        ~Release() { *cancelou = 0; }
    } release{m_cancelou};
    login->exec();
    if (login->Conected) {
        if (GravaLog)
            GravaLog(1);
        *m_cancelou = 0;
        TCF_MensagensPesagemDesossa::done(Accepted);
    }
}

void TF_MensagensPesagemDesossa::B_CancelarClick()
{
    *m_cancelou = 1;
    // The flag is set before done, and GravaLog(0) runs after the dialog has been told to close.
    TCF_MensagensPesagemDesossa::done(Rejected);
    if (GravaLog)
        GravaLog(0);
}

void TF_MensagensPesagemDesossa::closeEvent(QCloseEvent *event)
{
    *m_cancelou = 1;
    TCF_MensagensPesagemDesossa::closeEvent(event);
}

void TF_MensagensPesagemDesossa::reject()
{
    *m_cancelou = 1;
    TCF_MensagensPesagemDesossa::reject();
}
