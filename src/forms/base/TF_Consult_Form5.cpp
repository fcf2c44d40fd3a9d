/*
 * Builds the base list form on TF_Single_Form5, adding search, details, print and chart buttons
 * (chart hidden) and sorting by a clicked column title. CliqueTitulo closes the grid's query,
 * rewrites its SQL lines through ordenaPorCampo, reopens it and refreshes the model. The print
 * dialog is created on first use.
 */
#include "TF_Consult_Form5.h"

#include "data/QueryTableModel.h"
#include "SqlText.h"
#include "data/Query.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    B_Sair->setToolTip(tr("Fechar a janela"));
    B_Sair->setStatusTip(tr("Fechar a janela"));
    addToolDivider();
    B_Localiza = addToolButton(QStringLiteral("B_Localiza"), tr("&Localizar"), tr("Localiza um registro"));
    b_detalhe = addToolButton(QStringLiteral("b_detalhe"), tr("&Detalhes"), tr("Exibir detalhes do item selecionado"));
    b_imprime = addToolButton(QStringLiteral("b_imprime"), tr("&Imprime"), tr("Imprimir os dados da consulta"));
    b_grafico = addToolButton(QStringLiteral("b_grafico"), tr("&Gráfico"), tr("Exibir o gráfico da consulta"));
    setToolButtonVisible(b_grafico, false);
    onClick(B_Localiza, [this] { B_LocalizaClick(); });
}

QPrintDialog *TF_Consult_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        // One printer object, shared by every form that asks for the dialog; the dialog itself is
        // owned by this form.
        static QPrinter printer;
        m_printDialog = new QPrintDialog(&printer, this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
    }
    return m_printDialog;
}

void TF_Consult_Form5::B_LocalizaClick()
{
    clearActiveControl();
}

void TF_Consult_Form5::ordenaPorCampo(QStringList &sql, const QString &field)
{
    const QString orderMarker = QStringLiteral("/* Clausula ORDER BY */");
    int found = -1;
    // Searches from the end and stops at index 1, so a marker on the first line is not found.
    for (int i = sql.size() - 1; i >= 1; --i) {
        if (sql[i].contains(orderMarker)) {
            found = i;
            break;
        }
    }
    if (found >= 1) {
        // Drops the marker line and everything after it. Example: ["SELECT a", "FROM t", marker,
        // "ORDER BY \"x\""] with field y becomes ["SELECT a", "FROM t", marker, "ORDER BY \"y\""].
        while (sql.size() > found)
            sql.removeLast();
    } else {
        sql << QStringLiteral("/* Clausula WHERE */");
    }
    sql << orderMarker << QStringLiteral("ORDER BY ") + identificadorSql(field);
}

void TF_Consult_Form5::CliqueTitulo(QueryTableModel *model, int column)
{
    Query *q = model->query();
    const QString field = model->fieldName(column);
    // No query or an unnamed column changes nothing, and the cursor is never overridden.
    if (!q || field.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Its destructor refreshes the model and restores the cursor on every way out, including when
    // open() throws.
    struct Restore {
        QueryTableModel *model;
        ~Restore()
        {
            model->refresh();
            QApplication::restoreOverrideCursor();
        }
    } restore{model};
    // The query is closed before its text changes and is reopened afterwards.
    q->close();
    ordenaPorCampo(q->sql(), field);
    q->open();
}
