#pragma once

#include <QAction>
#include <QMessageBox>
#include <QToolBar>

// Shared pieces of the port and graphics dialogs.

// The plain message box of these dialogs (error, warning or information).
inline void CaixaMensagem(QWidget *pai, QMessageBox::Icon icone, const QString &texto)
{
    QMessageBox caixa(icone, pai ? pai->windowTitle() : QString(), texto, QMessageBox::Ok, pai);
    caixa.setObjectName(QStringLiteral("CaixaMensagem"));
    QFont fonte = caixa.font();
    fonte.setPointSize(qMax(fonte.pointSize(), 12));
    caixa.setFont(fonte);
    caixa.exec();
}

// Moves a toolbar button to the end, so that a form's own buttons come before "&Sair".
inline void MoveParaFim(QToolBar *barra, QWidget *botao)
{
    for (QAction *a : barra->actions())
        if (barra->widgetForAction(a) == botao) {
            barra->removeAction(a);
            barra->addAction(a);
            return;
        }
}
