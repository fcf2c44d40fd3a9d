#pragma once

#include <QAction>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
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

// A grid of these dialogs: whole rows, big text and check boxes for gloved hands, columns
// as wide as their titles and texts, the last one taking the rest.
inline void PreparaGrade(QTableView *grade)
{
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(34);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setStyleSheet(QStringLiteral("QTableView::indicator { width: 22px; height: 22px; }"));
    QFont f = grade->font();
    f.setPointSize(12);
    grade->setFont(f);
}
