/*
 * Sets up the two base window classes. TF_Global_Form5 makes a fixed-size dialog with a
 * placeholder caption and a toolbar. TF_Single_Form5 turns it into a resizable window with a Sair
 * button, an Esc action and Enter acting as Tab.
 */
#include "TF_Global_Form5.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setWindowTitle(tr("<Inserir um Título>"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    createToolBar();
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    // Replaces the dialog flags set by the base constructor with those of an ordinary window that
    // can be minimized.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setKeyPreview(true);
    B_Sair = addToolButton(QStringLiteral("B_Sair"), tr("&Sair"), tr("Fechar a tela"));
    onClick(B_Sair, [this] { B_SairClick(); });
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(tr("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(QKeySequence(Qt::Key_Escape));
    // Esc presses the button, so an override of B_SairClick also runs for the shortcut.
    connect(Sair1, &QAction::triggered, this, [this] { B_Sair->click(); });
    setFormMenu(PopupMenu3);
    // The previous screen gets painted before this one builds.
    QApplication::processEvents();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    return enterAsTab(event, target);
}

void TF_Single_Form5::B_SairClick()
{
    close();
}
