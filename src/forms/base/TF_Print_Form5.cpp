/*
 * Builds the report form's toolbar and sends Visualiza and Imprime through despacha, which runs
 * the derived form's handler with the clicked button as sender. While a handler runs, BotaoClicado
 * is set, so a click arriving meanwhile is dropped. The flag clears on every exit from the
 * handler, a thrown error included. The print dialog is built on first use. Preview creates a new
 * preview form for each report and deletes it once Execute returns.
 */
#include "TF_Print_Form5.h"

#include "TF_Preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <memory>

TF_Print_Form5::TF_Print_Form5(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_Print_Form5"));
    setWindowTitle(tr("Relatorio"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setKeyPreview(true);
    QApplication::processEvents();
    B_Visualiza = addToolButton(QStringLiteral("B_Visualiza"), tr("&Visualiza"), tr("Exibir o relatório em vídeo"));
    B_Imprime = addToolButton(QStringLiteral("B_Imprime"), tr("&Imprime"), tr("Imprimir o relatório"));
    B_Configura = addToolButton(QStringLiteral("B_Configura"), tr("&Configura"), tr("Configurar a impressora"));
    addToolDivider();
    B_Sair = addToolButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a janela"));
    onClick(B_Visualiza, [this] { despacha(B_Visualiza, EventoVisualizaFilho); });
    onClick(B_Imprime, [this] { despacha(B_Imprime, EventoImprimeFilho); });
    onClick(B_Configura, [this] { PrintDialog1()->exec(); });
    onClick(B_Sair, [this] { close(); });
}

QPrintDialog *TF_Print_Form5::PrintDialog1()
{
    if (!m_printDialog) {
        // Function-local static: the dialog of every TF_Print_Form5 instance works on this one
        // printer, so its settings carry from form to form.
        static QPrinter printer;
        m_printDialog = new QPrintDialog(&printer, this);
        m_printDialog->setObjectName(QStringLiteral("PrintDialog1"));
        m_printDialog->setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return m_printDialog;
}

void TF_Print_Form5::despacha(QToolButton *button, const std::function<void(QObject *)> &handler)
{
    // Clearing the focus first lets the focused field's exit handler run before the report handler
    // reads the fields.
    clearActiveControl();
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    struct Clear {
        bool &flag;
        // The destructor runs on a normal return and on a throw alike, so the button never stays
        // locked.
        ~Clear() { flag = false; }
    } clear{BotaoClicado};
    if (handler)
        handler(button);
}

void TF_Print_Form5::Preview(QObject *sender, TReport *report)
{
    auto preview = std::make_unique<TF_Preview>();
    preview->Execute(report);
}

bool TF_Print_Form5::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    return enterAsTab(event, target);
}
